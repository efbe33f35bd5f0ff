#include "VLib/gui/views/VFrame.h"

VFrame* VFrame::mainFrame_ = nullptr;

VFrame::VFrame(wxWindow* parent, const wxString& title, VDocument* document)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxSize(800, 600), wxDEFAULT_FRAME_STYLE, "frame"),
      document_(document) {
    if (!mainFrame_)
        mainFrame_ = this;
}

// A destroyed main frame is no longer answered.
VFrame::~VFrame() {
    if (mainFrame_ == this)
        mainFrame_ = nullptr;
}
