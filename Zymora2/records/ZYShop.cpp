/*
 * Declares the table of shopping-list lines and computes what each line shows. Stock is looked up
 * by the line's title in the table that belongs to its kind and turned into the line's unit; the
 * amount to buy is derived from that, and the price from amount and unit price. For hops the price
 * may be per hectogram, a choice that the price and its unit label both take from the same test.
 * The price unit is stored, so it has to be set again after loading and after edits.
 */
#include "Zymora2/records/ZYShop.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/core/text/VValueUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYInventory.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

enum ShopText : int {
    TEXT_NEW_ITEM = 6739,
    TEXT_DEFAULT_UNIT = 6744,
};

enum ShopIcon : int {
    ICON_SUGAR = 7440,  // adjuncts and sugars
    ICON_EXTRACT = 7441,
};

constexpr int kUnitCharacters = 10;
// The amount is written out to be read back with its unit at once: more
// decimals than any amount needs.
constexpr int kAmountTextDecimals = 9;

// What a kind of line is shown with.
struct ShopKind {
    int type;
    int icon;
};

// Pairs each kind with its icon. Adjuncts and sugars share one icon, and kinds with a table of
// their own use that table's id.
const ShopKind kShopKinds[] = {
    {SHOP_OTHER, TABLE_SHOP},     {SHOP_GRAIN, TABLE_GRAIN}, {SHOP_HOP, TABLE_HOPS},
    {SHOP_ADJUNCT, ICON_SUGAR},   {SHOP_YEAST, TABLE_YEAST}, {SHOP_SUGAR, ICON_SUGAR},
    {SHOP_EXTRACT, ICON_EXTRACT}, {SHOP_MISC, TABLE_MISC},   {SHOP_EQUIPMENT, TABLE_EQUIPMENT},
};

const ShopKind& KindOf(const KData& item) {
    const int type = item.GetInt(SHOP_TYPE);
    for (const ShopKind& kind : kShopKinds)
        if (kind.type == type)
            return kind;
    // SHOP_OTHER serves as an array index here, so its entry must stay at that position in
    // kShopKinds. Lines of an unknown kind get its icon.
    return kShopKinds[SHOP_OTHER];
}

// Shared by ShopPrice and SetShopPriceUnit so that the computed price and the "hg" label follow
// one rule.
bool PricedPerHectogram(const KData& item) {
    return item.GetInt(SHOP_TYPE) == SHOP_HOP && VOptionInt(OPT_HOP_PRICE_ALT) != 0;
}

// Amounts and prices too small to matter are none.
double PositiveOrNone(double value) { return value < 0 || VIsZero(value) ? 0 : value; }

double ShopInventory(KData& item) {
    const int table = ShoppingTableOf(item.GetInt(SHOP_TYPE));
    wxString title, stock;
    item.GetTitle(title);
    int stockUnit = UNIT_NONE;
    // A kind without a table, or a title with no stock text, counts as nothing in stock.
    if (table == 0 || !InventoryAmountText(item.GetDb(), table, title, stock, &stockUnit))
        return 0;
    const int unit = VParseUnitName(item.GetText(SHOP_UNITS).Strip(wxString::both));
    // The line's unit may be any word, such as "bags". Nothing can be converted then, so the bare
    // number of the stock text is taken.
    if (unit == UNIT_NONE) {
        int named = UNIT_NONE;
        return VParseValueUnits(stock, named);
    }
    // The stock is shown in the user's unit, which need not be the line's.
    if ((VUnitCategory(stockUnit) & VUnitCategory(unit)) != 0)
        stock << " " << VUnitName(stockUnit);
    // With stock shown as 2 in pounds and a line in ounces, the text becomes "2 lb" and is read as
    // 32. When the two units share no category, no unit name is added.
    return VParseWithUnits(stock, unit);
}

// Amount 5 with 2 in stock leaves 3 to buy; with 7 in stock the difference of -2 becomes 0.
// Reading SHOP_INVENTORY runs ShopInventory, so both values are in the line's unit.
double ShopToBuy(KData& item) { return PositiveOrNone(item.GetDouble(SHOP_AMOUNT) - item.GetDouble(SHOP_INVENTORY)); }

