// The command router installed in the program's document: commands handed
// over as the main window and the views fill them, and the views they open.
#include <gtest/gtest.h>

#include <functional>

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/boxes/VGuiErrorSink.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/resources/VBrowser.h"
#include "VLib/gui/resources/VHelpWindow.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/gui/ZYDocumentWindows.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"

namespace {

// Values of KCommand's m_modifier, as FrameCommand passes them on.
constexpr int kShift = 951;
constexpr int kCtrl = 952;

// Each test gets a fresh document with the real router and one shown main window. Commands go in
// either through Route, as from the main window, or through a view's SendCommand, and the results
// are read from the document's views and its undo stack.
class CommandRouter : public testing::Test {
protected:
    // The router is installed before the frame is made on the document. A failed ASSERT ends SetUp
    // and skips the test body, but TearDown still runs.
    void SetUp() override {
        VLib::Init("Zymora2");
        VSetOptionInt(OPT_SHOW_START_PAGE, 0);  // no getting-started page beside the window
        // The record forms and the picker, as the program has them.
        InstallDocumentWindows();
        document_ = std::make_unique<ZYDocument>();
        ASSERT_FALSE(g_startup_failed);
        InstallCommandRouter(*document_);
        // Deleting goes on without a question unless a test turns this back on.
        VSetOptionInt(OPT_CONFIRM_DELETE, 0);
        // With 0 a table opens in the current tab when no key is given; tests that need another
        // place pass a modifier or change the option.
        VSetOptionInt(OPT_VIEW_DB, 0);
        frame_ = new ZYFrame(*document_);
        frame_->SetSize(1200, 900);
        frame_->Show();
        // A window the manager frames later would cover the dialogs opened before.
        ASSERT_TRUE(ZyWaitUntilManaged(frame_.get(), wxSize(1200, 900)));
        ZyRunPendingEvents();
    }

    void TearDown() override {
        // Walks a copy of the view list, since destroying windows may change the document's own.
        // Windows opened beside the main one are not reached through frame_, so they are found
        // through the views they hold.
        for (VDocumentView* view : std::vector<VDocumentView*>(document_->GetViews()))
            if (auto* popOut = dynamic_cast<ZYFrame*>(wxGetTopLevelParent(dynamic_cast<VView*>(view)));
                popOut && popOut != frame_.get())
                popOut->Destroy();
        if (frame_)
            frame_->Destroy();
        // Top-level windows are deleted at idle time, so events are pumped here, before document_
        // is destroyed.
        ZyRunPendingEvents();
    }

    KDb& Db() { return document_->m_db; }

    // A command as the main window fills it for a sidebar entry or a menu.
    std::unique_ptr<KCommand> FrameCommand(int id, int modifier = 0) {
        // The caller owns the result until Route hands it over.
        auto command = std::make_unique<KCommand>();
        command->m_id = id;
        command->m_modifier = modifier;
        command->m_top_window = frame_;
        command->m_document = document_.get();
        command->m_db = &Db();
        return command;
    }

    bool Route(std::unique_ptr<KCommand> command) {
        // The router takes over a command it accepts, so the pointer is released only then. A
        // refused command is still owned here and is deleted on return.
        if (!document_->ProcessCommand(command.get()))
            return false;
        command.release();
        return true;
    }

    VView* TableView(int table) {
        // Null when the table is not open, which the closing test relies on.
        return dynamic_cast<VView*>(document_->FindView(table, Db().GetTableList(table), VFIND_TABLE));
    }

    VView* Open(int table, int modifier = 0) {
        // A refused command is reported but does not stop the test here; the lookup then usually
        // gives null and the caller's ASSERT ends it.
        EXPECT_TRUE(Route(FrameCommand(table, modifier))) << table;
        ZyRunPendingEvents();
        return TableView(table);
    }

    static VListCtrl* ListOf(VView* view) { return view->GetTablePanel()->GetList(); }

    static void Select(VView* view, std::initializer_list<int> rows) {
        // Passing false adds a row to the selection instead of replacing it, so the old selection
        // has to be cleared first.
        ListOf(view)->ClearSelection();
        for (int row : rows)
            ListOf(view)->SelectRow(row, false);
    }

