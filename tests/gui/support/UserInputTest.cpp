// The real-input helpers: each one's input reaches the program through the
// display and the window manager, and a helper whose input arrives nowhere
// fails with a screenshot instead of waiting.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

#include <wx/button.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include "support/gui/EventPump.h"
#include "support/gui/UserInput.h"

namespace {

// Records what a drag brings over it and drops on it.
class RecordingDropTarget : public wxTextDropTarget {
public:
    int dragOvers = 0;
    wxDragResult lastOffer = wxDragNone;
    std::vector<wxString> dropped;

    wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult offer) override {
        ++dragOvers;
        lastOffer = offer;
        return offer;
    }
    bool OnDropText(wxCoord, wxCoord, const wxString& text) override {
        dropped.push_back(text);
        return true;
    }
};

// A frame of ordinary controls: a list of ten rows beside a tree, a text
// field, a button and a drop area.
class UserInput : public testing::Test {
protected:
    void SetUp() override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Input", wxPoint(100, 100), wxSize(900, 600));
        auto* panel = new wxPanel(frame_);
        list_ = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(300, 200), wxLC_REPORT);
        list_->AppendColumn("Recipe", wxLIST_FORMAT_LEFT, 250);
        for (int row = 0; row < 30; ++row)
            list_->InsertItem(row, wxString::Format("Recipe %d", row));
        tree_ = new wxTreeCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(250, 200));
        const wxTreeItemId root = tree_->AddRoot("Recipes");
        const wxTreeItemId ales = tree_->AppendItem(root, "Ales");
        tree_->AppendItem(ales, "Pale Ale");
        tree_->AppendItem(root, "Lagers");
        text_ = new wxTextCtrl(panel, wxID_ANY);
        button_ = new wxButton(panel, wxID_ANY, "Press");
        dropArea_ = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(200, 150), wxBORDER_SIMPLE);
        dropTarget_ = new RecordingDropTarget;
        dropArea_->SetDropTarget(dropTarget_);

        auto* top = new wxBoxSizer(wxHORIZONTAL);
        top->Add(list_, 0, wxALL, 8);
        top->Add(tree_, 0, wxALL, 8);
        top->Add(dropArea_, 0, wxALL, 8);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(top);
        sizer->Add(text_, 0, wxEXPAND | wxALL, 8);
        sizer->Add(button_, 0, wxALL, 8);
        panel->SetSizer(sizer);
        frame_->Show();
        ASSERT_TRUE(ZyPumpUntil([this] { return frame_->IsActive(); }, 10000))
            << "the window manager activates a new window";
    }

    void TearDown() override {
        if (frame_)
            frame_->Destroy();
        ZyRunPendingEvents();
    }

    std::vector<long> SelectedRows() const {
        std::vector<long> rows;
        for (long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
             row = list_->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            rows.push_back(row);
        return rows;
    }

    // Rows start their drag with the row's text, moved unless Ctrl asks for a
    // copy (the toolkit's own default is a copy).
    void DragRowsAsText() {
        list_->Bind(wxEVT_LIST_BEGIN_DRAG, [this](wxListEvent& event) {
            wxTextDataObject data(list_->GetItemText(event.GetIndex()));
            wxDropSource source(data, list_);
            dragResult_ = source.DoDragDrop(wxDrag_DefaultMove);
        });
    }

    // A pop-up menu over the list as the program's lists show theirs: an
    // entry, a separator, a disabled entry, a submenu, a last entry. As
    // theirs, the list makes a right-pressed row its current one first: the
    // toolkit's list takes a press while it has no current row (it gets one
    // with the focus, which may stay with the panel) as a press beside its
    // rows, and then once more as a press on the row, two menus for a click.
    void PopUpMenuOnRightClick() {
        list_->GetTargetWindow()->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
            int flags = 0;
            const long row = list_->HitTest(event.GetPosition(), flags);
            if (row >= 0)
                list_->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
            event.Skip();
        });
        list_->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent&) {
            wxMenu menu;
            menu.Append(201, "Open");
            menu.AppendSeparator();
            menu.Append(202, "Rename");
            menu.Enable(202, false);
            auto* more = new wxMenu;
            more->Append(211, "Export");
            more->Append(212, "Print");
            menu.AppendSubMenu(more, "More");
            menu.Append(203, "Delete");
            list_->PopupMenu(&menu);
        });
        list_->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { chosen_.push_back(event.GetId()); });
    }

    wxWeakRef<wxFrame> frame_;
    wxListCtrl* list_ = nullptr;
    wxTreeCtrl* tree_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    wxButton* button_ = nullptr;
    wxPanel* dropArea_ = nullptr;
    RecordingDropTarget* dropTarget_ = nullptr;
    wxDragResult dragResult_ = wxDragError;
    std::vector<int> chosen_;
};

}  // namespace

