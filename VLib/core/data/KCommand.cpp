/*
 * Copies a command, clears it around its texts and builds its selection list.
 */
#include "VLib/core/data/KCommand.h"

#include "VLib/core/data/KDb.h"

std::unique_ptr<KCommand> KCommand::Clone() const { return std::make_unique<KCommand>(*this); }

void KCommand::Reset() {
    // The texts move into a fresh command that then replaces this one, so every other field
    // returns to its declared default.
    KCommand cleared;
    cleared.m_first_text.swap(m_first_text);
    cleared.m_name_text.swap(m_name_text);
    cleared.m_file_text.swap(m_file_text);
    cleared.m_fourth_text.swap(m_fourth_text);
    *this = std::move(cleared);
}

int KCommand::NewSelectionList() {
    if (!m_db)
        return 0;
    m_selection_list_id = m_db->CreateTable(1, 0, "Selections", false, 16);
    return m_selection_list_id;
}
