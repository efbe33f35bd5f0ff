/*
 * Answers a unit's name, decimals and category from a constant table indexed by unit code, and
 * finds the code for a typed name. Beside the table it keeps one map for the whole program, which
 * pairs the option holding a unit with the option holding its decimals. VGetUnitOptionDecimals
 * asks that map first and falls back on the table. Codes outside the table give an empty name or
 * 0.
 */
#include "VLib/core/text/VUnits.h"

#include <map>

#include "VLib/core/resources/VOptionLookup.h"

namespace {

// Rows are found by position alone, so a new unit belongs at the place of its code. A row too few
// still compiles and leaves the last one with a null name.
struct UnitInfo {
    const char* name;
    int decimals;
    // UNITCAT_ bits; 0 means that the unit belongs to no category.
    int category;
};

constexpr int kWeightAndVolume = UNITCAT_WEIGHT | UNITCAT_VOLUME;

// Indexed by unit code.
constexpr UnitInfo kUnits[UNIT_COUNT] = {
    {"", 0, 0},
    {"C", 1, UNITCAT_TEMPERATURE},
    {"F", 1, UNITCAT_TEMPERATURE},
    {"SG", 3, UNITCAT_GRAVITY},
    {"Plato", 2, UNITCAT_GRAVITY},
    {"PSI", 2, UNITCAT_PRESSURE},
    {"KPA", 1, UNITCAT_PRESSURE},
    {"kg", 2, UNITCAT_WEIGHT},
    {"lb", 2, UNITCAT_WEIGHT},
    {"oz", 2, kWeightAndVolume},
    {"g", 1, UNITCAT_WEIGHT},
    {"Cup", 2, UNITCAT_VOLUME},
    {"pt", 2, UNITCAT_VOLUME},
    {"qt", 2, UNITCAT_VOLUME},
    {"gal", 2, UNITCAT_VOLUME},
    {"ml", 1, UNITCAT_VOLUME},
    {"l", 2, UNITCAT_VOLUME},
    {"12 oz", 2, UNITCAT_VOLUME},
    {"mins", 0, UNITCAT_TIME},
    {"hours", 0, UNITCAT_TIME},
    {"days", 0, UNITCAT_TIME},
    {"weeks", 0, UNITCAT_TIME},
    {"months", 0, UNITCAT_TIME},
    {"Imp oz", 2, UNITCAT_VOLUME},
    {"Imp pt", 2, UNITCAT_VOLUME},
    {"Imp qt", 2, UNITCAT_VOLUME},
    {"Imp gal", 2, UNITCAT_VOLUME},
    {"Imp Barrel", 2, UNITCAT_VOLUME},
    {"Barrel", 2, UNITCAT_VOLUME},
    {"SRM", 1, UNITCAT_COLOR},
    {"EBC", 1, UNITCAT_COLOR},
    {"Brix", 2, UNITCAT_REFRACTION},
    {"RI", 4, UNITCAT_REFRACTION},
    {"mg", 0, UNITCAT_WEIGHT},
    {"tsp", 2, UNITCAT_VOLUME},
    {"tbsp", 2, UNITCAT_VOLUME},
    {"22 oz", 2, UNITCAT_VOLUME},
    {"bar", 2, UNITCAT_PRESSURE},
    {"atm", 2, UNITCAT_PRESSURE},
    {"fl oz", 2, UNITCAT_VOLUME},
    {"K", 2, UNITCAT_TEMPERATURE},
    {"pkg", 0, UNITCAT_WEIGHT},
    {"hg", 2, UNITCAT_WEIGHT},
};

// Names people type besides the table's own, tried in this order.
struct ExtraName {
    const char* name;
    int unit;
};

constexpr ExtraName kExtraNames[] = {
    {"ioz", UNIT_IMP_OZ},
    {"iqt", UNIT_IMP_QT},
    {"ipt", UNIT_IMP_PT},
    {"igal", UNIT_IMP_GAL},
    {"ibarrel", UNIT_IMP_BARREL},
    {"ibbl", UNIT_IMP_BARREL},
    {"p", UNIT_PLATO},
    {"gm", UNIT_G},
    {"hg", UNIT_HG},
    {"lbs", UNIT_LB},
    {"pint", UNIT_PT},
    {"pints", UNIT_PT},
    {"quart", UNIT_QT},
    {"quarts", UNIT_QT},
    {"gals", UNIT_GAL},
    {"mls", UNIT_ML},
    {"cans", UNIT_BOTTLE_12OZ},
    {"can", UNIT_BOTTLE_12OZ},
};

bool IsKnown(int unit) { return unit >= 0 && unit < UNIT_COUNT; }

// Built on the first call, so pairs can be set however early in the program's start. Callers get
// the shared map itself, not a copy.
std::map<int, int>& DecimalsOptions() {
    static std::map<int, int> pairs;
    return pairs;
}

}  // namespace

wxString VUnitName(int unit) { return IsKnown(unit) ? wxString(kUnits[unit].name) : wxString(); }

int VUnitDecimals(int unit) { return IsKnown(unit) ? kUnits[unit].decimals : 0; }

int VUnitCategory(int unit) { return IsKnown(unit) ? kUnits[unit].category : 0; }

int VParseUnitName(const wxString& name) {
    if (name.empty())
        return UNIT_NONE;
    // Starts at 1 because row 0 has the empty name of UNIT_NONE. Case is ignored and the first
    // match wins, the table before the extra names: «LBS» misses «lb» here and is found below.
    for (int unit = 1; unit < UNIT_COUNT; ++unit) {
        if (name.IsSameAs(kUnits[unit].name, false))
            return unit;
    }
    for (const ExtraName& extra : kExtraNames) {
        if (name.IsSameAs(extra.name, false))
            return extra.unit;
    }
    return UNIT_NONE;
}

void VSetUnitOptionDecimals(int unitOptionId, int decimalsOptionId) {
    // A second call for the same unit option replaces the earlier pair.
    DecimalsOptions()[unitOptionId] = decimalsOptionId;
}

int VFindUnitOptionDecimals(int unitOptionId) {
    // find, unlike [], adds no entry for an unknown id. Since 0 reports a missing pair, 0 cannot
    // serve as a decimals option's id.
    const auto found = DecimalsOptions().find(unitOptionId);
    return found == DecimalsOptions().end() ? 0 : found->second;
}

int VGetUnitOptionDecimals(int unitOptionId) {
    const int decimalsOptionId = VFindUnitOptionDecimals(unitOptionId);
    if (decimalsOptionId != 0)
        return VOptionInt(decimalsOptionId);
    // The unit option's value is itself a unit code: with UNIT_SG stored there the answer is 3.
    return VUnitDecimals(VOptionInt(unitOptionId));
}

void VClearUnitOptionDecimals() { DecimalsOptions().clear(); }