    // A notebook of one page shows no tabs.
    size_t TabCount() const {
        // The tab bar reports 0 for a single page, which is counted as 1 here. Opening a second
        // tab then reads as 1 to 2, so the tests can compare with tabs + 1.
        const size_t tabs = frame_->GetNotebook()->GetTabs()->GetPageCount();
        return tabs == 0 && frame_->GetNotebook()->GetCurrentPage() ? 1 : tabs;
    }

    int RowTitled(VView* view, const wxString& title) {
        // Searches by title because a row's position depends on what else is listed. Answers -1
        // when no row matches.
        for (int row = 0; row < ListOf(view)->GetItemCount(); ++row) {
            wxString shown;
            KData(&Db(), ListOf(view)->GetRecordId(row)).GetTitle(shown);
            if (shown == title)
                return row;
        }
        return -1;
    }

    size_t UndoCount() const { return document_->GetUndoStack().size(); }

    // Opens the page of the hop list's first hop and raises its alpha by one,
    // as typed into the page's control; answers the page, or null.
    VView* OpenFirstHopWithAlphaRaised(VView* hops, KData& hop, double& alpha) {
        Select(hops, {0});
        // Both outputs are set before the page opens, so alpha holds the stored value from before
        // the edit.
        hop = KData(&Db(), ListOf(hops)->GetRecordId(0));
        alpha = hop.GetDouble(HOP_ALPHA);
        EXPECT_TRUE(hops->SendCommand(CMD_OPEN_SELECTED, 0, nullptr));
        ZyRunPendingEvents();
        auto* page = dynamic_cast<VView*>(document_->FindView(TABLE_HOPS, hop.GetId(), VFIND_RECORD));
        if (page) {
            // The edit goes into the page's working copy and from there into its controls. The
            // stored record keeps the old alpha until the page saves.
            page->GetRecordPanel()->m_work.SetDouble(HOP_ALPHA, alpha + 1);
            page->GetRecordPanel()->TransferData(false);
        }
        return page;
    }

    const KCommand* LastDone() const {
        // The pointer belongs to the undo stack and is good only until that entry is dropped; null
        // means nothing has been done yet.
        return document_->GetUndoStack().empty() ? nullptr : document_->GetUndoStack().back().get();
    }

    // The text the program's price question offered, answered by `answer`
    // inside the dialog.
    static wxString AskPrice(VView* view, const std::function<void(wxDialog&)>& answer) {
        // Read inside the dialog and before the answer runs, because answering may type over the
        // text and close the dialog.
        wxString offered;
        EXPECT_TRUE(ZyDriveNextModal([view] { EXPECT_TRUE(view->SendCommand(CMD_SET_PRICE, 0, nullptr)); },
                                     [&](wxDialog& dialog) {
                                         if (wxTextCtrl* text = TextOf(dialog))
                                             offered = text->GetValue();
                                         answer(dialog);
                                     }));
        return offered;
    }

    static wxTextCtrl* TextOf(wxWindow& dialog) {
        // Looks at direct children only and takes the first text field.
        for (wxWindow* child : dialog.GetChildren())
            if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                return text;
        ADD_FAILURE() << "the dialog holds no text field";
        return nullptr;
    }

