/*
 * Opens the Options dialog on one page alone, either modal for the length of the call or left open
 * beside the main window. Both ways answer at once, without making a dialog, when the document
 * database or the options store is absent, since the dialog's constructor uses the store straight
 * away.
 */
#include "Zymora2/shell/options/ZYOptionOpeners.h"

#include "VLib/VLib.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/boxes/VCenterDialog.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYRibbonGroups.h"
#include "Zymora2/shell/options/ZYOptions.h"

namespace {

constexpr int kStartPageTitle = 8262;
constexpr int kAddOnsCommand = 8344;

int RunModalPage(KDb* documentDb, const wxString& title, int pageId) {
    if (!documentDb || !VLib::GetOptionsStore())
        return wxID_CANCEL;
    ZYOptions dialog(nullptr, VLib::GetOptionsStore(), documentDb, title, pageId);
    dialog.CreateOptionsPage();  // placed at its own size
    VCenterDialog(&dialog);
    return dialog.ShowModal();
}

}  // namespace

ZYOptions* ShowStartPage(KDb* documentDb) {
    if (!documentDb || !VLib::GetOptionsStore())
        return nullptr;
    // On the heap because it outlives this call: closing it, when it is not modal, ends in its own
    // Destroy().
    auto* dialog =
        new ZYOptions(nullptr, VLib::GetOptionsStore(), documentDb, GetResText(kStartPageTitle), FORM_OPT_START);
    // Built before it is placed, so that it is centred at its own size.
    dialog->CreateOptionsPage();
    VCenterDialog(dialog);
    // The frame only borrows the pointer; the dialog's destructor sets it back to null.
    if (ZYFrame* main = ZYFrame::GetMainFrame())
        main->SetOptionsDialog(dialog);
    dialog->Show();
    return dialog;
}

void ShowAboutPage(KDb* documentDb) { RunModalPage(documentDb, "About", FORM_OPT_ABOUT); }

bool ShowCloudLoginPage(KDb* documentDb) {
    // A dialog that could not open also answers wxID_CANCEL, hence false.
    return RunModalPage(documentDb, "Cloud Login", FORM_OPT_LOGIN) != wxID_CANCEL;
}

void ShowAddOnsPage(KDb* documentDb) { RunModalPage(documentDb, ZYButtonLabel(kAddOnsCommand), FORM_OPT_ADD_ONS); }
