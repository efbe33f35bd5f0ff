// A brew logged from the Recipes view: the "Brew Log" folder shows in the
// sidebar's tree at once, and the brewed recipe stays selected.
#include <gtest/gtest.h>

#include "VLib/core/data/KData.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VTreeCtrl.h"
#include "VLib/gui/views/VTreeView.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/shell/ZYFrame.h"
#include "support/gui/RecipesWindowFixture.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"

namespace {

using BrewLogWindow = RecipesWindowFixture;

// The record of the one selected row; 0 for none or many.
int SelectedRecord(VListCtrl& list) {
    if (list.GetSelectedItemCount() != 1)
        return 0;
    return list.GetRecordId(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

// The folder the tree shows under that name, counted ("Brew Log (1)").
bool TreeShows(VTreeCtrl& tree, const wxString& name) {
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = tree.GetRootItem();
    for (wxTreeItemId item = tree.GetFirstChild(root, cookie); item.IsOk(); item = tree.GetNextChild(root, cookie))
        if (tree.GetItemText(item).StartsWith(name + " ("))
            return true;
    return false;
}

TEST_F(BrewLogWindow, TheBrewLogFolderShowsAtOnceAndTheBrewedRecipeStaysSelected) {
    AddRecipe("First Ale");
    const KData brewed = AddRecipe("Brewed Ale");
    AddRecipe("Third Ale");
    SelectRecipe(brewed);
    VListCtrl& list = *recipes_->GetTablePanel()->GetList();
    ASSERT_EQ(SelectedRecord(list), brewed.GetId());
    VTreeCtrl& tree = *frame_->GetFolderTree()->GetTree();
    ASSERT_FALSE(TreeShows(tree, "Brew Log"));

    ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_ADD_TO_BREW_LOG));
    EXPECT_TRUE(ZyWaitFor("the Brew Log folder in the tree", [&] { return TreeShows(tree, "Brew Log"); }));
    ZySaveScreenshot(frame_.get(), "after-brew-log");
    EXPECT_EQ(frame_->GetActiveView(), recipes_);
    EXPECT_EQ(SelectedRecord(list), brewed.GetId()) << "the selection stays on the brewed recipe";
}

}  // namespace
