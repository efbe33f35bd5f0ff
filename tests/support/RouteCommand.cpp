/*
 * Builds a command as heap data, offers it to the document's router and keeps ownership until the
 * router accepts it.
 */
#include "support/RouteCommand.h"

#include <memory>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/document/VDocument.h"

bool ZyRouteCommand(VDocument& document, int id, wxWindow* topWindow, KDb* db, int recordId) {
    auto command = std::make_unique<KCommand>();
    command->m_id = id;
    command->m_top_window = topWindow;
    command->m_document = &document;
    command->m_db = db;
    command->m_record_id = recordId;
    // A record id of 0 or less counts as no selection.
    command->m_selected_count = recordId > 0 ? 1 : 0;
    if (!document.ProcessCommand(command.get()))
        return false;
    command.release();
    return true;
}
