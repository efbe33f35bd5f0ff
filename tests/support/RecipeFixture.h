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
#include "support/RecordUnitFixture.h"

// The ground of the recipe tests: every schema defined as the document
// defines them, helpers that put ingredients into a recipe, and the
// reference recipe R1 that the figures of the recipe model are checked on.
//
// R1: All Grain; its equipment makes 640 fl oz (5 gal) from a pre-boil
// volume of 832 fl oz (not calculated), loses 64 fl oz to trub, brews at
// 72 % efficiency with a 60 minute boil and 100 % hop utilisation; a mash of
// one infusion step at 152 F; 160 oz Pale Malt (yield 75 %, 3 SRM) and 16 oz
// crystal malt (74 %, 60 SRM); 1 oz of a 5 % pellet hop boiled 60 minutes;
// one package of a liquid ale yeast attenuating 70-80 %, packaged on the
// brew day. Everything else keeps its default.
class RecipeFixture : public RecordUnitFixture {
protected:
    RecipeFixture() { DefineSchemas(&db, ApplicationSchemaDefiners()); }

    // --- recipes and their ingredients -----------------------------------------
    // A new recipe with its defaults, in no list.
    KData NewRecipe() { return NewRecord(TABLE_RECIPE); }
    KData Ingredients(const KData& recipe) { return KData(&db, recipe.GetInt(RECIPE_INGREDIENTS)); }
    // A new folder of recipes, appended to the parent list.
    KData AddRecipeFolder(KData parent, const wxString& name) {
        KData folder = NewList(TABLE_RECIPE, name);
        parent.AddItem(folder.GetId());
        return folder;
    }
    // One of the recipe's own linked records (RECIPE_EQUIPMENT, RECIPE_MASH...).
    KData Linked(const KData& recipe, int linkFieldId) { return KData(&db, recipe.GetInt(linkFieldId)); }

    // A new record of an ingredient table with its defaults, appended to the
    // recipe's ingredient list.
    KData AddIngredient(KData& recipe, int tableId) {
        KData item = NewRecord(tableId);
        Ingredients(recipe).AddItem(item.GetId());
        return item;
    }
    KData AddGrain(KData& recipe, const wxString& name, int type, double ounces, double yield, double color) {
        KData grain = AddIngredient(recipe, TABLE_GRAIN);
        grain.SetText(GRAIN_NAME, name);
        grain.SetInt(GRAIN_TYPE, type);
        grain.SetDouble(GRAIN_AMOUNT, ounces);
        grain.SetDouble(GRAIN_YIELD, yield);
        grain.SetDouble(GRAIN_COLOR, color);
        return grain;
    }
    KData AddHop(KData& recipe, const wxString& name, double alpha, double ounces, int use, double minutes,
                 int form = HOPFORM_PELLET) {
        KData hop = AddIngredient(recipe, TABLE_HOPS);
        hop.SetText(HOP_NAME, name);
        hop.SetDouble(HOP_ALPHA, alpha);
        hop.SetDouble(HOP_AMOUNT, ounces);
        hop.SetInt(HOP_USE, use);
        hop.SetDouble(HOP_BOIL_TIME, minutes);
        hop.SetInt(HOP_FORM, form);
        return hop;
    }
    // Packaged on the recipe's brew day.
    KData AddYeast(KData& recipe, const wxString& name, int type, int form, double minAttenuation,
                   double maxAttenuation, double packages) {
        KData yeast = AddIngredient(recipe, TABLE_YEAST);
        yeast.SetText(YEAST_NAME, name);
        yeast.SetInt(YEAST_TYPE, type);
        yeast.SetInt(YEAST_FORM, form);
        yeast.SetDouble(YEAST_MIN_ATTENUATION, minAttenuation);
        yeast.SetDouble(YEAST_MAX_ATTENUATION, maxAttenuation);
        yeast.SetDouble(YEAST_PACKAGE_COUNT, packages);
        wxDateTime brewDay;
        recipe.GetDate(RECIPE_DATE, brewDay);
        yeast.SetDate(YEAST_PACKAGE_DATE, brewDay);
        return yeast;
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
    // A step appended to the recipe's mash.
    KData AddMashStep(KData& recipe, int type, double temperature) {
        KData step = NewRecord(TABLE_MASH_STEP);
        step.SetInt(MASHSTEP_TYPE, type);
        step.SetDouble(MASHSTEP_STEP_TEMP, temperature);
        KData(&db, Linked(recipe, RECIPE_MASH).GetInt(MASH_STEPS)).AddItem(step.GetId());
        return step;
    }

    // --- the reference recipe R1 ---------------------------------------------------
    static constexpr const char* kR1Pale = "Pale Malt";
    static constexpr const char* kR1Crystal = "Crystal Malt";
    static constexpr const char* kR1Hop = "Bittering Hop";
    static constexpr const char* kR1Yeast = "Ale Yeast";

    // R1 without its ingredients: type, equipment and mash.
    KData NewR1Base() {
        KData recipe = NewRecipe();
        recipe.SetInt(RECIPE_TYPE, RECIPE_ALL_GRAIN);
        KData equipment = Linked(recipe, RECIPE_EQUIPMENT);
        equipment.SetDouble(EQUIP_BATCH_SIZE, 640);
        equipment.SetInt(EQUIP_CALC_BOIL_VOLUME, 0);
        equipment.SetDouble(EQUIP_BOIL_SIZE, 832);
        equipment.SetDouble(EQUIP_TRUB_CHILLER_LOSS, 64);
        equipment.SetDouble(EQUIP_BREWHOUSE_EFFICIENCY, 72);
        equipment.SetDouble(EQUIP_BOIL_TIME, 60);
        equipment.SetDouble(EQUIP_HOP_UTILIZATION, 100);
        AddMashStep(recipe, MASHSTEP_INFUSION, 152);
        return recipe;
    }
    // R1's four ingredients, appended in the order listed or in reverse.
    enum class ItemOrder { AsListed, Reversed };
    void AddR1Ingredients(KData& recipe, ItemOrder order = ItemOrder::AsListed) {
        if (order == ItemOrder::Reversed) {
            AddR1Yeast(recipe);
            AddR1Hop(recipe);
            AddR1Crystal(recipe);
            AddR1Pale(recipe);
            return;
        }
        AddR1Pale(recipe);
        AddR1Crystal(recipe);
        AddR1Hop(recipe);
        AddR1Yeast(recipe);
    }
    KData BuildR1(ItemOrder order = ItemOrder::AsListed) {
        KData recipe = NewR1Base();
        AddR1Ingredients(recipe, order);
        return recipe;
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

    // Each of R1's ingredients on its own.
    KData AddR1Pale(KData& recipe) { return AddGrain(recipe, kR1Pale, GRAINTYPE_GRAIN, 160, 75, 3); }
    KData AddR1Crystal(KData& recipe) { return AddGrain(recipe, kR1Crystal, GRAINTYPE_GRAIN, 16, 74, 60); }
    KData AddR1Hop(KData& recipe) { return AddHop(recipe, kR1Hop, 5, 1, HOPUSE_BOIL, 60); }
    KData AddR1Yeast(KData& recipe) { return AddYeast(recipe, kR1Yeast, YEAST_ALE, YEAST_LIQUID, 70, 80, 1); }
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
