/*
 * Works out a recipe's gravities, attenuation and efficiencies from its ingredient list and
 * declares them as computed fields on the schema. The estimates run forward: a walk over the
 * fermentables sums their points, before or after fermentation, and a volume turns the sum into a
 * gravity. The efficiencies run the same arithmetic backward, from a gravity and a volume to the
 * share of yield the mashed grain must have given. Nothing is stored here: each callback reads the
 * recipe afresh, and some read other computed fields, so a new callback must not close a loop
 * between them.
 */
#include "Zymora2/recipe/ZYRecipeGravity.h"

#include "VLib/core/brewing/VAlcohol.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/KBlankZero.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZymoraValidators.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/recipe/ZYRecipeItems.h"
#include "Zymora2/recipe/ZYRecipeMeasured.h"
#include "Zymora2/recipe/ZYStyleChecks.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYYeast.h"

namespace {

constexpr double kExtractPoints = 46;             // per pound and gallon: pure extract
// Used as it stands whatever the attenuation, so sugar pulls the final gravity down by the same
// amount with a weak yeast as with a strong one.
constexpr double kSugarResidualPoints = -10.626;  // what a pound of sugar leaves per gallon
constexpr double kOuncesPerPound = 16;
constexpr double kFlOzPerGallon = 128;
// Percent, used when no primary yeast is found; the mash temperature shift is still added to it.
constexpr double kDefaultAttenuation = 73;
// Only a step in this range is the conversion rest that sets the attenuation.
constexpr double kLowestConversionTemp = 147;
constexpr double kHighestConversionTemp = 159.5;
// A volume of no gallons still leaves a measured gravity something to divide.
constexpr double kNoGallons = 0.01 / kFlOzPerGallon;

// The points of a fermentable at `perPound` points per pound and gallon of
// pure extract, given `share` percent of its yield.
double PointsOf(const KData& grain, double perPound, double share) {
    // The amount is in ounces, the yield and share in percent. 160 oz at yield 80, 46 points and a
    // share of 72 give 10 x 80 x 46 / 100 x 72 / 100 = 264.96 points.
    return grain.GetDouble(GRAIN_AMOUNT) / kOuncesPerPound * grain.GetDouble(GRAIN_YIELD) * perPound / 100 * share /
           100;
}

// The one walk behind both sums: before fermentation without `attenuation`,
// what is left after it with one.
double SumPoints(const KData& recipe, bool includeAfterBoil, bool includeSugar, const double* attenuation) {
    KData list;
    if (!OpenIngredientList(recipe, list))
        return 0;
    const double efficiency = MashedGrainEfficiency(recipe);
    // At 73 percent attenuation a pound of pure extract keeps 46 x 0.27 = 12.42 points.
    const double fermented = attenuation ? kExtractPoints * (1 - *attenuation / 100) : kExtractPoints;
    KDb* db = recipe.GetDb();
    double points = 0;
    for (int itemId : list.GetItemIds()) {
        const KData item(db, itemId);
        if (item.GetTableId() != TABLE_GRAIN || (!includeAfterBoil && item.GetInt(GRAIN_ADD_AFTER_BOIL)))
            continue;
        const int type = item.GetInt(GRAIN_TYPE);
        if (!includeSugar && type == GRAINTYPE_SUGAR)
            continue;
        // Mashed types are settled here, so the not-fermentable flag below has no effect on them.
        if (IsMashedGrainType(type)) {
            points += PointsOf(item, fermented, efficiency);
            continue;
        }
        // The flag is tested before the sugar type: a sugar marked not fermentable keeps its full
        // 46 points instead of leaving negative ones. Without an attenuation neither case applies.
        double perPound = fermented;
        if (attenuation && item.GetInt(GRAIN_NOT_FERMENTABLE))
            perPound = kExtractPoints;
        else if (attenuation && type == GRAINTYPE_SUGAR)
            perPound = kSugarResidualPoints;
        points += PointsOf(item, perPound, 100);
    }
    return points;
}

// The mash temperature the attenuation follows: the first step of the
// recipe's mash within the conversion range, else the option's base.
double ConversionTemperature(const KData& recipe, double base) {
    const KData mash(recipe.GetDb(), recipe.GetInt(RECIPE_MASH));
    const KData steps(recipe.GetDb(), mash.IsValid() ? mash.GetInt(MASH_STEPS) : 0);
    // Both ends of the range count, and the first match wins: steps at 122, 149 and 158 give 149.
    for (int stepId : steps.GetItemIds()) {
        const double temperature = KData(recipe.GetDb(), stepId).GetDouble(MASHSTEP_STEP_TEMP);
        if (temperature >= kLowestConversionTemp && temperature <= kHighestConversionTemp)
            return temperature;
    }
    // Returning the base makes the caller's difference zero, so the attenuation stays unshifted.
    return base;
}

double CalcPreBoilOg(KData& recipe) { return CalcPreBoilGravity(recipe, 0); }

// The measured gravities, each its estimate while not measured.
double MeasuredOg(const KData& recipe) { return MeasuredOrEstimate(recipe, RECIPE_OG, RECIPE_EST_OG); }
double MeasuredFg(const KData& recipe) { return MeasuredOrEstimate(recipe, RECIPE_FG, RECIPE_EST_FG); }

// Each gravity falls back on its own, so a measured OG may be paired with an estimated FG until
// both are measured.
double RecipeRealExtract(KData& recipe) { return VRealExtract(MeasuredOg(recipe), MeasuredFg(recipe)); }

double RecipeApparentAttenuation(KData& recipe) { return VApparentAttenuation(MeasuredOg(recipe), MeasuredFg(recipe)); }

double RecipeRealAttenuation(KData& recipe) { return VRealAttenuation(MeasuredOg(recipe), MeasuredFg(recipe)); }

// Feeds the estimated pre-boil gravity back through the inverse calculation. The trub raises the
// result above the recipe's efficiency: with mashed grain only, a batch of 640 fl oz, a trub loss
// of 64 and an efficiency of 72, it is 72 x 704 / 640 = 79.2.
double EstMashEfficiency(KData& recipe) {
    return CalcMashEfficiencyFromGravity(recipe, CalcPreBoilGravity(recipe, 0), recipe.GetDouble(RECIPE_BOIL_SIZE));
}

// An efficiency is worked out only from a gravity the brewer measured; the
// volume it refers to counts as planned until measured.
double MeasuredMashEfficiency(KData& recipe) {
    // This test must come first: the calculation replaces a gravity of 0 or less with est_og,
    // which would show an efficiency nobody measured.
    if (!IsMeasured(recipe, RECIPE_BOIL_GRAV_MEASURED))
        return 0;
    return CalcMashEfficiencyFromGravity(recipe, recipe.GetDouble(RECIPE_BOIL_GRAV_MEASURED),
                                         MeasuredOrEstimate(recipe, RECIPE_BOIL_VOL_MEASURED, RECIPE_BOIL_SIZE));
}

double ActualEfficiency(KData& recipe) {
    if (!IsMeasured(recipe, RECIPE_OG))
        return 0;
    return CalcMashEfficiencyFromGravity(recipe, recipe.GetDouble(RECIPE_OG),
                                         MeasuredOrEstimate(recipe, RECIPE_MEASURED_VOLUME, RECIPE_BATCH_SIZE));
}

void AddGravityFigure(KSchema* schema, int id, const char* name, KComputedDoubleFn callback) {
    schema->AddComputedDouble(id, name, callback, KF_UNITS);
    SetGravityUnits(schema, id);
}

void AddPercentFigure(KSchema* schema, int id, const char* name, KComputedDoubleFn callback, int flags) {
    schema->AddComputedDouble(id, name, callback, flags);
    schema->SetUnitsText(id, "%", 1);
}

}  // namespace

