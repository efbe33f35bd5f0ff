// Saving a table in two halves: its bytes made from the records on the main
// thread, a step at a time, and its file written by the save worker; and what
// comes back from the worker.
#include <chrono>
#include <exception>
#include <utility>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VErrorCollector.h"
#include "VLib/core/services/VException.h"
#include "VLib/core/store/KListBytes.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/ZYSaveWorker.h"
#include "Zymora2/document/ZYTableStorage.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextTableNotSaved = 6560;
// Records written between two looks at the clock: a few milliseconds of recipes.
constexpr int kRecordsPerLook = 16;

// The message the safe save gives for a file it could not write.
wxString FailedSaveText(const wxString& path, const VSafeFiles::Failure& failure) {
    VErrorCollector errors;
    VSafeFiles::ReportFailedSave(path, failure);
    return errors.Text();
}

}  // namespace

int ZYDocument::StartSaveBatch(SaveRequest request) {
    saveBatches_[++lastSaveBatch_].request = request;
    return lastSaveBatch_;
}

void ZYDocument::QueueTableSave(int batch, int listId) {
    ++saveBatches_[batch].writing;
    tablesInLine_.push_back({batch, listId});
}

bool ZYDocument::SavesPending() const { return tableBytes_ || !tablesInLine_.empty() || saveWorker_->Writing(); }

bool ZYDocument::StartNextTableBytes() {
    while (!tablesInLine_.empty()) {
        tableInBytes_ = tablesInLine_.front();
        tablesInLine_.pop_front();
        const int listId = tableInBytes_.listId;
        KData list(&m_db, listId);
        if (m_db.IsSaveRefused(listId)) {
            // Nothing was read from the file: it stays until the table holds something of the user's.
            if (!IsListDirty(list)) {
                EndTableBytes(true, wxString());
                continue;
            }
            const wxString path = TableFiles(list, VPaths::DataFolder()).Path(0);
            wxString keptAs;
            if (VSafeFiles::Inspect(path).exists && !VSafeFiles::KeepAside(path, keptAs)) {
                EndTableBytes(false, wxString::Format(VTranslate("The unreadable file \"%s\" could not be renamed: %s"),
                                                      path, VSafeFiles::LastFailure().reason));
                continue;
            }
            m_db.SetSaveRefused(listId, false);
        }
        tableBytes_ = std::make_unique<KListBytes>(list);
        tableBytesCheckedAt_ = ChangeMarkNow();
        return true;
    }
    return false;
}

void ZYDocument::EndTableBytes(bool made, const wxString& failure) {
    SaveBatch& batch = saveBatches_[tableInBytes_.batch];
    KData list(&m_db, tableInBytes_.listId);
    std::unique_ptr<KListBytes> bytes = std::move(tableBytes_);
    if (!made) {
        batch.failures.emplace_back(tableInBytes_.listId, failure);
        --batch.writing;
        return;
    }
    if (!bytes) {  // nothing to write
        --batch.writing;
        return;
    }
    ZYTableBytes table;
    table.listId = tableInBytes_.listId;
    table.batch = tableInBytes_.batch;
    table.files = TableFiles(list, VPaths::DataFolder());
    table.generations = VOptionInt(OPT_BACKUP_COUNT);
    table.temporaryStem = VSafeFiles::TemporaryName(table.files.base);
    table.wasDirty = IsListDirty(list);
    {
        // Part of the write: the mark below covers it, and no other table changes.
        const KPool::UncountedScope written(m_db);
        list.SetDirty(false);
    }
    table.mark = ChangeMarkNow();
    table.bytes = bytes->Take();
    saveWorker_->Queue(std::move(table));
}

void ZYDocument::MakeSaveBytes(bool all) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(saveStepMilliseconds_);
    // At least one look per step, however short the step.
    for (bool first = true; all || first || Clock::now() < end; first = false) {
        if (!tableBytes_ && !StartNextTableBytes())
            return;
        KData list(&m_db, tableInBytes_.listId);
        // What changed the table between two steps is in the bytes only when they start again.
        if (m_db.CountedChanges() != tableBytesCheckedAt_.counted && list.ChangedSince(tableBytesCheckedAt_.stamp))
            tableBytes_ = std::make_unique<KListBytes>(list);
        wxString failure;
        bool made = false;
        // One table that cannot be written out never keeps the others from being saved.
        try {
            made = tableBytes_->Step(kRecordsPerLook);
            if (!made) {
                const wxString path = TableFiles(list, VPaths::DataFolder()).Path(0);
                failure = FailedSaveText(path, {path, VTranslate("The table's records could not be written out.")});
            }
        } catch (const VException& exception) {
            failure = exception.message + " " + exception.detail;
        } catch (const std::exception& exception) {
            failure = exception.what();
        }
        tableBytesCheckedAt_ = ChangeMarkNow();
        if (!made || tableBytes_->Done())
            EndTableBytes(made, failure);
    }
}

