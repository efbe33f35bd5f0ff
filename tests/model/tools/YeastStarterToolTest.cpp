// The yeast starter tool through its record: cells, packs, starter, dry
// yeast and slurry under the default options, with a typed viability, and
// the viability by the yeast's age on a pinned clock.
#include <gtest/gtest.h>

#include <wx/datetime.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/tools/ZYYeastStarterTool.h"
#include "support/ExpectFigures.h"
#include "support/PinnedClock.h"
#include "support/RecordUnitFixture.h"

namespace {

// Checks the pack counts, starter size, dry yeast and slurry that a record gives as its age, form
// and options change. The clock is pinned to kNow, which becomes a new record's production date,
// so ages are exact distances from it. Tests change a field or an option and then read a result
// from the record, which has to reflect the change at once. Options stay set for the rest of a
// test.
constexpr int64_t kNow = 1765000000;  // December 2025
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

class YeastStarterTool : public RecordUnitFixture {
protected:
    YeastStarterTool() {
        DefineSchemas(&db, ApplicationSchemaDefiners());
        CreateTables(&db);
    }

    // A fresh tool record, made now.
    KData FreshTool() {
        KData tools(&db, db.GetTableList(TABLE_TOOLS));
        // Without clearing, FindToolRecord would return the existing record with its old date and
        // choices.
        tools.ClearList(false);
        return KData(&db, FindToolRecord(&db, TOOL_YEAST_STARTER));
    }

    KData TypedViability(double viability) {
        KData tool = FreshTool();
        // Turns off the viability by date, so the typed figure is used whatever the record's
        // production date.
        tool.SetInt(STARTER_VIABILITY_BY_DATE, 0);
        tool.SetDouble(STARTER_VIABILITY_TYPED, viability);
        return tool;
    }

    // Members are initialised before the constructor's body runs, so the time is already pinned
    // when schemas are defined and records are made.
    PinnedClock clock{kNow};
};

}  // namespace

TEST_F(YeastStarterTool, DefaultOptionsAndAYeastMadeNow) {
    KData tool = FreshTool();
    wxDateTime produced;
    tool.GetDate(STARTER_PRODUCTION_DATE, produced);
    EXPECT_EQ(produced.GetTicks(), kNow) << "the production date is the record's creation";
    const double starter = tool.GetDouble(STARTER_VOLUME);
    ExpectFigures({
        {"cells needed", tool.GetDouble(STARTER_CELLS_NEEDED), 158.3226},
        {"viability", tool.GetDouble(STARTER_VIABILITY), 96},
        {"starter", starter, 38.0560},
        {"starter in litres", VConvertVolume(UNIT_FL_OZ, UNIT_L, starter), 1.12546},
        {"fresh dry yeast", tool.GetDouble(STARTER_DRY_GRAMS), 9.77300},
        {"hydration water", tool.GetDouble(STARTER_DRY_HYDRATE), 3.30464},
        {"fresh slurry", tool.GetDouble(STARTER_SLURRY), 2.79178},
    });
    // One pack is enough with the starter. Without it, 158.3226 / 96 = 1.65 packs round up to 2.
    // The dry 9.77 g round up in the same way, to one pack of 11 or two of 5.
    EXPECT_EQ(tool.GetInt(STARTER_PACKS), 1);
    EXPECT_EQ(tool.GetInt(STARTER_RAW_PACKS), 2);
    EXPECT_EQ(tool.GetInt(STARTER_DRY_11), 1);
    EXPECT_EQ(tool.GetInt(STARTER_DRY_5), 2);
}

TEST_F(YeastStarterTool, ATypedViabilityWithOtherGrowthOptions) {
    const struct {
        const char* what;
        double growth, stirFactor;
        bool stirPlate;
        double starter;
    } cases[] = {
        {"growth 2.0", 2.0, 2.66, false, 36.4352},
        {"stir plate, growth 1.4 and factor 1.5", 1.4, 1.5, true, 27.3961},
    };
    for (const auto& c : cases) {
        options.SetDouble(OPT_STARTER_GROWTH, c.growth);
        options.SetDouble(OPT_STIR_PLATE_FACTOR, c.stirFactor);
        KData tool = TypedViability(100);
        tool.SetInt(STARTER_STIR_PLATE, c.stirPlate);
        ExpectFigures({{c.what, tool.GetDouble(STARTER_VOLUME), c.starter}});
        EXPECT_EQ(tool.GetInt(STARTER_PACKS), 1) << c.what;
    }
}

