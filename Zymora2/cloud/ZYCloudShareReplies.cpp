// The replies to what the user did to shared recipes, and the downloads of
// other brewers' recipes.
#include <string>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VServerText.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/ZYCloudDownload.h"
#include "Zymora2/cloud/ZYCloudShare.h"
#include "Zymora2/cloud/ZYCloudTexts.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYCloudSeam.h"
#include "Zymora2/records/ZYRecordKit.h"

// Puts the failure question off and carries ids and values, not the request, because the request
// is finished before this runs. The record is looked up again at that moment and may be gone by
// then.
void ZYCloud::UploadFailed(KDb* db, int recordId, bool ownsRecord, bool isEdit, const wxString& cause) {
    // The offer is a question: asked once the idle step has ended.
    RunAfterPoll([this, db, recordId, ownsRecord, isEdit, cause] {
        const KData record(db, recordId);
        // Must come before the deletion below: the question may still need the record's figures
        // and recipe to offer a copy.
        OnCloudUploadFailed(*this, record, isEdit, cause);
        // A record made for the upload: nothing keeps it now.
        if (ownsRecord && record.IsValid())
            KData(db, recordId).Delete();
    });
}

// Shared ending of a failed upload, edit or version check. What the question needs is copied out
// first, since the request is not to be touched after FinishRequest. Ownership of a record made
// for the upload passes from the request to UploadFailed, which deletes it after the question.
bool ZYCloud::FinishFailedUpload(CloudRequest& request) {
    const wxString cause = FailureText(request);
    const bool owned = request.ownsRecord;
    // A failed version check counts as an edit too: it is the first step of one.
    const bool isEdit = request.type != CLOUD_ADD_RECIPE;
    KDb* db = request.db;
    const int recordId = request.recordId;
    request.ownsRecord = false;
    request.failureTold = true;
    FinishRequest(&request);
    if (db && recordId > 0)
        UploadFailed(db, recordId, owned, isEdit, cause);
    return true;
}

// After the success check the answer holds two lines, the new recipe's id and its stamp. Both must
// be read before the record is changed, so a half answer leaves it as it was.
bool ZYCloud::OnAddRecipe(CloudRequest& request) {
    KData record(request.db, request.recordId);
    if (!CheckSuccess(request))
        return FinishFailedUpload(request);
    wxString id, stamp;
    int cloudId = 0;
    if (!request.ReadLine(id) || !request.ReadLine(stamp) || !VParseServerInt(id, cloudId) || cloudId <= 0)
        return EndWithUnreadableAnswer(request);
    if (record.IsValid()) {
        record.SetInt(CLOUD_ID, cloudId);
        record.SetText(CLOUD_STAMP, VServerLine(stamp));
        record.SetInt(CLOUD_DOWNLOADED, 1);
        // A record made for this upload is in no list yet, so it waits in newIds_ until
        // FlushNewRecordIds adds it to the table. Any other record only needs the table marked as
        // changed.
        if (request.ownsRecord)
            newIds_.push_back(record.GetId());
        else
            CloudTable().SetDirty(true);
    }
    // newIds_ keeps the record from here on, so the request must give it up before it ends.
    request.ownsRecord = false;
    FinishRequest(&request);
    return true;
}

// The answer is the new stamp alone. Storing it keeps the next synchronisation from taking the
// user's own edit for a change on the service and fetching it again.
bool ZYCloud::OnEditRecipe(CloudRequest& request) {
    KData record(request.db, request.recordId);
    if (!CheckSuccess(request))
        return FinishFailedUpload(request);
    wxString stamp;
    if (!request.ReadLine(stamp))
        return EndWithUnreadableAnswer(request);
    if (record.IsValid()) {
        record.SetText(CLOUD_STAMP, VServerLine(stamp));
        CloudTable().SetDirty(true);
    }
    FinishRequest(&request);
    return true;
}

// Compares the stamp the record was opened with against the service's current list. Equal stamps
// lead on to CloudUploadEdit, anything else to the conflict question. The quota line is read only
// to get past it to the id and stamp pairs.
bool ZYCloud::OnCheckVersion(CloudRequest& request) {
    const KData record(request.db, request.recordId);
    wxString quota;
    if (!CheckSuccess(request))
        return FinishFailedUpload(request);
    request.ReadLine(quota);
    if (!ReadIdStampList(request) || !record.IsValid()) {
        RefuseMalformed(request);
        return FinishFailedUpload(request);
    }
    // The record keeps the stamp of the version opened: synchronisation
    // leaves a record alone while it is open.
    bool unchanged = false;
    // A recipe missing from the list leaves `unchanged` false, so one deleted on the service is
    // treated as a conflict as well. With id 12 and stamp "a" in the record, a listed 12 with "b"
    // gives false.
    for (size_t i = 0; i < request.ids.size(); ++i)
        if (request.ids[i] == record.GetInt(CLOUD_ID))
            unchanged = request.stamps[i] == record.GetText(CLOUD_STAMP);
    KDb* db = request.db;
    const int recordId = request.recordId;
    FinishRequest(&request);
    if (unchanged)
        CloudUploadEdit(*this, db, recordId);
    else
        RunAfterPoll([this, db, recordId] { ResolveEditConflict(*this, db, recordId); });
    return true;
}

