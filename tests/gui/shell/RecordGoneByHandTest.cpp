// What the keys that take records away act on, and what becomes of the
// windows that show a record taken away: driven by hand under the window
// manager, as a brewer deletes, cuts, opens files and quits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <wx/menu.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include "VLib/core/store/VPaths.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VTreeCtrl.h"
#include "VLib/gui/views/VTreeView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/document/ZYViewLists.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/shell/ZYAppServices.h"
#include "gui/shell/RecordViewsWindow.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/RecipesWindowFixture.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"
#include "support/gui/gtk/ManagedFrame.h"

namespace {

class RecordGone : public RecordViewsWindow {
protected:
    // Pop-outs a failed case left go before the document they show.
    void TearDown() override {
        ZyDestroyPopOutWindows();
        RecordViewsWindow::TearDown();
    }

    // The record's row clicked, so that it alone is selected.
    bool ClickRow(VListCtrl* list, int record) {
        const long row = RowOf(list, record);
        EXPECT_GE(row, 0) << "no row of record " << record;
        return row >= 0 && ZyClickListRow(list, row) &&
               ZyWaitFor("the clicked row selected", [&] { return SelectedRecords(list) == std::vector<int>{record}; });
    }

    // The record opened from its row's menu in a window of its own, once the
    // window manager has framed it.
    ZYFrame* OpenInOwnWindow(VListCtrl* list, int record) {
        EXPECT_TRUE(ZyRightClickListRow(list, RowOf(list, record), CMD_OPEN_IN_NEW_WINDOW));
        ZYFrame* popOut = nullptr;
        EXPECT_TRUE(ZyWaitFor("a window of its own", [&] {
            popOut = PopOut();
            return popOut && popOut->GetView() && ZyManagedFrameOf(popOut->GetHandle()).framed;
        }));
        return popOut;
    }

    static ZYFrame* PopOut() {
        for (ZYFrame* frame : GetFrames())
            if (!frame->IsMainWindow())
                return frame;
        return nullptr;
    }

    // The recipe's name typed over in its editor, not yet saved.
    static bool RenameInEditor(VView* editor, const wxString& name) {
        auto* field = dynamic_cast<wxTextCtrl*>(VFindControl(editor, RECIPE_NAME));
        EXPECT_NE(field, nullptr);
        return field && ZyClick(field) && ZyPressKey('A', wxMOD_CONTROL) && ZyType(name) &&
               ZyWaitFor("the name typed", [&] { return field->GetValue() == name; });
    }

    // The first row whose first column reads the text; -1 none.
    static long RowNamed(const VListCtrl* list, const wxString& text) {
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row) == text)
                return row;
        return -1;
    }

    // The label of the tree's first item that begins with the text.
    static wxString TreeLabel(const wxTreeCtrl* tree, const wxTreeItemId& item, const wxString& start) {
        if (item.IsOk() && tree->GetItemText(item).StartsWith(start))
            return tree->GetItemText(item);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie)) {
            const wxString found = TreeLabel(tree, child, start);
            if (!found.empty())
                return found;
        }
        return wxString();
    }
};

}  // namespace

// A recipe open in a window of its own, with an unsaved edit, is deleted
// or cut from the list: its window goes with it, and the main window goes
// on. Delete drops the edit; Cut takes it along to the paste.
TEST_F(RecordGone, ARecipesOwnWindowGoesWhenTheRecipeIsDeletedOrCut) {
    struct Case {
        const char* what;
        int key;
        int modifiers;
        const char* pastedName;  // after Ctrl+V; null: nothing to paste
    };
    for (const Case& c :
         {Case{"Cut", 'X', wxMOD_CONTROL, "Renamed Pils"}, Case{"Delete", WXK_DELETE, wxMOD_NONE, nullptr}}) {
        SCOPED_TRACE(c.what);
        if (!frame_) {
            ShowMainWindow();
        }
        AddRecipe("Alt");
        const int pils = AddRecipe("Pils");
        VListCtrl* list = ShownList();
        ASSERT_NE(list, nullptr);
        list->Reload();
        wxWeakRef<ZYFrame> popOut = OpenInOwnWindow(list, pils);
        ASSERT_TRUE(popOut);
        ASSERT_TRUE(RenameInEditor(popOut->GetView(), "Renamed Pils"));
        // The brewer turns to the main window, which the editor's window may cover.
        popOut->Lower();
        frame_->Raise();

        ASSERT_TRUE(ClickRow(list, pils));
        ASSERT_TRUE(ZyPressKey(c.key, c.modifiers));
        ASSERT_TRUE(ZyWaitFor("the row gone", [&] { return RowOf(list, pils) < 0; }));
        EXPECT_TRUE(ZyWaitFor("the recipe's window gone", [&] { return !popOut; }));
        EXPECT_TRUE(ViewsOfRecord(pils).empty());
        // The windows' update pass asks every window for its view.
        ASSERT_TRUE(ZyClick(list));
        RunUpdatePass();
        ZySaveScreenshot(frame_.get());

        if (c.pastedName) {
            ASSERT_TRUE(ZyPressKey('V', wxMOD_CONTROL));
            EXPECT_TRUE(
                ZyWaitFor("the cut recipe pasted with its edit", [&] { return RowNamed(list, c.pastedName) >= 0; }));
            EXPECT_LT(RowNamed(list, "Pils"), 0);
        } else {
            ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_UNDO));
            EXPECT_TRUE(ZyWaitFor("the delete undone", [&] { return RowOf(list, pils) >= 0; }));
            EXPECT_EQ(KData(&document_->m_db, pils).GetText(RECIPE_NAME), "Pils") << "the delete dropped the edit";
        }
    }
}