    // Declared before frame_ and so destroyed after it; TearDown has already removed the frame
    // that was built on it.
    std::unique_ptr<ZYDocument> document_;
    wxWeakRef<ZYFrame> frame_;
};

// The program's own dialogs, in place of the recording prompts, while it lives.
class ScopedProgramDialogs {
public:
    // sink_ is declared first, so it is fully built when its address is handed over. The
    // destructor puts the earlier sink back before sink_ itself is gone.
    ScopedProgramDialogs() : previous_(VSetErrorSink(&sink_)) {}
    ~ScopedProgramDialogs() { VSetErrorSink(previous_); }
    // A copy would restore the earlier sink twice, and its own sink_ would never have been
    // installed.
    ScopedProgramDialogs(const ScopedProgramDialogs&) = delete;
    ScopedProgramDialogs& operator=(const ScopedProgramDialogs&) = delete;

private:
    VGuiErrorSink sink_;
    VErrorSink* previous_;
};

TEST_F(CommandRouter, TheHopsOpenInASecondTabAndReopeningShowsTheSameView) {
    const size_t tabs = TabCount();
    VView* hops = Open(TABLE_HOPS, kCtrl);
    ASSERT_NE(hops, nullptr);
    EXPECT_EQ(TabCount(), tabs + 1) << "Ctrl opens a new tab";
    EXPECT_EQ(frame_->GetActiveView(), hops);
    EXPECT_GT(ListOf(hops)->GetItemCount(), 0);
    ZySaveScreenshot(frame_.get());

    const size_t views = document_->GetViews().size();
    // No key is given, so option 0 would use the current tab; the view that is already open must
    // be found first and brought back instead.
    EXPECT_EQ(Open(TABLE_HOPS), hops);
    EXPECT_EQ(document_->GetViews().size(), views) << "no second view";
}

TEST_F(CommandRouter, ATableOpensWhereTheOptionAndTheKeysSay) {
    const size_t tabs = TabCount();
    // The count stays the same because the grain view goes into the tab that is already in front.
    VView* grain = Open(TABLE_GRAIN);
    ASSERT_NE(grain, nullptr);
    EXPECT_EQ(TabCount(), tabs) << "option 0, no key: the current tab";
    EXPECT_EQ(frame_->GetActiveView(), grain);

    VView* yeast = Open(TABLE_YEAST, kShift);
    ASSERT_NE(yeast, nullptr);
    // A pop-out is a ZYFrame too, so only comparing it with frame_ tells the two apart.
    auto* popOut = dynamic_cast<ZYFrame*>(wxGetTopLevelParent(yeast));
    ASSERT_NE(popOut, nullptr);
    EXPECT_NE(popOut, frame_.get()) << "Shift: a window of its own";
    EXPECT_EQ(popOut->GetActiveView(), yeast);
    const size_t views = document_->GetViews().size();
    // Opened without Shift this time: where the view already stands counts for more than the
    // option.
    EXPECT_EQ(Open(TABLE_YEAST), yeast) << "a shown table in a pop-out comes to the front";
    EXPECT_EQ(document_->GetViews().size(), views);

    // The option turns the roles around: no key now adds a tab, and Ctrl stays in the current one.
    // The count therefore rises once, for TABLE_MISC, and not again for TABLE_WATER.
    VSetOptionInt(OPT_VIEW_DB, 1);
    Open(TABLE_MISC);
    EXPECT_EQ(TabCount(), tabs + 1) << "option 1: a new tab";
    Open(TABLE_WATER, kCtrl);
    EXPECT_EQ(TabCount(), tabs + 1) << "option 1 with Ctrl: the current tab";
}

TEST_F(CommandRouter, CtrlWClosesTheViewAndTheLastViewOfATabTakesItsTab) {
    const size_t tabs = TabCount();
    VView* hops = Open(TABLE_HOPS, kCtrl);
    ASSERT_EQ(TabCount(), tabs + 1);
    // The view is deleted some time after the command returns, so a weak reference is watched
    // rather than the raw pointer, which must not be used again.
    wxWeakRef<VView> closing(hops);
    EXPECT_TRUE(hops->SendCommand(CMD_CLOSE_VIEW, 0, nullptr));
    EXPECT_TRUE(ZyPumpUntil([&] { return !closing; }));
    EXPECT_EQ(TabCount(), tabs);
    EXPECT_EQ(TableView(TABLE_HOPS), nullptr);
}

TEST_F(CommandRouter, DeleteAsksFirstNeedsASelectionAndEmptiesTheStockInTheInventory) {
    VView* hops = Open(TABLE_HOPS);
    ASSERT_NE(hops, nullptr);
    Select(hops, {0});
    const int count = ListOf(hops)->GetItemCount();
    VSetOptionInt(OPT_CONFIRM_DELETE, 1);
    {
        ScriptPrompts prompts;
        // Answers No to the confirmation. The command still counts as taken, but neither the undo
        // stack nor the list may change.
        prompts.Message(wxNO);
        EXPECT_TRUE(hops->SendCommand(CMD_DELETE, 0, nullptr)) << "taken, though declined";
        ASSERT_EQ(prompts.Messages().size(), 1u);
    }
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(ListOf(hops)->GetItemCount(), count);

    VSetOptionInt(OPT_CONFIRM_DELETE, 0);
    ListOf(hops)->ClearSelection();
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        // Unlike a declined delete, one without a selection is not taken, and a message gives the
        // reason.
        EXPECT_FALSE(hops->SendCommand(CMD_DELETE, 0, nullptr)) << "nothing selected";
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, "No items are currently selected");
    }
    EXPECT_EQ(ListOf(hops)->GetItemCount(), count);

    // A hop in stock, deleted from the Inventory, keeps its record.
    KData hop(&Db(), ListOf(hops)->GetRecordId(0));
    // Stock given to this one hop makes it the only row of the inventory.
    hop.SetDouble(COL_INVENTORY_AMOUNT, 2);
    VView* inventory = Open(TABLE_INVENTORY);
    ASSERT_NE(inventory, nullptr);
    ASSERT_EQ(ListOf(inventory)->GetItemCount(), 1) << "only what is in stock shows";
    Select(inventory, {0});
    EXPECT_TRUE(inventory->SendCommand(CMD_DELETE, 0, nullptr));
    ASSERT_NE(LastDone(), nullptr);
    // In the inventory a delete turns into another command, which clears the amount and leaves the
    // hop among the records.
    EXPECT_EQ(LastDone()->m_id, CMD_CLEAR_INVENTORY_AMOUNT);
    EXPECT_TRUE(hop.IsValid());
    EXPECT_NEAR(hop.GetDouble(COL_INVENTORY_AMOUNT), 0, 1e-9);
}

