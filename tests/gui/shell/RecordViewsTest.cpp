// Record views in the main window, driven by the commands its buttons, menus
// and keys send: their history, one editor per record, where the keys go,
// and what the editor leaves on the undo stack.
#include <gtest/gtest.h>

#include <functional>

#include <wx/weakref.h>

#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "gui/shell/RecordViewsWindow.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"

namespace {

class ViewsInMainWindow : public RecordViewsWindow {
protected:
    // Selects the recipe's row of the shown list and activates it, as Enter
    // does; answers its editor.
    VView* OpenWithEnter(int recipe) {
        VListCtrl* list = ShownList();
        EXPECT_NE(list, nullptr);
        if (!list)
            return nullptr;
        list->SelectRow(static_cast<int>(RowOf(list, recipe)), true);
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
        activated.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(activated);
        EXPECT_TRUE(ZyPumpUntil([&] { return ViewsOfRecord(recipe).size() == 1; }));
        return ViewsOfRecord(recipe).empty() ? nullptr : ViewsOfRecord(recipe)[0];
    }
    // The shown list's row of the recipe selected, and a command of its view.
    bool SendFromList(int recipe, int id) {
        VListCtrl* list = ShownList();
        if (!list)
            return false;
        list->SelectRow(static_cast<int>(RowOf(list, recipe)), true);
        const bool taken = ShownView()->SendCommand(id, 0, nullptr);
        ZyRunPendingEvents();
        return taken;
    }
    // A button of the view's title bar pressed.
    static void PressTitleButton(VView* view, int id) {
        wxCommandEvent press(wxEVT_MENU, id);
        view->GetEventHandler()->ProcessEvent(press);
    }
};

}  // namespace

// A record deleted while its editor waits in the tab's Forward history takes
// the editor with it: Forward and closing the window find no freed view.
TEST_F(ViewsInMainWindow, ARecordDeletedWithItsEditorInTheHistoryLeavesNoViewBehind) {
    const int pils = AddRecipe("Pils");
    ZYFrame* frame = ShowMainWindow();
    VListCtrl* list = ShownList();
    ASSERT_NE(list, nullptr);
    VView* editor = OpenWithEnter(pils);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(ZyPumpUntil([&] { return ShownView() == editor; }));
    SendCommand(CMD_BACK);
    ASSERT_TRUE(ZyPumpUntil([&] { return ShownList() == list; }));
    ASSERT_EQ(CurrentTab()->GetForwardStack().size(), 1u);

    // The recipe is still selected: Delete.
    ASSERT_TRUE(ShownView()->SendCommand(CMD_DELETE, 0, nullptr));
    ASSERT_TRUE(ZyPumpUntil([&] { return RowOf(list, pils) < 0; }));
    EXPECT_TRUE(ViewsOfRecord(pils).empty());
    EXPECT_TRUE(CurrentTab()->GetForwardStack().empty()) << "the editor left the history";
    EXPECT_FALSE(CurrentTab()->CanGoForward());
    SendCommand(CMD_FORWARD);
    ZyRunPendingEvents();
    EXPECT_EQ(ShownList(), list);

    // The close writes the changed recipe table first: on a loaded machine
    // that takes longer than a pump's few seconds.
    frame->Close();
    EXPECT_TRUE(ZyWaitFor("the window closes", [&] { return !frame_; }));
}

