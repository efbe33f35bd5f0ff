#pragma once

// The declaring functions of the Recipe schema, in the order DefineRecipeTable
// (ZYRecipeSchema.cpp) calls them. A part of the recipe model that adds
// computed fields gives them one function of its own, declared here and
// called there before DeclareRecipeAliases; it declares the aliases of its
// own fields itself.

#include <vector>

class KSchema;

// Schema-wide settings: element name, import hook, tag links, duplicate key,
// list columns, tip and version fields, icon.
void DeclareRecipeSettings(KSchema* recipe);
// Stored fields, links and the ingredient list, in record order.
void DeclareRecipeStoredFields(KSchema* recipe);
// Fields read through the links; those of a link that could not be declared
// are left out (they would read as 0 or empty anyway).
void DeclareRecipeReadThroughFields(KSchema* recipe);
// recalc and zymx (ZYRecipeRecalc.h).
void DeclareRecipeRecalcFields(KSchema* recipe);
// grain_weight, total_hops, total_cost (ZYRecipeTotals.h).
void DeclareRecipeTotalFields(KSchema* recipe);
// est_og, the OG without sugars, pre_boil_og, est_fg, the real extract and
// attenuations of the measured gravities, the three efficiencies, and their
// aliases (ZYRecipeGravity.h).
void DeclareRecipeGravityFields(KSchema* recipe);
// est_color, rgb_color and the colour swatch (ZYRecipeColor.h).
void DeclareRecipeColorFields(KSchema* recipe);
// ibu, the IBU of each formula, aau, bitterness_ratio and ibu_method
// (ZYRecipeBitterness.h).
void DeclareRecipeBitternessFields(KSchema* recipe);
// grain_absorb, biab_mash_vol, sparge_volume, total_water,
// mash_water_available, post_boil_volume and bottling_volume
// (ZYRecipeVolumes.h).
void DeclareRecipeVolumeFields(KSchema* recipe);
// priming_sugar_equiv, keg_priming_factor, carbonation_used,
// forced_carbonation and Carb Amount (ZYRecipeCarbonation.h).
void DeclareRecipeCarbonationFields(KSchema* recipe);
// Beer Type, the cell counts, packs, starter and hydration figures, the
// starter text and yeast_name (ZYRecipeYeast.h).
void DeclareRecipeYeastFields(KSchema* recipe);
// est_abv, est_abw, abv, abw, est_calories and calories (ZYRecipeAlcohol.h).
void DeclareRecipeAlcoholFields(KSchema* recipe);
// fermentation_stages and the fermentation dates (ZYRecipeDates.h).
void DeclareRecipeDateFields(KSchema* recipe);
// TipText and the brewer's data (ZYRecipeTexts.h).
void DeclareRecipeTextFields(KSchema* recipe);
// The brew-day step lists and texts: mash_steps_html, boil_steps_html,
// sparge_steps and the three fermentation stage texts (ZYBrewDaySteps.h,
// ZYBrewDayTexts.h).
void DeclareRecipeBrewDayFields(KSchema* recipe);
// color_adj_range (ZYRecipeScaling.h).
void DeclareRecipeScalingFields(KSchema* recipe);
// Aliases of stored and read-through fields, then the extra names by which
// BeerXML import and report templates find stored fields.
void DeclareRecipeAliases(KSchema* recipe);
// glass before the aliases, and after them the report writers hung on the
// aliases (ZYRecipeReport.h).

// The recipe table's default list columns, zero-terminated; the recipe search
// list shows them too.
const std::vector<int>& RecipeListColumns();
