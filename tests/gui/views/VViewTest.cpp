/*
 * Drives table views in a notebook, a bare frame and a pop-out with synthetic events, then checks
 * what the recording document, the options and the windows hold afterwards. The fixture holds the
 * state the tests share: the database with its item list, the document, the options and the
 * notebook. Sent events are handled before the sending call returns, so their effects can be
 * checked at once. Activation, preview renders and the end of a closed view come later, and the
 * tests pump events before they look at these. Options that shape a view are set before the view
 * is made.
 */
#include <gtest/gtest.h>

#include <wx/splitter.h>
#include <wx/weakref.h>

#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/Screenshot.h"
#include "support/gui/TableViewFixture.h"

namespace {

// One id serves as the menu command and as the title button's item, so the document's answer for
// the command can be seen on the button.
constexpr int kDelete = 7370;

class TableView : public testing::Test, protected TableViewFixture {
protected:
    // ProcessEvent runs the handlers before it returns, unlike a posted event, so callers check
    // the result on the next line. A command event that a window skips or does not handle travels
    // up to its parents, which is how the frame gets to see it.
    static void Send(wxWindow* window, int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(command);
    }
    // This only announces a new position and does not itself move the sash, so what gets stored
    // comes from the number in the event.
    static void MoveSash(wxSplitterWindow* splitter, int position) {
        wxSplitterEvent moved(wxEVT_SPLITTER_SASH_POS_CHANGED, splitter);
        moved.SetSashPosition(position);
        splitter->GetEventHandler()->ProcessEvent(moved);
    }
};

TEST_F(TableView, ACommandCarriesTheSelectionAndARefusedOneGoesOnToTheFrame) {
    VView* view = NewTab();
    VListCtrl* list = view->GetTablePanel()->GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    list->SelectRow(0, true);
    // False adds row 2 to the selection instead of replacing row 0, so the command below carries a
    // count of 2 and the record id of row 0.
    list->SelectRow(2, false);

    Send(view, kDelete);
    ASSERT_EQ(document.seen.size(), 1u) << "the router is asked once";
    const RecordingDocument::Seen& seen = document.seen[0];
    EXPECT_EQ(seen.id, kDelete);
    EXPECT_EQ(seen.recordId, list->GetRecordId(0));
    EXPECT_EQ(seen.count, 2);
    EXPECT_EQ(seen.listCtrl, list);
    EXPECT_EQ(seen.workingList, list->GetWorkingListId());
    EXPECT_EQ(seen.sourceList, items.GetId());
    EXPECT_EQ(seen.view, view);
    EXPECT_EQ(vframe->commands, std::vector<int>{kDelete}) << "refused: on to the frame";

    // The document still sees the command first, which makes two seen, but now it also takes it,
    // so the frame's list stays at the one command from before.
    document.take = true;
    Send(view, kDelete);
    EXPECT_EQ(document.seen.size(), 2u);
    EXPECT_EQ(document.taken.size(), 1u);
    EXPECT_EQ(vframe->commands.size(), 1u) << "taken: the frame does not see it";
    ZySaveScreenshot(vframe);
}

TEST_F(TableView, TheDocumentsUpdateAnswerDisablesATitleButton) {
    VGroup buttons;
    buttons.AddItem(kDelete, "Delete", 0, VGI_BUTTON);
    auto* tab = new VViewList(notebook, wxID_ANY);
    VView* view = NewTableView(tab, &buttons);
    notebook->AddPage(tab, "Items", 0, true);
    tab->AddView(view);
    wxWindow* button = view->GetTablePanel()->FindTitleButton(kDelete);
    ASSERT_NE(button, nullptr);
    vframe->Raise();
    // Activation comes from the window system through the event queue, so it is waited for, with a
    // limit. A display that never grants it makes the test skip instead of fail.
    ZyPumpUntil([this] { return vframe->IsActive(); }, 2000);
    if (!vframe->IsActive())
        GTEST_SKIP() << "no active frame on this display";
    document.disabled = {kDelete};
    // UpdateWindowUI asks for the button's state right here, so the test need not wait for an idle
    // pass.
    view->GetTablePanel()->GetTitle()->UpdateWindowUI();
    EXPECT_FALSE(button->IsEnabled());
    // The id leaves the disabled set before it enters the enabled one, so the document never holds
    // two opposite answers for it.
    document.disabled.clear();
    document.enabled = {kDelete};
    view->GetTablePanel()->GetTitle()->UpdateWindowUI();
    EXPECT_TRUE(button->IsEnabled());
}

TEST_F(TableView, ThePreviewSplitAndTheSashAreKeptAsPerMille) {
    // These are set before the view is made, as its splitter is already split by them when it is
    // first looked at.
    options.SetInt(kPreviewOption, 2);
    options.SetInt(kVerticalSash, 250);
    options.SetInt(kHorizontalSash, 600);
    VView* view = NewTableView(frame);
    view->SetSize(600, 450);
    view->Show();
    wxSplitterWindow* splitter = view->GetSplitter();
    // The sums below rest on this size: a vertical sash is measured against the width of 600, a
    // horizontal one against the height of 450.
    ASSERT_EQ(splitter->GetClientSize(), wxSize(600, 450));
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_VERTICAL) << "preview option 2 splits beside the list";