// Normally amount times unit price. A hop line priced per hectogram has its amount converted
// first: 250 g at 3 per hg is 2.5 x 3 = 7.5.
double ShopPrice(KData& item) {
    double amount = item.GetDouble(SHOP_AMOUNT);
    if (PricedPerHectogram(item)) {
        wxString text;
        VFormatNumber(text, kAmountTextDecimals, 0, amount);
        text << " " << item.GetText(SHOP_UNITS);
        int unit = UNIT_NONE;
        const double value = VParseValueUnits(text, unit);
        // If the line's unit is not a known one, the amount is multiplied as it stands.
        if (unit != UNIT_NONE)
            amount = VConvertWeight(unit, UNIT_HG, value);
    }
    return PositiveOrNone(amount * item.GetDouble(SHOP_UNIT_PRICE));
}

// Printf replaces whatever the text held, so it has to come before the notes are appended. The
// kind stands in the brackets where ingredient tips show a value.
void ShopTip(KData& item, wxString& text) {
    wxString type;
    item.FormatField(SHOP_TYPE, type, KFMT_UNITS);
    text.Printf("%s (%s)\n", item.GetText(SHOP_NAME), type);
    text << TipNotes(item, SHOP_NOTES);
}

// The label is read from another field of the same line, so it changes along with that field.
void TakeUnitsLabelFrom(KSchema* schema, int id, int unitsFieldId) {
    schema->SetUnitsField(id, unitsFieldId);
    schema->AddFlags(id, KF_UNITS_FROM_FIELD);
}

void DeclareStoredFields(KSchema* schema) {
    const wxString newItem = GetResText(TEXT_NEW_ITEM);
    // Title and shown name start out equal; UpdateShopItem keeps them so for lines without a
    // detail.
    schema->AddMemoRes(SHOP_ITEM_NAME, newItem);
    schema->AddMemoRes(SHOP_NAME, newItem);
    schema->SetControlSize(SHOP_NAME, 240, -1);
    schema->AddDoubleRes(SHOP_AMOUNT, 0);
    TakeUnitsLabelFrom(schema, SHOP_AMOUNT, SHOP_UNITS);
    const wxString defaultUnit = GetResText(TEXT_DEFAULT_UNIT);
    schema->AddTextRes(SHOP_UNITS, kUnitCharacters, defaultUnit);
    schema->AddTextRes(SHOP_PRICE_UNIT, kUnitCharacters, defaultUnit);
    schema->AddDoubleRes(SHOP_UNIT_PRICE, 1);
    schema->SetUnits(SHOP_UNIT_PRICE, UNITKIND_PRICE_PER, UNIT_NONE, 0, 0);
    TakeUnitsLabelFrom(schema, SHOP_UNIT_PRICE, SHOP_PRICE_UNIT);
    schema->AddMemoRes(SHOP_DETAIL);
    // The texts must follow the order of the ShopItemType values, because the stored index is what
    // KindOf and ShopInventory compare.
    AddResChoice(schema, SHOP_TYPE, {6730, 6731, 6732, 6733, 6734, 6735, 6736, 6737, 6738}, {});
    schema->AddMemoRes(SHOP_NOTES);
    schema->SetControlSize(SHOP_NOTES, 280, 64);
}

