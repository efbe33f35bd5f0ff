/*
 * Drives the Options dialog from inside its modal loop: the menu item opens it, a click in the
 * category panel switches the page, and the caller's function then acts on that page.
 */
#include "support/gui/OptionsDialog.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/shell/options/ZYOptions.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/UserInput.h"

void ZyOnOptionsCategory(wxDialog& shown, int categoryId, const std::function<void(ZYOptions&, VPanel&)>& onPage) {
    auto* dialog = dynamic_cast<ZYOptions*>(&shown);
    ASSERT_NE(dialog, nullptr) << "not the Options dialog";
    // The category panel is used only once a first page exists, as the wait proves that the dialog
    // has finished opening.
    ASSERT_TRUE(ZyWaitFor("options page", [&] { return dialog->GetCurrentPage() != nullptr; }));
    ASSERT_TRUE(ZyClick(dialog->GetCategoryPanel()->FindWindow(categoryId)));
    ASSERT_TRUE(ZyWaitFor("options category", [&] { return dialog->GetCurrentId() == categoryId; }));
    onPage(*dialog, *dialog->GetCurrentPage());
}

bool ZyOnOptionsPage(wxFrame* frame, int categoryId, const std::function<void(ZYOptions&, VPanel&)>& onPage) {
    // A failed assertion leaves only this lambda; the result still tells whether a dialog was
    // shown.
    return ZyDriveNextModal([&] { ASSERT_TRUE(ZyChooseMenuByLetters(frame, wxID_PREFERENCES)); },
                            [&](wxDialog& dialog) { ZyOnOptionsCategory(dialog, categoryId, onPage); });
}