// A recipe added (pasted) and opened in a window of its own goes with that
// window when Undo takes the add back; the main window goes on.
TEST_F(RecordGone, UndoOfAnAddTakesTheAddedRecipesOwnWindowAlong) {
    const int pils = AddRecipe("Pils");
    ShowMainWindow();
    VListCtrl* list = ShownList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(ClickRow(list, pils));
    ASSERT_TRUE(ZyPressKey('C', wxMOD_CONTROL));
    ASSERT_TRUE(ZyPressKey('V', wxMOD_CONTROL));
    int added = 0;
    ASSERT_TRUE(ZyWaitFor("the copy added", [&] {
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (list->GetRecordId(row) != pils)
                added = list->GetRecordId(row);
        return added != 0;
    }));
    wxWeakRef<ZYFrame> popOut = OpenInOwnWindow(list, added);
    ASSERT_TRUE(popOut);
    // The brewer turns to the main window, which the recipe's window may cover.
    popOut->Lower();
    frame_->Raise();

    ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_UNDO));
    ASSERT_TRUE(ZyWaitFor("the added row gone", [&] { return RowOf(list, added) < 0; }));
    EXPECT_TRUE(ZyWaitFor("the added recipe's window gone", [&] { return !popOut; }));
    EXPECT_TRUE(ViewsOfRecord(added).empty());
    // The windows' update pass asks every window for its view.
    ASSERT_TRUE(ZyClick(list));
    RunUpdatePass();
    ZySaveScreenshot(frame_.get());
    EXPECT_GE(RowOf(list, pils), 0);
}

// After a delete the row in the deleted one's place is the current one, and
// Delete takes it next. A list selects its first row when it is filled, so
// that the keys have a current row; Delete leaves that row alone until the
// brewer chooses it. A folder that holds recipes goes only after a question
// naming them, even with the option to ask switched off.
TEST_F(RecordGone, DeleteTakesOnlyRowsTheBrewerChoseOrMovedTo) {
    KDb& db = document_->m_db;
    for (const char* name : {"Amber", "Pils", "Stout"})
        AddRecipe(name);
    ShowMainWindow();
    VListCtrl* list = ShownList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 3);
    const int first = list->GetRecordId(0);
    const int second = list->GetRecordId(1);
    const int third = list->GetRecordId(2);
    ASSERT_TRUE(ClickRow(list, second));
    ASSERT_TRUE(ZyPressKey(WXK_DELETE));
    ASSERT_TRUE(ZyWaitFor("the clicked row gone", [&] { return RowOf(list, second) < 0; }));
    EXPECT_EQ(SelectedRecords(list), std::vector<int>{third}) << "the row in its place is current";
    ASSERT_TRUE(ZyPressKey(WXK_DELETE));
    ASSERT_TRUE(ZyWaitFor("the current row gone", [&] { return RowOf(list, third) < 0; }));
    EXPECT_EQ(SelectedRecords(list), std::vector<int>{first}) << "the last row left is current";

    const int top = db.GetTableList(TABLE_RECIPE);
    const int brews = NewRecipeFolder(&db, "Brews", top);
    const int sub = NewRecipeFolder(&db, "Sub", brews);
    for (const char* name : {"Alt", "Bock"}) {
        KData recipe(&db, db.NewRecord(TABLE_RECIPE));
        recipe.SetText(RECIPE_NAME, name);
        KData(&db, sub).AddItem(recipe.GetId());
    }
    list->Reload();
    // The folder clicked in the sidebar's tree opens with its first row
    // current, the subfolder, and takes the keyboard.
    VTreeCtrl* tree = frame_->GetFolderTree()->GetTree();
    tree->Reload();
    const wxString label = TreeLabel(tree, tree->GetRootItem(), "Brews");
    ASSERT_FALSE(label.empty());
    ASSERT_TRUE(ZyClickTreeItem(tree, label));
    VListCtrl* folderList = nullptr;
    ASSERT_TRUE(ZyWaitFor("the folder's list", [&] {
        folderList = ShownList();
        return folderList && folderList->GetSourceListId() == brews && folderList->GetSelectedItemCount() == 1;
    }));
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        ASSERT_TRUE(ZyPressKey(WXK_DELETE));
        ASSERT_TRUE(ZyWaitFor("the brewer told nothing is chosen", [&] { return !prompts.Messages().empty(); }));
    }
    EXPECT_EQ(KData(&db, brews).IndexOf(sub), 0) << "the subfolder nobody chose stays";

    // Back in the recipes list, a click on the folder chooses it: the
    // question names what would go, and No keeps it.
    ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_BACK));
    ASSERT_TRUE(ZyWaitFor("back at the recipes", [&] { return ShownList() == list; }));
    ASSERT_TRUE(ClickRow(list, brews));
    {
        ScriptPrompts prompts;
        prompts.Message(wxNO);
        ASSERT_TRUE(ZyPressKey(WXK_DELETE));
        ASSERT_TRUE(ZyWaitFor("the question", [&] { return !prompts.Messages().empty(); }));
        EXPECT_EQ(prompts.Messages()[0].text, "Delete the folder \"Brews\" and its 1 folder and 2 recipes?");
    }
    ZyRunPendingEvents();
    EXPECT_GE(RowOf(list, brews), 0) << "No keeps the folder";
}

