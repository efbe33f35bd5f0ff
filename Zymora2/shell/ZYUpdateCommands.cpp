/*
 * Takes the update check from the user's command, or from a reply that arrives, to the question
 * shown on screen. A reply that would disturb an open dialog is parked in Postponed, and
 * OfferPostponedUpdate asks it later.
 */
#include "Zymora2/shell/ZYUpdateCommands.h"

#include <optional>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/resources/VBrowser.h"
#include "Zymora2/cloud/ZYUpdateCheck.h"
#include "Zymora2/shell/ZYFrame.h"

namespace {

// A silent check's offer that came while a dialog was up.
std::optional<ZYVersionFile>& Postponed() {
    static std::optional<ZYVersionFile> offer;
    return offer;
}

bool IsModalDialogShown() {
    if (VIsPromptOpen())
        return true;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsShown() && dialog->IsModal())
            return true;
    }
    return false;
}

// The window the user works in: the question shows above it, never hidden under it.
wxWindow* ActiveTopWindow() {
    if (wxWindow* active = wxGetActiveWindow())
        if (wxWindow* top = wxGetTopLevelParent(active); top && top->IsShown())
            return top;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

}  // namespace

bool RunCheckForUpdatesCommand(VDocument& document) {
    ZYCloud* cloud = ZYFrame::GetMainCloud();
    if (!cloud)
        return false;
    CheckForUpdates(*cloud, document, true);
    return true;
}

bool RunVersionReplyCommand(KCommand& command) {
    const ZYVersionFile file = ReadVersionFileReply(command);
    const bool interactive = command.m_extra_id != 0;
    // Only a silent reply with a newer version waits; an interactive one, or one with nothing
    // newer, goes straight to OfferUpdate. A second waiting offer replaces the first.
    if (!interactive && file.newer && IsModalDialogShown()) {
        Postponed() = file;
        return true;
    }
    OfferUpdate(file, interactive, ActiveTopWindow(), VOpenInBrowser);
    return true;
}

void OfferPostponedUpdate() {
    if (!Postponed() || IsModalDialogShown())
        return;
    // Copied and cleared before the question opens, so that a call made while it is up finds
    // nothing left to offer.
    const ZYVersionFile file = *Postponed();
    Postponed().reset();
    OfferUpdate(file, false, ActiveTopWindow(), VOpenInBrowser);
}
