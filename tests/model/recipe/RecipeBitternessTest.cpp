#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "Zymora2/recipe/ZYRecipeBitterness.h"
#include "support/ExpectFigures.h"
#include "support/RecipeFixture.h"
#include "support/RecordingErrorSink.h"

// A recipe's bitterness by each formula, the hops' shares of it, and the
// boil of a recipe whose extract goes in late.
namespace {

class RecipeBitterness : public RecipeFiguresFixture {
protected:
    // An Extract brew of 3 gallons boiled for 60 minutes and topped up to 5,
    // with no trub: 48 oz of dry extract boiled whole and 48 oz going in
    // `lateMinutes` before the end; one 1 oz 5 % hop for the whole boil.
    KData BuildLateExtract(double lateMinutes) {
        KData recipe = NewR1Base();
        recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
        KData equipment = Linked(recipe, RECIPE_EQUIPMENT);
        equipment.SetDouble(EQUIP_BOIL_SIZE, 384);
        equipment.SetDouble(EQUIP_TRUB_CHILLER_LOSS, 0);
        AddGrain(recipe, "Early Extract", GRAINTYPE_DRY_EXTRACT, 48, 95, 8);
        AddGrain(recipe, "Late Extract", GRAINTYPE_DRY_EXTRACT, 48, 95, 8)
            .SetDouble(GRAIN_EXTRACT_BOIL_TIME, lateMinutes);
        AddR1Hop(recipe);
        return recipe;
    }
};

}  // namespace

TEST_F(RecipeBitterness, R1sBitternessByEachFormula) {
    KData recipe = BuildR1();
    ExpectFigures({
        {"ibu (Tinseth selected)", recipe.GetDouble(RECIPE_IBU), 16.1948},
        {"ibu_tinseth", recipe.GetDouble(RECIPE_IBU_TINSETH), 16.1948},
        {"ibu_rager", recipe.GetDouble(RECIPE_IBU_RAGER), 20.3528},
        {"ibu_garetz", recipe.GetDouble(RECIPE_IBU_GARETZ), 13.5820, 0.05},
        {"aau", recipe.GetDouble(RECIPE_AAU), 5},
        {"bitterness_ratio", recipe.GetDouble(RECIPE_BITTERNESS_RATIO), 0.2967},
    });
    // A pellet hop's default adjustment is -10 %.
    options.SetInt(OPT_HOP_FORM_ADJUST, 1);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_IBU), 14.5753, 14.5753e-4);

    const char* names[] = {"Tinseth", "Rager", "Garetz"};
    for (int method : {IBU_TINSETH, IBU_RAGER, IBU_GARETZ}) {
        options.SetInt(OPT_HOP_FORMULA, method);
        EXPECT_EQ(recipe.GetText(RECIPE_IBU_METHOD), names[method]);
    }
}

// Only the selected formula writes the hops' shares; the per-formula fields
// pass their formula and leave the hops and the option alone.
TEST_F(RecipeBitterness, OnlyTheSelectedFormulaWritesTheHopsShares) {
    KData recipe = BuildR1();
    KData hop = ItemNamed(recipe, kR1Hop);
    options.SetInt(OPT_HOP_FORMULA, IBU_RAGER);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_IBU), 20.3528, 20.3528e-4);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_IBU_TINSETH), 16.1948, 16.1948e-4);
    EXPECT_EQ(VOptionInt(OPT_HOP_FORMULA), IBU_RAGER);
    EXPECT_NEAR(hop.GetDouble(HOP_IBU_CONTRIBUTION), 20.3528, 20.3528e-4);

    // Recalculating leaves each hop its share of the selected bitterness.
    options.SetInt(OPT_HOP_FORMULA, IBU_TINSETH);
    KData fresh = BuildR1();
    AddHop(fresh, "Unboiled", 5, 0, HOPUSE_BOIL, 60);  // adds no weight
    fresh.GetDouble(RECIPE_RECALC);
    ExpectFigures({
        {"contribution", ItemNamed(fresh, kR1Hop).GetDouble(HOP_IBU_CONTRIBUTION), 16.1948},
        {"hop_percent", ItemNamed(fresh, kR1Hop).GetDouble(HOP_HOP_PERCENT), 100},
    });
    // Reading aau writes them too.
    hop.SetDouble(HOP_IBU_CONTRIBUTION, 99);
    recipe.GetDouble(RECIPE_AAU);
    EXPECT_NEAR(hop.GetDouble(HOP_IBU_CONTRIBUTION), 16.1948, 16.1948e-4);
}

