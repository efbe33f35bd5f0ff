// The idle step: finished transfers retried, dispatched or given up on, and
// the fetch of the user's list when it is due.
#include <algorithm>
#include <chrono>

#include "VLib/core/document/VDocument.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VClock.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/ZYCloudTexts.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr size_t kNewIdBatch = 4;
constexpr int64_t kSecondsPerMinute = 60;
// The Cloud view's own fetch puts the next one further off.
constexpr int64_t kOpenedViewSecondsPerMinute = 90;

int PollMinutes() { return std::max(1, VOptionInt(OPT_CLOUD_POLL_MINUTES)); }

}  // namespace

int64_t ZYCloud::SyncStep() { return PollMinutes() * kSecondsPerMinute; }

bool ZYCloud::Poll() {
    // A step inside a step (a box shown by a reply) has nothing to do now.
    if (polling_)
        return false;
    polling_ = true;
    const bool more = PollStep();
    polling_ = false;
    return more;
}

// Only what the next step can do at once asks for more idle time: a running
// transfer wakes the idle loop when it ends, and asking with nothing to do
// keeps the loop spinning, a whole processor busy behind any open box.
bool ZYCloud::HasIdleWork() {
    if (!newIds_.empty())
        return true;
    return NextHandledTransfer() != nullptr;
}

TransferRequest* ZYCloud::NextHandledTransfer() {
    // Offline, the replies of the account wait; anonymous ones are still handled.
    if (offline_)
        return queue_.PeekFinishedWhere(
            [](const TransferRequest& transfer) { return !IsCredentialedRequest(RequestOf(&transfer)->type); });
    return queue_.PeekFinished();
}

bool ZYCloud::PollStep() {
    TransferRequest* finished = NextHandledTransfer();
    if (newIds_.size() > kNewIdBatch || !finished)
        FlushNewRecordIds();
    if (!finished) {
        if (offline_ || VClock::NowSeconds() <= nextSync_)
            return false;
        VDocument* document = Document();
        if (document && document->FindView(TABLE_CLOUD, 0, VFIND_KIND))
            ScheduleCloudRefresh();
        else
            nextSync_ = VClock::NowSeconds() + SyncStep();
        return HasIdleWork();
    }
    if (!queue_.TakeFinished(finished))
        return HasIdleWork();
    CloudRequest* request = RequestOf(finished);
    if (finished->Result() != 0 && request->retries < kRetries) {
        ++request->retries;
        finished->SetNotBefore(std::chrono::steady_clock::now() + std::chrono::seconds(request->retries));
        // A queue shut down meanwhile destroyed it.
        if (!queue_.AddPending(finished))
            request->transfer = nullptr;
        return HasIdleWork();
    }
    if (finished->Result() != 0) {
        // Given up: the account is offline until the user logs in again.
        if (IsCredentialedRequest(request->type))
            GoOffline();
    } else {
        statusText_ = GetResText(kTextReceiving);
    }
    DispatchReply(finished);
    return HasIdleWork();
}

bool ZYCloud::DispatchReply(TransferRequest* transfer) {
    CloudRequest* request = RequestOf(transfer);
    if (transfer->Result() == 0)
        request->OpenReply(transfer->ReplyFile());
    else
        request->OpenReply(wxString());
    return HandleOpenReply(*request);
}

void ZYCloud::HandleReply(CloudRequest* request) {
    requests_.emplace_back(request);
    HandleOpenReply(*request);
}

bool ZYCloud::HandleOpenReply(CloudRequest& request) {
    switch (request.type) {
    case CLOUD_GENERIC:
        return OnGenericReply(request);
    case CLOUD_GET_RECIPES:
        return OnGetRecipes(request);
    case CLOUD_GET_RECIPE:
        return OnGetRecipe(request);
    case CLOUD_LOGIN:
        return OnLogin(request);
    case CLOUD_ADD_RECIPE:
        return OnAddRecipe(request);
    case CLOUD_EDIT_RECIPE:
        return OnEditRecipe(request);
    case CLOUD_CHECK_VERSION:
        return OnCheckVersion(request);
    case CLOUD_DELETE_RECIPE:
        return OnDeleteRecipe(request);
    case CLOUD_SET_PRIVATE:
        return OnSetPrivate(request);
    case CLOUD_REPLACE_RECIPE:
        return OnReplaceRecipe(request);
    case CLOUD_SEARCH:
        return OnSearch(request);
    case CLOUD_DOWNLOAD_SHARED:
    case CLOUD_DOWNLOAD_SHARED_LIST:
        return OnDownloadShared(request);
    }
    FinishRequest(&request);
    return true;
}

void ZYCloud::ScheduleCloudRefresh() {
    nextSync_ = VClock::NowSeconds() + SyncStep();
    Post(new CloudRequest(CLOUD_GET_RECIPES, CloudScriptPath(CLOUD_GET_RECIPES)));
}

void ZYCloud::FetchForOpenedView() {
    ShowViewCaption();
    nextSync_ = VClock::NowSeconds() + PollMinutes() * kOpenedViewSecondsPerMinute;
    Post(new CloudRequest(CLOUD_GET_RECIPES, CloudScriptPath(CLOUD_GET_RECIPES)));
}
