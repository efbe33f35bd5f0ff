/*
 * Writes queued table files on one thread and keeps the results until they are taken. Queue hands
 * a table over and wakes Run, which writes it with the lock released and then stores the result.
 * One mutex guards the queue, the results and the state flags, and one condition variable serves
 * both the thread waiting for work and those waiting for its end.
 */
#include "Zymora2/document/storage/ZYSaveWorker.h"

#include <utility>

#include "VLib/core/store/KListFileReplace.h"

ZYSaveWorker::~ZYSaveWorker() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Set under the lock, so Run cannot check the flag, miss the change and then sleep through
        // the notification.
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void ZYSaveWorker::Queue(ZYTableBytes table) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The totals restart only when idle, so tables queued during a write extend the same
        // progress.
        if (!writing_ && queued_.empty()) {
            totalBytes_ = 0;
            finishedBytes_ = 0;
        }
        totalBytes_ += static_cast<int64_t>(KByteCount(table.bytes));
        queued_.push_back(std::move(table));
        if (!thread_.joinable())
            thread_ = std::thread(&ZYSaveWorker::Run, this);
    }
    changed_.notify_all();
}

std::vector<ZYTableWritten> ZYSaveWorker::TakeWritten() {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<ZYTableWritten> taken;
    taken.swap(written_);
    return taken;
}

bool ZYSaveWorker::Writing() const {
    std::lock_guard<std::mutex> hold(lock_);
    return writing_ || !queued_.empty();
}

void ZYSaveWorker::WaitUntilWritten() {
    std::unique_lock<std::mutex> hold(lock_);
    // Atomic, because Waiters reads it without the lock.
    ++waiters_;
    changed_.wait(hold, [this] { return !writing_ && queued_.empty(); });
    --waiters_;
}

ZYSaveWorker::Progress ZYSaveWorker::CurrentProgress() const {
    std::lock_guard<std::mutex> hold(lock_);
    Progress progress;
    progress.listId = currentList_;
    // The writer updates the current bytes without the lock, hence the atomic; between tables they
    // are left out, being in the finished bytes already.
    progress.done = finishedBytes_ + (writing_ ? currentBytes_.load() : 0);
    progress.total = totalBytes_;
    return progress;
}

void ZYSaveWorker::Run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        changed_.wait(hold, [this] { return stopping_ || !queued_.empty(); });
        // Stopping alone does not end the loop: tables still queued are written first.
        if (queued_.empty())
            return;
        ZYTableBytes table = std::move(queued_.front());
        queued_.pop_front();
        writing_ = true;
        currentList_ = table.listId;
        currentBytes_ = 0;
        hold.unlock();

        ZYTableWritten result;
        result.listId = table.listId;
        result.mark = table.mark;
        result.wasDirty = table.wasDirty;
        result.batch = table.batch;
        // Bytes the file holds already are not written again: that would
        // only push the oldest backup generation out.
        result.saved = KFileHoldsBytes(table.files.Path(0), table.bytes) ||
                       KReplaceListFile(
                           table.files, table.generations, table.temporaryStem,
                           [this, &table](const wxString& temporary) {
                               return KWriteListBytes(temporary, table.bytes, &currentBytes_);
                           },
                           result.failure);
        const int64_t size = static_cast<int64_t>(KByteCount(table.bytes));
        // The bytes go before the next table is taken: a large table is held once.
        KByteChunks().swap(table.bytes);

        hold.lock();
        // The result is stored before writing_ falls, so whoever returns from WaitUntilWritten
        // finds it in TakeWritten.
        written_.push_back(std::move(result));
        finishedBytes_ += size;
        writing_ = false;
        currentList_ = 0;
        changed_.notify_all();
    }
}