// A recipe read back from its file holds its hops' shares to seven decimals:
// reading its bitterness again leaves them and the recipe's stamp alone, while
// a share that really changed is written.
TEST_F(RecipeBitterness, SharesReadBackRoundedAreLeftAsTheyWere) {
    KData recipe = BuildR1();
    KData hop = ItemNamed(recipe, kR1Hop);
    recipe.GetDouble(RECIPE_IBU);
    const double share = hop.GetDouble(HOP_IBU_CONTRIBUTION);
    const double rounded = std::round(share * 1e7) / 1e7 + 4e-8;
    ASSERT_NE(rounded, share);
    hop.SetDouble(HOP_IBU_CONTRIBUTION, rounded);
    const uint64_t read = KLatestStamp();
    recipe.GetDouble(RECIPE_IBU);
    EXPECT_EQ(hop.GetDouble(HOP_IBU_CONTRIBUTION), rounded);
    EXPECT_FALSE(recipe.ChangedSince(read)) << "only reading the bitterness marked the recipe changed";

    hop.SetDouble(HOP_IBU_CONTRIBUTION, share + 0.01);
    recipe.GetDouble(RECIPE_IBU);
    EXPECT_EQ(hop.GetDouble(HOP_IBU_CONTRIBUTION), share);
}

TEST_F(RecipeBitterness, HopsThatDoNotBoilGiveAndHoldNothing) {
    KData recipe = BuildR1();
    KData dry = AddHop(recipe, "Dry", 10, 2, HOPUSE_DRY_HOP, 60);
    KData flameout = AddHop(recipe, "Flameout", 10, 1, HOPUSE_BOIL, 0);
    for (KData* hop : {&dry, &flameout})
        hop->SetDouble(HOP_IBU_CONTRIBUTION, 99);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_IBU), 16.1948, 16.1948e-4);
    EXPECT_EQ(dry.GetDouble(HOP_IBU_CONTRIBUTION), 0);
    EXPECT_EQ(flameout.GetDouble(HOP_IBU_CONTRIBUTION), 0);
    EXPECT_NEAR(dry.GetDouble(HOP_HOP_PERCENT), 50, 1e-9);
}

TEST_F(RecipeBitterness, UseAndFormSetTheUtilisation) {
    options.SetInt(OPT_HOP_FORM_ADJUST, 1);  // and every other option at its default
    KData recipe = NewR1Base();
    const struct {
        const char* what;
        int use;
        int form;
        bool isExtract;
        double factor;
    } cases[] = {
        {"pellet", HOPUSE_BOIL, HOPFORM_PELLET, false, 0.9},
        {"plug", HOPUSE_BOIL, HOPFORM_PLUG, false, 0.92},
        {"leaf", HOPUSE_BOIL, HOPFORM_LEAF, false, 0.2},
        {"first-wort pellet, All Grain", HOPUSE_FIRST_WORT, HOPFORM_PELLET, false, 0.99},
        {"first-wort pellet, Extract", HOPUSE_FIRST_WORT, HOPFORM_PELLET, true, 0.9},
        {"mash pellet, All Grain", HOPUSE_MASH, HOPFORM_PELLET, false, 0.18},
        {"mash pellet, Extract", HOPUSE_MASH, HOPFORM_PELLET, true, 0.9},
        {"dry hop", HOPUSE_DRY_HOP, HOPFORM_PELLET, false, 0},
    };
    for (const auto& c : cases) {
        const KData hop = AddHop(recipe, c.what, 5, 1, c.use, 60, c.form);
        EXPECT_NEAR(HopUtilizationFactor(hop, c.isExtract, 100), c.factor, 1e-12) << c.what;
        EXPECT_NEAR(HopUtilizationFactor(hop, c.isExtract, 50), c.factor / 2, 1e-12) << c.what;
    }

    // An aroma hop steeps at half the Tinseth utilisation whatever the formula.
    const KData aroma = AddHop(recipe, "Aroma", 5, 1, HOPUSE_AROMA, 20);
    const KData boiled = AddHop(recipe, "Boiled", 5, 1, HOPUSE_BOIL, 20);
    const double tinseth = CalcHopIbu(boiled, false, IBU_TINSETH, 1.050, 640, 100);
    for (int method : {IBU_TINSETH, IBU_RAGER, IBU_GARETZ})
        EXPECT_NEAR(CalcHopIbu(aroma, false, method, 1.050, 640, 100), tinseth / 2, 1e-9) << method;
    EXPECT_EQ(CalcHopIbu(boiled, false, IBU_TINSETH, 1.050, 0, 100), 0);
}

