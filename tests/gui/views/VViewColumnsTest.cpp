/*
 * Drives the column chooser of a table view and checks where its result goes. Two tabs show the
 * same table; a helper opens the chooser from one of them, runs a script on the modal dialog and
 * returns the view's answer. The tests then compare the fixture's column set with the widths the
 * lists have on screen after OK, and check that Cancel leaves the set alone.
 */
#include <gtest/gtest.h>

#include <wx/listbox.h>

#include "VLib/gui/boxes/VFieldChooser.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/TableViewFixture.h"

namespace {

class ChooseColumns : public testing::Test, protected TableViewFixture {
protected:
    ChooseColumns() {
        resources.Set(alltypes::ItemName, K_RES_COLUMN_NAME, "Name");
        resources.Set(alltypes::ItemAmount, K_RES_COLUMN_NAME, "Amount");
        first = NewTab();
        second = NewTab();
    }
    // Runs the view's chooser, driving it; answers what ChooseColumns did.
    bool Choose(VView* view, const std::function<void(VFieldChooser&)>& drive) {
        bool changed = false;
        // The drive callback runs while ChooseColumns is still inside the dialog, so it has to end
        // with a button that closes it. The reference cast throws std::bad_cast if another kind of
        // dialog opens.
        EXPECT_TRUE(ZyDriveNextModal([&] { changed = view->ChooseColumns(); },
                                     [&](wxDialog& dialog) { drive(dynamic_cast<VFieldChooser&>(dialog)); }));
        return changed;
    }
    static std::vector<int> Widths(VView* view) {
        VListCtrl* list = view->GetTablePanel()->GetList();
        std::vector<int> widths;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            widths.push_back(list->GetColumnWidth(column));
        return widths;
    }

    VView* first;
    VView* second;
};

}  // namespace

TEST_F(ChooseColumns, OkChangesEveryListOfTheTableAndCancelNothing) {
    // The test needs a width that rounding changes: 100 comes back as 96 after OK, so a plain copy
    // would be noticed.
    columns.SetWidth(0, 100);
    EXPECT_TRUE(Choose(first, [](VFieldChooser& chooser) {
        EXPECT_EQ(chooser.GetAvailable(), (std::vector<int>{alltypes::ItemAmount})) << "the shown field is left out";
        chooser.GetAvailableList()->SetSelection(0);
        ZyClickButton(&chooser, VFieldChooser::kAdd);
        ZyClickButton(&chooser, wxID_OK);
    }));
    EXPECT_EQ(columns.GetColumnCount(), 2);
    EXPECT_EQ(Widths(first), (std::vector<int>{96, 80})) << "the old column keeps its width in whole units";
    EXPECT_EQ(Widths(second), Widths(first)) << "the other view of the table follows";

    EXPECT_FALSE(Choose(second, [](VFieldChooser& chooser) {
        // The removal is pending when Cancel ends the dialog, so the unchanged columns below show
        // that nothing is written before OK.
        chooser.GetChosenList()->SetSelection(0);
        ZyClickButton(&chooser, VFieldChooser::kRemove);
        ZyClickButton(&chooser, wxID_CANCEL);
    }));
    EXPECT_EQ(columns.GetColumnCount(), 2);
    EXPECT_EQ(columns.GetFieldId(0), alltypes::ItemName);
}

TEST_F(ChooseColumns, AnEmptyChoiceKeepsTheFirstColumnAtItsWidth) {
    columns.AddColumn(alltypes::ItemAmount, 12);
    EXPECT_TRUE(Choose(first, [](VFieldChooser& chooser) {
        // Row 0 is selected twice because the second field moves up once the first is gone.
        for (int i = 0; i < 2; ++i) {
            chooser.GetChosenList()->SetSelection(0);
            ZyClickButton(&chooser, VFieldChooser::kRemove);
        }
        EXPECT_TRUE(chooser.GetChosen().empty());
        ZyClickButton(&chooser, wxID_OK);
    }));
    ASSERT_EQ(columns.GetColumnCount(), 1);
    EXPECT_EQ(columns.GetFieldId(0), alltypes::ItemName);
    EXPECT_EQ(columns.GetWidth(0), 160);
    EXPECT_EQ(Widths(second), (std::vector<int>{160}));
}
