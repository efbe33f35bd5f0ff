/*
 * Checks the theme at three levels: the colours each scheme stores, the colours a style gives to a
 * window, and the pixels painted for it. The colour tests work on VTheme objects of their own,
 * while the window tests use the shared one from VTheme::Get, on panels inside a frame that the
 * fixture creates and destroys. Painted results are rendered to images and sampled at a few
 * points, so the expected gradient colours follow from the start and end colours of the built-in
 * theme.
 */
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include "VLib/gui/theme/VTheme.h"
#include "support/gui/EventPump.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

// The eight colours in member order.
struct Colours {
    wxColour band_start, band_end, form_text, form_background, title_start, title_end, title_text, dim_text;
};

// The four tables are compared member by member, so their order must match the order of Colours.
const Colours kBlues{{255, 255, 255}, {207, 227, 255}, {0, 34, 85}, {231, 241, 255},
                     {179, 210, 253}, {207, 227, 254}, {0, 34, 85}, {128, 128, 128}};
const Colours kGreens{{227, 244, 215}, {95, 211, 95},   {22, 80, 22}, {227, 244, 215},
                      {170, 222, 135}, {227, 244, 215}, {0, 0, 0},    {128, 128, 128}};
const Colours kGreys{{230, 230, 230}, {236, 236, 236}, {0, 0, 0}, {255, 255, 255},
                     {179, 179, 179}, {230, 230, 230}, {0, 0, 0}, {180, 180, 180}};
const Colours kBlackAndWhite{{0, 0, 0}, {0, 0, 0},    {255, 255, 255}, {0, 0, 0},
                             {0, 0, 0}, {48, 48, 48}, {255, 255, 255}, {96, 96, 96}};

// The text in what is added to every failure, since the same eight checks run for several schemes
// and would otherwise look alike.
void ExpectColours(const VTheme& theme, const Colours& c, const std::string& what) {
    EXPECT_EQ(theme.m_band_start, c.band_start) << what;
    EXPECT_EQ(theme.m_band_end, c.band_end) << what;
    EXPECT_EQ(theme.m_form_text, c.form_text) << what;
    EXPECT_EQ(theme.m_form_background, c.form_background) << what;
    EXPECT_EQ(theme.m_title_start, c.title_start) << what;
    EXPECT_EQ(theme.m_title_end, c.title_end) << what;
    EXPECT_EQ(theme.m_title_text, c.title_text) << what;
    EXPECT_EQ(theme.m_dim_text, c.dim_text) << what;
}

// The title gradient of the built-in colours. The middle is the mean of both ends, rounded up:
// (179 + 207) / 2 = 193, (210 + 227) / 2 = 218.5, taken as 219, and (253 + 254) / 2 = 253.5, taken
// as 254.
const wxColour kTitleTop(179, 210, 253);
const wxColour kTitleMiddle(193, 219, 254);
const wxColour kTitleBottom(207, 227, 254);
const wxColour kFormBackground(231, 241, 255);

}  // namespace

TEST(VThemeColours, EachSchemeOverwritesTheEightColoursAndUnknownValuesTakeTheBlues) {
    const std::pair<int, const Colours*> cases[] = {
        {0, &kBlues}, {4, &kBlues}, {-1, &kBlues}, {1, &kGreens}, {2, &kGreys}, {3, &kBlackAndWhite},
    };
    for (const auto& [scheme, colours] : cases) {
        VTheme theme;
        // Black and white differs from the blues, greens and greys in all eight colours, and the
        // greens differ from black and white in all eight, so a member the second call failed to
        // write would show up.
        theme.SelectColourScheme(scheme == 3 ? 1 : 3);  // start from other colours
        theme.SelectColourScheme(scheme);
        ExpectColours(theme, *colours, "scheme " + std::to_string(scheme));
    }
}

TEST(VThemeColours, BuiltInColoursAreTheBluesWithTheirOwnTitleAndDimText) {
    VTheme theme;
    // A new theme differs from scheme 0 in two members only. Selecting the blues afterwards
    // replaces both, so a default theme and a chosen blue scheme are not the same thing.
    Colours builtIn = kBlues;
    builtIn.title_text = wxColour(62, 126, 206);
    builtIn.dim_text = wxColour(80, 80, 80);
    ExpectColours(theme, builtIn, "built in");
    theme.SelectColourScheme(VCOLOUR_SCHEME_BLUES);
    EXPECT_EQ(theme.m_title_text, wxColour(0, 34, 85));
    EXPECT_EQ(theme.m_dim_text, wxColour(128, 128, 128));
}

TEST(VThemeColours, TextColourOfEachStyle) {
    VTheme theme;
    const wxColour system = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    EXPECT_EQ(theme.GetTextColour(VTHEME_BAND), theme.m_form_text);
    EXPECT_EQ(theme.GetTextColour(VTHEME_FORM), theme.m_form_text);
    EXPECT_EQ(theme.GetTextColour(VTHEME_TITLE), theme.m_title_text);
    EXPECT_EQ(theme.GetTextColour(VTHEME_NONE), system);
    // Values outside the named styles, above or below, fall back to the system's text colour
    // instead of one of the theme's.
    EXPECT_EQ(theme.GetTextColour(3), system);
    EXPECT_EQ(theme.GetTextColour(-1), system);
}

