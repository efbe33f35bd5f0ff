/*
 * Exercises the button control as a live window: creation, refused styles, painting, mouse
 * handling and a real click. Most tests build buttons on the fixture's themed panel, paint them
 * into an image through OnPaint and compare pixels with the theme's colours. Mouse behaviour is
 * driven by events handed straight to the button's handler, except in the on-screen test, which
 * clicks through the display and pumps events until the command arrives. Windows are made with new
 * and belong to their parent, so the frame's destruction ends them.
 */
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/frame.h>

#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VButton.h"
#include "support/FakeResources.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

constexpr int kButtonId = 7366;

wxBitmap Filled(const wxSize& size, const wxColour& colour) {
    wxImage image(size);
    image.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

bool Contains(const wxString& text, const char* part) { return text.Find(part) != wxNOT_FOUND; }

// Pixels outside `except` that differ from the colour by more than 3 on a channel.
int PixelsOff(const wxImage& image, const wxRect& except, const wxColour& colour) {
    // The count is meant to be compared with 0: with the label's rectangle excepted, what remains
    // is the frame, so 0 means that none was drawn.
    int off = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!except.Contains(x, y) && !ZyColourNear(image, x, y, colour))
                ++off;
    return off;
}

// Hands the enter event to the handler directly, so the hot state does not depend on where the
// display's pointer is.
void Hover(VButton* button) {
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    button->GetEventHandler()->ProcessEvent(enter);
}

class VButtonWindow : public testing::Test {
protected:
    VButtonWindow() {
        frame = new wxFrame(nullptr, wxID_ANY, "Buttons", wxPoint(20, 20), wxSize(400, 300));
        panel = new ZyThemedPanel(frame, VTHEME_FORM, wxPoint(0, 0), wxSize(400, 300));
        panel->SetFont(wxFontInfo(14).Bold());
        ZyShowOnScreen(frame);
    }
    ~VButtonWindow() override {
        // Destroy() queues a top-level window for deletion later, so pending events are run here
        // to finish the job before the next test starts.
        frame->Destroy();
        ZyRunPendingEvents();
    }

    static wxImage Render(VButton* button) {
        // Calls the button's own paint code on the given DC, so a test sees the current state at
        // once, with no wait for a paint event.
        return ZyRender(button, [button](wxDC& dc) { button->OnPaint(dc); });
    }

    // Declared before the reference to the theme because members are initialised in this order:
    // the scoped theme is in place when VTheme::Get() is called.
    ZyScopedTheme scoped;
    const VTheme& theme = VTheme::Get();
    wxFrame* frame;
    ZyThemedPanel* panel;
};

}  // namespace

TEST_F(VButtonWindow, CreateTakesTheBestSizeTheParentsLookAndTheResourceTip) {
    FakeResources resources({{{kButtonId, K_RES_TIP}, "Adds a hop"}});
    auto* split = new VButton(panel, kButtonId, wxString(), Filled({16, 16}, *wxRED), VBUTTON_PUSH | VBUTTON_SPLIT);
    // Width 38 is 4 + 16 + 4 for the bitmap, 10 for the arrow and 4 for the edge; height 24 is 16
    // + 8.
    EXPECT_EQ(split->GetSize(), wxSize(38, 24));
    EXPECT_EQ(split->GetMinSize(), wxSize(38, 24));
    EXPECT_EQ(split->GetArrowSize(), 10);
    EXPECT_EQ(split->GetToolTipText(), "Adds a hop");
    EXPECT_EQ(split->GetBackgroundColour(), theme.m_form_background);
    EXPECT_EQ(split->GetForegroundColour(), theme.m_form_text);
    EXPECT_EQ(split->GetName(), "VButton");

    auto* wide = new VButton(panel, wxID_ANY, "Add", wxDefaultPosition, wxSize(100, -1), VBUTTON_PUSH);
    // The given width is kept and the -1 is filled in from the best height, the label's plus 4
    // pixels above and below.
    EXPECT_EQ(wide->GetSize(), wxSize(100, wide->GetLabelSize().y + 8));
    EXPECT_TRUE(wide->GetToolTipText().empty());
    // A button that was constructed but not yet created already reports the default style.
    EXPECT_EQ(VButton().GetButtonStyle(), VBUTTON_DEFAULT_STYLE);
}

