#pragma once

#include <vector>

#include <wx/datetime.h>

#include "VLib/core/data/KSchema.h"

#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYYeast.h"
#include "support/RecipeBuilder.h"
#include "support/RecordUnitFixture.h"

// The ground of the recipe tests: every schema defined as the document
// defines them, the recipes of RecipeBuilder (R1 among them) in its
// database, and helpers for folders, stored fermentables and profiles.
class RecipeFixture : public RecordUnitFixture, public RecipeBuilder {
protected:
    RecipeFixture() : RecipeBuilder(db) { DefineSchemas(&db, ApplicationSchemaDefiners()); }

    // A new folder of recipes, appended to the parent list.
    KData AddRecipeFolder(KData parent, const wxString& name) {
        KData folder = NewList(TABLE_RECIPE, name);
        parent.AddItem(folder.GetId());
        return folder;
    }

    // A record of the fermentables table, where conversions look names up.
    KData AddFermentable(const wxString& name, int type, double yield, double color) {
        KData grain = AddToTable(TABLE_GRAIN);
        grain.SetText(GRAIN_NAME, name);
        grain.SetInt(GRAIN_TYPE, type);
        grain.SetDouble(GRAIN_YIELD, yield);
        grain.SetDouble(GRAIN_COLOR, color);
        return grain;
    }
    // A new equipment profile like the recipe's own, as the scale and
    // convert pages offer it.
    KData ProfileOf(const KData& recipe) {
        KData equipment = NewRecord(TABLE_EQUIPMENT);
        equipment.CopyFrom(Linked(recipe, RECIPE_EQUIPMENT));
        return equipment;
    }
    // The first step of the recipe's mash.
    KData FirstMashStep(const KData& recipe) {
        return Item(KData(&db, Linked(recipe, RECIPE_MASH).GetInt(MASH_STEPS)), 0);
    }
    // An item of the recipe by its name (its title); invalid when none.
    KData ItemNamed(const KData& recipe, const wxString& name) {
        return KData(&db, Ingredients(recipe).FindItemByTitle(name));
    }

    // The amount of every item of the recipe, in list order, and of one item
    // by its name (each table's own amount: a yeast's is its package count).
    std::vector<double> Amounts(const KData& recipe) {
        std::vector<double> amounts;
        for (const KData& item : Items(Ingredients(recipe)))
            amounts.push_back(item.GetDouble(COL_AMOUNT));
        return amounts;
    }
    double AmountOf(const KData& recipe, const wxString& name) { return ItemNamed(recipe, name).GetDouble(COL_AMOUNT); }
};

// The ground of the figure tests: the attenuation follows no mash temperature
// and hops get no adjustment for their form, unless a test turns them on.
class RecipeFiguresFixture : public RecipeFixture {
protected:
    RecipeFiguresFixture() {
        options.SetInt(OPT_FG_MASH_TEMP_ADJUST, 0);
        options.SetInt(OPT_HOP_FORM_ADJUST, 0);
    }
};