// As a desktop list does: a right-click on a row outside the selection makes
// that row the selection, one inside keeps it, and the row menu's entries act
// on that selection.
TEST_F(CommandRouter, TheRowMenuActsOnTheRightClickedRowOrOnTheSelectionItIsIn) {
    VSetOptionInt(OPT_CONFIRM_DELETE, 0);
    VView* hops = Open(TABLE_HOPS);
    ASSERT_NE(hops, nullptr);
    VListCtrl* list = ListOf(hops);
    ASSERT_GE(list->GetItemCount(), 6);
    Select(hops, {0});
    // Ids are noted before anything is deleted, since row numbers shift as rows go.
    const int first = list->GetRecordId(0);
    const int second = list->GetRecordId(1);
    const int fourth = list->GetRecordId(3);
    const int sixth = list->GetRecordId(5);
    // Deleted records stay in the database for Undo; the list drops them.
    const auto listed = [list](int id) {
        // Looks through the rows and not the database, where a deleted record would still be
        // found.
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (list->GetRecordId(row) == id)
                return true;
        return false;
    };

    // Row 0 is selected while row 3 is clicked, so opening the fourth record shows that the click
    // moved the selection.
    ASSERT_TRUE(ZyRightClickListRow(list, 3, CMD_OPEN_IN_NEW_TAB));
    ASSERT_TRUE(ZyPumpUntil([&] { return frame_->GetActiveView() != hops; }));
    EXPECT_EQ(frame_->GetActiveView()->GetRecordId(), fourth) << "the right-clicked row opens";
    // The record's page is now in front, so the list has to be brought back before the next click
    // on screen.
    ASSERT_TRUE(hops->Activate());
    ZyRunPendingEvents();
    Select(hops, {0});

    // The click lies outside the selection of row 0, so only the sixth record may go.
    ASSERT_TRUE(ZyRightClickListRow(list, 5, CMD_DELETE));
    EXPECT_TRUE(ZyPumpUntil([&] { return !listed(sixth); })) << "the right-clicked row goes";
    EXPECT_TRUE(listed(first)) << "the row selected before stays";

    // Two rows selected: a right-click on one of them keeps both.
    Select(hops, {0, 1});
    // Row 1 is part of the selection this time, so one delete has to remove both rows.
    ASSERT_TRUE(ZyRightClickListRow(list, 1, CMD_DELETE));
    EXPECT_TRUE(ZyPumpUntil([&] { return !listed(first) && !listed(second); }));
    EXPECT_TRUE(listed(fourth));
}