double MashedGrainEfficiency(const KData& recipe) {
    return recipe.GetInt(RECIPE_TYPE) == RECIPE_EXTRACT ? VOptionDouble(OPT_STEEP_EFFICIENCY)
                                                        : recipe.GetDouble(RECIPE_EFFICIENCY);
}

double FermentablePoints(const KData& grain, double mashEfficiency) {
    return PointsOf(grain, kExtractPoints, IsMashedGrainType(grain.GetInt(GRAIN_TYPE)) ? mashEfficiency : 100);
}

double GravityOfPoints(double points, double volume) {
    // 264.96 points in 640 fl oz are 52.992 per gallon, a gravity of 1.052992. The volume test
    // avoids a division by zero.
    return volume > 0 ? 1 + points / (volume / kFlOzPerGallon) / 1000 : 1;
}

double SumGravityPoints(const KData& recipe, bool includeAfterBoil, bool includeSugar) {
    return SumPoints(recipe, includeAfterBoil, includeSugar, nullptr);
}

double SumFinalGravityPoints(const KData& recipe, bool includeAfterBoil, bool includeSugar, double attenuation) {
    // Passing the address, even of an attenuation of 0, selects the after-fermentation rules for
    // sugars and unfermentable items.
    return SumPoints(recipe, includeAfterBoil, includeSugar, &attenuation);
}

