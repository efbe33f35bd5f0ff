#include <wx/wx.h>

#include "VLib/core/VLib.h"

// The application object: starts the library and shows the main window.
class ZYApp : public wxApp {
public:
    bool OnInit() override {
        VLib::Init("Zymora2");
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Zymora", wxDefaultPosition, wxSize(640, 400));
        auto* label = new wxStaticText(frame, wxID_ANY, "Zymora - the home brewer's workbench",
                                       wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->AddStretchSpacer();
        sizer->Add(label, 0, wxEXPAND | wxALL, 20);
        sizer->AddStretchSpacer();
        frame->SetSizer(sizer);
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(ZYApp);
