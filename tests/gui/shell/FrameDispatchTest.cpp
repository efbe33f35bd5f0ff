// Where the frame's commands and update queries go: its own handlers, a
// view brought to the front, the active view or the document's router.
#include <gtest/gtest.h>

#include "VLib/core/data/KDb.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/MainWindowFixture.h"

namespace {

// Sends commands and update queries to a real main window and checks who answered: the recording
// router standing behind the document, the document itself through its data and undo stack, or a
// view's window. Tests that need something to undo first rename a recipe through a submitted
// command, then read the name back by record id. Commands take effect before the send returns, so
// results are checked straight after it, while a closed window needs the pending events run first.
class FrameDispatch : public MainWindowFixture {
protected:
    // A recipe "Pils" in the recipes list, renamed "Pale" by a data command.
    int RenamedRecipe() {
        // The recipe is created, named and listed directly on the data, so the rename is the only
        // entry on the undo stack: one undo empties it and brings back "Pils".
        KDb& db = document_->m_db;
        KData recipes(&db, db.GetTableList(TABLE_RECIPE));
        KData recipe(&db, db.NewRecord(TABLE_RECIPE));
        recipe.SetText(RECIPE_NAME, "Pils");
        recipes.AddItem(recipe.GetId());
        auto* rename = new KCommand;
        rename->m_id = CMD_RENAME_ITEM;
        rename->m_db = &db;
        rename->m_source_list_id = recipes.GetId();
        rename->m_record_id = recipe.GetId();
        rename->m_selected_count = 1;
        // The selection list has to exist before the recipe can be added to it through
        // m_selection_list_id.
        rename->NewSelectionList();
        KData(&db, rename->m_selection_list_id).AddItem(recipe.GetId());
        rename->m_name_text = "Pale";
        EXPECT_TRUE(document_->Submit(rename));
        EXPECT_EQ(recipe.GetText(RECIPE_NAME), "Pale");
        return recipe.GetId();
    }

    // Looks the record up again by its id at each call, so it shows the value after the latest
    // undo or redo.
    wxString Name(int recipe) { return KData(&document_->m_db, recipe).GetText(RECIPE_NAME); }

    // An update query as a menu or a button asks it.
    wxUpdateUIEvent Ask(int id) {
        // The event is handled synchronously and returned with the answer in it; GetSetEnabled and
        // GetSetChecked stay false when no handler set a state, which tells an unanswered query
        // from one answered with "disabled".
        wxUpdateUIEvent update(id);
        update.SetEventObject(frame_.get());
        frame_->ProcessWindowEvent(update);
        return update;
    }
};

}  // namespace

TEST_F(FrameDispatch, WithoutAViewACommandReachesTheRouterWithTheDatabaseAndModifier) {
    ShowMainWindow();
    ASSERT_TRUE(frame_->CloseViews(true));
    ASSERT_EQ(frame_->GetActiveView(), nullptr);
    SendCommand(CMD_NEW_RECIPE, 952);
    ASSERT_EQ(router_->commands.size(), 1u);
    const RecordingRouter::Seen& seen = router_->commands[0];
    EXPECT_EQ(seen.id, CMD_NEW_RECIPE);
    EXPECT_EQ(seen.modifier, 952);
    // Equality alone would also hold for two null pointers, so the next check rules that out.
    EXPECT_EQ(seen.db, document_->GetFirstDb());
    EXPECT_NE(seen.db, nullptr);
    EXPECT_EQ(seen.view, nullptr);
    EXPECT_EQ(seen.top, frame_.get());
}

