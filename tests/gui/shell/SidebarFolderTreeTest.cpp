// The recipes' folder tree atop the sidebar as a brewer uses it: a click
// opens a folder, a drag does not, and the right click's menu makes,
// renames and deletes folders.
#include <gtest/gtest.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/views/VTreeView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYViewLists.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/ListCells.h"
#include "support/gui/MainWindowFixture.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"

namespace {

// The main window under the program's router, the recipes holding folders
// "Ales" and "Lagers".
class SidebarFolderTree : public MainWindowFixture {
protected:
    void SetUp() override {
        programRouter_ = true;
        MainWindowFixture::SetUp();
        KDb& db = document_->m_db;
        recipes_ = KData(&db, db.GetTableList(TABLE_RECIPE));
        ales_ = KData(&db, NewRecipeFolder(&db, "Ales", recipes_.GetId()));
        lagers_ = KData(&db, NewRecipeFolder(&db, "Lagers", recipes_.GetId()));
        ShowMainWindow();
        tree_ = frame_->GetFolderTree()->GetTree();
        tree_->Reload();
    }
    int ShownListId() const {
        const VListCtrl* list = ShownList();
        return list ? list->GetSourceListId() : 0;
    }
    std::vector<wxString> FolderNames(const KData& folder) const {
        std::vector<wxString> names;
        for (int id : folder.GetItemIds())
            if (KData(folder.GetDb(), id).IsList())
                names.push_back(KData(folder.GetDb(), id).TGetName());
        return names;
    }

    KData recipes_, ales_, lagers_;
    VTreeCtrl* tree_ = nullptr;
};

}  // namespace

// A press that becomes a drag opens nothing; a click opens the folder; a
// recipe dropped on a folder's row of the list moves into it.
TEST_F(SidebarFolderTree, AClickOpensAFolderADragDoesNotAndARecordDropMovesIntoIt) {
    const int pils = AddRecipe("Pils");
    ASSERT_EQ(ShownListId(), recipes_.GetId());
    ASSERT_TRUE(ZyDrag(tree_, ZyTreeItemPoint(tree_, "Lagers (0)"), ShownList(), wxPoint(200, 10),
                       ZyDragEnd::CancelWithEscape));
    ZyRunPendingEvents();
    EXPECT_EQ(ShownListId(), recipes_.GetId()) << "the dragged folder did not open";

    VListCtrl* list = ShownList();
    const long alesRow = RowOf(list, ales_.GetId());
    ASSERT_GE(alesRow, 0);
    // The drop waits until the list offers Ales's row as where it goes.
    const auto overAles = ZyDropHighlightsOn(list, alesRow);
    ASSERT_TRUE(ZyDrag(list, ZyListRowPoint(list, RowOf(list, pils)), list, ZyListRowPoint(list, alesRow),
                       ZyDragEnd::Drop, overAles));
    EXPECT_TRUE(ZyPumpUntil([&] { return ales_.IndexOf(pils) >= 0; })) << "the recipe moved into the folder";

    ASSERT_TRUE(ZyClickTreeItem(tree_, "Lagers (0)"));
    EXPECT_TRUE(ZyPumpUntil([&] { return ShownListId() == lagers_.GetId(); }));
}

TEST_F(SidebarFolderTree, ItsMenuMakesRenamesAndDeletesFoldersAndUndoTakesBackRenameAndDelete) {
    VSetOptionInt(OPT_CONFIRM_DELETE, 1);
    {
        ScriptPrompts prompts;
        prompts.Text("Sours");
        ASSERT_TRUE(ZyRightClickTreeItem(tree_, "Ales (0)", CMD_NEW_FOLDER));
        ASSERT_TRUE(ZyPumpUntil([&] { return FolderNames(ales_).size() == 1; }));
        EXPECT_EQ(FolderNames(ales_), (std::vector<wxString>{"Sours"}));
        ASSERT_TRUE(ZyPumpUntil([&] { return tree_->FindItemById(ales_.GetId()).IsOk(); }));
        EXPECT_EQ(tree_->GetItemText(tree_->FindItemById(ales_.GetId())), "Ales (1)");
    }
    {
        ScriptPrompts prompts;
        prompts.Text("Pale Ales");
        ASSERT_TRUE(ZyRightClickTreeItem(tree_, "Ales (1)", CMD_RENAME));
        ASSERT_TRUE(ZyPumpUntil([&] { return ales_.TGetName() == "Pale Ales"; }));
    }
    {
        ScriptPrompts prompts;
        prompts.Message(wxYES);
        ASSERT_TRUE(ZyRightClickTreeItem(tree_, "Sours (0)", CMD_DELETE));
        ASSERT_TRUE(ZyPumpUntil([&] { return FolderNames(ales_).empty(); }));
        EXPECT_EQ(prompts.Messages().size(), 1u) << "asked first";
    }
    ZySaveScreenshot(frame_.get());

    ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_UNDO));
    EXPECT_TRUE(ZyPumpUntil([&] { return FolderNames(ales_) == std::vector<wxString>{"Sours"}; }));
    ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_UNDO));
    EXPECT_TRUE(ZyPumpUntil([&] { return ales_.TGetName() == "Ales"; }));
}
