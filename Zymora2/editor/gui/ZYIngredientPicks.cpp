/*
 * Runs the pick forms behind a recipe's ingredient buttons. Adding prepares a new record with a
 * starting amount, lets the form fill it and appends its id to the recipe's ingredient list.
 * Replacing sends a duplicate of the selected item through the same form and copies the result
 * back over the item. Both go through PickInto, stop there when the pick is cancelled, and
 * otherwise end in RefreshAndSelect.
 */
#include <wx/defs.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VNumbers.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYIngredientHandlers.h"
#include "Zymora2/editor/gui/ZYIngredientSelection.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYWaterAgents.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYWater.h"
#include "Zymora2/records/ZYYeast.h"

namespace {

constexpr int kTextAddWaterAgents = 8556;
constexpr int kAmountDecimals = 4;

// Each add button opens the pick form of its own id on one table.
struct PickButton {
    int buttonId;
    int tableId;
};
constexpr PickButton kPickButtons[] = {
    {BTN_ADD_HOPS, TABLE_HOPS},   {BTN_ADD_GRAIN, TABLE_GRAIN}, {BTN_ADD_MISC, TABLE_MISC},
    {BTN_ADD_YEAST, TABLE_YEAST}, {BTN_ADD_WATER, TABLE_WATER},
};

int TableOfButton(int buttonId) {
    for (const PickButton& pick : kPickButtons)
        if (pick.buttonId == buttonId)
            return pick.tableId;
    // 0 stands for a button outside kPickButtons; OnAddIngredient then leaves before any record is
    // made.
    return 0;
}

// The reverse lookup, so that replacing an item opens the same form as adding one of its kind.
int ButtonOfTable(int tableId) {
    for (const PickButton& pick : kPickButtons)
        if (pick.tableId == tableId)
            return pick.buttonId;
    return 0;
}

// The option's amount as if the brewer typed it, so it counts in the unit the
// field is shown in.
void TypeDefaultAmount(KData& record, int fieldId, int optionId) {
    wxString text;
    VFormatNumber(text, kAmountDecimals, 0, VOptionDouble(optionId));
    record.ParseField(fieldId, text, 0);
}

// The pick of the button's form into the prepared record: the record's id
// when chosen, 0 when cancelled (the record is gone then).
int PickInto(wxWindow* window, const KData& recipe, int buttonId, KData& record) {
    KDb* db = recipe.GetDb();
    const int tableId = record.GetTableId();
    KData table(db, db->GetTableList(tableId));
    // With no table to pick from, the prepared record is deleted here, so that 0 means the same to
    // the caller as a cancel: no record is left to clean up.
    if (!table.IsList()) {
        record.Delete();
        return 0;
    }
    // Misc items are picked for the recipe's batch size, the other kinds for the default volume.
    // The button id names both the form and its title, and the last argument gives every table but
    // water the in-stock box.
    const double volume = tableId == TABLE_MISC ? recipe.GetDouble(RECIPE_BATCH_SIZE) : kDefaultPickVolume;
    return PickDbItem(window, table, buttonId, VResourceText(buttonId, K_RES_SHORT_NAME), record.GetId(), volume,
                      nullptr, tableId != TABLE_WATER);
}

}  // namespace

bool OnAddIngredient(int id, wxWindow* window, KData& recipe) {
    const int tableId = TableOfButton(id);
    KDb* db = recipe.GetDb();
    if (tableId == 0 || !db)
        return true;
    // The record exists before the form opens. Hops and grain start with the amount from the
    // options and water with the batch size; misc and yeast go in as NewRecord made them.
    KData record(db, db->NewRecord(tableId));
    if (tableId == TABLE_HOPS)
        TypeDefaultAmount(record, HOP_AMOUNT, OPT_DEFAULT_HOP_AMOUNT);
    else if (tableId == TABLE_GRAIN)
        TypeDefaultAmount(record, GRAIN_AMOUNT, OPT_DEFAULT_GRAIN_AMOUNT);
    else if (tableId == TABLE_WATER)
        record.SetDouble(WATER_AMOUNT_VOLUME, recipe.GetDouble(RECIPE_BATCH_SIZE));

    const int picked = PickInto(window, recipe, id, record);
    if (picked == 0)
        return true;
    // Set after the pick, because the pick fills the record and could bring in the stored yeast's
    // date.
    if (tableId == TABLE_YEAST)
        record.SetDateSeconds(YEAST_PACKAGE_DATE, 0);
    KData ingredients = RecipeIngredients(recipe);
    ingredients.AddItem(picked);
    // The agents are offered after the water has joined the list and before the refresh, so one
    // refresh shows them all.
    if (tableId == TABLE_WATER)
        OfferWaterAgents(recipe, ingredients, picked);
    RefreshAndSelect(window, recipe, picked);
    return true;
}

void OfferWaterAgents(KData& recipe, KData& ingredients, int waterId) {
    struct Salt {
        int fieldId;
        int nameId;
    };
    static constexpr Salt kSalts[] = {
        {WATER_GYPSUM, TEXT_AGENT_GYPSUM}, {WATER_SALT, TEXT_AGENT_SALT}, {WATER_EPSOM, TEXT_AGENT_EPSOM},
        {WATER_CALC, TEXT_AGENT_CALC},     {WATER_BAKE, TEXT_AGENT_BAKE}, {WATER_CHALK, TEXT_AGENT_CHALK},
    };
    const KData water(recipe.GetDb(), waterId);
    // Water without a volume ends the matter before any question is asked.
    if (!water.IsValid() || VIsZero(water.GetDouble(WATER_AMOUNT_VOLUME)))
        return;
    bool anySalt = false;
    for (const Salt& salt : kSalts)
        anySalt = anySalt || !VIsZero(water.GetDouble(salt.fieldId));
    // The question is asked once for all salts, and only when at least one is not zero; any answer
    // but No goes ahead.
    if (!anySalt || VShowMessage(GetResText(kTextAddWaterAgents), wxYES_NO, "Zymora") == wxNO)
        return;
    // All six fields are handed on, those at zero too: a water with only gypsum still makes six
    // calls.
    for (const Salt& salt : kSalts)
        AddWaterAgents(recipe, ingredients, water, salt.fieldId, salt.nameId);
}

bool OnReplaceIngredient(int, wxWindow* window, KData& recipe) {
    SelectedIngredient selected = SelectedIngredientOf(window, recipe);
    // No selection and an item of a table without an add button both give 0 and end here.
    const int buttonId = selected ? ButtonOfTable(selected.item.GetTableId()) : 0;
    if (buttonId == 0)
        return true;
    // The copy carries the item's amounts and times into the form.
    KData offered(recipe.GetDb(), selected.item.Duplicate());
    const int picked = PickInto(window, recipe, buttonId, offered);
    if (picked == 0)
        return true;
    // The values go into the existing item instead of a new id into the list, so the item keeps
    // its id and its place. The copy is the source, so it can be deleted only afterwards.
    selected.item.CopyFrom(offered);
    offered.Delete();
    RefreshAndSelect(window, recipe, selected.item.GetId());
    return true;
}
