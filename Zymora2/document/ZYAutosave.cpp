// Saving while the program runs: the autosave timer's steps and save now.
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/ZYSaveWorker.h"
#include "Zymora2/document/ZYTableStorage.h"
#include "Zymora2/records/ZYRecordKit.h"

// Each Autosave tick handles either the recipe table or all other saved tables, while SaveNow
// takes both halves at once. Both open a batch, queue the dirty lists in it, let
// WaitUnlessInBackground write them or just start on them, then report finished batches. Unless
// startup failed or the tables are not loaded, HasUnsavedChanges looks for dirty lists without
// saving.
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
    // A table in line stays dirty until its bytes are complete, so another step now could queue it
    // twice.
    if (SavesPending()) {
        VDebugLog("Autosave: tables are being written, the step waits for the next tick");
        return;
    }
    // With the flag false this tick takes recipes and the next the others, so covering every table
    // needs two completed steps.
    const bool recipes = !autosaveOthersNext_;
    autosaveOthersNext_ = !autosaveOthersNext_;
    AutosaveTables(recipes);
}

void ZYDocument::AutosaveTables(bool recipes) {
    VDebugLog(recipes ? "Autosaving recipes" : "Autosaving Non-recipes");
    const int batch = StartSaveBatch(SaveRequest::Autosave);
    for (int listId : m_db.GetTableOrder()) {
        const KData list(&m_db, listId);
        const int table = list.GetInt(K_LIST_TYPE);
        // For the non-recipe half, 7372 gives true != false and is skipped; 7403 gives false !=
        // false and stays.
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
        QueueTableSave(batch, listId);
    }
    WaitUnlessInBackground();
    ReportFinishedSaves(true);
}

// The dirty flag is cleared when bytes go to the worker and set again if writing fails, so a table
// being written doesn't count here.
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
    const int batch = StartSaveBatch(SaveRequest::SaveNow);
    for (int listId : m_db.GetTableOrder()) {
        const KData list(&m_db, listId);
        if (IsSavedTable(list.GetInt(K_LIST_TYPE)) && IsListDirty(list))
            QueueTableSave(batch, listId);
    }
    WaitUnlessInBackground();
    // Read before ReportFinishedSaves, which erases the finished batch; indexing afterwards would
    // create an empty one and hide the failures.
    const bool failed = !saveBatches_[batch].failures.empty();
    ReportFinishedSaves(false);
    return !failed;
}
