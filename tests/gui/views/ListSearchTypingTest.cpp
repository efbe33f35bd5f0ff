#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <wx/srchctrl.h>

#include "VLib/core/data/VListColumns.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "support/gui/EventPump.h"
#include "support/gui/RecipesWindowFixture.h"
#include "support/gui/UserInput.h"

namespace {

class ListSearchTyping : public RecipesWindowFixture {
protected:
    void SetUp() override {
        RecipesWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* name : {"Amber Ale", "Black IPA", "Pale Ale", "Blackberry Wheat", "Black Lager", "Stout"})
            AddRecipe(name);
        recipes_->Refresh(nullptr);
        ZyRunPendingEvents();
        list = recipes_->GetTablePanel()->GetList();
        search = recipes_->GetTablePanel()->GetTitle()->GetSearchControl();
        ASSERT_NE(search, nullptr);
    }
    int NameColumn() const {
        const VListColumns* columns = list->GetColumns();
        for (int column = 0; column < columns->GetColumnCount(); ++column)
            if (columns->GetFieldId(column) == RECIPE_NAME)
                return column;
        ADD_FAILURE() << "no name column";
        return 0;
    }
    std::vector<wxString> ShownNames() const {
        std::vector<wxString> names;
        for (long row = 0; row < list->GetItemCount(); ++row)
            names.push_back(list->GetCellText(row, NameColumn()));
        return names;
    }
    wxString SelectedName() const {
        const int row = list->GetFirstSelectedIndex();
        return row < 0 ? wxString() : list->GetCellText(row, NameColumn());
    }
    // The box takes the keyboard (a click does not reach GTK's native
    // search entry), then each key is typed as the brewer types it.
    bool TypeIntoSearch(const wxString& text) {
        if (wxWindow::FindFocus() != search)
            search->SetFocus();
        return ZyWaitFor("the search box takes the keys", [this] { return wxWindow::FindFocus() == search; }) &&
               ZyType(text);
    }
    bool WaitForRows(const std::vector<wxString>& names) {
        return ZyWaitFor("the rows of the search", [&] { return ShownNames() == names; });
    }

    VListCtrl* list = nullptr;
    wxSearchCtrl* search = nullptr;
};

}  // namespace

// Keys typed into a list's search box narrow its rows key by key, in the
// order the brewer sorted them, with the first selected; a refill of the
// list after a change keeps the row the brewer then clicked, which Return
// opens.
TEST_F(ListSearchTyping, KeysNarrowTheSortedRowsAndTheClickedRowOpensWithReturn) {
    const VListColumns* columns = list->GetColumns();
    for (int click = 0; click < 2 && (columns->GetSortColumn() != NameColumn() || columns->IsSortAscending()); ++click)
        list->OnColumnClick(NameColumn());
    const std::vector<wxString> all = ShownNames();
    ASSERT_TRUE(std::is_sorted(all.rbegin(), all.rend())) << "sorted by name, descending";

    ASSERT_TRUE(TypeIntoSearch("bla"));
    ASSERT_TRUE(WaitForRows({"Blackberry Wheat", "Black Lager", "Black IPA"})) << search->GetValue();
    EXPECT_EQ(SelectedName(), "Blackberry Wheat") << "the first row selected";
    ASSERT_TRUE(TypeIntoSearch("ck l"));
    ASSERT_TRUE(WaitForRows({"Black Lager"})) << search->GetValue();
    ASSERT_TRUE(ZyPressKey(WXK_BACK));
    ASSERT_TRUE(ZyPressKey(WXK_BACK));
    ASSERT_TRUE(WaitForRows({"Blackberry Wheat", "Black Lager", "Black IPA"})) << search->GetValue();

    ASSERT_TRUE(ZyClickListRow(list, 2));
    ASSERT_TRUE(ZyWaitFor("the clicked row selected", [this] { return SelectedName() == "Black IPA"; }));
    recipes_->Refresh(nullptr);  // as after any change of the document
    ZyRunPendingEvents();
    EXPECT_EQ(ShownNames(), (std::vector<wxString>{"Blackberry Wheat", "Black Lager", "Black IPA"}));
    EXPECT_EQ(SelectedName(), "Black IPA") << "the selection survives the refill";

    ASSERT_TRUE(ZyPressKey(WXK_RETURN));
    const int blackIpa = list->GetRecordId(2);
    EXPECT_TRUE(ZyWaitFor("the editor of the selected recipe",
                          [&] { return document_->FindView(TABLE_RECIPE, blackIpa, VFIND_RECORD) != nullptr; }));
}

// A double click opens a row of a narrowed list: the row the list shows
// there, not the row that stood there before the search.
TEST_F(ListSearchTyping, ADoubleClickOpensTheRowShownAfterTheSearch) {
    ASSERT_TRUE(TypeIntoSearch("lack"));
    ASSERT_TRUE(ZyWaitFor("the rows of the search", [this] { return list->GetItemCount() == 3; }));
    const std::vector<wxString> names = ShownNames();
    for (const wxString& name : names)
        EXPECT_TRUE(name.StartsWith("Black")) << name;
    ASSERT_TRUE(ZyDoubleClickListRow(list, 1));
    const int second = list->GetRecordId(1);
    EXPECT_TRUE(ZyWaitFor("the editor of the double-clicked recipe", [&] {
        return document_->FindView(TABLE_RECIPE, second, VFIND_RECORD) != nullptr;
    })) << names[1];
}
