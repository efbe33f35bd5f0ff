/*
 * Checks the tree view in its two uses: a tree of database folders and a tree of resource ids. The
 * folder tests build nested folders first and then the view, whose tree reads names, counts and
 * expansion from the stored records. Clicks and keys go through the real display, so the tests
 * wait until the document has recorded the resulting command. Menu commands and drags take the
 * selected or given folder together with its parent, since a folder can be moved only out of a
 * known list.
 */
#include <gtest/gtest.h>

#include <memory>

#include <wx/frame.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/gui/views/VTreeView.h"
#include "support/gui/EventPump.h"
#include "support/gui/TableViewFixture.h"
#include "support/gui/UserInput.h"

using namespace formrecord;

namespace {

constexpr int kEditItem = 5030;
const int kMenu[] = {7456, 7370, -1};

// The items list holding folder "Hoppy" (three records and subfolders
// "Bravo" and "Alpha", which holds "Inner") and a shown folder tree of it.
class FolderTree : public testing::Test, protected TableViewFixture {
protected:
    // The folders are filled before the view is created, so its first display already has them.
    // Bravo is added before Alpha on purpose: the tree has to sort them by name rather than keep
    // the stored order.
    FolderTree() {
        hoppy = Folder(items, "Hoppy");
        for (const char* name : {"IPA", "APA", "NEIPA"})
            hoppy.AddItem(NewItem(name));
        bravo = Folder(hoppy, "Bravo");
        alpha = Folder(hoppy, "Alpha");
        inner = Folder(alpha, "Inner");
        treeFrame = new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxSize(300, 400));
        view = new VTreeView(&document, treeFrame, items, "Items", 0, kMenu);
        tree = view->GetTree();
        EXPECT_TRUE(ZyShowOnScreen(treeFrame));
    }
    ~FolderTree() override {
        // The frame goes while the document and database of the base class still exist, because
        // the view was given a pointer to the document.
        treeFrame->Destroy();
        ZyRunPendingEvents();
    }
    // The parent is taken by value, yet the added item shows up in the caller's folder, as the
    // counts in the tree confirm: a KData is a handle to a stored record.
    KData Folder(KData parent, const wxString& name) {
        KData folder(&db, db.CreateTable(kItemTable, kItemTable, name, true, 16));
        parent.AddItem(folder.GetId());
        return folder;
    }
    // Looks the item up anew each time, because a refill may replace the tree's items and leave a
    // kept wxTreeItemId invalid.
    wxTreeItemId Item(const KData& folder) { return tree->FindItemById(folder.GetId()); }
    std::vector<wxString> ChildCaptions(const KData& folder) {
        std::vector<wxString> captions;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(Item(folder), cookie); child.IsOk();
             child = tree->GetNextChild(Item(folder), cookie))
            captions.push_back(tree->GetItemText(child));
        return captions;
    }

    KData hoppy, bravo, alpha, inner;
    wxFrame* treeFrame;
    VTreeView* view;
    VTreeCtrl* tree;
};

}  // namespace

TEST_F(FolderTree, FoldersShowTheirCountsInNameOrder) {
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Items (4)") << "three records and a folder";
    // A count covers direct items alone: Hoppy has three records plus Bravo and Alpha, which makes
    // 5, and Inner counts for Alpha only.
    EXPECT_EQ(ChildCaptions(items), (std::vector<wxString>{"Hoppy (5)"}));
    EXPECT_EQ(ChildCaptions(hoppy), (std::vector<wxString>{"Alpha (1)", "Bravo (0)"}));
    EXPECT_EQ(ChildCaptions(alpha), (std::vector<wxString>{"Inner (0)"}));
    EXPECT_FALSE(tree->IsBusy());

    std::vector<int> children;
    EXPECT_TRUE(tree->GetChildIds(hoppy.GetId(), children));
    EXPECT_EQ(children, (std::vector<int>{alpha.GetId(), bravo.GetId()}));
    EXPECT_FALSE(tree->GetChildIds(99999, children));
}

