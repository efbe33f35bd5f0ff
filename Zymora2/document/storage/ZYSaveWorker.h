#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/store/KListBytes.h"
#include "VLib/core/store/VSafeFiles.h"
#include "Zymora2/document/storage/ZYChangeMark.h"

// One table to write: the bytes its file is to hold, made on the main thread
// from the records, and where they go.
struct ZYTableBytes {
    int listId = 0;
    KListFiles files;
    int generations = 0;
    wxString temporaryStem;
    KByteChunks bytes;
    // Where the records stood once the bytes were made: a change after it is
    // not in the file.
    ZYChangeMark mark;
    // Whether the list was dirty before the bytes cleared it; a failed write
    // makes it dirty again.
    bool wasDirty = false;
    // The request it belongs to.
    int batch = 0;
};

// What became of a table's write.
struct ZYTableWritten {
    int listId = 0;
    bool saved = false;
    VSafeFiles::Failure failure;
    ZYChangeMark mark;
    bool wasDirty = false;
    int batch = 0;
};

// The worker thread that writes table files through the safe save, one at a
// time in the order queued, so no two writes ever go to one file at once. It
// touches no record and nothing of the toolkit: it gets bytes and gives back
// results, which the main thread takes (TakeWritten). The thread starts with
// the first table and ends with the object, after the tables queued.
class ZYSaveWorker {
public:
    ZYSaveWorker() = default;
    ~ZYSaveWorker();
    ZYSaveWorker(const ZYSaveWorker&) = delete;
    ZYSaveWorker& operator=(const ZYSaveWorker&) = delete;

    void Queue(ZYTableBytes table);
    // The results not taken yet, in the order the tables were queued.
    std::vector<ZYTableWritten> TakeWritten();
    // Whether a table is queued or being written.
    bool Writing() const;
    // Returns once no table is queued or being written.
    void WaitUntilWritten();
    // The threads waiting in WaitUntilWritten.
    int Waiters() const { return waiters_; }

    // What a status line shows: the table being written and its share.
    struct Progress {
        int listId = 0;
        int64_t done = 0;   // bytes of the queued tables written
        int64_t total = 0;  // bytes of the tables queued since the worker was last idle
    };
    Progress CurrentProgress() const;

private:
    void Run();

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<ZYTableBytes> queued_;
    std::vector<ZYTableWritten> written_;
    bool writing_ = false;
    bool stopping_ = false;
    int currentList_ = 0;
    int64_t totalBytes_ = 0;
    int64_t finishedBytes_ = 0;
    std::atomic<int64_t> currentBytes_{0};
    std::atomic<int> waiters_{0};
    std::thread thread_;
};
