/*
 * Carries ingredients from the recipe to the database's tables and prices back. Saving duplicates
 * the selected item, clears what ties it to a recipe or to stock and appends the copy to the table
 * of its kind. Checking looks each item up in its table and gathers the titles that found no
 * match.
 */
#include "Zymora2/editor/gui/ZYIngredientTables.h"

#include <wx/defs.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/editor/gui/ZYIngredientSelection.h"
#include "Zymora2/editor/gui/ZYRecipeEditorBook.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYWater.h"
#include "Zymora2/records/ZYYeast.h"

namespace {

constexpr int kTextIngredientSaved = 8306;
constexpr int kTextIngredientExists = 8307;
constexpr int kTextIngredientsMissing = 8309;

constexpr int kInRecipeFlags[] = {YEAST_IN_RECIPE, WATER_IN_RECIPE, GRAIN_IN_RECIPE, HOP_IN_RECIPE};

// A stored ingredient is in no recipe and nothing of it is in stock.
void MakeStoredCopy(KData& copy) {
    copy.SetDouble(COL_INVENTORY_AMOUNT, 0);
    // A copy has only the flags its own table declares, so the others are passed over.
    for (int flag : kInRecipeFlags)
        if (copy.HasField(flag))
            copy.SetInt(flag, 0);
}

}  // namespace

bool OnSaveIngredientToDb(int, wxWindow* window, KData& recipe) {
    SelectedIngredient selected = SelectedIngredientOf(window, recipe);
    KDb* db = recipe.GetDb();
    // Without a selection the table id is 0, so the list check below covers that case too.
    KData table(db, selected ? db->GetTableList(selected.item.GetTableId()) : 0);
    if (!table.IsList())
        return true;
    KData copy(db, selected.item.Duplicate());
    MakeStoredCopy(copy);
    wxString title;
    copy.GetTitle(title);
    // The search runs before the copy joins the table, as it would otherwise find the copy itself.
    // On No the copy belongs to no table yet and is deleted.
    if (table.FindItemByTitle(title) != 0 &&
        VShowMessage(wxString::Format(GetResText(kTextIngredientExists), title), wxYES_NO) == wxNO) {
        copy.Delete();
        return true;
    }
    table.AddItem(copy.GetId());
    table.SetDirty(true);
    if (db->document)
        db->document->UpdateAllViews(nullptr);
    VShowMessage(wxString::Format(GetResText(kTextIngredientSaved), title));
    return true;
}

bool OnCheckIngredientsAgainstDb(int, wxWindow* window, KData& recipe) {
    KDb* db = recipe.GetDb();
    wxString missing;
    for (int itemId : RecipeIngredients(recipe).GetItemIds()) {
        KData item(db, itemId);
        if (!item.IsValid() || item.GetTableId() == TABLE_WATER)
            continue;
        const KData table(db, db->GetTableList(item.GetTableId()));
        // 0 covers both a missing table and a table without a match; either way the item is
        // reported.
        const int match = table.IsList() ? table.FindBestMatch(item) : 0;
        if (match != 0) {
            item.SetDouble(COL_PRICE, KData(db, match).GetDouble(COL_PRICE));
            continue;
        }
        wxString title;
        item.GetTitle(title);
        missing << title << "\n";
    }
    if (!missing.empty())
        VShowMessage(GetResText(kTextIngredientsMissing) + "\n" + missing);
    RefreshRecipeFromHandler(window, recipe);
    return true;
}