TEST_F(YeastStarterTool, DeadYeastCountsAsOnePercentAndNothingDividesByZero) {
    KData tool = TypedViability(0);
    // At 0 percent the tool counts 1, so a pack of 100 billion cells gives 1 billion live ones,
    // and 158.3226 rounds up to 159 packs.
    EXPECT_EQ(tool.GetInt(STARTER_RAW_PACKS), 159);
    // The typed viability has to belong to dry yeast before the grams are read; for another form
    // they would use the dry yeast's own fresh viability.
    tool.SetInt(STARTER_YEAST_FORM, STARTER_DRY);
    EXPECT_NEAR(tool.GetDouble(STARTER_DRY_GRAMS), 158.3226 / 0.18, 0.01);
    options.SetDouble(OPT_SLURRY_NON_YEAST, 100);
    EXPECT_EQ(tool.GetDouble(STARTER_SLURRY), 0) << "a slurry without yeast";
    options.SetDouble(OPT_DRY_YEAST_CELLS, 0);
    EXPECT_NEAR(tool.GetDouble(STARTER_DRY_GRAMS), 158.3226 / 0.001, 1) << "0.1 billion cells a gram at least";
}

TEST_F(YeastStarterTool, ViabilityByTheYeastsAge) {
    options.SetDouble(OPT_LIQUID_YEAST_VIABILITY, 97);
    options.SetDouble(OPT_LIQUID_YEAST_LOSS, 21);
    // The loss compounds over months of 30 days: 45 days give 97 x 0.79^1.5 = 68.1102. Ten years
    // would leave next to nothing, so 5 is the floor. A date in the future and an age below one
    // day both keep the full 97.
    const struct {
        const char* what;
        int64_t produced;
        double viability;
    } cases[] = {
        {"45 days old", kNow - 45 * kDay, 68.1102},
        {"ten years old", kNow - 3650 * kDay, 5},
        {"made tomorrow", kNow + kDay, 97},
        {"made an hour ago", kNow - kHour, 97},
    };
    KData tool = FreshTool();
    for (const auto& c : cases) {
        tool.SetDateSeconds(STARTER_PRODUCTION_DATE, c.produced);
        ExpectFigures({{c.what, tool.GetDouble(STARTER_VIABILITY), c.viability}});
    }
    // The loop left the yeast an hour old, so the age is set back before the dry options are
    // tried. Given the same 97 and 21, dry yeast has to reach the same 68.1102.
    tool.SetDateSeconds(STARTER_PRODUCTION_DATE, kNow - 45 * kDay);
    tool.SetInt(STARTER_YEAST_FORM, STARTER_DRY);
    EXPECT_NE(tool.GetDouble(STARTER_VIABILITY), 68.1102) << "dry yeast ages by its own options";
    options.SetDouble(OPT_DRY_YEAST_VIABILITY, 97);
    options.SetDouble(OPT_DRY_YEAST_LOSS, 21);
    EXPECT_NEAR(tool.GetDouble(STARTER_VIABILITY), 68.1102, 1e-3);
}

// The dry yeast and the slurry that could replace an old liquid pack are
// bought fresh: each counts at its own form's viability, and ages only when
// it is the yeast the tool describes.
TEST_F(YeastStarterTool, TheAlternativesCountAtTheirOwnFormsViability) {
    // After 75 days liquid yeast is at 96 x 0.79^2.5 = 53.2524, yet the grams stay at 9.77300.
    // With dry yeast chosen they rise to 158.3226 / (18 x 0.863114) = 10.1907, still within one
    // pack of 11. The slurry changes only in the culture row.
    const struct {
        const char* what;
        StarterYeastForm form;
        double viability, dryGrams, slurry;
        int largeDryPacks;
    } cases[] = {
        {"a liquid pack", STARTER_LIQUID, 53.2524, 9.77300, 2.79178, 1},
        {"dry yeast", STARTER_DRY, 86.3114, 10.1907, 2.79178, 1},
        {"a culture", STARTER_CULTURE, 16.6170, 9.77300, 15.7927, 1},
    };
    KData tool = FreshTool();
    tool.SetDateSeconds(STARTER_PRODUCTION_DATE, kNow - 75 * kDay);
    for (const auto& c : cases) {
        tool.SetInt(STARTER_YEAST_FORM, c.form);
        ExpectFigures({
            {c.what, tool.GetDouble(STARTER_VIABILITY), c.viability},
            {c.what, tool.GetDouble(STARTER_DRY_GRAMS), c.dryGrams},
            {c.what, tool.GetDouble(STARTER_SLURRY), c.slurry},
        });
        EXPECT_EQ(tool.GetInt(STARTER_DRY_11), c.largeDryPacks) << c.what;
    }
}