TEST_F(FolderTree, ARefillKeepsTheSelectionAndEachFoldersExpansion) {
    // Expanding and collapsing by hand is written to the folder's record at once, which is where a
    // refill finds it again.
    tree->Expand(Item(hoppy));
    tree->Expand(Item(alpha));
    EXPECT_EQ(hoppy.GetInt(K_LIST_EXPANDED), 1);
    tree->Collapse(Item(alpha));
    EXPECT_EQ(alpha.GetInt(K_LIST_EXPANDED), 0);
    EXPECT_TRUE(tree->SelectId(bravo.GetId()));
    EXPECT_TRUE(document.seen.empty()) << "a selection the tree makes itself opens nothing";

    // The new record takes Bravo from 0 to 1, so the caption shows that Fill read the folders
    // afresh.
    bravo.AddItem(NewItem("Porter"));
    // The second pass would catch a first refill that left the right display but disturbed the
    // stored state.
    for (int pass = 0; pass < 2; ++pass) {
        tree->Fill();
        EXPECT_EQ(tree->GetSelectedId(), bravo.GetId());
        EXPECT_EQ(tree->GetSelectedParentId(), hoppy.GetId());
        EXPECT_TRUE(tree->IsExpanded(Item(hoppy)));
        EXPECT_FALSE(tree->IsExpanded(Item(alpha)));
        EXPECT_EQ(tree->GetItemText(Item(bravo)), "Bravo (1)");
    }
    EXPECT_EQ(hoppy.GetInt(K_LIST_EXPANDED), 1) << "the refill wrote nothing back";
    EXPECT_TRUE(document.seen.empty());
    // An unknown id fails and also clears the selection, rather than leaving Bravo selected.
    EXPECT_FALSE(tree->SelectId(99999));
    EXPECT_EQ(tree->GetSelectedId(), 0);
}

// A click opens a folder, the selected one again; Up and Down only walk
// the tree, Enter opens; a selection alone, or while busy, opens nothing.
TEST_F(FolderTree, AClickOrEnterOpensAFolderAndASelectionAloneDoesNot) {
    tree->SelectItem(Item(hoppy));
    EXPECT_TRUE(document.seen.empty());

    ASSERT_TRUE(ZyClickTreeItem(tree, "Hoppy (5)"));
    ASSERT_TRUE(ZyPumpUntil([&] { return document.seen.size() == 1; }));
    EXPECT_EQ(document.seen[0].id, kEditItem);
    EXPECT_EQ(document.seen[0].recordId, hoppy.GetId());
    EXPECT_EQ(document.seen[0].sourceList, items.GetId());
    EXPECT_EQ(document.seen[0].workingList, items.GetId());
    ASSERT_TRUE(ZyClickTreeItem(tree, "Hoppy (5)"));
    ASSERT_TRUE(ZyPumpUntil([&] { return document.seen.size() == 2; })) << "the selected folder opens again";
    EXPECT_EQ(document.seen[1].recordId, hoppy.GetId());

    // With Hoppy open, the next visible item below it is Alpha, its first child by name, and that
    // is where Down must land.
    tree->Expand(Item(hoppy));
    ASSERT_TRUE(ZyPressKey(WXK_DOWN));
    EXPECT_EQ(tree->GetSelectedId(), alpha.GetId());
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(tree));
    ASSERT_TRUE(ZyPressKey(WXK_RETURN));
    ASSERT_TRUE(ZyPumpUntil([&] { return document.seen.size() == 3; }));
    EXPECT_EQ(document.seen[2].recordId, alpha.GetId()) << "only Enter opened";

    tree->SetBusy(true);
    ASSERT_TRUE(ZyClickTreeItem(tree, "Bravo (0)"));
    // Nothing is expected to happen, so there is no condition to wait for. The events have to be
    // run before the busy state ends, or the click could be handled after it and open the folder.
    ZyRunPendingEvents();
    tree->SetBusy(false);
    EXPECT_EQ(document.seen.size(), 3u) << "nothing while busy";
}

