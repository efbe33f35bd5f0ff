/*
 * Moves transfers from a pending list through worker threads to a done list. Workers start on
 * demand as transfers are queued and end when they find nothing waiting. Each list has its own
 * mutex, and the code here never holds both; a transfer is performed with neither held. While a
 * worker performs a transfer it is in no list, so clearing or detaching the lists does not reach
 * it.
 */
#include "VLib/net/VCurl.h"

#include <algorithm>

#include <wx/ffile.h>

#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/text/KUtf8.h"
#include "VLib/net/VCurlPerform.h"

namespace {

// Takes the list's transfers under its lock and destroys them, last first.
void DestroyAll(std::mutex& mutex, std::deque<TransferRequest*>& list) {
    // The swap keeps the lock short: the transfers are destroyed after it is released, so workers
    // are not held up meanwhile.
    std::deque<TransferRequest*> taken;
    {
        std::lock_guard<std::mutex> lock(mutex);
        taken.swap(list);
    }
    while (!taken.empty()) {
        delete taken.back();
        taken.pop_back();
    }
}

}  // namespace

VCurl::VCurl(const VTransferSettings& settings)
    : settings_(settings), caFile_(static_cast<const char*>(settings.caFile.fn_str())) {}

// The threads must be joined before the members they use go; destroying a std::thread that is
// still joinable ends the program. After an earlier shutdown there are no workers left to join.
VCurl::~VCurl() { ShutdownTransfers(); }

void VCurl::SetWakeUp(std::function<void()> wakeUp) {
    std::lock_guard<std::mutex> lock(doneMutex_);
    wakeUp_ = std::move(wakeUp);
}

TransferRequest* VCurl::QueueRequest(const wxString& url, const wxString& body, void* owner, const wxString& proxy,
                                     const wxString& proxyCredentials) {
    return AddPending(new TransferRequest(url, body, owner, proxy, proxyCredentials));
}

// With no worker running, one transfer starts one. With 1 running, 1 pending starts none and 2
// pending start a second; with 4 running, 5 pending start none.
bool VCurl::ShouldStartWorker(int running, size_t pending, int maximum) {
    return running <= 0 || (pending >= 2 && running < maximum);
}

