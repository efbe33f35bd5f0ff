/*
 * Checks a notebook that shows a single page directly in its own area and moves the pages into a
 * tab row as soon as there are two. The pages are AskedList objects, which count close questions,
 * can refuse them and report their own deletion through a flag. Tabs are closed with simulated
 * clicks, while other removals use the notebook's own calls. When one page is left it returns to
 * the notebook, so tab indexes and the tab count mean something only while two pages exist.
 */
#include <gtest/gtest.h>

#include <wx/frame.h>

#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "support/gui/EventPump.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/TestIcons.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

constexpr int kIconA = 7311;
constexpr int kIconB = 7312;

// A view list that counts the questions it gets and may refuse them.
class AskedList : public VViewList {
public:
    AskedList(wxWindow* parent, bool* destroyed = nullptr) : VViewList(parent, wxID_ANY), destroyed_(destroyed) {}
    // Writes through the pointer given at construction, so the flag must live at least as long as
    // the list.
    ~AskedList() override {
        if (destroyed_)
            *destroyed_ = true;
    }
    bool CanCloseAll() override {
        ++asked;
        return !refuse;
    }
    int asked = 0;
    bool refuse = false;

private:
    bool* destroyed_;
};

class Notebook : public testing::Test {
protected:
    Notebook() : icons({kIconA, kIconB}) {
        frame = new wxFrame(nullptr, wxID_ANY, "notebook", wxDefaultPosition, wxSize(640, 420));
        notebook = new VNotebook(frame, wxID_ANY);
        frame->Show();
        // The size is set by hand, so page rectangles can be checked without waiting for the
        // frame's size event.
        notebook->SetSize(frame->GetClientSize());
        tabs = notebook->GetTabs();
    }
    ~Notebook() override { frame->Destroy(); }

    AskedList* Add(const wxString& caption, int icon, bool select = true, bool* destroyed = nullptr) {
        auto* list = new AskedList(notebook, destroyed);
        EXPECT_TRUE(notebook->AddPage(list, caption, icon, select));
        return list;
    }
    int Image(int icon) { return icons.Images().GetImageIndex(icon); }
    // Clicks the middle of the tab's close box with a press and a release handed straight to the
    // control, so the outcome can be read right after the call.
    void CloseTab(size_t index) {
        const wxRect box = tabs->GetCloseBoxRect(index);
        ASSERT_FALSE(box.IsEmpty());
        const wxPoint at(box.x + box.width / 2, box.y + box.height / 2);
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(at);
            // An event built by hand carries no button state, so it is set to true for the press
            // and false for the release.
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            tabs->GetEventHandler()->ProcessEvent(event);
        }
    }

    // Theme and icons are members, so they are in place before the constructor's body builds the
    // notebook.
    ZyScopedTheme theme;
    ZyTestIcons icons;
    wxFrame* frame;
    VNotebook* notebook;
    VTabBook* tabs;
};

TEST_F(Notebook, BuildsItsWindowsAndTabsAsTheHostExpects) {
    EXPECT_EQ(notebook->GetClassInfo()->GetClassName(), wxString("VNotebook"));
    EXPECT_EQ(notebook->GetName(), "VNotebook");
    EXPECT_TRUE(notebook->HasFlag(wxBORDER_SUNKEN));
    EXPECT_EQ(tabs->GetId(), 3650);
    EXPECT_EQ(tabs->GetName(), "Flat Notebook");
    // The low 16 bits hold the control's own styles. The mask drops the general window flags above
    // them.
    EXPECT_EQ(tabs->GetWindowStyleFlag() & 0xFFFF, 0x700);
    EXPECT_FALSE(tabs->IsShown());
    // Sharing the very same image list is what lets Image() turn an icon id into the index a tab
    // reports.
    EXPECT_EQ(tabs->GetImageList(), icons.Images().GetImageList(VResourceImages::kSmall));
    const VTheme& colours = VTheme::Get();
    EXPECT_EQ(tabs->GetTabAreaColour(), colours.m_title_start);
    EXPECT_EQ(tabs->GetGradientColourTo(), colours.m_title_end);
    EXPECT_EQ(tabs->GetActiveTabTextColour(), colours.m_title_text);
    EXPECT_EQ(tabs->GetNonActiveTabTextColour(), colours.m_form_text);
}

