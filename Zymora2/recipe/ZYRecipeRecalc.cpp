/*
 * Brings the records linked to a recipe into step with it: the equipment first, then the items,
 * the mash, the sort indexes and at last the hops' bitterness. The order matters, since the mash
 * needs the weight summed over the items and the bitterness is worked out on items already pushed.
 * The work hangs on computed fields, so reading recalc or zymx is what runs it.
 */
#include "Zymora2/recipe/ZYRecipeRecalc.h"

#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeBitterness.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/recipe/ZYRecipeItems.h"
#include "Zymora2/recipe/ZYRecipeSubLists.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashCalc.h"
#include "Zymora2/records/ZYWater.h"
#include "Zymora2/records/ZYYeast.h"

namespace {

// A weightless grain bill gives every fermentable 0 %, never a division by 0.
constexpr double kNoGrainWeight = 0.001;
constexpr int kXmlListId = 123;

bool IsMashed(const KData& grain) {
    return grain.GetInt(GRAIN_ADD_AFTER_BOIL) == 0 && IsMashedGrainType(grain.GetInt(GRAIN_TYPE));
}

// Marks a fermentable and gives it its share and boil time; answers the
// weight it adds to the mash.
double RecalcGrain(KData& grain, const KData& recipe, double grainWeight) {
    grain.SetInt(GRAIN_IN_RECIPE, 1);
    // The grain weight is the whole bill, mashed or not: 40 oz in a bill of 160 oz gives 25
    // percent.
    grain.SetDouble(GRAIN_PERCENT, grain.GetDouble(GRAIN_AMOUNT) * 100 / grainWeight);
    const double extractBoilTime = grain.GetDouble(GRAIN_EXTRACT_BOIL_TIME);
    const bool ownBoilTime = extractBoilTime > 0 && CanBoilLate(grain.GetInt(GRAIN_TYPE));
    grain.SetDouble(GRAIN_BOIL_TIME, ownBoilTime ? extractBoilTime : recipe.GetDouble(RECIPE_BOIL_TIME));
    return IsMashed(grain) ? grain.GetDouble(GRAIN_AMOUNT) : 0;
}

// Copies the tun figures into the linked mash and has it recalculate. A recipe whose mash link
// leads nowhere is passed over quietly.
void RecalcMash(const KData& recipe, double mashedWeight) {
    KData mash(recipe.GetDb(), recipe.GetInt(RECIPE_MASH));
    if (!mash.IsValid())
        return;
    mash.SetDouble(MASH_TUN_WEIGHT, recipe.GetDouble(RECIPE_TUN_MASS));
    mash.SetDouble(MASH_TUN_SPECIFIC_HEAT, recipe.GetDouble(RECIPE_TUN_HC));
    mash.SetDouble(MASH_TUN_VOL, recipe.GetDouble(RECIPE_TUN_VOL));
    const bool deadspace = recipe.GetInt(RECIPE_ADJUST_MASH_FOR_DEADSPACE) != 0;
    // Zero is written when the adjustment is off, so that a deadspace pushed earlier does not
    // linger in the mash.
    mash.SetDouble(MASH_DEADSPACE_ADJUST, deadspace ? recipe.GetDouble(RECIPE_TUN_DEADSPACE) : 0);
    // The weight first: the bag's water counts what that grain absorbs.
    SetMashGrainWeight(mash, mashedWeight);
    if (mash.GetInt(MASH_BIAB))
        mash.SetDouble(MASH_BIAB_MASH_VOL, recipe.GetDouble(RECIPE_BIAB_MASH_VOL));
    // Read for its effect, the value being dropped. It comes last because the recalculation has to
    // see the tun, weight and bag volume set above.
    mash.GetDouble(MASH_RECALC);
}

}  // namespace

double RecalcRecipe(KData& recipe) {
    KDb* db = recipe.GetDb();
    KData list;
    if (!OpenIngredientList(recipe, list))
        return 0;
    // Read for its effect, like the mash's field, and before the recipe's weight, boil and tun
    // figures are asked for.
    KData(db, recipe.GetInt(RECIPE_EQUIPMENT)).GetDouble(EQUIP_RECALC);
    double grainWeight = recipe.GetDouble(RECIPE_GRAIN_WEIGHT);
    if (grainWeight <= 0)
        grainWeight = kNoGrainWeight;
    double mashedWeight = 0;
    wxDateTime brewDay;
    recipe.GetDate(RECIPE_DATE, brewDay);
    for (int itemId : list.GetItemIds()) {
        KData item(db, itemId);
        switch (item.GetTableId()) {
        case TABLE_GRAIN:
            // Extracts, sugars and grains added after the boil answer 0 here, so the sum holds
            // just what goes into the mash.
            mashedWeight += RecalcGrain(item, recipe, grainWeight);
            break;
        case TABLE_YEAST:
            item.SetInt(YEAST_IN_RECIPE, 1);
            item.SetDate(YEAST_VIABILITY_DATE, brewDay);
            break;
        case TABLE_HOPS:
            item.SetInt(HOP_IN_RECIPE, 1);
            break;
        case TABLE_WATER:
            item.SetInt(WATER_IN_RECIPE, 1);
            break;
        default:
            break;
        }
    }
    if (recipe.GetInt(RECIPE_TYPE) != RECIPE_EXTRACT)
        RecalcMash(recipe, mashedWeight);
    SortRecipeIngredients(recipe);
    // Last, on the items as pushed: each hop's share of the bitterness.
    double aau = 0;
    // The total aau is a by-product the function has to be given room for; what counts here is
    // that the shares are written to the hops.
    CalcRecipeIbu(recipe, aau, IBU_SELECTED, HopShares::Write);
    return 0;
}

void SortRecipeIngredients(KData& recipe) {
    // Phase is each table's brew-day order; the tie of items equal on all
    // four keys keeps the list's order (the sort is stable).
    static const std::vector<int> kBrewingOrder = {COL_PHASE, COL_ING_TYPE, -COL_AMOUNT, COL_ING_NAME};
    KDb* db = recipe.GetDb();
    KData list;
    if (!OpenIngredientList(recipe, list))
        return;
    // The sort runs on a temporary list of the same item ids, because sorting the recipe's own
    // list would change the order it keeps.
    KData order(db, CreateTemporaryList(db, TABLE_RECIPE, TABLE_RECIPE, "ing"));
    for (int itemId : list.GetItemIds())
        order.AddItem(itemId);
    order.SortList(kBrewingOrder);
    int position = 0;
    // Only the index is written to each item; counting up before the write makes the first item 1.
    for (int itemId : order.GetItemIds())
        KData(db, itemId).SetInt(COL_SORT_INDEX, ++position);
    // The items stay: the list does not own them.
    order.Delete();
}

// Wraps the recipe in a temporary list because the writer works on lists. The text is cleared
// first, so a failed write leaves it empty instead of showing an older export. Deleting the list
// drops the wrapper, not the recipe.
void RecipeXmlText(KData& recipe, wxString& text) {
    text.clear();
    KDb* db = recipe.GetDb();
    KData list(db, CreateTemporaryList(db, kXmlListId, TABLE_RECIPE, "Recipes"));
    list.AddItem(recipe.GetId());
    KStream stream;
    stream.OpenString(KS_WRITE, KS_XML);
    if (list.WriteListXML(stream))
        text = stream.GetString();
    list.Delete();
}

void DeclareRecipeRecalcFields(KSchema* recipe) {
    recipe->AddComputedText(RECIPE_ZYMX, "zymx", RecipeXmlText, 0);
    recipe->AddComputedDouble(RECIPE_RECALC, "recalc", RecalcRecipe, 0);
}
