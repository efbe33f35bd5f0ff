/*
 * Checks the chart in two layers. The ChartScale tests work on plain numbers: ranges are computed
 * from the data, tick steps are chosen from the ranges, and values are mapped to pixels. The Chart
 * tests draw a real control into an image, ask the same control for its layout, and use that
 * layout to find the pixels to compare. Because positions come from the chart itself, these tests
 * hold for whatever font is in use.
 */
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include "VLib/gui/controls/VGraph.h"
#include "support/ScopedNumberState.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

// A mash profile: 150 F from 0 to 15 minutes, a step to 154 F held to 75.
const KArrayDouble kMashX{0, 15, 15, 75};
// Paired with the x values by index: segment i runs from point i to point i + 1, so four points
// make three segments.
const KArrayDouble kMashY{150, 150, 154, 154};
// One colour for each segment. The middle one belongs to the step at 15 minutes, which has no
// width and so shows no fill.
const KArrayColor kMashColours{KRgb(200, 60, 60), KRgb(60, 200, 60), KRgb(60, 60, 200)};

VGraphScale Scale(const KArrayDouble& x, const KArrayDouble& y, double xStep = -1, double yStep = -1) {
    VGraphScale scale;
    scale.m_x_step = xStep;
    scale.m_y_step = yStep;
    // The ranges must come first, since a step that is not positive is replaced by one derived
    // from the span. The default of -1 therefore means a chosen step.
    scale.ComputeRanges(x, y);
    scale.ChooseSteps();
    return scale;
}

class Chart : public testing::Test {
protected:
    Chart() : window(VTHEME_FORM, wxSize(500, 360)) {
        graph = new VGraph(window.panel, wxID_ANY, wxPoint(10, 10), wxSize(400, 300));
        graph->m_x_step = 30;
        graph->m_y_step = 25;
        graph->SetAxisUnits("min", "F");
        graph->SetData(kMashX, kMashY, kMashColours);
    }

    // The chart drawn in its own font into a bitmap of its size, and where its plot went.
    wxImage Render(VGraph::PlotLayout& layout) {
        const wxRect rect(graph->GetSize());
        return ZyRender(rect.GetSize(), [&](wxDC& dc) {
            dc.SetFont(graph->GetFont());
            // The layout is taken with the same font and rectangle as the drawing. With another
            // font the label bands would differ, and the tests would look at the wrong pixels.
            layout = graph->LayoutPlot(dc, rect);
            graph->Draw(dc, rect);
        });
    }

    ScopedNumberState numbers;
    ZyScopedTheme scoped;
    const VTheme& theme = VTheme::Get();
    ZyThemedFrame window;
    VGraph* graph;
};

}  // namespace

