#include "VLib/net/VTransferRequest.h"

#include <atomic>
#include <cstdio>

#include <unistd.h>

#include "VLib/core/store/KOpts.h"

namespace {

// Reply files are numbered over the whole run, from 1.
std::atomic<int> g_replySequence{0};

// Texts go out as UTF-8; URLs and form bodies are ASCII already.
std::string Narrow(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

}  // namespace

TransferRequest::TransferRequest(const wxString& url, const wxString& body, void* owner, const wxString& proxy,
                                 const wxString& proxyCredentials)
    : url_(Narrow(url)),
      postFields_(Narrow(body)),
      owner_(owner),
      sequence_(++g_replySequence),
      replyFile_(KOpts::GetReportsFolder() + wxString::Format("dl%d.txt", sequence_)),
      replyPath_(static_cast<const char*>(replyFile_.fn_str())) {
    if (!proxy.empty()) {
        proxy_ = Narrow(proxy);
        proxyCredentials_ = Narrow(proxyCredentials);
    }
}

TransferRequest::~TransferRequest() {
    if (!keepReply_)
        unlink(replyPath_.c_str());
    // The proxy password, and a form body's password, leave no copy in freed memory.
    for (std::string* text : {&proxyCredentials_, &postFields_}) {
        volatile char* secret = text->data();
        for (size_t i = 0; i < text->size(); ++i)
            secret[i] = 0;
    }
}

void TransferRequest::SetResult(int result, const wxString& errorText) {
    result_ = result;
    errorText_ = errorText;
}
