// A brewer finds a recipe, opens it, changes it and saves it, with the mouse
// and the keys; what the editor showed is what the saved recipe holds.
#include <cmath>

#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYHops.h"
#include "gui/scenario/BrewersEvening.h"
#include "gui/scenario/SavedTables.h"

namespace {

// Raises of a fermentable's amount, a step each, that move every figure of
// a recipe by at least its last shown digit.
constexpr int kMostRaises = 12;

// The figure as shown agrees with the model's to the last digit shown.
void ExpectShownAs(const char* what, const wxString& shown, double model) {
    double value = 0;
    ASSERT_TRUE(shown.ToCDouble(&value)) << what << " shows \"" << shown << "\"";
    const int point = shown.Find('.');
    const int decimals = point == wxNOT_FOUND ? 0 : static_cast<int>(shown.length()) - point - 1;
    EXPECT_NEAR(value, model, std::pow(10.0, -decimals) + 1e-9) << what << " shows " << shown;
}

}  // namespace

TEST_F(BrewersEvening, RaisingAFermentableChangesEveryFigureAsTheModelComputesThem) {
    SavedTables before(DataFolder(), {TABLE_RECIPE});
    ASSERT_TRUE(before.Loaded());
    const wxString name = SmallBatchRecipe(before);
    ASSERT_FALSE(name.empty());

    ASSERT_TRUE(FindRecipe(name));
    ASSERT_TRUE(OpenRecipe(name));
    const ShownFigures shownBefore = ReadFigures();
    const long row = FirstFermentableRow();
    ASSERT_GE(row, 0);
    // One step may move a figure by less than its last shown digit: the
    // brewer raises the amount until every figure moved.
    const auto everyFigureMoved = [&] {
        const ShownFigures now = ReadFigures();
        return now.og != shownBefore.og && now.ibu != shownBefore.ibu && now.color != shownBefore.color &&
               now.abv != shownBefore.abv;
    };
    for (int raise = 0; raise < kMostRaises && !everyFigureMoved(); ++raise)
        ASSERT_TRUE(RaiseAmount(row));
    ASSERT_TRUE(WaitUntil("raise amount", everyFigureMoved, "the figures did not all change"));
    const ShownFigures shownAfter = ReadFigures();
    EXPECT_NE(shownAfter.ibu, shownBefore.ibu);
    EXPECT_NE(shownAfter.color, shownBefore.color);
    EXPECT_NE(shownAfter.abv, shownBefore.abv);

    ASSERT_TRUE(CommitEditor());
    ASSERT_TRUE(SaveAllChanges());
    SavedTables after(DataFolder(), {TABLE_RECIPE});
    ASSERT_TRUE(after.Loaded());
    const KData saved = after.Named(TABLE_RECIPE, name);
    ASSERT_TRUE(saved.IsValid());
    const RecipeFigures model = ModelFigures(saved);
    ExpectShownAs("OG", shownAfter.og, model.og);
    ExpectShownAs("IBU", shownAfter.ibu, model.ibu);
    ExpectShownAs("colour", shownAfter.color, model.color);
    ExpectShownAs("ABV", shownAfter.abv, model.abv);
}

TEST_F(BrewersEvening, AHopPickedWithItsBoilTimeIsKeptAfterOkAndReopening) {
    SavedTables before(DataFolder(), {TABLE_RECIPE, TABLE_HOPS});
    ASSERT_TRUE(before.Loaded());
    const wxString name = SmallBatchRecipe(before);
    ASSERT_FALSE(name.empty());
    // A hop of the table the recipe does not hold yet.
    wxString hop;
    for (const KData& candidate : before.Records(TABLE_HOPS)) {
        bool held = false;
        for (const KData& item : Ingredients(before.Named(TABLE_RECIPE, name)))
            held = held || Title(item) == Title(candidate);
        if (!held && Typeable(Title(candidate))) {
            hop = Title(candidate);
            break;
        }
    }
    ASSERT_FALSE(hop.empty());

    ASSERT_TRUE(FindRecipe(name));
    ASSERT_TRUE(OpenRecipe(name));
    const long rows = Probe().RowCount(kIngredientList);
    ASSERT_TRUE(PickHop(hop, "17"));
    ASSERT_TRUE(CommitEditor());
    // A double-click on the row right after the editor closed was lost now
    // and then; the keys open it as well.
    ASSERT_TRUE(OpenRecipeWithKeys(name));
    EXPECT_EQ(Probe().RowCount(kIngredientList), rows + 1);
    bool listed = false;
    for (long row = 0; row <= rows; ++row) {
        const ZyProgramProbe::Row shown = Probe().ListRow(kIngredientList, row);
        listed = listed || (shown.columns.size() > 1 && shown.columns[1].StartsWith(hop));
    }
    EXPECT_TRUE(listed) << hop << " is not listed after reopening";
    ASSERT_TRUE(CommitEditor());

    ASSERT_TRUE(SaveAllChanges());
    SavedTables after(DataFolder(), {TABLE_RECIPE});
    ASSERT_TRUE(after.Loaded());
    int found = 0;
    for (const KData& item : Ingredients(after.Named(TABLE_RECIPE, name)))
        if (item.GetTableId() == TABLE_HOPS && Title(item) == hop) {
            ++found;
            EXPECT_DOUBLE_EQ(item.GetDouble(HOP_BOIL_TIME), 17.0);
        }
    EXPECT_EQ(found, 1) << hop << " in the saved recipe";
}
