#pragma once

// Field ids that every ingredient table answers to, so that the document's
// lists, a recipe's ingredient list, the inventory and the shopping list read
// any ingredient without knowing its table. A table either maps the id onto
// one of its own fields (KSchema::AddFieldId) or declares a computed field
// under it; the record kit (Zymora2/records/ZYRecordKit.h) declares the
// computed ones.
enum SharedColumnId : int {
    COL_ING_NAME = 7235,          // "Ing Name": the item's name
    COL_AMOUNT = 7236,            // "Amount": amount used in a recipe, stored unit
    COL_ING_TYPE = 7237,          // "Ing Type": kind of ingredient, or the item's type
    COL_LONG_NAME = 7238,         // "Long Name": one-line description
    COL_PERCENT = 7239,           // "Percent": share in the recipe
    COL_IBU = 7240,               // "IBU": bitterness contributed
    COL_INVENTORY_AMOUNT = 7355,  // "Inventory Amount": amount in stock, stored unit
    COL_PRICE = 7357,             // "Price": price per stored unit
    COL_BOIL_TIME = 7670,         // "boil_time": minutes of boil
    COL_COST = 8175,              // "cost": price x amount (money)
    COL_INVENTORY_VALUE = 8178,   // "inventory_value": price x inventory (money)
    COL_STOCK_AMOUNT = 8179,      // "stock_amount": inventory of the matching stored item
    COL_PHASE = 8409,             // "Phase": brew-day order number
    COL_SORT_INDEX = 8410,        // "sort_index": position in the recipe's list (stored)
    COL_TIP_TEXT = 8543,          // "TipText": tooltip; the schema's tip field
    COL_ALPHA = 8990,             // "Alpha": alpha acid
    COL_PHASE_STRING = 8992,      // "PhaseString": name of the brew-day phase
    COL_ORIGIN = 8993,            // "Origin": country of origin
    COL_COLOR = 8994,             // "Color": colour column
    COL_TYPE = 8995,              // "type": sub-type column (the fermentable's type)
    COL_EXCHANGE_PRICE = 9450,    // "exchange_price": the price a BeerXML file carries
};
