/*
 * Checks a tab that keeps its views as a history with two stacks, one ending in the shown view and
 * one holding the views Forward can bring back. Each test starts with a single view, adds more,
 * then steps, jumps, removes or destroys, and compares the stacks with what is shown. Both stacks
 * have their top at the back, so Back moves the last history entry to the end of the forward
 * stack. Some effects of a lost view arrive with later events, and those checks pump the event
 * loop.
 */
#include <gtest/gtest.h>

#include <wx/weakref.h>

#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/TableViewFixture.h"

namespace {

constexpr int kBack = 7378;
constexpr int kForward = 7379;

// A view that answers the list's questions as the test says.
class ScriptedView : public VView {
public:
    ScriptedView(wxWindow* parent, const wxString& name) : VView(parent, wxID_ANY) { SetCaption(name, false); }
    bool CanLeave() override { return mayLeave; }
    bool AskClose() override { return mayClose; }
    bool mayLeave = true;
    bool mayClose = true;
};

using Views = std::vector<wxWindow*>;

class ViewHistory : public testing::Test, protected TableViewFixture {
protected:
    ViewHistory() {
        list = new VViewList(notebook, wxID_ANY, kBack, kForward);
        notebook->AddPage(list, "tab", 0, true);
        a = Add("a");
    }
    ScriptedView* Add(const wxString& name) {
        auto* view = new ScriptedView(list, name);
        list->AddView(view);
        return view;
    }
    // Sends the update event by hand and reads the answer out of it. A fresh wxUpdateUIEvent
    // counts as not enabled, so an id that no handler answers reads as disabled too.
    bool Enabled(int id) {
        wxUpdateUIEvent update(id);
        update.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(update);
        return update.GetEnabled();
    }
    void Command(int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        list->GetEventHandler()->ProcessEvent(command);
    }

