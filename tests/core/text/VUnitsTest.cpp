/*
 * Pins down the unit table, unit names, conversions and the decimals chosen for displayed values.
 * The table tests establish which category each code has, and the conversion tests build on that,
 * since the categories of both units decide which rule VConvertUnit applies. Most conversions run
 * through one helper with a tolerance, while exact rules of the per-category functions are called
 * directly. The last two tests cover a registry that links a unit option to a decimals option,
 * which reads its values from the current options.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "VLib/core/text/VUnits.h"
#include "support/ScopedNumberState.h"
#include "support/TestOptions.h"

namespace {

// One call of VConvertUnit in its argument order, with the result it must give.
struct Conversion {
    int from;
    int to;
    double value;
    double expected;
};

void ExpectConversions(const std::vector<Conversion>& cases) {
    for (const Conversion& c : cases) {
        // The tolerance is relative for large results and absolute for small ones: 43200 may be
        // off by 0.0000432, while anything up to 1 in size may be off by 1e-9. Without the floor
        // of 1, an expected 0 would allow no rounding error.
        EXPECT_NEAR(VConvertUnit(c.from, c.to, c.value), c.expected, 1e-9 * std::fmax(1, std::fabs(c.expected)))
            << c.value << " from " << c.from << " to " << c.to;
    }
}

}  // namespace

// Categories are bit flags, which is how UNIT_OZ can be a weight and a volume at once. The
// comparison is for equality, so a unit that gains an extra bit fails as well.
TEST(VUnitsTable, EveryCodeBelongsToItsCategory) {
    const struct {
        int category;
        std::vector<int> units;
    } categories[] = {
        {UNITCAT_TEMPERATURE, {UNIT_C, UNIT_F, UNIT_K}},
        {UNITCAT_PRESSURE, {UNIT_PSI, UNIT_KPA, UNIT_BAR, UNIT_ATM}},
        {UNITCAT_GRAVITY, {UNIT_SG, UNIT_PLATO}},
        {UNITCAT_COLOR, {UNIT_SRM, UNIT_EBC}},
        {UNITCAT_WEIGHT, {UNIT_KG, UNIT_LB, UNIT_G, UNIT_MG, UNIT_PKG, UNIT_HG}},
        {UNITCAT_WEIGHT | UNITCAT_VOLUME, {UNIT_OZ}},
        {UNITCAT_VOLUME,
         {UNIT_CUP, UNIT_PT, UNIT_QT, UNIT_GAL, UNIT_ML, UNIT_L, UNIT_BOTTLE_12OZ, UNIT_IMP_OZ, UNIT_IMP_PT,
          UNIT_IMP_QT, UNIT_IMP_GAL, UNIT_IMP_BARREL, UNIT_BARREL, UNIT_TSP, UNIT_TBSP, UNIT_BOTTLE_22OZ, UNIT_FL_OZ}},
        {UNITCAT_TIME, {UNIT_MINS, UNIT_HOURS, UNIT_DAYS, UNIT_WEEKS, UNIT_MONTHS}},
        {UNITCAT_REFRACTION, {UNIT_BRIX, UNIT_RI}},
        {0, {UNIT_NONE}},
    };
    // A set ignores repeats, so its size is the number of distinct codes. The groups hold 43 of
    // them, and a code added to the table without being listed here breaks the final count.
    std::set<int> listed;
    for (const auto& category : categories) {
        for (int unit : category.units) {
            EXPECT_EQ(VUnitCategory(unit), category.category) << "unit " << unit;
            listed.insert(unit);
        }
    }
    EXPECT_EQ(listed.size(), static_cast<size_t>(UNIT_COUNT)) << "every code is listed";
}

TEST(VUnitsTable, NamesAndDecimals) {
    const struct {
        int unit;
        const char* name;
        int decimals;
    } cases[] = {
        {UNIT_NONE, "", 0},
        {UNIT_C, "C", 1},
        {UNIT_SG, "SG", 3},
        {UNIT_PLATO, "Plato", 2},
        {UNIT_KPA, "KPA", 1},
        {UNIT_G, "g", 1},
        {UNIT_BOTTLE_12OZ, "12 oz", 2},
        {UNIT_MINS, "mins", 0},
        {UNIT_IMP_BARREL, "Imp Barrel", 2},
        {UNIT_RI, "RI", 4},
        {UNIT_MG, "mg", 0},
        {UNIT_FL_OZ, "fl oz", 2},
        {UNIT_K, "K", 2},
        {UNIT_PKG, "pkg", 0},
        {UNIT_HG, "hg", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VUnitName(c.unit), c.name);
        EXPECT_EQ(VUnitDecimals(c.unit), c.decimals) << c.name;
    }
    // Codes outside the table must give an empty name, no decimals and no category instead of
    // reading past its ends. UNIT_COUNT itself is the first code after the last valid one.
    for (int unknown : {-1, static_cast<int>(UNIT_COUNT), 44, 1000}) {
        EXPECT_EQ(VUnitName(unknown), "");
        EXPECT_EQ(VUnitDecimals(unknown), 0);
        EXPECT_EQ(VUnitCategory(unknown), 0);
    }
}

// Reading every name back to its own code also proves that no two units share a name, even when
// case is ignored, since one of the two would come back as the other.
TEST(VParseUnitName, EveryTableNameReadsBackInAnyCase) {
    for (int unit = 1; unit < UNIT_COUNT; ++unit) {
        EXPECT_EQ(VParseUnitName(VUnitName(unit)), unit) << VUnitName(unit);
        EXPECT_EQ(VParseUnitName(VUnitName(unit).Upper()), unit) << VUnitName(unit);
    }
}

// Accepted aliases in mixed case come first, then texts that must give UNIT_NONE. The match is
// exact apart from case: a trailing blank as in "lb " or a missing one as in "floz" is enough to
// fail.
TEST(VParseUnitName, SpokenFormsAndUnknownNames) {
    const struct {
        const char* name;
        int unit;
    } cases[] = {
        {"LB", UNIT_LB},
        {"lbs", UNIT_LB},
        {"Lbs", UNIT_LB},
        {"lb", UNIT_LB},
        {"Gal", UNIT_GAL},
        {"gals", UNIT_GAL},
        {"fl oz", UNIT_FL_OZ},
        {"ibbl", UNIT_IMP_BARREL},
        {"IBarrel", UNIT_IMP_BARREL},
        {"igal", UNIT_IMP_GAL},
        {"ioz", UNIT_IMP_OZ},
        {"iqt", UNIT_IMP_QT},
        {"ipt", UNIT_IMP_PT},
        {"p", UNIT_PLATO},
        {"gm", UNIT_G},
        {"pint", UNIT_PT},
        {"Pints", UNIT_PT},
        {"quart", UNIT_QT},
        {"QUARTS", UNIT_QT},
        {"mls", UNIT_ML},
        {"can", UNIT_BOTTLE_12OZ},
        {"cans", UNIT_BOTTLE_12OZ},
        {"", UNIT_NONE},
        {"furlong", UNIT_NONE},
        {"floz", UNIT_NONE},
        {"lb ", UNIT_NONE},
        {"5", UNIT_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VParseUnitName(c.name), c.unit) << '"' << c.name << '"';
}

// A gravity of 1050 counts as points and is divided by 1000 first, but 990 and 1300 stay as they
// are. Towards or from a unit without a category, the value is a percentage of potential, where
// 100 stands for 1.046: 50 gives 1 + 0.5 * 0.046 = 1.023. Going back, the percentage is held
// between 0 and 100, so 0.99 gives 0 and 1.2 gives 100. 259 Plato would divide by zero in 259 /
// (259 - P), and the result is 0 instead.
TEST(VConvertUnit, GravityPointsAndPotential) {
    ExpectConversions({
        {UNIT_SG, UNIT_SG, 1050, 1.05},
        {UNIT_SG, UNIT_SG, 990, 990},
        {UNIT_SG, UNIT_SG, 1300, 1300},
        {UNIT_PLATO, UNIT_SG, 1050, 259 / (259 - 1.05)},
        {UNIT_NONE, UNIT_SG, 50, 1.023},
        {UNIT_SG, UNIT_NONE, 1.023, 50},
        {UNIT_SG, UNIT_NONE, 0.99, 0},
        {UNIT_SG, UNIT_NONE, 1.2, 100},
        {UNIT_PLATO, UNIT_NONE, 12, 1.00552},
        {44, UNIT_SG, 5, 1.0023},  // an unknown code has no category: potential
        {UNIT_KG, 43, 5, 5},
        {UNIT_SG, UNIT_PLATO, 1.05, 259 - 259 / 1.05},
        {UNIT_SG, UNIT_PLATO, 0, -668.982},
        {UNIT_PLATO, UNIT_SG, 259, 0},
    });
}

// The expected values fix the constants, including their rounding: Kelvin is offset by 273, and a
// month is 30 days, so 30 * 24 * 60 = 43200 minutes. Some directions use factors of their own. A
// pound is 453.592 grams, for instance, while 16 ounces at 28.349523125 make 453.59237, so
// changing one factor to match another breaks a row here.
TEST(VConvertUnit, KnownValuesOfEveryCategory) {
    ExpectConversions({
        {UNIT_C, UNIT_K, 100, 373},
        {UNIT_K, UNIT_F, 373, 212},
        {UNIT_F, UNIT_C, 212, 100},
        {UNIT_C, UNIT_F, -40, -40},
        {UNIT_PSI, UNIT_KPA, 1, 6.8947624},
        {UNIT_KPA, UNIT_PSI, 6.8947625, 1},
        {UNIT_BAR, UNIT_PSI, 1, 100 / 6.8947625},
        {UNIT_ATM, UNIT_BAR, 1, 1.01325},
        {UNIT_SRM, UNIT_EBC, 10, 19.7},
        {UNIT_EBC, UNIT_SRM, 19.7, 10},
        {UNIT_OZ, UNIT_LB, 16, 1},
        {UNIT_LB, UNIT_G, 1, 453.592},
        {UNIT_KG, UNIT_OZ, 1, 2.204623 * 16},
        {UNIT_OZ, UNIT_G, 1, 28.349523125},
        {UNIT_MG, UNIT_OZ, 28349.523125, 1},
        {UNIT_HG, UNIT_KG, 5, 0.5},
        {UNIT_G, UNIT_LB, 1000, 2.204623},
        {UNIT_OZ, UNIT_ML, 1, 29.5737},
        {UNIT_GAL, UNIT_L, 1, 128 * 29.5737 / 1000},
        {UNIT_GAL, UNIT_QT, 1, 4},
        {UNIT_BARREL, UNIT_GAL, 1, 31},
        {UNIT_IMP_GAL, UNIT_GAL, 1, 1.20095},
        {UNIT_IMP_BARREL, UNIT_IMP_GAL, 1, 36},
        {UNIT_TBSP, UNIT_TSP, 1, 3},
        {UNIT_BOTTLE_12OZ, UNIT_FL_OZ, 1, 12},
        {UNIT_BOTTLE_22OZ, UNIT_OZ, 1, 22},
        {UNIT_L, UNIT_ML, 1.5, 1500},
        {UNIT_MONTHS, UNIT_MINS, 1, 43200},
        {UNIT_WEEKS, UNIT_DAYS, 1, 7},
        {UNIT_DAYS, UNIT_WEEKS, 14, 2},
        {UNIT_MINS, UNIT_HOURS, 90, 1.5},
        {UNIT_BRIX, UNIT_RI, 0, 1.33302},
    });
    // NaN compares unequal to everything, itself included, so this case can't go through the table
    // and its EXPECT_NEAR.
    EXPECT_TRUE(std::isnan(VConvertUnit(UNIT_RI, UNIT_BRIX, 1.2))) << "below the range";
}

// UNIT_OZ carries both category bits, and the other unit settles which one counts: 16 oz make 1
// lb, yet 1 oz makes 29.5737 ml. UNIT_FL_OZ has only the volume bit, so against a pound its value
// comes back unchanged.
TEST(VConvertUnit, OuncesAreAWeightOrAVolumeByTheirPartner) {
    ExpectConversions({
        {UNIT_OZ, UNIT_LB, 16, 1},       // weight: the target is a weight
        {UNIT_OZ, UNIT_ML, 1, 29.5737},  // volume
        {UNIT_FL_OZ, UNIT_LB, 1, 1},     // fluid ounces are no weight
        {UNIT_GAL, UNIT_OZ, 1, 128},
        {UNIT_LB, UNIT_OZ, 1, 16},
    });
}

// Without a common category the number passes through unchanged. UNIT_PKG is in the weight
// category but has no factor. From kilograms the value stays 2, while hectograms are turned into
// grams on the way and leave as 100.
TEST(VConvertUnit, UnrelatedUnitsKeepTheirValue) {
    ExpectConversions({
        {UNIT_C, UNIT_LB, 20, 20},
        {UNIT_KG, UNIT_GAL, 2, 2},
        {UNIT_HG, UNIT_PKG, 1, 100},  // grams: pkg is never converted
        {UNIT_KG, UNIT_PKG, 2, 2},
        {UNIT_PKG, UNIT_KG, 3, 3},
        {UNIT_MINS, UNIT_MINS, 7, 7},
    });
}

// Each group's value is read as if it were given in each of its units in turn, converted to every
// unit of the group, and converted back. A unit paired with itself is included. UNIT_PKG is left
// out because it has no conversion.
TEST(VConvertUnit, EveryPairOfACategoryConvertsBack) {
    const struct {
        std::vector<int> units;
        double value;
    } groups[] = {
        {{UNIT_C, UNIT_F, UNIT_K}, 65},
        {{UNIT_PSI, UNIT_KPA, UNIT_BAR, UNIT_ATM}, 12.5},
        {{UNIT_SG, UNIT_PLATO}, 1.048},
        {{UNIT_SRM, UNIT_EBC}, 12.5},
        {{UNIT_KG, UNIT_LB, UNIT_OZ, UNIT_G, UNIT_MG, UNIT_HG}, 12.5},
        {{UNIT_OZ, UNIT_FL_OZ, UNIT_CUP, UNIT_PT, UNIT_QT, UNIT_GAL, UNIT_ML, UNIT_L, UNIT_BOTTLE_12OZ, UNIT_IMP_OZ,
          UNIT_IMP_PT, UNIT_IMP_QT, UNIT_IMP_GAL, UNIT_IMP_BARREL, UNIT_BARREL, UNIT_TSP, UNIT_TBSP, UNIT_BOTTLE_22OZ},
         12.5},
        {{UNIT_MINS, UNIT_HOURS, UNIT_DAYS, UNIT_WEEKS, UNIT_MONTHS}, 12.5},
        {{UNIT_BRIX, UNIT_RI}, 12.5},
    };
    for (const auto& group : groups) {
        for (int from : group.units) {
            for (int to : group.units) {
                const double there = VConvertUnit(from, to, group.value);
                // The margin is wider than in the other tests because the two directions don't use
                // exactly inverse factors. Grams to pounds and back is off by about 6e-7 of the
                // value, well within 1e-5.
                EXPECT_NEAR(VConvertUnit(to, from, there), group.value, group.value * 1e-5)
                    << "from " << from << " to " << to << " and back";
            }
        }
    }
}

// Called directly, the functions skip the category check of VConvertUnit, so a target of another
// category shows the intermediate unit. Four quarts come back as 1 gallon, a week as 168 hours and
// 2 bar as 200 kPa. Others return the input as it is. Code that calls these functions itself has
// to pass matching units.
TEST(VConvertCategories, DirectCallsFollowTheirOwnRules) {
    EXPECT_DOUBLE_EQ(VConvertTemperature(UNIT_C, UNIT_PSI, 5), 5);
    EXPECT_DOUBLE_EQ(VConvertVolume(UNIT_QT, UNIT_KG, 4), 1) << "gallons";
    EXPECT_DOUBLE_EQ(VConvertTime(UNIT_WEEKS, UNIT_C, 1), 168) << "hours";
    EXPECT_DOUBLE_EQ(VConvertTime(UNIT_DAYS, UNIT_C, 2), 48) << "hours";
    EXPECT_DOUBLE_EQ(VConvertTime(UNIT_MINS, UNIT_C, 30), 30);
    EXPECT_DOUBLE_EQ(VConvertWeight(UNIT_KG, UNIT_FL_OZ, 2), 2);
    EXPECT_DOUBLE_EQ(VConvertWeight(UNIT_G, UNIT_C, 2), 2);
    EXPECT_DOUBLE_EQ(VConvertWeight(UNIT_HG, UNIT_C, 2), 200) << "grams";
    EXPECT_DOUBLE_EQ(VConvertPressure(UNIT_BAR, UNIT_C, 2), 200) << "kPa";
    EXPECT_DOUBLE_EQ(VConvertPressure(UNIT_C, UNIT_BAR, 2), 2);
    EXPECT_DOUBLE_EQ(VConvertColor(UNIT_SRM, UNIT_C, 2), 2);
    EXPECT_DOUBLE_EQ(VConvertGravity(UNIT_SG, UNIT_C, 2), 2);
    EXPECT_DOUBLE_EQ(VConvertRefraction(UNIT_BRIX, UNIT_C, 2), 2);
    EXPECT_NEAR(VConvertPotential(UNIT_SG, UNIT_NONE, 1.046), 100, 1e-9);
    EXPECT_NEAR(VConvertPotential(UNIT_NONE, UNIT_SG, 100), 1.046, 1e-12);
    EXPECT_DOUBLE_EQ(VPoundsToKg(2), 0.907184);
    EXPECT_DOUBLE_EQ(VKgToPounds(2), 4.409246);
    EXPECT_DOUBLE_EQ(VSgToPlato(1.05), 259 - 259 / 1.05);
    EXPECT_DOUBLE_EQ(VPlatoToSg(12), 259.0 / 247);
}

// Follows one unit option through its states: unregistered, where the decimals come from the unit
// it currently holds, then registered, where the value of the paired option wins over the unit's
// default.
TEST(VUnitOptionDecimals, RegisteredOptionOrTheUnitsDefault) {
    ScopedNumberState state;
    TestOptions options;
    const int temperatureUnit = 7516, temperatureDecimals = 7907;
    options.SetInt(temperatureUnit, UNIT_F);
    options.SetInt(temperatureDecimals, 3);

    // 0 means that no decimals option is registered for this unit option, so the table's decimals
    // for the unit apply: 1 for F and 4 for RI.
    EXPECT_EQ(VFindUnitOptionDecimals(temperatureUnit), 0);
    EXPECT_EQ(VGetUnitOptionDecimals(temperatureUnit), 1) << "decimals of F";
    options.SetInt(temperatureUnit, UNIT_RI);
    EXPECT_EQ(VGetUnitOptionDecimals(temperatureUnit), 4);
    options.SetInt(temperatureUnit, 77);
    EXPECT_EQ(VGetUnitOptionDecimals(temperatureUnit), 0) << "unknown unit";

    // From here on the unit is ignored. It still holds the unknown code 77, which gave 0 decimals
    // a moment ago, and the result is now the 3 stored in the paired option.
    VSetUnitOptionDecimals(temperatureUnit, temperatureDecimals);
    EXPECT_EQ(VFindUnitOptionDecimals(temperatureUnit), temperatureDecimals);
    EXPECT_EQ(VGetUnitOptionDecimals(temperatureUnit), 3);

    // Registering the same unit option again must overwrite the first pair. If it added a second
    // one, the lookup could still find the old option and return 3 instead of 5.
    VSetUnitOptionDecimals(temperatureUnit, 7909);  // replaces the pair
    options.SetInt(7909, 5);
    EXPECT_EQ(VGetUnitOptionDecimals(temperatureUnit), 5);
    EXPECT_EQ(VFindUnitOptionDecimals(7517), 0);
}

// No TestOptions object exists here, so every option reads as 0. The registered pair then gives 0
// decimals, and the unregistered option reads as a unit without decimals.
TEST(VUnitOptionDecimals, WithoutOptionsTheUnitIsNone) {
    ScopedNumberState state;
    VSetUnitOptionDecimals(7516, 7907);
    EXPECT_EQ(VOptionInt(7907), 0);
    EXPECT_EQ(VGetUnitOptionDecimals(7516), 0);
    EXPECT_EQ(VGetUnitOptionDecimals(7517), 0);
}