void ZYDocument::TakeWritten(const ZYTableWritten& written) {
    KData list(&m_db, written.listId);
    auto batch = saveBatches_.find(written.batch);
    if (written.saved) {
        writtenMarks_[written.listId] = written.mark;
    } else {
        if (written.wasDirty)
            list.SetDirty(true);
        if (batch != saveBatches_.end())
            batch->second.failures.emplace_back(written.listId, FailedSaveText(written.failure.path, written.failure));
    }
    if (batch != saveBatches_.end())
        --batch->second.writing;
}

void ZYDocument::CollectSaves() {
    for (const ZYTableWritten& written : saveWorker_->TakeWritten())
        TakeWritten(written);
}

void ZYDocument::ContinueSaves() {
    CollectSaves();
    if (!IsBusy())
        MakeSaveBytes(false);
}

void ZYDocument::ReportBatch(const SaveBatch& batch) {
    if (batch.request == SaveRequest::SaveNow) {
        ZYSaveFailures failures;
        for (const auto& failure : batch.failures)
            failures.Add(TableName(failure.first), failure.second);
        failures.Report(VTranslate("These tables could not be saved; their changes are kept for the next save:"));
        return;
    }
    // A table still dirty is tried again at its next step, without telling the user again.
    for (const auto& failure : batch.failures)
        if (autosaveFailuresReported_.insert(failure.first).second)
            VLibError(GetResText(kTextTableNotSaved), TableName(failure.first) + "\n" + failure.second);
}

void ZYDocument::ReportFinishedSaves(bool autosave) {
    const SaveRequest request = autosave ? SaveRequest::Autosave : SaveRequest::SaveNow;
    for (auto batch = saveBatches_.begin(); batch != saveBatches_.end();) {
        if (batch->second.request != request || batch->second.writing > 0) {
            ++batch;
            continue;
        }
        // Out of the list first: a message box lets the next steps run.
        const SaveBatch finished = std::move(batch->second);
        saveBatches_.erase(batch);
        ReportBatch(finished);
        batch = saveBatches_.begin();
    }
}

void ZYDocument::WaitUnlessInBackground() {
    if (savesInBackground_) {
        MakeSaveBytes(false);
        return;
    }
    MakeSaveBytes(true);
    saveWorker_->WaitUntilWritten();
    CollectSaves();
}

void ZYDocument::FinishSaves() {
    MakeSaveBytes(true);
    saveWorker_->WaitUntilWritten();
    CollectSaves();
    ReportFinishedSaves(true);
    ReportFinishedSaves(false);
}

bool ZYDocument::StartExitSaves() {
    if (g_startup_failed || !tablesLoaded_)
        return false;
    const int batch = StartSaveBatch(SaveRequest::Exit);
    for (int listId : m_db.GetTableOrder())
        if (IsSavedTable(KData(&m_db, listId).GetInt(K_LIST_TYPE)) && TableChangedSinceWritten(listId))
            QueueTableSave(batch, listId);
    if (saveBatches_[batch].writing == 0) {
        saveBatches_.erase(batch);
        return false;
    }
    WaitUnlessInBackground();
    return true;
}

std::set<int> ZYDocument::TakeExitSaves(ZYSaveFailures& failures) {
    std::set<int> failed;
    for (auto batch = saveBatches_.begin(); batch != saveBatches_.end();) {
        if (batch->second.request != SaveRequest::Exit) {
            ++batch;
            continue;
        }
        for (const auto& [listId, reasons] : batch->second.failures)
            if (failed.insert(listId).second)
                failures.Add(TableName(listId), reasons);
        batch = saveBatches_.erase(batch);
    }
    return failed;
}

ZYSaveProgress ZYDocument::SaveProgress() const {
    const ZYSaveWorker::Progress worker = saveWorker_->CurrentProgress();
    ZYSaveProgress progress;
    progress.writing = SavesPending();
    progress.listId = tableBytes_ ? tableInBytes_.listId : worker.listId;
    progress.done = worker.done;
    progress.total = worker.total;
    return progress;
}
