// Keeping the Cloud table in step with the user's list on the service, and
// the client's connection state.
#include <algorithm>
#include <iterator>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/document/VDocumentView.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VServerText.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/ZYCloudTexts.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYCloudTables.h"
#include "Zymora2/document/commands/ZYCloudSeam.h"
#include "Zymora2/document/storage/ZYArchive.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// The most pairs of a list compared with the table.
constexpr size_t kMaxListedPairs = 2500;

// Removing more shared records than this, or more than half of them, at one
// sync is asked first: a service's mistake must not empty the table.
constexpr int kQuietRemovals = 10;

// A change stamp: one short line of printable characters.
bool IsSoundStamp(const wxString& stamp) {
    // An empty stamp is refused, as it could not tell one version from another.
    if (stamp.empty() || stamp.length() > kMaxServerLineChars)
        return false;
    // Control characters and DEL are refused, a tab included; characters beyond ASCII pass.
    for (const wxUniChar c : stamp)
        if (c < ' ' || c == 0x7F)
            return false;
    return true;
}

}  // namespace

// Without a database this is an empty KData, which callers can tell by IsList.
KData ZYCloud::CloudTable() const { return db_ ? KData(db_, db_->GetTableList(TABLE_CLOUD)) : KData(); }

// True while a view other than a table shows the shared record or its linked recipe.
// Synchronisation neither overwrites nor removes such a record, so that the user's work on it is
// kept. Views already closing do not count.
bool ZYCloud::IsRecordOpen(const KData& cloudRecord) const {
    const VDocument* document = Document();
    if (!document)
        return false;
    const int recipeId = cloudRecord.GetInt(CLOUD_LINKED_RECIPE);
    for (const VDocumentView* view : document->GetViews()) {
        if (view->IsBeingDeleted() || view->GetViewKind() == VVIEW_TABLE)
            continue;
        const int shown = view->GetRecordId();
        // Without the test for 0, a view showing no record would match a shared record that has no
        // linked recipe.
        if (shown != 0 && (shown == cloudRecord.GetId() || shown == recipeId))
            return true;
    }
    return false;
}

void ZYCloud::RefreshCloudView() {
    VDocument* document = Document();
    if (!document)
        return;
    if (VDocumentView* view = document->FindView(TABLE_CLOUD, 0, VFIND_KIND))
        view->Refresh(nullptr);
}

// Takes the quota line first, then the id and stamp pairs, and only then touches the table. A
// failed or malformed answer ends the request with the table as it was.
bool ZYCloud::OnGetRecipes(CloudRequest& request) {
    if (!request.HasReply()) {
        VASSERT(false);
        return false;
    }
    if (!CheckSuccess(request)) {
        FinishRequest(&request);
        return true;
    }
    wxString quota;
    request.ReadLine(quota);
    TakeQuota(quota);
    if (!ReadIdStampList(request)) {
        // Junk read as a list would remove every shared record.
        RefuseMalformed(request);
        FinishRequest(&request);
        return true;
    }
    // An empty list is a valid answer: nothing is shared any more. It takes the same guarded way
    // of removal as a shorter list does.
    if (request.ids.empty()) {
        ClearCloudTable();
        FinishRequest(&request);
        return true;
    }
    SyncRecipeList(request);
    RefreshCloudView();
    nextSync_ = VClock::NowSeconds() + SyncStep();
    FinishRequest(&request);
    return true;
}

// Lines alternate between id and stamp, and ids[i] belongs to stamps[i]. One bad pair, or an id
// without its stamp, fails the whole list; pairs read before it stay in the request, so callers
// must not use them after false. No lines at all give true and an empty list.
bool ZYCloud::ReadIdStampList(CloudRequest& request) {
    wxString idLine, stamp;
    while (request.ReadLine(idLine)) {
        // Tested after a further id line was read, so exactly 2500 pairs are a whole list and only
        // a 2501st marks it as cut.
        if (request.ids.size() >= kMaxListedPairs) {
            request.listCut = true;
            break;
        }
        int id = 0;
        if (!request.ReadLine(stamp) || !VParseServerInt(idLine, id) || id <= 0 || !IsSoundStamp(stamp))
            return false;
        request.ids.push_back(id);
        request.stamps.push_back(stamp);
    }
    return true;
}

