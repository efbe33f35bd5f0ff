/*
 * Checks how VStaticText paints its background and text on panels of different theme styles. The
 * fixture prepares three panels; each test puts labels on them with Label, draws them into an
 * image with Render and looks for expected colours. The last test also passes wheel events through
 * a label and compares a screenshot with the drawn image.
 */
#include <gtest/gtest.h>

#include "VLib/gui/controls/VStaticText.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

// Labels in big bold capitals on three panels side by side: the form
// colours, the title gradient and no theme.
class ThemedLabels : public testing::Test {
protected:
    ThemedLabels() : form(VTHEME_FORM), title(VTHEME_TITLE), plain(VTHEME_NONE) {
        // Set before any label exists, because a label takes over its panel's font and colour when
        // it is made. Heavy strokes leave pixels in the full text colour, which thin smoothed
        // glyphs might not.
        for (ZyThemedFrame* each : {&form, &title, &plain})
            each->panel->SetFont(wxFontInfo(16).Bold());
        plain.panel->SetForegroundColour(wxColour(0, 128, 0));
    }

    // The panel owns the label and deletes it with its other children, so tests may make several
    // without cleaning up.
    static VStaticText* Label(ZyThemedPanel* panel, long style = 0) {
        return new VStaticText(panel, wxID_ANY, "HHHH", wxPoint(40, 120), wxSize(160, 40), style);
    }
    static wxImage Render(VStaticText* label) {
        return ZyRender(label, [label](wxDC& dc) { label->Draw(dc); });
    }

    // The theme scope comes first, so that the theme reference and the three frames are set up
    // within it.
    ZyScopedTheme scoped;
    const VTheme& theme = VTheme::Get();
    ZyThemedFrame form;
    ZyThemedFrame title;
    ZyThemedFrame plain;
};

}  // namespace

TEST_F(ThemedLabels, BackgroundIsTheFormColourOrTheGradientBehindTheLabel) {
    EXPECT_TRUE(ZyColourNear(Render(Label(form.panel)), 2, 2, wxColour(231, 241, 255), 0));
    EXPECT_TRUE(ZyColourNear(Render(Label(plain.panel)), 2, 2, theme.m_form_background, 0))
        << "a panel without gradient gives the form colour";

    VStaticText* onTitle = Label(title.panel);
    // The part of the panel's gradient behind the label, in the label's own coordinates. It can
    // therefore be compared pixel by pixel at the top, middle and bottom of the 40 rows.
    const wxBitmap behind = theme.GetBackgroundBitmap(title.panel, onTitle);
    ASSERT_TRUE(behind.IsOk());
    const wxImage slice = behind.ConvertToImage();
    const wxImage image = Render(onTitle);
    for (int y : {0, 20, 39}) {
        const wxColour expected(slice.GetRed(1, y), slice.GetGreen(1, y), slice.GetBlue(1, y));
        EXPECT_TRUE(ZyColourNear(image, 1, y, expected)) << y;
    }
    // Without this the comparison above would also pass if the gradient happened to equal the form
    // colour at that place.
    EXPECT_FALSE(ZyColourNear(image, 1, 0, theme.m_form_background)) << "the title gradient, not the form colour";
}

TEST_F(ThemedLabels, TextTakesItsParentsStyleColourAndTheDimColourWhenDisabled) {
    const wxRect text(0, 0, 160, 40);
    EXPECT_TRUE(ZyAreaHasColour(Render(Label(form.panel)), text, theme.m_form_text));
    EXPECT_TRUE(ZyAreaHasColour(Render(Label(title.panel)), text, theme.m_title_text));
    EXPECT_TRUE(ZyAreaHasColour(Render(Label(plain.panel)), text, wxColour(0, 128, 0)))
        << "a panel of style none: the label's own colour, inherited";
    VStaticText* given = Label(form.panel);
    given->SetForegroundColour(theme.m_dim_text);
    EXPECT_TRUE(ZyAreaHasColour(Render(given), text, theme.m_dim_text, 8)) << "a colour given to the label stays";
    // The second check is needed because the first would also pass if both colours appeared in the
    // text.
    EXPECT_FALSE(ZyAreaHasColour(Render(given), text, theme.m_form_text, 8));

    for (ZyThemedPanel* panel : {form.panel, title.panel}) {
        VStaticText* label = Label(panel);
        // Enable returns true only when the state changes, so this also shows that the label
        // started out enabled.
        EXPECT_TRUE(label->Enable(false));
        EXPECT_EQ(label->GetLabelColour(), wxColour(80, 80, 80));
        const wxImage image = Render(label);
        EXPECT_TRUE(ZyAreaHasColour(image, text, theme.m_dim_text, 8));
        EXPECT_FALSE(ZyAreaHasColour(image, text, theme.GetTextColour(panel->GetThemeStyle()), 8));
    }
}

TEST_F(ThemedLabels, AlignmentBitsPlaceTheText) {
    // Columns of the label that hold text pixels.
    const auto inked = [this](VStaticText* label) {
        const wxImage image = Render(label);
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.GetWidth(); ++x)
            if (ZyAreaHasColour(image, wxRect(x, 0, 1, image.GetHeight()), theme.m_form_text)) {
                last = x;
                first = first < 0 ? x : first;
            }
        return std::make_pair(first, last);
    };
    // The label is 160 pixels wide, so text at the left starts before 10, text at the right ends
    // after 150, and centred text has its middle near 80.
    EXPECT_LT(inked(Label(form.panel)).first, 10);
    EXPECT_GT(inked(Label(form.panel, wxALIGN_RIGHT)).second, 150);
    const auto centred = inked(Label(form.panel, wxALIGN_CENTER_HORIZONTAL));
    EXPECT_NEAR((centred.first + centred.second) / 2, 80, 3);
}

TEST_F(ThemedLabels, WheelTurnsScrollThePanelAndTheScreenShowsTheThemedPaint) {
    VStaticText* label = Label(title.panel);
    label->Disable();
    // The label is disabled, yet the turn of -120 must reach the panel. The turn of 0 that follows
    // must leave the recorded -120 as it is.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    label->GetEventHandler()->ProcessEvent(wheel);
    wheel.m_wheelRotation = 0;
    label->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(title.panel->wheelRotation, -120);

    // The toolkit paints through this label's handler: the gradient and the dim text.
    const wxImage shot(ZySaveScreenshot(title.frame), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(shot.IsOk());
    const wxRect onScreen = ZyRectInScreenshot(title.frame, label);
    EXPECT_TRUE(ZyAreaHasColour(shot, onScreen, theme.m_dim_text, 8));
    const wxImage drawn = Render(label);
    // Pixel (1, 1) of the label, moved to where the label stands in the screenshot, so that the
    // painted screen can be compared with the same pixel of the direct drawing.
    const wxPoint corner = onScreen.GetTopLeft() + wxPoint(1, 1);
    EXPECT_TRUE(ZyColourNear(shot, corner.x, corner.y,
                             wxColour(drawn.GetRed(1, 1), drawn.GetGreen(1, 1), drawn.GetBlue(1, 1))));
}
