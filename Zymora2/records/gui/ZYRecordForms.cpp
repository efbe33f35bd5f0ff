/*
 * Links each record table's form code to its schema: a constant table pairs a table id with the
 * function that registers that unit's forms, and one loop finds each schema and hands it over. The
 * schemas must be defined before the call, because a table not found at that moment is skipped
 * without a report.
 */
#include "Zymora2/records/gui/ZYRecordForms.h"

#include "VLib/core/data/KDb.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/gui/ZYAgeForms.h"
#include "Zymora2/records/gui/ZYCarbForms.h"
#include "Zymora2/records/gui/ZYEquipForms.h"
#include "Zymora2/records/gui/ZYGrainForms.h"
#include "Zymora2/records/gui/ZYHopsForms.h"
#include "Zymora2/records/gui/ZYMashForms.h"
#include "Zymora2/records/gui/ZYMashStepForms.h"
#include "Zymora2/records/gui/ZYMiscForms.h"
#include "Zymora2/records/gui/ZYNotesForms.h"
#include "Zymora2/records/gui/ZYShopForms.h"
#include "Zymora2/records/gui/ZYStyleForms.h"
#include "Zymora2/records/gui/ZYWaterForms.h"
#include "Zymora2/records/gui/ZYYeastForms.h"

namespace {

struct TableForms {
    int tableId;
    void (*registerForms)(KSchema& schema);
};

// A new record unit needs a row here besides its own register function; without one this pass
// never reaches its schema.
constexpr TableForms kTableForms[] = {
    {TABLE_HOPS, RegisterHopsForms},
    {TABLE_GRAIN, RegisterGrainForms},
    {TABLE_MISC, RegisterMiscForms},
    {TABLE_YEAST, RegisterYeastForms},
    {TABLE_WATER, RegisterWaterForms},
    {TABLE_SHOP, RegisterShopForms},
    {TABLE_MASH_STEP, RegisterMashStepForms},
    {TABLE_MASH, RegisterMashForms},
    {TABLE_EQUIPMENT, RegisterEquipmentForms},
    {TABLE_STYLE, RegisterStyleForms},
    {TABLE_AGE, RegisterAgeForms},
    {TABLE_CARBONATION, RegisterCarbonationForms},
    {TABLE_NOTES, RegisterNotesForms},
};

}  // namespace

void RegisterRecordForms(KDb* db) {
    if (!db)
        return;
    // The lookup answers null for a table the database lacks, so the reference is formed only
    // after the test.
    for (const TableForms& table : kTableForms)
        if (KSchema* schema = db->FindSchema(table.tableId))
            table.registerForms(*schema);
}