TEST_F(UserInput, ClickedListRowsAreSelectedAsTheUserSeesThem) {
    std::vector<long> activated;
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [&](wxListEvent& event) { activated.push_back(event.GetIndex()); });

    ASSERT_TRUE(ZyClickListRow(list_, 2));
    EXPECT_EQ(SelectedRows(), std::vector<long>{2});
    // A row below the visible ones is scrolled into view first.
    ASSERT_TRUE(ZyClickListRow(list_, 25, wxMOD_CONTROL));
    EXPECT_EQ(SelectedRows(), (std::vector<long>{2, 25}));
    ASSERT_TRUE(ZyClickListRow(list_, 4));
    EXPECT_EQ(SelectedRows(), std::vector<long>{4});
    EXPECT_TRUE(activated.empty()) << "single clicks kept apart are no double click";

    ASSERT_TRUE(ZyDoubleClickListRow(list_, 7));
    EXPECT_EQ(activated, std::vector<long>{7});
}

TEST_F(UserInput, ClickedTreeItemsAreSelectedAndDoubleClicksActivateThem) {
    std::vector<wxString> activated;
    tree_->Bind(wxEVT_TREE_ITEM_ACTIVATED,
                [&](wxTreeEvent& event) { activated.push_back(tree_->GetItemText(event.GetItem())); });
    tree_->CollapseAll();

    ASSERT_TRUE(ZyClickTreeItem(tree_, "Pale Ale")) << "its folder is expanded to reach it";
    EXPECT_EQ(tree_->GetItemText(tree_->GetSelection()), "Pale Ale");
    ASSERT_TRUE(ZyClickTreeItem(tree_, "Lagers"));
    EXPECT_EQ(tree_->GetItemText(tree_->GetSelection()), "Lagers");
    ASSERT_TRUE(ZyDoubleClickTreeItem(tree_, "Pale Ale"));
    EXPECT_EQ(activated, std::vector<wxString>{"Pale Ale"});
}

TEST_F(UserInput, AChosenPopUpMenuEntryArrivesAsItsCommand) {
    PopUpMenuOnRightClick();
    // Past a separator and a disabled entry, and into a submenu.
    ASSERT_TRUE(ZyRightClickListRow(list_, 1, 203));
    ASSERT_TRUE(ZyRightClickListRow(list_, 3, 212));
    ASSERT_TRUE(ZyRightClickListRow(list_, 2, 201));
    EXPECT_EQ(chosen_, (std::vector<int>{203, 212, 201}));
    EXPECT_EQ(SelectedRows(), std::vector<long>{2}) << "the right-clicked row";

    // Without an entry to choose, the menu is closed and nothing is chosen.
    ASSERT_TRUE(ZyRightClickListRow(list_, 4));
    EXPECT_EQ(chosen_.size(), 3u);
}

TEST_F(UserInput, AMenuEntryThatCannotBeChosenFailsTheStep) {
    PopUpMenuOnRightClick();
    EXPECT_NONFATAL_FAILURE(ZyRightClickListRow(list_, 1, 202), "disabled");
    EXPECT_NONFATAL_FAILURE(ZyRightClickListRow(list_, 1, 299), "no entry 299");
    EXPECT_TRUE(chosen_.empty());
    ASSERT_TRUE(ZyClickListRow(list_, 5)) << "the menus were closed";
}