// Used when the service reported success but its details cannot be read. The change may have been
// made there, so the list is fetched again instead of offering the upload a second time.
bool ZYCloud::EndWithUnreadableAnswer(CloudRequest& request) {
    VDebugLog("Sharing service: the answer to %s could not be read", request.scriptPath);
    request.result = -1;
    request.errorText = GetResText(kTextAnswerUnreadable);
    FinishRequest(&request);
    ScheduleCloudRefresh();
    return true;
}

bool ZYCloud::OnDeleteRecipe(CloudRequest& request) {
    statusText_ = GetResText(kTextReceiving);
    CheckSuccess(request);
    FinishRequest(&request);
    return true;
}

// The record takes the flag the service answers with, not the one that was asked for. The new
// stamp is stored with it, so that this change does not cause a download at the next
// synchronisation.
bool ZYCloud::OnSetPrivate(CloudRequest& request) {
    statusText_ = GetResText(kTextReceiving);
    wxString flag, stamp;
    KData record(request.db, request.recordId);
    if (!CheckSuccess(request)) {
        FinishRequest(&request);
        return true;
    }
    // Only "0" and "1" are accepted; any other text would otherwise pass for "not private".
    if (!request.ReadLine(flag) || !request.ReadLine(stamp) || (flag != "0" && flag != "1"))
        return EndWithUnreadableAnswer(request);
    if (record.IsValid()) {
        record.SetInt(CLOUD_PRIVATE, flag == "1" ? 1 : 0);
        record.SetText(CLOUD_STAMP, VServerLine(stamp));
        CloudTable().SetDirty(true);
    }
    RefreshCloudView();
    FinishRequest(&request);
    return true;
}

bool ZYCloud::OnReplaceRecipe(CloudRequest& request) {
    statusText_ = GetResText(kTextReceiving);
    const bool replaced = CheckSuccess(request);
    FinishRequest(&request);
    if (replaced)
        ScheduleCloudRefresh();
    return true;
}

// The command goes with the request and is carried out when the recipe has come. Without one there
// is nothing to hand the recipe to, so no request is made. Record id 0 says that no Cloud record
// is waiting for the content.
bool ZYCloud::DownloadShared(KCommand* owner, const KData& cloudRecord) {
    if (!owner)
        return false;
    RequestRecipe(0, cloudRecord.GetInt(CLOUD_ID), CLOUD_DOWNLOAD_SHARED, owner, false);
    return true;
}

void ZYCloud::DownloadSharedList(const KCommand& command, int listId) {
    const KData list(command.m_db, listId);
    if (!list.IsList())
        return;
    // Every download gets its own clone of the command, because each reply changes and submits its
    // command separately.
    for (int id : list.GetItemIds())
        RequestRecipe(0, KData(command.m_db, id).GetInt(CLOUD_ID), CLOUD_DOWNLOAD_SHARED_LIST,
                      command.Clone().release(), false);
}

// Reads the recipe into the database and lets the waiting command act on it. The request keeps
// owning the command unless the document accepts it, so ownsCommand is cleared only on success.
bool ZYCloud::OnDownloadShared(CloudRequest& request) {
    KDb* db = request.db;
    KCommand* owner = request.ownerCommand;
    if (db && owner && CheckSuccess(request)) {
        const int recipeId = ReadFirstDownloadedRecipe(db, request.RestOfReply());
        VDocument* document = owner->m_document ? owner->m_document : db->document;
        if (recipeId == 0) {
            ShowMessage(GetResText(kTextUnreadableRecipe));
        } else if (request.type == CLOUD_DOWNLOAD_SHARED) {
            KData(db, db->GetTableList(TABLE_CLOUD_DOWNLOADS)).AddItem(recipeId);
            owner->m_record_id = recipeId;
            if (document && document->ProcessCommand(owner))
                request.ownsCommand = false;
        } else {
            // The cloned command described a whole selection; it is narrowed to adding this one
            // recipe. If the document does not take it, the recipe just read is deleted, so that
            // it does not stay behind in the database.
            owner->m_record_id = recipeId;
            owner->m_selected_count = 1;
            owner->m_selection_list_id = 0;
            owner->m_kind = KIND_ADD;
            if (document && document->Submit(owner))
                request.ownsCommand = false;
            else
                KData(db, recipeId).Delete();
        }
    }
    FinishRequest(&request);
    return true;
}