// Works by mark and sweep: CLOUD_SEEN is cleared on the records of the table, set again on those
// the service lists, and what is left at 0 is offered for removal. Ids not in the table are
// fetched, and known ones with another stamp are fetched again.
void ZYCloud::SyncRecipeList(CloudRequest& request) {
    KData table = CloudTable();
    if (!table.IsList())
        return;
    // Records downloaded and not yet listed count as listed.
    FlushNewRecordIds();
    for (int id : table.GetItemIds())
        KData(db_, id).SetInt(CLOUD_SEEN, 0);
    for (size_t i = 0; i < request.ids.size(); ++i) {
        const int recordId = table.FindItemByField(CLOUD_ID, request.ids[i]);
        if (recordId == 0) {
            // A download still running from an earlier list will bring this recipe; a second one
            // would make a second record for it.
            if (!IsBeingFetched(request.ids[i]))
                FetchNewRecipe(request.ids[i]);
            continue;
        }
        KData listed(db_, recordId);
        listed.SetInt(CLOUD_SEEN, 1);
        // Changed on the service: fetched again, and listed as it is until
        // the new content has come whole.
        if (listed.GetText(CLOUD_STAMP) != request.stamps[i] && !IsRecordOpen(listed) &&
            !IsBeingFetched(request.ids[i]))
            RequestRecipe(recordId, request.ids[i], CLOUD_GET_RECIPE, nullptr, false);
    }
    // A list cut short says nothing about what it did not show.
    if (!request.listCut)
        RemoveUnseenRecords();
}

// Builds and queues the request for one recipe. recordId is the Cloud record to fill, or 0 when
// the recipe goes to a command instead. The service's id is kept in secondId too, where
// IsBeingFetched looks for it.
void ZYCloud::RequestRecipe(int recordId, int cloudId, CloudRequestType type, KCommand* owner, bool ownsRecord) {
    auto* request = new CloudRequest(type, CloudScriptPath(type));
    request->db = db_;
    request->recordId = recordId;
    request->ownerCommand = owner;
    // A download's command is its own until the reply hands it on.
    request->ownsCommand = owner && type != CLOUD_GET_RECIPE;
    request->ownsRecord = ownsRecord;
    request->secondId = cloudId;
    request->SetForm({"id"}, {wxString::Format("%d", cloudId)});
    Post(request);
}

// Only downloads for the Cloud table count. Fetching the same recipe for a command does not hold a
// synchronisation back.
bool ZYCloud::IsBeingFetched(int cloudId) const {
    return std::any_of(requests_.begin(), requests_.end(), [cloudId](const std::unique_ptr<CloudRequest>& request) {
        return request->type == CLOUD_GET_RECIPE && request->secondId == cloudId;
    });
}

void ZYCloud::FetchNewRecipe(int cloudId) {
    // Joins the table once its content has come.
    const int recordId = db_->NewRecord(TABLE_CLOUD);
    // The request owns the new record, as no list holds it yet.
    RequestRecipe(recordId, cloudId, CLOUD_GET_RECIPE, nullptr, true);
}

// Moves downloaded content into the listed record and its linked recipe. A download without a
// service id leaves the listed figures unchanged.
void ZYCloud::TakeDownloadedRecord(KData& listed, const KData& downloaded, const KData& recipe) {
    if (downloaded.GetInt(CLOUD_ID) != 0) {
        listed.CopyField(downloaded, CLOUD_ID);
        for (int field : kCloudListFields)
            listed.CopyField(downloaded, field);
    }
    listed.SetInt(CLOUD_SEEN, 1);
    KData linked(db_, listed.GetInt(CLOUD_LINKED_RECIPE));
    // The old recipe is archived before CopyFrom overwrites it, and only when it had been
    // downloaded before: a first download has no earlier content to keep. That is why
    // CLOUD_DOWNLOADED is set last.
    if (VOptionInt(OPT_ARCHIVE_ON_CLOUD_UPDATE) != 0 && listed.GetInt(CLOUD_DOWNLOADED) != 0 && linked.IsValid())
        ArchiveRecipe(linked, GetResText(ARCHIVE_COMMENT_EDIT), GetResText(kArchiveCloudPathText));
    if (linked.IsValid())
        linked.CopyFrom(recipe);
    listed.SetInt(CLOUD_DOWNLOADED, 1);
}

