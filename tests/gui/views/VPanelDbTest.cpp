/*
 * Drives the list panel of a table view with synthesised events and checks what reaches the
 * document. An activated row or an open command does not edit at once: it leaves an open pending,
 * and firing the panel's timer sends the edit command with the row's record id and the remembered
 * modifier. The later tests check the search filter, the banner that stands in for the list, and
 * the smallest width that is laid out.
 */
#include <gtest/gtest.h>

#include <wx/srchctrl.h>

#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "support/gui/EventPump.h"
#include "support/gui/TableViewFixture.h"

namespace {

constexpr int kEditItem = 5030;
constexpr int kOpenSelected = 7371;
constexpr int kConnect = 3570;

class TablePanel : public testing::Test, protected TableViewFixture {
protected:
    TablePanel() {
        view = NewTab();
        panel = view->GetTablePanel();
        list = panel->GetList();
    }
    void Activate() {
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
        activated.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(activated);
    }
    void DoubleClick(bool control) {
        // The click goes to the window that draws the rows, not to the list itself, and no
        // activation comes with it: a test sends that through Activate.
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        click.SetControlDown(control);
        click.SetEventObject(list->GetRowsWindow());
        list->GetRowsWindow()->GetEventHandler()->ProcessEvent(click);
        // A real Ctrl double click toggles the row twice and leaves it
        // selected; the lone synthesised event toggles it once.
        list->SelectRow(0, true);
    }
    std::vector<wxString> Rows() const {
        std::vector<wxString> rows;
        for (long row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(list->GetItemText(row));
        return rows;
    }

    VView* view;
    VPanelDb* panel;
    VListCtrl* list;
};

// The open timer fires as an explicit input: the real one never runs here.
TEST_F(TablePanel, ActivationsOpenOnceWithTheModifierOfTheDoubleClick) {
    EXPECT_EQ(list->GetId(), 98);
    EXPECT_EQ(list->GetFirstSelectedIndex(), 0) << "the first row starts selected";
    DoubleClick(true);
    Activate();
    // Two activations before the timer have to merge into one pending open, which the single
    // recorded id confirms.
    Activate();
    EXPECT_TRUE(panel->IsOpenPending());
    EXPECT_TRUE(document.seen.empty()) << "nothing before the timer fires";
    panel->FireOpenTimer();
    EXPECT_FALSE(panel->IsOpenPending());
    ASSERT_EQ(document.SeenIds(), std::vector<int>{kEditItem});
    EXPECT_EQ(document.seen[0].modifier, 952);
    EXPECT_EQ(document.seen[0].recordId, list->GetRecordId(0));

    // No double click precedes this activation, so a modifier other than 0 would be left over from
    // the first open.
    Activate();
    panel->FireOpenTimer();
    ASSERT_EQ(document.seen.size(), 2u);
    EXPECT_EQ(document.seen[1].modifier, 0) << "the modifier is used once";
}

TEST_F(TablePanel, OpenSelectedIsRoutedAndFollowedByOneEdit) {
    wxCommandEvent open(wxEVT_MENU, kOpenSelected);
    panel->GetEventHandler()->ProcessEvent(open);
    EXPECT_EQ(document.SeenIds(), std::vector<int>{kOpenSelected});
    EXPECT_TRUE(panel->IsOpenPending());
    panel->FireOpenTimer();
    EXPECT_EQ(document.SeenIds(), (std::vector<int>{kOpenSelected, kEditItem}));
}

TEST_F(TablePanel, TheSearchBoxFiltersTheRowsAndSelectsTheFirst) {
    wxSearchCtrl* search = panel->GetTitle()->GetSearchControl();
    ASSERT_NE(search, nullptr) << "panel flags 1 show the search box";
    // Row 1 is selected first, so that finding row 0 selected after the filter is the filter's
    // doing and not the starting state.
    list->SelectRow(1, true);
    search->SetValue("pale");
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Pale Ale", "Pale Lager"}));
    EXPECT_EQ(list->GetFirstSelectedIndex(), 0);
    search->SetValue(wxString());
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(TablePanel, TheBannerTakesTheListsPlaceAndItsButtonConnects) {
    panel->SetSize(400, 300);
    const wxRect body = list->GetRect();
    // GetBottom is the last pixel row inside the title, hence the 1: a title 24 high at y 0 ends
    // at 23 and the list starts at 24.
    EXPECT_EQ(body.y, panel->GetTitle()->GetRect().GetBottom() + 1);
    panel->ShowCloudBanner(true);
    EXPECT_FALSE(list->IsShown());
    ASSERT_TRUE(panel->GetBanner()->IsShown());
    EXPECT_EQ(panel->GetBanner()->GetRect(), body);

    wxWindow* button = panel->GetBanner()->FindWindow(kConnect);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, kConnect);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(document.SeenIds(), std::vector<int>{kConnect});

    panel->ShowCloudBanner(false);
    EXPECT_TRUE(list->IsShown());
    EXPECT_FALSE(panel->GetBanner()->IsShown());
}

TEST_F(TablePanel, BelowFortyPixelsNothingMoves) {
    panel->SetSize(400, 300);
    const wxRect title = panel->GetTitle()->GetRect();
    const wxRect rows = list->GetRect();
    panel->SetSize(39, 500);
    wxSizeEvent size(wxSize(39, 500));
    // Calling OnSize directly gives the check a size event whether or not the toolkit has
    // delivered its own for the new size.
    panel->OnSize(size);
    EXPECT_EQ(panel->GetTitle()->GetRect(), title);
    EXPECT_EQ(list->GetRect(), rows);
}

}  // namespace
