/*
 * Turns one salt of a water profile into a misc item of a recipe. The item starts as a duplicate
 * of a stored Misc record or is built field by field, and both paths then meet in the same
 * calculation: the salt is scaled by volume and converted to the item's own unit. The list
 * receives the item's id.
 */
#include "Zymora2/recipe/ZYWaterAgents.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYWater.h"

namespace {

constexpr double kNoSaltVolume = 0.01;  // fl oz, so that a profile without one divides by something
constexpr double kFiveGallons = 640;    // fl oz
constexpr double kAgentPrice = 0.1;
constexpr double kAgentMinutes = 60;

// The Misc table's record of that name, copied; else a new water agent.
KData NewAgent(KDb* db, const wxString& name) {
    const KData table(db, db->GetTableList(TABLE_MISC));
    const int stored = table.IsList() ? table.FindItemByTitle(name) : 0;
    // An id of 0 means no match. A stored record is duplicated so that the amount set later goes
    // into the copy and leaves the table's record as it was.
    if (stored != 0)
        return KData(db, KData(db, stored).Duplicate());
    KData agent(db, db->FindSchema(TABLE_MISC));
    agent.SetText(MISC_NAME, name);
    agent.SetInt(MISC_TYPE, MISCTYPE_WATER_AGENT);
    agent.SetInt(MISC_AMOUNT_UNIT, MISCUNIT_G);
    agent.SetDouble(MISC_BATCH_SIZE, kFiveGallons);
    agent.SetDouble(MISC_PRICE, kAgentPrice);
    agent.SetInt(MISC_USE, MISCUSE_MASH);
    agent.SetDouble(MISC_TIME, kAgentMinutes);
    agent.SetInt(MISC_TIME_UNIT, MISCTIME_MINS);
    agent.SetText(MISC_NOTES, name);
    return agent;
}

}  // namespace

void AddWaterAgents(const KData& recipe, KData& list, const KData& water, int saltFieldId, int nameTextId) {
    const double salt = water.GetDouble(saltFieldId);
    if (VIsZero(salt))
        return;
    KData agent = NewAgent(recipe.GetDb(), GetResText(nameTextId));
    if (!agent.IsValid())
        return;
    double saltVolume = water.GetDouble(WATER_SALT_VOLUME);
    if (VIsZero(saltVolume))
        saltVolume = kNoSaltVolume;
    // A profile with 0.2 oz of salt for 640 fl oz gives 0.1 oz when the recipe takes 320 fl oz of
    // the water.
    const double ounces = salt * water.GetDouble(WATER_AMOUNT_VOLUME) / saltVolume;
    const int unit = MiscAmountUnitCode(agent);
    agent.SetDouble(MISC_AMOUNT,
                    VUnitCategory(unit) == UNITCAT_WEIGHT ? VConvertWeight(UNIT_OZ, unit, ounces) : ounces);
    list.AddItem(agent.GetId());
}
