// The brewing tools' results, read through their records as the pages show
// them, with US display units.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/tools/ZYConverterTools.h"
#include "Zymora2/tools/ZYFinishedBeerTools.h"
#include "Zymora2/tools/ZYMashTools.h"
#include "Zymora2/tools/ZYMeasurementTools.h"
#include "support/RecordUnitFixture.h"

namespace {

// An input: a stored value, or text typed into a field in its shown unit.
struct Input {
    int fieldId;
    double value;
    // When set, this text goes through ParseField and value is ignored, which is why the typed
    // rows carry a 0 there.
    const char* typed = nullptr;
};

struct Expected {
    int fieldId;
    double value;
};

struct ToolCase {
    const char* what;
    int toolId;
    std::vector<Input> inputs;
    std::vector<Expected> expected;
    double refractometerFactor = 1.04;
};

// Inputs go on top of the record's defaults, so a row with none tests the defaults themselves. For
// 70 F, (70 - 32) / 1.8 gives 21.1111 C, and adding 273 gives 294.111 K. Diluting counts the
// second volume as plain water: 640 x 12 / 896 = 8.571 points, or 1.008571. Blending counts its
// gravity too: (640 x 12 + 256 x 8) / 896 = 10.857 points. A negative addition leaves the first
// gravity as it was, and no volume at all gives 1, not a division by zero.
const ToolCase kCases[] = {
    {"70 F", TOOL_TEMPERATURE, {}, {{CONV_TEMP_F, 70}, {CONV_TEMP_C, 21.1111}, {CONV_TEMP_K, 294.111}}},
    {"32 fl oz",
     TOOL_VOLUME,
     {},
     {{CONV_VOLUME_GAL, 0.25},
      {CONV_VOLUME_QT, 1},
      {CONV_VOLUME_PT, 2},
      {CONV_VOLUME_CUP, 4},
      {CONV_VOLUME_ML, 946.358},
      {CONV_VOLUME_IMP_GAL, 0.208169}}},
    {"1 kg typed",
     TOOL_WEIGHT,
     {{CONV_WEIGHT_KG, 0, "1"}},
     {{CONV_WEIGHT_OZ, 35.27397}, {CONV_WEIGHT_LB, 2.204623}, {CONV_WEIGHT_G, 1000.0}}},
    {"12 PSI",
     TOOL_PRESSURE,
     {},
     {{CONV_PRESSURE_KPA, 82.7371}, {CONV_PRESSURE_BAR, 0.827372}, {CONV_PRESSURE_ATM, 0.816552}}},
    {"1.040 SG", TOOL_SPECIFIC_GRAVITY, {}, {{CONV_GRAVITY_PLATO, 9.96154}}},
    {"10 Plato typed", TOOL_SPECIFIC_GRAVITY, {{CONV_GRAVITY_PLATO, 0, "10"}}, {{CONV_GRAVITY_SG, 1.040161}}},

    {"hydrometer at 150 F", TOOL_HYDROMETER, {}, {{HYDRO_CORRECTED, 1.059397}}},
    {"hydrometer at its calibration", TOOL_HYDROMETER, {{HYDRO_SAMPLE_TEMP, 60}}, {{HYDRO_CORRECTED, 1.040}}},

    {"wort from Brix",
     TOOL_REFRACTOMETER,
     {{REFRACT_METHOD, REFRACT_WORT_GRAVITY}},
     {{REFRACT_RESULT, 1.038556}, {REFRACT_ABV, 0}, {REFRACT_ABW, 0}}},
    {"wort with a factor of 0", TOOL_REFRACTOMETER, {}, {{REFRACT_RESULT, 0}}, 0},
    {"final gravity",
     TOOL_REFRACTOMETER,
     {{REFRACT_METHOD, REFRACT_FINAL_GRAVITY}, {REFRACT_GRAVITY, 1.050}, {REFRACT_READING, 6}},
     {{REFRACT_RESULT, 1.007664}, {REFRACT_ABV, 5.5499}, {REFRACT_ABW, 4.3875}}},
    {"original gravity",
     TOOL_REFRACTOMETER,
     {{REFRACT_METHOD, REFRACT_ORIGINAL_GRAVITY}, {REFRACT_GRAVITY, 1.010}, {REFRACT_READING, 6}},
     {{REFRACT_RESULT, 1.046440}, {REFRACT_ABV, 4.7713}, {REFRACT_ABW, 3.7632}}},

    {"dry extract up to 1.050", TOOL_GRAVITY_ADJ, {}, {{GRAVADJ_EXTRACT, 18.1818}, {GRAVADJ_WATER, 0}}},
    {"liquid extract up to 1.050", TOOL_GRAVITY_ADJ, {{GRAVADJ_EXTRACT_TYPE, 1}}, {{GRAVADJ_EXTRACT, 22.2222}}},
    {"water down to 1.030",
     TOOL_GRAVITY_ADJ,
     {{GRAVADJ_TARGET_GRAVITY, 1.030}},
     {{GRAVADJ_WATER, 213.333}, {GRAVADJ_EXTRACT, 0}}},
    {"water down to 1.000", TOOL_GRAVITY_ADJ, {{GRAVADJ_TARGET_GRAVITY, 1.0}}, {{GRAVADJ_WATER, 0}}},

    {"diluted", TOOL_DILUTION, {}, {{DILUTE_TOTAL_VOLUME, 896}, {DILUTE_GRAVITY, 1.008571}}},
    {"blended", TOOL_DILUTION, {{DILUTE_BLEND, 1}}, {{DILUTE_GRAVITY, 1.010857}}},
    {"a negative addition", TOOL_DILUTION, {{DILUTE_SECOND_VOLUME, -10}}, {{DILUTE_GRAVITY, 1.012}}},
    {"nothing at all", TOOL_DILUTION, {{DILUTE_FIRST_VOLUME, 0}, {DILUTE_SECOND_VOLUME, 0}}, {{DILUTE_GRAVITY, 1}}},

    {"10 lb of water in a 2 lb pail",
     TOOL_WEIGHT_VOL,
     {{WEIGHTVOL_FULL, 160}, {WEIGHTVOL_EMPTY, 32}},
     {{WEIGHTVOL_VOLUME, 122.7015}}},
    {"an empty pail", TOOL_WEIGHT_VOL, {}, {{WEIGHTVOL_VOLUME, 0}}},
};

// What the field's control shows: an alias in its own unit, anything else as stored.
double Shown(const KData& tool, int fieldId) {
    // Expected values follow this split. An alias is compared in its own unit, while a result such
    // as DILUTE_TOTAL_VOLUME is compared in stored fluid ounces, whatever display unit the options
    // select.
    return (tool.GetFieldFlags(fieldId) & KF_ALIAS) ? tool.GetDisplayDouble(fieldId) : tool.GetDouble(fieldId);
}

// The brew-day calculators, with the grain options of the options dialog and
// one display unit switched where a case says so.
struct BrewDayCase {
    const char* what;
    int toolId;
    std::vector<Input> inputs;
    std::vector<Expected> expected;
    // An option id, where 0 means that the row keeps the default units and unit is ignored.
    int unitOption = 0;
    int unit = 0;
    // Scales the water the grain holds back: with the default grain, 0.96 gives 0.96 x 128 =
    // 122.88 and 0.2 gives 25.6. The partial mash totals differ by the same 97.28.
    double grainAbsorption = 0.96;
};

// The hour's boil can be traced backwards: 663.552 + 27.648 + 76.8 = 768 at the start. Evaporation
// leaves 691.2, and shrinkage takes 4 percent of that, not of 768. Full shrinkage stays finite:
// 639360 is 640 / 0.001 - 640, as if 99.9 percent were lost. Adding 320 of mash water doubles the
// infusion ratio from 1.11111 to 2.22222, but only in the mode that infuses into the mash. With
// the final gravity above the original, alcohol and attenuation are 0 while the extract still
// gives calories.
const BrewDayCase kBrewDayCases[] = {
    {"extract brew",
     TOOL_WATER_NEEDED,
     {},
     {{WN_ABSORBED, 122.88},
      {WN_SHRINKAGE, 26.6667},
      {WN_PRE_BOIL, 826.667},
      {WN_SPARGE, 597.547},
      {WN_FINAL, 576},
      {WN_TOTAL, 826.667},
      {WN_BOIL_OFF_PERCENT, 11.6129}}},
    {"partial mash, thirsty grain",
     TOOL_WATER_NEEDED,
     {{WN_BREW_TYPE, 1}},
     {{WN_ABSORBED, 25.6}, {WN_SPARGE, 500.267}, {WN_TOTAL, 884.267}},
     0,
     0,
     0.2},
    {"partial mash", TOOL_WATER_NEEDED, {{WN_BREW_TYPE, 1}}, {{WN_TOTAL, 981.547}}},
    {"all shrinkage", TOOL_WATER_NEEDED, {{WN_SHRINKAGE_PERCENT, 100}}, {{WN_SHRINKAGE, 639360}}},
    {"nothing to boil",
     TOOL_WATER_NEEDED,
     {{WN_BATCH, 0}, {WN_KETTLE_LOSS, 0}, {WN_BOIL_OFF, 0}},
     {{WN_PRE_BOIL, 0}, {WN_BOIL_OFF_PERCENT, 0}}},

    {"strike water",
     TOOL_INFUSION,
     {},
     {{INFUSION_MASH_VOLUME, 410.0015}, {INFUSION_WATER_TEMP, 163.7333}, {INFUSION_RATIO, 1.11111}}},
    {"strike water in litres", TOOL_INFUSION, {}, {{INFUSION_RATIO, 2.31818}}, OPT_UNIT_MASH_VOLUME, UNIT_L},
    {"infusion into the mash",
     TOOL_INFUSION,
     {{INFUSION_MODE, INFUSION_INTO_MASH}, {INFUSION_MASH_WATER, 320}},
     {{INFUSION_WATER_TEMP, 203.7333}, {INFUSION_RATIO, 2.22222}}},
    {"water in the mash counts only when infusing into it",
     TOOL_INFUSION,
     {{INFUSION_MASH_WATER, 320}},
     {{INFUSION_MASH_VOLUME, 410.0015}, {INFUSION_RATIO, 1.11111}}},
    {"no grain", TOOL_INFUSION, {{INFUSION_GRAIN_WEIGHT, 0}}, {{INFUSION_RATIO, 0}}},

    {"two degrees up", TOOL_MASH_ADJUST, {}, {{MASHADJ_HOT_WATER, 14.4299}, {MASHADJ_RATIO, 1.16122}}},
    {"already there", TOOL_MASH_ADJUST, {{MASHADJ_TARGET_TEMP, 152}}, {{MASHADJ_HOT_WATER, 0}}},

    {"decoction", TOOL_DECOCTION, {}, {{DECOCT_VOLUME, 183.6884}, {DECOCT_RATIO, 1.11111}}},

    {"an hour's boil",
     TOOL_BOIL_OFF,
     {},
     {{BOIL_PER_HOUR, 76.8},
      {BOIL_EVAPORATED, 76.8},
      {BOIL_SHRINKAGE, 27.648},
      {BOIL_FINAL_VOLUME, 663.552},
      {BOIL_FINAL_GRAVITY, 1.057870}}},
    {"boiled dry", TOOL_BOIL_OFF, {{BOIL_PERCENT_PER_HOUR, 100}}, {{BOIL_FINAL_VOLUME, 0}, {BOIL_FINAL_GRAVITY, 1}}},

    {"1.048 to 1.010",
     TOOL_ATTENUATION,
     {},
     {{ATTEN_ORIGINAL_EXTRACT, 11.8626},
      {ATTEN_APPARENT_EXTRACT, 2.56436},
      {ATTEN_REAL_EXTRACT, 4.24548},
      {ATTEN_ABV, 4.97815},
      {ATTEN_ABW, 3.92638},
      {ATTEN_APPARENT, 78.3828},
      {ATTEN_REAL, 64.2112},
      {ATTEN_CALORIES, 158.369},
      {ATTEN_ALCOHOL_CALORIES, 99.3139}}},
    {"calories per litre",
     TOOL_ATTENUATION,
     {},
     {{ATTEN_CALORIES, 446.254}, {ATTEN_ALCOHOL_CALORIES, 279.849}},
     OPT_UNIT_VOLUME,
     UNIT_L},
    {"final above original",
     TOOL_ATTENUATION,
     {{ATTEN_OG, 1.010}, {ATTEN_FG, 1.020}},
     {{ATTEN_ABV, 0},
      {ATTEN_ABW, 0},
      {ATTEN_APPARENT, 0},
      {ATTEN_REAL, 0},
      {ATTEN_CALORIES, 70.9716},
      {ATTEN_ALCOHOL_CALORIES, 0}}},

    {"2.3 volumes at 68 F",
     TOOL_CARBONATION,
     {},
     {{CARBTOOL_PRESSURE, 24.5092},
      {CARBTOOL_CORN_SUGAR, 3.85513},
      {CARBTOOL_DRY_EXTRACT, 5.92919},
      {CARBTOOL_HALF_SUGAR, 1.92756}}},
    {"2.5 volumes",
     TOOL_CARBONATION,
     {{CARBTOOL_VOLUMES, 2.5}},
     {{CARBTOOL_PRESSURE, 27.6496}, {CARBTOOL_CORN_SUGAR, 4.39111}}},
};

class ToolValues : public RecordUnitFixture {
protected:
    ToolValues() {
        DefineSchemas(&db, ApplicationSchemaDefiners());
        CreateTables(&db);
        // Takes the offset out of the refractometer rows, so their figures don't depend on its
        // default.
        options.SetDouble(OPT_REFRACT_OFFSET, 0);
    }

