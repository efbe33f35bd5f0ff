/*
 * Derives a recipe's pitching figures from its primary yeasts, its batch and its starter.
 * ForEachPrimaryYeast is the one filter for those yeasts, so beer type, cell counts and yeast name
 * agree on which items count. The beer type sets the pitch rate and so the cells needed; the
 * packages give the cells at hand, and starter growth and pack counts follow from these. Callbacks
 * mostly read earlier results through the recipe's fields, so their dependencies must stay free of
 * circles.
 */
#include "Zymora2/recipe/ZYRecipeYeast.h"

#include <algorithm>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZYYeastStarter.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/recipe/ZYRecipeItems.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYYeast.h"

namespace {

enum YeastText : int {
    TEXT_STARTER_OF = 8166,  // one %s: the starter size with its units
    TEXT_NO_STARTER = 8167,
};

enum BeerType : int { BEER_ALE = 0, BEER_LAGER = 1, BEER_MIXED = 2 };

// What the primary yeasts bring, as bits.
constexpr int kAleYeast = 1;
constexpr int kLagerYeast = 2;
constexpr int kWheatYeast = 4;

constexpr double kCellsPerDefaultPackage = 100;
constexpr double kCellsPerDryPack = 200;
constexpr double kGramsPerDryPack = 11.5;
constexpr double kLargestStirPlateGrowth = 6;

// Visits the primary yeasts in list order until the visit answers false;
// none without an ingredient list.
template <typename Visit>
void ForEachPrimaryYeast(const KData& recipe, Visit visit) {
    KData list;
    if (!OpenIngredientList(recipe, list, MissingList::Quiet))
        return;
    for (int itemId : list.GetItemIds()) {
        KData item(recipe.GetDb(), itemId);
        // The visit stands last in the test, so it runs only for yeasts that pass the filter, and
        // its false ends the walk.
        if (item.GetTableId() == TABLE_YEAST && item.GetInt(YEAST_ADD_TO_SECONDARY) == 0 && !visit(item))
            return;
    }
}

// Wine and champagne yeasts count as ale. A type not listed adds no bit, so it cannot change the
// beer type, though its packages still count as cells.
int YeastBit(int yeastType) {
    switch (yeastType) {
    case YEAST_LAGER:
        return kLagerYeast;
    case YEAST_WHEAT:
        return kWheatYeast;
    case YEAST_ALE:
    case YEAST_WINE:
    case YEAST_CHAMPAGNE:
        return kAleYeast;
    default:
        return 0;
    }
}

int BeerTypeField(KData& recipe) { return CalcBeerType(recipe); }

double CellsNeeded(KData& recipe) {
    return YeastCellsNeeded(PitchRateOfBeerType(CalcBeerType(recipe)), recipe.GetDouble(RECIPE_BATCH_SIZE),
                            recipe.GetDouble(RECIPE_EST_OG));
}

// The viable cells of the primary yeasts' packages, and the packages.
double PrimaryCells(const KData& recipe, double& packages) {
    double cells = 0;
    packages = 0;
    ForEachPrimaryYeast(recipe, [&cells, &packages](KData& yeast) {
        const double count = yeast.GetDouble(YEAST_PACKAGE_COUNT);
        // Each yeast weighs in by its package count: two packages of 80 and one of 50 give 210
        // cells in 3 packages, which CellsPerPackage averages to 70.
        cells += YeastPackageCells(yeast) * count;
        packages += count;
        return true;
    });
    return cells;
}

double CellsNoStarter(KData& recipe) {
    double packages = 0;
    return PrimaryCells(recipe, packages);
}

double YeastInnoculation(KData& recipe) {
    const double litres = VConvertVolume(UNIT_FL_OZ, UNIT_L, recipe.GetDouble(RECIPE_STARTER_SIZE));
    // Billions per litre equal millions per ml: 200 billion cells in a starter of 67.6 fl oz,
    // about 2 litres, give about 100. The test also keeps an empty starter from dividing by zero.
    return litres > 0 ? recipe.GetDouble(RECIPE_CELLS_NO_STARTER) / litres : 0;
}

double CellsWithStarter(KData& recipe) {
    const double cells = recipe.GetDouble(RECIPE_CELLS_NO_STARTER);
    const double inoculation = recipe.GetDouble(RECIPE_YEAST_INNOCULATION);
    // Zero means no starter or no cells, and the cells then pass through without growth.
    if (inoculation <= 0)
        return cells;
    double growth = YeastGrowthFactor(inoculation);
    // The stir plate multiplies only the growth above 1, so a factor of 1 stays 1. Growth 3 with
    // an option of 1.5 becomes 2 * 1.5 + 1 = 4, and 100 cells become 400. The sixfold limit
    // applies only on this branch.
    if (recipe.GetInt(RECIPE_STIR_PLATE))
        growth = std::min((growth - 1) * VOptionDouble(OPT_STIR_PLATE_FACTOR) + 1, kLargestStirPlateGrowth);
    return cells * growth;
}

double PacksNoStarter(KData& recipe) {
    const double perPackage = CellsPerPackage(recipe);
    const double needed = recipe.GetDouble(RECIPE_CELLS_NEEDED);
    // One package is the least answer, even when no cells are needed.
    if (perPackage > needed)
        return 1;
    return WholePacks(needed, perPackage);
}

// One plan yields two results: the starter volume as the return value and the packages through
// `packs`. PacksStarter and RecommendedStarterSize each keep one of them, so both must go on using
// this call for the two fields to match.
double PlanStarter(const KData& recipe, double& packs) {
    return StarterPlan(recipe.GetInt(RECIPE_STIR_PLATE) != 0, packs, recipe.GetDouble(RECIPE_CELLS_NEEDED),
                       CellsPerPackage(recipe));
}

double PacksStarter(KData& recipe) {
    double packs = 0;
    PlanStarter(recipe, packs);
    // Already whole: the plan counts packs as every pack count does.
    return packs;
}

double RecommendedStarterSize(KData& recipe) {
    double packs = 0;
    return PlanStarter(recipe, packs);
}

double DryYeastPacks(KData& recipe) {
    const double needed = recipe.GetDouble(RECIPE_CELLS_NEEDED);
    // A need of 150 billion takes one pack without any division; from 200 on, WholePacks decides
    // the count.
    return needed < kCellsPerDryPack ? 1 : WholePacks(needed, kCellsPerDryPack);
}

double YeastHydration(KData& recipe) {
    // Two packs are 23 g; at an option of 10 ml per g they take 230 ml, about 7.8 fl oz.
    const double ml =
        recipe.GetDouble(RECIPE_DRY_YEAST_PACKS) * kGramsPerDryPack * VOptionDouble(OPT_DRY_YEAST_HYDRATION);
    return VConvertVolume(UNIT_ML, UNIT_FL_OZ, ml);
}

void YeastStarter(KData& recipe, wxString& text) {
    // The comparison has a tolerance, so a starter size that is only a rounding remainder also
    // reads as no starter.
    if (VIsZero(recipe.GetDouble(RECIPE_STARTER_SIZE))) {
        text = GetResText(TEXT_NO_STARTER);
        return;
    }
    wxString size;
    recipe.FormatField(RECIPE_STARTER_SIZE, size, KFMT_UNITS);
    text = wxString::Format(GetResText(TEXT_STARTER_OF), size);
}

void YeastName(KData& recipe, wxString& text) {
    // Set before the walk, so it stays when no primary yeast is found; the visit's false stops at
    // the first one.
    text = "None";
    ForEachPrimaryYeast(recipe, [&text](KData& yeast) {
        text = yeast.GetText(COL_LONG_NAME);
        return false;
    });
}

void AddCellsFigure(KSchema* schema, int id, const char* name, KComputedDoubleFn callback) {
    schema->AddComputedDouble(id, name, callback, KF_UNITS);
    schema->SetDecimals(id, 1);
}

void AddPacksFigure(KSchema* schema, int id, const char* name, KComputedDoubleFn callback) {
    schema->AddComputedDouble(id, name, callback, 0);
    schema->SetDecimals(id, 0);
}

}  // namespace