    // Were this stored, the option would become 200 * 1000 / 600 = 333. Layout can move the sash
    // before it is restored, and that must not overwrite the user's value.
    MoveSash(splitter, 200);
    EXPECT_EQ(options.OptionInt(kVerticalSash), 250) << "nothing is stored before the sash is restored";
    // 250 per mille of 600 is 150. From here on moves are stored, so the 300 sent next becomes 300
    // * 1000 / 600 = 500.
    view->RestoreSashPosition();
    EXPECT_EQ(splitter->GetSashPosition(), 150);
    MoveSash(splitter, 300);
    EXPECT_EQ(options.OptionInt(kVerticalSash), 500);

    // Turning the split also changes which option a move is stored under: 150 of 450 is 333 per
    // mille, rounded down, and goes to the horizontal one.
    view->SetSplitVertical(false);
    EXPECT_EQ(options.OptionInt(kPreviewOption), 1);
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
    MoveSash(splitter, 150);
    EXPECT_EQ(options.OptionInt(kHorizontalSash), 333);

    view->ShowPreviewPane(false);
    EXPECT_EQ(options.OptionInt(kPreviewOption), 0);
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_FALSE(view->GetTablePreview()->IsShown());
    // Showing the pane again brings back the split last used, option 1, although hiding it had
    // stored 0 and the view began with 2.
    view->ShowPreviewPane(true);
    EXPECT_EQ(options.OptionInt(kPreviewOption), 1);
    ASSERT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(splitter->GetSashPosition(), 149) << "450 * 333 / 1000";
    EXPECT_TRUE(view->GetTablePreview()->IsShown());
}

