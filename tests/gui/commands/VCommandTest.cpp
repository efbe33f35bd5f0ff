/*
 * Checks how a command turns the place it came from into a selection list, and where its popup
 * menu opens. VMakeSelectionList takes a previewed record, a list's selected rows or the single
 * record named by the command, and leaves the id of a new list in the command. The popup position
 * is tested twice, once through real windows and once as plain arithmetic on rectangles. Menus are
 * built by an installed maker function, which one test puts in place for its own scope.
 */
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/gui/commands/VCommandMenu.h"
#include "VLib/gui/commands/VCommandSelection.h"
#include "VLib/gui/commands/VPopupPosition.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/views/VView.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/FormRecord.h"

using namespace formrecord;

namespace {

// Gives a menu of command 7366, a separator and command 7367; the -1 only marks the end.
const int kMenuIds[] = {7366, 0, 7367, -1};

// Builds the menus the resource database will build: one item per id, a
// separator for 0, up to the first negative id.
std::unique_ptr<wxMenu> MenuOfIds(const int* ids, const wxString& title) {
    auto menu = std::make_unique<wxMenu>(title);
    // No length is passed, so the array has to end in a negative id or the loop would read past
    // it.
    for (; *ids >= 0; ++ids) {
        if (*ids == 0)
            menu->AppendSeparator();
        else
            menu->Append(*ids, wxString::Format("Command %d", *ids));
    }
    return menu;
}

// Scope guard for the global menu maker: the setter returns the maker it replaces, and the
// destructor puts that one back, so later tests see the earlier state.
class TestMenuMaker {
public:
    TestMenuMaker() : previous_(VSetResourceMenuMaker(MenuOfIds)) {}
    ~TestMenuMaker() { VSetResourceMenuMaker(previous_); }

private:
    VResourceMenuMaker previous_;
};

class Command : public testing::Test, protected Fixture {
protected:
    Command() { command.m_db = &db; }

    // A table list of three records shown in a list control.
    VListCtrl* ListOfThree() {
        const int list = db.CreateTable(kItemTable, kItemTable, "Items", true, 16);
        for (const char* name : {"Cascade", "Citra", "Mosaic"})
            KData(&db, list).AddItem(NewItem(name));
        // The panel is the parent and destroys the control along with its other children, so
        // callers must not delete it.
        return new VListCtrl(KData(&db, list), nullptr, panel, wxID_ANY);
    }
    // Reads the id from the command at each call, so it gives the list made last. The cast is
    // needed because KData takes a non-const database and this method is const.
    KData Selection() const { return KData(const_cast<KDb*>(&db), command.m_selection_list_id); }

    KCommand command;
};

}  // namespace

TEST_F(Command, SelectionFromAPreviewViewIsThePreviewedRecord) {
    auto* view = new VView(panel, wxID_ANY);
    view->SetViewKind(VVIEW_PREVIEW);
    view->SetRecordId(record.GetId());
    command.m_view = view;
    command.m_list_ctrl = ListOfThree();  // a preview does not look at lists

    VMakeSelectionList(command);
    EXPECT_EQ(command.m_selected_count, 1);
    EXPECT_EQ(command.m_record_id, record.GetId());
    ASSERT_TRUE(Selection().IsList());
    EXPECT_EQ(Selection().GetText(K_LIST_NAME), "Selections");
    ASSERT_EQ(Selection().GetItemCount(), 1);
    EXPECT_EQ(Selection().GetItem(0), record.GetId());
    EXPECT_EQ(Selection().GetInt(K_LIST_TYPE), kTable);

    // The first id is kept aside because the next call overwrites it in the command.
    const int first = command.m_selection_list_id;
    VMakeSelectionList(command);
    EXPECT_NE(command.m_selection_list_id, first) << "each call builds a new list";
    EXPECT_TRUE(KData(&db, first).IsList()) << "the old one stays in the database";
}

TEST_F(Command, SelectionFromAListIsItsSelectedRows) {
    VListCtrl* list = ListOfThree();
    // With false the row is added to the selection; the later call with true replaces the
    // selection by that one row.
    list->SelectRow(0, false);
    list->SelectRow(2, false);
    command.m_view = new VView(panel, wxID_ANY);  // no preview
    command.m_list_ctrl = list;
    command.m_selected_count = 2;

    VMakeSelectionList(command);
    ASSERT_EQ(Selection().GetItemCount(), 2);
    KData shown(&db, list->GetSourceListId());
    // Rows 0 and 2 of the shown list become items 0 and 1, so the order is kept and the gap
    // closes.
    EXPECT_EQ(Selection().GetItem(0), shown.GetItem(0));
    EXPECT_EQ(Selection().GetItem(1), shown.GetItem(2));
    EXPECT_EQ(Selection().GetInt(K_LIST_OWNDATA), 0) << "the records stay in their table";

    list->SelectRow(1, true);
    // The selected count is still 2 here while one row is selected. The new list has one item, as
    // its content follows the control's rows and not the count.
    VMakeSelectionList(command);
    ASSERT_EQ(Selection().GetItemCount(), 1);
    EXPECT_EQ(Selection().GetItem(0), shown.GetItem(1));
}

// The sidebar's tree and a calendar entry give their one record without a list.
TEST_F(Command, ACommandNamingOneRecordWithoutAListHasThatRecordSelected) {
    command.m_record_id = record.GetId();
    command.m_selected_count = 1;
    ASSERT_TRUE(VHasSelection(command));
    VMakeSelectionList(command);
    ASSERT_EQ(Selection().GetItemCount(), 1);
    EXPECT_EQ(Selection().GetItem(0), record.GetId());
    EXPECT_EQ(Selection().GetInt(K_LIST_TYPE), kTable);

    KCommand gone;
    gone.m_db = &db;
    // An offset far beyond the few records of this test gives an id that belongs to none of them.
    gone.m_record_id = record.GetId() + 1000;
    gone.m_selected_count = 1;
    EXPECT_FALSE(VHasSelection(gone)) << "a record no longer there is no selection";
}