TEST_F(VButtonWindow, RefusedStylesAndValuesAreReportedAndChangeNothing) {
    auto* button = new VButton(panel, wxID_ANY, "Add", wxDefaultPosition, wxDefaultSize, 0x202);
    auto* fixed = new VButton(panel, wxID_ANY, "Fixed", wxDefaultPosition, wxDefaultSize, VBUTTON_NOTOGGLE);
    auto* refused = new VButton();
    {
        // Collects the asserts raised in this block. Five calls are refused here, one report each,
        // and the texts are checked by index, so the order of the calls matters.
        ExpectReports reports;
        EXPECT_FALSE(button->SetButtonStyle(0x608));
        EXPECT_FALSE(button->SetButtonStyle(0x3));
        fixed->SetValue(true);
        EXPECT_FALSE(refused->Create(panel, wxID_ANY, "Refused", wxNullBitmap, wxDefaultPosition, wxDefaultSize,
                                     VBUTTON_TOGGLE | VBUTTON_PUSH));
        EXPECT_FALSE(VButton::CreateBitmapDisabled(wxNullBitmap).IsOk());
        // Stops the test on a wrong count, because the lines below index the texts from 0 to 4.
        ASSERT_EQ(reports.Asserts(), 5);
        EXPECT_TRUE(Contains(reports.AssertTexts()[0], "Only one VButton style allowed"));
        EXPECT_TRUE(Contains(reports.AssertTexts()[0], "VLib/VButton"));
        EXPECT_TRUE(Contains(reports.AssertTexts()[1], "Only one VButton label position allowed"));
        EXPECT_TRUE(Contains(reports.AssertTexts()[2], "can't set button state"));
        EXPECT_TRUE(Contains(reports.AssertTexts()[3], "Only one VButton style allowed"));
        EXPECT_TRUE(Contains(reports.AssertTexts()[4], "invalid bitmap"));
    }
    // Both refused SetButtonStyle calls left the style that the button was created with.
    EXPECT_EQ(button->GetButtonStyle(), 0x202);
    EXPECT_FALSE(fixed->GetValue());
    EXPECT_EQ(refused->GetButtonStyle(), VBUTTON_DEFAULT_STYLE);

    // The counterpart to the refused SetValue above: a button of the default style takes the
    // value.
    auto* toggle = new VButton(panel, wxID_ANY, "Toggle");
    toggle->SetValue(true);
    EXPECT_TRUE(toggle->GetValue());
}

TEST(VButtonBitmaps, DisabledBitmapIsGreyByLuminance) {
    wxImage image(3, 1);
    image.SetRGB(0, 0, 255, 0, 0);
    image.SetRGB(1, 0, 0, 255, 0);
    image.SetRGB(2, 0, 0, 0, 255);
    const wxImage grey = VButton::CreateBitmapDisabled(wxBitmap(image)).ConvertToImage();
    // Luminance weights of 0.299, 0.587 and 0.114 applied to 255 give 76.2, 149.7 and 29.1. The
    // comparison allows 1 for rounding.
    const int expected[] = {76, 150, 29};
    for (int x = 0; x < 3; ++x)
        EXPECT_TRUE(ZyColourNear(grey, x, 0, wxColour(expected[x], expected[x], expected[x]), 1)) << x;
}

TEST_F(VButtonWindow, FlatButtonShowsAFrameAndBlackTextOnlyWhenHovered) {
    auto* flat = new VButton(panel, wxID_ANY, "HIH", wxPoint(20, 20), wxDefaultSize, VBUTTON_PUSH | VBUTTON_FLAT);
    // The label's rectangle is left out of the background count, since its text pixels differ from
    // the background with or without a frame.
    const wxRect label = flat->GetParts().label;
    wxImage image = Render(flat);
    EXPECT_EQ(PixelsOff(image, label, theme.m_form_background), 0) << "no frame";
    EXPECT_TRUE(ZyAreaHasColour(image, label, theme.m_form_text));
    EXPECT_FALSE(ZyAreaHasColour(image, label, *wxBLACK));

    // The hover changes two things at once: the frame appears, and the text turns from the theme's
    // form colour to black.
    Hover(flat);
    image = Render(flat);
    EXPECT_GT(PixelsOff(image, label, theme.m_form_background), 0) << "the hot frame";
    EXPECT_TRUE(ZyAreaHasColour(image, label, *wxBLACK));

    // Without the flat style the frame and the black text are there with no hover.
    auto* framed = new VButton(panel, wxID_ANY, "HIH", wxPoint(20, 80), wxDefaultSize, VBUTTON_PUSH);
    image = Render(framed);
    EXPECT_GT(PixelsOff(image, framed->GetParts().label, theme.m_form_background), 0);
    EXPECT_TRUE(ZyAreaHasColour(image, framed->GetParts().label, *wxBLACK));
}

TEST_F(VButtonWindow, DisabledButtonShowsTheGreyBitmapAndDimTextWhenFlat) {
    const long styles[] = {VBUTTON_PUSH | VBUTTON_FLAT, VBUTTON_PUSH};
    for (long style : styles) {
        auto* button =
            new VButton(panel, wxID_ANY, "HIH", Filled({16, 16}, *wxRED), wxPoint(20, 20), wxDefaultSize, style);
        button->Disable();
        const wxImage image = Render(button);
        const VButtonParts& parts = button->GetParts();
        // The middle of the 16 pixel bitmap. It was pure red, which the disabled version turns
        // into a grey of 76.
        EXPECT_TRUE(ZyColourNear(image, parts.bitmap.x + 8, parts.bitmap.y + 8, wxColour(76, 76, 76))) << style;
        if (style & VBUTTON_FLAT) {
            EXPECT_TRUE(ZyAreaHasColour(image, parts.label, theme.m_dim_text));
            EXPECT_FALSE(ZyAreaHasColour(image, parts.label, *wxBLACK));
        } else {
            EXPECT_TRUE(ZyAreaHasColour(image, parts.label, *wxBLACK)) << "a framed button keeps black text";
        }
        // Both passes put their button at (20, 20), so the first must go before the second is
        // made.
        button->Destroy();
    }
}

