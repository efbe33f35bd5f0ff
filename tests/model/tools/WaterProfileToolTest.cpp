// The water profile tool through its record: the ppm each salt adds, the mix
// of source and dilution water, its difference from the target, the salts
// a solve writes and a reset.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VLib/core/brewing/VSaltSolver.h"
#include "VLib/core/data/KData.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/tools/ZYWaterProfileTool.h"
#include "support/RecordUnitFixture.h"

namespace {

// Ions and salts of the tool by name.
constexpr int Source(int ion) { return WaterIonField(WPROF_SOURCE_IONS, ion); }
// Usable in the tables below because these are constant expressions. The index has to be one of
// the six ions; the base constant picks the block.
constexpr int Dilution(int ion) { return WaterIonField(WPROF_DILUTION_IONS, ion); }
constexpr int Target(int ion) { return WaterIonField(WPROF_TARGET_IONS, ion); }
constexpr int Result(int ion) { return WaterIonField(WPROF_RESULT_IONS, ion); }
constexpr int Difference(int ion) { return WaterIonField(WPROF_DIFFERENCE_IONS, ion); }
constexpr int Salt(int salt) { return WaterSaltField(salt); }

// Salt amounts are stored in ounces: 1 / 28.3495 = 0.0352740.
constexpr double kOneGramOz = 0.0352740;

struct Value {
    int fieldId;
    double value;
};

struct ProfileCase {
    const char* what;
    std::vector<Value> inputs;
    std::vector<Value> expected;
};

// A gram of gypsum in a gallon adds 61.5 ppm calcium, so 10 in the source becomes 71.5. In the
// second case 0.176370 ounces is 5 g in the default 5 gallons, again 61.5, and 3 g of calcium
// chloride adds 43.2. Calcium is then 20 + 61.5 + 43.2 = 124.7, which is 24.7 over the target of
// 100. With no water the ppm stays finite: 6150 is 61.5 x 100, as for a hundredth of a gallon,
// while the mixed ions are 0.
const ProfileCase kCases[] = {
    {"1 g of gypsum in a gallon",
     {{WPROF_SOURCE_VOLUME, 128},
      {Source(VION_CALCIUM), 10},
      {Source(VION_SULFATE), 5},
      {Salt(VSALT_GYPSUM), kOneGramOz}},
     {{7802, 61.5}, {7803, 147.4}, {Result(VION_CALCIUM), 71.5}, {Result(VION_SULFATE), 152.4}}},
    {"gypsum and calcium chloride in 5 gallons, against a target",
     {{Source(VION_CALCIUM), 20},
      {Source(VION_SULFATE), 10},
      {Source(VION_CHLORIDE), 15},
      {Salt(VSALT_GYPSUM), 0.176370},
      {Salt(VSALT_CALCIUM_CHLORIDE), 0.105822},
      {Target(VION_CALCIUM), 100},
      {Target(VION_SULFATE), 150},
      {Target(VION_CHLORIDE), 50}},
     {{7802, 61.5},
      {7808, 43.2},
      {7803, 147.4},
      {7809, 76.44},
      {Result(VION_CALCIUM), 124.7},
      {Result(VION_SULFATE), 157.4},
      {Result(VION_CHLORIDE), 91.44},
      {Result(VION_MAGNESIUM), 0},
      {Difference(VION_CALCIUM), 24.7},
      {Difference(VION_SULFATE), 7.4},
      {Difference(VION_CHLORIDE), 41.44}}},
    {"every salt's ppm per gram in a gallon",
     {{WPROF_SOURCE_VOLUME, 128},
      {Salt(VSALT_TABLE_SALT), kOneGramOz},
      {Salt(VSALT_EPSOM), kOneGramOz},
      {Salt(VSALT_BAKING_SODA), kOneGramOz},
      {Salt(VSALT_CHALK), kOneGramOz}},
     {{7804, 103.9}, {7805, 165}, {7806, 26.1}, {7807, 103}, {7810, 72}, {7811, 190}, {7812, 105.8}, {7813, 158.4}}},
    {"half diluted",
     {{WPROF_DILUTION_VOLUME, 640}, {Source(VION_CALCIUM), 100}, {Dilution(VION_CALCIUM), 0}},
     {{Result(VION_CALCIUM), 50}}},
    {"no water at all",
     {{WPROF_SOURCE_VOLUME, 0},
      {Source(VION_CALCIUM), 100},
      {Dilution(VION_SODIUM), 30},
      {Salt(VSALT_GYPSUM), kOneGramOz}},
     {{7802, 6150},
      {Result(VION_CALCIUM), 0},
      {Result(VION_MAGNESIUM), 0},
      {Result(VION_SODIUM), 0},
      {Result(VION_SULFATE), 0},
      {Result(VION_CHLORIDE), 0},
      {Result(VION_BICARBONATE), 0}}},
};

class WaterProfileTool : public RecordUnitFixture {
protected:
    WaterProfileTool() {
        DefineSchemas(&db, ApplicationSchemaDefiners());
        CreateTables(&db);
    }

