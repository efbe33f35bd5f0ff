#pragma once

// Ids of the commands the document and the windows exchange (KCommand::m_id).
enum CommandId : int {
    CMD_OPEN_FILE = 7362,          // the open-file dialog
    CMD_EXPORT_LIST = 7364,        // export every record of the view's list
    CMD_EXPORT_SELECTION = 7369,   // export the selected records
    CMD_SAVE_LIST_REPORT = 8836,   // the shown list as a comma-separated report
    CMD_VIEW_CLOUD_RECIPE = 8956,  // a report view of one recipe (m_record_id)
};
