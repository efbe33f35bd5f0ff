// Saving a table in two halves: its bytes made from the records on the main
// thread, a step at a time, and its file written by the save worker; and what
// comes back from the worker.
#include "Zymora2/document/storage/ZYSaveQueue.h"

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
#include "Zymora2/document/storage/ZYSaveWorker.h"
#include "Zymora2/document/storage/ZYTableStorage.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextTableNotSaved = 6560;
// Records written between two looks at the clock: a few milliseconds of recipes.
constexpr int kRecordsPerLook = 16;

// The message the safe save gives for a file it could not write.
wxString FailedSaveText(const wxString& path, const VSafeFiles::Failure& failure) {
    // The collector must exist before the failure is reported, since the text it gathers is what
    // is returned.
    VErrorCollector errors;
    VSafeFiles::ReportFailedSave(path, failure);
    return errors.Text();
}

}  // namespace

ZYSaveQueue::ZYSaveQueue(KDb& db, std::function<bool()> busy, Written written)
    : db_(db), busy_(std::move(busy)), written_(std::move(written)), saveWorker_(std::make_unique<ZYSaveWorker>()) {}

ZYSaveQueue::~ZYSaveQueue() = default;

// Ids count up from 1 and are not reused, so a late result cannot land in a newer batch.
int ZYSaveQueue::StartBatch(Request request) {
    batches_[++lastBatch_].request = request;
    return lastBatch_;
}

// The count rises here and falls once per table, in EndTableBytes when nothing goes to the worker,
// otherwise in TakeWritten. With three tables, one with nothing to write, one whose bytes fail and
// one written, it goes 3, 2, 1, 0, and only then can the batch be reported.
void ZYSaveQueue::QueueTable(int batch, int listId) {
    ++batches_[batch].writing;
    tablesInLine_.push_back({batch, listId});
}

bool ZYSaveQueue::BatchFailed(int batch) const {
    const auto found = batches_.find(batch);
    return found != batches_.end() && !found->second.failures.empty();
}

// Tables already in line are made and written too, as the queue is worked through in order.
// ReportFinishedSaves passes over Waited batches, so this one must be taken out here.
bool ZYSaveQueue::SaveTable(int listId, wxString& failure) {
    const int batchId = StartBatch(Request::Waited);
    QueueTable(batchId, listId);
    MakeSaveBytes(true);
    saveWorker_->WaitUntilWritten();
    CollectSaves();
    const Batch batch = std::move(batches_[batchId]);
    batches_.erase(batchId);
    if (batch.failures.empty())
        return true;
    // The batch holds one table, so there is at most one failure.
    failure = batch.failures.front().second;
    return false;
}

bool ZYSaveQueue::SavesPending() const { return tableBytes_ || !tablesInLine_.empty() || saveWorker_->Writing(); }

// Called only while no bytes are being made. Tables that need no write or cannot be started are
// closed on the way, so one call may pass several before it finds one to begin.
bool ZYSaveQueue::StartNextTableBytes() {
    while (!tablesInLine_.empty()) {
        tableInBytes_ = tablesInLine_.front();
        tablesInLine_.pop_front();
        const int listId = tableInBytes_.listId;
        KData list(&db_, listId);
        if (db_.IsSaveRefused(listId)) {
            // Nothing was read from the file: it stays until the table holds something of the user's.
            if (!IsListDirty(list)) {
                // Success without bytes: the table leaves its batch with no failure, and its file
                // and its refusal stay as they are.
                EndTableBytes(true, wxString());
                continue;
            }
            const wxString path = TableFiles(list, VPaths::DataFolder()).Path(0);
            wxString keptAs;
            // The unreadable file is renamed before anything can replace it. If that fails, the
            // refusal stays in force, so a later save tries the rename again instead of
            // overwriting the file.
            if (VSafeFiles::Inspect(path).exists && !VSafeFiles::KeepAside(path, keptAs)) {
                EndTableBytes(false, wxString::Format(VTranslate("The unreadable file \"%s\" could not be renamed: %s"),
                                                      path, VSafeFiles::LastFailure().reason));
                continue;
            }
            db_.SetSaveRefused(listId, false);
        }
        tableBytes_ = std::make_unique<KListBytes>(list);
        // The starting point for the first step's check in MakeSaveBytes, which may run later than
        // this call.
        tableBytesCheckedAt_ = ChangeMarkOf(db_);
        return true;
    }
    return false;
}

// Expects tableInBytes_ to name the table being closed. A failed table keeps its Dirty flag,
// because the flag is cleared only on the path that hands bytes to the worker.
void ZYSaveQueue::EndTableBytes(bool made, const wxString& failure) {
    Batch& batch = batches_[tableInBytes_.batch];
    KData list(&db_, tableInBytes_.listId);
    // Moved out before any return, so on every path the queue is free to start the next table.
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
    // Read before the flag is cleared below; TakeWritten needs the old value to restore it after a
    // failed write.
    table.wasDirty = IsListDirty(list);
    {
        // Part of the write: the mark below covers it, and no other table changes.
        const KPool::UncountedScope written(db_);
        list.SetDirty(false);
    }
    table.mark = ChangeMarkOf(db_);
    // The bytes leave the queue here, so later changes to the records cannot reach them; the mark
    // tells such changes apart.
    table.bytes = bytes->Take();
    saveWorker_->Queue(std::move(table));
}

