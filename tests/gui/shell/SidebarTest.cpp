// The main window's sidebar: its sections, the favourites kept in
// "fav.txt", and its width kept as per mille of the window's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/ZYFavourites.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYSidebar.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"

namespace {

std::string FavouritesFile() {
    std::ifstream in(std::string(FavouritesPath().fn_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<wxString> Children(const wxTreeCtrl& tree, const wxTreeItemId& parent) {
    std::vector<wxString> texts;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
         child = tree.GetNextChild(parent, cookie))
        texts.push_back(tree.GetItemText(child));
    return texts;
}

class Sidebar : public testing::Test {
protected:
    void SetUp() override {
        VLib::Init("Zymora2");
        VSetOptionInt(OPT_SHOW_START_PAGE, 0);  // no getting-started page beside the window
        document_ = std::make_unique<ZYDocument>();
        ASSERT_FALSE(g_startup_failed);
    }

    // The main window, opened 1000 x 700 unless told and on screen in the
    // window manager's frame; the splitter fills its client area's width.
    ZYFrame* ShowMainWindow(const wxSize& size = wxSize(1000, 700)) {
        VSetOptionInt(OPT_FRAME_WIDTH, size.x);
        VSetOptionInt(OPT_FRAME_HEIGHT, size.y);
        frame_ = new ZYFrame(*document_);
        EXPECT_TRUE(ZyPumpUntil([] { return ZYFrame::IsInitialSplitterApplied(); }));
        EXPECT_TRUE(ZyWaitUntilManaged(frame_.get(), size));
        EXPECT_EQ(frame_->GetSidebarSplitter()->GetSize().x, frame_->GetClientSize().x);
        return frame_.get();
    }

    void TearDown() override {
        if (frame_)
            frame_->Destroy();
        ZyRunPendingEvents();
    }

    std::unique_ptr<ZYDocument> document_;
    wxWeakRef<ZYFrame> frame_;
};

}  // namespace

TEST_F(Sidebar, ListsTheSectionsBesideTheRecipesWithTheStoredWidth) {
    VSetOptionInt(O_SIDEBAR_SIZE, 250);
    ZYFrame* frame = ShowMainWindow();
    wxSplitterWindow* splitter = frame->GetSidebarSplitter();
    EXPECT_EQ(splitter->GetId(), 8525);
    EXPECT_EQ(splitter->GetWindow1(), frame->GetSidebar());
    EXPECT_EQ(splitter->GetWindow2(), frame->GetNotebook());
    // The window manager's frame takes its part of the window's 1000 pixels:
    // the sash stands at the stored share of what the splitter has, and
    // showing the window stores nothing.
    EXPECT_EQ(splitter->GetSashPosition(), splitter->GetSize().x * 250 / 1000);
    EXPECT_EQ(VOptionInt(O_SIDEBAR_SIZE), 250);

    const wxTreeCtrl& tree = *frame->GetSidebar()->GetSectionTree();
    EXPECT_EQ(Children(tree, tree.GetRootItem()),
              (std::vector<wxString>{"Favourites", "Main", "Profiles", "Ingredients", "Brewing Tools",
                                     "Unit Converters", "Help"}));
    // Only what the resources know is listed.
    const KResource& resources = *VLib::GetResource();
    for (int section : ZYSidebar::SectionIds()) {
        int known = 0;
        for (int id : frame->GetSidebar()->SectionEntries(section))
            known += resources.FindRecord(id) != 0 ? 1 : 0;
        int shown = 0;
        for (int id : frame->GetSidebar()->SectionEntries(section))
            shown += frame->GetSidebar()->FindEntry(section, id).IsOk() ? 1 : 0;
        EXPECT_EQ(shown, known) << section;
    }
    EXPECT_TRUE(frame->GetSidebar()->FindEntry(8861, 7372).IsOk()) << "the default favourites";
    EXPECT_TRUE(frame->GetSidebar()->FindEntry(7405, 7403).IsOk()) << "hops among the ingredients";
    ZySaveScreenshot(frame);

    // The recipes' folder tree takes the slot above the sections.
    auto* folderTree = new wxPanel(frame);
    frame->GetSidebar()->SetFolderTree(folderTree);
    EXPECT_TRUE(frame->GetSidebar()->IsSplit());
    EXPECT_EQ(frame->GetSidebar()->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(frame->GetSidebar()->GetWindow1(), folderTree);
    EXPECT_EQ(frame->GetSidebar()->GetWindow2(), frame->GetSidebar()->GetSectionTree());
}

// Until the user drags it, the sidebar is as wide as what it shows as the
// window opens needs, so that in a window 1024 pixels wide the sections'
// names and the favourites show whole, after the sidebar was hidden and
// shown again too; it takes no more of the window than the fifth it always
// took unless they need it, and no width is stored meanwhile.
TEST_F(Sidebar, UntilDraggedItShowsItsFirstEntriesWholeInAWindow1024PixelsWide) {
    constexpr int kFavourites = 8861;
    constexpr int kRoomBesideText = 16;
    ZYFrame* frame = ShowMainWindow(wxSize(1024, 768));
    ZYSidebar& sidebar = *frame->GetSidebar();
    wxTreeCtrl& tree = *sidebar.GetSectionTree();
    // The right edge of an entry's text, which shows whole.
    const auto expectWhole = [&](const wxTreeItemId& item) {
        wxRect text;
        EXPECT_TRUE(tree.GetBoundingRect(item, text, true)) << tree.GetItemText(item);
        EXPECT_LE(text.GetRight(), tree.GetClientSize().x - 1) << tree.GetItemText(item) << " is cut";
        return text.GetRight();
    };
    const auto expectFirstEntriesWhole = [&](const char* when) {
        SCOPED_TRACE(when);
        int right = 0;
        for (int section : ZYSidebar::SectionIds()) {
            const wxTreeItemId item = sidebar.FindEntry(section, sidebar.SectionEntries(section).front());
            ASSERT_TRUE(item.IsOk()) << section;
            right = std::max(right, expectWhole(tree.GetItemParent(item)));
        }
        for (int id : sidebar.SectionEntries(kFavourites)) {
            const wxTreeItemId entry = sidebar.FindEntry(kFavourites, id);
            if (entry.IsOk())
                right = std::max(right, expectWhole(entry));
        }
        // Room right of the longest text for a margin, the tree's border and
        // its scroll bar.
        const int need = right + kRoomBesideText + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &tree);
        const int fifth = frame->GetSidebarSplitter()->GetSize().x / 5;
        EXPECT_LE(sidebar.GetSize().x, std::max(need, fifth)) << "wider than its first entries need";
    };
    ZySaveScreenshot(frame, "opened");
    expectFirstEntriesWhole("as the window opened");

    ASSERT_TRUE(ZyClickCommand(frame, CMD_TOGGLE_SIDEBAR));
    ASSERT_TRUE(ZyPumpUntil([&] { return !frame->GetSidebarSplitter()->IsSplit(); }));
    ASSERT_TRUE(ZyClickCommand(frame, CMD_TOGGLE_SIDEBAR));
    ASSERT_TRUE(ZyPumpUntil([&] { return frame->GetSidebarSplitter()->IsSplit(); }));
    ZyRunPendingEvents();
    expectFirstEntriesWhole("shown again");
    EXPECT_EQ(VOptionInt(O_SIDEBAR_SIZE), 0) << "no width the user gave";
}

TEST_F(Sidebar, HidesAndReturnsAtItsWidthScaledToTheWindow) {
    VSetOptionInt(O_SIDEBAR_SIZE, 200);
    ZYFrame* frame = ShowMainWindow();
    wxSplitterWindow* splitter = frame->GetSidebarSplitter();
    splitter->SetSashPosition(250);
    ZyRunPendingEvents();

    wxCommandEvent toggle(wxEVT_MENU, CMD_TOGGLE_SIDEBAR);
    frame->ProcessWindowEvent(toggle);
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_EQ(VOptionInt(O_SIDEBAR_SIZE), 250);
    EXPECT_EQ(VOptionInt(OPT_SHOW_SIDEBAR), 0);

    frame->SetClientSize(1200, 700);
    ASSERT_TRUE(ZyPumpUntil([&] { return splitter->GetSize().x == 1200; }));
    frame->ProcessWindowEvent(toggle);
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetSashPosition(), 300);
    EXPECT_EQ(VOptionInt(OPT_SHOW_SIDEBAR), 1);

    // A sash dragged near the edge is no width to keep.
    wxSplitterEvent dragged(wxEVT_SPLITTER_SASH_POS_CHANGED, splitter);
    dragged.SetSashPosition(20);
    splitter->ProcessWindowEvent(dragged);
    EXPECT_EQ(VOptionInt(O_SIDEBAR_SIZE), 250);
    dragged.SetSashPosition(360);
    splitter->ProcessWindowEvent(dragged);
    EXPECT_EQ(VOptionInt(O_SIDEBAR_SIZE), 300);
}

TEST_F(Sidebar, AWindowStartingWithoutItKeepsTheStoredWidth) {
    VSetOptionInt(O_SIDEBAR_SIZE, 333);
    VSetOptionInt(OPT_SHOW_SIDEBAR, 0);
    ZYFrame* frame = ShowMainWindow();
    EXPECT_FALSE(frame->GetSidebarSplitter()->IsSplit());
    EXPECT_EQ(VOptionInt(O_SIDEBAR_SIZE), 333) << "hidden before the window had a size";
    frame->ShowSidebar(true);
    const int width = frame->GetSidebarSplitter()->GetSize().x;
    EXPECT_EQ(frame->GetSidebarSplitter()->GetSashPosition(), width * 333 / 1000);
}

TEST_F(Sidebar, FavouritesAreAddedOnceRemovedAndWrittenAndAnUnwritableFileIsToldOnce) {
    ZYFrame* frame = ShowMainWindow();
    ZYSidebar& sidebar = *frame->GetSidebar();
    wxTreeCtrl& tree = *sidebar.GetSectionTree();

    tree.SelectItem(sidebar.FindEntry(7405, 7403));
    EXPECT_TRUE(sidebar.IsFavouriteCommandEnabled(CMD_FAVOURITE_ADD));
    EXPECT_FALSE(sidebar.IsFavouriteCommandEnabled(CMD_FAVOURITE_REMOVE));
    sidebar.ToggleFavourite(CMD_FAVOURITE_ADD);
    sidebar.ToggleFavourite(CMD_FAVOURITE_ADD);
    EXPECT_EQ(FavouritesFile(), "7372,8890,8717,8903,7403,");
    EXPECT_TRUE(sidebar.FindEntry(8861, 7403).IsOk());

    tree.SelectItem(sidebar.FindEntry(8861, 7372));
    EXPECT_FALSE(sidebar.IsFavouriteCommandEnabled(CMD_FAVOURITE_ADD));
    EXPECT_TRUE(sidebar.IsFavouriteCommandEnabled(CMD_FAVOURITE_REMOVE));
    sidebar.ToggleFavourite(CMD_FAVOURITE_REMOVE);
    EXPECT_EQ(FavouritesFile(), "8890,8717,8903,7403,");
    EXPECT_FALSE(sidebar.FindEntry(8861, 7372).IsOk());

    tree.SelectItem(sidebar.FindEntry(7405, 7406));
    VSafeFiles::SetFaultInjector([](const wxString&) { return EACCES; });
    {
        ExpectReports reports;
        sidebar.ToggleFavourite(CMD_FAVOURITE_ADD);
        tree.SelectItem(sidebar.FindEntry(7405, 7426));
        sidebar.ToggleFavourite(CMD_FAVOURITE_ADD);
        EXPECT_EQ(reports.Errors(), 1) << "told once";
    }
    VSafeFiles::SetFaultInjector({});
    EXPECT_TRUE(sidebar.FindEntry(8861, 7426).IsOk()) << "the change stays for this run";
    EXPECT_EQ(FavouritesFile(), "8890,8717,8903,7403,");
}

// One click opens an entry's place; one on a section label opens or closes
// the section; the sidebar's own selections, such as the right click before
// its menu, open nothing.
TEST_F(Sidebar, AClickOnAnEntryOpensItsPlaceAndOnASectionOpensTheSection) {
    document_->SetRouter(std::make_unique<ZYRouter>(*document_));
    ZYFrame* frame = ShowMainWindow();
    ZYSidebar& sidebar = *frame->GetSidebar();
    wxTreeCtrl& tree = *sidebar.GetSectionTree();
    const wxTreeItemId hops = sidebar.FindEntry(7405, 7403);
    const wxTreeItemId ingredients = tree.GetItemParent(hops);
    ASSERT_FALSE(tree.IsExpanded(ingredients));
    ASSERT_TRUE(ZyClickTreeItem(&tree, tree.GetItemText(ingredients)));
    EXPECT_TRUE(tree.IsExpanded(ingredients));
    VView* before = frame->GetActiveView();

    ASSERT_TRUE(ZyClickTreeItem(&tree, tree.GetItemText(hops)));
    EXPECT_TRUE(ZyPumpUntil([&] { return frame->GetActiveView() != before; }));
    ASSERT_NE(frame->GetActiveView(), nullptr);
    EXPECT_EQ(frame->GetActiveView()->GetShortName(), VResourceText(7403, K_RES_SHORT_NAME));

    // Adding a favourite refills the favourites section under the selection.
    sidebar.ToggleFavourite(CMD_FAVOURITE_ADD);
    VView* hopsView = frame->GetActiveView();
    ZyRunPendingEvents();
    EXPECT_EQ(frame->GetActiveView(), hopsView);
}

// The sidebar follows clicks, not its selection, and its highlight follows
// the view in front: Back to the recipes moves it there, and a click on the
// hops opens them again; the right click before "Add to
// Favourites" and Up and Down walking the entries open nothing and leave
// the keyboard in the sidebar; Enter opens the entry walked to.
TEST_F(Sidebar, EntriesOpenOnAClickOrEnterAndNeverOnASelectionAlone) {
    document_->SetRouter(std::make_unique<ZYRouter>(*document_));
    ZYFrame* frame = ShowMainWindow();
    ZYSidebar& sidebar = *frame->GetSidebar();
    wxTreeCtrl& tree = *sidebar.GetSectionTree();
    // The kind of the shown view: the table it lists.
    const auto shown = [frame] {
        VView* view = frame->GetActiveView();
        return view ? view->GetKindId() : 0;
    };
    const int recipes = shown();
    const int hops = 7403;

    ASSERT_TRUE(ZyClickTreeItem(&tree, tree.GetItemText(sidebar.FindEntry(7405, 7403))));
    ASSERT_TRUE(ZyPumpUntil([&] { return shown() == hops; }));
    ASSERT_TRUE(ZyClickCommand(frame, CMD_BACK));
    ASSERT_TRUE(ZyPumpUntil([&] { return shown() == recipes; }));
    EXPECT_TRUE(ZyPumpUntil([&] { return sidebar.GetEntryId(tree.GetSelection()) == recipes; }))
        << "the highlight follows the view in front";
    ASSERT_TRUE(ZyClickTreeItem(&tree, tree.GetItemText(sidebar.FindEntry(7405, 7403))));
    EXPECT_TRUE(ZyPumpUntil([&] { return shown() == hops; })) << "a click on the selected entry opens it";

    // Yeasts, right-clicked for its menu, joins the favourites unopened.
    const wxTreeItemId yeasts = sidebar.FindEntry(7405, 7426);
    ASSERT_TRUE(ZyRightClickTreeItem(&tree, tree.GetItemText(yeasts), CMD_FAVOURITE_ADD));
    ASSERT_TRUE(ZyPumpUntil([&] { return sidebar.FindEntry(8861, 7426).IsOk(); }));
    ZyRunPendingEvents();
    EXPECT_EQ(shown(), hops);

    // A click opens the profiles section; Down walks into it; Enter opens.
    const wxTreeItemId styles = sidebar.FindEntry(7500, 7428);
    ASSERT_TRUE(styles.IsOk());
    ASSERT_TRUE(ZyClickTreeItem(&tree, tree.GetItemText(tree.GetItemParent(styles))));
    ASSERT_TRUE(ZyPumpUntil([&] { return tree.IsExpanded(tree.GetItemParent(styles)); }));
    ASSERT_TRUE(ZyPressKey(WXK_DOWN));
    ASSERT_TRUE(ZyPressKey(WXK_DOWN));
    ASSERT_EQ(tree.GetSelection(), sidebar.FindEntry(7500, 7430));
    ZyRunPendingEvents();
    EXPECT_EQ(shown(), hops) << "walking opened nothing";
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(&tree)) << "the keys stay in the sidebar";
    ASSERT_TRUE(ZyPressKey(WXK_RETURN));
    EXPECT_TRUE(ZyPumpUntil([&] { return shown() == 7430; }));
    ZySaveScreenshot(frame);
}

