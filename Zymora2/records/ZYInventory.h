#pragma once

#include <wx/string.h>

class KData;
class KDb;

// Kinds of shopping-list entries (the Shop table's type field).
enum ShopItemType : int {
    SHOP_OTHER = 0,
    SHOP_GRAIN = 1,
    SHOP_HOP = 2,
    SHOP_ADJUNCT = 3,
    SHOP_YEAST = 4,
    SHOP_SUGAR = 5,
    SHOP_EXTRACT = 6,  // liquid or dry
    SHOP_MISC = 7,
    SHOP_EQUIPMENT = 8,
};

// The shopping-list kind of an ingredient record: by its table, and for a
// fermentable by its type; SHOP_OTHER for anything else.
int ShoppingTypeOfGrain(const KData& ingredient);
// The reverse: the ingredient table a shopping-list kind is kept in; 0 for
// equipment, other items and unknown kinds.
int ShoppingTableOf(int shopType);
// What tells two ingredients of one name apart on the shopping list (hop and
// fermentable origin, miscellaneous type, yeast product id); 0 for a table
// without one.
int ShoppingDetailField(const KData& ingredient);
// That field of the ingredient as shown; empty without one.
wxString ShoppingDetailText(const KData& ingredient);

// The stock (Inventory Amount, stored unit) of the stored item of the table's
// top-level list that best matches the record by its schema's match key; 0
// when the table has no list or nothing matches.
double InventoryAmount(KDb* db, int tableId, const KData& record);

// The stock of the first item of the table's top-level list whose title equals
// `title` exactly, formatted in its display unit without units label; true
// when there is one, else the text is "0.0" and the answer false. The unit
// the text is in goes to `displayUnit` when asked (0 for a stock without a
// unit binding, such as a count of packages).
bool InventoryAmountText(KDb* db, int tableId, const wxString& title, wxString& text, int* displayUnit = nullptr);
