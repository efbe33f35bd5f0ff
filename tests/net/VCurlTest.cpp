/*
 * Runs transfers through VCurl against a scripted HTTPS server and checks results, reply files,
 * limits, redirects and shutdown. A queued request goes to a worker thread, which posts a wake-up
 * once the transfer is finished; the test waits for that post and then takes the transfer from the
 * finished list. Synchronous calls skip the lists and return the result code directly. The
 * server's own record of requests shows what was really sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "VLib/net/VCurl.h"
#include "support/net/StandInFixture.h"

namespace {

// Counts what the workers post, and waits for it.
class PostCounter {
public:
    explicit PostCounter(VCurl& queue) {
        // Workers call this from their own threads, so the count changes only under the mutex.
        queue.SetWakeUp([this] {
            std::lock_guard<std::mutex> lock(mutex_);
            ++posts_;
            changed_.notify_all();
        });
    }
    // False when fewer than `count` posts came within a minute.
    bool WaitFor(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate is tested before the first wait, so posts that came earlier count too.
        // `count` is the total since this counter was made, not since the last call.
        return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return posts_ >= count; });
    }
    int Posts() {
        std::lock_guard<std::mutex> lock(mutex_);
        return posts_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int posts_ = 0;
};

// Polls until the condition holds; false after a minute.
template <typename Condition>
bool Eventually(Condition condition) {
    // A steady clock keeps the deadline right when the system time is changed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string FileText(const wxString& path) {
    wxFFile file(path, "rb");
    wxString text;
    // A marker instead of an empty string, so that a missing file cannot pass for an empty reply.
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        return "<unreadable>";
    return text.utf8_string();
}

// One queued transfer performed and collected.
std::unique_ptr<TransferRequest> RunQueued(VCurl& queue, const wxString& url, const wxString& body = wxString()) {
    // Installed before the request is queued, or a quick transfer could post before anyone counts.
    // The counter starts at zero in each call, so one post means this transfer, provided nothing
    // else is in flight on the queue.
    PostCounter posts(queue);
    queue.QueueRequest(url, body, nullptr);
    if (!posts.WaitFor(1))
        return nullptr;
    // The caller owns what PopFinished hands out, and deleting it also removes the reply file
    // unless that is kept.
    return std::unique_ptr<TransferRequest>(queue.PopFinished());
}

}  // namespace

TEST(VCurlWorkers, StartOneForATrickleAndUpToFourForABacklog) {
    const struct {
        int running;
        // Includes the request being added, so 1 means that nothing else was waiting.
        size_t pendingWithNew;
        bool starts;
    } cases[] = {
        {0, 1, true},                   // none running: one starts
        {1, 1, false},                  // one running, nothing else waiting: it serves the new one
        {1, 2, true},                   // one running, one waiting: a second starts
        {3, 9, true},   {4, 2, false},  // four running: none more, however long the list
        {4, 50, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VCurl::ShouldStartWorker(c.running, c.pendingWithNew), c.starts)
            << c.running << " running, " << c.pendingWithNew << " waiting";
}

using TransferQueue = StandInFixture;

TEST_F(TransferQueue, EveryQueuedRequestComesBackWithItsOwnReplyFile) {
    VCurl queue(Trusting());
    PostCounter posts(queue);
    for (int i = 1; i <= 8; ++i) {
        // The delay makes the transfers overlap, so that the limit on workers is put to the test.
        server_.Script("/r" + std::to_string(i), StandInReply::Delayed(50, "reply " + std::to_string(i)));
        // The owner pointer only carries the number i and is never followed; it tells later which
        // reply belongs to which request. Odd numbers get a body, so 1, 3, 5 and 7 make the four
        // POSTs counted at the end.
        queue.QueueRequest(Url("/r" + std::to_string(i)), i % 2 ? "a=1" : "", reinterpret_cast<void*>(intptr_t(i)));
    }
    ASSERT_TRUE(posts.WaitFor(8));
    EXPECT_LE(server_.MaxConcurrent(), VCurl::kMaximumWorkers) << "no more than four workers at once";

    std::vector<std::unique_ptr<TransferRequest>> finished;
    // An empty finished list answers null, which ends the loop.
    while (TransferRequest* transfer = queue.PopFinished())
        finished.emplace_back(transfer);
    ASSERT_EQ(finished.size(), 8u);
    std::set<wxString> files;
    for (const auto& transfer : finished) {
        // Transfers may finish in any order, so the number comes from the owner and not from the
        // position in the list.
        const int i = static_cast<int>(reinterpret_cast<intptr_t>(transfer->Owner()));
        EXPECT_EQ(transfer->Result(), 0) << transfer->ErrorText();
        EXPECT_EQ(wxFileName(transfer->ReplyFile()).GetFullName(),
                  wxString::Format("dl%d.txt", transfer->SequenceNumber()));
        EXPECT_EQ(FileText(transfer->ReplyFile()), "reply " + std::to_string(i));
        // The set drops duplicates, so eight entries prove eight different paths.
        files.insert(transfer->ReplyFile());
    }
    EXPECT_EQ(files.size(), 8u) << "a reply file each";
    EXPECT_FALSE(queue.IsBusy());
    // Deletes the transfers and with them their reply files; the paths were copied into the set
    // beforehand.
    finished.clear();
    for (const wxString& file : files)
        EXPECT_FALSE(wxFileExists(file)) << file << " outlived its transfer";

    int posts_seen = 0;
    for (const StandInRequest& request : server_.Requests())
        posts_seen += request.method == "POST" ? 1 : 0;
    EXPECT_EQ(posts_seen, 4) << "a body makes a POST, none a GET";
}

TEST_F(TransferQueue, AKeptReplyFileOutlivesItsTransfer) {
    server_.Script("/kept", StandInReply::Exact("kept"));
    VCurl queue(Trusting());
    auto transfer = std::make_unique<TransferRequest>(Url("/kept"), wxString());
    ASSERT_EQ(queue.PerformSync(*transfer), 0) << transfer->ErrorText();
    transfer->SetKeepReply(true);
    // Copied now, because the transfer that knows the path is deleted on the next line. The test
    // then has to remove the kept file itself.
    const wxString file = transfer->ReplyFile();
    transfer.reset();
    EXPECT_EQ(FileText(file), "kept");
    wxRemoveFile(file);
}

TEST_F(TransferQueue, FailedTransfersArePostedWithTheirCodeAndText) {
    server_.Script("/error", StandInReply::Status(500, "Internal error page"));
    server_.Script("/closed", StandInReply::CloseAtOnce());
    server_.Script("/large", StandInReply::Bytes(2 * 1024 * 1024));
    VTransferSettings settings = Trusting();
    // Half the size of the scripted large reply; the limit also appears in the expected error text
    // as 1 MiB.
    settings.maxReplyBytes = 1024 * 1024;
    VCurl queue(settings);

    // The codes are libcurl's: 22 for an HTTP error status, 63 for a reply over the size limit, 18
    // for one that ended early. An empty text means that the wording is left open but some text
    // must be there.
    const struct {
        std::string path;
        int code;
        wxString text;
    } cases[] = {
        {"/error", 22, "HTTP 500"},
        {"/large", 63, "The server's reply is larger than 1 MiB"},
        {"/closed", 18, ""},  // the headers came, then the connection closed
    };
    for (const auto& c : cases) {
        auto transfer = RunQueued(queue, Url(c.path));
        ASSERT_TRUE(transfer) << c.path << " was never posted";
        EXPECT_EQ(transfer->Result(), c.code) << c.path;
        if (!c.text.empty())
            EXPECT_EQ(transfer->ErrorText(), c.text) << c.path;
        else
            EXPECT_FALSE(transfer->ErrorText().empty()) << c.path;
        // The transfer is still alive here, so it is the failure and not the destructor that
        // leaves no file.
        EXPECT_FALSE(wxFileExists(transfer->ReplyFile())) << c.path << ": a failed reply is never read";
    }
}

TEST_F(TransferQueue, TimeOutsHoldQueuedAndSynchronousTransfers) {
    server_.Script("/slow", StandInReply::Delayed(3000, "late"));
    VTransferSettings settings = Trusting();
    // The reply takes three seconds, so a limit of one second ends both kinds of transfer first,
    // with libcurl's timeout code 28.
    settings.timeoutSeconds = 1;
    VCurl queue(settings);

    auto queued = RunQueued(queue, Url("/slow"));
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->Result(), 28) << queued->ErrorText();

    TransferRequest sync(Url("/slow"), wxString());
    EXPECT_EQ(queue.PerformSync(sync), 28) << sync.ErrorText();
}

TEST_F(TransferQueue, OnlyVerifiedHttpsIsSpoken) {
    server_.Script("/x", StandInReply::Exact("x"));
    {
        VCurl queue(Trusting("other-ca.pem"));
        TransferRequest transfer(Url("/x"), "password=secret");
        EXPECT_EQ(queue.PerformSync(transfer), 60) << "a certificate another authority signed";
    }
    VCurl queue(Trusting());
    // Only the scheme changes; host and port still lead to the running server, so a request that
    // did go out would be counted.
    wxString plain = Url("/x");
    plain.Replace("https://", "http://");
    auto transfer = RunQueued(queue, plain, "password=secret");
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->Result(), 1) << "refused unsent: " << transfer->ErrorText();
    // Covers both attempts: neither the untrusted certificate nor the plain address let the
    // password reach the server.
    EXPECT_EQ(server_.RequestCount("/x"), 0);
}

TEST_F(TransferQueue, APostIsNeverRedirectedWhileAGetFollows) {
    // A 307 asks the client to repeat the same method and body at the new address, so following it
    // would send the password a second time.
    server_.Script("/login", StandInReply::Status(307, "", server_.BaseUrl() + "/elsewhere"));
    server_.Script("/page", StandInReply::Status(302, "", server_.BaseUrl() + "/elsewhere"));
    server_.Script("/elsewhere", StandInReply::Exact("moved"));
    VCurl queue(Trusting());

    auto post = RunQueued(queue, Url("/login"), "uname=brewer&password=s3cret");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->Result(), 22);
    EXPECT_EQ(post->ErrorText(), "HTTP 307");
    EXPECT_EQ(server_.RequestCount("/elsewhere"), 0);
    // Guards the index on the next line and shows that the login was sent just once.
    ASSERT_EQ(server_.Requests().size(), 1u);
    EXPECT_EQ(server_.Requests()[0].body, "uname=brewer&password=***") << "the stand-in keeps no password";

    TransferRequest get(Url("/page"), wxString());
    wxString text;
    EXPECT_EQ(queue.CallServerScript(get, text), 0) << get.ErrorText();
    EXPECT_EQ(text, "moved");
}

TEST_F(TransferQueue, AReplyFileThatCannotBeCreatedIsPostedAsAFailure) {
    VCurl queue(Trusting());
    PostCounter posts(queue);
    // Built by hand instead of through QueueRequest, because the reply path must be known before a
    // worker tries to open it.
    auto* transfer = new TransferRequest(Url("/x"), wxString());
    const wxString blocked = transfer->ReplyFile();
    // A folder of that name makes creating the file fail.
    ASSERT_TRUE(wxMkdir(blocked));
    queue.AddPending(transfer);
    ASSERT_TRUE(posts.WaitFor(1));
    std::unique_ptr<TransferRequest> finished(queue.PopFinished());
    EXPECT_EQ(finished->Result(), 23);
    EXPECT_TRUE(finished->ErrorText().Contains(blocked)) << finished->ErrorText();
    finished.reset();
    EXPECT_TRUE(wxDirExists(blocked)) << "the folder is not the transfer's to delete";
    wxRmdir(blocked);
    EXPECT_EQ(server_.RequestCount("/x"), 0);
}

TEST_F(TransferQueue, CallServerScriptReadsTheReplyAsUtf8AndNamesAFailure) {
    // The accented letters are two bytes each in UTF-8; read in another encoding, they would not
    // match the expected text.
    server_.Script("/script", StandInReply::CrLf({"Success", "Brasserie \xC3\xA9t\xC3\xA9"}));
    server_.Script("/missing", StandInReply::Status(404));
    VCurl queue(Trusting());

    TransferRequest good(Url("/script"), "id=5");
    wxString text;
    EXPECT_EQ(queue.CallServerScript(good, text), 0);
    EXPECT_EQ(text, wxString::FromUTF8("Success\r\nBrasserie \xC3\xA9t\xC3\xA9\r\n"));

    TransferRequest bad(Url("/missing"), wxString());
    EXPECT_EQ(queue.CallServerScript(bad, text), 22);
    // The text of the earlier good call is replaced, so a caller does not mistake an old reply for
    // a new one.
    EXPECT_EQ(text, "Error executing server script");
}

TEST_F(TransferQueue, ShutdownCutsTheTransferInFlightAndPostsNothing) {
    server_.Script("/stream", StandInReply::SlowStream(10));
    server_.Script("/next", StandInReply::Exact("never"));
    VCurl queue(Trusting());
    PostCounter posts(queue);
    queue.QueueRequest(Url("/stream"), wxString(), nullptr);
    // Waits until the server has the request, so that the shutdown meets a running transfer and
    // not one still waiting.
    ASSERT_TRUE(Eventually([&] { return server_.RequestCount("/stream") == 1; }));
    // With one worker running and this the only request waiting, no second worker starts, so it
    // stays pending behind the stream.
    queue.QueueRequest(Url("/next"), wxString(), nullptr);

    queue.ShutdownTransfers();
    // Checked without polling: the workers must have ended by the time ShutdownTransfers returns.
    EXPECT_EQ(queue.RunningWorkers(), 0);
    EXPECT_EQ(posts.Posts(), 0);
    EXPECT_FALSE(queue.IsBusy()) << "both lists empty";
    EXPECT_EQ(queue.PeekFinished(), nullptr);
    // The server notices the closed connection in its own time, so this one is polled.
    EXPECT_TRUE(Eventually([&] { return server_.StreamWasCut(); }));

    EXPECT_EQ(queue.QueueRequest(Url("/next"), wxString(), nullptr), nullptr) << "nothing is queued any more";
    EXPECT_EQ(server_.RequestCount("/next"), 0);
}
