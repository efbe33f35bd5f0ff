/*
 * Checks VSlider, a bar that shows where a value stands against a range from low to high.
 * VLayoutSlider computes the parts from a rectangle and three numbers and is tested without a
 * window. The RangeBar fixture puts a slider on a themed panel to test drawing, clicks and focus,
 * and the last test fills a slider from record fields through UpdateFromRecord.
 */
#include <gtest/gtest.h>

#include <wx/dcps.h>

#include "VLib/core/text/VUnits.h"
#include "VLib/gui/controls/VSlider.h"
#include "VLib/gui/theme/VDrawing.h"
#include "support/gui/FormRecord.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

const wxRect kBar200(0, 0, 200, 24);

wxImage Render(VSlider* slider, bool forPrint) {
    return ZyRender(kBar200.GetSize(), [&](wxDC& dc) { slider->Draw(dc, kBar200, forPrint); });
}

class RangeBar : public testing::Test {
protected:
    RangeBar() : window(VTHEME_FORM) { slider = new VSlider(window.panel, 7800, wxPoint(20, 20), wxSize(200, 24)); }

    ZyScopedTheme scoped;
    ZyThemedFrame window;
    VSlider* slider;
};

}  // namespace

TEST(RangeBarLayout, PartsOfABar200By24) {
    // The bar keeps a margin of d on every side: 200 - 2 * 8 = 184 wide and 24 - 2 * 8 = 8 high.
    // The range takes the middle half, 92 pixels from 8 + 46 = 54. The low strip ends just before
    // it, while the high strip starts on its last column, 145.
    const VSliderParts parts = VLayoutSlider(kBar200, 0, 10, 5);
    EXPECT_EQ(parts.d, 8);
    EXPECT_EQ(parts.bar, wxRect(8, 8, 184, 8));
    EXPECT_EQ(parts.inRange, wxRect(54, 8, 92, 8));
    EXPECT_EQ(parts.lowStrip, wxRect(43, 8, 11, 8));
    EXPECT_EQ(parts.highStrip, wxRect(145, 8, 11, 8));
}

TEST(RangeBarLayout, MarkerStandsAtTheValueHeldToTheScale) {
    // Low maps to 54 and high to 146, so for 0 to 10 one unit is 9.2 pixels and the bar spans -5
    // to 15. Values beyond that are held at its ends, 8 and 192. An empty range such as 5 to 5
    // puts the marker in the middle, whatever the value.
    const struct {
        double low;
        double high;
        double value;
        int x;
    } cases[] = {
        {0, 10, 0, 54},     {0, 10, 10, 146}, {0, 10, 5, 100}, {0, 10, -1000, 8},
        {0, 10, 1000, 192}, {5, 5, 5, 100},   {5, 5, 7, 100},  {1.040, 1.060, 1.050, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VLayoutSlider(kBar200, c.low, c.high, c.value).markerX, c.x)
            << c.low << " " << c.high << " " << c.value;
}

TEST_F(RangeBar, ScreenDrawsGradientsAndPaperTheStockColours) {
    const wxImage screen = Render(slider, false);
    // On row 12, the middle of the bar, x = 20 lies below the range, 48 in the low strip and 80
    // inside the range.
    EXPECT_TRUE(ZyColourNear(screen, 20, 12, wxColour(226, 67, 67)));
    EXPECT_TRUE(ZyColourNear(screen, 48, 12, wxColour(255, 255, 0), 0));
    EXPECT_TRUE(ZyColourNear(screen, 80, 12, wxColour(98, 207, 45)));
    EXPECT_TRUE(ZyAreaHasColour(screen, wxRect(99, 8, 3, 8), *wxBLACK, 0)) << "the marker at 100";
    EXPECT_TRUE(ZyColourNear(screen, 100, 20, *wxWHITE, 0)) << "nothing below the bar";

    const wxImage paper = Render(slider, true);
    EXPECT_TRUE(ZyColourNear(paper, 20, 12, wxColour(255, 0, 0), 0));
    EXPECT_TRUE(ZyColourNear(paper, 80, 12, wxColour(0, 255, 0), 0));
    EXPECT_TRUE(ZyColourNear(paper, 48, 12, wxColour(255, 255, 0), 0));

    wxMemoryDC memory;
    EXPECT_FALSE(VIsPrinterDC(memory));
    wxPostScriptDC postScript;
    EXPECT_TRUE(VIsPrinterDC(postScript));
    ZySaveScreenshot(window.frame);
}

TEST_F(RangeBar, ClickTellsTheParentOnceAndTheBarNeverTakesTheFocus) {
    std::vector<int> clicks;
    window.panel->Bind(wxEVT_BUTTON, [&clicks](wxCommandEvent& event) { clicks.push_back(event.GetId()); });
    // The release alone counts as a click, with no press before it. ProcessEvent runs the handlers
    // directly, so no event loop is needed.
    wxMouseEvent release(wxEVT_LEFT_UP);
    slider->GetEventHandler()->ProcessEvent(release);
    EXPECT_EQ(clicks, std::vector<int>{7800});

    EXPECT_FALSE(slider->AcceptsFocus());
    EXPECT_FALSE(slider->AcceptsFocusFromKeyboard());
    EXPECT_EQ(slider->GetBestSize(), wxSize(200, 24));
    EXPECT_EQ(slider->GetEffectiveMinSize(), wxSize(200, 24));
    EXPECT_EQ(slider->GetName(), "vslider");
}

TEST(RangeBarRecord, ReadsTheThreeFieldsWithTheRangeAsTooltip) {
    formrecord::Fixture form;
    form.schema->SetUnits(formrecord::Checked, UNITCAT_WEIGHT, UNIT_OZ, formrecord::kWeightOption, 0);
    auto* slider = new VSlider(form.panel, wxID_ANY, wxPoint(10, 10), wxSize(200, 24));
    EXPECT_EQ(slider->GetToolTip(), nullptr);
    EXPECT_DOUBLE_EQ(slider->m_high, 10);

    form.record.SetDouble(formrecord::Weight, 16);
    form.record.SetDouble(formrecord::Checked, 40);
    slider->m_record = &form.record;
    slider->m_low_field = formrecord::Weight;
    slider->m_high_field = formrecord::Checked;
    slider->m_value_field = formrecord::Locked;
    slider->UpdateFromRecord();
    EXPECT_DOUBLE_EQ(slider->m_low, 16) << "stored units";
    EXPECT_DOUBLE_EQ(slider->m_high, 40);
    EXPECT_DOUBLE_EQ(slider->m_value, 1.5);
    // The tooltip converts from ounces, 16 / 16 = 1.00 and 40 / 16 = 2.50, while m_low and m_high
    // keep the stored numbers.
    EXPECT_EQ(slider->GetToolTipText(), "1.00 lb - 2.50 lb");

    // An empty record brings back the defaults 0, 10 and 5 and removes the tooltip, so nothing of
    // the earlier record stays visible.
    KData invalid;
    slider->m_record = &invalid;
    slider->UpdateFromRecord();
    EXPECT_DOUBLE_EQ(slider->m_low, 0);
    EXPECT_DOUBLE_EQ(slider->m_high, 10);
    EXPECT_DOUBLE_EQ(slider->m_value, 5);
    EXPECT_EQ(slider->GetToolTip(), nullptr);
}