// With "Ribbon Follows Views" on, a view opened in a new tab brings the
// ribbon to its first tab, which holds the view's commands; off, the
// ribbon stays on the tab the user chose.
TEST_F(Sidebar, ANewViewTabBringsTheRibbonToTheViewsTabWhenTheOptionSaysSo) {
    document_->SetRouter(std::make_unique<ZYRouter>(*document_));
    VSetOptionInt(OPT_RIBBON_SECTION_TABS, 1);
    VSetOptionInt(OPT_VIEW_DB, 1);  // tables open in a tab of their own
    ZYFrame* frame = ShowMainWindow();
    ZYSidebar& sidebar = *frame->GetSidebar();
    wxTreeCtrl& tree = *sidebar.GetSectionTree();
    VTabBook& ribbon = *frame->GetRibbonNotebook();
    const struct {
        int follows;
        int entry;
        int ribbonTab;
    } cases[] = {{1, 7403, 0}, {0, 7426, 2}};
    for (const auto& c : cases) {
        VSetOptionInt(OPT_RIBBON_FOLLOWS_VIEW, c.follows);
        ASSERT_TRUE(ZyClick(&ribbon, ribbon.GetTabRect(2).GetPosition() + wxPoint(12, 8)));
        ASSERT_TRUE(ZyPumpUntil([&] { return ribbon.GetSelection() == 2; }));
        const VViewList* tab = frame->GetCurrentViewList();
        ASSERT_TRUE(ZyClickTreeItem(&tree, tree.GetItemText(sidebar.FindEntry(7405, c.entry))));
        ASSERT_TRUE(ZyPumpUntil([&] {
            return frame->GetCurrentViewList() != tab && frame->GetActiveView() &&
                   frame->GetActiveView()->GetKindId() == c.entry;
        })) << "the table opened in a new tab";
        ZyRunPendingEvents();
        EXPECT_EQ(ribbon.GetSelection(), c.ribbonTab) << "option " << c.follows;
    }
}

TEST_F(Sidebar, RibbonGroupsFollowTheCompactOptionAndAnUnknownOneIsAFailedAssertion) {
    ZYFrame* frame = ShowMainWindow();
    VSetOptionInt(OPT_COMPACT_RIBBON, 0);
    VGroup* normal = frame->GetRibbonGroup(8890);
    VSetOptionInt(OPT_COMPACT_RIBBON, 1);
    VGroup* compact = frame->GetRibbonGroup(8890);
    EXPECT_NE(normal, nullptr);
    EXPECT_NE(compact, nullptr);
    EXPECT_NE(normal, compact);
    EXPECT_NE(frame->GetRibbonGroup(7400), nullptr) << "a title group has only its normal layout";
    ExpectReports reports;
    EXPECT_EQ(frame->GetRibbonGroup(4242), nullptr);
    EXPECT_EQ(reports.Asserts(), 1);
}
