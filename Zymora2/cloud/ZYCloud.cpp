// Posting requests: credentials, login, the queue's lists.
#include "Zymora2/cloud/ZYCloud.h"

#include <curl/curl.h>
#include <wx/uri.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VUrlEncode.h"
#include "Zymora2/cloud/ZYCloudMessages.h"
#include "Zymora2/cloud/ZYCloudTexts.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// A function-local static is built on first use, so an opener can be installed before any client
// exists; all clients share it.
ZYCloud::LoginOpener& Opener() {
    static ZYCloud::LoginOpener opener;
    return opener;
}

}  // namespace

ZYCloud::ZYCloud(const VTransferSettings& settings) : queue_(settings), statusText_("Connecting to Web Server...") {
    statusLine_ = GetResText(kTextNotLoggedIn);
}

ZYCloud::ZYCloud() : ZYCloud(ZYReadOnlineSettings().transfers) {}

ZYCloud::~ZYCloud() {
    // The queue's transfers go first; the requests then own none any more.
    queue_.ShutdownTransfers();
    for (auto& request : requests_)
        request->transfer = nullptr;
    requests_.clear();
}

void ZYCloud::RunAfterPoll(std::function<void()> work) {
    if (hooks_.runAfter)
        hooks_.runAfter(std::move(work));
    else
        work();
}

void ZYCloud::ShowMessage(const wxString& text) {
    RunAfterPoll([text] { VShowMessage(text, wxOK, "Message"); });
}

void ZYCloud::SetLoginOpener(LoginOpener opener) { Opener() = std::move(opener); }

bool ZYCloud::ShowLoginDialog() { return Opener() && Opener()(); }

wxString ZYCloud::ServiceUrl() { return ZYReadOnlineSettings().cloudUrl; }

wxString ZYCloud::CloudViewCaption() const {
    const wxString user = VOptionText(OPT_CLOUD_USER);
    // Only the host part of the service URL goes into the caption; a URL without one falls back to
    // the plain text, just as a missing user name does.
    const wxString service = wxURI(ServiceUrl()).GetServer();
    if (user.empty() || service.empty())
        return GetResText(offline_ ? kTextOffline : kTextNotLoggedIn);
    return wxString::Format(GetResText(offline_ ? kTextViewOffline : kTextViewCaption), user, service);
}

VDocument* ZYCloud::Document() const { return db_ ? db_->document : nullptr; }

// Ownership is taken before anything can fail, because EndUnsent finds and deletes the request
// through requests_. A CLOUD_LOGIN has to bypass the waiting list, or it would wait for its own
// reply. The request may already be gone when this returns, so callers must not touch it
// afterwards.
void ZYCloud::Post(CloudRequest* request) {
    requests_.emplace_back(request);
    if (!IsCredentialedRequest(request->type) || request->type == CLOUD_LOGIN || loggedIn_) {
        Send(request);
        return;
    }
    // One login serves every request of the account: they wait for its reply.
    if (!Login()) {
        // The request is not in waitingForLogin_ yet, so the ClearQueues of a cancelled login has
        // not ended it; it ends here, once.
        EndUnsent(request, CURLE_ABORTED_BY_CALLBACK, wxString());
        return;
    }
    waitingForLogin_.push_back(request);
}

void ZYCloud::Send(CloudRequest* request) {
    const wxString base = request->baseUrl.empty() ? ServiceUrl() : request->baseUrl;
    if (base.empty()) {
        EndUnsent(request, CURLE_URL_MALFORMAT, wxString());
        return;
    }
    wxString body = request->formBody;
    if (IsCredentialedRequest(request->type) && !request->credentialsInBody) {
        // The password goes into this body alone, never into the request.
        wxString user, password;
        UrlEncode(VOptionText(OPT_CLOUD_USER), user);
        UrlEncode(VOptionText(OPT_CLOUD_PASSWORD), password);
        // A form body "id=7" for user "ann" becomes "uname=ann&password=...&id=7". Encoding both
        // values keeps an "&" or "=" inside them from splitting the fields.
        body = "uname=" + user + "&password=" + password + "&" + body;
    }
    const ZYProxySettings proxy = ZYReadProxySettings();
    // Logs the address only: the body may hold the password.
    VDebugLog("Sharing service: %s%s", base, request->scriptPath);
    auto* transfer = new TransferRequest(base + request->scriptPath, body, request, proxy.proxy, proxy.credentials);
    transfer->SetReplyLimit(CloudReplyLimit(request->type));
    // The transfer carries the request as its owner, which RequestOf reads back. A null result
    // means the queue did not take it; EndUnsent then deletes the request, so nothing may use it
    // after that call.
    request->transfer = queue_.AddPending(transfer);
    if (!request->transfer)
        EndUnsent(request, CURLE_ABORTED_BY_CALLBACK, wxString());
}