TEST(ChartScale, TickStepFollowsTheSpan) {
    // The steps are powers of ten no larger than the span, except that 100 and 169.4 get 50, where
    // 100 would leave one tick at most. The 169.4 is the mash profile's height, 154 and a tenth
    // more.
    const struct {
        double span;
        double step;
    } cases[] = {{0.5, 0.1}, {1, 1}, {5, 1}, {75, 10}, {100, 50}, {169.4, 50}, {250, 100}, {500, 100}, {1500, 1000}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(VGraphScale::TickStep(c.span), c.step) << c.span;
}

TEST(ChartScale, RangesReachZeroAndLeaveHeadroomAboveTheTop) {
    VGraphScale one = Scale({10}, {60});
    EXPECT_DOUBLE_EQ(one.m_x_min, 0);
    EXPECT_DOUBLE_EQ(one.m_x_max, 10);
    EXPECT_DOUBLE_EQ(one.m_y_min, 0);
    // The headroom is a tenth, 60 + 6, and applies to y alone: the x range ends at the last value.
    EXPECT_DOUBLE_EQ(one.m_y_max, 66);

    // All values at 0 would give a range without height, so the top is taken as 1 before the tenth
    // is added. Empty data ends up with the same range.
    VGraphScale flat = Scale({1, 2, 3}, {0, 0, 0});
    EXPECT_DOUBLE_EQ(flat.m_y_min, 0);
    EXPECT_DOUBLE_EQ(flat.m_y_max, 1.1);
    EXPECT_DOUBLE_EQ(flat.m_y_step, 1);

    VGraphScale empty = Scale({}, {});
    EXPECT_DOUBLE_EQ(empty.m_x_max, 1);
    EXPECT_DOUBLE_EQ(empty.m_y_max, 1.1);

    VGraphScale below;
    below.m_y_from_zero = false;
    below.ComputeRanges({0, 1}, {-20, -10});
    EXPECT_DOUBLE_EQ(below.m_y_min, -20);
    // One tenth of the span of 10 is added to -10. Multiplying the top by 1.1 would give -11,
    // below the data.
    EXPECT_DOUBLE_EQ(below.m_y_max, -9) << "headroom above a top below zero too";
}

TEST(ChartScale, TicksStartAboveTheMinimumAndStayBelowTheMaximum) {
    const VGraphScale mash = Scale(kMashX, kMashY, 30, 25);
    EXPECT_EQ(mash.XTicks(), (std::vector<double>{30, 60}));
    // The range ends at 169.4, so 175 falls outside; 0 is left out because it is the minimum
    // itself.
    EXPECT_EQ(mash.YTicks(), (std::vector<double>{25, 50, 75, 100, 125, 150}));
    // Ticks are multiples of the step and not offsets from the minimum: the first above -7 is -5.
    // In the next case both ends are multiples, and both are left out.
    EXPECT_EQ(VGraphScale::Ticks(-7, 5, 12), (std::vector<double>{-5, 0, 5, 10}));
    EXPECT_EQ(VGraphScale::Ticks(-10, 5, 0), (std::vector<double>{-5}));
    const std::vector<double> tenths = VGraphScale::Ticks(0, 0.1, 0.5);
    // Tenths have no exact binary form, so the count matters here: rounding must not let 0.5 in as
    // a fifth tick.
    ASSERT_EQ(tenths.size(), 4u);
    EXPECT_DOUBLE_EQ(tenths.back(), 0.4);

    // A step of 0 or less would never end the tick loop: it is chosen from the span.
    const VGraphScale zero = Scale(kMashX, kMashY, 0, -3);
    // The spans 75 and 169.4 give 10 and 50, as in the table of TickStep.
    EXPECT_DOUBLE_EQ(zero.m_x_step, 10);
    EXPECT_DOUBLE_EQ(zero.m_y_step, 50);
    EXPECT_TRUE(VGraphScale::Ticks(0, 0, 10).empty());
}

TEST(ChartScale, ValueToPixelMapsTheRangesOntoTheRectangle) {
    const VGraphScale scale = Scale({10}, {60});
    const wxRect rect(0, 0, 100, 100);
    // The ranges are 0 to 10 and 0 to 66. A y of 60 is 90.9 of 100 pixels, counted up from the
    // bottom row 99, which gives 8; 33 is half the range and gives 49. The largest x lands on 100,
    // one past the last column. An offset rectangle adds its origin.
    EXPECT_EQ(scale.ValueToPixel(rect, 10, 60), wxPoint(100, 8));
    EXPECT_EQ(scale.ValueToPixel(rect, 0, 0), wxPoint(0, 99));
    EXPECT_EQ(scale.ValueToPixel(rect, 5, 33), wxPoint(50, 49));
    EXPECT_EQ(scale.ValueToPixel(wxRect(20, 10, 100, 100), 5, 33), wxPoint(70, 59));
}

TEST_F(Chart, MashProfileFillsEachSegmentInItsColourAndLabelsTheLevelOnes) {
    EXPECT_EQ(graph->GetName(), "VGraph");
    EXPECT_EQ(graph->FilledSegments(), (std::vector<int>{0, 2})) << "the 15-15 step has no width";

    VGraph::PlotLayout layout;
    const wxImage image = Render(layout);
    const std::vector<VGraph::ValueLabel> labels = graph->ValueLabels(layout.interior);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].segment, 0);
    EXPECT_EQ(labels[0].text, "150 F");
    EXPECT_EQ(labels[1].segment, 2);
    EXPECT_EQ(labels[1].text, "154 F");
    const int line = graph->ValueToPixel(layout.interior, 45, 154).y;
    EXPECT_LT(labels[1].rect.GetBottom(), line) << "over the line";
    EXPECT_TRUE(ZyAreaHasColour(image, labels[1].rect, theme.m_form_text));

    // One point under the first level and two under the second. The last, at 140, shows that the
    // fill reaches up towards the line at 154.
    const struct {
        double x;
        double y;
        KColor colour;
    } inside[] = {{7, 75, kMashColours[0]}, {45, 75, kMashColours[2]}, {70, 140, kMashColours[2]}};
    for (const auto& c : inside) {
        const wxPoint at = graph->ValueToPixel(layout.interior, c.x, c.y);
        // The colour keeps red in the highest of its three bytes, so it is taken apart for
        // wxColour.
        EXPECT_TRUE(ZyColourNear(image, at.x, at.y, wxColour(c.colour >> 16, (c.colour >> 8) & 0xFF, c.colour & 0xFF)))
            << c.x;
    }
    // A y of 166 lies in the headroom between the profile's 154 and the range's end at 169.4.
    const wxPoint above = graph->ValueToPixel(layout.interior, 20, 166);
    EXPECT_TRUE(ZyColourNear(image, above.x, above.y, theme.m_form_background)) << "nothing above the profile";
    EXPECT_EQ(graph->FormatX(30), "30 min");
    ZySaveScreenshot(window.frame);
}