TEST_F(Command, SelectionWithoutItsSourcesIsAFailedAssertionAndNoList) {
    auto* preview = new VView(panel, wxID_ANY);
    preview->SetViewKind(VVIEW_PREVIEW);
    VListCtrl* list = ListOfThree();
    struct Case {
        const char* what;
        KDb* db;
        VDocumentView* view;
        VListCtrl* listCtrl;
        int count;
    };
    const Case cases[] = {
        {"no database", nullptr, nullptr, list, 1},
        {"no database behind a preview", nullptr, preview, nullptr, 0},
        {"no list control", &db, nullptr, nullptr, 1},
        {"nothing selected", &db, nullptr, list, 0},
        {"a preview without a record", &db, preview, nullptr, 0},
    };
    // Each case starts from a fresh command with 77 as its list id, a marker that must survive the
    // failed call. The report collector is also created per case, so exactly one assertion is
    // expected from each.
    for (const Case& c : cases) {
        KCommand failing;
        failing.m_db = c.db;
        failing.m_view = c.view;
        failing.m_list_ctrl = c.listCtrl;
        failing.m_selected_count = c.count;
        failing.m_selection_list_id = 77;
        ExpectReports reports;
        VMakeSelectionList(failing);
        EXPECT_EQ(reports.Asserts(), 1) << c.what;
        EXPECT_EQ(failing.m_selection_list_id, 77) << c.what;
    }
}

TEST_F(Command, PopupOpensBelowItsSourceOrAtAFixedPointOfTheTopWindow) {
    auto* control = new wxPanel(panel, wxID_ANY, wxPoint(10, 20), wxSize(80, 24));
    wxWindow* parent = nullptr;

    // The null parent doubles as the answer that the menu has nowhere to open.
    VPopupPoint at = VCommandPopupPosition(command, false, parent);
    EXPECT_EQ(parent, nullptr) << "no top-level window";

    command.m_top_window = frame;
    at = VCommandPopupPosition(command, false, parent);
    EXPECT_EQ(parent, frame);
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 100);

    command.m_source_window = control;
    at = VCommandPopupPosition(command, false, parent);
    EXPECT_EQ(parent, panel) << "the source's parent";
    // The menu starts 26 pixels left of the source's right edge: 10 + 80 - 26 = 64. Its top is the
    // source's bottom, 20 + 24 = 44, or with the flag set the source's top, 20.
    EXPECT_EQ(at.x, 64);
    EXPECT_EQ(at.y, 44) << "just below the source";
    at = VCommandPopupPosition(command, true, parent);
    EXPECT_EQ(at.x, 64);
    EXPECT_EQ(at.y, 20);

    auto* button = new VButton(panel, wxID_ANY, "Add", wxPoint(10, 20), wxSize(200, 24));
    command.m_source_window = button;
    at = VCommandPopupPosition(command, true, parent);
    // The button is 200 pixels wide, but its width does not count here: the label's width plus 73
    // stands in for it before the 26 are taken off.
    EXPECT_EQ(at.x, 10 + button->GetLabelSize().x + 73 - 26) << "a button counts its label";
    EXPECT_GT(button->GetLabelSize().x, 0);
    button->SetLabel(wxString());
    EXPECT_EQ(button->GetLabelSize().x, 0);

    command.m_source_window = frame;  // a window without parent opens in the top window
    VCommandPopupPosition(command, true, parent);
    EXPECT_EQ(parent, frame);
}

TEST_F(Command, PopupNeedsATopWindowAndAMenuAndAnswersTheToolkitsResult) {
    EXPECT_FALSE(VPopupMenu(command, kMenuIds, false, "Edit")) << "no top-level window";
    command.m_top_window = frame;
    // The top window is now set, so this call gets past that condition and fails for want of a
    // menu.
    EXPECT_FALSE(VPopupMenu(command, kMenuIds, false, "Edit")) << "no menu maker installed";

    TestMenuMaker maker;
    command.m_source_window = new wxPanel(panel, wxID_ANY, wxPoint(10, 200), wxSize(80, 24));
    int opened = 0;
    panel->Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& event) {
        ++opened;
        // The popup call returns only when the menu closes, so the Escape key has to be queued
        // from inside the open event; otherwise the test would wait for a user.
        wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });  // the user closes it
        event.Skip();
    });
    EXPECT_TRUE(VPopupMenu(command, kMenuIds, false, "Edit"));
    EXPECT_EQ(opened, 1);
}

TEST(VPopupMenuPosition, OpensBelowTheSourceOrAtAFixedPoint) {
    struct Case {
        bool hasSource;
        VPopupAnchor source;
        bool atTop;
        int x;
        int y;
    };
    const Case cases[] = {
        {false, {}, false, 100, 100},
        {false, {}, true, 100, 100},
        {true, {10, 20, 80, 24}, false, 64, 44},  // the menu's top meets the control's bottom
        {true, {10, 20, 80, 24}, true, 64, 20},
        {true, {0, 0, 153, 30}, false, 127, 30},  // a button: label width 80 + 73
    };
    for (const Case& c : cases) {
        // A null source selects the fixed point, whatever the flag says.
        const VPopupPoint at = VPopupMenuPosition(c.hasSource ? &c.source : nullptr, c.atTop);
        EXPECT_EQ(at.x, c.x) << c.source.left << "," << c.source.top;
        EXPECT_EQ(at.y, c.y) << c.source.left << "," << c.source.top;
    }
}