TEST_F(CommandRouter, RenameAndPricesAskForTextAndRefuseWhatDoesNotFit) {
    VView* hops = Open(TABLE_HOPS);
    ASSERT_NE(hops, nullptr);
    Select(hops, {0});
    KData hop(&Db(), ListOf(hops)->GetRecordId(0));
    wxString before;
    hop.GetTitle(before);
    {
        ScriptPrompts prompts;
        // An empty answer stands for a name left blank. The command is taken, and the question
        // must have offered the current title.
        prompts.Text("");
        EXPECT_TRUE(hops->SendCommand(CMD_RENAME, 0, nullptr));
        ASSERT_EQ(prompts.Texts().size(), 1u);
        EXPECT_EQ(prompts.Texts()[0].offered, before);
    }
    EXPECT_EQ(UndoCount(), 0u) << "an empty name renames nothing";
    {
        ScriptPrompts prompts;
        prompts.Text("Pale Ale");
        EXPECT_TRUE(hops->SendCommand(CMD_RENAME, 0, nullptr));
    }
    ASSERT_NE(LastDone(), nullptr);
    // The stack records CMD_RENAME_ITEM, the command that carries out the change, and not the
    // CMD_RENAME that asked for the name.
    EXPECT_EQ(LastDone()->m_id, CMD_RENAME_ITEM);
    wxString title;
    hop.GetTitle(title);
    EXPECT_EQ(title, "Pale Ale");
    EXPECT_TRUE(document_->Undo());
    hop.GetTitle(title);
    EXPECT_EQ(title, before);

    // Opened in a second tab so that the hop view stays open and can be used again below.
    VView* water = Open(TABLE_WATER, kCtrl);
    ASSERT_NE(water, nullptr);
    Select(water, {0});
    EXPECT_FALSE(water->SendCommand(CMD_SET_PRICE, 0, nullptr)) << "water has no price";

    // Brings the hop view back to the front, as the price question is answered with real mouse and
    // keyboard input.
    ASSERT_TRUE(Route(FrameCommand(TABLE_HOPS)));
    Select(hops, {0, 1});
    const KData second(&Db(), ListOf(hops)->GetRecordId(1));
    {
        // The price question as the brewer meets it: the first record's price
        // offered in the list's unit, a new one typed over it.
        ScopedProgramDialogs dialogs;
        // The expected text is formed with two decimals before the dialog opens, while the price
        // is still the old one.
        const wxString shown = wxString::Format("%.2f", hop.GetDisplayDouble(COL_PRICE));
        EXPECT_EQ(AskPrice(hops,
                           [](wxDialog& dialog) {
                               // An ASSERT in here leaves only this lambda and not the test.
                               // Ctrl+A selects the offered price, so that typing replaces it
                               // instead of adding to it.
                               ASSERT_TRUE(ZyClick(TextOf(dialog)));
                               ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
                               ASSERT_TRUE(ZyType("3.20"));
                               ZyClick(dialog.FindWindow(wxID_OK));
                           }),
                  shown);
        EXPECT_NEAR(hop.GetDisplayDouble(COL_PRICE), 3.2, 1e-6);
        // Both selected hops get the one price, though only the first one's was offered.
        EXPECT_NEAR(second.GetDisplayDouble(COL_PRICE), 3.2, 1e-6);
        const size_t priced = UndoCount();
        EXPECT_EQ(AskPrice(hops, [](wxDialog& dialog) { ZyClick(dialog.FindWindow(wxID_CANCEL)); }), "3.20")
            << "the price the list shows now";
        EXPECT_EQ(UndoCount(), priced) << "a cancelled question changes nothing";
    }
    const size_t done = UndoCount();
    {
        ScriptPrompts prompts;
        // Two answers are queued in the order they are needed: the text for the price question,
        // then OK for the message that refuses it. That message has to quote the text.
        prompts.Text("abc").Message(wxOK);
        EXPECT_TRUE(hops->SendCommand(CMD_SET_PRICE, 0, nullptr));
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_TRUE(prompts.Messages()[0].text.Contains("abc"));
    }
    EXPECT_EQ(UndoCount(), done) << "nothing submitted";
    EXPECT_NEAR(hop.GetDisplayDouble(COL_PRICE), 3.2, 1e-6);
}

TEST_F(CommandRouter, UnknownAndUnbuiltIdsAreNotTakenAndShowDisabled) {
    // Neither command is taken, so Route keeps ownership and deletes them.
    for (int id : {1234, int(CMD_UPDATE_DOWNLOAD_DONE)})
        EXPECT_FALSE(Route(FrameCommand(id))) << id;
    auto* router = dynamic_cast<ZYRouter*>(document_->GetRouter());
    ASSERT_NE(router, nullptr);
    for (int id : {CMD_UPDATE_DOWNLOAD_DONE, CMD_COPY_TO_LOCAL, CMD_UNDO}) {
        auto command = FrameCommand(id);
        wxUpdateUIEvent event(id);
        // Starts out enabled, so finding it disabled proves that the router decided it. CMD_UNDO
        // is among the ids because the undo stack is still empty.
        event.Enable(true);
        EXPECT_TRUE(document_->OnUpdateCommand(command.get(), event));
        EXPECT_FALSE(event.GetEnabled()) << id;
    }
    // A dismissed section menu is still taken.
    VResourceImages images(*VLib::GetResource());
    // Hands over the program's images before the menu is opened.
    images.Install();
    int opened = 0;
    // A popup menu holds the program until it is closed, so Escape is queued as it opens; without
    // it the Route call below would wait without end.
    frame_->Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& event) {
        ++opened;
        wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
        event.Skip();
    });
    EXPECT_TRUE(Route(FrameCommand(CMD_MENU_MAIN)));
    // One menu and no more, which also shows that the command was not taken without opening one.
    EXPECT_EQ(opened, 1);
}