TEST_F(FolderTree, MenuCommandsNeedAFolderBelowTheRootAndAnIdOfTheMenu) {
    document.take = true;
    tree->SelectId(tree->GetListId());
    EXPECT_FALSE(view->SendMenuCommand(7370, 0, nullptr)) << "the root is selected";
    EXPECT_TRUE(document.seen.empty());

    tree->SelectId(alpha.GetId());
    EXPECT_TRUE(view->SendMenuCommand(7370, 0, nullptr));
    ASSERT_EQ(document.seen.size(), 1u);
    EXPECT_EQ(document.seen[0].recordId, alpha.GetId());
    // The source list is the parent of the selected folder, Hoppy for Alpha, not the list at the
    // root of the tree.
    EXPECT_EQ(document.seen[0].sourceList, hoppy.GetId());

    const auto enabled = [&](int id) {
        wxUpdateUIEvent update(id);
        update.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(update);
        return update.GetEnabled();
    };
    EXPECT_TRUE(enabled(7456));
    EXPECT_FALSE(enabled(7999)) << "not in the menu list";
    EXPECT_TRUE(enabled(VTreeView::kTreeId));
    // The same id was enabled a moment ago, so the change can come only from the document.
    document.disabled.insert(7456);
    EXPECT_FALSE(enabled(7456)) << "the document answers for ids of the menu";
}

TEST_F(FolderTree, AFolderDragMovesItFromItsParent) {
    // The caller owns the returned command. It is inspected here but never carried out, so Inner
    // stays in Alpha.
    std::unique_ptr<KCommand> command(view->NewDragCommand(Item(inner)));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->m_kind, 5);
    EXPECT_EQ(command->m_record_id, inner.GetId());
    EXPECT_EQ(command->m_source_list_id, alpha.GetId());
    const KData selection(&db, command->m_selection_list_id);
    EXPECT_EQ(selection.GetItemIds(), (std::vector<int>{inner.GetId()}));
    EXPECT_EQ(command->m_selected_count, 1);
    // The selection is a list of its own in the database, and with no command run the test deletes
    // it itself. The copy is needed because selection is const.
    KData(selection).Delete();
}

TEST(ResourceTree, ABranchUnderTheRootTogglesAndALeafSendsItsId) {
    TableViewFixture fixture;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "sections", wxDefaultPosition, wxSize(300, 400));
    auto* view = new VTreeView(&fixture.document, frame, wxString(), 0, kMenu);
    EXPECT_EQ(view->GetTitle(), nullptr) << "no caption, no title";
    view->SetRootResource(8296);
    view->AddResourceBranch(8861, {7372, 8890}, false);
    ASSERT_TRUE(ZyShowOnScreen(frame));
    VTreeCtrl* tree = view->GetTree();
    const wxTreeItemId branch = tree->FindItemById(8861);
    ASSERT_TRUE(branch.IsOk());
    EXPECT_FALSE(tree->IsExpanded(branch));

    // The test's resources name none of the items: they are hit by place.
    const auto clickOn = [tree](const wxTreeItemId& item) {
        wxRect rect;
        // GetBoundingRect fails for an item that isn't visible, and then no click is made. The
        // point lies 4 pixels inside the item and halfway down: 10 pixels for an item 20 high.
        return tree->GetBoundingRect(item, rect, true) &&
               ZyClick(tree, rect.GetPosition() + wxPoint(4, rect.height / 2));
    };
    ASSERT_TRUE(clickOn(branch));
    EXPECT_TRUE(ZyPumpUntil([&] { return tree->IsExpanded(branch); })) << "the branch opened";
    EXPECT_EQ(fixture.document.SeenIds(), std::vector<int>());
    ASSERT_TRUE(clickOn(tree->FindItemById(8890)));
    ASSERT_TRUE(ZyPumpUntil([&] { return fixture.document.seen.size() == 1; }));
    EXPECT_EQ(fixture.document.seen[0].id, 8890);

    EXPECT_TRUE(tree->EnsureChildItem(8861, 9057));
    // Adding a child that is already there succeeds without a duplicate, so 9057 appears once in
    // the list below. Removing is stricter: the second removal of 7372 fails.
    EXPECT_TRUE(tree->EnsureChildItem(8861, 9057));
    std::vector<int> children;
    tree->GetChildIds(8861, children);
    EXPECT_EQ(children, (std::vector<int>{7372, 8890, 9057}));
    EXPECT_TRUE(tree->RemoveChildItem(8861, 7372));
    EXPECT_FALSE(tree->RemoveChildItem(8861, 7372));
    EXPECT_FALSE(tree->EnsureChildItem(4242, 1));
    frame->Destroy();
    ZyRunPendingEvents();
}
