// Record views as a brewer drives them under the window manager: rows
// clicked, double-clicked, right-clicked and dragged, ribbon and title-bar
// buttons clicked, tabs clicked and keys pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "VLib/core/data/KCommand.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/document/ZYViewLists.h"
#include "gui/shell/RecordViewsWindow.h"
#include "support/RecipeBuilder.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/ListCells.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"

namespace {

class ViewsByHand : public RecordViewsWindow {
protected:
    VTabBook* Tabs() const { return frame_->GetNotebook()->GetTabs(); }

    // The tab clicked left of its caption's middle, away from its close box.
    bool ClickTab(size_t index) {
        const wxRect tab = Tabs()->GetTabRect(index);
        return ZyClick(Tabs(), wxPoint(tab.x + std::min(24, tab.width / 3), tab.y + tab.height / 2));
    }

    // The record's row clicked, so that it alone is selected.
    bool ClickRow(VListCtrl* list, int record) {
        const long row = RowOf(list, record);
        EXPECT_GE(row, 0) << "no row of record " << record;
        return row >= 0 && ZyClickListRow(list, row) &&
               ZyWaitFor("the clicked row selected", [&] { return SelectedRecords(list) == std::vector<int>{record}; });
    }

    // The one open view of the record, once it shows in the current tab.
    VView* WaitForShownEditor(int record) {
        VView* editor = nullptr;
        EXPECT_TRUE(ZyWaitFor("the record's view in front", [&] {
            const std::vector<VView*> views = ViewsOfRecord(record);
            editor = views.size() == 1 && ShownView() == views[0] ? views[0] : nullptr;
            return editor != nullptr;
        }));
        return editor;
    }

    // A button of the view's title bar (OK, Cancel) clicked; then the view is gone.
    bool CloseWithTitleButton(VView* view, int id) {
        const int record = view->GetRecordId();
        wxWindow* button = view->FindWindow(id);
        EXPECT_NE(button, nullptr) << "no title-bar button " << id;
        return button && ZyClick(button) && ZyWaitFor("the view closed", [&] { return ViewsOfRecord(record).empty(); });
    }

    // The document's undo and redo stacks, command by command.
    std::vector<const KCommand*> Undos() const { return Pointers(document_->GetUndoStack()); }
    std::vector<const KCommand*> Redos() const { return Pointers(document_->GetRedoStack()); }

    // Waits until the ribbon's or quick-access bar's button shows on or off,
    // as the window's update pass sets it.
    bool ButtonShows(int id, bool enabled) {
        wxWindow* button = frame_->GetRibbonPanel()->FindWindow(id);
        EXPECT_NE(button, nullptr) << "no button " << id;
        return button && ZyWaitFor(wxString::Format("button %d %s", id, enabled ? "on" : "off"),
                                   [&] { return button->IsEnabled() == enabled; });
    }

private:
    static std::vector<const KCommand*> Pointers(const std::vector<std::unique_ptr<KCommand>>& stack) {
        std::vector<const KCommand*> commands;
        for (const std::unique_ptr<KCommand>& command : stack)
            commands.push_back(command.get());
        return commands;
    }
};

}  // namespace

// Enter opens the clicked recipe, Back returns to the list, the ribbon's
// Delete (answered Yes) deletes the recipe still selected: its editor leaves
// the Forward history, so Forward is off, and the window closes cleanly.
TEST_F(ViewsByHand, DeletingARecipeWhoseEditorWaitsForForwardLeavesNoViewBehind) {
    AddRecipe("Alt");
    const int pils = AddRecipe("Pils");
    ShowMainWindow();
    VListCtrl* list = ShownList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(ClickRow(list, pils));
    ASSERT_TRUE(ZyPressKey(WXK_RETURN));
    ASSERT_NE(WaitForShownEditor(pils), nullptr);
    ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_BACK));
    ASSERT_TRUE(ZyWaitFor("back at the list", [&] { return ShownList() == list; }));
    ASSERT_TRUE(ButtonShows(CMD_FORWARD, true)) << "the editor waits in the history";

    VSetOptionInt(OPT_CONFIRM_DELETE, 1);
    {
        ScriptPrompts prompts;
        prompts.Message(wxYES);
        ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_DELETE));
        ASSERT_TRUE(ZyWaitFor("the recipe's row gone", [&] { return RowOf(list, pils) < 0; }));
    }
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_TRUE(ViewsOfRecord(pils).empty());
    EXPECT_TRUE(CurrentTab()->GetForwardStack().empty()) << "the editor left the history";
    EXPECT_TRUE(ButtonShows(CMD_FORWARD, false));
    ZySaveScreenshot(frame_.get());

    ASSERT_TRUE(ZyCloseAsWindowManager(frame_.get()));
    EXPECT_TRUE(ZyWaitFor("the window closed", [&] { return !frame_; }));
}

