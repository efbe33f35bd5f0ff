/*
 * Runs one blocking transfer on a worker thread while the calling thread polls a flag and drives
 * the wait object. When Keep() answers false, the transfers are shut down, yet the loop still runs
 * until the worker has finished.
 */
#include "Zymora2/document/addons/ZYFetch.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <curl/curl.h>

#include "VLib/net/VCurl.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"

namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(20);

ZYFetchWaitMaker& WaitMaker() {
    static ZYFetchWaitMaker maker;
    return maker;
}

}  // namespace

void ZYSetFetchWait(ZYFetchWaitMaker maker) { WaitMaker() = std::move(maker); }

int ZYFetch(const wxString& url, const wxString& body, wxString& out, bool fileMode, int64_t replyLimit) {
    const ZYProxySettings proxy = ZYReadProxySettings();
    VCurl curl(ZYReadOnlineSettings().transfers);
    TransferRequest transfer(url, body, nullptr, proxy.proxy, proxy.credentials);
    transfer.SetReplyLimit(replyLimit);
    wxString text;
    int result = 0;
    // Set after result is stored; the join then orders the worker's writes to result and text
    // before they are read here.
    std::atomic<bool> done{false};
    // The worker touches only the transfer, the queue and its own text.
    std::thread worker([&] {
        result = fileMode ? curl.PerformSync(transfer) : curl.CallServerScript(transfer, text);
        done = true;
    });
    std::unique_ptr<ZYFetchWait> wait = WaitMaker() ? WaitMaker()() : nullptr;
    bool cancelled = false;
    while (!done) {
        // Not asked again after the first false, so the shutdown is requested once.
        if (wait && !cancelled && !wait->Keep()) {
            cancelled = true;
            curl.ShutdownTransfers();
        }
        std::this_thread::sleep_for(kWaitStep);
    }
    worker.join();
    wait.reset();
    // However the worker ended, the user's Cancel is what happened.
    if (cancelled && result != 0)
        result = CURLE_ABORTED_BY_CALLBACK;
    if (!fileMode) {
        out = text;
        return result;
    }
    // A failed reply is not kept, matching the empty path handed out below.
    transfer.SetKeepReply(result == 0);
    out = result == 0 ? transfer.ReplyFile() : wxString();
    return result;
}
