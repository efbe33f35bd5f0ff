#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <wx/string.h>

#include "VLib/net/VTransferRequest.h"
#include "VLib/net/VTransferSettings.h"

// The HTTP transfer queue. Transfers queued on the main thread are performed
// by up to four worker threads and left, finished or failed, in a done list
// that the main thread collects. Synchronous transfers run on the calling
// thread. libcurl's global start (VCurlGlobal) must outlive the queue.
class VCurl {
public:
    static constexpr int kMaximumWorkers = 4;

    explicit VCurl(const VTransferSettings& settings = VTransferSettings());
    // Shuts the transfers down.
    ~VCurl();
    VCurl(const VCurl&) = delete;
    VCurl& operator=(const VCurl&) = delete;

    // Called on a worker after each transfer it posts (the main window wakes
    // its idle processing).
    void SetWakeUp(std::function<void()> wakeUp);

    // Builds a transfer and queues it; the queue owns it until it is popped.
    TransferRequest* QueueRequest(const wxString& url, const wxString& body, void* owner,
                                  const wxString& proxy = wxString(), const wxString& proxyCredentials = wxString());
    // Queues a transfer (again, for a retry: the next perform rewrites its
    // reply file) and starts a worker when ShouldStartWorker says so.
    TransferRequest* AddPending(TransferRequest* transfer);

    // One worker serves a trickle of transfers; a backlog gets up to the
    // maximum. `pending` counts the transfer just queued.
    static bool ShouldStartWorker(int running, size_t pending, int maximum = kMaximumWorkers);

    // The oldest finished transfer, left in the list or taken (the caller then owns it).
    TransferRequest* PeekFinished();
    TransferRequest* PopFinished();
    // The oldest finished transfer that `match` accepts, left in the list.
    TransferRequest* PeekFinishedWhere(const std::function<bool(const TransferRequest&)>& match);
    // Takes that transfer out of the done list; false when it is not there.
    bool TakeFinished(TransferRequest* transfer);
    // Anything waiting or finished and not collected.
    bool IsBusy();
    int RunningWorkers();

    // Destroy the waiting, or the finished and uncollected, transfers.
    void ClearPending();
    void ClearFinished();
    // Empty the lists and hand their transfers, oldest first, to the caller,
    // who ends what each was for.
    std::vector<TransferRequest*> DetachPending();
    std::vector<TransferRequest*> DetachFinished();
    // Aborts the transfers in flight and waits for every worker; nothing is
    // performed or posted afterwards and both lists are empty. Before
    // libcurl's global end.
    void ShutdownTransfers();

    // Performs the transfer on the calling thread; its libcurl result.
    int PerformSync(TransferRequest& transfer);
    // PerformSync, then the reply as UTF-8 text into `text`; on failure the
    // text says so and the result is non-zero.
    int CallServerScript(TransferRequest& transfer, wxString& text);

private:
    struct Worker {
        std::thread thread;
        bool ended = false;  // under pendingMutex_
    };

    // Under pendingMutex_.
    void StartWorker();
    void JoinEndedWorkers();
    void WorkerLoop(Worker* self);
    // The next waiting transfer; none ends the worker, counted in the same step.
    TransferRequest* TakePending(Worker* self);
    void PostFinished(TransferRequest* transfer);

    const VTransferSettings settings_;
    const std::string caFile_;  // settings_.caFile converted once, for every thread
    std::function<void()> wakeUp_;
    std::atomic<bool> stop_{false};

    std::mutex pendingMutex_;  // pending_, running_, workers_
    std::deque<TransferRequest*> pending_;
    int running_ = 0;
    std::list<Worker> workers_;

    std::mutex doneMutex_;  // done_
    std::deque<TransferRequest*> done_;
};
