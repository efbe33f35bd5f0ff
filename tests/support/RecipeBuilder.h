#pragma once

#include <wx/datetime.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYYeast.h"

// Recipes put together in any database whose schemas are defined as the
// document defines them: new recipes, ingredients added to them, and the
// reference recipe R1 that the figures of the recipe model are checked on.
//
// R1: All Grain; its equipment makes 640 fl oz (5 gal) from a pre-boil
// volume of 832 fl oz (not calculated), loses 64 fl oz to trub, brews at
// 72 % efficiency with a 60 minute boil and 100 % hop utilisation; a mash of
// one infusion step at 152 F; 160 oz Pale Malt (yield 75 %, 3 SRM) and 16 oz
// crystal malt (74 %, 60 SRM); 1 oz of a 5 % pellet hop boiled 60 minutes;
// one package of a liquid ale yeast attenuating 70-80 %, packaged on the
// brew day. Everything else keeps its default.
class RecipeBuilder {
public:
    explicit RecipeBuilder(KDb& db) : builderDb_(db) {}

    // A new recipe with its defaults, in no list.
    KData NewRecipe() { return NewOf(TABLE_RECIPE); }
    KData Ingredients(const KData& recipe) { return KData(&builderDb_, recipe.GetInt(RECIPE_INGREDIENTS)); }
    // One of the recipe's own linked records (RECIPE_EQUIPMENT, RECIPE_MASH...).
    KData Linked(const KData& recipe, int linkFieldId) { return KData(&builderDb_, recipe.GetInt(linkFieldId)); }

    // A new record of an ingredient table with its defaults, appended to the
    // recipe's ingredient list.
    KData AddIngredient(KData& recipe, int tableId) {
        KData item = NewOf(tableId);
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
    // A step appended to the recipe's mash.
    KData AddMashStep(KData& recipe, int type, double temperature) {
        KData step = NewOf(TABLE_MASH_STEP);
        step.SetInt(MASHSTEP_TYPE, type);
        step.SetDouble(MASHSTEP_STEP_TEMP, temperature);
        KData(&builderDb_, Linked(recipe, RECIPE_MASH).GetInt(MASH_STEPS)).AddItem(step.GetId());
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

    // Each of R1's ingredients on its own.
    KData AddR1Pale(KData& recipe) { return AddGrain(recipe, kR1Pale, GRAINTYPE_GRAIN, 160, 75, 3); }
    KData AddR1Crystal(KData& recipe) { return AddGrain(recipe, kR1Crystal, GRAINTYPE_GRAIN, 16, 74, 60); }
    KData AddR1Hop(KData& recipe) { return AddHop(recipe, kR1Hop, 5, 1, HOPUSE_BOIL, 60); }
    KData AddR1Yeast(KData& recipe) { return AddYeast(recipe, kR1Yeast, YEAST_ALE, YEAST_LIQUID, 70, 80, 1); }

private:
    KData NewOf(int tableId) { return KData(&builderDb_, builderDb_.FindSchema(tableId)); }

    KDb& builderDb_;
};
