#include <gtest/gtest.h>

#include "VLib/core/brewing/VAlcohol.h"
#include "Zymora2/recipe/ZYRecipeColor.h"
#include "Zymora2/recipe/ZYRecipeGravity.h"
#include "support/ExpectFigures.h"
#include "support/RecipeFixture.h"
#include "support/RecordingErrorSink.h"

// Gravities, attenuation, colour and efficiencies of a recipe.
namespace {

using RecipeGravity = RecipeFiguresFixture;

constexpr double kGravityTolerance = 1e-5;

// What a brewer measured on brew day: pre-boil 1.050 in 5 gallons, 1.046
// into the fermenter at 5 gallons, 1.010 at the end.
void MeasureBrewDay(KData& recipe) {
    for (const auto& [id, value] : {std::pair<int, double>{RECIPE_BOIL_GRAV_MEASURED, 1.050},
                                    {RECIPE_BOIL_VOL_MEASURED, 640},
                                    {RECIPE_OG, 1.046},
                                    {RECIPE_FG, 1.010},
                                    {RECIPE_MEASURED_VOLUME, 640}})
        recipe.SetDouble(id, value);
}

}  // namespace

TEST_F(RecipeGravity, R1sGravitiesColourAndEfficiencies) {
    KData recipe = BuildR1();
    MeasureBrewDay(recipe);
    ExpectFigures({
        {"est_og", recipe.GetDouble(RECIPE_EST_OG), 1.054582, kGravityTolerance},
        {"est_og without sugars", recipe.GetDouble(RECIPE_EST_OG_NO_SUGAR), 1.054582, kGravityTolerance},
        {"pre_boil_og", recipe.GetDouble(RECIPE_PRE_BOIL_OG), 1.046185, kGravityTolerance},
        {"est_fg", recipe.GetDouble(RECIPE_EST_FG), 1.013645, kGravityTolerance},
        {"est_og in Plato", recipe.GetDisplayDouble(RECIPE_EST_OG_PLATO), 259 - 259 / 1.0545818},
        {"est_color", recipe.GetDouble(RECIPE_EST_COLOR), 10.1491},
        {"est_mash_efficiency", recipe.GetDouble(RECIPE_EST_MASH_EFFICIENCY), 79.2},
        {"its duplicate", recipe.GetDouble(RECIPE_DUP_MASH_EFFICIENCY), 79.2},
        {"mash_efficiency of 1.050 in 640 fl oz", recipe.GetDouble(RECIPE_MASH_EFFICIENCY), 65.956},
        {"actual_efficiency of 1.046 in 640 fl oz", recipe.GetDouble(RECIPE_ACTUAL_EFFICIENCY), 60.680},
        // The measured gravities, not the estimates.
        {"real_extract", recipe.GetDouble(RECIPE_REAL_EXTRACT), VRealExtract(1.046, 1.01)},
        {"apparent_attenuation", recipe.GetDouble(RECIPE_APPARENT_ATTENUATION), VApparentAttenuation(1.046, 1.01)},
        {"real_attenuation", recipe.GetDouble(RECIPE_REAL_ATTENUATION), VRealAttenuation(1.046, 1.01)},
    });
    EXPECT_EQ(recipe.GetText(RECIPE_RGB_COLOR), "#BF813A");
    EXPECT_EQ(recipe.GetSchema()->FindFieldByName("adf")->id, RECIPE_APPARENT_ATTENUATION);

    // The option's defaults: a 152 F rest attenuates more than the 153.5 F base.
    options.SetInt(OPT_FG_MASH_TEMP_ADJUST, 1);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_EST_FG), 1.012622, kGravityTolerance);
}

