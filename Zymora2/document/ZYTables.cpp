#include "Zymora2/document/ZYTables.h"

#include "VLib/core/data/KDb.h"
#include "Zymora2/common/ZYTableIds.h"

namespace {

constexpr int kGrowthStep = 16;

// The lists of later units take their places in this order.
const int kRecordTables[] = {TABLE_NOTES, TABLE_HOPS,        TABLE_GRAIN,     TABLE_MISC, TABLE_WATER,
                             TABLE_YEAST, TABLE_STYLE,       TABLE_EQUIPMENT, TABLE_MASH, TABLE_RECIPE,
                             TABLE_SHOP,  TABLE_CARBONATION, TABLE_AGE};

}  // namespace

void CreateTables(KDb* db) {
    for (int table : kRecordTables)
        db->RegisterList(db->CreateTable(table, table, wxString(), true, kGrowthStep));
}
