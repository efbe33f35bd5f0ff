// Uploads, edits, deletions, the private flag and the replacement of shared
// recipes: the requests the data commands make of the service.
#include "Zymora2/cloud/ZYCloudShare.h"

#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/VUrlEncode.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/ZYCloudTexts.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYCloudTables.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// The recipe's figures a shared record lists, field for field.
const int kCopiedRecipeFields[] = {
    RECIPE_NAME,       RECIPE_STYLE_NAME,     RECIPE_TYPE,         RECIPE_BREWER,
    RECIPE_BATCH_SIZE, RECIPE_EST_OG,         RECIPE_EST_FG,       RECIPE_IBU,
    RECIPE_EST_COLOR,  RECIPE_MASH_NAME,      RECIPE_STYLE_GUIDE,  RECIPE_STYLE_DISPLAY_NUMBER,
    RECIPE_AGE_NAME,   RECIPE_EQUIPMENT_NAME, RECIPE_CARB_NAME,    RECIPE_EFFICIENCY,
    RECIPE_BOIL_SIZE,  RECIPE_BOIL_TIME,      RECIPE_TASTE_RATING, RECIPE_EST_ABV};

// Pairs a form key with the field whose text it carries. FillCloudUpload walks the table in order,
// so a row added here is sent with each new recipe and each edit.
struct UploadKey {
    const char* key;
    int field;
};

// The service's keys of an upload and the fields they carry, in its order;
// the account follows them.
const UploadKey kUploadKeys[] = {
    {"id", CLOUD_ID},
    {"name", RECIPE_NAME},
    {"isfolder", CLOUD_IS_FOLDER},
    {"folderid", CLOUD_FOLDER_ID},
    {"stylename", RECIPE_STYLE_NAME},
    {"type", RECIPE_TYPE},
    {"brewer", RECIPE_BREWER},
    {"private", CLOUD_PRIVATE},
    {"batchsize", RECIPE_BATCH_SIZE},
    {"estog", RECIPE_EST_OG},
    {"estfg", RECIPE_EST_FG},
    {"ibu", RECIPE_IBU},
    {"color", RECIPE_EST_COLOR},
    {"mashname", RECIPE_MASH_NAME},
    {"styleguide", RECIPE_STYLE_GUIDE},
    {"stylenum", RECIPE_STYLE_DISPLAY_NUMBER},
    {"fermentname", RECIPE_AGE_NAME},
    {"carbname", RECIPE_CARB_NAME},
    {"efficiency", RECIPE_EFFICIENCY},
    {"boilsize", RECIPE_BOIL_SIZE},
    {"boiltime", RECIPE_BOIL_TIME},
    {"tasterating", RECIPE_TASTE_RATING},
    {"abv", RECIPE_EST_ABV},
    {"equipname", RECIPE_EQUIPMENT_NAME},
};

constexpr int kTextKeepLocally = 8771;
constexpr int kTextChangedMeanwhile = 9364;
constexpr int kTextKeepTheirs = 9365;
constexpr int kTextOverwrite = 9366;
constexpr int kTextShareAsNew = 9367;

wxString IdText(int id) { return wxString::Format("%d", id); }

// Guards the functions below against ids that no longer name a shared record, since a record may
// be deleted between a command and its answer.
bool IsCloudRecord(const KData& record) { return record.IsValid() && record.GetTableId() == TABLE_CLOUD; }

bool IsListed(ZYCloud& cloud, int recordId) {
    const KData table = cloud.CloudTable();
    return table.IsList() && table.IndexOf(recordId) >= 0;
}

// Builds the upload from the record as it stands now, so later changes to the record are not in
// the body. Returns false, with nothing sent, when the id is not a shared record. True means only
// that the request was posted: the outcome comes with the reply.
bool Upload(ZYCloud& cloud, KDb* db, int cloudRecordId, CloudRequestType type) {
    const KData record(db, cloudRecordId);
    if (!IsCloudRecord(record))
        return false;
    auto* request = new CloudRequest(type, CloudScriptPath(type));
    request->db = db;
    FillCloudUpload(*request, record);
    // A new record the service has not listed yet goes when the upload fails.
    request->ownsRecord = type == CLOUD_ADD_RECIPE && !IsListed(cloud, cloudRecordId);
    // Post takes the request over, so it must be filled in completely before this call and not
    // touched after it.
    cloud.Post(request);
    return true;
}

}  // namespace

