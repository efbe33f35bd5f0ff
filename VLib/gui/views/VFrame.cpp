/*
 * Ties a frame's lifetime to its document and view. Construction claims the main frame once, Init
 * runs the overridable build steps, and destruction or the loss of the view clears the pointers
 * that would dangle.
 */
#include "VLib/gui/views/VFrame.h"

#include <wx/log.h>

#include "VLib/core/document/VDocument.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/views/VActiveWindow.h"
#include "VLib/gui/views/VView.h"

wxIMPLEMENT_DYNAMIC_CLASS(VFrame, wxFrame);

VFrame* VFrame::mainFrame_ = nullptr;
bool VFrame::mainFrameMade_ = false;

VFrame::VFrame(wxWindow* parent, const wxString& title, VDocument* document)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxSize(800, 600), wxDEFAULT_FRAME_STYLE, "frame"),
      document_(document) {
    // The flag stays set after the main frame is gone, which a null mainFrame_ alone could not
    // tell.
    if (!mainFrameMade_) {
        mainFrameMade_ = true;
        mainFrame_ = this;
    }
    Bind(wxEVT_MENU, &VFrame::OnCommand, this);
}

// A frame made after the main frame is gone never takes its place; the gone
// frame is answered as none rather than as a dangling window.
VFrame::~VFrame() {
    if (mainFrame_ == this)
        mainFrame_ = nullptr;
    // Another frame may be the document's host by now; that link is left alone.
    if (document_ && document_->GetHostFrame() == this)
        document_->SetHostFrame(nullptr);
}

bool VFrame::RunStep(bool succeeded, const char* step, int line) {
    if (!succeeded) {
        wxLogDebug("ERROR: VFrame::%s failed", step);
        VAssert(false, __FILE__, line, __DATE__);
    }
    return succeeded;
}

bool VFrame::Init() {
    RunStep(OnInitMenus(), "OnInitMenus", __LINE__);
    RunStep(OnInitWindows(), "OnInitWindows", __LINE__);
    return RunStep(OnInitRibbon(), "OnInitRibbon", __LINE__);
}

void VFrame::OnCommand(wxCommandEvent& event) { event.Skip(); }

bool VFrame::ShowsCommandState() const { return VIsActiveWindow(this); }

void VFrame::RemoveChild(wxWindowBase* child) {
    wxFrame::RemoveChild(child);
    if (!view_ || child != static_cast<wxWindowBase*>(view_))
        return;
    // Forgotten first, so Destroy finds no view. A frame already being deleted removes its
    // children too and must not be destroyed again.
    view_ = nullptr;
    if (!IsBeingDeleted())
        Destroy();
}