TEST_F(FrameDispatch, AWindowIdBringsItsViewForwardAndAClosedOnesIdIsACommand) {
    ShowMainWindow();
    VView* recipes = frame_->GetActiveView();
    ASSERT_NE(recipes, nullptr);
    auto* view = new VView(frame_.get(), wxID_ANY);
    view->SetCaption("IPA", false);
    frame_->ShowViewInNewFrame(view);
    const int id = view->GetViewId();
    ASSERT_GE(id, CMD_WINDOW_FIRST);
    SendCommand(id);
    // The empty record also means that the single entry found further down comes from the second
    // send of the same id.
    EXPECT_TRUE(router_->commands.empty()) << "the pop-out came to the front";

    wxGetTopLevelParent(view)->Close(true);
    // wxWidgets deletes a closed top-level window later, from the event loop, so the view's id
    // goes out of use only after this.
    ZyRunPendingEvents();
    ASSERT_EQ(document_->FindWindowById(id), nullptr);
    SendCommand(id);
    ASSERT_EQ(router_->commands.size(), 1u);
    EXPECT_EQ(router_->commands[0].id, id);
    EXPECT_EQ(router_->commands[0].view, recipes) << "through the active view";
}

TEST_F(FrameDispatch, UndoAndRedoReachTheDocumentWithAViewActiveOrNone) {
    ShowMainWindow();
    const int recipe = RenamedRecipe();
    ASSERT_NE(frame_->GetActiveView(), nullptr);
    SendCommand(CMD_UNDO);
    EXPECT_EQ(Name(recipe), "Pils");
    SendCommand(CMD_REDO);
    EXPECT_EQ(Name(recipe), "Pale");
    EXPECT_EQ(router_->Ids(), (std::vector<int>{CMD_UNDO, CMD_REDO})) << "the view asked the router first";

    ASSERT_TRUE(frame_->CloseViews(true));
    // The redo left the name at "Pale", so there is one step to undo, and it has to survive the
    // closing of the views.
    SendCommand(CMD_UNDO);
    EXPECT_EQ(Name(recipe), "Pils");
}

TEST_F(FrameDispatch, TheQuickAccessUndoFollowsTheUndoStack) {
    ShowMainWindow();
    VPanel* quick = frame_->GetQuickAccessPanel();
    ASSERT_NE(quick, nullptr);
    wxWindow* undo = quick->FindControl(CMD_UNDO);
    wxWindow* redo = quick->FindControl(CMD_REDO);
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    // Update queries normally run in idle time; forcing them here brings the button states up to
    // date. The pair undo/redo goes from off/off to on/off after the rename and off/on after the
    // undo.
    quick->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(undo->IsEnabled());
    EXPECT_FALSE(redo->IsEnabled());

    RenamedRecipe();
    quick->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(undo->IsEnabled());
    EXPECT_FALSE(redo->IsEnabled());

    // Its button undoes as the menu does.
    wxCommandEvent click(wxEVT_BUTTON, CMD_UNDO);
    click.SetEventObject(undo);
    undo->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(document_->GetUndoStack().empty());
    quick->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(undo->IsEnabled());
    EXPECT_TRUE(redo->IsEnabled());
}

TEST_F(FrameDispatch, AnInactiveWindowAnswersNoUpdateQuery) {
    ShowMainWindow();
    RenamedRecipe();
    // With the window active and a rename on the stack these queries are answered, so the silence
    // below comes from noneActive_ alone.
    EXPECT_TRUE(Ask(CMD_UNDO).GetSetEnabled());
    EXPECT_TRUE(Ask(CMD_UNDO).GetEnabled());
    EXPECT_TRUE(Ask(CMD_TOGGLE_SIDEBAR).GetChecked());

    noneActive_ = true;
    for (int id : {CMD_UNDO, CMD_REDO, CMD_TOGGLE_SIDEBAR, CMD_BACK, CMD_NEW_RECIPE}) {
        const wxUpdateUIEvent update = Ask(id);
        EXPECT_FALSE(update.GetSetEnabled()) << id;
        EXPECT_FALSE(update.GetSetChecked()) << id;
    }
    // Nor does its update pass change the view tab.
    frame_->ShowRibbonGroup(frame_->GetRibbonGroup(7380));
    VGroup* shown = frame_->GetCurrentGroup();
    RunUpdatePass();
    EXPECT_EQ(frame_->GetCurrentGroup(), shown);
    noneActive_ = false;
    // The same pass now does switch the group, which shows that the unchanged group above was not
    // just a pass with nothing to do.
    RunUpdatePass();
    EXPECT_EQ(frame_->GetCurrentGroup(), frame_->GetRibbonGroup(7945));
}