double CalcPreBoilGravity(const KData& recipe, double boilVolume) {
    const double batch = recipe.GetDouble(RECIPE_BATCH_SIZE);
    const double boil = boilVolume > 0 ? boilVolume : recipe.GetDouble(RECIPE_BOIL_SIZE);
    // Late additions are left out because they are not yet in the kettle; sugars that are boiled
    // count.
    const double atBatch = batch > 0 ? SumGravityPoints(recipe, false, true) / (batch / kFlOzPerGallon) : 0;
    const double withTrub = batch + recipe.GetDouble(RECIPE_TRUB_LOSS);
    // With 250 points, a batch of 640 fl oz, a trub loss of 64 and a boil of 880, 50 points per
    // gallon become 50 x 704 / 880 = 40, so 1.040. Without a boil volume the batch figure stands.
    return 1 + (boil > 0 ? atBatch * withTrub / boil : atBatch) / 1000;
}

double EstimateVolume(const KData& recipe) {
    if (recipe.GetInt(RECIPE_TYPE) == RECIPE_EXTRACT)
        return GetLinkedNumber(recipe, RECIPE_EQUIPMENT, EQUIP_BATCH_PLUS_TRUB_VOLUME);
    return recipe.GetDouble(RECIPE_BATCH_SIZE);
}

double EstimatedAttenuation(const KData& recipe) {
    double attenuation = kDefaultAttenuation;
    KData list;
    if (OpenIngredientList(recipe, list, MissingList::Quiet))
        for (int itemId : list.GetItemIds()) {
            const KData item(recipe.GetDb(), itemId);
            // Yeast meant for the secondary is passed over, and the first other one decides: a
            // range of 72 to 78 gives 75.
            if (item.GetTableId() == TABLE_YEAST && item.GetInt(YEAST_ADD_TO_SECONDARY) == 0) {
                attenuation = (item.GetDouble(YEAST_MIN_ATTENUATION) + item.GetDouble(YEAST_MAX_ATTENUATION)) / 2;
                break;
            }
        }
    if (recipe.GetInt(RECIPE_TYPE) == RECIPE_ALL_GRAIN && VOptionInt(OPT_FG_MASH_TEMP_ADJUST)) {
        const double base = VOptionDouble(OPT_FG_MASH_TEMP_BASE);
        // With a slope of -1.25, a base of 153 and a conversion rest at 149, the shift is -1.25 x
        // -4 = 5 percentage points upward.
        attenuation += VOptionDouble(OPT_FG_MASH_TEMP_SLOPE) * (ConversionTemperature(recipe, base) - base);
    }
    return attenuation;
}

double CalcEstOg(KData& recipe) {
    return GravityOfPoints(SumGravityPoints(recipe, true, true), EstimateVolume(recipe));
}

double CalcEstOgNoSugar(KData& recipe) {
    return GravityOfPoints(SumGravityPoints(recipe, true, false), EstimateVolume(recipe));
}

// Uses the same volume as the estimated OG, so the two differ only by what fermentation takes
// away.
double CalcEstFg(KData& recipe) {
    const double points = SumFinalGravityPoints(recipe, true, true, EstimatedAttenuation(recipe));
    return GravityOfPoints(points, EstimateVolume(recipe));
}

