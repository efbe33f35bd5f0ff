/*
 * Hands the stored unit settings to the VLib number formatting: one pass over a table of unit and
 * decimals pairs, then the pounds-and-ounces flag. The flag and the date format are read at the
 * time of the call, so a later change to them takes effect when ApplyUnitOptions runs again.
 */
#include "Zymora2/document/options/ZYUnitOptions.h"

#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VNumberConventions.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"

namespace {

struct UnitDecimals {
    OptionId unit;
    OptionId decimals;
};

// A new display unit needs a row here, or RegisterUnitOptions does not bind its decimals.
const UnitDecimals kUnitDecimals[] = {
    {OPT_UNIT_VOLUME, OPT_DECIMALS_VOLUME},
    {OPT_UNIT_WEIGHT, OPT_DECIMALS_WEIGHT},
    {OPT_UNIT_HOP_WEIGHT, OPT_DECIMALS_HOP_WEIGHT},
    {OPT_UNIT_SMALL_VOLUME, OPT_DECIMALS_SMALL_VOLUME},
    {OPT_UNIT_MASH_VOLUME, OPT_DECIMALS_MASH_VOLUME},
    {OPT_UNIT_TEMPERATURE, OPT_DECIMALS_TEMPERATURE},
    {OPT_UNIT_PRESSURE, OPT_DECIMALS_PRESSURE},
    {OPT_UNIT_GRAVITY, OPT_DECIMALS_GRAVITY},
    {OPT_UNIT_COLOR, OPT_DECIMALS_COLOR},
    {OPT_UNIT_REFRACTOMETER, OPT_DECIMALS_REFRACTOMETER},
    // The starter volume has its own decimals option as well.
    {OPT_UNIT_STARTER_VOLUME, OPT_DECIMALS_STARTER_VOLUME},
};

}  // namespace

void RegisterUnitOptions() {
    for (const UnitDecimals& pair : kUnitDecimals)
        VSetUnitOptionDecimals(pair.unit, pair.decimals);
    VSetPoundsOunces(VOptionInt(OPT_POUNDS_OUNCES) != 0);
}

void ApplyUnitOptions(KDb* db) {
    RegisterUnitOptions();
    if (db)
        db->dateFormat = VOptionInt(OPT_DATE_FORMAT);
}