// A recipe opened in a new tab from its row's menu is the one editor a
// double-click on its row in the first tab brings back to the front.
TEST_F(ViewsByHand, ADoubleClickBringsTheEditorOpenInAnotherTabToTheFront) {
    AddRecipe("Alt");
    const int pils = AddRecipe("Pils");
    ShowMainWindow();
    VListCtrl* list = ShownList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(ZyRightClickListRow(list, RowOf(list, pils), CMD_OPEN_IN_NEW_TAB));
    ASSERT_TRUE(ZyWaitFor("a second tab", [&] { return Tabs()->GetPageCount() == 2 && Tabs()->GetSelection() == 1; }));
    VView* editor = WaitForShownEditor(pils);
    ASSERT_NE(editor, nullptr);

    ASSERT_TRUE(ClickTab(0));
    ASSERT_TRUE(ZyWaitFor("the first tab's list", [&] { return ShownList() == list; }));
    ASSERT_TRUE(ZyDoubleClickListRow(list, RowOf(list, pils)));
    ASSERT_TRUE(ZyWaitFor("the editor's tab in front", [&] { return Tabs()->GetSelection() == 1; }));
    ZyRunPendingEvents();
    EXPECT_EQ(ViewsOfRecord(pils), std::vector<VView*>{editor}) << "no second editor";
    EXPECT_EQ(Tabs()->GetPageCount(), 2u);
    EXPECT_EQ(ShownView(), editor);
    ASSERT_NE(editor->GetTitleBar(), nullptr);
    EXPECT_EQ(editor->GetTitleBar()->GetCaption(), "Pils");
    EXPECT_EQ(editor->GetTitleBar()->GetSubtitle(), "") << "the record's, not the opening command's";
    ZySaveScreenshot(frame_.get());
}

// A drag from the selected row over others onto a folder, cancelled with
// Escape, leaves the selection as it was: Delete then takes only that row.
TEST_F(ViewsByHand, ADragCancelledWithEscapeLeavesTheSelectionAsItWas) {
    KDb& db = document_->m_db;
    const int ales = NewRecipeFolder(&db, "Ales", db.GetTableList(TABLE_RECIPE));
    const int alt = AddRecipe("Alt");
    const int bock = AddRecipe("Bock");
    const int pils = AddRecipe("Pils");
    ShowMainWindow();
    VListCtrl* list = ShownList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(ClickRow(list, pils));

    const long alesRow = RowOf(list, ales);
    ASSERT_GE(alesRow, 0);
    const auto overAles = ZyDropHighlightsOn(list, alesRow);
    // Pressed away from where the row was clicked: a press there so soon
    // would be the click's second, which opens the recipe.
    const wxPoint from = ZyListRowPoint(list, RowOf(list, pils)) + wxPoint(60, 0);
    ASSERT_TRUE(ZyDrag(list, from, list, ZyListRowPoint(list, alesRow), ZyDragEnd::CancelWithEscape, overAles));
    EXPECT_TRUE(ZyWaitFor("the drop highlight gone", [&] { return list->GetDropHighlight() < 0; }));
    ZyRunPendingEvents();
    EXPECT_EQ(SelectedRecords(list), std::vector<int>{pils});
    EXPECT_TRUE(document_->GetUndoStack().empty()) << "nothing moved";

    ASSERT_TRUE(ZyPressKey(WXK_DELETE));
    ASSERT_TRUE(ZyWaitFor("the selected row gone", [&] { return RowOf(list, pils) < 0; }));
    for (const int kept : {ales, alt, bock})
        EXPECT_GE(RowOf(list, kept), 0) << "record " << kept << " stays";
    EXPECT_EQ(KData(&db, ales).GetItemCount(), 0);
}