// A search typed key by key moves the selection at each key: the preview
// beside the list renders none of them on the key's path, and once the
// selection holds still it renders the last one alone. A refresh (the search
// view's at each key) re-renders the same record the same way.
TEST_F(TableView, ThePreviewRendersOnlyTheSelectionABurstEndsOnOnceItHoldsStill) {
    options.SetInt(kPreviewOption, 1);
    VView* view = NewTableView(frame);
    view->SetSize(600, 450);
    view->Show();
    VListCtrl* list = view->GetTablePanel()->GetList();
    VPanelPreview* preview = view->GetTablePreview();
    ASSERT_TRUE(preview->IsShown());
    list->SelectRow(0, true);
    view->UpdateWindowUI();
    ASSERT_TRUE(ZyPumpUntil([&] { return preview->GetRecordId() == list->GetRecordId(0); }));
    // A new render shows a new file, so a changed name tells that a render took place even when
    // the record is the same, as after the refresh below.
    wxString shown = preview->GetShownFile();
    ASSERT_FALSE(shown.empty());

    for (const int row : {1, 2, 1, 2}) {
        list->SelectRow(row, true);
        // The idle pass that follows each key.
        view->UpdateWindowUI();
        EXPECT_EQ(preview->GetShownFile(), shown) << "rendered on the key's path (row " << row << ")";
    }
    // The wait ends at the first new file, so a render of row 1 left over from the burst would
    // fail the id check that follows.
    ASSERT_TRUE(ZyPumpUntil([&] { return preview->GetShownFile() != shown; }));
    EXPECT_EQ(preview->GetRecordId(), list->GetRecordId(2)) << "the first render is the last selection's";

    shown = preview->GetShownFile();
    view->Refresh(nullptr);
    view->UpdateWindowUI();
    EXPECT_EQ(preview->GetShownFile(), shown) << "rendered on the refresh's path";
    ASSERT_TRUE(ZyPumpUntil([&] { return preview->GetShownFile() != shown; }));
    EXPECT_EQ(preview->GetRecordId(), list->GetRecordId(2));
    // Shown, the view would paint its list once more after the columns it
    // shows are gone with the fixture.
    view->Destroy();
    // What is still queued is handled here, while the fixture's members exist.
    ZyRunPendingEvents();
}

TEST_F(TableView, WithoutThePreviewOptionThePreviewIsHiddenAndOtherSetUpsAreRefused) {
    VView* view = NewTableView(frame);
    EXPECT_FALSE(view->GetSplitter()->IsSplit());
    EXPECT_FALSE(view->GetTablePreview()->IsShown());

    // This view never gets a CreateTableView call. It lives on the stack and is gone before its
    // parent frame.
    VView plain(frame, wxID_ANY);
    // Declared ahead of the calls so that it counts their asserts: three calls, three reports, and
    // the test goes on after each.
    ExpectReports reports;
    plain.ShowPreviewPane(true);
    plain.SetSplitVertical(true);
    plain.AddListFilter(nullptr);
    EXPECT_EQ(reports.Asserts(), 3);
}

TEST_F(TableView, TheTabShowsTheShortCaption) {
    VView* view = NewTab();
    // This caption has 14 characters, one too many for a tab, so its first 12 are kept and three
    // dots follow. The view's long name stays whole.
    view->SetCaption("Pale Ale Recip", true);
    EXPECT_EQ(notebook->GetSingleCaption(), "Pale Ale Rec...");
    EXPECT_EQ(view->GetLongName(), "Pale Ale Recip");
    view->SetCaption("Pale Ale Reci", true);
    EXPECT_EQ(notebook->GetSingleCaption(), "Pale Ale Reci") << "13 characters stay";
    view->SetCaption("Stout", false);
    EXPECT_EQ(notebook->GetSingleCaption(), "Pale Ale Reci") << "the host is not told";
}