TEST_F(CommandRouter, CopiesPasteAsNewRecordsAndRecipesGoToTheBrewLogUndoablyAtOnce) {
    VView* hops = Open(TABLE_HOPS);
    ASSERT_NE(hops, nullptr);
    Select(hops, {0, 1, 2});
    EXPECT_TRUE(hops->SendCommand(CMD_COPY, 0, nullptr));
    // Counts the stored list and not the rows of the view, so the result does not depend on when
    // the view is redrawn.
    const KData list(&Db(), Db().GetTableList(TABLE_HOPS));
    const int before = list.GetItemCount();
    EXPECT_TRUE(hops->SendCommand(CMD_PASTE, 0, nullptr));
    ASSERT_NE(LastDone(), nullptr);
    // The three pasted records form a single entry on the undo stack, whose count says how many it
    // covers.
    EXPECT_EQ(LastDone()->m_selected_count, 3);
    EXPECT_EQ(list.GetItemCount(), before + 3);

    KData recipes(&Db(), Db().GetTableList(TABLE_RECIPE));
    for (const char* name : {"Amber Ale", "Stout"}) {
        KData recipe(&Db(), Db().NewRecord(TABLE_RECIPE));
        recipe.SetText(RECIPE_NAME, name);
        // These records go straight into the database without a command, so they leave no undo
        // entry and the view has to be refreshed to show them.
        recipes.InsertItem(0, recipe.GetId());
    }
    // Names the folder that the brew log command fills. It is looked up by this title afterwards.
    VLib::GetOpts().SetText(OPT_BREW_LOG_FOLDER, "Brew Log");
    VView* recipeView = TableView(TABLE_RECIPE);
    ASSERT_NE(recipeView, nullptr);
    recipeView->Refresh(nullptr);
    ASSERT_TRUE(Route(FrameCommand(TABLE_RECIPE)));
    const int first = RowTitled(recipeView, "Amber Ale");
    const int second = RowTitled(recipeView, "Stout");
    // RowTitled gives -1 for a missing title, and that must not reach Select.
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    Select(recipeView, {first, second});
    const size_t done = UndoCount();
    EXPECT_TRUE(recipeView->SendCommand(CMD_ADD_TO_BREW_LOG, 0, nullptr));
    const KData log(&Db(), recipes.FindItemByTitle("Brew Log"));
    ASSERT_TRUE(log.IsList());
    EXPECT_EQ(log.GetItemCount(), 2);
    // Two recipes were copied, yet the stack grows by one, so a single undo has to take back both.
    EXPECT_EQ(UndoCount(), done + 1);
    EXPECT_TRUE(document_->Undo());
    EXPECT_EQ(log.GetItemCount(), 0) << "one undo removes both copies";

    // The report of one recipe opens once.
    // The new folder moved the rows.
    recipeView->Refresh(nullptr);
    Select(recipeView, {RowTitled(recipeView, "Amber Ale")});
    EXPECT_TRUE(recipeView->SendCommand(CMD_RECIPE_REPORT_VIEW, 0, nullptr));
    // Sent twice on purpose: the second time has to find the report that is already open.
    EXPECT_TRUE(recipeView->SendCommand(CMD_RECIPE_REPORT_VIEW, 0, nullptr));
    ZyRunPendingEvents();
    // Each comparison adds 1 for a view that is a preview and also a report, so a second report
    // would make the sum 2.
    int reports = 0;
    for (VDocumentView* view : document_->GetViews())
        reports += view->GetViewKind() == VVIEW_PREVIEW && view->GetKindId() == CMD_VIEW_REPORT;
    EXPECT_EQ(reports, 1);
}

