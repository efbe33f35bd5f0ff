// The router's decisions as plain functions: where a view opens, which
// commands are enabled, what a typed price reads as.
#include <gtest/gtest.h>

#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/shell/commands/ZYCommandState.h"
#include "Zymora2/shell/commands/ZYRouteAnswers.h"
#include "Zymora2/shell/commands/ZYViewPlacement.h"
#include "support/ScopedNumberState.h"

namespace {

// Values of the command's modifier field, not wxWidgets key codes.
constexpr int kShift = 951;
constexpr int kCtrl = 952;

// Options 0, 1 and 2 mean current tab, new tab and new window. Shift asks for a window and Ctrl
// for a tab, but a key that names the place the option already gives falls back to the current
// tab: option 1 with Ctrl, or option 2 with Shift.
TEST(CommandDecisions, PlacementFollowsTheOptionTheKeysAndTheCommand) {
    struct Case {
        int option, modifier, command, placement;
    };
    // The first nine rows share one command, so just the option and the key vary. The last six
    // show that the two explicit commands win over both.
    const Case cases[] = {
        // No key, Shift, Ctrl for each option value.
        {0, 0, 7403, PLACE_CURRENT_TAB},
        {0, kShift, 7403, PLACE_NEW_WINDOW},
        {0, kCtrl, 7403, PLACE_NEW_TAB},
        {1, 0, 7403, PLACE_NEW_TAB},
        {1, kShift, 7403, PLACE_NEW_WINDOW},
        {1, kCtrl, 7403, PLACE_CURRENT_TAB},
        {2, 0, 7403, PLACE_NEW_WINDOW},
        {2, kShift, 7403, PLACE_CURRENT_TAB},
        {2, kCtrl, 7403, PLACE_NEW_TAB},
        // The two open commands whatever the keys say.
        {0, 0, CMD_OPEN_IN_NEW_TAB, PLACE_NEW_TAB},
        {2, kShift, CMD_OPEN_IN_NEW_TAB, PLACE_NEW_TAB},
        {1, kCtrl, CMD_OPEN_IN_NEW_TAB, PLACE_NEW_TAB},
        {0, 0, CMD_OPEN_IN_NEW_WINDOW, PLACE_NEW_WINDOW},
        {2, kShift, CMD_OPEN_IN_NEW_WINDOW, PLACE_NEW_WINDOW},
        {1, kCtrl, CMD_OPEN_IN_NEW_WINDOW, PLACE_NEW_WINDOW},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoosePlacement(c.option, c.modifier, c.command), c.placement)
            << "option " << c.option << " modifier " << c.modifier << " command " << c.command;
}

// Facts for a table view in front with the given number of selected rows. The active view is set
// to the same view, so the two never disagree in these cases.
ZYCommandFacts TableView(int kind, int selected, bool recipe = false) {
    ZYCommandFacts f;
    f.view = true;
    f.viewKind = kind;
    f.tableView = true;
    f.selected = selected;
    // 100 merely has to be non-zero; 0 stands for no record when nothing is selected.
    f.recordId = selected > 0 ? 100 : 0;
    f.recordIsRecipe = recipe;
    f.db = true;
    // Search results list recipes, so there the records' table differs from the view's own kind.
    f.sourceTable = kind == TABLE_SEARCH ? TABLE_RECIPE : kind;
    f.activeKind = kind;
    f.activeTable = true;
    return f;
}

// A table view whose preview pane shows below the list, beside it or not
// at all; a shown pane offers the selected record's report.
enum class Pane { Hidden, Below, Beside };
ZYCommandFacts WithPane(int kind, int selected, Pane pane) {
    ZYCommandFacts f = TableView(kind, selected);
    f.splitter = true;
    // These two kinds keep their layout, which is why the archive row below expects even the
    // placing commands to be disabled.
    f.layoutFixed = kind == TABLE_SEARCH_CLOUD || kind == TABLE_ARCHIVE;
    f.previewShown = pane != Pane::Hidden;
    // A hidden pane leaves this false as well, so it has to be read together with previewShown.
    f.previewBeside = pane == Pane::Beside;
    // Needs both a visible pane and a selected record: with Pane::Below and 0 selected it is
    // false, which disables the default-report command alone.
    f.reportOffered = f.previewShown && selected > 0;
    return f;
}

// One record's report in front.
ZYCommandFacts ReportView() {
    // tableView, selected and splitter keep their defaults, so commands that need a list or a pane
    // find neither.
    ZYCommandFacts f;
    f.view = true;
    f.viewKind = CMD_VIEW_REPORT;
    f.previewView = true;
    f.db = true;
    f.activeKind = CMD_VIEW_REPORT;
    f.activePreview = true;
    return f;
}

// The preview pane's commands are enabled exactly where they change the
// pane: hiding a shown pane, placing it where it is not, making the report
// it offers the default.
TEST(CommandDecisions, ThePreviewPanesCommandsActOnlyWhereTheyChangeIt) {
    struct Case {
        const char* context;
        ZYCommandFacts facts;
        // Expected states, in the order in which the loop checks the four commands: toggle, split
        // vertical, split horizontal, default report.
        bool hide, beside, below, defaultReport;
    };
    // A pane shown below can be hidden or moved beside, but not placed below again: true, true,
    // false. A hidden pane reverses that, since there is nothing to hide and either placement
    // would bring it up.
    const Case cases[] = {
        {"recipes, pane below", WithPane(TABLE_RECIPE, 1, Pane::Below), true, true, false, true},
        {"recipes, pane beside", WithPane(TABLE_RECIPE, 1, Pane::Beside), true, false, true, true},
        {"recipes, pane hidden", WithPane(TABLE_RECIPE, 1, Pane::Hidden), false, true, true, false},
        {"recipes, pane below, nothing selected", WithPane(TABLE_RECIPE, 0, Pane::Below), true, true, false, false},
        {"recipe search, pane beside", WithPane(TABLE_SEARCH, 1, Pane::Beside), true, false, true, true},
        {"archive", WithPane(TABLE_ARCHIVE, 1, Pane::Hidden), false, false, false, false},
        {"table view without a splitter", TableView(TABLE_HOPS, 1), false, false, false, false},
        {"a recipe's report", ReportView(), false, false, false, false},
        {"no view", ZYCommandFacts(), false, false, false, false},
    };
    // False maps to Disabled and not to Leave, so the decision has to be a definite one even when
    // there is no view at all.
    const auto on = [](bool enabled) { return enabled ? ZYState::Enabled : ZYState::Disabled; };
    for (const Case& c : cases) {
        EXPECT_EQ(DecideCommandState(CMD_TOGGLE_PREVIEW_PANE, c.facts), on(c.hide)) << c.context;
        EXPECT_EQ(DecideCommandState(CMD_SPLIT_VERTICAL, c.facts), on(c.beside)) << c.context;
        EXPECT_EQ(DecideCommandState(CMD_SPLIT_HORIZONTAL, c.facts), on(c.below)) << c.context;
        EXPECT_EQ(DecideCommandState(CMD_SET_DEFAULT_REPORT, c.facts), on(c.defaultReport)) << c.context;
    }
}

TEST(CommandDecisions, EachContextEnablesItsCommands) {
    // A record's own page: it has a view kind and a record panel but is not a table view and has
    // no selected rows.
    ZYCommandFacts recordView;
    recordView.view = true;
    recordView.viewKind = TABLE_HOPS;
    recordView.recordPanel = true;
    recordView.db = true;
    ZYCommandFacts withUndo = recordView;
    withUndo.undo = true;
    const ZYCommandFacts none;
    // The row a list selected by itself as it filled.
    ZYCommandFacts fillRow = TableView(TABLE_RECIPE, 1, true);
    // Marks the selection as not made by the user. Delete, cut and copy must then refuse the row,
    // while rename still accepts it.
    fillRow.selectionUnchosen = true;
    ZYCommandFacts archiveFillRow = TableView(TABLE_ARCHIVE, 1);
    archiveFillRow.selectionUnchosen = true;
    struct Case {
        const char* context;
        ZYCommandFacts facts;
        int id;
        ZYState state;
    };
    // Many rows come in pairs that differ in one fact, so a failure points at the condition that
    // broke. Adjusting the gravity, for example, is enabled for one recipe in the recipe list, but
    // not for two and not for one among search results.
    const Case cases[] = {
        {"empty undo stack", none, CMD_UNDO, ZYState::Disabled},
        {"record view, empty undo stack", recordView, CMD_UNDO, ZYState::Disabled},
        {"record view with undo", withUndo, CMD_UNDO, ZYState::Enabled},
        {"archive, one selected", TableView(TABLE_ARCHIVE, 1), CMD_DELETE, ZYState::Enabled},
        {"archive, one selected", TableView(TABLE_ARCHIVE, 1), CMD_CUT, ZYState::Disabled},
        {"hops", TableView(TABLE_HOPS, 1), CMD_NEW_RECIPE, ZYState::Enabled},
        {"record view", recordView, CMD_NEW_RECIPE, ZYState::Enabled},
        {"no view, no database", none, CMD_NEW_RECIPE, ZYState::Enabled},
        {"recipes", TableView(TABLE_RECIPE, 0), CMD_NEW_RECIPE, ZYState::Enabled},
        {"hops", TableView(TABLE_HOPS, 1), CMD_NEW_FOLDER, ZYState::Disabled},
        {"search results, one recipe", TableView(TABLE_SEARCH, 1, true), CMD_ADJUST_GRAVITY, ZYState::Disabled},
        {"recipes, one recipe", TableView(TABLE_RECIPE, 1, true), CMD_ADJUST_GRAVITY, ZYState::Enabled},
        {"recipes, two recipes", TableView(TABLE_RECIPE, 2, true), CMD_ADJUST_GRAVITY, ZYState::Disabled},
        {"no view", none, CMD_COPY_TO_LOCAL, ZYState::Disabled},
        {"water", TableView(TABLE_WATER, 1), CMD_SET_PRICE, ZYState::Disabled},
        {"hops", TableView(TABLE_HOPS, 2), CMD_SET_PRICE, ZYState::Enabled},
        {"hops, nothing selected", TableView(TABLE_HOPS, 0), CMD_DELETE, ZYState::Disabled},
        {"recipes, one chosen", TableView(TABLE_RECIPE, 1, true), CMD_DELETE, ZYState::Enabled},
        {"recipes, the fill's row", fillRow, CMD_DELETE, ZYState::Disabled},
        {"recipes, the fill's row", fillRow, CMD_CUT, ZYState::Disabled},
        {"recipes, the fill's row", fillRow, CMD_COPY, ZYState::Disabled},
        {"recipes, the fill's row", fillRow, CMD_LIST_DELETE, ZYState::Disabled},
        {"recipes, the fill's row", fillRow, CMD_RENAME, ZYState::Enabled},
        {"archive, the fill's row", archiveFillRow, CMD_DELETE, ZYState::Disabled},
        {"hops, two selected", TableView(TABLE_HOPS, 2), CMD_RENAME, ZYState::Disabled},
        {"hops, one selected", TableView(TABLE_HOPS, 1), CMD_RENAME, ZYState::Enabled},
        {"recipes, one recipe", TableView(TABLE_RECIPE, 1, true), CMD_ADD_TO_BREW_LOG, ZYState::Enabled},
        {"hops", TableView(TABLE_HOPS, 1), CMD_ADD_TO_BREW_LOG, ZYState::Disabled},
        {"shopping list", TableView(TABLE_SHOP, 1), CMD_EXPORT_ITEM, ZYState::Disabled},
        {"hops", TableView(TABLE_HOPS, 0), CMD_EXPORT_ITEM, ZYState::Enabled},
        {"a recipe's report", ReportView(), CMD_PRINT, ZYState::Enabled},
        {"a recipe's report", ReportView(), CMD_PRINT_PREVIEW, ZYState::Disabled},
        {"recipes, one recipe", TableView(TABLE_RECIPE, 1, true), CMD_PRINT_PREVIEW, ZYState::Enabled},
        {"unknown id", TableView(TABLE_HOPS, 1), 1234, ZYState::Leave},
    };
    // Leave, expected for the unknown id, is a third answer beside Enabled and Disabled: the
    // decision does not cover that command.
    for (const Case& c : cases)
        EXPECT_EQ(DecideCommandState(c.id, c.facts), c.state) << c.context << ", command " << c.id;
}

TEST(CommandDecisions, APriceMustReadAsANumber) {
    // Number parsing depends on shared state, which this guard keeps from carrying over between
    // tests.
    ScopedNumberState numbers;
    double price = -1;
    EXPECT_TRUE(ParsePriceAnswer("3.20", price));
    EXPECT_DOUBLE_EQ(price, 3.2);
    // Spaces around the number are accepted.
    EXPECT_TRUE(ParsePriceAnswer(" 12 ", price));
    EXPECT_DOUBLE_EQ(price, 12);
    // The whole text has to be one number. 3.2.1 and 3,20x begin like numbers but carry something
    // left over, while a lone point or minus sign has no digits.
    for (const char* refused : {"abc", "", ".", "3.2.1", "3,20x", "-"}) {
        // Reset before each text, so the check below shows that a refused answer leaves the
        // caller's value untouched.
        price = -1;
        EXPECT_FALSE(ParsePriceAnswer(refused, price)) << refused;
        EXPECT_EQ(price, -1) << refused;
    }
}

}  // namespace
