#include "Zymora2/shell/ZYCloudCommands.h"

#include "VLib/core/data/KCommand.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/shell/ZYFrame.h"

bool RunCloudLoginCommand(KCommand& command) {
    ZYCloud* cloud = ZYFrame::GetMainCloud();
    if (cloud && command.m_shared_list)
        cloud->LoginCommand();
    return true;
}

bool RunCloudRefreshCommand(KCommand&) {
    if (ZYCloud* cloud = ZYFrame::GetMainCloud())
        cloud->ScheduleCloudRefresh();
    return true;
}

void FetchForOpenedCloudView() {
    if (ZYCloud* cloud = ZYFrame::GetMainCloud())
        cloud->FetchForOpenedView();
}
