#pragma once

#include <memory>

#include <wx/string.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"

// The application database as the document defines it: every schema, and the
// top-level list of every table in the document's order.
class AppDatabase {
public:
    AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    KDb& Db() { return *db_; }
    // The top-level list of the table.
    KData Table(int tableId) const;
    // Records in the database (lists, linked records and items included;
    // text and list blocks not).
    int RecordCount() const;

private:
    std::unique_ptr<KDb> db_;
};

// The backup generations of the table files, as the document keeps them
// (the backup-count option).
int TableBackupGenerations();

// Every table of the data folder, read as the document reads it at start,
// each through the safe loader. False when a table could not be read from
// the folder itself.
bool LoadDataFolder(KDb& db, const wxString& folder);
// One table's file read through the safe loader.
bool LoadTable(KData list, const wxString& folder);
// Every table written through the safe save, with its backup generations.
bool SaveDataFolder(KDb& db, const wxString& folder);
bool SaveTable(KData list, const wxString& folder);
