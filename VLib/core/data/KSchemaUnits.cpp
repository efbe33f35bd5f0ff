// Choice lists of unit names, one per unit category.
#include <map>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"

namespace {

// Built on the first call and kept until the program ends, so pointers into the map stay valid
// between calls.
const std::map<int, wxArrayString>& UnitNameLists() {
    static const std::map<int, wxArrayString> lists = [] {
        std::map<int, wxArrayString> built;
        // Creates an empty list for each offered category; the count test below then drops units
        // of any other category.
        for (int category : {UNITCAT_TEMPERATURE, UNITCAT_PRESSURE, UNITCAT_GRAVITY, UNITCAT_COLOR, UNITCAT_WEIGHT,
                             UNITCAT_VOLUME, UNITCAT_REFRACTION})
            built[category];
        for (int unit = 1; unit < UNIT_COUNT; ++unit) {
            const int category = VUnitCategory(unit);
            // A unit whose category carries both bits goes into the weight list and the volume
            // list.
            if (category == (UNITCAT_WEIGHT | UNITCAT_VOLUME)) {
                built[UNITCAT_WEIGHT].Add(VUnitName(unit));
                built[UNITCAT_VOLUME].Add(VUnitName(unit));
            } else if (built.count(category)) {
                built[category].Add(VUnitName(unit));
            }
        }
        return built;
    }();
    return lists;
}

}  // namespace

const wxArrayString* KSchema::GetUnitChoices(int unitCategory) {
    // The combined value has no list of its own, so it gets the weight list; a category without a
    // list gives nullptr.
    if (unitCategory == (UNITCAT_WEIGHT | UNITCAT_VOLUME))
        unitCategory = UNITCAT_WEIGHT;
    const auto& lists = UnitNameLists();
    auto found = lists.find(unitCategory);
    return found == lists.end() ? nullptr : &found->second;
}
