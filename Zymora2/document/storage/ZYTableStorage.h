#pragma once

#include <wx/string.h>

#include "VLib/core/data/KData.h"
#include "Zymora2/document/storage/ZYChangeMark.h"

class KDb;

// Where a table's files lie: "<name>.zymx" in the data folder, named after
// the schema of its item table, else after the list's Name ("Tools.zymx"),
// with its backup generations beside it.
KListFiles TableFiles(const KData& list, const wxString& dataFolder);

// Whether the document reads and writes the table of this item table: every
// registered table but the run-time lists and the archive, which keeps its
// own index.
bool IsSavedTable(int tableType);

// A table's name for the user: the list's Name.
wxString TableNameOf(KDb& db, int listId);

// Where the database's records stand now.
ZYChangeMark ChangeMarkOf(const KDb& db);

// The files a save could not write, each with its name for the user and the
// reasons, told in one message however many there are.
class ZYSaveFailures {
public:
    void Add(const wxString& name, const wxString& reasons);
    bool Empty() const { return count_ == 0; }
    // One error message: the heading, then every file with its reasons.
    void Report(const wxString& heading) const;
    // The same, headed by the one file's text or by the list's.
    void Report(const wxString& oneHeading, const wxString& manyHeading) const;

private:
    int count_ = 0;
    wxString list_;
};
