// The archive's commands: its entries' snapshots put on the clipboard, and
// entries deleted after a question.
#include "Zymora2/document/commands/ZYDataCommands.h"

#include <vector>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/exchange/ZYClipboard.h"
#include "Zymora2/document/storage/ZYArchive.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextDeleteEntries = 9078;
// The growth of the list of restored recipes.
constexpr int kListGrowth = 16;

// The archive entries a command names: its one record, or its selection.
std::vector<int> SelectedEntries(KDb* db, const KCommand& command) {
    std::vector<int> ids;
    if (command.m_selected_count == 1)
        ids.push_back(command.m_record_id);
    else
        ids = KData(db, command.m_selection_list_id).GetItemIds();
    std::vector<int> entries;
    for (int id : ids)
        if (KData(db, id).GetTableId() == TABLE_ARCHIVE)
            entries.push_back(id);
    return entries;
}

}  // namespace

bool ZYDataCommands::RestoreFromArchive(const KCommand& command) {
    KDb* db = command.m_db ? command.m_db : &db_;
    KData recipes(db, db->CreateTable(TABLE_RECIPE, TABLE_RECIPE, "Recipe", true, kListGrowth));
    for (int entry : SelectedEntries(db, command))
        if (const int recipe = LoadArchivedRecipe(KData(db, entry)))
            recipes.AddItem(recipe);
    const bool written = recipes.GetItemCount() > 0 && clipboard_.Write(recipes);
    recipes.Delete();
    return written;
}

bool ZYDataCommands::DeleteArchiveEntries(const KCommand& command) {
    KDb* db = command.m_db ? command.m_db : &db_;
    VMessagePrompt question;
    question.text = GetResText(kTextDeleteEntries);
    question.caption = "Zymora";
    question.buttons = wxYES_NO;
    if (VShowMessage(question) != wxYES)
        return false;
    ArchiveDeleteEntries(db, SelectedEntries(db, command));
    return true;
}