// Makes a shared record from a recipe: the listed figures go into the record itself, the whole
// recipe into the recipe linked to it. Returns the new record's id, or 0 when the source is not a
// recipe or no record could be made. The new record is in no list yet; Upload sees that and lets
// the request own it.
int NewCloudRecordFromRecipe(KDb* db, int recipeId) {
    const KData recipe(db, recipeId);
    if (!db || !recipe.IsValid() || recipe.GetTableId() != TABLE_RECIPE)
        return 0;
    KData shared(db, db->NewRecord(TABLE_CLOUD));
    if (!shared.IsValid())
        return 0;
    wxString text;
    // Each figure travels as text, written and parsed with the same format flag, so the loop needs
    // no case for numbers or names. The recipe and the shared record use the same field ids for
    // these figures.
    for (int field : kCopiedRecipeFields) {
        recipe.FormatField(field, text, KFMT_XML);
        shared.ParseField(field, text, KFMT_XML);
    }
    shared.SetInt(CLOUD_DOWNLOADED, 1);
    KData(db, shared.GetInt(CLOUD_LINKED_RECIPE)).CopyFrom(recipe);
    return shared.GetId();
}

bool CloudAddRecipe(ZYCloud& cloud, KDb* db, int cloudRecordId) {
    return Upload(cloud, db, cloudRecordId, CLOUD_ADD_RECIPE);
}

// Sends no edit yet: it only asks for the user's list, to compare versions before anything is
// replaced. The check carries just the record id, without a form; CloudUploadEdit does the upload
// itself.
bool CloudEditRecipe(ZYCloud& cloud, KDb* db, int cloudRecordId) {
    if (!IsCloudRecord(KData(db, cloudRecordId)))
        return false;
    auto* check = new CloudRequest(CLOUD_CHECK_VERSION, CloudScriptPath(CLOUD_CHECK_VERSION));
    check->db = db;
    check->recordId = cloudRecordId;
    cloud.Post(check);
    return true;
}

// Uploads without a version check. Overwriting after a conflict goes this way, because
// CloudEditRecipe would start the check again.
bool CloudUploadEdit(ZYCloud& cloud, KDb* db, int cloudRecordId) {
    return Upload(cloud, db, cloudRecordId, CLOUD_EDIT_RECIPE);
}

// Asks the user what to do when the shared recipe changed since it was opened for editing. Yes
// keeps the service's version, No uploads the local edit over it, and Cancel shares the local edit
// as a new recipe and then fetches the service's version as Yes does.
void ResolveEditConflict(ZYCloud& cloud, KDb* db, int cloudRecordId) {
    const KData record(db, cloudRecordId);
    if (!IsCloudRecord(record))
        return;
    VMessagePrompt prompt;
    prompt.text = wxString::Format(GetResText(kTextChangedMeanwhile), record.GetText(RECIPE_NAME));
    prompt.caption = "Zymora";
    prompt.buttons = wxYES_NO | wxCANCEL;
    prompt.yesLabel = GetResText(kTextKeepTheirs);
    prompt.noLabel = GetResText(kTextOverwrite);
    prompt.cancelLabel = GetResText(kTextShareAsNew);
    const int answer = VShowMessage(prompt);
    if (answer == wxNO) {
        CloudUploadEdit(cloud, db, cloudRecordId);
        return;
    }
    if (answer != wxYES) {
        // The copy is made and its upload built before the edit is cancelled and the record
        // fetched again, while the linked recipe still holds the user's changes. A copy that fails
        // gives 0 and sends nothing.
        if (const int copy = NewCloudRecordFromRecipe(db, record.GetInt(CLOUD_LINKED_RECIPE)))
            CloudAddRecipe(cloud, db, copy);
    }
    // Theirs comes back into the shared record, which this program no longer edits.
    CloudCancelEdit(record);
    cloud.RequestRecipe(cloudRecordId, record.GetInt(CLOUD_ID), CLOUD_GET_RECIPE, nullptr, false);
}