// OK on an editor or a form the brewer left alone adds no step: the older
// edit is still Undo's, and Redo keeps what it held.
TEST_F(ViewsByHand, OKOnAnUntouchedRecordLeavesTheUndoAndRedoStepsAsTheyWere) {
    KDb& db = document_->m_db;
    KData brewed = RecipeBuilder(db).BuildR1();
    brewed.SetText(RECIPE_NAME, "Brewed");
    KData(&db, db.GetTableList(TABLE_RECIPE)).InsertItem(0, brewed.GetId());
    AddRecipe("Alt");
    AddRecipe("Bock");
    ShowMainWindow();

    struct Case {
        const char* what;
        int opener;  // the command that shows the table's view
        int record;  // the record opened; 0: the list's third row's
    };
    for (const Case& c :
         {Case{"recipe editor", CMD_VIEW_RECIPES, brewed.GetId()}, Case{"hop form", CMD_VIEW_HOPS, 0}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ZyShowViewOf(frame_.get(), c.opener));
        VListCtrl* list = nullptr;
        ASSERT_TRUE(ZyWaitFor("the table's list", [&] {
            list = ShownList();
            return list && ShownView()->GetKindId() == c.opener && list->GetItemCount() >= 3;
        }));
        // Two other records deleted, the second one's delete undone.
        std::vector<int> others;
        for (long row = 0; row < list->GetItemCount() && others.size() < 2; ++row)
            if (list->GetRecordId(row) != c.record)
                others.push_back(list->GetRecordId(row));
        const int opened = c.record != 0 ? c.record : list->GetRecordId(2);
        for (const int other : others) {
            ASSERT_TRUE(ClickRow(list, other));
            ASSERT_TRUE(ZyPressKey(WXK_DELETE));
            ASSERT_TRUE(ZyWaitFor("the deleted row gone", [&] { return RowOf(list, other) < 0; }));
        }
        ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_UNDO));
        ASSERT_TRUE(ZyWaitFor("the second delete undone", [&] { return RowOf(list, others[1]) >= 0; }));
        const std::vector<const KCommand*> undos = Undos();
        const std::vector<const KCommand*> redos = Redos();
        ASSERT_FALSE(redos.empty());

        ASSERT_TRUE(ZyDoubleClickListRow(list, RowOf(list, opened)));
        VView* view = WaitForShownEditor(opened);
        ASSERT_NE(view, nullptr);
        ZySaveScreenshot(frame_.get());
        ASSERT_TRUE(CloseWithTitleButton(view, wxID_OK));
        EXPECT_EQ(Undos(), undos) << "no step of its own";
        EXPECT_EQ(Redos(), redos) << "Redo as it was";

        ASSERT_TRUE(ZyWaitFor("the list in front", [&] { return ShownList() == list; }));
        ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_UNDO));
        EXPECT_TRUE(ZyWaitFor("the older delete undone", [&] { return RowOf(list, others[0]) >= 0; }));
    }
}

