/*
 * Maps BeerXML group elements to table ids and back through one small array, and vets record
 * elements: a schema found by name counts only when its table also has a group.
 */
#include "Zymora2/document/exchange/ZYBeerXml.h"

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYTableIds.h"

namespace {

struct BeerXmlGroup {
    const char* name;  // held in lower case, written upper-cased
    int tableId;
};

const BeerXmlGroup kGroups[] = {
    {"hops", TABLE_HOPS},      {"fermentables", TABLE_GRAIN},   {"yeasts", TABLE_YEAST},         {"miscs", TABLE_MISC},
    {"waters", TABLE_WATER},   {"styles", TABLE_STYLE},         {"mash_steps", TABLE_MASH_STEP}, {"mashs", TABLE_MASH},
    {"recipes", TABLE_RECIPE}, {"equipments", TABLE_EQUIPMENT},
};

}  // namespace

int BeerXmlGroupTable(const wxString& group) {
    // The match is exact against the upper-cased name: "HOPS" gives TABLE_HOPS, while "hops" gives
    // 0.
    for (const BeerXmlGroup& known : kGroups)
        if (group == wxString(known.name).Upper())
            return known.tableId;
    return 0;
}

wxString BeerXmlGroupName(int tableId) {
    for (const BeerXmlGroup& known : kGroups)
        if (known.tableId == tableId)
            return wxString(known.name).Upper();
    return wxString();
}

KSchema* BeerXmlRecordSchema(const KDb& db, const wxString& element) {
    KSchema* schema = db.FindSchemaByName(element);
    // Other tables of the database have schemas too, and their names must not pass as records.
    return schema && !BeerXmlGroupName(schema->GetTableId()).empty() ? schema : nullptr;
}
