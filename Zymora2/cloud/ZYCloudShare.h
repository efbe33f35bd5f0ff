#pragma once

#include <wx/string.h>

#include "Zymora2/document/commands/ZYCloudSeam.h"

class CloudRequest;
class KData;
class KDb;
class ZYCloud;

// What the user does to the recipes shared on the service: uploads, edits
// and deletions through the client's queue, and the edit lock, which is
// asked for and released at once.

// A new record of the Cloud table holding the recipe's listed figures and a
// copy of the recipe; no list holds it until the service accepted it. 0 when
// none could be made.
int NewCloudRecordFromRecipe(KDb* db, int recipeId);
// Uploads the shared record as a new shared recipe (AddRecipe) or as the new
// content of its shared recipe (EditRecipe).
bool CloudAddRecipe(ZYCloud& cloud, KDb* db, int cloudRecordId);
// An edit first asks whether the service still holds the version opened
// for editing (CloudUploadEdit then uploads it).
bool CloudEditRecipe(ZYCloud& cloud, KDb* db, int cloudRecordId);
bool CloudUploadEdit(ZYCloud& cloud, KDb* db, int cloudRecordId);
// The shared recipe was changed on the service since it was opened for
// editing: the brewer keeps theirs (the edit goes, the service's version is
// fetched), overwrites it, or shares the edit as a new recipe (closing the
// question does that: nothing is lost).
void ResolveEditConflict(ZYCloud& cloud, KDb* db, int cloudRecordId);
bool CloudDeleteRecipe(ZYCloud& cloud, KDb* db, int cloudRecordId);
// The upload body of the record, built in memory: the listed figures and the
// account, then "&zymx=" and the recipe's XML, all percent-encoded.
bool FillCloudUpload(CloudRequest& request, const KData& cloudRecord);
// The recipe as one-recipe native XML, percent-encoded, appended to `body`.
void WriteRecipeUploadXml(wxString& body, const KData& recipe);
// The upload of the record failed for `cause`: the user hears so. A new
// share leaves the recipe as it was among the user's recipes; a changed
// shared recipe may be kept there as a copy. The user's list is fetched
// again either way.
void OnCloudUploadFailed(ZYCloud& cloud, const KData& cloudRecord, bool isEdit, const wxString& cause);

// The edit lock of the shared recipe, asked for synchronously. False when
// refused (the service's answer is shown) or the service was not reached.
bool CloudStartEdit(const KData& cloudRecord);
// Releases the lock; true when the service acknowledged it.
bool CloudCancelEdit(const KData& cloudRecord);

// The sharing client as the data commands reach it.
class ZYCloudSharing : public ZYCloudClient {
public:
    explicit ZYCloudSharing(ZYCloud& cloud) : cloud_(cloud) {}
    int NewCloudRecordFromRecipe(KDb* db, int recipeId) override;
    void CloudAddRecipe(KDb* db, int cloudRecordId) override;
    void CloudEditRecipe(KDb* db, int cloudRecordId) override;
    void CloudDeleteRecipe(KDb* db, int cloudRecordId) override;
    void SetPrivate(KDb* db, int recordId, int selectionListId, int count) override;
    void ReplaceRecipe(KDb* db, int cloudRecordId) override;
    int CapToQuota(int wanted) override;
    void CloudCancelEdit(KDb* db, int cloudRecordId) override;

private:
    ZYCloud& cloud_;
};