bool CloudDeleteRecipe(ZYCloud& cloud, KDb* db, int cloudRecordId) {
    const KData record(db, cloudRecordId);
    if (!IsCloudRecord(record))
        return false;
    auto* request = new CloudRequest(CLOUD_DELETE_RECIPE, CloudScriptPath(CLOUD_DELETE_RECIPE));
    request->db = db;
    // Two ids are in play: recordId is the record in this database, while the form's "id" is the
    // service's number from CLOUD_ID. Mixing them up would delete another recipe.
    request->recordId = cloudRecordId;
    request->SetForm({"id"}, {IdText(record.GetInt(CLOUD_ID))});
    cloud.Post(request);
    return true;
}

// Fills the body in three parts: the record's fields, the account, then the recipe's XML under its
// own key. SetForm clears the body first, so the XML has to be appended after it.
bool FillCloudUpload(CloudRequest& request, const KData& cloudRecord) {
    std::vector<wxString> keys, values;
    wxString text;
    for (const UploadKey& key : kUploadKeys) {
        cloudRecord.FormatField(key.field, text, KFMT_XML);
        keys.emplace_back(key.key);
        values.push_back(text);
    }
    keys.emplace_back("uname");
    values.push_back(VOptionText(OPT_CLOUD_USER));
    keys.emplace_back("password");
    values.push_back(VOptionText(OPT_CLOUD_PASSWORD));
    request.recordId = cloudRecord.GetId();
    request.db = cloudRecord.GetDb();
    request.SetForm(keys, values);
    // The key is written even when the linked recipe is not valid; WriteRecipeUploadXml then adds
    // nothing and the value stays empty.
    request.formBody += "&zymx=";
    WriteRecipeUploadXml(request.formBody, KData(cloudRecord.GetDb(), cloudRecord.GetInt(CLOUD_LINKED_RECIPE)));
    request.credentialsInBody = true;
    return true;
}

void WriteRecipeUploadXml(wxString& body, const KData& recipe) {
    if (!recipe.IsValid() || recipe.GetTableId() != TABLE_RECIPE)
        return;
    const wxString xml = recipe.GetText(RECIPE_ZYMX);
    // The buffer must outlive the encoding call. Its length counts UTF-8 bytes, not characters:
    // "é" is one character but two bytes, so the string's own length would cut the XML short.
    const wxScopedCharBuffer bytes = xml.utf8_str();
    UrlEncodeUtf8Bytes(bytes.data(), bytes.length(), body);
}

// Tells the user why an upload failed and, for an edit, offers to keep the changed recipe among
// the user's own. If the shared record is gone there is nothing to name or keep, but the refresh
// and the view update still follow.
void OnCloudUploadFailed(ZYCloud& cloud, const KData& cloudRecord, bool isEdit, const wxString& cause) {
    if (IsCloudRecord(cloudRecord)) {
        const wxString name = cloudRecord.GetText(RECIPE_NAME);
        KDb* db = cloudRecord.GetDb();
        const KData linked(db, cloudRecord.GetInt(CLOUD_LINKED_RECIPE));
        if (!isEdit) {
            // The recipe shared is still among the user's recipes: a copy would be a duplicate.
            VShowMessage(wxString::Format(GetResText(kTextShareFailed), name, cause), wxOK, "Message");
        } else {
            VMessagePrompt prompt;
            prompt.text = cause + "\n\n" + wxString::Format(GetResText(kTextKeepLocally), name);
            prompt.caption = "Zymora";
            prompt.buttons = wxYES_NO;
            if (VShowMessage(prompt) == wxYES && linked.IsValid()) {
                KData recipes(db, db->GetTableList(TABLE_RECIPE));
                // A duplicate goes into the list, so the user's recipe and the one linked to the
                // shared record stay separate.
                recipes.AddItem(linked.Duplicate());
                recipes.SetDirty(true);
            }
        }
    }
    // Offline, a fetch would go unheard (and a cancelled login ask again).
    if (!cloud.IsOffline())
        cloud.ScheduleCloudRefresh();
    if (KDb* db = cloud.GetDatabase(); db && db->document)
        db->document->UpdateAllViews(nullptr);
}