TEST_F(UserInput, AClickThatOpensASecondMenuFailsTheStep) {
    list_->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent&) {
        for (int shown = 0; shown < 2; ++shown) {
            wxMenu menu;
            menu.Append(201, "Open");
            list_->PopupMenu(&menu);
        }
    });
    EXPECT_NONFATAL_FAILURE(ZyRightClickListRow(list_, 1, 201), "a second menu opened");
    ASSERT_TRUE(ZyClickListRow(list_, 5)) << "the second menu was closed";
}

TEST_F(UserInput, DraggedRowsReachTheDropTarget) {
    DragRowsAsText();
    const struct {
        ZyDragEnd end;
        long row;
        wxDragResult offered;
        std::vector<wxString> dropped;
    } cases[] = {
        {ZyDragEnd::Drop, 3, wxDragMove, {"Recipe 3"}},
        {ZyDragEnd::DropWithCtrl, 5, wxDragCopy, {"Recipe 5"}},
        {ZyDragEnd::CancelWithEscape, 6, wxDragMove, {}},
    };
    for (const auto& drag : cases) {
        SCOPED_TRACE(static_cast<int>(drag.end));
        dropTarget_->dragOvers = 0;
        dropTarget_->dropped.clear();
        ASSERT_TRUE(ZyDrag(list_, ZyListRowPoint(list_, drag.row), dropArea_, wxPoint(100, 75), drag.end,
                           [this] { return dropTarget_->dragOvers; }));
        EXPECT_GT(dropTarget_->dragOvers, 0) << "the target saw the drag pass over it";
        EXPECT_EQ(dropTarget_->lastOffer, drag.offered);
        EXPECT_EQ(dropTarget_->dropped, drag.dropped);
        EXPECT_EQ(dragResult_, drag.dropped.empty() ? wxDragCancel : drag.offered);
    }
}

TEST_F(UserInput, TypedKeysReachTheFocusedTextControl) {
    ASSERT_TRUE(ZyClick(text_));
    ASSERT_TRUE(ZyType("Pale Ale 5.2% (Batch #3)"));
    EXPECT_EQ(text_->GetValue(), "Pale Ale 5.2% (Batch #3)");
    ASSERT_TRUE(ZyPressKey(WXK_BACK));
    ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));  // selects all
    ASSERT_TRUE(ZyType("IPA"));
    EXPECT_EQ(text_->GetValue(), "IPA");
}

TEST_F(UserInput, ScreenLevelInputReachesWhateverWindowIsThere) {
    int presses = 0;
    button_->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++presses; });
    // Once a click has arrived, the window stands where the program thinks it does.
    ASSERT_TRUE(ZyClick(text_));
    const wxRect rect = button_->GetScreenRect();
    ASSERT_TRUE(ZyClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
    EXPECT_TRUE(ZyWaitFor("button pressed", [&] { return presses == 1; }));

    ASSERT_TRUE(ZyClick(text_));
    ASSERT_TRUE(ZyTypeAnywhere("Stout"));
    ASSERT_TRUE(ZyPressKeyAnywhere(WXK_HOME));
    ASSERT_TRUE(ZyTypeAnywhere("Dry "));
    EXPECT_TRUE(ZyWaitFor("text typed", [this] { return text_->GetValue() == "Dry Stout"; }));
}

TEST_F(UserInput, TheWindowManagersCloseReachesTheWindow) {
    int closes = 0;
    frame_->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        ++closes;
        event.Skip();  // closes as a frame does
    });
    ASSERT_TRUE(ZyCloseAsWindowManager(frame_));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(ZyPumpUntil([this] { return !frame_; })) << "the frame was destroyed";
}

TEST_F(UserInput, InputThatReachesNothingFailsWithAScreenshot) {
    const ZyScopedInputTimeout shortly(1500);
    // A disabled control takes no input.
    button_->Disable();
    EXPECT_NONFATAL_FAILURE(ZyClick(button_), "did not react");
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const wxString shot = wxString::Format("%s/%s.%s-click on wxButton \"Press\" (pointer).png", ZY_SCREENSHOT_DIR,
                                           test->test_suite_name(), test->name());
    EXPECT_TRUE(wxFileName::FileExists(shot)) << shot;
}
