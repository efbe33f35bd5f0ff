#include "Zymora2/shell/ZYFrame.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

ZYFrame::ZYFrame() : wxFrame(nullptr, wxID_ANY, "Zymora", wxDefaultPosition, wxSize(640, 400)) {
    auto* label = new wxStaticText(this, wxID_ANY, "Zymora - the home brewer's workbench", wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddStretchSpacer();
    sizer->Add(label, 0, wxEXPAND | wxALL, 20);
    sizer->AddStretchSpacer();
    SetSizer(sizer);
}