TEST_F(VButtonWindow, ButtonOnATitleBarShowsTheGradientBehindIt) {
    auto* title = new ZyThemedPanel(frame, VTHEME_TITLE, wxPoint(300, 0), wxSize(50, 100));
    auto* button = new VButton(title, wxID_ANY, wxString(), wxPoint(10, 40), wxSize(30, 20), VBUTTON_FLAT);
    // The sampled point (15, 10) is the button's centre. With the button at (10, 40) it lies over
    // (25, 50), the middle of the 50 by 100 title panel, so the colour is the gradient's there and
    // not a flat fill.
    EXPECT_TRUE(ZyColourNear(Render(button), 15, 10, wxColour(193, 219, 254)));
}

TEST_F(VButtonWindow, WheelGoesToThePanelAndMouseHandlingNeverReleasesACaptureItDoesNotHold) {
    auto* button = new VButton(panel, wxID_ANY, "Add", wxPoint(20, 20), wxDefaultSize, VBUTTON_TOGGLE);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    button->GetEventHandler()->ProcessEvent(wheel);
    // The panel records the rotation it receives, which shows that the button passed the event on
    // with its value unchanged.
    EXPECT_EQ(panel->wheelRotation, -120);

    // A double click presses without capturing; its release must not release.
    wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
    button->GetEventHandler()->ProcessEvent(dclick);
    wxMouseEvent up(wxEVT_LEFT_UP);
    // wxWidgets asserts when a window releases a mouse capture that it does not hold, so this
    // release has to be matched against the press before it.
    button->GetEventHandler()->ProcessEvent(up);

    wxMouseEvent down(wxEVT_LEFT_DOWN);
    button->GetEventHandler()->ProcessEvent(down);
    // Without a capture held here, the check after the destruction would pass for nothing.
    ASSERT_TRUE(button->HasCapture());
    // A child window is deleted at once by Destroy(), so the capture can be checked on the next
    // line without running events.
    button->Destroy();
    EXPECT_EQ(wxWindow::GetCapture(), nullptr) << "released by the destruction";
}

TEST(VButtonOnScreen, RealClickSendsOneCommand) {
    // Other test programs may share the display: a corner of the screen of its own.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Click", wxPoint(1250, 950), wxSize(300, 200));
    auto* button = new VButton(frame, kButtonId, "Click", wxPoint(40, 40), wxSize(120, 40), VBUTTON_PUSH);
    int clicks = 0;
    long extra = 0;
    // Command events travel up to the parent, so the frame can listen for the button's.
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        ++clicks;
        extra = event.GetExtraLong();
    });
    frame->Show();
    frame->Raise();
    EXPECT_TRUE(ZyClickOnScreen(button));
    EXPECT_TRUE(ZyPumpUntil([&] { return clicks > 0; }, 2000));
    // The first wait ends as soon as one command arrives. This one is expected to time out: it
    // leaves room for a second command, which would fail the test.
    EXPECT_FALSE(ZyPumpUntil([&] { return clicks > 1; }, 300));
    EXPECT_EQ(clicks, 1);
    // The command carries the type of the mouse event that caused it, here the release and not the
    // press.
    EXPECT_EQ(extra, wxEVT_LEFT_UP);
    frame->Destroy();
    ZyRunPendingEvents();
}

TEST_F(VButtonWindow, KindsOfButtonOnScreen) {
    const wxBitmap bitmap = Filled({16, 16}, wxColour(200, 120, 0));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(new VButton(panel, wxID_ANY, "Push", wxDefaultPosition, wxDefaultSize, VBUTTON_PUSH), 0, wxALL, 4);
    sizer->Add(new VButton(panel, wxID_ANY, "Flat", bitmap, VBUTTON_PUSH | VBUTTON_FLAT), 0, wxALL, 4);
    sizer->Add(new VButton(panel, wxID_ANY, "Split", bitmap, VBUTTON_PUSH | VBUTTON_SPLIT), 0, wxALL, 4);
    auto* down = new VButton(panel, wxID_ANY, "Down", bitmap, VBUTTON_TOGGLE | VBUTTON_LABEL_BELOW);
    // Shows the pressed look of a toggle button, set by the program and not by a click.
    down->SetValue(true);
    sizer->Add(down, 0, wxALL, 4);
    auto* disabled = new VButton(panel, wxID_ANY, "Off", bitmap, VBUTTON_PUSH);
    disabled->Disable();
    sizer->Add(disabled, 0, wxALL, 4);
    panel->SetSizer(sizer);
    panel->Layout();
    const wxString path = ZySaveScreenshot(frame);
    // Only the existence of the picture is checked; how the buttons look is left to whoever opens
    // it.
    EXPECT_TRUE(wxFileName::FileExists(path)) << path;
}