TEST_F(CommandRouter, FoldersNeedANameAndOpenedHopsShowTheirPage) {
    VView* recipes = TableView(TABLE_RECIPE);
    ASSERT_NE(recipes, nullptr);
    KData list(&Db(), Db().GetTableList(TABLE_RECIPE));
    const int before = list.GetItemCount();
    {
        ScriptPrompts prompts;
        // A blank name creates nothing, though the command still counts as taken.
        prompts.Text("");
        EXPECT_TRUE(recipes->SendCommand(CMD_NEW_FOLDER, 0, nullptr));
    }
    EXPECT_EQ(list.GetItemCount(), before);
    // The folder is then made with no row selected and is looked for at the top level of the
    // recipe list.
    ListOf(recipes)->ClearSelection();
    {
        ScriptPrompts prompts;
        prompts.Text("Lagers");
        EXPECT_TRUE(recipes->SendCommand(CMD_NEW_FOLDER, 0, nullptr));
    }
    EXPECT_GT(list.FindItemByTitle("Lagers"), 0);
    EXPECT_EQ(UndoCount(), 0u) << "a new folder is not undone";

    // A double-clicked hop opens its page, once.
    VView* hops = Open(TABLE_HOPS, kCtrl);
    Select(hops, {0});
    const int hop = ListOf(hops)->GetRecordId(0);
    EXPECT_TRUE(hops->SendCommand(CMD_OPEN_SELECTED, 0, nullptr));
    ZyRunPendingEvents();
    auto* page = dynamic_cast<VView*>(document_->FindView(TABLE_HOPS, hop, VFIND_RECORD));
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->GetRecordPanel(), nullptr);
    const size_t views = document_->GetViews().size();
    // Opening the page may have changed the selection, so the same row is chosen again. The number
    // of views must stay as it was.
    Select(hops, {0});
    EXPECT_TRUE(hops->SendCommand(CMD_OPEN_SELECTED, 0, nullptr));
    EXPECT_EQ(document_->GetViews().size(), views);
}

TEST_F(CommandRouter, AHopsPageSavesItsEditWhichOneUndoTakesBack) {
    // Turns the question off, so closing a changed page saves it without asking. The setting
    // belongs to the class and not to one view.
    VView::SetClosePrompt(wxString(), false);
    KData hop;
    double alpha = 0;
    VView* page = OpenFirstHopWithAlphaRaised(Open(TABLE_HOPS), hop, alpha);
    ASSERT_NE(page, nullptr);
    page->Close();
    ZyRunPendingEvents();
    // hop refers to the stored record, so it shows the new value only after the page has saved.
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_ALPHA), alpha + 1);
    // The whole edit is one undo entry, and undo and redo must move the value between alpha and
    // alpha + 1.
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_TRUE(document_->Undo());
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_ALPHA), alpha);
    EXPECT_TRUE(document_->Redo());
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_ALPHA), alpha + 1);
}

