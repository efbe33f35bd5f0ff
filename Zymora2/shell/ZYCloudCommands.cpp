/*
 * Runs the recipe-sharing commands against the main window's cloud client, which may be absent, so
 * each use tests the pointer first. Opening a shared record either swaps it for its linked local
 * recipe or sends a clone of the command off with the download. Copying duplicates the recipes and
 * resubmits the command to the router as an ordinary add. A true result ends the command here;
 * false lets the caller go on.
 */
#include "Zymora2/shell/ZYCloudCommands.h"

#include <vector>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/commands/VCommandSelection.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/ZYCloudShare.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/commands/ZYCloudSeam.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/commands/ZYRouter.h"

namespace {

constexpr int kTextLogOut = 9352;

}  // namespace

// A command without the shared-list flag changes nothing, yet still counts as taken.
bool RunCloudLoginCommand(KCommand& command) {
    ZYCloud* cloud = ZYFrame::GetMainCloud();
    if (!cloud || !command.m_shared_list)
        return true;
    if (cloud->IsLoggedIn())
        cloud->LogOut();
    else
        cloud->LoginCommand();
    return true;
}

wxString CloudLoginLabel() {
    const ZYCloud* cloud = ZYFrame::GetMainCloud();
    return cloud && cloud->IsLoggedIn() ? GetResText(kTextLogOut) : VResourceText(CMD_CLOUD_LOGIN, K_RES_SHORT_NAME);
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

bool TakeSharedRecord(std::unique_ptr<KCommand>& command, KData& record) {
    if (record.GetTableId() != TABLE_CLOUD)
        return false;
    if (!command->m_shared_list) {
        // Another brewer's recipe: downloaded, then shown as a report.
        ZYCloud* cloud = ZYFrame::GetMainCloud();
        // The caller keeps its own command. The clone is handed over with the download, or freed
        // here when there is no client.
        std::unique_ptr<KCommand> report = command->Clone();
        report->m_id = CMD_VIEW_CLOUD_RECIPE;
        report->m_extra_id = 0;
        if (cloud)
            cloud->DownloadShared(report.release(), record);
        return true;
    }
    if (!CloudStartEdit(record))
        return true;
    const KData linked(record.GetDb(), record.GetInt(CLOUD_LINKED_RECIPE));
    if (!linked.IsValid()) {
        VASSERT(false);
        return true;
    }
    record = linked;
    return false;
}

bool RunCopyToLocalCommand(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    KDb* db = router.CommandDb(*command);
    const int folder = PickFolder(router.GetDocument().GetHostFrame(), db);
    // Zero or less from the picker ends the command before any of its fields change.
    if (folder <= 0)
        return true;
    command->m_source_list_id = folder;
    VView* view = router.OpenView(*command);
    if (!view)
        return true;
    // A report shows one record, so its duplicate is added alone: count 1 and no selection list.
    if (view->GetViewKind() == VVIEW_PREVIEW) {
        const KData shown(db, view->GetRecordId());
        if (!shown.IsValid())
            return true;
        command->m_kind = KIND_ADD;
        command->m_selected_count = 1;
        command->m_selection_list_id = 0;
        command->m_record_id = shown.Duplicate();
        router.Submit(command);
        return true;
    }
    if (!VMakeSelectionListOrTell(*command))
        return true;
    if (view->GetKindId() == TABLE_SEARCH_CLOUD) {
        if (ZYCloud* cloud = ZYFrame::GetMainCloud())
            cloud->DownloadSharedList(*command, command->m_selection_list_id);
        return true;
    }
    if (view->GetKindId() != TABLE_CLOUD)
        return true;
    // The local copies of the shared recipes, added as any copy is.
    command->m_shared_list = false;
    command->m_kind = KIND_ADD;
    KData selection(db, command->m_selection_list_id);
    const std::vector<int> items = selection.GetItemIds();
    // Each cloud record in the list gives way to a duplicate of its linked recipe: entries 5 and
    // 9, linked to 40 and 41, become copies of 40 and 41. The ids were copied out first, so
    // rewriting the list does not disturb the loop.
    for (size_t i = 0; i < items.size(); ++i)
        selection.SetItem(static_cast<int>(i), KData(db, KData(db, items[i]).GetInt(CLOUD_LINKED_RECIPE)).Duplicate());
    command->m_selected_count = selection.GetItemCount();
    // An empty selection gives record id 0 instead of reading a first item.
    command->m_record_id = selection.GetItemCount() > 0 ? selection.GetItem(0) : 0;
    router.Submit(command);
    return true;
}
