/*
 * Checks how record views save, ask and close. Each view is opened for a command that either adds
 * a new record or replaces a stored one, and edits go into a working copy until they are
 * submitted. The test document executes those commands on the database, can refuse them, and notes
 * the commands of views that end without submitting. The tests read the result from the undo
 * stack, the list's items, the stored record and those notes. Closing finishes through pending
 * events, so these run before a view's fate is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/textctrl.h>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VFrame.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/PanelForm.h"
#include "support/gui/Screenshot.h"

using namespace panelform;

namespace {

constexpr int kAdd = 1;
constexpr int kReplace = 3;
constexpr int kEditItem = 5030;
constexpr int kNewItem = 7442;

// A document that executes adds (the record joins the list) and replaces
// (the record and the working copy swap contents), refuses them when told,
// and counts what it hears of views closing unsubmitted.
class CommitDocument : public VDocument {
public:
    // Returning false stands for a refusal, and the view must then keep its command and its edits.
    // A command of another kind is refused as well.
    bool ExecuteCommand(KCommand* command) override {
        if (refuse)
            return false;
        KDb* db = command->m_db;
        if (command->m_kind == kAdd) {
            // The record already exists when the command runs, so adding only puts its id into the
            // list.
            KData(db, command->m_source_list_id).AddItem(command->m_record_id);
            return true;
        }
        if (command->m_kind == kReplace) {
            KData record(db, command->m_record_id);
            KData working(db, command->m_extra_id);
            // The old contents are copied aside first, since the next line overwrites them. With
            // 1.25 stored and 3 in the working copy, the record ends with 3 and the working copy
            // with 1.25, so a second run would swap them back.
            KData old(db, record.Duplicate());
            record.CopyFrom(working);
            working.CopyFrom(old);
            old.Delete();
            return true;
        }
        return false;
    }
    void OnNotify(KCommand* command) override { notified.push_back(command->m_id); }

    bool refuse = false;
    std::vector<int> notified;
};

class RecordViews : public testing::Test, protected Fixture {
protected:
    RecordViews() {
        document.AddDb(&db);
        vframe = new VFrame(nullptr, "records", &document);
        vframe->SetSize(900, 700);
        notebook = new VNotebook(vframe, wxID_ANY);
        vframe->Show();
        list = KData(&db, db.CreateTable(alltypes::kTable, alltypes::kTable, "Beers", true, 16));
        // The list starts with the stored record as its one item, and the tests measure additions
        // against the count they find.
        list.AddItem(sourceId);
        // The prompt is set through the class and not per view. Several tests switch it off, so
        // each fixture sets it again.
        VView::SetClosePrompt("This record has changed. Save the changes?", true);
        ZyRunPendingEvents();
    }
    ~RecordViews() override {
        // wxWidgets deletes a top-level window later, not inside Destroy. Running the pending
        // events here gets rid of the frame while the document it was given still exists.
        vframe->Destroy();
        ZyRunPendingEvents();
    }

    // A command for the stored record (replace) or a new one (add).
    KCommand* NewCommand(int kind) {
        auto* command = new KCommand();
        command->m_id = kind == kAdd ? kNewItem : kEditItem;
        command->m_kind = kind;
        command->m_db = &db;
        command->m_source_list_id = list.GetId();
        command->m_selected_count = 1;
        // For an add, a duplicate of the stored record is made up front. It has the same title and
        // amount but is not in the list until the command is executed.
        command->m_record_id = kind == kAdd ? KData(&db, sourceId).Duplicate() : sourceId;
        command->m_form_id = kForm;
        return command;
    }

    // A record view in a tab of its own, or on top of a tab's history.
    VView* Open(int kind, VViewList* tab = nullptr) {
        KCommand* command = NewCommand(kind);
        if (!tab) {
            tab = new VViewList(notebook, wxID_ANY);
            notebook->AddPage(tab, "record", 0, true);
        }
        auto* view = new VView(tab, VDocument::NewWindowId());
        view->CreateRecordViewForCommand(command, alltypes::kTable, command->m_record_id, nullptr);
        document.AddWindow(view);
        tab->AddView(view);
        ZyRunPendingEvents();
        return view;
    }

    // A failed ASSERT_NE returns from this helper only, and the calling test goes on.
    static void Edit(VView* view, const wxString& amount) {
        auto* control = dynamic_cast<wxTextCtrl*>(view->GetRecordPanel()->FindControl(Amount));
        ASSERT_NE(control, nullptr);
        // ChangeValue sends no text event, so the view cannot learn of the edit from one.
        control->ChangeValue(amount);
    }

    // Compares addresses without using the view, so it may be called with a pointer to a view that
    // has already been destroyed.
    bool IsOpen(VView* view) const {
        for (VDocumentView* open : document.GetViews())
            if (open == view)
                return true;
        return false;
    }

    // The cast is needed because KData takes a non-const database; nothing is written here.
    double Stored() const { return KData(const_cast<KDb*>(&db), sourceId).GetDouble(Amount); }

    CommitDocument document;
    VFrame* vframe;
    VNotebook* notebook;
    KData list;
};

}  // namespace

// An existing bracket gives way to the new version, and a title without one gets it appended. With
// nothing before the bracket the joining space remains, giving " (3.0)". An unclosed bracket is
// cut off too, but the space before it stays, hence two spaces in the result. An empty version
// leaves the title as it is.
TEST(RecordViewNames, VersionNameReplacesTheTrailingBracket) {
    const struct {
        const char* title;
        const char* version;
        const char* expected;
    } cases[] = {
        {"Amber Ale (2.0)", "3.0", "Amber Ale (3.0)"},
        {"Amber Ale", "3.0", "Amber Ale (3.0)"},
        {"(2.0)", "3.0", " (3.0)"},
        {"Amber Ale (draft", "3.0", "Amber Ale  (3.0)"},
        {"Amber Ale (2.0)", "", "Amber Ale (2.0)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VView::VersionedName(c.title, c.version), c.expected) << c.title;
}

// Each close ends in one of three ways: submitted is 1, notified is 1, or the view stays open and
// both are 0. With the prompt off, an edit is submitted without a question. In the last row the
// edit goes to the new record, so the stored one keeps its amount.
TEST_F(RecordViews, CloseMatrixAsksOnlyAboutChangesAndActsOnTheAnswer) {
    const struct {
        const char* what;
        bool ask;
        int kind;
        const char* edit;  // none: unchanged
        int answer;        // 0: no question
        bool staysOpen;
        size_t submitted;
        size_t notified;
        bool stored;  // the edit reached the stored record
    } cases[] = {
        {"unchanged", true, kReplace, nullptr, 0, false, 0, 1, false},
        {"changed, No", true, kReplace, "2.5", wxNO, false, 0, 1, false},
        {"changed, Yes", true, kReplace, "3.5", wxYES, false, 1, 0, true},
        {"changed, Cancel", true, kReplace, "4.5", wxCANCEL, true, 0, 0, false},
        {"prompt off, new and unchanged: nothing is added", false, kAdd, nullptr, 0, false, 0, 1, false},
        {"prompt on, new and unchanged: nothing is added", true, kAdd, nullptr, 0, false, 0, 1, false},
        {"prompt off, new and edited", false, kAdd, "5.5", 0, false, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VView::SetClosePrompt("This record has changed. Save the changes?", c.ask);
        // The cases share one document and database, so counts and amounts are compared with their
        // values just before the case. The 3.5 saved by the third case, for example, is still
        // stored in the fourth.
        const size_t undoBefore = document.GetUndoStack().size();
        const int itemsBefore = list.GetItemCount();
        const double storedBefore = Stored();
        document.notified.clear();
        VView* view = Open(c.kind);
        if (c.edit)
            Edit(view, c.edit);
        {
            // The script ends with this block, so that the cleanup at the end of the loop can
            // bring its own answer.
            ScriptPrompts script;
            if (c.answer)
                script.Message(c.answer);
            view->Close();
            if (c.answer) {
                ASSERT_EQ(script.Messages().size(), 1u);
                EXPECT_EQ(script.Messages()[0].text, "'Pale Ale': This record has changed. Save the changes?")
                    << "the question names its record";
                EXPECT_EQ(script.Messages()[0].caption, "Pale Ale") << "and so does its caption";
            }
        }
        ZyRunPendingEvents();
        EXPECT_EQ(IsOpen(view), c.staysOpen);
        EXPECT_EQ(document.GetUndoStack().size() - undoBefore, c.submitted);
        EXPECT_EQ(document.notified.size(), c.notified);
        EXPECT_DOUBLE_EQ(Stored(), c.stored ? wxAtof(c.edit) : storedBefore);
        if (c.kind == kAdd) {
            EXPECT_EQ(list.GetItemCount(), itemsBefore + static_cast<int>(c.submitted))
                << "a new record joins the list once it was filled in";
        }
        if (c.staysOpen) {
            EXPECT_TRUE(view->GetRecordPanel()->IsDialog()) << "the working copy stays";
            EXPECT_NE(view->GetViewCommand(), nullptr);
            // The view that Cancel kept open is closed with No, which drops its 4.5 and leaves
            // nothing open for the next case.
            ScriptPrompts script;
            script.Message(wxNO);
            view->Close();
            ZyRunPendingEvents();
        }
    }
}

TEST_F(RecordViews, NewRecordSavedEditedAndClosedIsAnAddThenAReplace) {
    VView::SetClosePrompt("This record has changed. Save the changes?", false);
    VView* view = Open(kAdd);
    Edit(view, "2");
    view->Save();
    ASSERT_EQ(document.GetUndoStack().size(), 1u);
    // The id is noted while the add is the only entry, to check later that the replace works on
    // this same record and not on another new one.
    const int added = document.GetUndoStack()[0]->m_record_id;
    EXPECT_EQ(list.GetItemIds().back(), added);
    // Once saved, the view holds an edit command in place of the one for a new item. Without that
    // change the next save would add a second record.
    EXPECT_EQ(view->GetViewCommand()->m_id, kEditItem);
    EXPECT_EQ(view->GetViewCommand()->m_kind, kReplace);
    ZySaveScreenshot(view);

    Edit(view, "3");
    view->Close();
    ZyRunPendingEvents();
    ASSERT_EQ(document.GetUndoStack().size(), 2u);
    EXPECT_EQ(document.GetUndoStack()[0]->m_kind, kAdd);
    EXPECT_EQ(document.GetUndoStack()[1]->m_kind, kReplace);
    EXPECT_EQ(document.GetUndoStack()[1]->m_id, kEditItem);
    EXPECT_EQ(document.GetUndoStack()[1]->m_record_id, added);
    EXPECT_DOUBLE_EQ(KData(&db, added).GetDouble(Amount), 3.0);
    // Both edits were submitted, so no command ended unused.
    EXPECT_TRUE(document.notified.empty());
}

// Save on a stored record without a change, or again after a save, leaves the
// record unstamped and the undo stack as it was: its table is not written.
TEST_F(RecordViews, SavingAStoredRecordWithoutAChangeChangesNothing) {
    VView* view = Open(kReplace);
    const KData stored(&db, view->GetRecordId());
    // Taken right before the save, so that a stamp from opening the view does not count as a
    // change.
    uint64_t before = KLatestStamp();
    view->Save();
    EXPECT_TRUE(document.GetUndoStack().empty());
    EXPECT_FALSE(stored.ChangedSince(before)) << "an unchanged save stamped the record";

    Edit(view, "2");
    view->Save();
    ASSERT_EQ(document.GetUndoStack().size(), 1u);
    // The stamp is taken anew because the save above did change the record and would otherwise be
    // counted.
    before = KLatestStamp();
    view->Save();
    EXPECT_EQ(document.GetUndoStack().size(), 1u) << "saved again, nothing new to undo";
    EXPECT_FALSE(KData(&db, view->GetRecordId()).ChangedSince(before));
    view->Close();
    ZyRunPendingEvents();
    EXPECT_EQ(document.GetUndoStack().size(), 1u) << "closed after its save, nothing to commit";
}

TEST_F(RecordViews, ARefusalLeavesEveryViewOfTheTabWithItsEditsAndAsksAgain) {
    VView* first = Open(kReplace);
    auto* tab = dynamic_cast<VViewList*>(first->GetParent());
    VView* second = Open(kReplace, tab);
    Edit(first, "2");
    Edit(second, "3");
    {
        ScriptPrompts script;
        // The view asked first gets Yes and the next one Cancel. One Cancel keeps the whole tab
        // open, and the Yes given before it must not have written anything.
        script.Message(wxYES).Message(wxCANCEL);
        EXPECT_FALSE(tab->CanCloseAll());
    }
    ZyRunPendingEvents();
    EXPECT_TRUE(IsOpen(first));
    EXPECT_TRUE(IsOpen(second));
    EXPECT_TRUE(document.notified.empty());
    EXPECT_TRUE(document.GetUndoStack().empty()) << "Yes commits only once the close goes ahead";
    EXPECT_DOUBLE_EQ(first->GetRecordPanel()->m_work.GetDouble(Amount), 2.0) << "the first keeps its edit";
    EXPECT_DOUBLE_EQ(Stored(), 1.25);

    // A later edit is asked about, never committed by an answer given before.
    tab->ShowView(first);
    Edit(first, "4");
    {
        // The second, left in the forward history, is asked when the tab would go.
        ScriptPrompts script;
        // The history is now {first} with the second view ahead of it. No drops the first view's
        // 4, then Cancel keeps the second view and with it the tab. RemoveView still returns true,
        // because the view it was asked to remove is gone.
        script.Message(wxNO).Message(wxCANCEL);
        EXPECT_TRUE(tab->RemoveView(first));
    }
    ZyRunPendingEvents();
    EXPECT_FALSE(IsOpen(first));
    EXPECT_TRUE(IsOpen(second));
    EXPECT_DOUBLE_EQ(Stored(), 1.25);
    // Only the first view's command has ended; the second view is still open with its own.
    EXPECT_EQ(document.notified.size(), 1u);
}

TEST_F(RecordViews, ARefusedNewRecordKeepsItsView) {
    VView::SetClosePrompt("This record has changed. Save the changes?", false);
    VView* view = Open(kAdd);
    Edit(view, "2");
    const int items = list.GetItemCount();
    // With the prompt off, closing submits the edit at once, so the refusal comes from the
    // document and not from an answer.
    document.refuse = true;
    view->Close();
    ZyRunPendingEvents();
    EXPECT_TRUE(IsOpen(view));
    EXPECT_EQ(list.GetItemCount(), items);
    ASSERT_NE(view->GetViewCommand(), nullptr);
    EXPECT_TRUE(view->GetRecordPanel()->IsDialog());
    EXPECT_DOUBLE_EQ(view->GetRecordPanel()->m_work.GetDouble(Amount), 2.0);

    // The same view is closed again without another edit, which works only if its command and
    // working copy survived the refusal.
    document.refuse = false;
    view->Close();
    ZyRunPendingEvents();
    EXPECT_FALSE(IsOpen(view));
    EXPECT_EQ(list.GetItemCount(), items + 1);
}

TEST_F(RecordViews, ChangedVersionOffersANewNameOncePerClose) {
    VView::SetClosePrompt("This record has changed. Save the changes?", false);
    // With the amount as the version field, going from 1.25 to 3 counts as a new version. That
    // brings a question even though the close prompt is off.
    schema->versionField = Amount;
    VView* view = Open(kReplace);
    Edit(view, "3");
    {
        ScriptPrompts script;
        // Yes asks for a new name, and the empty text then gives none, which stops the close
        // before anything is submitted.
        script.Message(wxYES).Text(wxString());
        view->Close();
        ASSERT_EQ(script.Texts().size(), 1u);
        EXPECT_EQ(script.Texts()[0].offered, "Pale Ale (3.00)");
        EXPECT_EQ(script.Texts()[0].message, "Save As:");
    }
    ZyRunPendingEvents();
    EXPECT_TRUE(IsOpen(view)) << "no name, no close";
    EXPECT_TRUE(document.GetUndoStack().empty());

    const int items = list.GetItemCount();
    {
        ScriptPrompts script;
        // With a name given, the edit becomes a new record called Ale 3 with amount 3, and the
        // stored record keeps its title and its 1.25.
        script.Message(wxYES).Text("Ale 3");
        view->Close();
        EXPECT_EQ(script.Messages().size(), 1u) << "asked once during the close";
    }
    ZyRunPendingEvents();
    EXPECT_FALSE(IsOpen(view));
    ASSERT_EQ(list.GetItemCount(), items + 1);
    const KData added(&db, list.GetItemIds().back());
    EXPECT_EQ(added.GetText(Title), "Ale 3");
    EXPECT_DOUBLE_EQ(added.GetDouble(Amount), 3.0);
    const KData stored(&db, sourceId);
    EXPECT_EQ(stored.GetText(Title), "Pale Ale");
    EXPECT_DOUBLE_EQ(stored.GetDouble(Amount), 1.25);
    ASSERT_EQ(document.GetUndoStack().size(), 1u);
    // The single undo entry is an add, although the view was opened to replace.
    EXPECT_EQ(document.GetUndoStack()[0]->m_id, kNewItem);
    EXPECT_EQ(document.notified.size(), 1u) << "the edit of the stored record ended";
}