    // The tool's record, fresh for each case.
    KData FreshTool(int toolId) {
        KData tools(&db, db.GetTableList(TABLE_TOOLS));
        // A tool has one record, so without clearing, the inputs of one case would carry over into
        // the next. Clearing makes FindToolRecord build a new record with defaults. It also
        // removes the records behind handles from earlier calls, so finish with one tool before
        // asking for the next.
        tools.ClearList(true);
        return KData(&db, FindToolRecord(&db, toolId));
    }

    // The tool's record after the inputs, with its results as its page shows them.
    void ExpectResults(int toolId, const std::vector<Input>& inputs, const std::vector<Expected>& results) {
        KData tool = FreshTool(toolId);
        // A fatal check returns from this helper only; the caller's loop still goes on to its next
        // case.
        ASSERT_TRUE(tool.IsValid());
        for (const Input& input : inputs) {
            // Text comes first, since its row's value is a dummy. Choices such as REFRACT_METHOD
            // are integer fields, so their double from the table is cast before it is stored.
            if (input.typed)
                ASSERT_TRUE(tool.ParseField(input.fieldId, input.typed, 0));
            else if (tool.GetFieldType(input.fieldId) == KT_INT)
                tool.SetInt(input.fieldId, static_cast<int>(input.value));
            else
                tool.SetDouble(input.fieldId, input.value);
        }
        for (const Expected& expected : results) {
            const double shown = Shown(tool, expected.fieldId);
            EXPECT_TRUE(std::isfinite(shown)) << expected.fieldId;
            // The tolerance is 0.01 percent of the expected value, so 826.667 may be off by about
            // 0.083. The added 1e-9 keeps it above zero where the expected value is 0.
            EXPECT_NEAR(shown, expected.value, std::abs(expected.value) * 1e-4 + 1e-9) << expected.fieldId;
        }
    }
};

}  // namespace

