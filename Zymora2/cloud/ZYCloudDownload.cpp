#include "Zymora2/cloud/ZYCloudDownload.h"

#include <wx/mstream.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/core/xml/KXmlRecordReader.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYServerValues.h"

namespace {

// The temporary list the recipe is read into.
constexpr int kDownloadListId = 4533;
constexpr int kListGrowth = 16;

}  // namespace

int ReadFirstDownloadedRecipe(KDb* db, const std::string& xml) {
    KSchema* schema = db ? db->FindSchema(TABLE_RECIPE) : nullptr;
    if (!schema)
        return 0;
    wxMemoryInputStream input(xml.data(), xml.size());
    KStream stream;
    stream.OpenInput(input, KS_XML);
    KData list(db, db->CreateTable(kDownloadListId, TABLE_RECIPE, "Recipe", true, kListGrowth));
    int recipeId = 0;
    try {
        KXmlRecordReader reader(db, stream);
        wxString tag;
        // The list's own elements come first; the first Recipe element is the one.
        while (KXmlRecordReader::ReadToStartTag(stream, tag)) {
            if (tag != "Recipe")
                continue;
            reader.ReadItem(list, schema, tag);
            break;
        }
    } catch (...) {
        // A broken recipe: the reader took back what it had read.
    }
    if (list.GetItemCount() > 0) {
        const KData first(db, list.GetItem(0));
        if (HasSoundNumbers(first)) {
            KData recipe(db, db->NewRecord(TABLE_RECIPE));
            recipe.CopyFrom(first);
            recipeId = recipe.GetId();
        }
    }
    list.Delete();
    return recipeId;
}
