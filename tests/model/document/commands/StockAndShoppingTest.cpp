/*
 * Checks how brewing, buying, picking and editing change stock, prices and the shopping list of a
 * ZYDocument. The fixture builds records straight in the document's database; a test then submits
 * a command, goes through document_->Stock() or calls the shopping functions directly, and reads
 * the same records back. Scripted prompts and picker callbacks stand in for the user and must be
 * set up before the command runs. Many tests go on to undo and redo, so amounts, prices, dates and
 * list membership must come back as well as change. Stock weights are held in ounces while
 * shopping entries carry their own unit, so expected numbers often pass through a conversion.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/document/VDocumentView.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/document/commands/ZYShopping.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYInventory.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYShop.h"
#include "Zymora2/records/ZYYeast.h"
#include "support/DocumentFixture.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"
#include "support/ScopedNumberState.h"
#include "support/ScriptedPicker.h"

namespace {

// Converts to ounces, the unit in which hop and grain weights are stored, so tests can be written
// in round grams: Grams(100) is about 3.5274.
double Grams(double grams) { return VConvertWeight(UNIT_G, UNIT_OZ, grams); }

// Counts Refresh calls and ignores the other notifications, so a test can tell how often a command
// redraws an open view.
class RecordingView : public VDocumentView {
public:
    void Refresh(KCommand*) override { ++refreshes; }
    void CloseWithoutCommit() override {}
    void SelectRecord(int) override {}
    void SetSelection(const KData&) override {}
    void RefreshColumns() override {}
    int refreshes = 0;
};

class StockAndShopping : public DocumentFixture {
public:
    // The unit options decide what new shopping entries show, "g" for hops and "lb" for grain, and
    // the tests depend on those texts. ClearDirty comes last so that a dirty list seen later stems
    // from the test and not from this setup.
    StockAndShopping() {
        WithoutShippedFiles();
        document_ = std::make_unique<ZYDocument>();
        db_ = &document_->m_db;
        SetOption(OPT_UNIT_HOP_WEIGHT, UNIT_G);
        SetOption(OPT_UNIT_WEIGHT, UNIT_LB);
        SetOption(OPT_HOP_PRICE_ALT, 0);
        ClearDirty();
    }
    // Every pick here offers the in-stock box of the ingredient tables.
    ~StockAndShopping() override {
        // Runs after the test body. A test that made no pick has an empty list here and checks
        // nothing.
        for (bool stockBox : picker_.stockBoxes)
            EXPECT_TRUE(stockBox);
    }

    // Makes a handle from an id without checking it. The picking tests rely on this: the handle of
    // a freed record answers false to IsValid.
    KData Rec(int id) { return KData(db_, id); }
    KData Top(int table) { return List(*document_, table); }
    void ClearDirty() {
        // Resets just these four top lists; a test that looks at the dirty state of another table
        // has to clear that one itself.
        for (int table : {TABLE_HOPS, TABLE_GRAIN, TABLE_SHOP, TABLE_RECIPE})
            Top(table).SetDirty(false);
    }
    bool TopDirty(int table) { return IsListDirty(Top(table)); }

    // A hop (ounces); stored in the Hops list when it has stock to hold.
    KData Hop(const wxString& name, const wxString& origin, double ounces) {
        // The record joins no list here, which suits a recipe ingredient or a search key.
        // StoredHop is what puts it into the Hops list.
        KData hop(db_, db_->NewRecord(TABLE_HOPS));
        hop.SetText(HOP_NAME, name);
        hop.SetText(HOP_ORIGIN, origin);
        hop.SetDouble(HOP_AMOUNT, ounces);
        return hop;
    }
    // HOP_AMOUNT, fixed at 1 here, is what a recipe would use, while COL_INVENTORY_AMOUNT is the
    // stock. Brewing and buying change the latter.
    KData StoredHop(const wxString& name, const wxString& origin, double stockOunces) {
        KData hop = Hop(name, origin, 1);
        hop.SetDouble(COL_INVENTORY_AMOUNT, stockOunces);
        Top(TABLE_HOPS).AddItem(hop.GetId());
        return hop;
    }
    KData Grain(const wxString& name, int type, double ounces) {
        KData grain(db_, db_->NewRecord(TABLE_GRAIN));
        grain.SetText(GRAIN_NAME, name);
        grain.SetInt(GRAIN_TYPE, type);
        grain.SetDouble(GRAIN_AMOUNT, ounces);
        return grain;
    }
    // Takes the price per ounce, whereas shopping entries are priced per their own unit: 0.10 here
    // corresponds to 1.60 on an entry in pounds.
    KData StoredGrain(const wxString& name, double stockOunces, double pricePerOunce) {
        KData grain = Grain(name, GRAINTYPE_GRAIN, 16);
        grain.SetDouble(COL_INVENTORY_AMOUNT, stockOunces);
        grain.SetDouble(COL_PRICE, pricePerOunce);
        Top(TABLE_GRAIN).AddItem(grain.GetId());
        return grain;
    }
    // RECIPE_INGREDIENTS holds the id of a separate list record, so the ingredients are added to
    // that list and not to the recipe itself.
    KData Recipe(const wxString& name, const std::vector<KData>& ingredients) {
        KData recipe(db_, db_->NewRecord(TABLE_RECIPE));
        recipe.SetText(RECIPE_NAME, name);
        KData items(db_, recipe.GetInt(RECIPE_INGREDIENTS));
        for (const KData& item : ingredients)
            items.AddItem(item.GetId());
        Top(TABLE_RECIPE).AddItem(recipe.GetId());
        return recipe;
    }
    // Amount and price share one unit. The price starts at 0, which buying treats as no price, so
    // a test about prices must set SHOP_UNIT_PRICE afterwards. Nothing is merged: two calls with
    // the same name give two entries.
    KData Entry(const wxString& name, int type, const wxString& detail, double amount, const wxString& units) {
        KData entry(db_, db_->NewRecord(TABLE_SHOP));
        entry.SetText(SHOP_ITEM_NAME, name);
        entry.SetText(SHOP_NAME, name);
        entry.SetInt(SHOP_TYPE, type);
        entry.SetText(SHOP_DETAIL, detail);
        entry.SetDouble(SHOP_AMOUNT, amount);
        entry.SetText(SHOP_UNITS, units);
        entry.SetText(SHOP_PRICE_UNIT, units);
        entry.SetDouble(SHOP_UNIT_PRICE, 0);
        Top(TABLE_SHOP).AddItem(entry.GetId());
        return entry;
    }

    // A command on records, as the command router builds it.
    KCommand* Command(int id, const std::vector<int>& records) {
        // m_db is set before NewSelectionList, and m_selection_list_id is read only after that
        // call has made the list. With no records the record id is 0 and the selection list exists
        // but is empty, which is how the tests submit a command on nothing.
        auto* command = new KCommand;
        command->m_id = id;
        command->m_db = db_;
        command->m_selected_count = static_cast<int>(records.size());
        command->m_record_id = records.empty() ? 0 : records[0];
        command->NewSelectionList();
        KData selection(db_, command->m_selection_list_id);
        for (int record : records)
            selection.AddItem(record);
        return command;
    }
    // Settles ownership: a command that ran stays with the document for undo, and one that was
    // refused is deleted here. Either way the caller should not touch the pointer afterwards, so
    // fields such as m_amount and m_view are set before the call.
    bool Submit(KCommand* command) {
        const bool ran = document_->Submit(command);
        if (!ran)
            delete command;
        return ran;
    }
    size_t UndoCount() { return document_->GetUndoStack().size(); }
    // For a recipe not yet brewed the tests compare with an earlier reading instead of a fixed
    // number, as no date has been set then.
    int64_t UsedDate(const KData& recipe) {
        wxDateTime date;
        recipe.GetDate(RECIPE_INVENTORY_USED_DATE, date);
        return date.GetTicks();
    }

    // Members are built in this order and destroyed in reverse, so the clock is pinned before the
    // document exists and stays pinned until it is gone. The document is created in the
    // constructor body, when the picker is already in place.
    PinnedClock clock_{1767225600};  // 2026-01-01
    std::unique_ptr<ZYDocument> document_;
    // Points into document_ and owns nothing; it is valid for as long as that document lives.
    KDb* db_ = nullptr;
    ScriptedPicker picker_;
};

// --- brewing from stock ------------------------------------------------------------

TEST_F(StockAndShopping, ABrewTakesStockAndListsOnlyWhatIsShortByMoreThanOnePercent) {
    // The recipe needs 100 g. A stock of 99.5 g is 0.5 percent short, so nothing is asked and the
    // stock ends at 0, not below. At 98 g the gap is 2 percent and the hop is listed; even after
    // Yes its 98 g stay untouched, though the brew counts as run. From 150 g, 50 g remain.
    struct Case {
        double stockGrams;
        bool listed;
        int answer;
        double leftGrams;
    };
    for (const Case& c :
         {Case{99.5, false, 0, 0}, Case{98, true, wxYES, 98}, Case{98, true, wxNO, 98}, Case{150, false, 0, 50}}) {
        SCOPED_TRACE(c.stockGrams);
        KData stored = StoredHop("Zyhop", "US", Grams(c.stockGrams));
        // A new recipe for each case has no earlier brew date, so the question about a recent brew
        // cannot get in the way.
        KData recipe = Recipe("Pale", {Hop("Zyhop", "US", Grams(100))});
        ScriptPrompts prompts;
        if (c.listed)
            prompts.Message(c.answer);
        const bool ran = Submit(Command(CMD_BREW_RECIPE, {recipe.GetId()}));
        EXPECT_EQ(ran, !c.listed || c.answer == wxYES);
        EXPECT_NEAR(stored.GetDouble(COL_INVENTORY_AMOUNT), Grams(c.leftGrams), 1e-9);
        if (c.listed) {
            EXPECT_EQ(prompts.Messages().at(0).text, GetResText(6810) + "\nZyhop\n" + GetResText(6811));
            EXPECT_EQ(prompts.Messages().at(0).caption, GetResText(6812));
        }
        // The cases use the same hop name and origin, so the stock of this one has to go before
        // the next is stored, or the brew could find the wrong hop.
        Top(TABLE_HOPS).RemoveItemById(stored.GetId());
    }
}

// Both uses draw on one stored hop: 100 g less 30 g and 20 g leaves 50 g, or 1.7637 ounces. A
// single undo has to return both portions, back to 3.5274 ounces.
TEST_F(StockAndShopping, AHopUsedTwiceComesBackWholeAndADeclinedShortageChangesNothing) {
    KData stored = StoredHop("Zyhop", "US", Grams(100));
    KData recipe = Recipe("Pale", {Hop("Zyhop", "US", Grams(30)), Hop("Zyhop", "US", Grams(20))});
    ASSERT_TRUE(Submit(Command(CMD_BREW_RECIPE, {recipe.GetId()})));
    EXPECT_NEAR(stored.GetDouble(COL_INVENTORY_AMOUNT), 1.7637, 1e-4);
    EXPECT_EQ(UsedDate(recipe), 1767225600);
    EXPECT_TRUE(TopDirty(TABLE_HOPS));
    EXPECT_TRUE(TopDirty(TABLE_RECIPE));
    ASSERT_TRUE(document_->Undo());
    EXPECT_NEAR(stored.GetDouble(COL_INVENTORY_AMOUNT), Grams(100), 1e-6);
    EXPECT_NEAR(stored.GetDouble(COL_INVENTORY_AMOUNT), 3.5274, 1e-4);
    document_->ClearRedo();

    // A fermentable short too, and the answer No: nothing changes.
    StoredGrain("Zymalt", 1, 0.1);
    // The hop is well covered, 30 g out of 100 g, but the grain needs 16 ounces and has 1.
    // Answering No must also leave the covered hop alone, so a brew may not take stock before the
    // question is answered.
    KData other = Recipe("Dark", {Hop("Zyhop", "US", Grams(30)), Grain("Zymalt", GRAINTYPE_GRAIN, 16)});
    const int64_t before = UsedDate(other);
    ScriptPrompts prompts;
    prompts.Message(wxNO);
    EXPECT_FALSE(Submit(Command(CMD_BREW_RECIPE, {other.GetId()})));
    EXPECT_NEAR(stored.GetDouble(COL_INVENTORY_AMOUNT), Grams(100), 1e-9);
    EXPECT_EQ(UsedDate(other), before);
    EXPECT_EQ(UndoCount(), 0u);
}

// The first brew leaves 90 g. A second one 29 days later asks, and Cancel keeps the stock, the
// first date and the single undo step. Undoing that step then has to restore both the 100 g and
// the state before any brew.
TEST_F(StockAndShopping, ASecondBrewWithinThirtyDaysAsksAndUndoGivesTheDateBack) {
    KData stored = StoredHop("Zyhop", "US", Grams(100));
    KData recipe = Recipe("Pale", {Hop("Zyhop", "US", Grams(10))});
    // Read before the first brew, as the value that undo must bring back.
    const int64_t never = UsedDate(recipe);
    ASSERT_TRUE(Submit(Command(CMD_BREW_RECIPE, {recipe.GetId()})));
    clock_.Advance(29 * 86400);
    {
        ScriptPrompts prompts;
        prompts.Message(wxCANCEL);
        EXPECT_FALSE(Submit(Command(CMD_BREW_RECIPE, {recipe.GetId()})));
        EXPECT_EQ(prompts.Messages().at(0).text, GetResText(6813));
    }
    EXPECT_NEAR(stored.GetDouble(COL_INVENTORY_AMOUNT), Grams(90), 1e-9);
    EXPECT_EQ(UsedDate(recipe), 1767225600);
    EXPECT_EQ(UndoCount(), 1u);
    ASSERT_TRUE(document_->Undo());
    EXPECT_EQ(UsedDate(recipe), never);
    EXPECT_NEAR(stored.GetDouble(COL_INVENTORY_AMOUNT), Grams(100), 1e-9);

    // 30 days on, nothing is asked.
    clock_.Advance(86400);
    ASSERT_TRUE(Submit(Command(CMD_BREW_RECIPE, {recipe.GetId()})));
    // Exactly 30 days after the brew just made, which pins the limit: 29 days still ask, 30 no
    // longer do.
    clock_.Advance(30 * 86400);
    EXPECT_TRUE(Submit(Command(CMD_BREW_RECIPE, {recipe.GetId()})));
}

// Water is not drawn from stock, yet a recipe holding it counts as brewed and gets the date. A
// recipe without ingredients is refused and keeps its date.
TEST_F(StockAndShopping, ARecipeOfWaterOnlySetsTheDateAndAnEmptyOneDoesNothing) {
    KData stored = StoredHop("Zyhop", "US", Grams(100));
    KData water(db_, db_->NewRecord(TABLE_WATER));
    KData recipe = Recipe("Water", {water});
    ASSERT_TRUE(Submit(Command(CMD_BREW_RECIPE, {recipe.GetId()})));
    EXPECT_EQ(UsedDate(recipe), 1767225600);
    EXPECT_NEAR(stored.GetDouble(COL_INVENTORY_AMOUNT), Grams(100), 1e-9);

    KData empty = Recipe("Empty", {});
    const int64_t never = UsedDate(empty);
    EXPECT_FALSE(Submit(Command(CMD_BREW_RECIPE, {empty.GetId()})));
    EXPECT_EQ(UsedDate(empty), never);

    // A brew command without any record is treated as a programming error: it is refused and
    // reports one assert. The object is created first so that it can count that report.
    ExpectReports reports;
    EXPECT_FALSE(Submit(Command(CMD_BREW_RECIPE, {})));
    EXPECT_EQ(reports.Asserts(), 1);
}

// --- the shopping list -------------------------------------------------------------

TEST_F(StockAndShopping, ARecipeAddedTwiceDoublesItsEntriesAndUndoTakesThemOffAgain) {
    // The hop is shown in grams and stays 30; the grain's 160 ounces become 10 lb through the
    // weight option. Water adds no entry, so three ingredients give two.
    KData recipe = Recipe("Pale", {Hop("Zyhop", "US", Grams(30)), Grain("Zymalt", GRAINTYPE_GRAIN, 160),
                                   KData(db_, db_->NewRecord(TABLE_WATER))});
    KData shop = Top(TABLE_SHOP);
    ASSERT_TRUE(Submit(Command(CMD_ADD_RECIPE_TO_SHOPPING, {recipe.GetId()})));
    ASSERT_EQ(shop.GetItemCount(), 2) << "no entry for water";
    EXPECT_TRUE(TopDirty(TABLE_SHOP));
    // Relies on entries being added in the order of the ingredients, hop before grain.
    KData hopEntry = Rec(shop.GetItem(0)), grainEntry = Rec(shop.GetItem(1));
    EXPECT_EQ(hopEntry.GetText(SHOP_UNITS), "g");
    EXPECT_NEAR(hopEntry.GetDouble(SHOP_AMOUNT), 30, 1e-9);
    EXPECT_EQ(grainEntry.GetText(SHOP_UNITS), "lb");
    EXPECT_NEAR(grainEntry.GetDouble(SHOP_AMOUNT), 10, 1e-9);
    EXPECT_EQ(hopEntry.GetText(SHOP_NOTES), GetResText(6814) + "Pale");

    // The second run finds both entries and adds to them, giving 60 g and 20 lb with the count
    // still 2. Undo therefore has two different jobs: the first one lowers the amounts, the second
    // removes the entries.
    ASSERT_TRUE(Submit(Command(CMD_ADD_RECIPE_TO_SHOPPING, {recipe.GetId()})));
    EXPECT_EQ(shop.GetItemCount(), 2);
    EXPECT_NEAR(hopEntry.GetDouble(SHOP_AMOUNT), 60, 1e-9);
    EXPECT_NEAR(grainEntry.GetDouble(SHOP_AMOUNT), 20, 1e-9);
    ASSERT_TRUE(document_->Undo());
    EXPECT_NEAR(hopEntry.GetDouble(SHOP_AMOUNT), 30, 1e-9);
    EXPECT_NEAR(grainEntry.GetDouble(SHOP_AMOUNT), 10, 1e-9);
    ASSERT_TRUE(document_->Undo());
    EXPECT_EQ(shop.GetItemCount(), 0);
    ASSERT_TRUE(document_->Redo());
    EXPECT_EQ(shop.GetItemCount(), 2);
}

TEST_F(StockAndShopping, RoundingUpTakesTheNextWholeNumberAndUndoGivesTheAmountsBack) {
    // Whole numbers stay as they are, and so does a value a hair above one: 3.0000000001 gives 3
    // and not 4, so that noise from unit conversion does not cost a whole unit. The 0.2 shows that
    // a small amount becomes 1 and not 0.
    const std::vector<std::pair<double, double>> cases = {{2.1, 3}, {3.0, 3}, {3.0000000001, 3}, {0.2, 1}};
    std::vector<int> entries;
    for (const auto& [amount, rounded] : cases)
        entries.push_back(Entry("Zyhop", SHOP_HOP, "", amount, "oz").GetId());
    ASSERT_TRUE(Submit(Command(CMD_ROUND_UP_SHOPPING, entries)));
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Rec(entries[i]).GetDouble(SHOP_AMOUNT), cases[i].second) << cases[i].first;
    EXPECT_TRUE(TopDirty(TABLE_SHOP));
    ASSERT_TRUE(document_->Undo());
    // Compared exactly, so undo must bring back the stored amounts themselves, including the tiny
    // excess in the third case.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Rec(entries[i]).GetDouble(SHOP_AMOUNT), cases[i].first);
    EXPECT_FALSE(Submit(Command(CMD_ROUND_UP_SHOPPING, {}))) << "nothing to round, nothing to undo";
}

// A match needs the same kind and the same name; the detail, which is the origin for a hop, picks
// among several. If no detail fits, the tests expect the item added last, here NZ for a hop from
// DE. A result of 0 means no match.
TEST_F(StockAndShopping, EntriesAndStoredItemsMatchByNameThenDetail) {
    KData us = Entry("Zyhop", SHOP_HOP, "US", 1, "oz");
    KData nz = Entry("Zyhop", SHOP_HOP, "NZ", 1, "oz");
    Entry("Zyhop", SHOP_GRAIN, "NZ", 1, "oz");  // another kind
    struct Case {
        const char* origin;
        int expected;
    };
    for (const Case& c : {Case{"NZ", nz.GetId()}, Case{"US", us.GetId()}, Case{"DE", nz.GetId()}})
        EXPECT_EQ(FindShoppingEntry(db_, Hop("Zyhop", c.origin, 1)), c.expected) << c.origin;
    EXPECT_EQ(FindShoppingEntry(db_, Hop("zyhop", "US", 1)), 0) << "names compare case-sensitively";

    // A fermentable of a type the list does not know is an entry of kind 0.
    KData odd = Grain("Zyoat", 9, 1);
    EXPECT_EQ(ShoppingTypeOfGrain(odd), SHOP_OTHER);
    EXPECT_EQ(FindShoppingEntry(db_, odd), 0);
    // The same lookup that gave 0 a moment ago now succeeds, so kind 0 is a real kind that can be
    // matched and not a sign of failure.
    KData other = Entry("Zyoat", SHOP_OTHER, ShoppingDetailText(odd), 1, "lb");
    EXPECT_EQ(FindShoppingEntry(db_, odd), other.GetId());
    EXPECT_EQ(ShoppingTableOf(SHOP_OTHER), 0);
    EXPECT_EQ(BuyShoppingEntry(other), 0) << "kept in no table";

    // Buying looks the other way: the stored items of the entry's kind.
    KData storedUs = StoredHop("Zyhop", "US", 0);
    KData storedNz = StoredHop("Zyhop", "NZ", 0);
    EXPECT_EQ(BuyShoppingEntry(us), storedUs.GetId());
    EXPECT_EQ(BuyShoppingEntry(nz), storedNz.GetId());
    // The fallback works in this direction too: no stored hop comes from DE, so the one added last
    // is taken.
    EXPECT_EQ(BuyShoppingEntry(Entry("Zyhop", SHOP_HOP, "DE", 1, "oz")), storedNz.GetId());
}

// The unit comes from a different place for each kind: the record's own unit for misc, packages
// for yeast, and the hop weight option for hops, where Grams(40) turns back into 40. The name
// columns are shared between the ingredient tables, so one loop can check them all.
TEST_F(StockAndShopping, ANewEntryTakesTheAmountUnitKindAndDetailOfEachKindOfIngredient) {
    KData misc(db_, db_->NewRecord(TABLE_MISC));
    misc.SetText(MISC_NAME, "Zymoss");
    misc.SetInt(MISC_TYPE, MISCTYPE_FINING);
    misc.SetInt(MISC_AMOUNT_UNIT, MISCUNIT_G);
    misc.SetDouble(MISC_AMOUNT, 5);
    KData yeast(db_, db_->NewRecord(TABLE_YEAST));
    yeast.SetText(YEAST_NAME, "Zyale");
    yeast.SetText(YEAST_PRODUCT_ID, "ZY-01");
    yeast.SetDouble(YEAST_PACKAGE_COUNT, 2);
    KData hop = Hop("Zyhop", "NZ", Grams(40));
    struct Case {
        KData ingredient;
        const char* units;
        double amount;
        int type;
    };
    for (const Case& c :
         {Case{misc, "g", 5, SHOP_MISC}, Case{yeast, "pkg", 2, SHOP_YEAST}, Case{hop, "g", 40, SHOP_HOP}}) {
        SCOPED_TRACE(c.units);
        KData entry(db_, db_->NewRecord(TABLE_SHOP));
        // The last argument is the recipe name for the notes. Left empty, as here, it leaves the
        // notes empty; "Pale" below adds the prefix text and the name.
        FillShoppingEntry(entry, c.ingredient, wxString());
        EXPECT_EQ(entry.GetText(SHOP_ITEM_NAME), c.ingredient.GetText(COL_ING_NAME));
        EXPECT_EQ(entry.GetText(SHOP_NAME), c.ingredient.GetText(COL_LONG_NAME));
        EXPECT_EQ(entry.GetText(SHOP_UNITS), c.units);
        EXPECT_NEAR(entry.GetDouble(SHOP_AMOUNT), c.amount, 1e-9);
        EXPECT_EQ(entry.GetInt(SHOP_TYPE), c.type);
        EXPECT_EQ(entry.GetText(SHOP_DETAIL), ShoppingDetailText(c.ingredient));
        EXPECT_FALSE(entry.GetText(SHOP_DETAIL).empty());
        EXPECT_TRUE(entry.GetText(SHOP_NOTES).empty());
    }
    // Set after the loop because it changes the price unit of hops; the entry filled next is the
    // one that shows its effect.
    SetOption(OPT_HOP_PRICE_ALT, 1);
    KData entry(db_, db_->NewRecord(TABLE_SHOP));
    FillShoppingEntry(entry, hop, "Pale");
    EXPECT_EQ(entry.GetText(SHOP_PRICE_UNIT), "hg") << "hop prices per hectogram";
    EXPECT_EQ(entry.GetText(SHOP_NOTES), GetResText(6814) + "Pale");
}

// --- buying ----------------------------------------------------------------------

TEST_F(StockAndShopping, BuyingAddsTheAmountAndWeighsThePriceWhateverTheCurrency) {
    // The expected amounts and prices are the same for a one-character symbol and for one made of
    // letters, so the currency symbol must not enter the arithmetic.
    for (const char* currency : {"$", "CHF"}) {
        SCOPED_TRACE(currency);
        ScopedNumberState numbers;
        VSetCurrencySymbol(currency);
        KData grain = StoredGrain("Zymalt", 32, 0.15);
        KData entry = Entry("Zymalt", SHOP_GRAIN, ShoppingDetailText(grain), 1, "lb");
        entry.SetDouble(SHOP_UNIT_PRICE, 3.20);
        // The records are complete at this point, so a dirty grain list after the command can only
        // come from buying.
        ClearDirty();
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        ASSERT_TRUE(Submit(Command(CMD_SHOPPING_TO_INVENTORY, {entry.GetId()})));
        EXPECT_EQ(prompts.Messages().at(0).text, wxString::Format(GetResText(8527), 1));
        EXPECT_EQ(prompts.Messages().at(0).caption, "Zymora 2");
        // One pound is 16 ounces, added to the 32 in stock.
        EXPECT_NEAR(grain.GetDouble(COL_INVENTORY_AMOUNT), 48, 1e-9);
        EXPECT_NEAR(grain.GetDouble(COL_PRICE), 0.18, 1e-9);
        EXPECT_TRUE(TopDirty(TABLE_GRAIN));
        ASSERT_TRUE(document_->Undo());
        EXPECT_NEAR(grain.GetDouble(COL_INVENTORY_AMOUNT), 32, 1e-9);
        EXPECT_NEAR(grain.GetDouble(COL_PRICE), 0.15, 1e-9);
        EXPECT_GE(Top(TABLE_SHOP).IndexOf(entry.GetId()), 0) << "the entry stays on the list";
        // The next pass stores a grain of the same name, and buying has to find that one. The old
        // entry can stay because the command names its entry by id.
        Top(TABLE_GRAIN).RemoveItemById(grain.GetId());
    }
}

TEST_F(StockAndShopping, BoughtAmountsOverNoStockSetThePriceAndRemovingNeverGoesBelowZero) {
    KData grain = StoredGrain("Zymalt", 0, 0.15);
    KData entry = Entry("Zymalt", SHOP_GRAIN, ShoppingDetailText(grain), 2, "lb");
    entry.SetDouble(SHOP_UNIT_PRICE, 1.60);
    AddBoughtToInventory(entry, grain, true, 0);
    EXPECT_NEAR(grain.GetDouble(COL_INVENTORY_AMOUNT), 32, 1e-9);
    EXPECT_NEAR(grain.GetDouble(COL_PRICE), 0.1, 1e-9) << "the new price alone";
    grain.SetDouble(COL_INVENTORY_AMOUNT, 10);
    // False takes the amount off again and sets the price passed last. Taking 32 ounces from 10
    // stops at 0, which can happen when stock was used between buying and undoing.
    AddBoughtToInventory(entry, grain, false, 0.15);
    EXPECT_EQ(grain.GetDouble(COL_INVENTORY_AMOUNT), 0);
    EXPECT_NEAR(grain.GetDouble(COL_PRICE), 0.15, 1e-12);
    entry.SetDouble(SHOP_UNIT_PRICE, 0);
    AddBoughtToInventory(entry, grain, true, 0);
    EXPECT_NEAR(grain.GetDouble(COL_PRICE), 0.15, 1e-12) << "an entry without price keeps the price";
}

// Two entries of 1 lb each go to the same grain, so 32 ounces become 64. The price found by the
// second entry has already been changed by the first; undo must end at the price from before both,
// 0.15.
TEST_F(StockAndShopping, UndoAndRedoOfABuyActOnTheEntriesFirstMovedAndTwoEntriesOfOneItemRestoreItsPrice) {
    KData grain = StoredGrain("Zymalt", 32, 0.15);
    KData first = Entry("Zymalt", SHOP_GRAIN, ShoppingDetailText(grain), 1, "lb");
    KData second = Entry("Zymalt", SHOP_GRAIN, ShoppingDetailText(grain), 1, "lb");
    first.SetDouble(SHOP_UNIT_PRICE, 3.20);
    second.SetDouble(SHOP_UNIT_PRICE, 4.80);
    RecordingView shopView;
    // Kind, table and list identify the view as one showing the shopping list, and they are set
    // before the document learns of it.
    shopView.SetViewKind(VVIEW_TABLE);
    shopView.SetKindId(TABLE_SHOP);
    shopView.SetListId(Top(TABLE_SHOP).GetId());
    document_->AddWindow(&shopView);
    // The view has to be assigned before Submit, which hands the command over to the document.
    KCommand* buy = Command(CMD_SHOPPING_TO_INVENTORY, {first.GetId(), second.GetId()});
    buy->m_view = &shopView;
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        ASSERT_TRUE(Submit(buy));
    }
    EXPECT_NEAR(grain.GetDouble(COL_INVENTORY_AMOUNT), 64, 1e-9);
    const double boughtPrice = grain.GetDouble(COL_PRICE);
    // One refresh for the whole command, not one per entry.
    EXPECT_EQ(shopView.refreshes, 1);
    // The view is taken out before undo and redo, so both must work although the window the
    // command came from is no longer registered.
    document_->RemoveWindow(shopView.GetViewId());
    ASSERT_TRUE(document_->Undo());
    EXPECT_NEAR(grain.GetDouble(COL_INVENTORY_AMOUNT), 32, 1e-9);
    EXPECT_NEAR(grain.GetDouble(COL_PRICE), 0.15, 1e-12);
    {
        // Redo shows the message again and so needs an answer of its own; the earlier script ended
        // with its block.
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        ASSERT_TRUE(document_->Redo());
    }
    EXPECT_NEAR(grain.GetDouble(COL_INVENTORY_AMOUNT), 64, 1e-9);
    EXPECT_NEAR(grain.GetDouble(COL_PRICE), boughtPrice, 1e-12);
}

// The caps are of a kind kept in no table, so they have no stored item and are named in the
// question. No calls off the whole command, including the malt that could have been bought.
TEST_F(StockAndShopping, DecliningToBuyEntriesWithoutStoredItemsChangesNothing) {
    KData grain = StoredGrain("Zymalt", 32, 0.15);
    KData known = Entry("Zymalt", SHOP_GRAIN, ShoppingDetailText(grain), 1, "lb");
    known.SetDouble(SHOP_UNIT_PRICE, 3.20);
    KData unknown = Entry("Bottle caps", SHOP_OTHER, "", 100, "");
    ScriptPrompts prompts;
    prompts.Message(wxNO);
    EXPECT_FALSE(Submit(Command(CMD_SHOPPING_TO_INVENTORY, {known.GetId(), unknown.GetId()})));
    EXPECT_EQ(prompts.Messages().at(0).text, GetResText(6815) + "\nBottle caps\n\n" + GetResText(6817));
    EXPECT_EQ(prompts.Messages().at(0).caption, GetResText(6816));
    EXPECT_EQ(grain.GetDouble(COL_INVENTORY_AMOUNT), 32);
    EXPECT_EQ(grain.GetDouble(COL_PRICE), 0.15);
    EXPECT_EQ(UndoCount(), 0u);
}

// --- stock and prices of selected items ---------------------------------------------

TEST_F(StockAndShopping, SettingAPriceAndClearingStockAreUndoneToWhatWasShown) {
    KData hop = StoredHop("Zyhop", "US", 5);
    // A nested list of the same table, so the tests below also cover an item that is not directly
    // in the top list.
    KData folder(db_, db_->CreateTable(TABLE_HOPS, TABLE_HOPS, "Folder", true, 16));
    Top(TABLE_HOPS).AddItem(folder.GetId());
    KData inner = Hop("Zyinner", "US", 1);
    inner.SetDouble(COL_INVENTORY_AMOUNT, 2);
    folder.AddItem(inner.GetId());
    // Chosen with many digits so that the price shown per gram is not a round number; it comes to
    // about 0.000435.
    hop.SetDouble(COL_PRICE, 0.0123456789);  // per ounce; shown per gram
    const double shown = hop.GetDisplayDouble(COL_PRICE);
    ClearDirty();

    KCommand* price = Command(CMD_SET_PRICE, {hop.GetId()});
    // The amount is in the shown unit, so 0.25 means per gram and is stored as roughly 7.09 per
    // ounce.
    price->m_amount = 0.25;
    ASSERT_TRUE(Submit(price));
    EXPECT_NEAR(hop.GetDisplayDouble(COL_PRICE), 0.25, 1e-9);
    EXPECT_TRUE(TopDirty(TABLE_HOPS));
    ASSERT_TRUE(document_->Undo());
    // Compared in the shown unit and with a wider tolerance than after setting, because undo is
    // held to the price as shown and not to each stored digit.
    EXPECT_NEAR(hop.GetDisplayDouble(COL_PRICE), shown, 1e-6);
    EXPECT_NE(hop.GetDisplayDouble(COL_PRICE), 0.25);

    ClearDirty();
    ASSERT_TRUE(Submit(Command(CMD_CLEAR_INVENTORY_AMOUNT, {hop.GetId(), inner.GetId()})));
    EXPECT_EQ(hop.GetDouble(COL_INVENTORY_AMOUNT), 0);
    EXPECT_EQ(inner.GetDouble(COL_INVENTORY_AMOUNT), 0);
    EXPECT_TRUE(TopDirty(TABLE_HOPS)) << "an item in a folder is saved with its table";
    // One undo covers the whole selection and must give each item its own amount, 5 and 2.
    ASSERT_TRUE(document_->Undo());
    EXPECT_EQ(hop.GetDouble(COL_INVENTORY_AMOUNT), 5);
    EXPECT_EQ(inner.GetDouble(COL_INVENTORY_AMOUNT), 2);
    EXPECT_FALSE(Submit(Command(CMD_CLEAR_INVENTORY_AMOUNT, {})));
}

// --- picking items ---------------------------------------------------------------

TEST_F(StockAndShopping, AddingToStockCountsAStockTooSmallAsNoneAndACancelledPickChangesNothing) {
    // A stock of 0.0005 ounces counts as none, so adding 2 lb gives 32 and not 32.0005. Undo still
    // has to bring back the 0.0005 and not 0.
    KData stored = StoredHop("Zyhop", "US", 0.0005);
    // Plays the user filling in the form. Copying the stored hop makes the record match it
    // afterwards, and the inventory amount then means the quantity to add. Returning true stands
    // for OK.
    picker_.pick = [&](KData&, KData& record) {
        record.CopyFrom(stored);
        record.SetDouble(COL_INVENTORY_AMOUNT, VConvertWeight(UNIT_LB, UNIT_OZ, 2));
        return true;
    };
    // Lives on the stack and is passed by reference, unlike the commands given to Submit, so the
    // same one can serve several calls.
    KCommand command;
    command.m_id = CMD_ADD_HOP_TO_INVENTORY;
    document_->Stock().AddToInventory(command, TABLE_HOPS);
    EXPECT_NEAR(stored.GetDouble(COL_INVENTORY_AMOUNT), 32, 1e-9);
    EXPECT_EQ(picker_.forms.at(0), CMD_ADD_HOP_TO_INVENTORY);
    EXPECT_EQ(picker_.captions.at(0), "Add Hops");
    EXPECT_TRUE(TopDirty(TABLE_HOPS));
    ASSERT_TRUE(document_->Undo());
    EXPECT_NEAR(stored.GetDouble(COL_INVENTORY_AMOUNT), 0.0005, 1e-12);

    // With real stock the amounts add up.
    stored.SetDouble(COL_INVENTORY_AMOUNT, 3);
    document_->Stock().AddToInventory(command, TABLE_HOPS);
    EXPECT_NEAR(stored.GetDouble(COL_INVENTORY_AMOUNT), 35, 1e-9);

    picker_.pick = [](KData&, KData&) { return false; };
    document_->Stock().AddToInventory(command, TABLE_HOPS);
    EXPECT_FALSE(Rec(picker_.picked.back()).IsValid()) << "the new record is freed";
    // Confirmed, but under a name that no stored hop has, so there is nothing to add the amount
    // to.
    picker_.pick = [](KData&, KData& record) {
        record.SetText(HOP_NAME, "Nowhere");
        return true;
    };
    document_->Stock().AddToInventory(command, TABLE_HOPS);
    EXPECT_FALSE(Rec(picker_.picked.back()).IsValid()) << "no stored item matches";
    EXPECT_NEAR(stored.GetDouble(COL_INVENTORY_AMOUNT), 35, 1e-9);
    // The first addition was undone and the second still stands; the cancelled pick and the one
    // without a match left no step behind.
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(StockAndShopping, APickedItemJoinsTheShoppingListOrItsEntry) {
    KData stored = StoredHop("Zyhop", "NZ", 0);
    stored.SetDouble(COL_PRICE, 0.5);
    picker_.pick = [&](KData& list, KData& record) {
        EXPECT_EQ(list.GetId(), Top(TABLE_HOPS).GetId());
        record.CopyFrom(stored);
        // The picked quantity is carried in the inventory column and becomes the amount of the
        // entry, 50 when shown in grams.
        record.SetDouble(COL_INVENTORY_AMOUNT, Grams(50));
        return true;
    };
    KCommand command;
    command.m_id = CMD_SHOP_ADD_HOP;
    KData shop = Top(TABLE_SHOP);
    document_->Stock().AddToShoppingList(command, TABLE_HOPS);
    // The shopping command opens the same form as adding to stock, so the id recorded here differs
    // from the one in the command.
    EXPECT_EQ(picker_.forms.at(0), CMD_ADD_HOP_TO_INVENTORY);
    ASSERT_EQ(shop.GetItemCount(), 1);
    KData entry = Rec(shop.GetItem(0));
    EXPECT_EQ(entry.GetText(SHOP_ITEM_NAME), "Zyhop");
    EXPECT_EQ(entry.GetText(SHOP_DETAIL), "NZ");
    EXPECT_EQ(entry.GetInt(SHOP_TYPE), SHOP_HOP);
    EXPECT_EQ(entry.GetText(SHOP_UNITS), "g");
    EXPECT_EQ(entry.GetText(SHOP_PRICE_UNIT), "g");
    EXPECT_NEAR(entry.GetDouble(SHOP_AMOUNT), 50, 1e-9);
    // The price is copied in the shown unit: 0.5 per ounce is about 0.0176 per gram.
    EXPECT_NEAR(entry.GetDouble(SHOP_UNIT_PRICE), stored.GetDisplayDouble(COL_PRICE), 1e-6);
    // The picked record was a temporary one and is freed, so the entry must not refer to it.
    EXPECT_FALSE(Rec(picker_.picked.back()).IsValid());

    // The same hop again raises the existing entry from 50 to 100. As with recipes, the first undo
    // lowers the amount and the second takes the entry off.
    document_->Stock().AddToShoppingList(command, TABLE_HOPS);
    EXPECT_EQ(shop.GetItemCount(), 1);
    EXPECT_NEAR(entry.GetDouble(SHOP_AMOUNT), 100, 1e-9);
    ASSERT_TRUE(document_->Undo());
    EXPECT_NEAR(entry.GetDouble(SHOP_AMOUNT), 50, 1e-9);
    ASSERT_TRUE(document_->Undo());
    EXPECT_EQ(shop.GetItemCount(), 0);
}

TEST_F(StockAndShopping, EditingAStockItemReplacesItOnOkOnly) {
    KData stored = StoredHop("Zyhop", "US", 4);
    // Writes 9 before declining, so the test shows that a value typed and then cancelled does not
    // reach the stored hop.
    picker_.edit = [](KData& record) {
        record.SetDouble(COL_INVENTORY_AMOUNT, 9);
        return false;
    };
    KCommand command;
    command.m_id = 7488;
    command.m_db = db_;
    command.m_record_id = stored.GetId();
    // True even though the edit is cancelled: the result tells whether the record is a stock item,
    // not whether it changed. The recipe at the end gives false.
    EXPECT_TRUE(document_->Stock().EditInventoryItem(command));
    EXPECT_EQ(stored.GetDouble(COL_INVENTORY_AMOUNT), 4) << "Cancel";
    EXPECT_EQ(picker_.forms.at(0), FORM_HOP_INVENTORY);
    EXPECT_EQ(picker_.captions.at(0), GetResText(6809));
    picker_.edit = [](KData& record) {
        record.SetDouble(COL_INVENTORY_AMOUNT, 9);
        return true;
    };
    // Clears the lists once more so that the dirty flag below belongs to the confirmed edit.
    ClearDirty();
    EXPECT_TRUE(document_->Stock().EditInventoryItem(command));
    EXPECT_EQ(stored.GetDouble(COL_INVENTORY_AMOUNT), 9);
    EXPECT_TRUE(TopDirty(TABLE_HOPS));
    ASSERT_TRUE(document_->Undo());
    EXPECT_EQ(stored.GetDouble(COL_INVENTORY_AMOUNT), 4);

    command.m_record_id = Recipe("Pale", {}).GetId();
    EXPECT_FALSE(document_->Stock().EditInventoryItem(command)) << "no stock item";
}

}  // namespace