TEST_F(ToolValues, EachToolComputesItsResultsFromItsRecord) {
    for (const ToolCase& item : kCases) {
        SCOPED_TRACE(item.what);
        // Set for each row because options outlive the record: the row with a factor of 0 would
        // otherwise spoil the refractometer rows after it.
        options.SetDouble(OPT_REFRACT_FACTOR, item.refractometerFactor);
        ExpectResults(item.toolId, item.inputs, item.expected);
    }
}

TEST_F(ToolValues, EachBrewDayCalculatorComputesItsResultsFromItsRecord) {
    for (const BrewDayCase& item : kBrewDayCases) {
        SCOPED_TRACE(item.what);
        // Each row starts again from gallons and quarts, which undoes a unit switched by an
        // earlier row. The row's own switch has to come after these lines, or they would overwrite
        // it.
        options.SetInt(OPT_UNIT_VOLUME, UNIT_GAL);
        options.SetInt(OPT_UNIT_MASH_VOLUME, UNIT_QT);
        options.SetDouble(OPT_GRAIN_ABSORPTION, item.grainAbsorption);
        if (item.unitOption)
            options.SetInt(item.unitOption, item.unit);
        ExpectResults(item.toolId, item.inputs, item.expected);
    }
}

TEST_F(ToolValues, TheRatioAndCaloriesLabelsFollowTheirOptionsAtEachComputation) {
    // References into the schema, not copies, so the checks further down see a label change made
    // by a computation.
    const KSchema& infusion = *db.FindSchema(TOOL_INFUSION);
    const KSchema& adjust = *db.FindSchema(TOOL_MASH_ADJUST);
    EXPECT_EQ(infusion.FindField(INFUSION_RATIO).unitsText, "qt/lb") << "labelled before any computation";
    EXPECT_EQ(adjust.FindField(MASHADJ_RATIO).unitsText, "qt/lb");

    KData mash = FreshTool(TOOL_INFUSION);
    options.SetInt(OPT_UNIT_MASH_VOLUME, UNIT_L);
    options.SetInt(OPT_WATER_GRAIN_DECIMALS, 1);
    // Read for its side effect: computing the ratio rewrites the label and decimals in the schema
    // from the current options. Changing the options is not enough for this test; the result has
    // to be computed again.
    mash.GetDouble(INFUSION_RATIO);
    EXPECT_EQ(infusion.FindField(INFUSION_RATIO).unitsText, "l/kg");
    EXPECT_EQ(infusion.FindField(INFUSION_RATIO).decimals, 1);
    KData decoction = FreshTool(TOOL_DECOCTION);
    // The litre option is still set. 1.11111 quarts per pound x 0.94635 / 0.45359 comes to 2.318
    // litres per kilogram.
    EXPECT_NEAR(decoction.GetDouble(DECOCT_RATIO), 2.31818, 1e-4);
    EXPECT_EQ(db.FindSchema(TOOL_DECOCTION)->FindField(DECOCT_RATIO).unitsText, "l/kg");

    KData beer = FreshTool(TOOL_ATTENUATION);
    wxString label;
    beer.GetDouble(ATTEN_CALORIES);
    beer.GetUnitsLabel(ATTEN_CALORIES, label);
    EXPECT_EQ(label, "kcal/12oz");
    // Millilitres still give calories per litre, not per millilitre. The alcohol calories are
    // computed and asked for here, so this also checks the label of the second field.
    options.SetInt(OPT_UNIT_VOLUME, UNIT_ML);
    beer.GetDouble(ATTEN_ALCOHOL_CALORIES);
    beer.GetUnitsLabel(ATTEN_ALCOHOL_CALORIES, label);
    EXPECT_EQ(label, "kcal/l");

    options.SetInt(OPT_UNIT_HOP_WEIGHT, UNIT_G);
    // The stored 3.85513 ounces x 28.3495 gives 109.291 grams. GetDisplayDouble is needed because
    // this field's plain value stays in ounces.
    EXPECT_NEAR(FreshTool(TOOL_CARBONATION).GetDisplayDouble(CARBTOOL_CORN_SUGAR), 109.291, 1e-2);
}