    // The tool's record, fresh for each case.
    KData FreshTool() {
        // Drops the previous case's record, so salts and ions it set cannot add to the next mix.
        KData(&db, db.GetTableList(TABLE_TOOLS)).ClearList(true);
        return KData(&db, FindToolRecord(&db, TOOL_WATER_PROFILE));
    }
};

// The tolerance is relative, with 1e-9 added so that an expected 0 still has some room. At the
// default, 124.7 may be off by about 0.0125.
void ExpectNear(const KData& tool, const Value& expected, double relative = 1e-4) {
    const double value = tool.GetDouble(expected.fieldId);
    EXPECT_TRUE(std::isfinite(value)) << expected.fieldId;
    EXPECT_NEAR(value, expected.value, std::abs(expected.value) * relative + 1e-9) << expected.fieldId;
}

}  // namespace

TEST_F(WaterProfileTool, SaltsMixAndDifferencesFollowTheRecord) {
    for (const ProfileCase& item : kCases) {
        SCOPED_TRACE(item.what);
        KData tool = FreshTool();
        ASSERT_TRUE(tool.IsValid());
        for (const Value& input : item.inputs)
            tool.SetDouble(input.fieldId, input.value);
        for (const Value& expected : item.expected)
            ExpectNear(tool, expected);
    }
}

TEST_F(WaterProfileTool, SolveWritesTheSaltsThatReachTheTargetAndNoneBelowTheMix) {
    KData tool = FreshTool();
    // These targets are what one gram of gypsum per gallon adds to water without ions. The default
    // 5 gallons need 5 g, so the solve has to write 0.176370 ounces.
    tool.SetDouble(Target(VION_CALCIUM), 61.5);
    tool.SetDouble(Target(VION_SULFATE), 147.4);
    // An ounce of chalk is left in the record beforehand to show that a solve replaces old amounts
    // and does not build on them.
    tool.SetDouble(Salt(VSALT_CHALK), 1);
    SolveWaterProfileSalts(tool);
    EXPECT_NEAR(tool.GetDouble(Salt(VSALT_GYPSUM)), 0.176370, 1e-6);
    for (int salt = VSALT_TABLE_SALT; salt < VSALT_COUNT; ++salt)
        EXPECT_NEAR(tool.GetDouble(Salt(salt)), 0, 1e-6) << salt << ": the old amounts count for nothing";
    EXPECT_NEAR(tool.GetDouble(Difference(VION_CALCIUM)), 0, 1e-3);

    // A mix already above the target in every ion takes no salt.
    for (int ion = 0; ion < VION_COUNT; ++ion) {
        tool.SetDouble(Source(ion), 200);
        tool.SetDouble(Target(ion), 100);
    }
    // Diluting 640 at 200 ppm with 640 at 0 brings the mix to 100 in each ion, level with the
    // target. The solve thus has no gap left to fill.
    tool.SetDouble(WPROF_DILUTION_VOLUME, 640);
    SolveWaterProfileSalts(tool);
    // Gypsum is included this time: the amount written by the first solve has to go back to
    // exactly 0.
    for (int salt = 0; salt < VSALT_COUNT; ++salt)
        EXPECT_EQ(tool.GetDouble(Salt(salt)), 0) << salt;
}

TEST_F(WaterProfileTool, ResetBringsBackTheDefaults) {
    KData tool = FreshTool();
    tool.SetDouble(WPROF_SOURCE_VOLUME, 320);
    tool.SetDouble(WPROF_DILUTION_VOLUME, 100);
    for (int name : {WPROF_SOURCE_NAME, WPROF_DILUTION_NAME, WPROF_TARGET_NAME})
        tool.SetText(name, "Soft");
    // One index serves for both the ions and the salts, six of each. The result ions are left out
    // because they are computed, not entered.
    for (int i = 0; i < 6; ++i) {
        for (int first : {WPROF_SOURCE_IONS, WPROF_DILUTION_IONS, WPROF_TARGET_IONS})
            tool.SetDouble(WaterIonField(first, i), 42);
        tool.SetDouble(Salt(i), 0.5);
    }
    ResetWaterProfileTool(tool);
    EXPECT_EQ(tool.GetDouble(WPROF_SOURCE_VOLUME), 640);
    EXPECT_EQ(tool.GetDouble(WPROF_DILUTION_VOLUME), 0);
    for (int name : {WPROF_SOURCE_NAME, WPROF_DILUTION_NAME, WPROF_TARGET_NAME})
        EXPECT_EQ(tool.GetText(name), "") << name;
    // The result ions are read as well: they were never written, so their 0 shows that they are
    // recomputed from the cleared inputs.
    for (int i = 0; i < 6; ++i) {
        for (int first : {WPROF_SOURCE_IONS, WPROF_DILUTION_IONS, WPROF_TARGET_IONS, WPROF_RESULT_IONS})
            EXPECT_EQ(tool.GetDouble(WaterIonField(first, i)), 0) << first << " " << i;
        EXPECT_EQ(tool.GetDouble(Salt(i)), 0) << i;
    }
}