TEST_F(RecipeGravity, AttenuationFollowsThePrimaryYeastAndTheConversionRest) {
    options.SetInt(OPT_FG_MASH_TEMP_ADJUST, 1);
    options.SetDouble(OPT_FG_MASH_TEMP_BASE, 152);
    options.SetDouble(OPT_FG_MASH_TEMP_SLOPE, -1);

    KData r1 = BuildR1();
    FirstMashStep(r1).SetDouble(MASHSTEP_STEP_TEMP, 156);
    // A protein rest is no conversion rest: the first step in range counts.
    KData rests = BuildR1();
    FirstMashStep(rests).SetDouble(MASHSTEP_STEP_TEMP, 140);
    AddMashStep(rests, MASHSTEP_INFUSION, 150);
    AddMashStep(rests, MASHSTEP_INFUSION, 158);
    // Only the primary yeast counts; an extract recipe has no mash to follow.
    KData secondaryOnly = NewR1Base();
    AddR1Yeast(secondaryOnly).SetInt(YEAST_ADD_TO_SECONDARY, 1);
    KData extract = BuildR1();
    extract.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    FirstMashStep(extract).SetDouble(MASHSTEP_STEP_TEMP, 156);
    ExpectFigures({
        {"70-80 % yeast, rest at 156 F", EstimatedAttenuation(r1), 71},
        {"rests at 140, 150 and 158 F", EstimatedAttenuation(rests), 77},
        {"yeast for the secondary only", EstimatedAttenuation(secondaryOnly), 73},
        {"extract", EstimatedAttenuation(extract), 75},
    });

    // A sugar leaves less than nothing behind.
    KData sugared = NewR1Base();
    AddGrain(sugared, "Sugar", GRAINTYPE_SUGAR, 16, 100, 0);
    EXPECT_NEAR(SumFinalGravityPoints(sugared, true, true, 75), -10.626, 1e-9);
    EXPECT_NEAR(SumGravityPoints(sugared, true, false), 0, 1e-12);
}

TEST_F(RecipeGravity, ExtractsGiveTheirFullYieldAndSteepedGrainsTheSteepingShare) {
    // A pound of dry extract gives the same whatever the efficiency.
    for (int type : {RECIPE_EXTRACT, RECIPE_ALL_GRAIN}) {
        KData recipe = NewR1Base();
        recipe.SetInt(RECIPE_TYPE, type);
        Linked(recipe, RECIPE_EQUIPMENT).SetDouble(EQUIP_BREWHOUSE_EFFICIENCY, 50);
        AddGrain(recipe, "Dry Extract", GRAINTYPE_DRY_EXTRACT, 16, 95, 8);
        EXPECT_NEAR(SumGravityPoints(recipe, true, true), 43.7, 1e-9) << type;
    }
    // Over the batch and its trub: 640 + 64 fl oz.
    options.SetDouble(OPT_STEEP_EFFICIENCY, 15);
    KData recipe = NewR1Base();
    recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    AddGrain(recipe, "Liquid Extract", GRAINTYPE_EXTRACT, 105.6, 78, 8);
    AddR1Crystal(recipe);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_EST_OG), 1.043984, kGravityTolerance);
}

TEST_F(RecipeGravity, PreBoilGravityCountsWhatGoesIntoTheBoil) {
    KData recipe = NewR1Base();
    KData equipment = Linked(recipe, RECIPE_EQUIPMENT);
    equipment.SetDouble(EQUIP_TRUB_CHILLER_LOSS, 64);
    equipment.SetDouble(EQUIP_BOIL_SIZE, 832);
    // 250 points: 1.050 over 5 gallons; an after-boil sugar does not boil.
    AddGrain(recipe, "Sugar", GRAINTYPE_SUGAR, 16 * 250 / 46.0, 100, 0);
    AddGrain(recipe, "Honey", GRAINTYPE_SUGAR, 16, 100, 0).SetInt(GRAIN_ADD_AFTER_BOIL, 1);
    ExpectFigures({
        {"boiled from 6.5 gal", CalcPreBoilGravity(recipe, 0), 1.0423077},
        {"boiled from 5.5 gal", CalcPreBoilGravity(recipe, 704), 1.050},
    });
    // Without a boil size, the gravity at batch size.
    equipment.SetDouble(EQUIP_BOIL_SIZE, 0);
    EXPECT_NEAR(CalcPreBoilGravity(recipe, 0), 1.050, kGravityTolerance);
    // No batch, no gravity; never a division by zero.
    equipment.SetDouble(EQUIP_BATCH_SIZE, 0);
    EXPECT_EQ(recipe.GetDouble(RECIPE_EST_OG), 1);
    EXPECT_EQ(recipe.GetDouble(RECIPE_PRE_BOIL_OG), 1);
}

