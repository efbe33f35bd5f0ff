#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "VLib/net/VCurl.h"
#include "Zymora2/cloud/ZYCloudRequest.h"

class KCommand;
class KData;
class KDb;
class VDocument;
class ZYCloudSearchPage;

// What the client asks of the Cloud view's window: its caption, which names
// the account and the service and says whether it is connected (offline the
// list stays, as last fetched). The windows install them; without them
// nothing is shown.
struct ZYCloudViewHooks {
    std::function<void(const wxString& caption)> setCaption;
    // Runs the work once the idle step that asks has ended: a box shown inside
    // the step would run a nested loop whose idle steps find the client busy.
    // Without it the work runs at once.
    std::function<void(std::function<void()> work)> runAfter;
};

// The client of the recipe-sharing service. Every operation is a
// CloudRequest, posted on the transfer queue with the account's credentials
// and handled, once its transfer has finished, by one Poll step at idle. The
// user's shared recipes are kept in step with the Cloud table of the
// database. Main thread only; the queue's workers only perform transfers.
class ZYCloud {
public:
    // The retries of a failing transfer before the client gives up; each
    // waits a second longer than the one before.
    static constexpr int kRetries = 2;

    explicit ZYCloud(const VTransferSettings& settings);
    // The settings of the options (CA file).
    ZYCloud();
    // Requests still queued end unheard: the program is ending.
    ~ZYCloud();
    ZYCloud(const ZYCloud&) = delete;
    ZYCloud& operator=(const ZYCloud&) = delete;

    VCurl& Queue() { return queue_; }
    // The application database, whose document finds the Cloud view.
    void SetDatabase(KDb* db) { db_ = db; }
    KDb* GetDatabase() const { return db_; }
    void SetViewHooks(ZYCloudViewHooks hooks) { hooks_ = std::move(hooks); }

    // Shows the login page of the options, where the user name and password
    // are entered and stored when accepted: true then. Installed by the
    // windows (the Options dialog); none counts as cancelled.
    using LoginOpener = std::function<bool()>;
    static void SetLoginOpener(LoginOpener opener);
    static bool ShowLoginDialog();

    // --- state ---
    // A line on what the client does: 8761 while a reply is handled, 8736
    // offline, empty when idle (also after a request failed).
    const wxString& GetStatusText() const { return statusText_; }
    bool IsLoggedIn() const { return loggedIn_; }
    bool IsOffline() const { return offline_; }
    int64_t GetNextSync() const { return nextSync_; }
    const wxString& GetQuotaText() const { return quotaText_; }
    // "<records> of <quota> used"; text 8780 until the first login.
    const wxString& GetStatusLine() const { return statusLine_; }
    // The Cloud view's caption: the account and the service, and whether
    // the service is connected.
    wxString CloudViewCaption() const;
    // The requests posted and not yet finished.
    size_t OutstandingRequests() const { return requests_.size(); }

    // --- requests ---
    // Adds the credentials (logging in first when needed) and the proxy and
    // queues the request, which the client owns from now on. A request that
    // cannot go out (login cancelled, no service configured) is not sent
    // and ends through its failure path.
    void Post(CloudRequest* request);
    // Logs in unless logged in: asks for the credentials when either is
    // missing, then queues a Login ahead of what follows. False when the
    // user cancelled or no service is configured; the client is offline then.
    bool Login();
    // The login command: asks for the credentials whatever is stored, then
    // logs in anew and fetches the user's list.
    void LoginCommand();
    // Logs the account out: the requests waiting end unsent, the password
    // is forgotten (the user name stays) and the client goes offline.
    void LogOut();
    // An anonymous GET of baseUrl + path whose reply goes to the command
    // (its second text the reply file, its transfer result the code),
    // handed to its document. Takes the client online without the banner.
    bool PostGeneric(const wxString& baseUrl, const wxString& path, KCommand* owner);

    // --- idle processing and synchronisation (ZYCloudPoll.cpp, ZYCloudSync.cpp) ---
    // One step, guarded against a step inside a step (a message box shown by
    // a reply handler): handles one finished transfer, or fetches the user's
    // list when it is due and the Cloud view is open. True asks for more
    // idle events: only while a finished transfer or fetched records wait.
    bool Poll();
    // Fetches the user's list now; the next fetch one interval later.
    void ScheduleCloudRefresh();
    // The Cloud view just opened: its own fetch, the next one 1.5 intervals on.
    void FetchForOpenedView();
    // Seconds between fetches of the user's list: option 8772 minutes, at least one.
    static int64_t SyncStep();
    // Queues GetRecipe for a record of the Cloud table.
    void RequestRecipe(int recordId, int cloudId, CloudRequestType type, KCommand* owner, bool ownsRecord);
    // The records of the Cloud table list.
    KData CloudTable() const;
    // Whether a shared record, or the recipe it holds, is open in a view:
    // synchronisation leaves such a record alone.
    bool IsRecordOpen(const KData& cloudRecord) const;
    // Shows the Cloud view's list again.
    void RefreshCloudView();
    void GoOffline();
    // With updateCaption the Cloud view's caption says so.
    bool SetOffline(bool offline, bool updateCaption);
    void UpdateStatusLine();

