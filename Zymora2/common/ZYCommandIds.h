#pragma once

// Ids of the commands the document and the windows exchange (KCommand::m_id).
enum CommandId : int {
    CMD_VIEW_CLOUD_RECIPE = 8956,  // a report view of one recipe (m_record_id)
};
