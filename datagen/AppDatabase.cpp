#include "datagen/AppDatabase.h"

#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VProgress.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/storage/ZYTables.h"

AppDatabase::AppDatabase() : db_(std::make_unique<KDb>()) {
    DefineSchemas(db_.get(), ApplicationSchemaDefiners());
    CreateTables(db_.get());
}

KData AppDatabase::Table(int tableId) const { return KData(db_.get(), db_->GetTableList(tableId)); }

int AppDatabase::RecordCount() const { return static_cast<int>(db_->RecordCount()); }

int TableBackupGenerations() { return VOptionInt(OPT_BACKUP_COUNT); }

namespace {

// A search's results and the other lists made while the program runs have no
// file: the recipe search's list would take the name of its form's file
// but for the letters' case.
bool IsStoredTable(KDb& db, int listId) { return !IsRunTimeTable(KData(&db, listId).GetInt(K_LIST_TYPE)); }

}  // namespace

// Until the document reads its tables itself, this is its start-up read: each
// registered table, in registration order, through the safe loader.
bool LoadDataFolder(KDb& db, const wxString& folder) {
    bool all = true;
    for (int listId : db.GetTableOrder())
        if (IsStoredTable(db, listId))
            all = LoadTable(KData(&db, listId), folder) && all;
    return all;
}

bool LoadTable(KData list, const wxString& folder) {
    KListLoadReport report;
    const bool loaded =
        list.LoadListFileSafe(folder, folder, kTableFileExtension, TableBackupGenerations(), nullptr, &report);
    return loaded && report.source == KListLoadReport::Source::Current;
}

bool SaveDataFolder(KDb& db, const wxString& folder) {
    bool all = true;
    for (int listId : db.GetTableOrder())
        if (IsStoredTable(db, listId))
            all = SaveTable(KData(&db, listId), folder) && all;
    return all;
}

bool SaveTable(KData list, const wxString& folder) {
    return list.SaveListFileSafe(folder, folder, kTableFileExtension, TableBackupGenerations());
}