// Sends one request for each record, so each succeeds or fails by itself. Ids that are not shared
// records are skipped without a message.
void ZYCloud::SetPrivate(KDb* db, const std::vector<int>& recordIds) {
    for (int id : recordIds) {
        const KData record(db, id);
        if (!IsCloudRecord(record))
            continue;
        auto* request = new CloudRequest(CLOUD_SET_PRIVATE, CloudScriptPath(CLOUD_SET_PRIVATE));
        request->db = db;
        request->recordId = id;
        request->SetForm({"id"}, {IdText(record.GetInt(CLOUD_ID))});
        Post(request);
    }
}

// Limits a number of new recipes to the room left in the account. With a quota of 10 and 8 recipes
// listed, a request for 5 gives 10 - 8 = 2, while a request for 2 passes unchanged.
int ZYCloud::CapToQuota(int requested) const {
    const KData table = CloudTable();
    const int count = table.IsList() ? table.GetItemCount() : 0;
    long quota = 0;
    // ToLong can leave a partly read number behind when it fails, so the value is set back to 0.
    if (!quotaText_.ToLong(&quota))
        quota = 0;
    return quota < requested + count ? static_cast<int>(quota) - count : requested;
}

// Lets the user pick another shared recipe and asks the service to replace one with the other.
// Closing the picker without a choice sends nothing.
void ZYCloud::ReplaceRecipe(KDb* db, int cloudRecordId) {
    const KData current(db, cloudRecordId);
    if (!IsCloudRecord(current))
        return;
    KData table(db, db->GetTableList(TABLE_CLOUD));
    const wxString title = VResourceText(CMD_CLOUD_REPLACE, K_RES_SHORT_NAME);
    VDocument* document = db->document;
    const int picked = PickDbItem(document ? document->GetHostFrame() : nullptr, table, FORM_CLOUD_RECORD, title,
                                  db->NewRecord(TABLE_CLOUD), kDefaultPickVolume);
    if (picked <= 0)
        return;
    KData choice(db, picked);
    auto* request = new CloudRequest(CLOUD_REPLACE_RECIPE, CloudScriptPath(CLOUD_REPLACE_RECIPE));
    request->db = db;
    // Unlike the other requests here, both ids are the service's numbers, not records of this
    // database, so recordId must not be used to look up a record. They are read before the picked
    // copy is deleted.
    request->recordId = current.GetInt(CLOUD_ID);
    request->secondId = choice.GetInt(CLOUD_ID);
    request->SetForm({"id", "id2"}, {IdText(request->recordId), IdText(request->secondId)});
    // The pick was a copy of the chosen record: not kept.
    choice.Delete();
    Post(request);
}

// The leading :: reaches the free function; without it this method would call itself without end.
// The methods below use it because their own names hide the free functions.
int ZYCloudSharing::NewCloudRecordFromRecipe(KDb* db, int recipeId) { return ::NewCloudRecordFromRecipe(db, recipeId); }

void ZYCloudSharing::CloudAddRecipe(KDb* db, int cloudRecordId) { ::CloudAddRecipe(cloud_, db, cloudRecordId); }

void ZYCloudSharing::CloudEditRecipe(KDb* db, int cloudRecordId) { ::CloudEditRecipe(cloud_, db, cloudRecordId); }

void ZYCloudSharing::CloudDeleteRecipe(KDb* db, int cloudRecordId) { ::CloudDeleteRecipe(cloud_, db, cloudRecordId); }

void ZYCloudSharing::SetPrivate(KDb* db, int recordId, int selectionListId, int count) {
    if (count < 1)
        return;
    const KData selection(db, selectionListId);
    // With a selection list the flag is changed for all its items and recordId is ignored;
    // otherwise for that one record. The count only tells whether there is anything to do.
    cloud_.SetPrivate(db, selection.IsList() ? selection.GetItemIds() : std::vector<int>{recordId});
}

void ZYCloudSharing::ReplaceRecipe(KDb* db, int cloudRecordId) { cloud_.ReplaceRecipe(db, cloudRecordId); }

int ZYCloudSharing::CapToQuota(int wanted) { return cloud_.CapToQuota(wanted); }

void ZYCloudSharing::CloudCancelEdit(KDb* db, int cloudRecordId) { ::CloudCancelEdit(KData(db, cloudRecordId)); }