    VViewList* list;
    ScriptedView* a;
};

TEST_F(ViewHistory, BackAndForwardStepThroughTheHistoryAndTheTabFollows) {
    EXPECT_FALSE(Enabled(kBack)) << "one view: no Back";
    EXPECT_FALSE(list->Back());
    ScriptedView* b = Add("b");
    EXPECT_TRUE(b->IsShown());
    EXPECT_FALSE(a->IsShown());
    EXPECT_EQ(notebook->GetSingleCaption(), "b");
    EXPECT_TRUE(Enabled(kBack));
    EXPECT_FALSE(Enabled(kForward));

    Command(kBack);
    EXPECT_EQ(list->GetShownView(), a);
    EXPECT_TRUE(a->IsShown());
    EXPECT_TRUE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    EXPECT_EQ(notebook->GetSingleCaption(), "a");
    EXPECT_TRUE(Enabled(kForward));

    ScriptedView* c = Add("c");
    // Adding c did not clear the forward stack: the history was {a, c} with b still ahead, so
    // Forward puts b on top of c.
    Command(kForward);
    EXPECT_EQ(list->GetHistory(), (Views{a, c, b})) << "b comes back over c";
    EXPECT_TRUE(list->GetForwardStack().empty());

    b->mayLeave = false;
    EXPECT_FALSE(list->Back()) << "a view that may not be left stays";
    EXPECT_EQ(list->GetShownView(), b);
}

TEST_F(ViewHistory, ShowViewTakesTheShortestWay) {
    ScriptedView* b = Add("b");
    ScriptedView* c = Add("c");
    EXPECT_TRUE(list->ShowView(a));
    EXPECT_EQ(list->GetHistory(), (Views{b, c, a})) << "two back: moved to the top";
    EXPECT_TRUE(list->ShowView(c));
    EXPECT_EQ(list->GetHistory(), (Views{b, c})) << "one back: Back";
    EXPECT_EQ(list->GetForwardStack(), (Views{a}));

    ScriptedView* d = Add("d");
    // Starting from history {b, c, d} and forward {a}, the first step gives {b, c} and {a, d}, the
    // second {b} and {a, d, c}. The third finds a single view left and changes nothing.
    list->Back();
    list->Back();
    list->Back();
    ASSERT_EQ(list->GetForwardStack(), (Views{a, d, c}));
    EXPECT_TRUE(list->ShowView(a));
    EXPECT_EQ(list->GetForwardStack(), (Views{d, c})) << "deep in Forward: taken out only";
    EXPECT_EQ(list->GetHistory(), (Views{b, a}));
    EXPECT_FALSE(list->ShowView(frame)) << "no view of the list";
}

TEST_F(ViewHistory, RemoveViewShowsThePreviousAndDestroysTheRemoved) {
    ScriptedView* b = Add("b");
    // The weak reference becomes null when the window is destroyed, so it can be tested where the
    // plain pointer would dangle.
    wxWeakRef<wxWindow> removed(b);
    b->mayClose = false;
    EXPECT_FALSE(list->RemoveView(b)) << "a refusal changes nothing";
    EXPECT_EQ(list->GetShownView(), b);
    EXPECT_EQ(list->GetHistory(), (Views{a, b}));

    b->mayClose = true;
    EXPECT_TRUE(list->RemoveView(b));
    // No events are pumped before this check, so the view must be gone by the time RemoveView
    // returns.
    EXPECT_FALSE(removed);
    EXPECT_EQ(list->GetShownView(), a);
    EXPECT_TRUE(list->GetForwardStack().empty());

    wxWeakRef<wxWindow> tab(list);
    EXPECT_TRUE(list->RemoveView(a));
    EXPECT_FALSE(tab) << "the only view: the tab goes";
    EXPECT_EQ(notebook->GetCurrentPage(), nullptr);
}

TEST_F(ViewHistory, AViewRemovedBeforeARefusingForwardViewIsStillDestroyed) {
    ScriptedView* b = Add("b");
    // Back leaves a as the whole history and b ahead of it. Removing a would empty the tab, but b
    // refuses to close, so b has to be shown instead.
    list->Back();
    b->mayClose = false;
    const int registered = document.AddWindow(a);
    ASSERT_GT(registered, 0);
    wxWeakRef<wxWindow> removed(a);
    EXPECT_TRUE(list->RemoveView(a));
    EXPECT_FALSE(removed);
    EXPECT_EQ(document.FindWindowById(registered), nullptr) << "no hidden view stays registered";
    EXPECT_EQ(list->GetShownView(), b);
    EXPECT_EQ(notebook->GetCurrentPage(), list) << "the tab stays";
}

// However a view goes (destroyed from outside, reparented into a window of
// its own), it leaves both stacks, and the list shows what is left.
TEST_F(ViewHistory, AViewThatGoesLeavesTheHistoryWhateverTookIt) {
    ScriptedView* b = Add("b");
    ScriptedView* c = Add("c");
    list->Back();
    ASSERT_EQ(list->GetForwardStack(), (Views{c}));
    c->Destroy();
    EXPECT_TRUE(list->GetForwardStack().empty());
    EXPECT_FALSE(Enabled(kForward));
    // The command arrives with an empty forward stack and must leave b where it is.
    Command(kForward);
    EXPECT_EQ(list->GetShownView(), b);

    b->Destroy();
    // The history drops b at once, but the previous view is shown by a later event, hence the
    // pump.
    EXPECT_TRUE(ZyPumpUntil([&] { return a->IsShown(); })) << "the previous view comes back";
    EXPECT_EQ(list->GetHistory(), (Views{a}));
    EXPECT_TRUE(a->IsActive());
    EXPECT_EQ(notebook->GetSingleCaption(), "a");

    ScriptedView* d = Add("d");
    // The view is still alive after this, only under another parent, so the test destroys it
    // itself further down.
    d->Reparent(frame);
    EXPECT_EQ(list->GetHistory(), (Views{a}));
    EXPECT_TRUE(ZyPumpUntil([&] { return a->IsShown(); }));
    d->Destroy();

    wxWeakRef<wxWindow> tab(list);
    a->Destroy();
    EXPECT_TRUE(ZyPumpUntil([&] { return !tab; })) << "nothing left: the tab goes";
}

TEST_F(ViewHistory, ANullViewIsAFailedAssertion) {
    ExpectReports reports;
    list->AddView(nullptr);
    EXPECT_EQ(reports.Asserts(), 1);
    EXPECT_EQ(list->GetHistory(), (Views{a}));
}

}  // namespace
