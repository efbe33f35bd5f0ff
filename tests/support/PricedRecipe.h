#pragma once

// A recipe with an item of every ingredient kind, its yeasts counted in
// packages, every item at a price of its own: what an exchange with another
// program must bring back whole. Its style has no letter.

#include <algorithm>
#include <vector>

#include <wx/string.h>

#include "VLib/core/text/KFormatFlags.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYStyle.h"
#include "Zymora2/records/ZYWater.h"
#include "support/RecipeBuilder.h"

// R1 with prices (9 lb of pale malt at $1.80 a pound: $16.20), a second,
// dry yeast of two packages, a miscellaneous item and a water profile.
inline KData BuildPricedRecipe(KDb& db) {
    RecipeBuilder build(db);
    KData recipe = build.NewR1Base();
    KData pale = build.AddR1Pale(recipe);
    pale.SetDouble(GRAIN_AMOUNT, 9 * 16);
    pale.SetDouble(GRAIN_PRICE, 1.80 / 16);
    build.AddR1Crystal(recipe).SetDouble(GRAIN_PRICE, 2.40 / 16);
    build.AddR1Hop(recipe).SetDouble(HOP_PRICE, 2.25);
    build.AddR1Yeast(recipe).SetDouble(YEAST_PRICE, 8.99);
    build.AddYeast(recipe, "Dry Ale Yeast", YEAST_ALE, YEAST_DRY, 72, 78, 2).SetDouble(YEAST_PRICE, 4.50);
    KData misc = build.AddIngredient(recipe, TABLE_MISC);
    misc.SetText(MISC_NAME, "Irish Moss");
    misc.SetDouble(MISC_AMOUNT, 1.5);
    misc.SetInt(MISC_AMOUNT_UNIT, MISCUNIT_TSP);
    misc.SetDouble(MISC_PRICE, 0.35);
    build.AddIngredient(recipe, TABLE_WATER).SetText(WATER_NAME, "Soft Water");
    build.Linked(recipe, RECIPE_STYLE).SetInt(STYLE_LETTER, 0);
    return recipe;
}

// Each item of the recipe as a brewer compares it: name, amount (packages
// for a yeast) and cost, as shown; in name order.
inline std::vector<wxString> PricedItemLines(const KData& recipe) {
    std::vector<wxString> lines;
    const KData items(recipe.GetDb(), recipe.GetInt(RECIPE_INGREDIENTS));
    for (const int id : items.GetItemIds()) {
        const KData item(recipe.GetDb(), id);
        wxString amount;
        wxString cost;
        item.FormatField(COL_AMOUNT, amount, KFMT_UNITS);
        item.FormatField(COL_COST, cost, KFMT_UNITS);
        lines.push_back(item.GetText(COL_ING_NAME) + " | " + amount + " | " + cost);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}
