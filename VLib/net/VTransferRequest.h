#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include <wx/string.h>

// One HTTP transfer: a GET, or a POST of a form body held in memory, whose
// reply goes into a reply file of its own, "dl<n>.txt" in the reports
// folder. Destroying it deletes the reply file unless it is kept.
class TransferRequest {
public:
    // An empty body makes a GET; an empty proxy none, and proxy credentials
    // count only with a proxy. `owner` is the caller's, never touched here.
    TransferRequest(const wxString& url, const wxString& body, void* owner = nullptr,
                    const wxString& proxy = wxString(), const wxString& proxyCredentials = wxString());
    ~TransferRequest();
    TransferRequest(const TransferRequest&) = delete;
    TransferRequest& operator=(const TransferRequest&) = delete;

    const std::string& Url() const { return url_; }
    bool IsPost() const { return !postFields_.empty(); }
    const std::string& PostFields() const { return postFields_; }
    const std::string& Proxy() const { return proxy_; }
    const std::string& ProxyCredentials() const { return proxyCredentials_; }
    void* Owner() const { return owner_; }
    int SequenceNumber() const { return sequence_; }

    // The libcurl result of the last perform (0: success), and its text.
    int Result() const { return result_; }
    const wxString& ErrorText() const { return errorText_; }
    void SetResult(int result, const wxString& errorText);

    const wxString& ReplyFile() const { return replyFile_; }
    // The same path in the file system's encoding, for the workers: a
    // wxString caches its conversions and is not to be converted by two
    // threads at once.
    const std::string& ReplyPath() const { return replyPath_; }
    void SetKeepReply(bool keep) { keepReply_ = keep; }

    // A reply limit of this kind of request below the queue's own; 0 (the
    // default) leaves the queue's. Set before the transfer is queued.
    void SetReplyLimit(int64_t bytes) { replyLimit_ = bytes; }
    int64_t ReplyLimit() const { return replyLimit_; }

    // A retry waits on its worker until then, so that a failing server is
    // not asked again at once.
    void SetNotBefore(std::chrono::steady_clock::time_point when) { notBefore_ = when; }
    std::chrono::steady_clock::time_point NotBefore() const { return notBefore_; }

private:
    std::string url_;
    std::string postFields_;
    std::string proxy_;
    std::string proxyCredentials_;  // secret: only in memory, wiped on destruction
    void* owner_;
    int sequence_;
    int result_ = 0;
    wxString errorText_;
    wxString replyFile_;
    std::string replyPath_;
    bool keepReply_ = false;
    int64_t replyLimit_ = 0;
    std::chrono::steady_clock::time_point notBefore_{};
};
