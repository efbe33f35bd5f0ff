// A brewer deletes a recipe through the row menu of another row than the one
// selected, and takes the delete back with Undo.
#include <algorithm>

#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "gui/scenario/BrewersEvening.h"
#include "gui/scenario/SavedTables.h"

TEST_F(BrewersEvening, ARightClickedRecipeIsDeletedAndUndoBringsItBack) {
    SavedTables before(DataFolder(), {TABLE_RECIPE});
    ASSERT_TRUE(before.Loaded());
    const std::vector<long> rows = ShownTopRecipeRows(before);
    ASSERT_GE(rows.size(), 3u) << "too few recipes at the top of the list";
    const std::vector<wxString> listed = RowNames(kRecipeList);
    // The selection and the row pointed at lie apart, neither the first row.
    const long selected = rows[1];
    const long pointed = rows.back();
    const wxString kept = listed[static_cast<size_t>(selected)];
    const wxString deleted = listed[static_cast<size_t>(pointed)];

    ASSERT_TRUE(ClickRow("delete", kRecipeList, selected));
    ASSERT_TRUE(RightClickRowAndChoose("delete", kRecipeList, pointed, CMD_DELETE));
    // Asked only when the brewer's options say so; the default button deletes.
    ASSERT_TRUE(WaitUntil(
        "delete", [&] { return DialogShown() || Probe().FindRow(kRecipeList, deleted) < 0; },
        "the recipe " + deleted + " was not deleted"));
    if (DialogShown()) {
        ASSERT_TRUE(AnswerMessage("delete"));
    }
    ASSERT_TRUE(WaitUntil(
        "delete", [&] { return Probe().FindRow(kRecipeList, deleted) < 0; },
        "the recipe " + deleted + " was not deleted"));
    std::vector<wxString> expected = listed;
    expected.erase(expected.begin() + pointed);
    EXPECT_EQ(RowNames(kRecipeList), expected) << "only " << deleted << " goes, " << kept << " stays";

    ASSERT_TRUE(Undo("undo delete"));
    ASSERT_TRUE(WaitUntil(
        "undo delete", [&] { return Probe().FindRow(kRecipeList, deleted) == pointed; },
        "the recipe " + deleted + " did not come back in its row"));
    EXPECT_EQ(RowNames(kRecipeList), listed);

    ASSERT_TRUE(SaveAllChanges());
    SavedTables after(DataFolder(), {TABLE_RECIPE});
    ASSERT_TRUE(after.Loaded());
    EXPECT_EQ(after.Records(TABLE_RECIPE).size(), before.Records(TABLE_RECIPE).size());
    for (const wxString& name : {deleted, kept}) {
        ASSERT_TRUE(after.Named(TABLE_RECIPE, name).IsValid()) << name << " is not saved";
        EXPECT_EQ(Ingredients(after.Named(TABLE_RECIPE, name)).size(),
                  Ingredients(before.Named(TABLE_RECIPE, name)).size())
            << name << " came back without its ingredients";
        EXPECT_TRUE(after.FolderOf(TABLE_RECIPE, name).empty()) << name << " left the top of the table";
    }
}