// Uses the same test as DeleteUnseenRecords; the two must stay alike, or the question would name a
// wrong number.
int ZYCloud::CountUnseenRecords() const {
    const KData table = CloudTable();
    int unseen = 0;
    for (int id : table.GetItemIds()) {
        const KData record(db_, id);
        if (record.GetInt(CLOUD_SEEN) == 0 && !IsRecordOpen(record))
            ++unseen;
    }
    return unseen;
}

void ZYCloud::RemoveUnseenRecords() {
    const int unseen = CountUnseenRecords();
    const int total = CloudTable().GetItemCount();
    // Both limits must hold to go without a question. Of 8 records 4 go quietly (4 * 2 <= 8), 5
    // are asked about; of 100 records 10 go quietly and 11 are asked about.
    if (unseen <= kQuietRemovals && unseen * 2 <= total) {
        DeleteUnseenRecords();
        return;
    }
    RunAfterPoll([this, unseen, total] {
        VMessagePrompt question;
        question.text = wxString::Format(GetResText(kTextAskRemove), unseen, total);
        question.caption = "Message";
        question.buttons = wxYES_NO;
        // On Yes the records are tested again, so one opened or marked as seen while the question
        // was waiting stays.
        if (VShowMessage(question) == wxYES) {
            DeleteUnseenRecords();
            RefreshCloudView();
        }
    });
}

void ZYCloud::DeleteUnseenRecords() {
    KData table = CloudTable();
    bool removed = false;
    // Runs from the end, since a removal shifts the items after it.
    for (int i = table.GetItemCount() - 1; i >= 0; --i) {
        const KData record(db_, table.GetItem(i));
        if (record.GetInt(CLOUD_SEEN) == 0 && !IsRecordOpen(record))
            removed = table.RemoveItem(i) || removed;
    }
    if (removed)
        table.SetDirty(true);
}

// Marks the table's records as unseen, so the limits and the question of RemoveUnseenRecords hold
// here too. Records still waiting in newIds_ are not in the table and are not affected.
void ZYCloud::ClearCloudTable() {
    KData table = CloudTable();
    for (int id : table.GetItemIds())
        KData(db_, id).SetInt(CLOUD_SEEN, 0);
    RemoveUnseenRecords();
    RefreshCloudView();
}

// Adds the waiting records to the table in one go. With none waiting it returns early, so the
// table is not marked as changed for nothing.
void ZYCloud::FlushNewRecordIds() {
    if (newIds_.empty())
        return;
    KData table = CloudTable();
    for (int id : newIds_)
        table.AddItem(id);
    newIds_.clear();
    table.SetDirty(true);
    UpdateStatusLine();
    RefreshCloudView();
}

void ZYCloud::UpdateStatusLine() {
    // No quota before the first login: a request ending before it (the
    // update check at start) leaves "Not Logged In".
    if (!loggedIn_ && quotaText_.empty()) {
        statusLine_ = GetResText(kTextNotLoggedIn);
        return;
    }
    // Twelve records show as "12 used", or as "12 of 50 used" once a quota of 50 is known. Without
    // a table the count is 0.
    const KData table = CloudTable();
    const int count = table.IsList() ? table.GetItemCount() : 0;
    statusLine_ =
        quotaText_.empty() ? wxString::Format("%d used", count) : wxString::Format("%d of %s used", count, quotaText_);
}

void ZYCloud::GoOffline() {
    SetOffline(true, true);
    loggedIn_ = false;
    statusText_ = GetResText(kTextOffline);
}

bool ZYCloud::SetOffline(bool offline, bool updateCaption) {
    offline_ = offline;
    if (updateCaption)
        ShowViewCaption();
    return offline_;
}

// Sets the caption only while the Cloud table's view is open and a caption hook is installed.
void ZYCloud::ShowViewCaption() {
    VDocument* document = Document();
    if (hooks_.setCaption && document && document->FindView(TABLE_CLOUD, 0, VFIND_KIND))
        hooks_.setCaption(CloudViewCaption());
}