TEST_F(ToolValues, AWeighedVolumeInLitresAndTheTemperatureConverterKeepsOneStoredValue) {
    KData weighed = FreshTool(TOOL_WEIGHT_VOL);
    weighed.SetDouble(WEIGHTVOL_FULL, 160);
    weighed.SetDouble(WEIGHTVOL_EMPTY, 32);
    // The net weight is 160 - 32 = 128 ounces, or 3.62874 kg, and at one kilogram a litre the
    // volume has the same number.
    EXPECT_NEAR(VConvertVolume(UNIT_FL_OZ, UNIT_L, weighed.GetDouble(WEIGHTVOL_VOLUME)), 3.62874, 3.62874e-4);
    weighed.SetDouble(WEIGHTVOL_GRAVITY, 1.25);
    EXPECT_NEAR(weighed.GetDouble(WEIGHTVOL_VOLUME), 122.7015 / 1.25, 1e-2) << "a heavier liquid takes less room";

    KData temperature = FreshTool(TOOL_TEMPERATURE);
    // Typing into the Celsius alias changes the one value behind the three fields: 100 C reads
    // back as 212 F, and as 373 K because the offset is a whole 273.
    ASSERT_TRUE(temperature.ParseField(CONV_TEMP_C, "100", 0));
    EXPECT_NEAR(temperature.GetDouble(CONV_TEMP_F), 212, 1e-9);
    EXPECT_NEAR(temperature.GetDisplayDouble(CONV_TEMP_K), 373, 1e-9) << "Kelvin is Celsius + 273";
}
