/*
 * Drives a VTabBook through its own calls and through synthetic mouse events, and checks
 * selection, page ownership, drawing and tab layout. The fixture builds a book in a shown frame
 * for each test and logs the four page events into one list, together with the book's state at
 * that moment, so a test can check when an event comes relative to the change. The list grows
 * until a test clears it, and a veto stays in force until its type is reset. Pages report their
 * destruction through a flag the test owns, which tells removal from deletion.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/frame.h>
#include <wx/imaglist.h>

#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/views/VNotebook.h"
#include "support/gui/EventPump.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/TestIcons.h"

namespace {

// With this style tabs can be dragged and have close boxes; with the ribbon style below they have
// neither. The dragging test relies on that difference.
constexpr long kViewStyle = 0x700;
constexpr long kRibbonStyle = 1416;

// What a handler saw of one event and of the book at that moment.
struct Seen {
    wxEventType type;
    int selection;
    int oldSelection;
    // This and the count are read from the book inside the handler, not from the event, so they
    // show whether the event came before or after the change.
    int bookSelection;
    size_t bookCount;
    bool fromBook;
};

// A page that records its destruction.
class Page : public wxWindow {
public:
    // The flag is optional and is written by the destructor, so it has to outlive the page.
    Page(wxWindow* parent, bool* destroyed = nullptr) : wxWindow(parent, wxID_ANY), destroyed_(destroyed) {}
    ~Page() override {
        if (destroyed_)
            *destroyed_ = true;
    }

private:
    bool* destroyed_;
};

class TabBook : public testing::Test {
protected:
    void SetUp() override { Make(kViewStyle); }
    void TearDown() override { frame->Destroy(); }

    // A test may call this again to get a book of another style. Destroying the old frame takes
    // its book and pages along, so pointers to those must not be used afterwards.
    void Make(long style) {
        if (frame)
            frame->Destroy();
        frame = new wxFrame(nullptr, wxID_ANY, "tabs", wxDefaultPosition, wxSize(600, 400));
        book = new VTabBook(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
        // Framed first: the frame's late size event would size its only
        // child to the whole frame again, over a size a test gave the book.
        ZyShowOnScreen(frame);
        book->SetSize(frame->GetClientSize());
        for (wxEventType type : {VEVT_TABBOOK_PAGE_CHANGING, VEVT_TABBOOK_PAGE_CHANGED, VEVT_TABBOOK_PAGE_CLOSING,
                                 VEVT_TABBOOK_PAGE_CLOSED})
            book->Bind(wxEventTypeTag<wxBookCtrlEvent>(type), [this](wxBookCtrlEvent& event) {
                // The event is logged before the veto is applied, so a vetoed event still shows up
                // in the list.
                seen.push_back({event.GetEventType(), event.GetSelection(), event.GetOldSelection(),
                                book->GetSelection(), book->GetPageCount(), event.GetEventObject() == book});
                // Type and index must both match. A closing veto for page 1 therefore leaves the
                // closing of page 0 alone.
                if (event.GetEventType() == vetoType && event.GetSelection() == vetoIndex)
                    event.Veto();
            });
    }

    Page* Add(const wxString& caption, bool select = false, bool* destroyed = nullptr) {
        // The page starts as a child of the frame, so that adding it shows whether the book
        // reparents it.
        auto* page = new Page(frame, destroyed);
        EXPECT_TRUE(book->AddPage(page, caption, select));
        return page;
    }

    // The event is handed straight to the book's handler, without the real pointer. The button
    // state is set by hand because a motion event counts as a drag only while the button is held.
    void Mouse(wxEventType type, const wxPoint& at, bool leftDown) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        event.SetEventObject(book);
        book->GetEventHandler()->ProcessEvent(event);
    }
    void Click(const wxPoint& at) {
        Mouse(wxEVT_LEFT_DOWN, at, true);
        Mouse(wxEVT_LEFT_UP, at, false);
    }
    static wxPoint Centre(const wxRect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }
    // A point on the tab's caption, clear of its slanted side and close box.
    wxPoint OnTab(size_t index) const {
        // The offset from the left grows with the height of the tab: at a height of 24 it is 24 /
        // 2 + 6 = 18 pixels.
        const wxRect tab = book->GetTabRect(index);
        return {tab.x + tab.height / 2 + 6, tab.y + tab.height / 2};
    }

    wxFrame* frame = nullptr;
    VTabBook* book = nullptr;
    std::vector<Seen> seen;
    // The null type equals none of the four logged types, so nothing is vetoed until a test sets
    // it.
    wxEventType vetoType = wxEVT_NULL;
    int vetoIndex = -1;
};

TEST_F(TabBook, FirstPageIsSelectedUnaskedAndLaterPagesOnlyWhenAsked) {
    EXPECT_EQ(book->GetSelection(), -1);
    EXPECT_EQ(book->GetCurrentPage(), nullptr);
    Page* a = Add("A");
    EXPECT_EQ(a->GetParent(), book) << "reparented into the book";
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(book->GetCurrentPage(), a);
    EXPECT_TRUE(a->IsShown());
    const wxSize client = book->GetClientSize();
    const int row = book->GetTabRowHeight();
    // With a client area of 600 by 370 and a row 24 high, for example, the page would get (0, 24,
    // 600, 346).
    EXPECT_EQ(a->GetRect(), wxRect(0, row, client.x, client.y - row)) << "the page area below the row";
    Page* b = Add("B");
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_FALSE(b->IsShown());
    // One event for two pages: the first page became current, while the second was added without
    // being selected and announced nothing. The first selection also has no changing event before
    // it.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, VEVT_TABBOOK_PAGE_CHANGED);
    EXPECT_EQ(seen[0].selection, 0);

    Add("C", true);
    EXPECT_EQ(book->GetSelection(), 2);
    EXPECT_FALSE(book->AddPage(b, "again")) << "already a page";
    EXPECT_FALSE(book->AddPage(nullptr, "none"));
    EXPECT_EQ(book->GetPageCount(), 3u);
    // The refused second add has neither moved the page nor replaced its entry.
    EXPECT_EQ(book->GetPageIndex(b), 1);
    EXPECT_EQ(book->GetPageIndex(frame), -1);
    EXPECT_EQ(book->GetPage(3), nullptr);
}

TEST_F(TabBook, SelectionChangesAnnounceThemselvesAndMayBeVetoed) {
    Page* a = Add("A");
    Page* b = Add("B");
    seen.clear();
    // The call returns the selection from before the change, hence 0 although page 1 is now
    // current.
    EXPECT_EQ(book->SetSelection(1), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, VEVT_TABBOOK_PAGE_CHANGING);
    EXPECT_EQ(seen[0].bookSelection, 0) << "the old page is still current while changing";
    EXPECT_EQ(seen[0].selection, 1);
    EXPECT_EQ(seen[1].type, VEVT_TABBOOK_PAGE_CHANGED);
    EXPECT_EQ(seen[1].bookSelection, 1);
    EXPECT_EQ(seen[1].oldSelection, 0);
    EXPECT_TRUE(seen[0].fromBook && seen[1].fromBook);
    EXPECT_TRUE(b->IsShown());
    EXPECT_FALSE(a->IsShown());

    vetoType = VEVT_TABBOOK_PAGE_CHANGING;
    vetoIndex = 0;
    seen.clear();
    book->SetSelection(0);
    EXPECT_EQ(book->GetSelection(), 1);
    EXPECT_EQ(seen.size(), 1u) << "no changed event after a veto";

    seen.clear();
    Click(OnTab(0));
    EXPECT_EQ(book->GetSelection(), 1) << "a click goes through the same veto";
    vetoType = wxEVT_NULL;
    Click(OnTab(0));
    EXPECT_EQ(book->GetSelection(), 0);
    // Page 0 is current again after the click, so 0 is the unchanged selection that comes back for
    // an index with no page.
    EXPECT_EQ(book->SetSelection(7), 0) << "out of range changes nothing";
}

TEST_F(TabBook, CloseBoxClosesItsOwnTabUnlessVetoed) {
    bool bGone = false;
    Add("A");
    Page* b = Add("B", false, &bGone);
    Add("C");
    // Tab 1 is not the current one, so these clicks also show that its box works without selecting
    // the tab first.
    const wxRect box = book->GetCloseBoxRect(1);
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_TRUE(book->GetTabRect(1).Contains(box));

    vetoType = VEVT_TABBOOK_PAGE_CLOSING;
    vetoIndex = 1;
    seen.clear();
    Click(Centre(box));
    EXPECT_EQ(book->GetPageCount(), 3u);
    EXPECT_FALSE(bGone);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, VEVT_TABBOOK_PAGE_CLOSING);
    EXPECT_EQ(seen[0].selection, 1) << "the closing page's index, not the current one";
    EXPECT_EQ(seen[0].bookSelection, 0);

    vetoType = wxEVT_NULL;
    seen.clear();
    // Press and release are sent apart so that the release can land on another tab. The box acts
    // on the release, and only if that is over the box too.
    Mouse(wxEVT_LEFT_DOWN, Centre(box), true);
    Mouse(wxEVT_LEFT_UP, OnTab(0), false);
    EXPECT_EQ(book->GetPageCount(), 3u) << "released off the box: nothing";
    EXPECT_TRUE(seen.empty());

    Click(Centre(box));
    // No events are pumped before this check: the page, being a child window, has to be gone by
    // the time the click returns.
    EXPECT_TRUE(bGone);
    EXPECT_EQ(book->GetPageIndex(b), -1);
    // Just closing and closed: page 0 was current before and after, so no changed event comes
    // between them.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].type, VEVT_TABBOOK_PAGE_CLOSED);
    EXPECT_EQ(seen[1].selection, 1);
    EXPECT_EQ(seen[1].bookCount, 2u) << "closed comes after the count dropped";
    EXPECT_EQ(book->GetSelection(), 0);
}

TEST_F(TabBook, RemoveKeepsTheWindowDeleteDestroysItAfterClosing) {
    bool aGone = false;
    bool bGone = false;
    Page* a = Add("A", false, &aGone);
    Page* b = Add("B", true, &bGone);
    bool listedWhileClosing = false;
    // Handlers bound later run first, so this one sees the event before the fixture's. Without the
    // Skip the fixture's handler would not be called and the closing event would be absent from
    // the list.
    book->Bind(VEVT_TABBOOK_PAGE_CLOSING, [&](wxBookCtrlEvent& event) {
        listedWhileClosing = book->GetPage(event.GetSelection()) == b;
        event.Skip();
    });

    seen.clear();
    EXPECT_TRUE(book->DeletePage(1));
    EXPECT_TRUE(listedWhileClosing);
    EXPECT_TRUE(bGone);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, VEVT_TABBOOK_PAGE_CLOSING);
    EXPECT_EQ(seen[1].type, VEVT_TABBOOK_PAGE_CHANGED) << "the current page went: A is shown";
    EXPECT_EQ(seen[1].selection, 0);
    EXPECT_EQ(seen[2].type, VEVT_TABBOOK_PAGE_CLOSED);
    EXPECT_TRUE(a->IsShown());

    seen.clear();
    EXPECT_TRUE(book->RemovePage(0));
    EXPECT_FALSE(aGone);
    // A removed page stays a hidden child of the book. It is no longer listed, but the book's
    // window still destroys it unless it is reparented or deleted first.
    EXPECT_EQ(a->GetParent(), book);
    EXPECT_FALSE(a->IsShown());
    EXPECT_EQ(book->GetPageCount(), 0u);
    EXPECT_EQ(book->GetSelection(), -1);
    // No changed event here, unlike in the deletion above, because no page is left to become
    // current.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].type, VEVT_TABBOOK_PAGE_CLOSED);
    EXPECT_EQ(seen[1].bookCount, 0u);
    EXPECT_FALSE(book->DeletePage(0)) << "no page there";

    seen.clear();
    // The book takes the same window again, since after its removal it no longer counts as a page.
    EXPECT_TRUE(book->AddPage(a, "A again"));
    EXPECT_TRUE(book->DeletePage(0, false));
    EXPECT_TRUE(aGone);
    // The one event comes from adding the page, which selected it as the first. Passing false to
    // the deletion left out both closing and closed.
    EXPECT_TRUE(seen.size() == 1u && seen[0].type == VEVT_TABBOOK_PAGE_CHANGED) << "silent delete";
}

TEST_F(TabBook, DeleteAllRaisesNoClosedEventAndAPageDestroyedElsewhereLeaves) {
    bool gone[3] = {false, false, false};
    Add("A", false, &gone[0]);
    Page* b = Add("B", false, &gone[1]);
    Add("C", true, &gone[2]);
    // The page is destroyed behind the book's back. C then moves from index 2 to 1, and the
    // selection has to move with it.
    b->Destroy();
    EXPECT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(book->GetPageText(1), "C");
    EXPECT_EQ(book->GetSelection(), 1) << "the selection follows its page";

    seen.clear();
    EXPECT_TRUE(book->DeleteAllPages());
    // The flag of B is left out because it was already set by the direct destruction above.
    EXPECT_TRUE(gone[0] && gone[2]);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(book->GetPageCount(), 0u);
    EXPECT_EQ(book->GetCurrentPage(), nullptr);
}

TEST_F(TabBook, TextsImagesAndTheImageListItNeverOwns) {
    constexpr int kIcon = 7301;
    ZyTestIcons icons({kIcon});
    wxImageList* images = icons.Images().GetImageList(VResourceImages::kSmall);
    const int index = icons.Images().GetImageIndex(kIcon);
    ASSERT_GE(index, 0);
    book->SetImageList(images);
    EXPECT_EQ(book->GetImageList(), images);

    Add("A");
    // Measured before the image is set, as the base for the comparison below.
    const int plainWidth = book->GetTabRect(0).width;
    EXPECT_TRUE(book->SetPageImage(0, index));
    EXPECT_EQ(book->GetPageImage(0), index);
    EXPECT_GT(book->GetTabRect(0).width, plainWidth) << "room for the image";
    EXPECT_TRUE(book->SetPageText(0, "A longer caption"));
    EXPECT_EQ(book->GetPageText(0), "A longer caption");
    EXPECT_FALSE(book->SetPageText(4, "none"));
    EXPECT_FALSE(book->SetPageImage(4, 0));
    EXPECT_EQ(book->GetPageImage(4), -1);

    const int count = images->GetImageCount();
    book->Destroy();
    // Pending events are run first, so that a deletion the book had put off would show in the
    // checks that follow.
    ZyRunPendingEvents();
    EXPECT_EQ(icons.Images().GetImageList(VResourceImages::kSmall), images);
    EXPECT_EQ(images->GetImageCount(), count);
    EXPECT_TRUE(images->GetBitmap(index).IsOk()) << "the list outlives the book";
}

TEST_F(TabBook, DrawsTheRowInItsColours) {
    const wxColour area(10, 20, 30), active(200, 210, 220), activeText(250, 0, 0), inactiveText(0, 250, 0);
    Make(VTB_CLOSE_ON_TAB);  // a plain row filled with the area colour
    book->SetTabAreaColour(area);
    book->SetGradientColours(wxColour(40, 40, 40), wxColour(60, 60, 60), wxColour(90, 90, 90));
    book->SetActiveTabColour(active);
    book->SetActiveTabTextColour(activeText);
    book->SetNonActiveTabTextColour(inactiveText);
    Add("Active");
    Add("Inactive");
    const wxRect first = book->GetTabRect(0);
    const wxRect second = book->GetTabRect(1);
    const wxImage image = ZyRender(book, [this](wxDC& dc) { book->DrawTabRow(dc); });
    // The point lies 10 pixels to the right of the last tab, where just the background of the row
    // is painted.
    EXPECT_TRUE(ZyColourNear(image, second.GetRight() + 10, 2, area));
    EXPECT_TRUE(ZyColourNear(image, first.x + 3, first.GetBottom() - 2, active));
    EXPECT_TRUE(ZyAreaHasColour(image, first, activeText, 40));
    EXPECT_TRUE(ZyAreaHasColour(image, second, inactiveText, 40));
    // The two text colours differ clearly, so this fails if the inactive caption is drawn in the
    // active colour.
    EXPECT_FALSE(ZyAreaHasColour(image, second, activeText, 40));
    EXPECT_TRUE(ZyAreaHasColour(image, book->GetCloseBoxRect(1), inactiveText, 40)) << "the close cross";
}

TEST_F(TabBook, DraggingMovesATabUnlessTheStyleForbidsIt) {
    struct Case {
        long style;
        bool moves;
        bool closeBoxes;
    };
    // Each pass gets its own book, so the order of the tabs left by the first case does not reach
    // the second.
    for (const Case& c : {Case{kViewStyle, true, true}, Case{kRibbonStyle, false, false}}) {
        Make(c.style);
        Page* a = Add("A");
        Add("B");
        Mouse(wxEVT_LEFT_DOWN, OnTab(0), true);
        // The button is held during the move from tab 0 to tab 1. Where dragging is allowed, A
        // goes from index 0 to 1 and B takes its place.
        Mouse(wxEVT_MOTION, OnTab(1), true);
        Mouse(wxEVT_LEFT_UP, OnTab(1), false);
        EXPECT_EQ(book->GetPageIndex(a), c.moves ? 1 : 0) << c.style;
        EXPECT_EQ(book->GetCurrentPage(), a) << "the selection stays with its page";
        EXPECT_EQ(book->GetCloseBoxRect(0).IsEmpty(), !c.closeBoxes) << c.style;
    }
}

// Every tab has a rectangle in sight, within the row.
testing::AssertionResult AllTabsInSight(const VTabBook* tabs) {
    for (size_t i = 0; i < tabs->GetPageCount(); ++i) {
        const wxRect rect = tabs->GetTabRect(i);
        // An empty rectangle is how the book reports a tab that is scrolled out. GetRight is the
        // last pixel inside the rectangle, so in a client area 640 wide 639 passes and 640 fails.
        if (rect.IsEmpty() || rect.GetRight() >= tabs->GetClientSize().x)
            return testing::AssertionFailure() << "tab " << i << " of " << tabs->GetPageCount() << " is out of sight";
    }
    return testing::AssertionSuccess();
}

TEST_F(TabBook, EveryTabOfARowWideEnoughStaysInSightAfterEachAddAndSelect) {
    // The view notebook moves its pages into its tabs while they are hidden
    // and not yet of their final size.
    frame->SetClientSize(640, 400);
    auto* notebook = new VNotebook(frame, wxID_ANY);
    notebook->SetSize(frame->GetClientSize());
    VTabBook* tabs = notebook->GetTabs();
    for (const wxString caption : {"Recipes", "Hops", "Yeast"}) {
        auto* page = new Page(notebook);
        notebook->AddPage(page, caption, 0, true);
        // The tabs stay empty until the second page arrives, so the checks start with two tabs.
        if (tabs->GetPageCount() == 0)
            continue;  // one page shows alone
        EXPECT_TRUE(AllTabsInSight(tabs)) << "after adding " << caption;
        for (size_t i = 0; i < tabs->GetPageCount(); ++i) {
            // Each tab is selected in turn because selecting may scroll the row, which must not
            // happen while all the tabs fit.
            notebook->SelectPage(tabs->GetPage(i));
            EXPECT_TRUE(AllTabsInSight(tabs)) << "after selecting " << i;
        }
    }
    EXPECT_TRUE(tabs->GetScrollButtonRect(wxLEFT).IsEmpty()) << "no scroll buttons while all fit";
    ZySaveScreenshot(frame, "three-tabs");
}

TEST_F(TabBook, ARowTooNarrowForItsTabsLetsTheUserReachTheFirstAndTheLast) {
    for (const wxString caption : {"Recipes", "Fermentables", "Hops", "Yeast", "Water profiles"})
        Add(caption);
    // The width is chosen too small for the five captions, so the row has to scroll and show its
    // two buttons.
    book->SetSize(wxSize(260, 200));
    book->SetSelection(4);
    // Both rectangles are taken once and reused for the clicks below, which works as long as the
    // buttons stay put while the tabs scroll.
    const wxRect back = book->GetScrollButtonRect(wxLEFT);
    const wxRect ahead = book->GetScrollButtonRect(wxRIGHT);
    ASSERT_FALSE(back.IsEmpty());
    ASSERT_FALSE(ahead.IsEmpty());
    EXPECT_TRUE(book->GetTabRect(0).IsEmpty()) << "the selected last tab pushed the first out";
    const wxRect last = book->GetTabRect(4);
    EXPECT_LT(last.GetRight(), back.x) << "the selected tab is whole, clear of the buttons";
    EXPECT_TRUE(book->GetCloseBoxRect(4).Intersects(last));

    // Back to the first through the button, as a user would.
    for (int clicks = 0; clicks < 5 && book->GetTabRect(0).IsEmpty(); ++clicks)
        Click(Centre(back));
    // The loop gives up after five clicks, so a button that does nothing ends in this failure and
    // not in an endless loop.
    ASSERT_FALSE(book->GetTabRect(0).IsEmpty());
    // False means that the row did not move.
    EXPECT_FALSE(book->ScrollTabs(-1)) << "no further back than the first tab";
    EXPECT_EQ(book->GetSelection(), 4) << "scrolling selects nothing";
    Click(OnTab(0));
    EXPECT_EQ(book->GetSelection(), 0);

    // And on to the last: through the button, then the wheel stops where the button does.
    for (int clicks = 0; clicks < 5 && book->GetCloseBoxRect(4).IsEmpty(); ++clicks)
        Click(Centre(ahead));
    // The close box has a rectangle only once there is room for it, which makes it a stricter test
    // than the tab's own rectangle: a tab cut off at the buttons would still have one.
    ASSERT_FALSE(book->GetCloseBoxRect(4).IsEmpty()) << "the last tab whole in sight";
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(OnTab(4));
    // One notch of the wheel is 120, and a negative value turns it towards the user, which here
    // means on to later tabs.
    wheel.m_wheelRotation = -120;
    book->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_FALSE(book->GetCloseBoxRect(4).IsEmpty()) << "nothing to scroll past the last tab";
    Click(OnTab(4));
    EXPECT_EQ(book->GetSelection(), 4);
    const wxImage image = ZyRender(book, [this](wxDC& dc) { book->DrawTabRow(dc); });
    // The arrow is drawn in the text colour of the inactive tabs, so that colour within the
    // button's rectangle shows that it was painted.
    EXPECT_TRUE(ZyAreaHasColour(image, back, book->GetNonActiveTabTextColour(), 40)) << "the arrow back";

    // A wider row scrolls back and drops the buttons, once the toolkit has
    // given the book its new size.
    book->SetSize(wxSize(900, 200));
    // The new size may take effect only once events have run, so the tabs are polled and not
    // checked straight away.
    EXPECT_TRUE(ZyPumpUntil([&] { return AllTabsInSight(book); }));
    EXPECT_TRUE(book->GetScrollButtonRect(wxRIGHT).IsEmpty());
}

}  // namespace
