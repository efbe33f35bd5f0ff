/*
 * Asks for the cloud user name and password in a modal dialog and writes both to the program's
 * options on OK; any other way out leaves the options as they were. The dialog lives on the stack
 * and owns its controls and sizers, so the fields must be read before the function returns.
 */
#include "Zymora2/shell/ZYCloudLogin.h"

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "Zymora2/common/ZYOptionIds.h"

namespace {

constexpr int kFieldWidth = 240;
constexpr int kBorder = 8;

}  // namespace

bool ShowCloudLoginDialog(wxWindow* parent) {
    wxDialog dialog(parent, wxID_ANY, "Cloud Login");
    auto* grid = new wxFlexGridSizer(2, kBorder, kBorder);
    // Columns count from 0, so the fields grow with the dialog while the labels keep their width.
    grid->AddGrowableCol(1);
    auto* user = new wxTextCtrl(&dialog, wxID_ANY, VOptionText(OPT_CLOUD_USER), wxDefaultPosition,
                                wxSize(kFieldWidth, -1), 0, wxDefaultValidator, "user");
    // The stored password is never shown, not even as bullets.
    auto* password = new wxTextCtrl(&dialog, wxID_ANY, wxString(), wxDefaultPosition, wxSize(kFieldWidth, -1),
                                    wxTE_PASSWORD, wxDefaultValidator, "password");
    grid->Add(new wxStaticText(&dialog, wxID_ANY, "User name:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(user, 1, wxEXPAND);
    grid->Add(new wxStaticText(&dialog, wxID_ANY, "Password:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(password, 1, wxEXPAND);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(grid, 1, wxEXPAND | wxALL, kBorder);
    box->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kBorder);
    dialog.SetSizerAndFit(box);
    dialog.CentreOnParent();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Outer spaces are cut from the name, so " user1 " is stored as "user1"; the password is kept
    // exactly as typed.
    VLib::GetOpts().SetText(OPT_CLOUD_USER, user->GetValue().Trim(true).Trim(false));
    VLib::GetOpts().SetText(OPT_CLOUD_PASSWORD, password->GetValue());
    return true;
}