TEST_F(RecipeGravity, ColourTextsRoundToTheNearestSrmUpTo35) {
    const struct {
        double srm;
        const char* html;
    } cases[] = {{9.4, "#BE8C3A"},  {9.5, "#BF813A"},  {0, "#F8FAF5"},    {-3, "#F8FAF5"},
                 {34.4, "#080707"}, {35.6, "#080707"}, {1e300, "#080707"}};
    for (const auto& c : cases)
        EXPECT_EQ(SrmHtmlColor(c.srm), c.html) << c.srm;

    KData recipe = NewR1Base();
    EXPECT_EQ(recipe.GetDouble(RECIPE_EST_COLOR), 0);
    AddR1Hop(recipe);
    EXPECT_EQ(recipe.GetDouble(RECIPE_EST_COLOR), 0);
    EXPECT_EQ(recipe.GetText(RECIPE_RGB_COLOR), "#F8FAF5");
}

// Until the brewer measures, the measured fields are empty, no efficiency is
// worked out from them, and the figures of measured gravities take the
// estimates; a measured gravity alone counts with the planned volume.
TEST_F(RecipeGravity, ANewRecipeShowsNothingMeasuredAndItsFiguresTakeTheEstimates) {
    KData recipe = BuildR1();
    const int measured[] = {RECIPE_OG,
                            RECIPE_FG,
                            RECIPE_OG_PRIMARY,
                            RECIPE_OG_SECONDARY,
                            RECIPE_BOIL_VOL_MEASURED,
                            RECIPE_BOIL_GRAV_MEASURED,
                            RECIPE_MEASURED_VOLUME,
                            RECIPE_FINAL_VOL_MEASURED,
                            RECIPE_RUNNING_GRAVITY,
                            RECIPE_MASH_EFFICIENCY,
                            RECIPE_ACTUAL_EFFICIENCY};
    for (const int id : measured) {
        EXPECT_EQ(FieldText(recipe, id, KFMT_UNITS), "") << id;
        int message = 0;
        EXPECT_EQ(recipe.GetFieldIcon(id, message), 0) << id << " judges an empty box";
    }
    const double estOg = recipe.GetDouble(RECIPE_EST_OG);
    const double estFg = recipe.GetDouble(RECIPE_EST_FG);
    ExpectFigures({
        {"real_extract", recipe.GetDouble(RECIPE_REAL_EXTRACT), VRealExtract(estOg, estFg)},
        {"apparent_attenuation", recipe.GetDouble(RECIPE_APPARENT_ATTENUATION), VApparentAttenuation(estOg, estFg)},
        {"real_attenuation", recipe.GetDouble(RECIPE_REAL_ATTENUATION), VRealAttenuation(estOg, estFg)},
    });

    recipe.SetDouble(RECIPE_OG, 1.046);
    recipe.SetDouble(RECIPE_BOIL_GRAV_MEASURED, 1.050);
    ExpectFigures({
        {"actual_efficiency of 1.046 in the batch size", recipe.GetDouble(RECIPE_ACTUAL_EFFICIENCY),
         CalcMashEfficiencyFromGravity(recipe, 1.046, recipe.GetDouble(RECIPE_BATCH_SIZE))},
        {"mash_efficiency of 1.050 in the boil size", recipe.GetDouble(RECIPE_MASH_EFFICIENCY),
         CalcMashEfficiencyFromGravity(recipe, 1.050, recipe.GetDouble(RECIPE_BOIL_SIZE))},
        {"real_extract of 1.046 and the estimated fg", recipe.GetDouble(RECIPE_REAL_EXTRACT),
         VRealExtract(1.046, estFg)},
    });
    EXPECT_EQ(FieldText(recipe, RECIPE_OG, 0), "1.046");

    // Emptying a box takes the measurement back; other blanks keep their value.
    EXPECT_TRUE(recipe.ParseField(RECIPE_OG, "  ", 0));
    EXPECT_EQ(recipe.GetDouble(RECIPE_OG), 0);
    EXPECT_FALSE(recipe.ParseField(RECIPE_TARGET_OG, "", 0));
    EXPECT_DOUBLE_EQ(recipe.GetDouble(RECIPE_TARGET_OG), 1.05);
}

