#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "Zymora2/document/storage/ZYChangeMark.h"

class KDb;
class KListBytes;
class ZYSaveFailures;
class ZYSaveWorker;
struct ZYTableWritten;

// How far the table files being written are: the table being written (its
// list id, 0 between tables) and the bytes written of all queued.
struct ZYSaveProgress {
    bool writing = false;
    int listId = 0;
    int64_t done = 0;
    int64_t total = 0;
};

// Writing table files on a worker. A table is saved in two halves: on the
// main thread its records become the bytes of its file, a few records at a
// time (a change to the table between two steps starts it again), which in
// the end clears its Dirty flag; a worker thread writes them through the safe
// save (temporary file, sync, backup rotation). The main thread then takes the
// result: the table counts as written as of its bytes, so a change made
// meanwhile is saved next time, and a failed write makes the table dirty again
// and is reported as the request that asked for it reports failures.
//
// In the background (the windows), a request returns after the first step;
// ContinueSaves takes the next steps and the results. Otherwise every request
// waits for its writes and reports before it returns.
class ZYSaveQueue {
public:
    // Who asked for a group of table writes: one who waits for them, Save now,
    // an autosave step, or the exit, whose failures the exit reports.
    enum class Request { Waited, SaveNow, Autosave, Exit };
    // Told of each table whose file was written, with where its records stood.
    using Written = std::function<void(int listId, const ZYChangeMark& mark)>;

    // `busy`: whether a data command runs or a prompt is open; no step of
    // bytes is taken then.
    ZYSaveQueue(KDb& db, std::function<bool()> busy, Written written);
    ~ZYSaveQueue();
    ZYSaveQueue(const ZYSaveQueue&) = delete;
    ZYSaveQueue& operator=(const ZYSaveQueue&) = delete;

    void SetSavesInBackground(bool background) { savesInBackground_ = background; }
    // Whether a table is waiting for its bytes or its write.
    bool SavesPending() const;
    // On the main thread: the results of the writes that ended, then a step of
    // bytes (none while busy). The requests whose tables are all done are
    // reported: those of autosave (`autosave`) or those of Save now, each as
    // it always reports.
    void ContinueSaves();
    void ReportFinishedSaves(bool autosave);
    // How long a step of bytes may take; at least a few records are made at
    // each step, however short.
    void SetSaveStepMilliseconds(int milliseconds) { saveStepMilliseconds_ = milliseconds; }
    static constexpr int kSaveStepMilliseconds = 40;
    // Makes every pending table's bytes, waits for every write, then collects
    // and reports.
    void FinishSaves();
    ZYSaveProgress SaveProgress() const;
    // The worker, for what waits on it.
    const ZYSaveWorker& SaveWorker() const { return *saveWorker_; }

    // A new group of writes for the request; its id.
    int StartBatch(Request request);
    // Puts the table in line for its bytes and its write, under the batch.
    void QueueTable(int batch, int listId);
    // Without the background: makes every table's bytes, waits for the writes
    // and takes them; in the background, one step.
    void WaitUnlessInBackground();
    // Whether a table of the batch could not be saved, as far as known.
    bool BatchFailed(int batch) const;
    // Saves one table and waits for it; false with the reasons in `failure`,
    // which nothing has shown to the user.
    bool SaveTable(int listId, wxString& failure);
    // The failures of the exit's stepped save, which then ends; the tables
    // it could not write.
    std::set<int> TakeExitSaves(ZYSaveFailures& failures);

private:
    struct Batch {
        Request request = Request::Waited;
        int writing = 0;
        // Each table that could not be saved, with the reasons for the user.
        std::vector<std::pair<int, wxString>> failures;
    };
    struct TableInLine {
        int batch = 0;
        int listId = 0;
    };

    // Makes the bytes of the tables in line: one step's worth, or all of them.
    void MakeSaveBytes(bool all);
    // Starts the bytes of the next table in line; false when none is left.
    bool StartNextTableBytes();
    // The table whose bytes are being made is done (its bytes go to the worker)
    // or failed with the reason.
    void EndTableBytes(bool made, const wxString& failure);
    // Takes the results of the writes that ended.
    void CollectSaves();
    void TakeWritten(const ZYTableWritten& written);
    void ReportBatch(const Batch& batch);

    KDb& db_;
    std::function<bool()> busy_;
    Written written_;
    std::unique_ptr<ZYSaveWorker> saveWorker_;
    bool savesInBackground_ = false;
    int saveStepMilliseconds_ = kSaveStepMilliseconds;
    std::deque<TableInLine> tablesInLine_;
    // The table whose bytes are being made, and the change stamp after its last step.
    TableInLine tableInBytes_;
    std::unique_ptr<KListBytes> tableBytes_;
    ZYChangeMark tableBytesCheckedAt_;
    std::map<int, Batch> batches_;
    int lastBatch_ = 0;
    // Tables whose failed autosave was reported in this run.
    std::set<int> autosaveFailuresReported_;
};
