// A brewer brews a recipe from the Recipes list, which takes its ingredients
// from the stock, and takes it back with Undo.
#include <map>

#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "gui/scenario/BrewersEvening.h"
#include "gui/scenario/SavedTables.h"

namespace {

const std::vector<int> kStockTables = {TABLE_RECIPE, TABLE_GRAIN, TABLE_HOPS, TABLE_YEAST, TABLE_MISC};

// The stock of each of the recipe's ingredients, as the saved tables hold it.
std::map<wxString, double> StockOf(SavedTables& saved, const wxString& recipe) {
    std::map<wxString, double> stock;
    for (const KData& item : Ingredients(saved.Named(TABLE_RECIPE, recipe))) {
        const KData stored = saved.Named(item.GetTableId(), Title(item));
        if (stored.IsValid())
            stock[Title(item)] = stored.GetDouble(COL_INVENTORY_AMOUNT);
    }
    return stock;
}

// The table file of the first ingredient in stock; empty when none is.
wxString StockTableOf(SavedTables& saved, const wxString& recipe) {
    for (const KData& item : Ingredients(saved.Named(TABLE_RECIPE, recipe))) {
        const KData stored = saved.Named(item.GetTableId(), Title(item));
        if (stored.IsValid() && stored.GetDouble(COL_INVENTORY_AMOUNT) > 0)
            return item.GetTableId() == TABLE_GRAIN ? "Grain" : item.GetTableId() == TABLE_HOPS ? "Hops" : wxString();
    }
    return wxString();
}

}  // namespace

TEST_F(BrewersEvening, BrewingARecipeTakesItsStockAndUndoPutsItBack) {
    SavedTables before(DataFolder(), kStockTables);
    ASSERT_TRUE(before.Loaded());
    long row = -1;
    wxString name, table;
    for (const long candidate : TopRecipeRows(before)) {
        name = Probe().ListRow(kRecipeList, candidate).columns[0];
        table = StockTableOf(before, name);
        if (!table.empty()) {
            row = candidate;
            break;
        }
    }
    ASSERT_GE(row, 0) << "no recipe at the top has an ingredient in stock";
    const std::map<wxString, double> stocked = StockOf(before, name);

    ASSERT_TRUE(ClickRow("brew", kRecipeList, row));
    ASSERT_TRUE(ClickCommand("brew", CMD_BREW_RECIPE));
    // Short of some ingredient: the question's default takes what there is.
    ASSERT_TRUE(WaitUntil(
        "brew", [&] { return DialogShown() || UndoOffered(); }, "the brew was not done"));
    if (DialogShown()) {
        ASSERT_TRUE(AnswerMessage("brew"));
    }
    ASSERT_TRUE(WaitUntil(
        "brew", [&] { return UndoOffered(); }, "the brew was not done"));
    ASSERT_TRUE(SaveAllChanges(table));
    SavedTables brewed(DataFolder(), kStockTables);
    ASSERT_TRUE(brewed.Loaded());
    bool taken = false;
    for (const auto& [ingredient, amount] : StockOf(brewed, name)) {
        EXPECT_LE(amount, stocked.at(ingredient)) << ingredient;
        taken = taken || amount < stocked.at(ingredient);
    }
    EXPECT_TRUE(taken) << "no stock was taken";

    ASSERT_TRUE(Undo("undo brew"));
    ASSERT_TRUE(SaveAllChanges(table));
    SavedTables undone(DataFolder(), kStockTables);
    ASSERT_TRUE(undone.Loaded());
    EXPECT_EQ(StockOf(undone, name), stocked);
}