void DeclareComputedFields(KSchema* schema) {
    schema->AddComputedDouble(SHOP_INVENTORY, "inventory", ShopInventory, KF_READONLY);
    TakeUnitsLabelFrom(schema, SHOP_INVENTORY, SHOP_UNITS);
    schema->AddComputedDouble(SHOP_TO_BUY, "to_buy", ShopToBuy, KF_READONLY);
    TakeUnitsLabelFrom(schema, SHOP_TO_BUY, SHOP_UNITS);
    schema->AddComputedDouble(SHOP_PRICE, "price", ShopPrice, KF_READONLY);
    schema->SetUnits(SHOP_PRICE, UNITKIND_CURRENCY, UNIT_NONE, 0, 0);
    AddTipTextField(schema, ShopTip);
    // The shared cost and price columns lead to this table's own fields, so the kit's cost formula
    // is not used here.
    schema->AddFieldId(COL_COST, SHOP_PRICE);
    schema->AddFieldId(COL_PRICE, SHOP_UNIT_PRICE);
    const int fromUnits = KF_UNITS | KF_UNITS_FROM_FIELD;
    schema->AddAlias(SHOP_DISPLAY_INVENTORY, "display_inventory", SHOP_INVENTORY, fromUnits, 0);
    schema->AddAlias(SHOP_DISPLAY_TO_BUY, "display_to_buy", SHOP_TO_BUY, fromUnits, 0);
    schema->AddAlias(SHOP_DISPLAY_UNIT_PRICE, "display_unit_price", SHOP_UNIT_PRICE, fromUnits, 0);
    // The line price carries a currency and not a unit named by another field, hence the different
    // flags.
    schema->AddAlias(SHOP_DISPLAY_PRICE, "display_price", SHOP_PRICE, KF_UNITS, 0);
}

}  // namespace

void DefineShopTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_SHOP, "Shop");
    schema->iconId = TABLE_SHOP;
    schema->iconCallback = ShopItemIcon;
    // A price unit read from a file is overwritten on loading, so it agrees with the present hop
    // price option.
    schema->afterLoad = SetShopPriceUnit;
    // Title, kind and amount add up to exactly the threshold: 256000 + 128000 + 64000 = 448000.
    // All three are needed, since the other fields cannot make up for the amount: everything
    // without it comes to 443000. The cost has weight 0 and adds nothing.
    SetMatchKey(schema,
                {{SHOP_ITEM_NAME, 256000},
                 {SHOP_TYPE, 128000},
                 {SHOP_AMOUNT, 64000},
                 {SHOP_NOTES, 32000},
                 {SHOP_UNITS, 16000},
                 {SHOP_PRICE, 8000},
                 {SHOP_UNIT_PRICE, 2000},
                 {SHOP_TO_BUY, 1000},
                 {COL_COST, 0}},
                448000);
    const int columns[] = {SHOP_NAME,  SHOP_AMOUNT,    SHOP_NOTES,      SHOP_PRICE,  SHOP_TYPE,
                           SHOP_UNITS, SHOP_INVENTORY, SHOP_UNIT_PRICE, SHOP_TO_BUY, 0};
    schema->SetColumns(columns);

    DeclareStoredFields(schema);
    DeclareComputedFields(schema);
    AddForms(schema, {FORM_SHOP_ITEM},
             {SHOP_ITEM_NAME, SHOP_NAME, SHOP_AMOUNT, SHOP_NOTES, SHOP_PRICE, SHOP_TYPE, SHOP_UNITS, SHOP_INVENTORY,
              SHOP_UNIT_PRICE, SHOP_TO_BUY, COL_COST, SHOP_DETAIL, COL_TIP_TEXT, SHOP_PRICE_UNIT});
    AddFieldNames(schema, {{"item_name", SHOP_ITEM_NAME},
                           {"name", SHOP_NAME},
                           {"amount", SHOP_AMOUNT},
                           {"units", SHOP_UNITS},
                           {"price_unit", SHOP_PRICE_UNIT},
                           {"unit_price", SHOP_UNIT_PRICE},
                           {"detail", SHOP_DETAIL},
                           {"type", SHOP_TYPE},
                           {"notes", SHOP_NOTES}});
}

int ShopItemIcon(KData& item) { return KindOf(item).icon; }

void SetShopPriceUnit(KData& item) {
    item.SetText(SHOP_PRICE_UNIT, PricedPerHectogram(item) ? wxString("hg") : item.GetText(SHOP_UNITS));
}

void UpdateShopItem(KData& item) {
    // A line with a detail keeps its title when the shown name is edited, so its stock is still
    // found under the ingredient's name.
    if (item.GetText(SHOP_DETAIL).empty())
        item.SetText(SHOP_ITEM_NAME, item.GetText(SHOP_NAME));
    SetShopPriceUnit(item);
}