TEST_F(Notebook, OnePageFillsTheWindowASecondMakesTabs) {
    EXPECT_EQ(notebook->GetCurrentPage(), nullptr);
    AskedList* a = Add("Alpha", kIconA);
    EXPECT_FALSE(tabs->IsShown()) << "no tab row for one page";
    EXPECT_EQ(a->GetRect(), wxRect(notebook->GetClientSize()));
    EXPECT_EQ(notebook->GetCurrentPage(), a);
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_TRUE(notebook->SelectPage(a));

    // There is no tab yet to carry this caption and icon. The notebook has to keep them until the
    // second page makes the tabs, which is checked below.
    notebook->SetPageInfo(a, "Alpha renamed", kIconB);
    AskedList* b = Add("Beta", kIconA);
    EXPECT_TRUE(tabs->IsShown());
    // The tab control now takes over the whole area that the single page filled before.
    EXPECT_EQ(tabs->GetRect(), wxRect(notebook->GetClientSize()));
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_EQ(tabs->GetPage(0), a);
    EXPECT_EQ(tabs->GetPageText(0), "Alpha renamed");
    EXPECT_EQ(tabs->GetPageImage(0), Image(kIconB));
    EXPECT_EQ(tabs->GetPageText(1), "Beta");
    EXPECT_EQ(tabs->GetPageImage(1), Image(kIconA));
    EXPECT_EQ(notebook->GetCurrentPage(), b);
    EXPECT_EQ(notebook->GetSelection(), 1);

    EXPECT_TRUE(notebook->SelectPage(a));
    EXPECT_EQ(notebook->GetCurrentPage(), a);
    notebook->SetPageInfo(b, "Beta 2", kIconB);
    EXPECT_EQ(tabs->GetPageText(1), "Beta 2");
    EXPECT_FALSE(notebook->SelectPage(frame)) << "no page";
    // The frame is not a page of this notebook, so the call must leave the existing tabs as they
    // were.
    notebook->SetPageInfo(frame, "nothing", kIconA);
    EXPECT_EQ(tabs->GetPageText(0), "Alpha renamed");
    ZySaveScreenshot(frame, "two-tabs");
}

TEST_F(Notebook, ClosingOneOfTwoReturnsToASinglePageThatKeepsItsTab) {
    AskedList* a = Add("Alpha", kIconA);
    bool bGone = false;
    Add("Beta", kIconB, true, &bGone);
    CloseTab(1);
    EXPECT_TRUE(bGone);
    EXPECT_FALSE(tabs->IsShown());
    // The count is 0 and not 1, because the remaining page has been taken out of the tab control
    // and is a direct child of the notebook again.
    EXPECT_EQ(tabs->GetPageCount(), 0u);
    EXPECT_EQ(a->GetParent(), notebook);
    EXPECT_TRUE(a->IsShown());
    EXPECT_EQ(a->GetRect(), wxRect(notebook->GetClientSize()));
    EXPECT_EQ(notebook->GetCurrentPage(), a);

    // A second page brings the tabs back, and Alpha's caption and icon must have survived the time
    // without a tab.
    Add("Gamma", kIconB);
    EXPECT_EQ(tabs->GetPageText(0), "Alpha");
    EXPECT_EQ(tabs->GetPageImage(0), Image(kIconA));

    notebook->DeletePage(tabs->GetPage(1));
    EXPECT_EQ(notebook->GetCurrentPage(), a) << "deleting a tab also returns to one page";
    EXPECT_FALSE(tabs->IsShown());
    // The same call also removes a page that has no tab.
    notebook->DeletePage(a);
    EXPECT_EQ(notebook->GetCurrentPage(), nullptr);
    ZyRunPendingEvents();
}

// The closing tab's own view list answers, whichever tab is current.
TEST_F(Notebook, ClosingATabAsksThatTabsViewsOnly) {
    struct Case {
        bool aRefuses;
        bool bRefuses;
        bool bCloses;
    };
    // Page A stays current while B is closed, so only B's answer may count: in the third case A
    // would refuse and B still closes.
    for (const Case& c : {Case{false, false, true}, Case{false, true, false}, Case{true, false, true}}) {
        // Forced, because the second case leaves a list that refuses, and an unforced call would
        // stop there.
        notebook->DeleteAllPages(true);
        AskedList* a = Add("A", kIconA);
        AskedList* b = Add("B", kIconB, false);
        ASSERT_EQ(notebook->GetCurrentPage(), a);
        a->refuse = c.aRefuses;
        b->refuse = c.bRefuses;
        CloseTab(1);
        EXPECT_EQ(a->asked, 0);
        EXPECT_EQ(notebook->GetCurrentPage(), a);
        // A closed B is already deleted, so its pointer may be read only in the other branch.
        if (c.bCloses) {
            EXPECT_FALSE(tabs->IsShown());
            EXPECT_EQ(tabs->GetPageCount(), 0u);
        } else {
            EXPECT_EQ(b->asked, 1);
            EXPECT_EQ(tabs->GetPageIndex(b), 1) << "the refusing list keeps its tab";
        }
    }
}

