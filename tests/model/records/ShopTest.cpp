/*
 * Checks shopping list lines: the stock, amount to buy and cost computed for a line, the texts
 * that show them, and how a line is matched, loaded and given its icon and tip. Most tests put
 * ingredients into the hop, grain or yeast table or build a loose line, then read the line's
 * computed fields, which find the stock by kind and exact item name. The hop price option lives in
 * the fixture's options and changes both the cost and the price unit of hop lines, so a test sets
 * it before it reads either.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYInventory.h"
#include "Zymora2/records/ZYShop.h"
#include "Zymora2/records/ZYYeast.h"
#include "support/RecordChecks.h"
#include "support/RecordUnitFixture.h"

namespace {

class ShopTest : public RecordUnitFixture {
protected:
    // The miscellaneous table is left out on purpose: the SHOP_MISC case of the stock test expects
    // a line whose ingredient table is not defined to show no stock. Defining it here would change
    // what that case proves.
    ShopTest() {
        Define({DefineHopsTable, DefineGrainTable, DefineYeastTable, DefineShopTable});
        schema = db.FindSchema(TABLE_SHOP);
    }

    const KSchema* schema = nullptr;

    // A stored ingredient with its stock, in stored units.
    void Stock(int tableId, int nameField, const wxString& name, int stockField, double stock) {
        // The record has to be in its table, not just created, because a shop line looks its stock
        // up there by name.
        KData item = AddToTable(tableId);
        item.SetText(nameField, name);
        item.SetDouble(stockField, stock);
    }

    // Sets the item name that stock is looked up by, but leaves the shown name, the price unit and
    // the unit price at their defaults. A test that depends on one of those sets it itself.
    KData Line(int type, const wxString& itemName, double amount, const wxString& units) {
        KData line = NewRecord(TABLE_SHOP);
        line.SetInt(SHOP_TYPE, type);
        line.SetText(SHOP_ITEM_NAME, itemName);
        line.SetDouble(SHOP_AMOUNT, amount);
        line.SetText(SHOP_UNITS, units);
        return line;
    }
};

}  // namespace

// Names, field counts and forms of every table: RecordTablesTest.cpp.
TEST_F(ShopTest, DefinitionSetsTheHooksAndListsFieldsInOrder) {
    ASSERT_NE(schema, nullptr);
    for (const char* computed : {"inventory", "to_buy", "price"})
        EXPECT_TRUE(schema->FindFieldByName(computed)->Has(KF_COMPUTED | KF_READONLY)) << computed;
    EXPECT_EQ(schema->iconId, TABLE_SHOP);
    EXPECT_EQ(schema->iconCallback, ShopItemIcon);
    EXPECT_EQ(schema->afterLoad, SetShopPriceUnit);
    EXPECT_EQ(schema->tipField, COL_TIP_TEXT);
    // The shared columns resolve to the very same field objects. COL_PRICE is the price per unit,
    // while SHOP_PRICE, the cost of the whole line, answers to COL_COST.
    EXPECT_EQ(schema->FindFieldOrNull(COL_COST), schema->FindFieldOrNull(SHOP_PRICE));
    EXPECT_EQ(schema->FindFieldOrNull(COL_PRICE), schema->FindFieldOrNull(SHOP_UNIT_PRICE));

    EXPECT_EQ(FormFields(*schema, FORM_SHOP_ITEM),
              (std::vector<int>{8632, 7243, 7244, 7246, 7247, 7248, 7249, 7250, 7252, 7251, 8175, 8302, 8543, 8633}));
    EXPECT_EQ(DefaultColumns(*schema), (std::vector<int>{7243, 7244, 7246, 7247, 7248, 7249, 7250, 7252, 7251}));
    EXPECT_EQ(schema->GetMatchFields(), (std::vector<int>{8632, 7248, 7244, 7246, 7249, 7247, 7252, 7251, 8175}));
    // Weights pair with the match fields by position. The first three add up to 448000, exactly
    // the threshold below, and all the others together give 59000, less than the smallest of the
    // three. If the weights of equal fields are summed, losing one of the three leaves at most
    // 507000 - 64000 = 443000, which is no match.
    EXPECT_EQ(schema->GetMatchWeights(), (std::vector<int>{256000, 128000, 64000, 32000, 16000, 8000, 2000, 1000, 0}));
    EXPECT_EQ(schema->matchThreshold, 448000);
}

TEST_F(ShopTest, NewLineIsOnePoundOfSomethingAtOneDollar) {
    KData line = NewRecord(TABLE_SHOP);
    EXPECT_EQ(line.GetText(SHOP_ITEM_NAME), "New Item");
    EXPECT_EQ(line.GetText(SHOP_NAME), "New Item");
    EXPECT_EQ(line.GetInt(SHOP_TYPE), SHOP_OTHER);
    EXPECT_EQ(FieldText(line, SHOP_TYPE), "Other");
    EXPECT_EQ(line.GetText(SHOP_DETAIL), "");
    // An amount other than 1 tells the line's cost from its unit price: 3 lb at $1.00 is $3.00.
    // With nothing in stock, the whole amount is still to buy.
    line.SetDouble(SHOP_AMOUNT, 3);
    EXPECT_EQ(FieldText(line, SHOP_AMOUNT, KFMT_UNITS), "3.00 lb");
    EXPECT_EQ(FieldText(line, SHOP_UNIT_PRICE, KFMT_UNITS), "$1.00/lb");
    EXPECT_EQ(FieldText(line, SHOP_PRICE, KFMT_UNITS), "$3.00");
    EXPECT_EQ(FieldText(line, SHOP_TO_BUY, KFMT_UNITS), "3.00 lb");
    // Units are words of the line, shown as they are.
    line.SetText(SHOP_UNITS, "bags");
    // The price unit is a text of its own, so the singular can stand beside the plural "bags" of
    // the amount.
    line.SetText(SHOP_PRICE_UNIT, "bag");
    EXPECT_EQ(FieldText(line, SHOP_INVENTORY, KFMT_UNITS), "0.00 bags");
    EXPECT_EQ(FieldText(line, SHOP_UNIT_PRICE, KFMT_UNITS), "$1.00/bag");
}

// A report's tokens give amounts with their units and prices with the currency.
TEST_F(ShopTest, ReportTokensShowUnitsAndCurrency) {
    KData line = Line(SHOP_OTHER, "Rice Hulls", 2, "bags");
    line.SetText(SHOP_PRICE_UNIT, "bag");
    line.SetDouble(SHOP_UNIT_PRICE, 1.1);
    const struct {
        const char* token;
        const char* text;
    } tokens[] = {{"display_inventory", "0.00 bags"},
                  {"display_to_buy", "2.00 bags"},
                  {"display_unit_price", "$1.10/bag"},
                  {"display_price", "$2.20"}};
    for (const auto& t : tokens) {
        wxString text;
        EXPECT_TRUE(line.ResolveTemplateToken(t.token, text, 0)) << t.token;
        EXPECT_EQ(text, t.text) << t.token;
    }
}

TEST_F(ShopTest, StockIsThatOfTheIngredientOfTheSameNameInTheLinesUnit) {
    // Fermentable stock is stored in ounces, hence the factor 16. A 5 lb line then finds 2 lb and
    // has 3 lb to buy, while the 6 lb of Munich below cover their line and leave 0, not -1.
    Stock(TABLE_GRAIN, GRAIN_NAME, "Pale Malt", GRAIN_INVENTORY, 2 * 16);  // 2 lb, shown in lb
    Stock(TABLE_GRAIN, GRAIN_NAME, "Munich", GRAIN_INVENTORY, 6 * 16);
    // Against a line of 0.5 lb these 3 oz count as 3 / 16 = 0.1875 lb, which leaves 0.3125 lb to
    // buy.
    Stock(TABLE_HOPS, HOP_NAME, "Cascade", HOP_INVENTORY, 3);  // shown in oz
    Stock(TABLE_YEAST, YEAST_NAME, "US-05", YEAST_INVENTORY_COUNT, 2);
    const struct {
        int type;
        const char* itemName;
        double amount;
        const char* units;
        double inventory;
        double toBuy;
    } cases[] = {
        {SHOP_GRAIN, "Pale Malt", 5, "lb", 2, 3},         {SHOP_GRAIN, "Munich", 5, "lb", 6, 0},
        {SHOP_GRAIN, "pale malt", 5, "lb", 0, 5},    // the name must match exactly
        {SHOP_ADJUNCT, "Pale Malt", 5, "lb", 2, 3},  // adjuncts, sugars and extracts
        {SHOP_EXTRACT, "Pale Malt", 5, "lb", 2, 3},  // are fermentables too
        {SHOP_GRAIN, "Pale Malt", 40, "oz", 32, 8},  // converted into the line's unit
        {SHOP_GRAIN, "Pale Malt", 5, "bags", 2, 3},  // no unit: the number as shown
        {SHOP_GRAIN, "Pale Malt", 5, "gal", 2, 3},   // another kind of unit: the same
        {SHOP_HOP, "Cascade", 3.0005, "oz", 3, 0},   // less than 0.001 to buy is nothing
        {SHOP_HOP, "Cascade", 0.5, "lb", 0.1875, 0.3125}, {SHOP_YEAST, "US-05", 3, "pkg", 2, 1},
        {SHOP_OTHER, "Pale Malt", 5, "lb", 0, 5},         {SHOP_EQUIPMENT, "Pale Malt", 5, "lb", 0, 5},
        {SHOP_MISC, "Pale Malt", 5, "lb", 0, 5},  // no miscellaneous table defined here
    };
    for (const auto& c : cases) {
        KData line = Line(c.type, c.itemName, c.amount, c.units);
        EXPECT_NEAR(line.GetDouble(SHOP_INVENTORY), c.inventory, 1e-9) << c.itemName << " " << c.units;
        EXPECT_NEAR(line.GetDouble(SHOP_TO_BUY), c.toBuy, 1e-9) << c.itemName << " " << c.units;
    }
}

TEST_F(ShopTest, HopLinesArePricedPerHectogramWhileTheOptionIsSet) {
    // With the option set, weights are turned into hectograms first: 2 oz is 56.699 g or 0.56699
    // hg, which at 10 per hg costs 5.6699, and 250 g is 2.5 hg and costs 25. Other kinds of line
    // ignore the option, and a negative amount costs nothing.
    const struct {
        int hopPriceAlt;
        int type;
        double amount;
        const char* units;
        double price;
    } cases[] = {
        {0, SHOP_HOP, 2, "oz", 20},       {1, SHOP_HOP, 2, "oz", 5.6699}, {1, SHOP_HOP, 250, "g", 25},
        {1, SHOP_HOP, 2, "handfuls", 20},  // no unit: priced on the number
        {1, SHOP_GRAIN, 2, "oz", 20},     {0, SHOP_HOP, -2, "oz", 0},     {0, SHOP_HOP, 0.00001, "oz", 0},
    };
    for (const auto& c : cases) {
        // Set for each case, because the options outlast the line and would otherwise carry over
        // from the case before.
        options.SetInt(OPT_HOP_PRICE_ALT, c.hopPriceAlt);
        KData line = Line(c.type, "Cascade", c.amount, c.units);
        line.SetDouble(SHOP_UNIT_PRICE, 10);
        EXPECT_NEAR(line.GetDouble(SHOP_PRICE), c.price, 1e-4) << c.hopPriceAlt << " " << c.amount << c.units;
        EXPECT_EQ(line.GetDouble(COL_COST), line.GetDouble(SHOP_PRICE));
    }
}

TEST_F(ShopTest, PriceUnitFollowsTheAmountsUnitOrIsHectogramsForHops) {
    KData line = Line(SHOP_HOP, "Cascade", 2, "oz");
    line.SetDouble(SHOP_UNIT_PRICE, 10);
    options.SetInt(OPT_HOP_PRICE_ALT, 1);
    // Only the unit's text changes. The price stays 10 through both calls, so switching the option
    // relabels the number and does not convert it.
    SetShopPriceUnit(line);
    EXPECT_EQ(FieldText(line, SHOP_UNIT_PRICE, KFMT_UNITS), "$10.00/hg");
    options.SetInt(OPT_HOP_PRICE_ALT, 0);
    SetShopPriceUnit(line);
    EXPECT_EQ(FieldText(line, SHOP_UNIT_PRICE, KFMT_UNITS), "$10.00/oz");
    line.SetInt(SHOP_TYPE, SHOP_GRAIN);
    line.SetText(SHOP_UNITS, "kg");
    // The option is on again, so "kg" shows that the kind of line decides too, and not the option
    // alone.
    options.SetInt(OPT_HOP_PRICE_ALT, 1);
    SetShopPriceUnit(line);
    EXPECT_EQ(line.GetText(SHOP_PRICE_UNIT), "kg");
}

TEST_F(ShopTest, ATypedInLineIsLookedUpByTheNameItShows) {
    Stock(TABLE_GRAIN, GRAIN_NAME, "Crystal 60", GRAIN_INVENTORY, 16);
    KData typed = Line(SHOP_GRAIN, "New Item", 3, "lb");
    typed.SetText(SHOP_NAME, "Crystal 60");
    // The item name is still the default "New Item", which no stored grain has, so the lookup
    // finds nothing until UpdateShopItem takes over the shown name. The 16 oz in stock then read
    // as 1 lb.
    EXPECT_EQ(typed.GetDouble(SHOP_INVENTORY), 0);
    UpdateShopItem(typed);
    EXPECT_EQ(typed.GetText(SHOP_ITEM_NAME), "Crystal 60");
    EXPECT_EQ(typed.GetDouble(SHOP_INVENTORY), 1);

    // Here the shown name carries extra words and the item name is already the ingredient's.
    // Copying the shown name over it would break the exact lookup of the stock.
    KData fromRecipe = Line(SHOP_GRAIN, "Crystal 60", 3, "lb");
    fromRecipe.SetText(SHOP_NAME, "Crystal 60 [60 SRM] - Mash");
    fromRecipe.SetText(SHOP_DETAIL, "UK");
    UpdateShopItem(fromRecipe);
    EXPECT_EQ(fromRecipe.GetText(SHOP_ITEM_NAME), "Crystal 60");
}

TEST_F(ShopTest, IconAndTipFollowTheKindOfLine) {
    const struct {
        int type;
        int icon;
    } icons[] = {{SHOP_OTHER, 7448},     {SHOP_GRAIN, 7406}, {SHOP_HOP, 7403},     {SHOP_ADJUNCT, 7440},
                 {SHOP_YEAST, 7426},     {SHOP_SUGAR, 7440}, {SHOP_EXTRACT, 7441}, {SHOP_MISC, 7421},
                 {SHOP_EQUIPMENT, 7430}, {42, 7448}};
    // The last case, 42, is no known kind and gets the same icon as SHOP_OTHER.
    for (const auto& c : icons) {
        KData line = Line(c.type, "x", 1, "lb");
        EXPECT_EQ(line.GetSchema()->iconCallback(line), c.icon) << c.type;
    }
    KData line = Line(SHOP_SUGAR, "Candi Sugar", 1, "lb");
    line.SetText(SHOP_NAME, "Belgian Candi Sugar");
    // The tip takes the shown name, not the item name, and its line break is there even when no
    // notes follow.
    EXPECT_EQ(line.GetText(COL_TIP_TEXT), "Belgian Candi Sugar (Sugar)\n");
    line.SetText(SHOP_NOTES, "For: Tripel");
    EXPECT_EQ(line.GetText(COL_TIP_TEXT), "Belgian Candi Sugar (Sugar)\nFor: Tripel");
}

TEST_F(ShopTest, AfterLoadingThePriceUnitIsTheOneThePriceIsComputedIn) {
    KData list = TableList(TABLE_SHOP);
    KData grain = AddToTable(TABLE_SHOP);
    grain.SetText(SHOP_UNITS, "kg");
    grain.SetText(SHOP_PRICE_UNIT, "lb");  // out of step, as an older file may hold it
    KData hop = AddToTable(TABLE_SHOP);
    hop.SetInt(SHOP_TYPE, SHOP_HOP);
    hop.SetText(SHOP_UNITS, "oz");
    // Set after the lines are made and before the reload, so "hg" can only come from the hook that
    // runs after loading. The same hook replaces the grain line's stale "lb" with "kg".
    options.SetInt(OPT_HOP_PRICE_ALT, 1);
    KData reloaded = SaveAndReload(list);
    ASSERT_EQ(reloaded.GetItemCount(), 2);
    EXPECT_EQ(Item(reloaded, 0).GetText(SHOP_PRICE_UNIT), "kg");
    EXPECT_EQ(Item(reloaded, 1).GetText(SHOP_PRICE_UNIT), "hg");
}

TEST_F(ShopTest, ALineMatchesTheStoredLineOfTheSameItemKindAndAmount) {
    KData list = TableList(TABLE_SHOP);
    KData stored = AddToTable(TABLE_SHOP);
    stored.SetText(SHOP_ITEM_NAME, "Pale Malt");
    stored.SetInt(SHOP_TYPE, SHOP_GRAIN);
    stored.SetDouble(SHOP_AMOUNT, 10);
    stored.SetText(SHOP_NOTES, "For: Bitter");

    // Same item, kind and amount as the stored line, with only the notes different, so the match
    // must still be found.
    KData same = Line(SHOP_GRAIN, "Pale Malt", 10, "lb");
    same.SetText(SHOP_NOTES, "For: Mild");
    EXPECT_EQ(list.FindBestMatch(same), stored.GetId());
    // Notes, units and prices do not make up for another amount.
    KData more = Line(SHOP_GRAIN, "Pale Malt", 12, "lb");
    more.SetText(SHOP_NOTES, "For: Bitter");
    // An id of 0 means that no stored line reached the threshold.
    EXPECT_EQ(list.FindBestMatch(more), 0);
}
