/*
 * Sorts ingredient records into shopping-list kinds and finds how much of an ingredient is in
 * stock. The kind follows from the record's table and, for a fermentable, from its type as well;
 * going back from kind to table loses whether an extract was liquid or dry. The two stock lookups
 * search the same top-level list of a table, one by the schema's match key and the other by exact
 * title. They only read records.
 */
#include "Zymora2/records/ZYInventory.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYYeast.h"

namespace {

// Fermentable types (GrainType), read through the shared type column.
int ShoppingTypeOfFermentable(int grainType) {
    // The cases are the values of GrainType in order; a type added there ends up as SHOP_OTHER
    // until it gets a case here.
    switch (grainType) {
    case 0:
        return SHOP_GRAIN;
    case 1:
        return SHOP_EXTRACT;
    case 2:
        return SHOP_SUGAR;
    case 3:
        return SHOP_ADJUNCT;
    case 4:
        return SHOP_EXTRACT;  // dry extract
    default:
        return SHOP_OTHER;
    }
}

}  // namespace

int ShoppingTypeOfGrain(const KData& ingredient) {
    switch (ingredient.GetTableId()) {
    case TABLE_HOPS:
        return SHOP_HOP;
    case TABLE_YEAST:
        return SHOP_YEAST;
    case TABLE_MISC:
        return SHOP_MISC;
    case TABLE_EQUIPMENT:
        return SHOP_EQUIPMENT;
    case TABLE_GRAIN:
        return ShoppingTypeOfFermentable(ingredient.GetInt(COL_TYPE));
    default:
        return SHOP_OTHER;
    }
}

int ShoppingTableOf(int shopType) {
    switch (shopType) {
    case SHOP_HOP:
        return TABLE_HOPS;
    case SHOP_YEAST:
        return TABLE_YEAST;
    case SHOP_MISC:
        return TABLE_MISC;
    case SHOP_GRAIN:
    case SHOP_ADJUNCT:
    case SHOP_SUGAR:
    case SHOP_EXTRACT:
        return TABLE_GRAIN;
    default:
        return 0;
    }
}

int ShoppingDetailField(const KData& ingredient) {
    switch (ingredient.GetTableId()) {
    case TABLE_HOPS:
        return HOP_ORIGIN;
    case TABLE_GRAIN:
        return GRAIN_ORIGIN;
    case TABLE_MISC:
        return MISC_TYPE;
    case TABLE_YEAST:
        return YEAST_PRODUCT_ID;
    default:
        return 0;
    }
}

wxString ShoppingDetailText(const KData& ingredient) {
    wxString text;
    if (const int field = ShoppingDetailField(ingredient))
        ingredient.FormatField(field, text, 0);
    return text;
}

double InventoryAmount(KDb* db, int tableId, const KData& record) {
    const KData list(db, db ? db->GetTableList(tableId) : 0);
    if (!list.IsValid())
        return 0;
    // Stricter than a lookup by title: a hop must agree in origin or type besides its name, so a
    // namesake from elsewhere with another type does not lend its stock.
    return KData(db, list.FindBestMatch(record)).GetDouble(COL_INVENTORY_AMOUNT);
}

bool InventoryAmountText(KDb* db, int tableId, const wxString& title, wxString& text, int* displayUnit) {
    const KData list(db, db ? db->GetTableList(tableId) : 0);
    const int count = list.GetItemCount();
    // Folders are skipped, not entered, so items inside them are not found. Of two items with the
    // same title the first in list order answers; their stocks are not added up.
    for (int i = 0; i < count; ++i) {
        const KData item(db, list.GetItem(i));
        if (item.IsList())
            continue;  // a folder holds no stock
        wxString itemTitle;
        item.GetTitle(itemTitle);
        if (itemTitle == title) {
            item.FormatField(COL_INVENTORY_AMOUNT, text, 0);
            if (displayUnit)
                *displayUnit = item.GetDisplayUnit(COL_INVENTORY_AMOUNT);
            return true;
        }
    }
    // Text and unit are set on failure too, so the caller can show them without testing the
    // answer.
    text = "0.0";
    if (displayUnit)
        *displayUnit = 0;
    return false;
}
