// Saving while the program runs: the autosave timer's steps and save now.
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/ZYTableStorage.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextTableNotSaved = 6560;

}  // namespace

bool ZYDocument::IsBusy() const { return busyDepth_ > 0 || VIsPromptOpen(); }

void ZYDocument::Autosave() {
    if (VOptionInt(OPT_AUTOSAVE) == 0 || VOptionInt(OPT_AUTOSAVE_MINUTES) <= 0)
        return;
    if (g_startup_failed || !tablesLoaded_)
        return;
    // A prompt's event loop lets the timer fire in the middle of a command:
    // the step waits for the next tick, and the halves keep their turns.
    if (IsBusy()) {
        VDebugLog("Autosave: busy, the step waits for the next tick");
        return;
    }
    const bool recipes = !autosaveOthersNext_;
    autosaveOthersNext_ = !autosaveOthersNext_;
    AutosaveTables(recipes);
}

void ZYDocument::AutosaveTables(bool recipes) {
    VDebugLog(recipes ? "Autosaving recipes" : "Autosaving Non-recipes");
    for (int listId : m_db.GetTableOrder()) {
        const KData list(&m_db, listId);
        const int table = list.GetInt(K_LIST_TYPE);
        if (!IsSavedTable(table) || (table == TABLE_RECIPE) != recipes)
            continue;
        const bool dirty = IsListDirty(list);
        if (recipes)
            VDebugLog("Autosave: Recipe table: dirty=%d", dirty ? 1 : 0);
        else
            VDebugLog("Autosave: Other tables: table=%d dirty=%d", table, dirty ? 1 : 0);
        if (!dirty)
            continue;
        VDebugLog("Autosaving: Saving table=%d", table);
        wxString failure;
        // A table still dirty is tried again at its next step, without telling the user again.
        if (!SaveTable(listId, failure) && autosaveFailuresReported_.insert(listId).second)
            VLibError(GetResText(kTextTableNotSaved), TableName(listId) + "\n" + failure);
    }
}

bool ZYDocument::HasUnsavedChanges() {
    if (g_startup_failed || !tablesLoaded_)
        return false;
    for (int listId : m_db.GetTableOrder()) {
        const KData list(&m_db, listId);
        if (IsSavedTable(list.GetInt(K_LIST_TYPE)) && IsListDirty(list))
            return true;
    }
    return false;
}

bool ZYDocument::SaveNow() {
    if (g_startup_failed || !tablesLoaded_)
        return false;
    ZYSaveFailures failures;
    for (int listId : m_db.GetTableOrder()) {
        const KData list(&m_db, listId);
        if (!IsSavedTable(list.GetInt(K_LIST_TYPE)) || !IsListDirty(list))
            continue;
        wxString failure;
        if (!SaveTable(listId, failure))
            failures.Add(TableName(listId), failure);
    }
    failures.Report(VTranslate("These tables could not be saved; their changes are kept for the next save:"));
    return failures.Empty();
}
