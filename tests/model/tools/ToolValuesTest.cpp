// The brewing tools' results, read through their records as the pages show
// them, with US display units.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/ZYTables.h"
#include "Zymora2/tools/ZYConverterTools.h"
#include "Zymora2/tools/ZYMeasurementTools.h"
#include "support/RecordUnitFixture.h"

namespace {

// An input: a stored value, or text typed into a field in its shown unit.
struct Input {
    int fieldId;
    double value;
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

class ToolValues : public RecordUnitFixture {
protected:
    ToolValues() {
        DefineSchemas(&db, ApplicationSchemaDefiners());
        CreateTables(&db);
        options.SetDouble(OPT_REFRACT_OFFSET, 0);
    }

    // The tool's record, fresh for each case.
    KData FreshTool(int toolId) {
        KData tools(&db, db.GetTableList(TABLE_TOOLS));
        tools.ClearList(true);
        return KData(&db, FindToolRecord(&db, toolId));
    }
};

// What the field's control shows: an alias in its own unit, anything else as stored.
double Shown(const KData& tool, int fieldId) {
    return (tool.GetFieldFlags(fieldId) & KF_ALIAS) ? tool.GetDisplayDouble(fieldId) : tool.GetDouble(fieldId);
}

}  // namespace

TEST_F(ToolValues, EachToolComputesItsResultsFromItsRecord) {
    for (const ToolCase& item : kCases) {
        SCOPED_TRACE(item.what);
        options.SetDouble(OPT_REFRACT_FACTOR, item.refractometerFactor);
        KData tool = FreshTool(item.toolId);
        ASSERT_TRUE(tool.IsValid());
        for (const Input& input : item.inputs) {
            if (input.typed)
                ASSERT_TRUE(tool.ParseField(input.fieldId, input.typed, 0));
            else if (tool.GetFieldType(input.fieldId) == KT_INT)
                tool.SetInt(input.fieldId, static_cast<int>(input.value));
            else
                tool.SetDouble(input.fieldId, input.value);
        }
        for (const Expected& expected : item.expected) {
            const double shown = Shown(tool, expected.fieldId);
            EXPECT_TRUE(std::isfinite(shown)) << expected.fieldId;
            EXPECT_NEAR(shown, expected.value, std::abs(expected.value) * 1e-4 + 1e-9) << expected.fieldId;
        }
    }
}

TEST_F(ToolValues, AWeighedVolumeInLitresAndTheTemperatureConverterKeepsOneStoredValue) {
    KData weighed = FreshTool(TOOL_WEIGHT_VOL);
    weighed.SetDouble(WEIGHTVOL_FULL, 160);
    weighed.SetDouble(WEIGHTVOL_EMPTY, 32);
    EXPECT_NEAR(VConvertVolume(UNIT_FL_OZ, UNIT_L, weighed.GetDouble(WEIGHTVOL_VOLUME)), 3.62874, 3.62874e-4);
    weighed.SetDouble(WEIGHTVOL_GRAVITY, 1.25);
    EXPECT_NEAR(weighed.GetDouble(WEIGHTVOL_VOLUME), 122.7015 / 1.25, 1e-2) << "a heavier liquid takes less room";

    KData temperature = FreshTool(TOOL_TEMPERATURE);
    ASSERT_TRUE(temperature.ParseField(CONV_TEMP_C, "100", 0));
    EXPECT_NEAR(temperature.GetDouble(CONV_TEMP_F), 212, 1e-9);
    EXPECT_NEAR(temperature.GetDisplayDouble(CONV_TEMP_K), 373, 1e-9) << "Kelvin is Celsius + 273";
}