// Takes ownership in every case: after a shutdown the transfer is deleted and null returned.
// Otherwise a worker may take the transfer as soon as the lock is released, even before the caller
// sees the pointer.
TransferRequest* VCurl::AddPending(TransferRequest* transfer) {
    if (stop_) {
        delete transfer;
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(pendingMutex_);
    pending_.push_back(transfer);
    if (ShouldStartWorker(running_, pending_.size()))
        StartWorker();
    return transfer;
}

void VCurl::StartWorker() {
    JoinEndedWorkers();
    // A std::list keeps its elements in place, so the pointer given to the thread stays valid
    // while other workers are added, erased or swapped out.
    workers_.emplace_back();
    Worker* worker = &workers_.back();
    try {
        worker->thread = std::thread(&VCurl::WorkerLoop, this, worker);
    } catch (const std::system_error&) {
        // No thread now: the transfer waits for the next start.
        workers_.pop_back();
        // running_ was not raised, so if no other worker runs, the next AddPending tries again.
        return;
    }
    // Counted after the thread has started, yet in time: the new worker's first TakePending waits
    // for the lock that the caller still holds.
    ++running_;
}

// Joining under pendingMutex_ cannot deadlock, because a worker sets ended while holding that lock
// and does not take it again.
void VCurl::JoinEndedWorkers() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->ended) {
            // It has left its loop; only its return is awaited.
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

TransferRequest* VCurl::TakePending(Worker* self) {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    if (pending_.empty() || stop_) {
        // Counted off in the same step in which the list was seen empty, so a
        // transfer queued meanwhile always finds a worker or starts one.
        --running_;
        self->ended = true;
        return nullptr;
    }
    TransferRequest* transfer = pending_.front();
    pending_.pop_front();
    return transfer;
}

void VCurl::WorkerLoop(Worker* self) {
    while (TransferRequest* transfer = TakePending(self)) {
        // A retry's pause, cut short by a shutdown.
        while (!stop_ && std::chrono::steady_clock::now() < transfer->NotBefore())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        VPerformTransfer(*transfer, settings_, caFile_, VTransferKind::Queued, stop_);
        if (stop_) {
            // Shut down meanwhile: nobody collects it any more.
            delete transfer;
            // Back to TakePending rather than out of the loop, because only there is the worker
            // counted off and marked as ended.
            continue;
        }
        PostFinished(transfer);
    }
}

// The done list is in order of completion, which with several workers can differ from the order of
// queueing. The callback is copied under the lock and called outside it, so it may itself use the
// done list.
void VCurl::PostFinished(TransferRequest* transfer) {
    std::function<void()> wakeUp;
    {
        std::lock_guard<std::mutex> lock(doneMutex_);
        done_.push_back(transfer);
        wakeUp = wakeUp_;
    }
    if (wakeUp)
        wakeUp();
}

TransferRequest* VCurl::PeekFinished() {
    std::lock_guard<std::mutex> lock(doneMutex_);
    return done_.empty() ? nullptr : done_.front();
}

TransferRequest* VCurl::PopFinished() {
    std::lock_guard<std::mutex> lock(doneMutex_);
    if (done_.empty())
        return nullptr;
    TransferRequest* transfer = done_.front();
    done_.pop_front();
    return transfer;
}

// match runs with doneMutex_ held, so it must not call back into the done list's methods.
TransferRequest* VCurl::PeekFinishedWhere(const std::function<bool(const TransferRequest&)>& match) {
    std::lock_guard<std::mutex> lock(doneMutex_);
    for (TransferRequest* transfer : done_)
        if (match(*transfer))
            return transfer;
    return nullptr;
}

bool VCurl::TakeFinished(TransferRequest* transfer) {
    std::lock_guard<std::mutex> lock(doneMutex_);
    // Compared by address only; the transfer is not read. On true the caller owns it.
    const auto found = std::find(done_.begin(), done_.end(), transfer);
    if (found == done_.end())
        return false;
    done_.erase(found);
    return true;
}

bool VCurl::IsBusy() {
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        if (!pending_.empty())
            return true;
    }
    std::lock_guard<std::mutex> lock(doneMutex_);
    return !done_.empty();
}

int VCurl::RunningWorkers() {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    return running_;
}

void VCurl::ClearPending() { DestroyAll(pendingMutex_, pending_); }

void VCurl::ClearFinished() { DestroyAll(doneMutex_, done_); }

std::vector<TransferRequest*> VCurl::DetachPending() {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    std::vector<TransferRequest*> taken(pending_.begin(), pending_.end());
    pending_.clear();
    return taken;
}

std::vector<TransferRequest*> VCurl::DetachFinished() {
    std::lock_guard<std::mutex> lock(doneMutex_);
    std::vector<TransferRequest*> taken(done_.begin(), done_.end());
    done_.clear();
    return taken;
}

// The workers are moved out and joined without the lock, since each needs it in TakePending to
// end. The done list is cleared last, as a worker may still post a transfer that finished just
// before stop_ was set.
void VCurl::ShutdownTransfers() {
    ClearPending();
    stop_ = true;
    std::list<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        workers.swap(workers_);
    }
    for (Worker& worker : workers)
        worker.thread.join();
    ClearFinished();
}

int VCurl::PerformSync(TransferRequest& transfer) {
    VPerformTransfer(transfer, settings_, caFile_, VTransferKind::Synchronous, stop_);
    return transfer.Result();
}

int VCurl::CallServerScript(TransferRequest& transfer, wxString& text) {
    const int result = PerformSync(transfer);
    if (result == 0) {
        wxFFile reply(transfer.ReplyFile(), "rb");
        const wxFileOffset length = reply.IsOpened() ? reply.Length() : -1;
        std::string bytes(length > 0 ? static_cast<size_t>(length) : 0, '\0');
        // An empty reply counts as success and gives an empty text; a file that cannot be opened
        // or is read short falls through to the error.
        if (length >= 0 && reply.Read(bytes.data(), bytes.size()) == bytes.size()) {
            text = KUtf8::Decode(bytes.data(), bytes.size());
            return 0;
        }
    }
    text = VTranslate("Error executing server script");
    // A transfer that succeeded but left no readable reply has result 0, so 1 is returned in its
    // place.
    return result != 0 ? result : 1;
}