TEST_F(Notebook, DeletingAllWaitsForEveryListUnlessForced) {
    bool gone[2] = {false, false};
    Add("A", kIconA, true, &gone[0]);
    AskedList* b = Add("B", kIconB, true, &gone[1]);
    b->refuse = true;
    EXPECT_FALSE(notebook->CanCloseAllPages());
    EXPECT_FALSE(notebook->DeleteAllPages(false));
    // A would have agreed to close, but one refusal keeps both pages: it is all or nothing.
    EXPECT_FALSE(gone[0] || gone[1]);
    EXPECT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_TRUE(notebook->DeleteAllPages(true));
    EXPECT_TRUE(gone[0] && gone[1]);
    EXPECT_EQ(notebook->GetCurrentPage(), nullptr);
    EXPECT_FALSE(tabs->IsShown());

    AskedList* single = Add("Single", kIconA, true, &gone[0]);
    // The flag is still true from the deletion of the first page A, so it is reset before it can
    // tell anything about this one.
    gone[0] = false;
    single->refuse = true;
    EXPECT_FALSE(notebook->DeleteAllPages(false));
    single->refuse = false;
    EXPECT_TRUE(notebook->DeleteAllPages(false));
    EXPECT_TRUE(gone[0]);
}

TEST_F(Notebook, EmptyNotebookPaintsTheFormColour) {
    const wxImage image = ZyRender(notebook, [this](wxDC& dc) { notebook->PaintBackground(dc); });
    // One point near the corner and one in the centre must both match, so the colour has to reach
    // across the window.
    EXPECT_TRUE(ZyColourNear(image, 5, 5, wxColour(231, 241, 255)));
    EXPECT_TRUE(ZyColourNear(image, image.GetWidth() / 2, image.GetHeight() / 2, wxColour(231, 241, 255)));
}

TEST_F(Notebook, SchemeChangeKeepsInactiveTabTextReadable) {
    Add("A", kIconA);
    Add("B", kIconB, false);
    // Read before the switch, to show that the active caption keeps its colour under the new
    // scheme.
    const wxColour activeText = tabs->GetActiveTabTextColour();
    VTheme::Get().SelectColourScheme(VCOLOUR_SCHEME_BLACK_AND_WHITE);
    notebook->ApplyThemeColours();
    // The tab area turns black in this scheme, so the inactive caption has to be white to stand
    // out.
    EXPECT_EQ(tabs->GetNonActiveTabTextColour(), wxColour(255, 255, 255));
    EXPECT_EQ(tabs->GetActiveTabTextColour(), activeText);
    EXPECT_EQ(tabs->GetTabAreaColour(), wxColour(0, 0, 0));
    // The colour settings alone don't prove that the text is drawn with them, so the tab row is
    // rendered and searched for white.
    const wxImage image = ZyRender(tabs, [this](wxDC& dc) { tabs->DrawTabRow(dc); });
    EXPECT_TRUE(ZyAreaHasColour(image, tabs->GetTabRect(1), *wxWHITE, 40)) << "the inactive caption shows";
}

TEST_F(Notebook, LeavingATabDeactivatesItsShownView) {
    AskedList* a = Add("A", kIconA);
    auto* view = new VView(a, wxID_ANY);
    a->AddView(view);
    ASSERT_TRUE(view->IsActive());
    // Added without being selected, so the view on A stays active until the tab changes.
    Add("B", kIconB, false);
    ASSERT_EQ(notebook->GetCurrentPage(), a);
    // The change is made on the tab control rather than through SelectPage, so the notebook has to
    // react to a switch it didn't start.
    tabs->SetSelection(1);
    EXPECT_FALSE(view->IsActive());
}

}  // namespace