// A changed record's close question names the record and is asked with its
// page in front, whether the page or the whole program is being closed.
TEST_F(CommandRouter, TheCloseQuestionNamesTheChangedRecordWithItsPageInFront) {
    // Turns the question on with its text; the record's name is put in front of it, as the
    // expected string below shows.
    VView::SetClosePrompt("This record has changed. Save the changes?", true);
    VView* recipes = frame_->GetActiveView();
    KData hop;
    double alpha = 0;
    // Ctrl puts the hops into another tab, so the recipes' view stays open and can be brought to
    // the front before each close.
    VView* page = OpenFirstHopWithAlphaRaised(Open(TABLE_HOPS, kCtrl), hop, alpha);
    ASSERT_NE(page, nullptr);
    const wxString question = "'" + hop.GetText(HOP_NAME) + "': This record has changed. Save the changes?";
    // Runs at the moment the question is asked. Checking after the answer would be too late, as
    // another view may be in front by then.
    const auto pageInFront = [&] { EXPECT_EQ(frame_->GetActiveView(), page) << "asked over another view"; };

    // File, Exit from the recipes' tab: the same question, over the page; Cancel keeps everything.
    ASSERT_TRUE(recipes->Activate());
    ZyRunPendingEvents();
    {
        ScriptPrompts prompts;
        prompts.Message(wxCANCEL, pageInFront);
        // The close may start only once events are handled, so the question is waited for instead
        // of being expected at once.
        ASSERT_TRUE(ZyClickCommand(frame_.get(), wxID_EXIT));
        ASSERT_TRUE(ZyPumpUntil([&] { return prompts.Messages().size() == 1; })) << "Exit went on without asking";
        EXPECT_EQ(prompts.Messages()[0].text, question);
        EXPECT_EQ(prompts.Messages()[0].caption, hop.GetText(HOP_NAME));
    }
    ZyRunPendingEvents();
    // After Cancel the frame, the page and the edit in its working copy must all still be there;
    // later steps use them.
    ASSERT_TRUE(frame_);
    ASSERT_TRUE(document_->IsWindowOpen(page));
    EXPECT_DOUBLE_EQ(page->GetRecordPanel()->m_work.GetDouble(HOP_ALPHA), alpha + 1) << "the edit stays";

    // Closing the page itself asks the same; No drops the edit.
    ASSERT_TRUE(recipes->Activate());
    ZyRunPendingEvents();
    wxWeakRef<VView> closing(page);
    {
        ScriptPrompts prompts;
        // No closes the page without saving, so the stored alpha is still the old value although
        // the working copy held alpha + 1.
        prompts.Message(wxNO, pageInFront);
        page->Close();
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, question);
    }
    EXPECT_TRUE(ZyPumpUntil([&] { return !closing; }));
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_ALPHA), alpha);
}

TEST_F(CommandRouter, AddingHopsToTheStockPicksOneAndRaisesItsStock) {
    // The hop is chosen from the stored list, as no hop view is open in this test.
    const KData hops(&Db(), Db().GetTableList(TABLE_HOPS));
    ASSERT_GT(hops.GetItemCount(), 0);
    KData hop(&Db(), hops.GetItem(0));
    const double before = hop.GetDouble(COL_INVENTORY_AMOUNT);
    EXPECT_TRUE(ZyDriveNextModal([&] { EXPECT_TRUE(Route(FrameCommand(CMD_ADD_HOP_TO_INVENTORY))); },
                                 [&](wxDialog& dialog) {
                                     // The chooser may order its rows in its own way, so the row
                                     // is looked up by record id and not taken as the first.
                                     ZyClickChooserRow(&dialog, ZyChooserRowOf(&dialog, hop.GetId()));
                                     ZyClickButton(&dialog, wxID_OK);
                                 }));
    // Only a rise is checked, not the amount added, and it has to be a single undo entry.
    EXPECT_GT(hop.GetDouble(COL_INVENTORY_AMOUNT), before);
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(CommandRouter, HelpOpensInItsWindowAndTheMakersSiteThroughTheOneBrowserLauncher) {
    std::vector<wxString> opened;
    // Addresses are collected here instead of starting a browser, and true reports each launch as
    // done.
    const VBrowserLauncher previous = VSetBrowserLauncher([&opened](const wxString& url) {
        opened.push_back(url);
        return true;
    });
    // Five commands but four launches are expected, because the help contents open in a window of
    // the program.
    for (int id : {CMD_HELP_CONTENTS, CMD_WEB_HOME, CMD_WEB_FORUM, CMD_WEB_VIDEO, CMD_WEB_SUPPORT})
        EXPECT_TRUE(Route(FrameCommand(id))) << id;
    // Put back before the checks, so that an ASSERT ending the test early cannot leave a launcher
    // that refers to a local vector.
    VSetBrowserLauncher(previous);
    EXPECT_TRUE(VHelpWindowPage().StartsWith("file://"));
    EXPECT_TRUE(VHelpWindowPage().EndsWith("help/index.htm"));
    // The help window is not among the document's views, so TearDown would not find it and it is
    // destroyed here.
    if (wxFrame* help = VOpenHelpWindow())
        help->Destroy();
    // An ASSERT, since the lines below read four entries by index. They follow the order of the
    // commands sent.
    ASSERT_EQ(opened.size(), 4u);
    const wxString site = VOptionText(OPT_MAKER_WEB_SITE);
    EXPECT_TRUE(site.StartsWith("https://"));
    EXPECT_EQ(opened[0], site + "/");
    EXPECT_EQ(opened[1], site + "/forum");
    EXPECT_EQ(opened[2], site + "/video");
    EXPECT_EQ(opened[3], site + "/support");
}

}  // namespace