// True means logged in or a login under way, not that the service has accepted the account; that
// is known only when the reply is handled.
bool ZYCloud::Login() {
    if (loggedIn_)
        return true;
    if (loginPending_) {
        // Its reply is handled only online.
        SetOffline(false, true);
        return true;
    }
    if (ServiceUrl().empty()) {
        GoOffline();
        VShowMessage(GetResText(kTextNotConfigured));
        return false;
    }
    // From here on a request posted meanwhile (while the box is open too)
    // waits for this login instead of asking again.
    loginPending_ = true;
    if ((VOptionText(OPT_CLOUD_USER).empty() || VOptionText(OPT_CLOUD_PASSWORD).empty()) && !ShowLoginDialog()) {
        loginPending_ = false;
        loggedIn_ = false;
        GoOffline();
        // Requests posted while the box was open sit in waitingForLogin_, and no login will come
        // to release them.
        ClearQueues();
        return false;
    }
    SetOffline(false, true);
    Post(new CloudRequest(CLOUD_LOGIN, CloudScriptPath(CLOUD_LOGIN)));
    return true;
}

void ZYCloud::SendWaitingRequests() {
    std::vector<CloudRequest*> waiting;
    // The list is swapped out first because a failing Send runs failure handlers, and a request
    // they post could grow the member list during the loop.
    waiting.swap(waitingForLogin_);
    for (CloudRequest* request : waiting)
        Send(request);
}

void ZYCloud::EndWaitingRequests() {
    std::vector<CloudRequest*> waiting;
    waiting.swap(waitingForLogin_);
    for (CloudRequest* request : waiting)
        EndUnsent(request, CURLE_ABORTED_BY_CALLBACK, "The request was cancelled");
}

void ZYCloud::LoginCommand() {
    loggedIn_ = false;
    if (!ShowLoginDialog())
        return;
    // The account may have changed: nothing of the last one goes on.
    ClearQueues();
    // A pending flag left over from the last account would make Login return early without posting
    // a new login.
    loginPending_ = false;
    // The refresh posted here waits behind the new login and goes out with its reply.
    if (Login())
        ScheduleCloudRefresh();
}

void ZYCloud::LogOut() {
    ClearQueues();
    // With the password empty, the next Login that has to log in opens the box.
    VLib::GetOpts().SetText(OPT_CLOUD_PASSWORD, wxString());
    GoOffline();
    UpdateStatusLine();
}

// Returns true even when the request ended unsent; the owner command learns of a failure through
// OnGenericReply.
bool ZYCloud::PostGeneric(const wxString& baseUrl, const wxString& path, KCommand* owner) {
    SetOffline(false, false);
    auto* request = new CloudRequest(CLOUD_GENERIC, path);
    request->db = owner ? owner->m_db : nullptr;
    request->ownerCommand = owner;
    request->baseUrl = baseUrl;
    Post(request);
    return true;
}

// Deletes the request on its way out, so callers must drop their pointer. A failed login first
// ends the requests waiting for it; that recursion stays one level deep, since Post never puts a
// login on the waiting list.
void ZYCloud::EndUnsent(CloudRequest* request, int code, const wxString& reason) {
    if (request->type == CLOUD_LOGIN) {
        loginPending_ = false;
        EndWaitingRequests();
    }
    if (request->type == CLOUD_GENERIC && request->ownerCommand) {
        request->result = code;
        request->errorText = reason;
        OnGenericReply(*request);
        return;
    }
    // Every upload type but CLOUD_ADD_RECIPE counts as an edit. UploadFailed takes over the record
    // made for the upload, so ownsRecord is cleared to keep the step below from deleting it again.
    if (IsUpload(request->type)) {
        UploadFailed(request->db, request->recordId, request->ownsRecord, request->type != CLOUD_ADD_RECIPE,
                     CloudTransferFailureText(code));
        request->ownsRecord = false;
    }
    if (request->ownsRecord && db_)
        KData(request->db ? request->db : db_, request->recordId).Delete();
    request->ownsRecord = false;
    for (auto it = requests_.begin(); it != requests_.end(); ++it) {
        if (it->get() == request) {
            requests_.erase(it);
            return;
        }
    }
}

void ZYCloud::ClearQueues() {
    EndWaitingRequests();
    // Both lists are detached before any request ends, so a request posted by a failure handler is
    // not dropped with the old ones.
    std::vector<TransferRequest*> dropped = queue_.DetachPending();
    for (TransferRequest* transfer : queue_.DetachFinished())
        dropped.push_back(transfer);
    for (TransferRequest* transfer : dropped) {
        CloudRequest* request = RequestOf(transfer);
        if (!request) {
            delete transfer;
            continue;
        }
        EndUnsent(request, CURLE_ABORTED_BY_CALLBACK, "The request was cancelled");
    }
}

CloudRequest* ZYCloud::RequestOf(const TransferRequest* transfer) {
    // The cast checks nothing: each transfer put on this queue must have a CloudRequest, or null,
    // as its owner.
    return transfer ? static_cast<CloudRequest*>(transfer->Owner()) : nullptr;
}