    // --- replies (ZYCloudReplies.cpp) ---
    // Handles a request whose reply is open (CloudRequest::SetReply) as the
    // idle step handles a finished transfer's; the client owns it from now on.
    void HandleReply(CloudRequest* request);
    // Reads the status line: true when it begins with "Success". Otherwise
    // the reply becomes the request's error text, and "Login Failed" in it
    // takes the client offline.
    bool CheckSuccess(CloudRequest& request);
    // A shared recipe of a reply into the record: Ended when the reply ended
    // before its last line, Malformed for an id that is no positive number or
    // a value out of range.
    enum class RecordRead { Whole, Ended, Malformed };
    RecordRead ReadRecord(CloudRequest& request, KData& record, bool searchMode);
    // Ends a handled request: one message for what failed, then it is deleted.
    void FinishRequest(CloudRequest* request);
    // What failed, in the program's words; empty when nothing did.
    static wxString FailureText(const CloudRequest& request);
    // A reply whose shape is wrong: refused whole with the program's message.
    void RefuseMalformed(CloudRequest& request);
    // A change the service reports done with an answer that cannot be read:
    // told, and the list fetched again to learn what the service holds.
    bool EndWithUnreadableAnswer(CloudRequest& request);
    // Work that asks the user, run after the idle step (ZYCloudViewHooks::runAfter).
    void RunAfterPoll(std::function<void()> work);
    void ShowMessage(const wxString& text);

    // --- shared recipes (ZYCloudShare*.cpp, ZYCloudSearch.cpp) ---
    // One SetPrivate request per shared record; the reply sets its flag.
    void SetPrivate(KDb* db, const std::vector<int>& recordIds);
    // How many of `requested` uploads the quota allows: 0 or less, none.
    int CapToQuota(int requested) const;
    // Lets the user pick the shared recipe that replaces this one on the service.
    void ReplaceRecipe(KDb* db, int cloudRecordId);
    // Downloads a shared recipe; the reply opens it through the command (8956).
    bool DownloadShared(KCommand* owner, const KData& cloudRecord);
    // Downloads each shared recipe of the list; each reply submits a clone of
    // the command, an add into its folder.
    void DownloadSharedList(const KCommand& command, int listId);
    // Posts the search of the form record for the page counter's page; the
    // page, when given, hears the reply.
    bool SendSearch(const KData& form, ZYCloudSearchPage* page);
    // A search page being destroyed hears nothing more.
    void ForgetSearchPage(ZYCloudSearchPage* page);
    // The page of results last asked for, shared by every search view.
    static int& SearchPageCounter();

private:
    bool OnAddRecipe(CloudRequest& request);
    // The edit's upload goes when the service still holds the version opened;
    // otherwise the brewer chooses what happens.
    bool OnCheckVersion(CloudRequest& request);
    bool OnEditRecipe(CloudRequest& request);
    bool OnDeleteRecipe(CloudRequest& request);
    bool OnSetPrivate(CloudRequest& request);
    bool OnReplaceRecipe(CloudRequest& request);
    bool OnDownloadShared(CloudRequest& request);
    bool OnSearch(CloudRequest& request);
    // The upload of the record failed for `cause`: told, an edit offered to
    // keep locally; a record made for the upload goes then.
    void UploadFailed(KDb* db, int recordId, bool ownsRecord, bool isEdit, const wxString& cause);
    // A refused upload's reply: told in the upload's words, then finished.
    bool FinishFailedUpload(CloudRequest& request);

    bool PollStep();
    // Whether the next step has work now: a finished transfer it handles
    // (offline only anonymous ones), or fetched records to list.
    bool HasIdleWork();
    TransferRequest* NextHandledTransfer();
    bool DispatchReply(TransferRequest* transfer);
    // The handler of the request's type, its reply open.
    bool HandleOpenReply(CloudRequest& request);
    // The request a transfer was made for.
    static CloudRequest* RequestOf(const TransferRequest* transfer);
    // Puts the request on the queue with the account's credentials.
    void Send(CloudRequest* request);
    // The login's reply came: the requests waiting for it go, or end unsent.
    void SendWaitingRequests();
    void EndWaitingRequests();
    // The service's base URL of the options; empty when not configured.
    static wxString ServiceUrl();
    // A request that did not go out, or was dropped from the queue, ends
    // through its failure path (a Generic request's command hears it).
    void EndUnsent(CloudRequest* request, int code, const wxString& reason);
    // Empties both lists of the queue; every request in them ends unsent.
    void ClearQueues();

    // The quota line of a reply: a number, else unknown.
    void TakeQuota(const wxString& line);
    bool OnLogin(CloudRequest& request);
    bool OnGetRecipes(CloudRequest& request);
    bool OnGetRecipe(CloudRequest& request);
    bool OnGenericReply(CloudRequest& request);

    // The id and stamp lines of a list into the request; false for a
    // malformed line, which refuses the whole list.
    bool ReadIdStampList(CloudRequest& request);
    void SyncRecipeList(CloudRequest& request);
    void FetchNewRecipe(int cloudId);
    // A GetRecipe of that shared recipe is under way.
    bool IsBeingFetched(int cloudId) const;
    int CountUnseenRecords() const;
    // Removes the records the list did not show; many at once are asked first.
    void RemoveUnseenRecords();
    void DeleteUnseenRecords();
    void ClearCloudTable();
    void FlushNewRecordIds();
    // The downloaded record and recipe onto the listed record, the recipe
    // archived first when option 9091 says so.
    void TakeDownloadedRecord(KData& listed, const KData& downloaded, const KData& recipe);
    VDocument* Document() const;
    // The Cloud view, when open, shows CloudViewCaption.
    void ShowViewCaption();

    VCurl queue_;
    KDb* db_ = nullptr;
    ZYCloudViewHooks hooks_;
    wxString statusText_;
    bool loggedIn_ = false;
    // A login is under way; the account's requests wait in waitingForLogin_.
    bool loginPending_ = false;
    std::vector<CloudRequest*> waitingForLogin_;
    bool offline_ = true;
    int64_t nextSync_ = 0;
    wxString quotaText_;
    wxString statusLine_;
    std::vector<int> newIds_;
    bool polling_ = false;
    // Every request posted and not finished, which the client owns.
    std::vector<std::unique_ptr<CloudRequest>> requests_;
};
