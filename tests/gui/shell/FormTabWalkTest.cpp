// Tab and Shift+Tab pressed through the program's forms as a brewer types a
// record in: the focus goes from field to field in the order the form shows
// them, then on to the dialog's buttons, never off to the window around.
#include <gtest/gtest.h>

#include <vector>

#include <wx/dialog.h>

#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/document/ZYOptionsTables.h"
#include "Zymora2/editor/gui/ZYRecipeEditorForms.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/shell/options/ZYOptions.h"
#include "support/RouteCommand.h"
#include "support/gui/EventPump.h"
#include "support/gui/FocusedControl.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/ToolPageFixture.h"
#include "support/gui/UserInput.h"

namespace {

// Where Tab may stop inside a window, in the order the form made them: the
// shown and enabled windows that take the focus from the keyboard; a window
// holding such windows stands back for them.
void CollectStops(wxWindow* root, std::vector<wxWindow*>& stops) {
    for (wxWindow* child : root->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled() || !child->AcceptsFocusFromKeyboard())
            continue;
        const size_t before = stops.size();
        CollectStops(child, stops);
        if (stops.size() == before && child->AcceptsFocus())
            stops.push_back(child);
    }
}

std::vector<wxWindow*> StopsOf(wxWindow* root) {
    std::vector<wxWindow*> stops;
    CollectStops(root, stops);
    return stops;
}

wxString Named(const wxWindow* window) {
    return window ? wxString::Format("%s %d", window->GetClassInfo()->GetClassName(), window->GetId()) : "nothing";
}

class FormTabWalk : public ToolPageFixture {
protected:
    void SetUp() override {
        InstallEditorWindows();  // before the document defines the recipe's forms
        ToolPageFixture::SetUp();
        VView::SetClosePrompt(wxString(), false);
    }

    // The record's view, opened as its row in a list opens it; its form panel.
    VPanel* OpenRecord(int tableId, int recordId) {
        EXPECT_TRUE(ZyRouteCommand(*document_, CMD_OPEN_SELECTED, frame_, &Db(), recordId));
        ZyRunPendingEvents();
        auto* view = dynamic_cast<VView*>(document_->FindView(tableId, recordId, VFIND_RECORD));
        if (!view) {
            ADD_FAILURE() << "no view of record " << recordId;
            return nullptr;
        }
        view->RebuildIfNeeded();
        ZyRunPendingEvents();
        return view->GetRecordPanel();
    }
    // The first record of a table's list.
    int FirstRecord(int tableId) {
        const KData list(&Db(), Db().GetTableList(tableId));
        for (int id : list.GetItemIds())
            if (!KData(&Db(), id).IsList())
                return id;
        ADD_FAILURE() << "no record in table " << tableId;
        return 0;
    }

    // The first stop clicked, then each next one reached with Tab, then back
    // to the first with Shift+Tab. Stops are known by their ids: a form may
    // build its controls again while it is walked.
    static void WalkThrough(wxTopLevelWindow* window, const std::vector<wxWindow*>& stops) {
        ASSERT_GE(stops.size(), 2u) << "too few fields to walk";
        std::vector<int> ids;
        for (wxWindow* stop : stops)
            ids.push_back(stop->GetId());
        ASSERT_TRUE(ZyClick(stops.front()));
        ASSERT_TRUE(ZyWaitFor("first field", [&] { return FocusedId(window) == ids.front(); }));
        for (size_t i = 1; i < ids.size(); ++i)
            ASSERT_TRUE(Press(window, 0, ids[i - 1], ids[i]));
        for (size_t i = ids.size() - 1; i > 0; --i)
            ASSERT_TRUE(Press(window, wxMOD_SHIFT, ids[i], ids[i - 1]));
    }

    static int FocusedId(wxTopLevelWindow* window) {
        wxWindow* focused = ZyFocusedControl(window);
        return focused ? focused->GetId() : wxID_NONE;
    }

    // Tab (with the modifiers) pressed in the window of id `from`; true when
    // the focus went to the window of id `to`.
    static bool Press(wxTopLevelWindow* window, int modifiers, int from, int to) {
        if (!ZyPressKeyAnywhere(WXK_TAB, modifiers))
            return false;
        // The focus leaves one window before it reaches the next.
        if (!ZyWaitFor("focus moved", [&] {
                const int focused = FocusedId(window);
                return focused != wxID_NONE && focused != from;
            }))
            return false;
        wxWindow* reached = ZyFocusedControl(window);
        EXPECT_EQ(reached ? reached->GetId() : wxID_NONE, to)
            << (modifiers ? "Shift+Tab" : "Tab") << " in window " << from << " went to " << Named(reached);
        return reached && reached->GetId() == to;
    }
};

}  // namespace

TEST_F(FormTabWalk, TabWalksTheFieldsOfEveryRecordForm) {
    for (int table : {TABLE_HOPS, TABLE_GRAIN, TABLE_YEAST, TABLE_WATER, TABLE_EQUIPMENT}) {
        SCOPED_TRACE(table);
        VPanel* form = OpenRecord(table, FirstRecord(table));
        ASSERT_NE(form, nullptr);
        WalkThrough(frame_.get(), StopsOf(form));
    }
}

// A hop's page read as it is laid out: its name, the amount, the kind and
// the acids side by side, group by group, then storage and notes.
TEST_F(FormTabWalk, AHopsFieldsComeInReadingOrder) {
    VPanel* form = OpenRecord(TABLE_HOPS, FirstRecord(TABLE_HOPS));
    ASSERT_NE(form, nullptr);
    std::vector<int> ids;
    for (wxWindow* stop : StopsOf(form))
        ids.push_back(stop->GetId());
    EXPECT_EQ(ids, (std::vector<int>{HOP_NAME, HOP_ORIGIN, HOP_INVENTORY, HOP_PRICE, HOP_TYPE, HOP_FORM, HOP_ALPHA,
                                     HOP_BETA, HOP_HSI, HOP_NOTES}));
}

TEST_F(FormTabWalk, TabWalksTheOptionsPageThenItsButtons) {
    // Each key of the walk waits for the program; the dialog stays open for all of them.
    constexpr long kWalkTimeoutMs = 180000;
    const bool shown = ZyDriveNextModal(
        [&] { frame_->ShowOptionsDialog(FORM_OPT_GENERAL); },
        [&](wxDialog& dialog) {
            auto* options = dynamic_cast<ZYOptions*>(&dialog);
            ASSERT_NE(options, nullptr);
            ASSERT_TRUE(ZyWaitFor("options page", [&] { return options->GetCurrentPage() != nullptr; }));
            std::vector<wxWindow*> stops = StopsOf(options->GetCurrentPage());
            for (int button : {wxID_HELP, wxID_CANCEL, wxID_OK})
                stops.push_back(dialog.FindWindow(button));
            WalkThrough(options, stops);
            ASSERT_TRUE(ZyClick(dialog.FindWindow(wxID_CANCEL)));
        },
        kWalkTimeoutMs);
    EXPECT_TRUE(shown);
}
