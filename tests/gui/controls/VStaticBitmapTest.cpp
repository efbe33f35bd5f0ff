/*
 * Checks VStaticBitmap, a control that shows either a bitmap or an icon chosen by id, over its
 * parent's background or a white box. Each test makes the control on a themed panel, draws it into
 * an image through Render and compares pixels. The last test covers focus and creation by class
 * name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "VLib/gui/controls/VStaticBitmap.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

// The image starts out black, so a pixel that Draw leaves untouched differs from the expected form
// colour or white.
wxImage Render(VStaticBitmap* picture) {
    return ZyRender(
        picture->GetSize(), [picture](wxDC& dc) { picture->Draw(dc); }, *wxBLACK);
}

// Whether every pixel is within 3 of the colour.
bool AllOf(const wxImage& image, const wxColour& colour) {
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!ZyColourNear(image, x, y, colour))
                return false;
    return true;
}

class Pictures : public testing::Test {
protected:
    ZyScopedTheme scoped;
    const VTheme& theme = VTheme::Get();
    ZyThemedFrame form{VTHEME_FORM};
};

}  // namespace

TEST_F(Pictures, BitmapStandsTwoPixelsInAndSizesTheControl) {
    // The single blue pixel marks the bitmap's top left corner, so a shift by even one pixel is
    // noticed. With 2 pixels around it the control measures 32 + 2 * 2 = 36, and the bitmap covers
    // 2 to 33.
    wxImage square(32, 32);
    square.SetRGB(wxRect(0, 0, 32, 32), 200, 0, 0);
    square.SetRGB(0, 0, 0, 0, 255);
    auto* picture = new VStaticBitmap(form.panel, wxID_ANY, wxBitmap(square));
    EXPECT_EQ(picture->GetMinSize(), wxSize(36, 36));
    EXPECT_EQ(picture->GetName(), "panel");

    const wxImage image = Render(picture);
    EXPECT_TRUE(ZyColourNear(image, 2, 2, wxColour(0, 0, 255), 0));
    EXPECT_TRUE(ZyColourNear(image, 3, 3, wxColour(200, 0, 0), 0));
    EXPECT_TRUE(ZyColourNear(image, 33, 33, wxColour(200, 0, 0), 0));
    EXPECT_TRUE(ZyColourNear(image, 1, 1, theme.m_form_background, 0)) << "the panel's colour around it";
    EXPECT_TRUE(ZyColourNear(image, 35, 35, theme.m_form_background, 0));

    picture->SetBitmap(wxNullBitmap);
    EXPECT_TRUE(AllOf(Render(picture), theme.m_form_background)) << "no bitmap, no icon: the background";
}

TEST_F(Pictures, IconsWithoutAnImageShowOnlyTheBackground) {
    auto* boxed = new VStaticBitmap(form.panel, wxID_ANY, 4242, 24, true);
    EXPECT_EQ(boxed->GetMinSize(), wxSize(24, 24));
    EXPECT_EQ(boxed->GetIconId(), 4242);
    EXPECT_TRUE(AllOf(Render(boxed), *wxWHITE)) << "an unknown icon on the white box";
    boxed->SetIconId(0);
    EXPECT_EQ(boxed->GetIconId(), 0);
    EXPECT_TRUE(AllOf(Render(boxed), *wxWHITE));

    ZyThemedFrame title(VTHEME_TITLE);
    auto* onGradient = new VStaticBitmap(title.panel, wxID_ANY, 4242);
    // Moved before rendering, because the slice of gradient to match depends on where the control
    // stands on its panel. The slice has the control's own coordinates, so the same (5, y) is read
    // from both images.
    onGradient->Move(30, 100);
    const wxImage image = Render(onGradient);
    const wxImage behind = theme.GetBackgroundBitmap(title.panel, onGradient).ConvertToImage();
    for (int y : {0, 8, 15})
        EXPECT_TRUE(
            ZyColourNear(image, 5, y, wxColour(behind.GetRed(5, y), behind.GetGreen(5, y), behind.GetBlue(5, y))))
            << y;
    ZySaveScreenshot(title.frame);
}

TEST_F(Pictures, NeverTakesTheFocusAndNeedsItsConstructors) {
    auto* picture = new VStaticBitmap(form.panel, wxID_ANY, 0);
    EXPECT_FALSE(picture->AcceptsFocus());
    EXPECT_FALSE(picture->AcceptsFocusFromKeyboard());
    EXPECT_TRUE(picture->ShouldInheritColours());

    ExpectReports reports;
    // Creation by name runs the default constructor, which asserts once but still yields an
    // object. It has no parent to delete it, so the unique_ptr does.
    std::unique_ptr<wxObject> byName(wxCreateDynamicObject("VStaticBitmap"));
    EXPECT_NE(dynamic_cast<VStaticBitmap*>(byName.get()), nullptr);
    EXPECT_EQ(reports.Asserts(), 1);
}