// Brew and Shop clicked in an open recipe editor change the stock and the
// shopping list at once; after the editor closes (OK or Cancel), Edit > Undo
// takes them back. OK commits the recipe's brew date first, which Undo
// takes back before the brew.
TEST_F(ViewsByHand, BrewAndShopClickedInTheEditorAreUndoneFromTheEditMenuAfterItCloses) {
    KDb& db = document_->m_db;
    KData stock;
    const int pale = AddRecipeBrewedFromStock(stock);
    const KData shopping(&db, db.GetTableList(TABLE_SHOP));
    const int listed = shopping.GetItemCount();
    ShowMainWindow();
    VListCtrl* list = ShownList();
    ASSERT_NE(list, nullptr);

    struct Case {
        int command;
        int closeWith;
        size_t undos;
    };
    const std::function<bool()> changed[] = {
        [&] { return stock.GetDouble(COL_INVENTORY_AMOUNT) < 9; },
        [&] { return shopping.GetItemCount() > listed; },
    };
    for (const Case& c :
         {Case{CMD_BREW_RECIPE, wxID_CANCEL, 1}, Case{CMD_BREW_RECIPE, wxID_OK, 2},
          Case{CMD_ADD_RECIPE_TO_SHOPPING, wxID_CANCEL, 1}, Case{CMD_ADD_RECIPE_TO_SHOPPING, wxID_OK, 1}}) {
        SCOPED_TRACE(wxString::Format("command %d, closed with %d", c.command, c.closeWith).utf8_string());
        const std::function<bool()>& done = changed[c.command == CMD_BREW_RECIPE ? 0 : 1];
        ASSERT_TRUE(ZyDoubleClickListRow(list, RowOf(list, pale)));
        VView* editor = WaitForShownEditor(pale);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(ZyClickCommand(frame_.get(), c.command));
        ASSERT_TRUE(ZyWaitFor("the command done", done));
        ASSERT_TRUE(CloseWithTitleButton(editor, c.closeWith));
        EXPECT_TRUE(done()) << "closing the editor keeps it";
        ASSERT_EQ(document_->GetUndoStack().size(), c.undos);

        for (size_t i = 0; i < c.undos; ++i)
            ASSERT_TRUE(ZyChooseMenuByLetters(frame_.get(), CMD_UNDO));
        EXPECT_TRUE(ZyWaitFor("undone", [&] { return !done(); }));
        EXPECT_DOUBLE_EQ(stock.GetDouble(COL_INVENTORY_AMOUNT), 10);
        EXPECT_EQ(shopping.GetItemCount(), listed);
        EXPECT_TRUE(document_->GetUndoStack().empty());
        document_->ClearRedo();
    }
}

// After Back and after a tab switch, both clicked, the list shown has the
// keyboard: Down moves its selection at once.
TEST_F(ViewsByHand, DownMovesTheListAtOnceAfterBackAndATabClicked) {
    for (const char* name : {"Alt", "Bock", "Cream", "Dunkel"})
        AddRecipe(name);
    ShowMainWindow();
    VListCtrl* list = ShownList();
    ASSERT_NE(list, nullptr);
    // Down selects the row below the one selected alone.
    const auto pressDown = [&](const char* after) {
        SCOPED_TRACE(after);
        const std::vector<int> before = SelectedRecords(list);
        ASSERT_EQ(before.size(), 1u);
        const long row = RowOf(list, before[0]);
        ASSERT_LT(row + 1, list->GetItemCount());
        const int below = list->GetRecordId(row + 1);
        ASSERT_TRUE(ZyPressKey(WXK_DOWN));
        EXPECT_TRUE(
            ZyWaitFor("the selection one row down", [&] { return SelectedRecords(list) == std::vector<int>{below}; }));
    };

    const int first = list->GetRecordId(0);
    ASSERT_TRUE(ClickRow(list, first));
    ASSERT_TRUE(ZyPressKey(WXK_RETURN));
    ASSERT_NE(WaitForShownEditor(first), nullptr);
    ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_BACK));
    ASSERT_TRUE(ZyWaitFor("back at the list", [&] { return ShownList() == list; }));
    pressDown("Back");

    // A row below the one selected, above the last.
    const int opened = list->GetRecordId(2);
    ASSERT_TRUE(ZyRightClickListRow(list, 2, CMD_OPEN_IN_NEW_TAB));
    ASSERT_TRUE(ZyWaitFor("a second tab", [&] { return Tabs()->GetSelection() == 1; }));
    ASSERT_NE(WaitForShownEditor(opened), nullptr);
    ASSERT_TRUE(ClickTab(0));
    ASSERT_TRUE(ZyWaitFor("the first tab's list", [&] { return ShownList() == list; }));
    pressDown("tab switch");
}