TEST_F(Chart, LabelBandsShrinkToTheMarginAndGridLinesStay) {
    wxMemoryDC dc;
    dc.SetFont(graph->GetFont());
    const wxRect rect(0, 0, 400, 300);
    const VGraph::PlotLayout labelled = graph->LayoutPlot(dc, rect);
    EXPECT_GT(labelled.yLabels.width, dc.GetTextExtent("169 F").x);
    EXPECT_GT(labelled.xLabels.height, graph->m_margin);

    graph->m_show_x_labels = false;
    graph->m_show_y_labels = false;
    const VGraph::PlotLayout bare = graph->LayoutPlot(dc, rect);
    // Without labels both bands fall back to 2 pixels, so the plot is 398 by 298 from x 2. The
    // interior lies one pixel further in on every side, which gives 396 by 296.
    EXPECT_EQ(bare.plot, wxRect(2, 0, 398, 298));
    EXPECT_EQ(bare.interior, wxRect(3, 1, 396, 296));
    EXPECT_EQ(bare.yLabels.width, 2);
    EXPECT_EQ(bare.xLabels.height, 2);

    VGraph::PlotLayout layout;
    const wxImage image = Render(layout);
    const int grid = graph->ValueToPixel(layout.interior, 30, 0).x;
    // Looks near the top of the plot, above the fill, where the line at 30 minutes stands against
    // the plain background. Three columns allow for rounding.
    EXPECT_TRUE(ZyAreaHasColour(image, wxRect(grid - 1, layout.interior.y + 2, 3, 1), theme.m_form_text));
    const int tick = graph->ValueToPixel(layout.interior, 0, 100).y;
    // The tick marks stay too: this looks left of the interior, at the height of the tick for 100.
    EXPECT_TRUE(ZyAreaHasColour(image, wxRect(layout.interior.x - 3, tick - 1, 1, 3), theme.m_form_text));
}

TEST_F(Chart, OnePointOrANarrowLevelSegmentGetsNoFillOrLabel) {
    graph->SetData({10}, {60}, {});
    EXPECT_TRUE(graph->FilledSegments().empty());
    VGraph::PlotLayout layout;
    const wxImage image = Render(layout);
    // A single point makes no segment, so the corner at the lower right must still show the
    // background.
    EXPECT_TRUE(
        ZyColourNear(image, layout.interior.GetRight() - 2, layout.interior.GetBottom() - 2, theme.m_form_background));

    graph->SetData({0, 1, 100}, {150, 150, 160}, kMashColours);
    Render(layout);
    EXPECT_EQ(graph->FilledSegments(), (std::vector<int>{0, 1}));
    // Segment 0 is level but one minute wide; segment 1 is wide but climbs from 150 to 160.
    // Neither qualifies, for different reasons.
    EXPECT_TRUE(graph->ValueLabels(layout.interior).empty()) << "one minute is narrower than \"150 F\"";

    graph->SetData({0, 60}, {150, 150}, {});
    EXPECT_TRUE(graph->FilledSegments().empty()) << "a segment without a colour is not drawn";
}

TEST_F(Chart, TitleTakesTheTopTenthAndAnEmptyChartDrawsItsFrame) {
    graph->SetTitle("Mash");
    // Setting a title also turns its display on.
    EXPECT_TRUE(graph->m_show_title);
    graph->SetData({}, {}, {});
    VGraph::PlotLayout layout;
    const wxImage image = Render(layout);
    // The chart is 300 high, so a tenth is 30 pixels. The area searched lies within that band,
    // around the middle of the 400 pixel width.
    EXPECT_TRUE(ZyAreaHasColour(image, wxRect(150, 2, 100, 26), theme.m_form_text)) << "the title";
    EXPECT_TRUE(ZyColourNear(image, 0, 150, theme.m_form_text)) << "the frame";
    EXPECT_TRUE(ZyColourNear(image, 200, 150, theme.m_form_background));
}

TEST_F(Chart, ATickLabelNearTheRightEdgeMovesInToShowWhole) {
    // A fermentation of 95 days: the label "90 days" centred under its tick
    // would reach past the chart's right side.
    graph->SetAxisUnits("days", "F");
    graph->SetData({0, 95}, {65, 65}, {kMashColours[0]});
    VGraph::PlotLayout layout;
    const wxImage image = Render(layout);
    const std::vector<double> ticks = graph->XTicks();
    // The fixture's step of 30 still holds, so the ticks are 30, 60 and 90.
    ASSERT_EQ(ticks.back(), 90);
    wxMemoryDC dc;
    dc.SetFont(graph->GetFont());
    const std::vector<wxRect> labels = graph->XLabelRects(dc, layout);
    ASSERT_EQ(labels.size(), ticks.size());
    const wxRect chart(graph->GetSize());
    const int tick = graph->ValueToPixel(layout.interior, 90, 0).x;
    // Guards the test itself: if the centred label had room in this font, the checks below would
    // pass without the label having been moved.
    ASSERT_GT(tick + dc.GetTextExtent("90 days").x / 2, chart.GetRight()) << "the case shows nothing";
    for (const wxRect& label : labels)
        EXPECT_TRUE(chart.Contains(label)) << label.x << "+" << label.width;
    EXPECT_TRUE(ZyAreaHasColour(image, labels.back(), theme.m_form_text)) << "the last label is drawn where it went";
    EXPECT_EQ(labels.front().x, graph->ValueToPixel(layout.interior, ticks.front(), 0).x - labels.front().width / 2)
        << "a label with room stays centred under its tick";
}