// Closing the table view of a file asks whether to save it, when its list
// changed since it was read; a file left as it was closes without a word.
TEST_F(TableView, AChangedFileViewClosesOnlyWhenItsFileWasWrittenOrTheUserSaidNo) {
    enum class Change { None, Field, Removed };
    struct Case {
        Change change;
        // The button the scripted prompt returns; 0 means that no prompt may appear.
        int answer;
        bool writeSucceeds;
        bool closes;
        // Attempts are counted, so a write that fails still makes 1.
        size_t writes;
    };
    // In turn: unchanged closes unasked; Yes with a failed write stays open; Yes with a good write
    // closes; No closes without writing; Cancel stays open without writing.
    for (const Case& c : {Case{Change::None, 0, true, true, 0}, Case{Change::Field, wxYES, false, false, 1},
                          Case{Change::Field, wxYES, true, true, 1}, Case{Change::Removed, wxNO, true, true, 0},
                          Case{Change::Field, wxCANCEL, true, false, 0}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.change) << " " << c.answer);
        document.writes.clear();
        document.writeSucceeds = c.writeSucceeds;
        KData list(&db, db.CreateTable(formrecord::kItemTable, formrecord::kItemTable, "Hops", true, 16));
        for (const char* name : {"Citra", "Mosaic"})
            list.AddItem(NewItem(name));
        // Cleared after filling, so the list stands as if just read and only the change made below
        // can raise the question.
        list.SetDirty(false);
        auto* tab = new VViewList(notebook, wxID_ANY);
        auto* view = new VView(tab, VDocument::NewWindowId());
        view->SetLocation("/tmp/brews/Hops.zymx");
        view->CreateTableView(&db, formrecord::kItemTable, list.GetId(), &columns, 0, nullptr, 0, 0, 1);
        document.AddWindow(view);
        notebook->AddPage(tab, view->GetShortName(), 0, true);
        tab->AddView(view);
        EXPECT_EQ(view->GetLongName(), "Hops.zymx") << "a file's view is captioned with its name";
        if (c.change == Change::Field)
            KData(&db, list.GetItem(1)).SetText(alltypes::ItemName, "Galaxy");
        else if (c.change == Change::Removed)
            list.RemoveItem(0);
        // The weak reference turns null when the view is destroyed, so it can be tested afterwards
        // without touching a dead window.
        wxWeakRef<VView> alive(view);
        {
            ScriptPrompts prompts;
            if (c.answer != 0)
                prompts.Message(c.answer);
            view->Close();
            // This stops the test before the first message is read from an empty list.
            ASSERT_EQ(prompts.Messages().size(), c.answer != 0 ? 1u : 0u);
            if (c.answer != 0) {
                EXPECT_EQ(prompts.Messages()[0].text, "Save file 'Hops.zymx' before closing?");
                EXPECT_EQ(prompts.Messages()[0].caption, "Closing file");
            }
        }
        // Closing may leave the destruction queued, so the queue is run before the reference is
        // looked at.
        ZyRunPendingEvents();
        EXPECT_EQ(!alive, c.closes);
        EXPECT_EQ(document.writes.size(), c.writes);
        // A view that stayed open goes with its page, so the next case starts without it.
        if (alive)
            notebook->DeletePage(tab);
    }
}

TEST_F(TableView, ActivationRaisesAPopOutSelectsATabAndItsViewAndRefusesAViewBeingDestroyed) {
    VViewList* first = nullptr;
    VView* a = NewTab(&first);
    VView* b = NewTableView(first);
    first->AddView(b);
    VViewList* second = nullptr;
    NewTab(&second);
    // The second tab must be in front, or activating a view of the first would prove nothing.
    ASSERT_EQ(notebook->GetCurrentPage(), second);

    EXPECT_TRUE(document.ActivateWindow(a));
    EXPECT_EQ(notebook->GetCurrentPage(), first);
    EXPECT_EQ(first->GetShownView(), a);
    EXPECT_TRUE(document.FindAndActivateView(formrecord::kItemTable, items.GetId(), VFIND_TABLE));

    auto* popOut = new VFrame(vframe, "pop-out", &document);
    EXPECT_NE(VFrame::GetMainFrame(), popOut);
    VView* alone = NewTableView(popOut);
    popOut->SetView(alone);
    EXPECT_TRUE(document.ActivateWindow(alone));

    // Overriding the answer holds a view in the state of being destroyed for as long as the test
    // needs, without destroying it.
    class Dying : public VView {
    public:
        using VView::VView;
        bool IsBeingDeleted() const override { return true; }
    };
    Dying dying(frame, wxID_ANY);
    EXPECT_FALSE(document.ActivateWindow(&dying));
    EXPECT_FALSE(document.ActivateWindow(nullptr));
}

}  // namespace
