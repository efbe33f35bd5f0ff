#pragma once

// The Shop table (7448): the lines of the shopping list. What to buy, how
// much in which unit and at what unit price; computed on every read, how much
// of it is in stock, how much remains to buy and what the line costs. The
// document's shopping-list code fills new lines from ingredients; the kinds
// of line are the ShopItemType values of ZYInventory.h.

class KData;
class KDb;

enum ShopField : int {
    SHOP_ITEM_NAME = 8632,   // the title: the name the stock is looked up by
    SHOP_NAME = 7243,        // the text shown in the list
    SHOP_AMOUNT = 7244,      // in `units`
    SHOP_UNITS = 7249,       // a unit name or any word
    SHOP_PRICE_UNIT = 8633,  // what unit_price is per
    SHOP_UNIT_PRICE = 7252,
    SHOP_DETAIL = 8302,  // origin, misc type or yeast product id of a line made from an ingredient
    SHOP_TYPE = 7248,    // ShopItemType
    SHOP_NOTES = 7246,
    // Computed.
    SHOP_INVENTORY = 7250,  // the stock in `units`
    SHOP_TO_BUY = 7251,
    SHOP_PRICE = 7247,  // of the whole line
    // The same with their units or currency, for reports.
    SHOP_DISPLAY_INVENTORY = 9484,
    SHOP_DISPLAY_TO_BUY = 9485,
    SHOP_DISPLAY_UNIT_PRICE = 9486,
    SHOP_DISPLAY_PRICE = 9487,
};

// The shopping-item form.
constexpr int FORM_SHOP_ITEM = 7448;

void DefineShopTable(KDb* db);

// The icon resource of a line by its kind.
int ShopItemIcon(KData& item);

// After a line was read from a file, and after every change on its form: the
// price unit follows the amount's unit, or is "hg" for a hop line while hop
// prices are per hectogram (OPT_HOP_PRICE_ALT), as the price is computed.
void SetShopPriceUnit(KData& item);
// After every change on the item form: a line the user typed in (no detail)
// is looked up by its name, then the price unit is set.
void UpdateShopItem(KData& item);
