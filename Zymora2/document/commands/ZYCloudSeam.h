#pragma once

class KData;
class KDb;

// Fields of a record of the sharing service's list (TABLE_CLOUD) that the
// data commands read or carry over.
enum CloudField : int {
    CLOUD_ID = 8709,             // the service's id of the recipe
    CLOUD_ENTRY = 8710,          // shown on the record form only
    CLOUD_LINKED_RECIPE = 8711,  // the local recipe the shared record stands for
    CLOUD_STAMP = 8712,          // the service's modification stamp, compared as text
    CLOUD_PRIVATE = 8713,        // private (1) or shared with everyone (0)
    CLOUD_IS_FOLDER = 8714,
    CLOUD_DOWNLOADED = 8715,  // the linked recipe holds the shared recipe's content
    CLOUD_FOLDER_ID = 8716,
    CLOUD_SEEN = 8747,            // listed by the last synchronisation
    CLOUD_DOWNLOAD_COUNT = 8784,  // how often other brewers downloaded it
    CLOUD_RATING = 8916,          // search replies only
    CLOUD_RATING_DETAIL = 8917,   // search replies only
};

// What the data commands ask of the recipe-sharing service. Requests are
// queued and never awaited; their failures are the client's to report. The
// online-services layer installs the real client; tests install a recording one.
class ZYCloudClient {
public:
    virtual ~ZYCloudClient() = default;
    // A new record of the sharing service's table built from the recipe and
    // linked to it; answers its id.
    virtual int NewCloudRecordFromRecipe(KDb* db, int recipeId) = 0;
    virtual void CloudAddRecipe(KDb* db, int cloudRecordId) = 0;
    virtual void CloudEditRecipe(KDb* db, int cloudRecordId) = 0;
    virtual void CloudDeleteRecipe(KDb* db, int cloudRecordId) = 0;
    // One request per shared record of the list (or the one record).
    virtual void SetPrivate(KDb* db, int recordId, int selectionListId, int count) = 0;
    virtual void ReplaceRecipe(KDb* db, int cloudRecordId) = 0;
    // How many of `wanted` uploads the user's quota still allows.
    virtual int CapToQuota(int wanted) = 0;
    // Ends the edit lock a view of the shared record held.
    virtual void CloudCancelEdit(KDb* db, int cloudRecordId) = 0;
};

// The installed client, or none; the caller keeps ownership.
ZYCloudClient* GetCloudClient();
void SetCloudClient(ZYCloudClient* client);
