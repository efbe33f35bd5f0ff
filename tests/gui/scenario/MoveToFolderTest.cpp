// A brewer files a recipe by dragging it onto a folder of the sidebar's
// tree, and takes the move back with Undo.
#include "Zymora2/common/ZYTableIds.h"
#include "gui/scenario/BrewersEvening.h"
#include "gui/scenario/SavedTables.h"

// The drag and its undo are each checked twice: in the list the program shows, then in the table
// file after a save. What was read and listed before the drag is the measure for both.
TEST_F(BrewersEvening, ARecipeDraggedOntoAFolderMovesThereAndUndoPutsItBack) {
    SavedTables before(DataFolder(), {TABLE_RECIPE});
    ASSERT_TRUE(before.Loaded());
    const std::vector<long> rows = ShownTopRecipeRows(before);
    ASSERT_GE(rows.size(), 2u) << "too few recipes at the top of the list";
    const wxString folder = ShownFolder(before);
    ASSERT_FALSE(folder.empty()) << "the sidebar's tree shows no folder";
    const std::vector<wxString> listed = RowNames(kRecipeList);
    const long row = rows[1];
    const wxString name = listed[static_cast<size_t>(row)];
    // Undo being offered is half of the sign that the drag took effect, so it must not be offered
    // beforehand.
    ASSERT_FALSE(UndoOffered());

    ASSERT_TRUE(DragRowToFolder("drag to folder", row, folder));
    ASSERT_TRUE(WaitUntil(
        "drag to folder", [&] { return UndoOffered() && Probe().FindRow(kRecipeList, name) != row; },
        "the recipe " + name + " did not move"));
    ASSERT_TRUE(SaveAllChanges());
    {
        SavedTables moved(DataFolder(), {TABLE_RECIPE});
        ASSERT_TRUE(moved.Loaded());
        EXPECT_EQ(moved.FolderOf(TABLE_RECIPE, name), folder);
        // The same count shows a move: a copy left behind at the top would make one record more.
        EXPECT_EQ(moved.Records(TABLE_RECIPE).size(), before.Records(TABLE_RECIPE).size());
    }

    ASSERT_TRUE(Undo("undo drag"));
    ASSERT_TRUE(WaitUntil(
        "undo drag", [&] { return Probe().FindRow(kRecipeList, name) == row; },
        "the recipe " + name + " did not come back in its row"));
    EXPECT_EQ(RowNames(kRecipeList), listed);
    ASSERT_TRUE(SaveAllChanges());
    SavedTables after(DataFolder(), {TABLE_RECIPE});
    ASSERT_TRUE(after.Loaded());
    // FolderOf is also empty when no record has the name; the count after it would show a recipe
    // lost.
    EXPECT_TRUE(after.FolderOf(TABLE_RECIPE, name).empty()) << name << " stayed in " << folder;
    EXPECT_EQ(after.Records(TABLE_RECIPE).size(), before.Records(TABLE_RECIPE).size());
}
