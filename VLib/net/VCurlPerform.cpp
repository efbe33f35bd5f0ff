/*
 * Runs one transfer on a fresh libcurl handle and streams its reply to disk, blocking the caller
 * until it ends. While libcurl performs, it calls back into WriteReplyBytes, which counts and
 * writes the body through a ReplySink on the caller's stack, and into AbortWhenStopped, which
 * polls the stop flag. Afterwards StoreResult turns the libcurl code, the sink's state and the
 * HTTP status into one result on the transfer. The reply file is closed before that, and the
 * handle is freed only after StoreResult has queried it.
 */
#include "VLib/net/VCurlPerform.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

#include <curl/curl.h>

namespace {

// Where the reply goes, and how much of it came.
struct ReplySink {
    FILE* file;
    curl_off_t written = 0;
    curl_off_t limit;
    bool tooLarge = false;
};

size_t WriteReplyBytes(char* bytes, size_t size, size_t count, void* data) {
    auto* sink = static_cast<ReplySink*>(data);
    const size_t length = size * count;
    // Checked before writing, so a reply of exactly the limit passes and the file never grows
    // beyond it.
    if (sink->written + static_cast<curl_off_t>(length) > sink->limit) {
        sink->tooLarge = true;
        return 0;  // libcurl ends the transfer
    }
    sink->written += static_cast<curl_off_t>(length);
    // A short count, as on a full disk, also makes libcurl fail the transfer.
    return fwrite(bytes, 1, length, sink->file);
}

// libcurl calls this about once a second even when no data moves, so a stalled transfer notices a
// stop too; a nonzero return ends it with CURLE_ABORTED_BY_CALLBACK.
int AbortWhenStopped(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(data)->load() ? 1 : 0;
}

// Whole mebibytes are shown as such: 33554432 gives "32 MiB", 1000 gives "1000 bytes".
wxString SizeText(int64_t bytes) {
    const int64_t mebibyte = 1024 * 1024;
    if (bytes % mebibyte == 0)
        return wxString::Format("%lld MiB", static_cast<long long>(bytes / mebibyte));
    return wxString::Format("%lld bytes", static_cast<long long>(bytes));
}

// The result of a finished perform, as the transfer should report it.
void StoreResult(TransferRequest& transfer, CURL* handle, CURLcode code, const ReplySink& sink, int64_t limit,
                 const char* errorBuffer, bool stopped) {
    // Tested first because libcurl reports the sink's refusal as a mere write error; only tooLarge
    // tells the real cause.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        transfer.SetResult(CURLE_FILESIZE_EXCEEDED, "The server's reply is larger than " + SizeText(limit));
        return;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK && stopped) {
        transfer.SetResult(code, "The transfer was stopped");
        return;
    }
    if (code != CURLE_OK) {
        const char* text = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
        transfer.SetResult(code, wxString::FromUTF8(text));
        return;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // A POST's redirect is not followed, so a 302 to it ends here as "HTTP 302".
    if (status < 200 || status > 299) {
        transfer.SetResult(CURLE_HTTP_RETURNED_ERROR, wxString::Format("HTTP %ld", status));
        return;
    }
    transfer.SetResult(CURLE_OK, wxString());
}

}  // namespace

void VPerformTransfer(TransferRequest& transfer, const VTransferSettings& settings, const std::string& caFile,
                      VTransferKind kind, const std::atomic<bool>& stop) {
    const std::string& replyPath = transfer.ReplyPath();
    FILE* reply = fopen(replyPath.c_str(), "wb");
    if (reply == nullptr) {
        transfer.SetResult(CURLE_WRITE_ERROR, "Cannot create the reply file " + transfer.ReplyFile());
        return;
    }
    CURL* handle = curl_easy_init();
    if (handle == nullptr) {
        fclose(reply);
        unlink(replyPath.c_str());
        transfer.SetResult(CURLE_FAILED_INIT, "Cannot start a transfer");
        return;
    }

    // A transfer can lower the settings' limit but not raise it: against 32 MiB, 1 MiB stays 1 MiB
    // and 64 MiB becomes 32 MiB.
    const int64_t limit =
        transfer.ReplyLimit() > 0 ? std::min(transfer.ReplyLimit(), settings.maxReplyBytes) : settings.maxReplyBytes;
    ReplySink sink{reply, 0, static_cast<curl_off_t>(limit)};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_URL, transfer.Url().c_str());
    if (transfer.IsPost()) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.PostFields().size()));
        // libcurl keeps only this pointer, so the transfer's body must stay unchanged until the
        // perform is over.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, transfer.PostFields().c_str());
    }
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteReplyBytes);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, settings.timeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, settings.timeoutSeconds);
    // Without this libcurl may use signals for time-outs, which does not go with transfers on
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Only TLS, also after a redirect; a POST may carry a password and is
    // never sent on to another place.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, transfer.IsPost() ? 0L : 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    // Lets libcurl refuse a reply by its announced size; WriteReplyBytes still counts the decoded
    // bytes, which can be more.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    // Every encoding libcurl can decode is offered, so what comes back is
    // decoded (the synchronous calls' own Accept-Encoding line replaces the offer).
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_HTTP_CONTENT_DECODING, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTP_TRANSFER_DECODING, 1L);
    // The progress callback is called only while progress is switched on.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, AbortWhenStopped);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &stop);
    if (!caFile.empty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());
    if (!transfer.Proxy().empty()) {
        curl_easy_setopt(handle, CURLOPT_PROXY, transfer.Proxy().c_str());
        if (!transfer.ProxyCredentials().empty())
            curl_easy_setopt(handle, CURLOPT_PROXYUSERPWD, transfer.ProxyCredentials().c_str());
    }
    curl_slist* headers = nullptr;
    if (kind == VTransferKind::Synchronous) {
        for (const char* line : {"Accept: *.*, *", "Accept-Charset: *", "Accept-Encoding: *", "Accept-Language: *",
                                 "User-Agent: Mozilla/5.0"})
            headers = curl_slist_append(headers, line);
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    }

    // A stop set beforehand skips the network altogether and yields the same code as an abort
    // midway.
    const CURLcode code = stop.load() ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(handle);
    // Buffered bytes reach the disk only now, so a write error may first show here.
    const bool written = fclose(reply) == 0;
    StoreResult(transfer, handle, code, sink, limit, errorBuffer, stop.load());
    if (transfer.Result() == CURLE_OK && !written)
        transfer.SetResult(CURLE_WRITE_ERROR, "Cannot write the reply file " + transfer.ReplyFile());
    curl_easy_cleanup(handle);
    curl_slist_free_all(headers);
    // A failed reply is never read: nothing of it stays.
    if (transfer.Result() != CURLE_OK)
        unlink(replyPath.c_str());
}