// With `all` the clock is ignored and the loop ends only when no table is left. Otherwise it stops
// after the time is used up and keeps the half-made bytes for the next call.
void ZYSaveQueue::MakeSaveBytes(bool all) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(saveStepMilliseconds_);
    // At least one look per step, however short the step.
    for (bool first = true; all || first || Clock::now() < end; first = false) {
        if (!tableBytes_ && !StartNextTableBytes())
            return;
        // The check below compares the database's change count first and asks the list itself only
        // when that moved. A change to another table therefore does not restart this one, while a
        // change to this table discards the bytes made so far.
        KData list(&db_, tableInBytes_.listId);
        // What changed the table between two steps is in the bytes only when they start again.
        if (db_.CountedChanges() != tableBytesCheckedAt_.counted && list.ChangedSince(tableBytesCheckedAt_.stamp))
            tableBytes_ = std::make_unique<KListBytes>(list);
        wxString failure;
        bool made = false;
        // One table that cannot be written out never keeps the others from being saved.
        try {
            // False and an exception both leave `made` false, so either closes the table as
            // failed; only the reason differs.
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
        // Moved on after each step, so the next look asks only about changes made since this one.
        tableBytesCheckedAt_ = ChangeMarkOf(db_);
        if (!made || tableBytes_->Done())
            EndTableBytes(made, failure);
    }
}

// The batch may be gone already, as TakeExitSaves removes batches without looking at their count.
// It is looked up with find, since indexing would create an empty batch again.
void ZYSaveQueue::TakeWritten(const ZYTableWritten& written) {
    KData list(&db_, written.listId);
    auto batch = batches_.find(written.batch);
    if (written.saved) {
        written_(written.listId, written.mark);
    } else {
        // A list that was clean before its bytes were made stays clean after a failed write.
        if (written.wasDirty)
            list.SetDirty(true);
        if (batch != batches_.end())
            batch->second.failures.emplace_back(written.listId, FailedSaveText(written.failure.path, written.failure));
    }
    if (batch != batches_.end())
        --batch->second.writing;
}

void ZYSaveQueue::CollectSaves() {
    for (const ZYTableWritten& written : saveWorker_->TakeWritten())
        TakeWritten(written);
}

// Results are taken even while busy; only the making of bytes waits.
void ZYSaveQueue::ContinueSaves() {
    CollectSaves();
    if (!busy_())
        MakeSaveBytes(false);
}

// Save now gathers its failures into one report each time. Autosave tells of each table once per
// run, by the set's insert succeeding only the first time.
void ZYSaveQueue::ReportBatch(const Batch& batch) {
    if (batch.request == Request::SaveNow) {
        ZYSaveFailures failures;
        for (const auto& failure : batch.failures)
            failures.Add(TableNameOf(db_, failure.first), failure.second);
        failures.Report(VTranslate("These tables could not be saved; their changes are kept for the next save:"));
        return;
    }
    // A table still dirty is tried again at its next step, without telling the user again.
    for (const auto& failure : batch.failures)
        if (autosaveFailuresReported_.insert(failure.first).second)
            VLibError(GetResText(kTextTableNotSaved), TableNameOf(db_, failure.first) + "\n" + failure.second);
}

// Batches with tables still in line or being written are passed over and stay for a later call.
void ZYSaveQueue::ReportFinishedSaves(bool autosave) {
    const Request request = autosave ? Request::Autosave : Request::SaveNow;
    for (auto batch = batches_.begin(); batch != batches_.end();) {
        if (batch->second.request != request || batch->second.writing > 0) {
            ++batch;
            continue;
        }
        // Out of the list first: a message box lets the next steps run.
        const Batch finished = std::move(batch->second);
        batches_.erase(batch);
        ReportBatch(finished);
        // The message box may have let other steps add or remove batches, so the walk starts over
        // instead of trusting an old position. It ends because each report removes a batch.
        batch = batches_.begin();
    }
}

// Reporting is left to the caller in both cases.
void ZYSaveQueue::WaitUnlessInBackground() {
    if (savesInBackground_) {
        MakeSaveBytes(false);
        return;
    }
    MakeSaveBytes(true);
    saveWorker_->WaitUntilWritten();
    CollectSaves();
}

// Does not ask whether a command is running: everything in line is made and written at once.
// Waited and Exit batches keep their failures for SaveTable and TakeExitSaves.
void ZYSaveQueue::FinishSaves() {
    MakeSaveBytes(true);
    saveWorker_->WaitUntilWritten();
    CollectSaves();
    ReportFinishedSaves(true);
    ReportFinishedSaves(false);
}

// Takes every Exit batch, even one with writes outstanding, so the writes must be collected before
// this for the failures to be complete. A table that failed in several batches is listed once,
// with its first reason.
std::set<int> ZYSaveQueue::TakeExitSaves(ZYSaveFailures& failures) {
    std::set<int> failed;
    for (auto batch = batches_.begin(); batch != batches_.end();) {
        if (batch->second.request != Request::Exit) {
            ++batch;
            continue;
        }
        for (const auto& [listId, reasons] : batch->second.failures)
            if (failed.insert(listId).second)
                failures.Add(TableNameOf(db_, listId), reasons);
        batch = batches_.erase(batch);
    }
    return failed;
}

ZYSaveProgress ZYSaveQueue::SaveProgress() const {
    const ZYSaveWorker::Progress worker = saveWorker_->CurrentProgress();
    ZYSaveProgress progress;
    progress.writing = SavesPending();
    // A table whose bytes are being made is named ahead of the one the worker writes, while the
    // byte counts are the worker's in either case.
    progress.listId = tableBytes_ ? tableInBytes_.listId : worker.listId;
    progress.done = worker.done;
    progress.total = worker.total;
    return progress;
}