// Delete, Cut and Copy look greyed wherever they show (ribbon, quick-access
// bar, menu) while the list's only selection is the row it selected as it
// filled; a row the brewer moves to with a key or clicks enables them.
TEST_F(RecordGone, TheEditButtonsAreGreyUntilTheBrewerChoosesARow) {
    for (const char* name : {"Amber", "Pils", "Stout"})
        AddRecipe(name);
    ShowMainWindow();
    VListCtrl* list = ShownList();
    ASSERT_NE(list, nullptr);
    std::vector<wxWindow*> buttons;
    for (int id : {CMD_DELETE, CMD_CUT, CMD_COPY})
        for (wxWindow* bar :
             {static_cast<wxWindow*>(frame_->GetRibbonPanel()), static_cast<wxWindow*>(frame_->GetQuickAccessPanel())})
            if (wxWindow* button = bar ? bar->FindWindow(id) : nullptr)
                buttons.push_back(button);
    ASSERT_FALSE(buttons.empty()) << "no Delete, Cut or Copy button shows";
    const auto editCommandsShow = [&](bool enabled) {
        // The menu bar's items follow an update pass of their own.
        frame_->UpdateWindowUI(wxUPDATE_UI_NONE);
        for (int id : {CMD_DELETE, CMD_CUT, CMD_COPY}) {
            const wxMenuItem* item = frame_->GetMenuBar()->FindItem(id);
            if (!item || item->IsEnabled() != enabled)
                return false;
        }
        return std::all_of(buttons.begin(), buttons.end(),
                           [&](const wxWindow* button) { return button->IsEnabled() == enabled; });
    };
    // The list filled anew, as when the brewer opens another folder.
    const auto fillsAnew = [&](const char* step) {
        ShownView()->GetTablePanel()->RebuildList();
        return ZyWaitFor(step, [&] { return list->GetSelectedItemCount() == 1 && !list->IsSelectionChosen(); });
    };

    ASSERT_TRUE(fillsAnew("the fill's row"));
    EXPECT_TRUE(ZyWaitFor("greyed on the fill's row", [&] { return editCommandsShow(false); }));
    ZySaveScreenshot(frame_.get());

    // The list takes the keyboard as Tab gives it; Down moves to the next row.
    list->SetFocus();
    ASSERT_TRUE(ZyWaitFor("the list takes the keys", [&] { return HasFocus(list); }));
    ASSERT_TRUE(ZyPressKey(WXK_DOWN));
    EXPECT_TRUE(ZyWaitFor("enabled on the row moved to", [&] { return editCommandsShow(true); }));

    ASSERT_TRUE(fillsAnew("filled again"));
    EXPECT_TRUE(ZyWaitFor("greyed after a fill", [&] { return editCommandsShow(false); }));
    ASSERT_TRUE(ClickRow(list, list->GetRecordId(2)));
    EXPECT_TRUE(ZyWaitFor("enabled on the clicked row", [&] { return editCommandsShow(true); }));
}