TEST_F(RecipeBitterness, AlphaAcidUnitsCountBitteringBoilsOfFifteenMinutesOrMore) {
    KData recipe = NewR1Base();
    const struct {
        int use;
        double minutes;
        double aau;
    } cases[] = {{HOPUSE_BOIL, 15, 5},  {HOPUSE_BOIL, 10, 0}, {HOPUSE_FIRST_WORT, 60, 5},
                 {HOPUSE_AROMA, 60, 0}, {HOPUSE_MASH, 60, 0}, {HOPUSE_DRY_HOP, 60, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CalcHopBitteringUnits(AddHop(recipe, "Hop", 5, 1, c.use, c.minutes)), c.aau)
            << c.use << " " << c.minutes;
    ExpectReports reports;
    EXPECT_EQ(CalcHopBitteringUnits(AddR1Pale(recipe)), 0);
    EXPECT_EQ(reports.Asserts(), 1);
}

// 30 IBU of hopped extract in an extract of 1.050, then of no gravity.
TEST_F(RecipeBitterness, BitternessRatioIsIbuPerGravityPoint) {
    KData recipe = NewR1Base();
    recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    KData equipment = Linked(recipe, RECIPE_EQUIPMENT);
    equipment.SetDouble(EQUIP_BATCH_SIZE, 588.8);  // 4.6 gallons
    equipment.SetDouble(EQUIP_TRUB_CHILLER_LOSS, 0);
    KData extract = AddGrain(recipe, "Hopped Extract", GRAINTYPE_EXTRACT, 80, 100, 5);
    extract.SetDouble(GRAIN_IBU_GAL_PER_LB, 27.6);
    ExpectFigures({
        {"ibu", recipe.GetDouble(RECIPE_IBU), 30},
        {"est_og", recipe.GetDouble(RECIPE_EST_OG), 1.050},
        {"ratio at 1.050", recipe.GetDouble(RECIPE_BITTERNESS_RATIO), 0.6},
    });
    extract.SetDouble(GRAIN_YIELD, 0);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_BITTERNESS_RATIO), 300, 300e-4);
}

TEST_F(RecipeBitterness, LateExtractBoilsInStepsOfGravity) {
    KData recipe = BuildLateExtract(15);
    ASSERT_TRUE(HasLateExtract(recipe));
    const std::vector<BoilSegment> schedule = BuildLateExtractSchedule(recipe, 384);
    ASSERT_EQ(schedule.size(), 2u);
    ExpectFigures({
        {"start", schedule[0].start, 60},
        {"early gravity", schedule[0].gravity, 1.0437},
        {"late start", schedule[1].start, 15},
        {"late gravity", schedule[1].gravity, 1.0874},
        {"ibu", recipe.GetDouble(RECIPE_IBU), 16.7373},
        // The hop's share is the same mean, so the shares add up.
        {"hop's share", ItemNamed(recipe, kR1Hop).GetDouble(HOP_IBU_CONTRIBUTION), 16.7373},
    });

    // Put in before the boil starts, it boils the whole time.
    KData early = BuildLateExtract(90);
    EXPECT_NEAR(early.GetDouble(RECIPE_IBU), 12.2998, 12.2998e-4);
    // No boil, no bitterness.
    Linked(early, RECIPE_EQUIPMENT).SetDouble(EQUIP_BOIL_TIME, 0);
    EXPECT_EQ(early.GetDouble(RECIPE_IBU), 0);
    EXPECT_EQ(early.GetDouble(RECIPE_AAU), 0);
    EXPECT_EQ(ItemNamed(early, kR1Hop).GetDouble(HOP_IBU_CONTRIBUTION), 0);

    // All Grain boils at its pre-boil gravity whatever its extracts do.
    recipe.SetInt(RECIPE_TYPE, RECIPE_ALL_GRAIN);
    EXPECT_FALSE(HasLateExtract(recipe));
    double aau = 0;
    EXPECT_EQ(recipe.GetDouble(RECIPE_IBU), SumHopIbu(recipe, aau, recipe.GetDouble(RECIPE_PRE_BOIL_OG)));
}

// Every late addition gets its step, however many.
TEST_F(RecipeBitterness, TheLateExtractScheduleHasRoomForEveryAddition) {
    KData recipe = BuildLateExtract(15);
    for (int minute = 1; minute <= 200; ++minute)
        AddGrain(recipe, "Drop", GRAINTYPE_EXTRACT, 1, 100, 8).SetDouble(GRAIN_EXTRACT_BOIL_TIME, minute / 4.0);
    const std::vector<BoilSegment> schedule = BuildLateExtractSchedule(recipe, 384);
    ASSERT_EQ(schedule.size(), 202u);
    // Latest last: the last step has every addition in.
    EXPECT_EQ(schedule.back().start, 0.25);
    EXPECT_NEAR(schedule.back().gravity, 1 + (2 * 48 * 0.95 * 46 / 16 + 200 * 46.0 / 16) / 3 / 1000, 1e-9);
    for (size_t i = 1; i < schedule.size(); ++i)
        ASSERT_LE(schedule[i].start, schedule[i - 1].start) << i;
}
