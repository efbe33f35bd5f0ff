// A brewer deletes a recipe that is open in a window of its own, and
// presses Delete before choosing any row: the program goes on, and takes
// away only what the brewer chose.
#include <optional>

#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "gui/scenario/BrewersEvening.h"
#include "gui/scenario/SavedTables.h"
#include "support/gui/UserInput.h"

TEST_F(BrewersEvening, ARecipeOpenInItsOwnWindowIsDeletedFromTheListAndTheProgramGoesOn) {
    SavedTables saved(DataFolder(), {TABLE_RECIPE});
    ASSERT_TRUE(saved.Loaded());
    const std::vector<long> rows = ShownTopRecipeRows(saved);
    ASSERT_GE(rows.size(), 2u) << "too few recipes at the top of the list";
    const std::vector<wxString> listed = RowNames(kRecipeList);
    const long row = rows[0];
    const wxString deleted = listed[static_cast<size_t>(row)];
    const wxString opened = listed[static_cast<size_t>(rows[1])];

    ASSERT_TRUE(RightClickRowAndChoose("own window", kRecipeList, row, CMD_OPEN_IN_NEW_WINDOW));
    ASSERT_TRUE(WaitUntil(
        "own window", [&] { return HasTopLevel(deleted); }, "the recipe " + deleted + " has no window of its own"));

    // The recipe's window opens over the main window's corner: the brewer
    // clicks the main window where it shows, which brings it to the front.
    const std::optional<ZyOtherProgram::Window> main = MainWindow();
    ASSERT_TRUE(main);
    const wxRect mainRect = Program().ScreenRect(*main).Deflate(10);
    const wxRect covered = TopLevel(deleted)->rect;
    std::optional<wxPoint> uncovered;
    for (const wxPoint& at : {mainRect.GetBottomRight(), mainRect.GetTopRight(), mainRect.GetBottomLeft(),
                              wxPoint(mainRect.GetRight(), mainRect.GetTop() + mainRect.height / 2),
                              wxPoint(mainRect.GetLeft() + mainRect.width / 2, mainRect.GetBottom())})
        if (!uncovered && !covered.Contains(at))
            uncovered = at;
    ASSERT_TRUE(uncovered) << "the recipe's window covers the main window";
    ASSERT_TRUE(ZyClickAt(*uncovered));
    ASSERT_TRUE(ClickRow("delete", kRecipeList, row));
    ZyPressKeyAnywhere(WXK_DELETE);
    ASSERT_TRUE(WaitUntil(
        "delete", [&] { return DialogShown() || Probe().FindRow(kRecipeList, deleted) < 0; },
        "the recipe " + deleted + " was not deleted"));
    if (DialogShown()) {
        ASSERT_TRUE(AnswerMessage("delete"));
    }
    ASSERT_TRUE(WaitUntil(
        "delete", [&] { return Probe().FindRow(kRecipeList, deleted) < 0; },
        "the recipe " + deleted + " was not deleted"));
    ASSERT_TRUE(WaitUntil(
        "delete", [&] { return !HasTopLevel(deleted); }, "the deleted recipe's window stayed open"));

    // The program goes on: another recipe opens in its editor.
    ASSERT_TRUE(OpenRecipe(opened));
    ASSERT_TRUE(CommitEditor());
}

TEST_F(BrewersEvening, DeleteRightAfterTheGettingStartedPageClosedTakesNothing) {
    const std::vector<wxString> listed = RowNames(kRecipeList);
    ASSERT_GE(listed.size(), 2u);
    // The first row shows selected as the list's current row; nobody chose it,
    // so Delete is greyed and its key takes nothing.
    ZyPressKeyAnywhere(WXK_DELETE);
    // Input is handled in its order: once the click that follows is taken,
    // the key before it was handled too.
    ASSERT_TRUE(ClickRow("after delete", kRecipeList, 1));
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(RowNames(kRecipeList), listed) << "a row nobody chose was deleted";
}
