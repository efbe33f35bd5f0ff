// The replies to what the user did to shared recipes, and the downloads of
// other brewers' recipes.
#include <string>

#include <wx/mstream.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/ZYCloudShare.h"
#include "Zymora2/cloud/ZYCloudTexts.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYCloudSeam.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// The temporary list a downloaded recipe is read into.
constexpr int kDownloadListId = 4533;
constexpr int kListGrowth = 16;

int ParseNumber(const wxString& text) {
    long value = 0;
    return text.ToLong(&value) ? static_cast<int>(value) : 0;
}

// The recipe the rest of the reply holds, as a new record of the Recipe
// table; 0 when the reply holds none that reads whole.
int ReadDownloadedRecipe(CloudRequest& request, KDb* db) {
    KData recipes(db, db->CreateTable(kDownloadListId, TABLE_RECIPE, "Recipe", true, kListGrowth));
    const std::string xml = request.RestOfReply();
    wxMemoryInputStream input(xml.data(), xml.size());
    KStream stream;
    stream.OpenInput(input, KS_XML);
    wxString root;
    int recipeId = 0;
    if (recipes.ReadListXML(stream, root) && recipes.GetItemCount() > 0) {
        const KData first(db, recipes.GetItem(0));
        if (first.GetTableId() == TABLE_RECIPE) {
            KData recipe(db, db->NewRecord(TABLE_RECIPE));
            recipe.CopyFrom(first);
            recipeId = recipe.GetId();
        }
    }
    recipes.Delete();
    return recipeId;
}

}  // namespace

void ZYCloud::UploadFailed(KDb* db, int recordId, bool ownsRecord) {
    const KData record(db, recordId);
    OnCloudUploadFailed(*this, record);
    // A record made for the upload: nothing keeps it now.
    if (ownsRecord && record.IsValid())
        KData(db, recordId).Delete();
}

bool ZYCloud::OnAddRecipe(CloudRequest& request) {
    KData record(request.db, request.recordId);
    if (!CheckSuccess(request)) {
        const bool owned = request.ownsRecord;
        request.ownsRecord = false;
        KDb* db = request.db;
        const int recordId = request.recordId;
        FinishRequest(&request);
        UploadFailed(db, recordId, owned);
        return true;
    }
    wxString id, stamp;
    if (request.ReadLine(id) && request.ReadLine(stamp) && record.IsValid()) {
        record.SetInt(CLOUD_ID, ParseNumber(id));
        record.SetText(CLOUD_STAMP, stamp);
        record.SetInt(CLOUD_DOWNLOADED, 1);
    }
    if (record.IsValid()) {
        if (request.ownsRecord)
            newIds_.push_back(record.GetId());
        else
            CloudTable().SetDirty(true);
    }
    request.ownsRecord = false;
    FinishRequest(&request);
    return true;
}

bool ZYCloud::OnEditRecipe(CloudRequest& request) {
    KData record(request.db, request.recordId);
    if (!CheckSuccess(request)) {
        KDb* db = request.db;
        const int recordId = request.recordId;
        FinishRequest(&request);
        if (db && recordId > 0)
            UploadFailed(db, recordId, false);
        return true;
    }
    wxString stamp;
    if (request.ReadLine(stamp) && record.IsValid()) {
        record.SetText(CLOUD_STAMP, stamp);
        CloudTable().SetDirty(true);
    }
    FinishRequest(&request);
    return true;
}

bool ZYCloud::OnDeleteRecipe(CloudRequest& request) {
    statusText_ = GetResText(kTextReceiving);
    CheckSuccess(request);
    FinishRequest(&request);
    return true;
}

bool ZYCloud::OnSetPrivate(CloudRequest& request) {
    statusText_ = GetResText(kTextReceiving);
    wxString flag, stamp;
    KData record(request.db, request.recordId);
    if (CheckSuccess(request) && request.ReadLine(flag) && request.ReadLine(stamp) && record.IsValid()) {
        record.ParseField(CLOUD_PRIVATE, flag, 0);
        record.ParseField(CLOUD_STAMP, stamp, 0);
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
    for (int id : list.GetItemIds())
        RequestRecipe(0, KData(command.m_db, id).GetInt(CLOUD_ID), CLOUD_DOWNLOAD_SHARED_LIST,
                      command.Clone().release(), false);
}

bool ZYCloud::OnDownloadShared(CloudRequest& request) {
    KDb* db = request.db;
    KCommand* owner = request.ownerCommand;
    if (db && owner && CheckSuccess(request)) {
        const int recipeId = ReadDownloadedRecipe(request, db);
        VDocument* document = owner->m_document ? owner->m_document : db->document;
        if (recipeId == 0) {
            VShowMessage(GetResText(kTextUnreadableRecipe), wxOK, "Message");
        } else if (request.type == CLOUD_DOWNLOAD_SHARED) {
            KData(db, db->GetTableList(TABLE_CLOUD_DOWNLOADS)).AddItem(recipeId);
            owner->m_record_id = recipeId;
            if (document && document->ProcessCommand(owner))
                request.ownsCommand = false;
        } else {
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
