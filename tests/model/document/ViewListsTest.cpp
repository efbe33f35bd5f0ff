// What the openers install on table views besides their tables: the stock
// filter, the inventory list, and the recipe folders the router makes.
#include <gtest/gtest.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYViewLists.h"
#include "support/DocumentFixture.h"
#include "support/RecordingErrorSink.h"

namespace {

using ViewLists = DocumentFixture;

// The limit itself passes: 0.001 is in stock while 0.0005 is not.
TEST_F(ViewLists, OnlyAStockOfAtLeastAThousandthPasses) {
    WithoutShippedFiles();
    ZYDocument document;
    KDb* db = &document.m_db;
    for (const auto& [amount, passes] : {std::pair{0.0005, false}, {0.001, true}, {0.0, false}, {2.5, true}}) {
        KData hop(db, db->NewRecord(TABLE_HOPS));
        hop.SetDouble(COL_INVENTORY_AMOUNT, amount);
        EXPECT_EQ(InStockFilter(hop, nullptr), passes) << amount;
        hop.Delete();
    }
    // A folder of the recipe table has no inventory column. The filter must answer false and
    // report exactly one assert, which the ExpectReports object made before the call takes in.
    KData folder(db, db->CreateTable(TABLE_RECIPE, TABLE_RECIPE, "Folder", true, 8));
    ExpectReports reports;
    EXPECT_FALSE(InStockFilter(folder, nullptr)) << "a record without stock";
    EXPECT_EQ(reports.Asserts(), 1);
    folder.Delete();
}

// One record goes into each of the four source lists, in the order the inventory should show them.
// Building twice must give the same four ids, since appending would give eight.
TEST_F(ViewLists, TheInventoryTakesHopsGrainYeastAndMiscInThatOrderAgainEachTime) {
    WithoutShippedFiles();
    ZYDocument document;
    KDb* db = &document.m_db;
    std::vector<int> expected;
    for (int table : {TABLE_HOPS, TABLE_GRAIN, TABLE_YEAST, TABLE_MISC}) {
        const int id = db->NewRecord(table);
        List(document, table).AddItem(id);
        expected.push_back(id);
    }
    KData inventory = List(document, TABLE_INVENTORY);
    BuildInventoryList(db, inventory);
    EXPECT_EQ(inventory.GetItemIds(), expected);
    BuildInventoryList(db, inventory);
    EXPECT_EQ(inventory.GetItemIds(), expected) << "rebuilt, not appended to";
    EXPECT_TRUE(KData(db, expected[0]).IsValid()) << "the items are only referred to";
}

TEST_F(ViewLists, AFolderNeedsANameAndIsNoUndoableCommand) {
    WithoutShippedFiles();
    ZYDocument document;
    KDb* db = &document.m_db;
    KData recipes = List(document, TABLE_RECIPE);
    // The list is marked clean first, so a dirty mark seen later can only come from the calls
    // under test. The refused empty name must return 0 and leave both the count and the mark
    // alone.
    recipes.SetDirty(false);
    const int before = recipes.GetItemCount();
    EXPECT_EQ(NewRecipeFolder(db, "", recipes.GetId()), 0);
    EXPECT_EQ(recipes.GetItemCount(), before);
    EXPECT_FALSE(IsListDirty(recipes));

    const int lagers = NewRecipeFolder(db, "Lagers", recipes.GetId());
    ASSERT_GT(lagers, 0);
    EXPECT_EQ(recipes.FindItemByTitle("Lagers"), lagers);
    EXPECT_TRUE(KData(db, lagers).IsList());
    EXPECT_TRUE(IsListDirty(recipes)) << "autosave writes the new folder";
    EXPECT_TRUE(document.GetUndoStack().empty());

    // A folder inside a folder marks the top-level list too.
    recipes.SetDirty(false);
    // The parent here is the folder "Lagers", not the recipe list, yet the recipe list is the one
    // that must turn dirty.
    const int inner = NewRecipeFolder(db, "Pilsners", lagers);
    EXPECT_EQ(KData(db, lagers).FindItemByTitle("Pilsners"), inner);
    EXPECT_TRUE(IsListDirty(recipes));
}

TEST_F(ViewLists, TheBrewLogIsFoundByItsExactTitleElseMadeOnce) {
    WithoutShippedFiles();
    ZYDocument document;
    KDb* db = &document.m_db;
    VLib::GetOpts().SetText(OPT_BREW_LOG_FOLDER, "Brew Log");
    KData recipes = List(document, TABLE_RECIPE);
    // A folder whose title differs only in case. If the search ignored case it would return this
    // one, and the title check below would fail.
    NewRecipeFolder(db, "brew log", recipes.GetId());
    // Making the decoy folder has marked the list dirty, so the mark is cleared before the call
    // that should set it.
    recipes.SetDirty(false);
    const int log = GetBrewLogFolder(db);
    ASSERT_GT(log, 0);
    wxString title;
    KData(db, log).GetTitle(title);
    EXPECT_EQ(title, "Brew Log");
    EXPECT_TRUE(IsListDirty(recipes));
    EXPECT_EQ(GetBrewLogFolder(db), log) << "found the second time";
}

}  // namespace