class VThemeWindows : public testing::Test {
protected:
    // The members are initialised before this body runs, so the scoped theme is in place before
    // the first window exists, and it is released only after the destructor has destroyed the
    // frame.
    VThemeWindows() {
        frame = new wxFrame(nullptr, wxID_ANY, "Theme", wxPoint(20, 20), wxSize(400, 300));
        EXPECT_TRUE(ZyShowOnScreen(frame));
    }
    ~VThemeWindows() override {
        frame->Destroy();
        // Destroy only marks a top-level window for deletion; running the events here deletes the
        // frame and its children while the theme members still exist.
        ZyRunPendingEvents();
    }

    // The frame owns the panel, so tests keep plain pointers and never delete them. At 50 by 100
    // pixels, column 25 is the middle and rows 0, 50 and 99 are the top, middle and bottom of a
    // gradient.
    ZyThemedPanel* Panel(int style, long windowStyle = 0) {
        return new ZyThemedPanel(frame, style, wxPoint(0, 0), wxSize(50, 100), windowStyle);
    }

    // What the theme paints for the window in a style.
    wxImage Paint(wxWindow* window, int style) {
        return ZyRender(window, [&](wxDC& dc) { theme.PaintThemeBackground(window, dc, style, wxDOWN); });
    }

    ZyScopedTheme scoped;
    VTheme& theme = VTheme::Get();
    wxFrame* frame;
};

