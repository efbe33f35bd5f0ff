#include "Zymora2/shell/ZYUpdateCommands.h"

#include "VLib/core/data/KCommand.h"
#include "VLib/gui/resources/VBrowser.h"
#include "Zymora2/cloud/ZYUpdateCheck.h"
#include "Zymora2/shell/ZYFrame.h"

bool RunCheckForUpdatesCommand(VDocument& document) {
    ZYCloud* cloud = ZYFrame::GetMainCloud();
    if (!cloud)
        return false;
    CheckForUpdates(*cloud, document, true);
    return true;
}

bool RunVersionReplyCommand(KCommand& command) {
    OnVersionFileReply(command, VOpenInBrowser);
    return true;
}
