// Where the tables' files lie and what the savers share.
#include "Zymora2/document/storage/ZYTableStorage.h"

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/records/ZYRecordKit.h"

void ZYSaveFailures::Add(const wxString& name, const wxString& reasons) {
    // Each entry brings its own leading blank line, so Report can put the heading straight in
    // front and the first file still stands apart from it.
    list_ << "\n\n" << name << "\n" << reasons;
    ++count_;
}

void ZYSaveFailures::Report(const wxString& heading) const {
    if (!Empty())
        VLibError(heading + list_);
}

// A count of zero picks the plural heading, but the call it passes to then shows nothing.
void ZYSaveFailures::Report(const wxString& oneHeading, const wxString& manyHeading) const {
    Report(count_ == 1 ? oneHeading : manyHeading);
}

KListFiles TableFiles(const KData& list, const wxString& dataFolder) {
    // A list whose item type has no schema falls back to its own name.
    const KSchema* items = list.GetDb()->FindSchema(list.GetInt(K_LIST_TYPE));
    const wxString base = items ? items->GetName() : list.TGetName();
    return KListFiles{dataFolder, dataFolder, base, kTableFileExtension};
}

bool IsSavedTable(int tableType) { return tableType != TABLE_ARCHIVE && !IsRunTimeTable(tableType); }

wxString TableNameOf(KDb& db, int listId) { return KData(&db, listId).TGetName(); }

// The counter lets a caller rule out changes cheaply; the stamp is for checking one list's records
// when the counter has moved.
ZYChangeMark ChangeMarkOf(const KDb& db) { return {KLatestStamp(), db.CountedChanges()}; }