int CalcBeerType(const KData& recipe) {
    int yeasts = 0;
    ForEachPrimaryYeast(recipe, [&yeasts](KData& yeast) {
        yeasts |= YeastBit(yeast.GetInt(YEAST_TYPE));
        return true;
    });
    // The bits gather over all primary yeasts, whatever their order or number. Ale and lager give
    // 3 and are mixed; a wheat yeast makes the beer mixed even on its own. With no bit set the
    // answer is ale, which gives a recipe without yeast a pitch rate too.
    const bool aleAndLager = (yeasts & kAleYeast) && (yeasts & kLagerYeast);
    if (aleAndLager || (yeasts & kWheatYeast))
        return BEER_MIXED;
    return (yeasts & kLagerYeast) ? BEER_LAGER : BEER_ALE;
}

double CellsPerPackage(const KData& recipe) {
    // One walk counts cells_no_starter and the packages together.
    double packages = 0;
    const double cells = PrimaryCells(recipe, packages);
    // Pack counts are worked out against this figure, so a recipe without cells gets a usual
    // package size here instead of 0.
    if (cells <= 0 || VIsZero(packages))
        return kCellsPerDefaultPackage;
    return cells / packages;
}

void DeclareRecipeYeastFields(KSchema* recipe) {
    recipe->AddComputedInt(RECIPE_BEER_TYPE, "Beer Type", BeerTypeField, 0);
    AddCellsFigure(recipe, RECIPE_CELLS_NEEDED, "cells_needed", CellsNeeded);
    AddCellsFigure(recipe, RECIPE_CELLS_NO_STARTER, "cells_no_starter", CellsNoStarter);
    AddCellsFigure(recipe, RECIPE_CELLS_WITH_STARTER, "cells_with_starter", CellsWithStarter);
    recipe->AddComputedDouble(RECIPE_YEAST_INNOCULATION, "yeast_innoculation", YeastInnoculation, KF_UNITS);
    AddPacksFigure(recipe, RECIPE_PACKS_NO_STARTER, "packs_no_starter", PacksNoStarter);
    AddPacksFigure(recipe, RECIPE_PACKS_STARTER, "packs_starter", PacksStarter);
    AddPacksFigure(recipe, RECIPE_DRY_YEAST_PACKS, "dry_yeast_packs", DryYeastPacks);
    recipe->AddComputedDouble(RECIPE_YEAST_HYDRATION, "yeast_hydration", YeastHydration, KF_UNITS);
    SetVolumeUnits(recipe, RECIPE_YEAST_HYDRATION, OPT_UNIT_SMALL_VOLUME);
    recipe->AddComputedDouble(RECIPE_RECOMMENDED_STARTER_SIZE, "recommended_starter_size", RecommendedStarterSize,
                              KF_UNITS);
    SetVolumeUnits(recipe, RECIPE_RECOMMENDED_STARTER_SIZE, OPT_UNIT_STARTER_VOLUME);
    recipe->AddComputedText(RECIPE_YEAST_STARTER, "yeast_starter", YeastStarter, 0);
    recipe->AddComputedText(RECIPE_YEAST_NAME, "yeast_name", YeastName, 0);
    AddFieldNames(recipe, {{"yeast_starters", RECIPE_YEAST_STARTER}});
}