// Whatever command opens a record finds the editor already showing it, in
// whichever window, and brings it to the front; the editor looks the same
// whichever opened it.
TEST_F(ViewsInMainWindow, EveryOpenerBringsTheRecordsOneEditorToTheFront) {
    const int pils = AddRecipe("Pils");
    ZYFrame* frame = ShowMainWindow();
    VListCtrl* list = ShownList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(SendFromList(pils, CMD_OPEN_IN_NEW_WINDOW));
    ASSERT_TRUE(ZyPumpUntil([&] { return ViewsOfRecord(pils).size() == 1; }));
    VView* editor = ViewsOfRecord(pils)[0];
    wxWindow* window = wxGetTopLevelParent(editor);
    ASSERT_NE(window, frame) << "a window of its own";
    EXPECT_EQ(editor->GetKindId(), TABLE_RECIPE);
    ASSERT_NE(editor->GetTitleBar(), nullptr);
    EXPECT_EQ(editor->GetTitleBar()->GetCaption(), "Pils");
    EXPECT_EQ(editor->GetTitleBar()->GetSubtitle(), "") << "not the command's tip";

    for (int opener : {CMD_OPEN_SELECTED, CMD_OPEN_IN_NEW_TAB, CMD_OPEN_IN_NEW_WINDOW}) {
        SCOPED_TRACE(opener);
        EXPECT_TRUE(SendFromList(pils, opener));
        EXPECT_EQ(ViewsOfRecord(pils), (std::vector<VView*>{editor})) << "no second editor";
        EXPECT_EQ(ShownList(), list) << "the main window's tab stays";
    }
    ZySaveScreenshot(window);
    // The editor's window goes before the document does.
    wxWeakRef<wxWindow> gone(window);
    window->Destroy();
    EXPECT_TRUE(ZyPumpUntil([&] { return !gone; }));
}

// After Back or a tab switch the list shown has the keyboard focus.
TEST_F(ViewsInMainWindow, TheShownListTakesTheFocusAfterBackAndATabSwitch) {
    const int alt = AddRecipe("Alt");
    const int bock = AddRecipe("Bock");
    ZYFrame* frame = ShowMainWindow();
    VListCtrl* list = ShownList();
    ASSERT_NE(list, nullptr);

    VView* editor = OpenWithEnter(bock);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(ZyPumpUntil([&] { return ShownView() == editor && !HasFocus(list); }));
    SendCommand(CMD_BACK);
    ASSERT_TRUE(ZyPumpUntil([&] { return ShownList() == list; }));
    EXPECT_TRUE(ZyPumpUntil([&] { return HasFocus(list); })) << "Back: the list has the focus";

    // The other recipe in a tab of its own; then back to the first tab.
    ASSERT_TRUE(SendFromList(alt, CMD_OPEN_IN_NEW_TAB));
    VTabBook* tabs = frame->GetNotebook()->GetTabs();
    ASSERT_TRUE(ZyPumpUntil([&] { return tabs->GetPageCount() == 2 && tabs->GetSelection() == 1; }));
    ASSERT_TRUE(ZyPumpUntil([&] { return !HasFocus(list); }));
    tabs->SetSelection(0);
    ASSERT_TRUE(ZyPumpUntil([&] { return ShownList() == list; }));
    EXPECT_TRUE(ZyPumpUntil([&] { return HasFocus(list); })) << "tab switch: the list has the focus";
}

// Brew from an open editor takes the stock at once; however the editor then
// closes, Undo gives the stock back.
TEST_F(ViewsInMainWindow, BrewFromTheEditorCanBeUndoneAfterItCloses) {
    KData stored;
    const int pale = AddRecipeBrewedFromStock(stored);
    ShowMainWindow();

    struct Case {
        int closeWith;
        int undos;  // OK also commits the recipe: its step comes first
    };
    for (const Case& c : {Case{VCMD_CANCEL, 1}, Case{VCMD_OK, 2}}) {
        SCOPED_TRACE(c.closeWith);
        VView* editor = OpenWithEnter(pale);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(ZyPumpUntil([&] { return ShownView() == editor; }));
        ASSERT_TRUE(editor->SendCommand(CMD_BREW_RECIPE, 0, nullptr));
        ASSERT_TRUE(ZyPumpUntil([&] { return stored.GetDouble(COL_INVENTORY_AMOUNT) < 9; })) << "the stock is taken";
        EXPECT_DOUBLE_EQ(stored.GetDouble(COL_INVENTORY_AMOUNT), 8);
        PressTitleButton(editor, c.closeWith);
        ASSERT_TRUE(ZyPumpUntil([&] { return ViewsOfRecord(pale).empty(); }));
        ASSERT_EQ(document_->GetUndoStack().size(), static_cast<size_t>(c.undos));
        for (int i = 0; i < c.undos; ++i)
            SendCommand(CMD_UNDO);
        EXPECT_TRUE(ZyPumpUntil([&] { return stored.GetDouble(COL_INVENTORY_AMOUNT) == 10; })) << "the stock is back";
        EXPECT_TRUE(document_->GetUndoStack().empty());
        document_->ClearRedo();
    }
}