// Delete, Cut and Select All typed in the search box edit its text; the
// recipe it found stays.
TEST_F(RecordGone, TheEditKeysInTheSearchBoxEditItsText) {
    const int pils = AddRecipe("Pils");
    AddRecipe("Stout");
    ShowMainWindow();
    VListCtrl* list = ShownList();
    ASSERT_NE(list, nullptr);
    wxSearchCtrl* search = ShownView()->GetTablePanel()->GetTitle()->GetSearchControl();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(ClickRow(list, pils));
    // A click does not reach GTK's native search entry: the box takes the
    // keyboard as Tab would give it, then the keys are typed.
    search->SetFocus();
    ASSERT_TRUE(ZyWaitFor("the search box takes the keys", [&] { return wxWindow::FindFocus() == search; }));
    ASSERT_TRUE(ZyType("Pils"));
    ASSERT_TRUE(ZyWaitFor("the recipe found", [&] { return list->GetItemCount() == 1 && RowOf(list, pils) == 0; }));
    ASSERT_TRUE(ZyPressKey(WXK_HOME));
    ASSERT_TRUE(ZyPressKey(WXK_DELETE));
    EXPECT_TRUE(ZyWaitFor("a letter deleted", [&] { return search->GetValue() == "ils"; }));
    ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
    ASSERT_TRUE(ZyPressKey('X', wxMOD_CONTROL));
    EXPECT_TRUE(ZyWaitFor("the text cut", [&] { return search->GetValue().empty(); }));
    ZyRunPendingEvents();
    EXPECT_TRUE(document_->GetUndoStack().empty()) << "no record was deleted or cut";
    EXPECT_GE(RowOf(list, pils), 0);
}

// A file dropped on the window and then opened again from File > Open shows in
// its one view, brought to the front: a second view of it would save over
// what the first saved.
TEST_F(RecordGone, AFileOpenedTwiceShowsInItsOneView) {
    AddRecipe("Pils");
    ShowMainWindow();
    KData recipes(&document_->m_db, document_->m_db.GetTableList(TABLE_RECIPE));
    const wxString path = VPaths::DataFolder() + "twice.zymx";
    ASSERT_TRUE(document_->WriteFile(recipes, path));

    ZYFileDropTarget target;
    wxArrayString dropped;
    dropped.Add(path);
    ASSERT_TRUE(target.OnDropFiles(0, 0, dropped));
    VView* fileView = nullptr;
    ASSERT_TRUE(ZyWaitFor("the file's view", [&] {
        fileView = ShownView();
        return fileView && fileView->GetLocation() == path;
    }));
    // Another view in front, then the same file opened from the File menu.
    ASSERT_TRUE(ZyShowViewOf(frame_.get(), CMD_VIEW_HOPS));
    ASSERT_TRUE(ZyWaitFor("the hops in front", [&] { return ShownView() && ShownView()->GetKindId() == TABLE_HOPS; }));
    {
        ScriptPrompts prompts;
        prompts.File(path);
        ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_OPEN_FILE));
        ASSERT_TRUE(ZyWaitFor("the file's view in front", [&] { return ShownView() == fileView; }));
    }
    int views = 0;
    for (VDocumentView* view : document_->GetViews())
        views += view->GetLocation() == path ? 1 : 0;
    EXPECT_EQ(views, 1);
}

// Ctrl+Q ends the program from a window of its own as from the main window,
// and File > Exit shows it.
TEST_F(RecordGone, CtrlQQuitsFromAnyWindowAndShowsBesideExit) {
    const int pils = AddRecipe("Pils");
    ShowMainWindow();
    const wxMenuItem* exit = frame_->GetMenuBar()->FindItem(wxID_EXIT);
    ASSERT_NE(exit, nullptr);
    std::unique_ptr<wxAcceleratorEntry> key(exit->GetAccel());
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ToString(), "Ctrl+Q");

    wxWeakRef<ZYFrame> popOut = OpenInOwnWindow(ShownList(), pils);
    ASSERT_TRUE(popOut);
    activeWindow_ = popOut.get();
    ASSERT_TRUE(ZyClick(popOut->GetView()));
    ASSERT_TRUE(ZyPressKey('Q', wxMOD_CONTROL));
    EXPECT_TRUE(ZyWaitFor("the program's windows closed", [&] { return !frame_ && !popOut; }));
}
