/*
 * Cancels the cloud edit of a shared record on a replace notice, using the document's database
 * when the command names none.
 */
#include "VLib/core/data/KCommand.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/commands/ZYCloudSeam.h"

void ZYDocument::OnNotify(KCommand* command) {
    if (!command || !command->m_shared_list || command->m_kind != KIND_REPLACE || command->m_record_id <= 0)
        return;
    if (ZYCloudClient* cloud = GetCloudClient())
        cloud->CloudCancelEdit(command->m_db ? command->m_db : &m_db, command->m_record_id);
}