TEST_F(VThemeWindows, StylesSetTheirWindowColoursAndOnlyThemedWindowsHaveAStyle) {
    struct Case {
        int style;
        wxColour foreground, background;
    };
    // Neither colour belongs to the theme, so a red or green that survives proves that the style
    // left that colour alone. The title style changes the text colour but keeps the window's
    // background.
    const wxColour red(200, 0, 0), green(0, 200, 0);
    const Case cases[] = {
        {VTHEME_NONE, red, green},
        {VTHEME_BAND, theme.m_form_text, theme.m_form_background},
        {VTHEME_TITLE, theme.m_title_text, green},
        {3, red, green},
        {VTHEME_FORM, theme.m_form_text, theme.m_form_background},
    };
    for (const Case& c : cases) {
        auto* window = new wxPanel(frame);
        window->SetForegroundColour(red);
        window->SetBackgroundColour(green);
        theme.ApplyThemeStyle(window, c.style);
        EXPECT_EQ(window->GetForegroundColour(), c.foreground) << c.style;
        EXPECT_EQ(window->GetBackgroundColour(), c.background) << c.style;
        window->Destroy();
    }

    ZyThemedPanel* title = Panel(VTHEME_TITLE);
    auto* plain = new wxPanel(frame);
    EXPECT_EQ(VTheme::GetWindowStyle(title), VTHEME_TITLE);
    // -1 means that the window is not themed, which is distinct from VTHEME_NONE, a style that a
    // themed window can have.
    EXPECT_EQ(VTheme::GetWindowStyle(plain), -1);
    EXPECT_EQ(VTheme::GetWindowStyle(nullptr), -1);
    // The text colour comes from the parent's style: a child of the title panel gets the title
    // colour, a child of a plain panel the system's.
    EXPECT_EQ(theme.GetParentTextColour(new wxWindow(title, wxID_ANY)), theme.m_title_text);
    EXPECT_EQ(theme.GetParentTextColour(new wxWindow(plain, wxID_ANY)),
              wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    EXPECT_EQ(theme.GetParentTextColour(frame), theme.m_form_text) << "no parent";
}

TEST_F(VThemeWindows, TitleGradientRunsDownwardsAndBecomesTheEndColourBelowSixteenBits) {
    ZyThemedPanel* title = Panel(VTHEME_TITLE);
    wxImage image = Paint(title, VTHEME_TITLE);
    EXPECT_TRUE(ZyColourNear(image, 25, 0, kTitleTop));
    EXPECT_TRUE(ZyColourNear(image, 25, 50, kTitleMiddle));
    EXPECT_TRUE(ZyColourNear(image, 25, 99, kTitleBottom));

    // The limit lies between 15 and 16 bits: at 15 all three rows have the end colour, at 16 the
    // top row has the start colour again.
    scoped.SetDisplayDepth(15);
    image = Paint(title, VTHEME_TITLE);
    for (int y : {0, 50, 99})
        EXPECT_TRUE(ZyColourNear(image, 25, y, kTitleBottom));
    scoped.SetDisplayDepth(16);
    EXPECT_TRUE(ZyColourNear(Paint(title, VTHEME_TITLE), 25, 0, kTitleTop)) << "16 bits still take the gradient";
}

TEST_F(VThemeWindows, FormAndPlainStylesFillAndAnyOtherStylePaintsTheBand) {
    ZyThemedPanel* panel = Panel(VTHEME_NONE);
    // This colour must be checked before the form style is painted, because that painting replaces
    // the panel's background colour.
    panel->SetBackgroundColour(wxColour(0, 200, 0));
    wxImage image = Paint(panel, VTHEME_NONE);
    EXPECT_TRUE(ZyColourNear(image, 25, 0, wxColour(0, 200, 0)));
    EXPECT_TRUE(ZyColourNear(image, 25, 99, wxColour(0, 200, 0)));

    image = Paint(panel, VTHEME_FORM);
    EXPECT_TRUE(ZyColourNear(image, 25, 0, kFormBackground));
    EXPECT_TRUE(ZyColourNear(image, 25, 99, kFormBackground));
    EXPECT_EQ(panel->GetBackgroundColour(), kFormBackground) << "the form background becomes the window's";

    // Style 3 has no name of its own and takes the band, from white at the top to 207, 227, 255 at
    // the bottom.
    image = Paint(panel, 3);
    EXPECT_TRUE(ZyColourNear(image, 25, 0, wxColour(255, 255, 255)));
    EXPECT_TRUE(ZyColourNear(image, 25, 99, wxColour(207, 227, 255)));
}

TEST_F(VThemeWindows, ChildShowsTheSliceOfAGradientBehindItElseItsOwnBackground) {
    ZyThemedPanel* title = Panel(VTHEME_TITLE);
    // The child starts at row 40 of its parent, so its own row 10 lies over row 50, the middle of
    // the title gradient.
    auto* onTitle = new wxWindow(title, wxID_ANY, wxPoint(10, 40), wxSize(30, 20));
    const wxImage slice = ZyRender(onTitle, [&](wxDC& dc) { theme.PaintChildBackground(dc, title, onTitle); });
    EXPECT_TRUE(ZyColourNear(slice, 15, 10, kTitleMiddle)) << "row 50 of the title";

    const wxColour own(0, 200, 0);
    // The casts give both pointers one type, which the braced list needs. Neither parent has a
    // gradient, one being a form and the other not themed, so both children must be filled with
    // their own colour from corner to corner.
    for (wxWindow* parent : {static_cast<wxWindow*>(Panel(VTHEME_FORM)), static_cast<wxWindow*>(new wxPanel(frame))}) {
        auto* child = new wxWindow(parent, wxID_ANY, wxPoint(10, 40), wxSize(30, 20));
        child->SetBackgroundColour(own);
        const wxImage fill = ZyRender(child, [&](wxDC& dc) { theme.PaintChildBackground(dc, parent, child); });
        EXPECT_TRUE(ZyColourNear(fill, 0, 0, own));
        EXPECT_TRUE(ZyColourNear(fill, 29, 19, own));
    }
    EXPECT_FALSE(theme.GetBackgroundBitmap(Panel(VTHEME_NONE), onTitle).IsOk()) << "a parent without a gradient";
    EXPECT_FALSE(theme.GetBackgroundBitmap(title, nullptr).IsOk());
}

TEST_F(VThemeWindows, ScrolledPanelShowsTheWholeGradientOverItsVisibleArea) {
    ZyThemedPanel* title = Panel(VTHEME_TITLE, wxVSCROLL);
    // The virtual height is ten times the visible one. A gradient stretched over all 1000 rows
    // would have gone only a tenth of the way by row 99, with red near 182 where 207 is expected.
    title->SetVirtualSize(50, 1000);
    title->Scroll(0, 30);
    ASSERT_EQ(title->GetViewStart().y, 30);
    const wxImage prepared = ZyRender(title, [&](wxDC& dc) {
        // Preparing the DC moves its origin by the scroll position, so the painting has to make up
        // for that to start at the top of the visible area.
        title->DoPrepareDC(dc);
        theme.PaintThemeBackground(title, dc, VTHEME_TITLE, wxDOWN);
    });
    EXPECT_TRUE(ZyColourNear(prepared, 25, 0, kTitleTop));
    EXPECT_TRUE(ZyColourNear(prepared, 25, 99, kTitleBottom));

    // The child's position counts from the visible area, so its row 10 is again row 50 of the
    // gradient, whatever the scroll position.
    auto* child = new wxWindow(title, wxID_ANY, wxPoint(10, 40), wxSize(30, 20));
    const wxImage slice = ZyRender(child, [&](wxDC& dc) { theme.PaintChildBackground(dc, title, child); });
    EXPECT_TRUE(ZyColourNear(slice, 15, 10, kTitleMiddle));
}

TEST_F(VThemeWindows, ThemedPanelsOnScreen) {
    // Five panels 60 wide at steps of 70 end at column 340, within the frame's 400, so the picture
    // shows every style.
    const int styles[] = {VTHEME_NONE, VTHEME_BAND, VTHEME_TITLE, 3, VTHEME_FORM};
    int x = 0;
    for (int style : styles) {
        new ZyThemedPanel(frame, style, wxPoint(x, 0), wxSize(60, 120));
        x += 70;
    }
    frame->Refresh();
    EXPECT_FALSE(ZySaveScreenshot(frame).empty());
}