double CalcMashEfficiencyFromGravity(const KData& recipe, double gravity, double volume) {
    if (recipe.GetInt(RECIPE_TYPE) == RECIPE_EXTRACT)
        return 0;
    // Reading est_og runs CalcEstOg, which never calls back into this function, so the fallback
    // cannot recurse.
    if (gravity <= 0)
        gravity = recipe.GetDouble(RECIPE_EST_OG);
    KData list;
    if (!OpenIngredientList(recipe, list, MissingList::Quiet))
        return 0;
    double mashed = 0;
    double unmashed = 0;
    for (int itemId : list.GetItemIds()) {
        const KData item(recipe.GetDb(), itemId);
        if (item.GetTableId() != TABLE_GRAIN || item.GetInt(GRAIN_ADD_AFTER_BOIL))
            continue;
        // Taken at 100 percent so that the mashed sum is the most the grain could give, whatever
        // efficiency the recipe states.
        const double points = FermentablePoints(item, 100);
        (IsMashedGrainType(item.GetInt(GRAIN_TYPE)) ? mashed : unmashed) += points;
    }
    const double gallons = volume > 0 ? volume / kFlOzPerGallon : kNoGallons;
    // A gravity of 1.050 in 5 gallons with 50 unmashed points leaves 50 - 10 = 40 points per
    // gallon from the mash. Against 250 possible points, 50 per gallon, that is 80 percent.
    const double fromMash = (gravity - 1) * 1000 - unmashed / gallons;
    const double possible = mashed / gallons;
    return fromMash >= 0 && possible > 0 ? fromMash / possible * 100 : 0;
}

void DeclareRecipeGravityFields(KSchema* recipe) {
    AddGravityFigure(recipe, RECIPE_EST_OG, "est_og", CalcEstOg);
    // Declared without a name string, so it cannot go through AddGravityFigure and sets its
    // gravity units itself.
    recipe->AddComputedDoubleRes(RECIPE_EST_OG_NO_SUGAR, CalcEstOgNoSugar, KF_UNITS);
    SetGravityUnits(recipe, RECIPE_EST_OG_NO_SUGAR);
    AddGravityFigure(recipe, RECIPE_PRE_BOIL_OG, "pre_boil_og", CalcPreBoilOg);
    recipe->SetIconCallback(RECIPE_PRE_BOIL_OG, Zymora::CheckGravity);
    AddGravityFigure(recipe, RECIPE_EST_FG, "est_fg", CalcEstFg);
    recipe->SetIconCallback(RECIPE_EST_FG, Zymora::CheckStyleFg);

    recipe->AddComputedDouble(RECIPE_REAL_EXTRACT, "real_extract", RecipeRealExtract, KF_UNITS);
    recipe->SetDecimals(RECIPE_REAL_EXTRACT, 2);
    recipe->AddComputedDouble(RECIPE_APPARENT_ATTENUATION, "apparent_attenuation", RecipeApparentAttenuation, 0);
    recipe->SetDecimals(RECIPE_APPARENT_ATTENUATION, 1);
    recipe->AddComputedDouble(RECIPE_REAL_ATTENUATION, "real_attenuation", RecipeRealAttenuation, KF_UNITS);
    recipe->SetDecimals(RECIPE_REAL_ATTENUATION, 1);

    AddPercentFigure(recipe, RECIPE_EST_MASH_EFFICIENCY, "est_mash_efficiency", EstMashEfficiency, KF_UNITS);
    // Empty until a gravity is measured.
    AddPercentFigure(recipe, RECIPE_MASH_EFFICIENCY, "mash_efficiency", MeasuredMashEfficiency, KF_BLANK_ZERO);
    AddPercentFigure(recipe, RECIPE_ACTUAL_EFFICIENCY, "actual_efficiency", ActualEfficiency, KF_UNITS | KF_BLANK_ZERO);

    // The aliases show a field already computed under another id, read-only because there is no
    // value of their own to edit.
    recipe->AddAlias(RECIPE_DUP_MASH_EFFICIENCY, "dup_mash_efficiency", RECIPE_EST_MASH_EFFICIENCY,
                     KF_UNITS | KF_READONLY, 0);
    recipe->AddAlias(RECIPE_EST_OG_PLATO, "est_og_plato", RECIPE_EST_OG, KF_UNITS | KF_READONLY, UNIT_PLATO);
    recipe->AddAlias(RECIPE_EST_FG_PLATO, "est_fg_plato", RECIPE_EST_FG, KF_UNITS | KF_READONLY, UNIT_PLATO);
    AddFieldNames(
        recipe, {{"re", RECIPE_REAL_EXTRACT}, {"adf", RECIPE_APPARENT_ATTENUATION}, {"rdf", RECIPE_REAL_ATTENUATION}});
}