// The points measured less those of the unmashed items, against what the
// mashed grain could give.
TEST_F(RecipeGravity, MashEfficiencyFromAMeasuredGravity) {
    KData recipe = NewR1Base();
    AddR1Pale(recipe);
    KData late = AddGrain(recipe, "Late Extract", GRAINTYPE_DRY_EXTRACT, 16, 100, 5);
    late.SetInt(GRAIN_ADD_AFTER_BOIL, 1);
    ExpectFigures({
        {"1.040 in 832 fl oz", CalcMashEfficiencyFromGravity(recipe, 1.040, 832), 75.362},
        {"gravity 1.000", CalcMashEfficiencyFromGravity(recipe, 1.000, 832), 0, 1e-12},
    });
    // A boiled extract's points come off what the mash gave.
    late.SetInt(GRAIN_ADD_AFTER_BOIL, 0);
    ExpectFigures({
        {"1.040 with a pound of extract", CalcMashEfficiencyFromGravity(recipe, 1.040, 832),
         (40 - 46 / 6.5) / (345 / 6.5) * 100},
        {"less than the extract gives", CalcMashEfficiencyFromGravity(recipe, 1.005, 832), 0, 1e-12},
        // 0 or less means the estimate.
        {"the estimate", CalcMashEfficiencyFromGravity(recipe, 0, 640),
         CalcMashEfficiencyFromGravity(recipe, recipe.GetDouble(RECIPE_EST_OG), 640)},
    });
    recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    EXPECT_EQ(CalcMashEfficiencyFromGravity(recipe, 1.040, 832), 0);
    EXPECT_EQ(recipe.GetDouble(RECIPE_EST_MASH_EFFICIENCY), 0);
}

// A recipe whose list record is missing: each figure that sums its items
// reports it and counts nothing; the efficiencies of measured values give 0
// quietly.
TEST_F(RecipeGravity, WithoutItsIngredientListTheFiguresReportAndCountNothing) {
    KData recipe = BuildR1();
    recipe.SetInt(RECIPE_INGREDIENTS, 0);
    const struct {
        int fieldId;
        double value;
        bool reported;
    } cases[] = {
        {RECIPE_EST_OG, 1, true},
        {RECIPE_EST_OG_NO_SUGAR, 1, true},
        {RECIPE_PRE_BOIL_OG, 1, true},
        {RECIPE_EST_FG, 1, true},
        {RECIPE_EST_COLOR, 0, true},
        {RECIPE_EST_MASH_EFFICIENCY, 0, true},
        {RECIPE_IBU, 0, true},
        {RECIPE_IBU_GARETZ, 0, true},
        {RECIPE_AAU, 0, true},
        {RECIPE_BITTERNESS_RATIO, 0, true},
        {RECIPE_MASH_EFFICIENCY, 0, false},
        {RECIPE_ACTUAL_EFFICIENCY, 0, false},
    };
    for (const auto& c : cases) {
        ExpectReports reports;
        EXPECT_EQ(recipe.GetDouble(c.fieldId), c.value) << c.fieldId;
        EXPECT_EQ(reports.Asserts() > 0, c.reported) << c.fieldId;
    }
}
