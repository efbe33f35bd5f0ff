/*
 * Paints a profile chart from parallel arrays of x and y values and a colour for each segment.
 * SetData copies the arrays and has the base class work out the ranges and steps, which the
 * painting then reads to turn values into pixels. OnPaint hands the client area to Draw, which
 * paints the background, splits off the title band and leaves the rest to DrawPlot. There the axes
 * come first and the fills go over them, so a filled segment hides the grid lines behind it.
 */
#include "VLib/gui/controls/VGraph.h"

#include <algorithm>

#include <wx/dcbuffer.h>

#include "VLib/core/text/VNumbers.h"
#include "VLib/gui/theme/VColour.h"
#include "VLib/gui/theme/VDrawing.h"
#include "VLib/gui/theme/VTheme.h"

namespace {

constexpr int kOutlineLightness = 80;  // the outline of a segment, 20 % darker than its fill
constexpr int kGridOverhang = 3;       // x grid lines reach below the plot
constexpr int kTickLength = 4;         // y ticks left of the plot

wxString WithUnits(double value, int decimals, const wxString& units) {
    wxString text;
    VFormatNumber(text, decimals, 0, value);
    if (!units.empty())
        text << " " << units;
    return text;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(VGraph, wxWindow);

wxBEGIN_EVENT_TABLE(VGraph, wxWindow) EVT_PAINT(VGraph::OnPaint) wxEND_EVENT_TABLE()

    VGraph::VGraph(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    // The paint handler paints every pixel: no erase step to flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style, "VGraph");
}

void VGraph::SetData(const KArrayDouble& x, const KArrayDouble& y, const KArrayColor& colours) {
    m_x = x;
    m_y = y;
    m_colours = colours;
    // The ranges come first, since ChooseSteps derives a missing step from their spans.
    ComputeRanges(m_x, m_y);
    ChooseSteps();
    Refresh();
}

void VGraph::SetTitle(const wxString& title) {
    m_title = title;
    m_show_title = true;
    Refresh();
}

void VGraph::SetAxisUnits(const wxString& xUnits, const wxString& yUnits) {
    m_x_units = xUnits;
    m_y_units = yUnits;
}

wxString VGraph::FormatX(double value) const { return WithUnits(value, m_x_decimals, m_x_units); }

wxString VGraph::FormatY(double value) const { return WithUnits(value, m_y_decimals, m_y_units); }

// The shorter array decides, so a value without its partner is not read.
int VGraph::PointCount() const { return static_cast<int>(std::min(m_x.size(), m_y.size())); }

void VGraph::Draw(wxDC& dc, const wxRect& rect) {
    const VTheme& theme = VTheme::Get();
    // This pen stays selected for the plot's frame, the grid lines and the ticks drawn later.
    dc.SetPen(wxPen(theme.m_form_text, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(theme.m_form_background));
    dc.DrawRectangle(rect);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(theme.m_form_text);
    if (!m_show_title) {
        DrawPlot(dc, rect);
        return;
    }
    // The plot part starts on the title band's last row. In a chart 200 pixels high at y 0 the
    // band takes rows 0 to 19 and the plot part rows 19 to 198, which leaves row 199 to the outer
    // frame.
    const int band = rect.height / 10;
    DrawTitle(dc, wxRect(rect.x, rect.y, rect.width, band));
    DrawPlot(dc, wxRect(rect.x, rect.y + band - 1, rect.width, rect.height - band));
}

void VGraph::DrawTitle(wxDC& dc, const wxRect& band) const {
    const wxRect inner = wxRect(band).Deflate(m_margin);
    // The title's font must not stay in the DC: LayoutPlot measures the label bands with the font
    // it finds there.
    const wxFont previous = dc.GetFont();
    VFitFontToHeight(dc, inner.height);
    dc.DrawLabel(m_title, inner, wxALIGN_CENTRE);
    dc.SetFont(previous);
}

VGraph::PlotLayout VGraph::LayoutPlot(wxDC& dc, const wxRect& plotPart) const {
    // The label of the maximum sets the size of the whole band. A text 30 pixels wide with a
    // margin of 2 gives a left band of 38; without labels the margin alone remains.
    const int left = m_show_y_labels ? dc.GetTextExtent(FormatY(m_y_max)).x + 4 * m_margin : m_margin;
    const int bottom = m_show_x_labels ? dc.GetTextExtent(FormatX(m_x_max)).y + 4 * m_margin : m_margin;
    const wxRect& part = plotPart;
    PlotLayout layout;
    // The band is raised by one row: with a part 100 high at y 0 and a bottom of 20, the plot
    // takes rows 0 to 79 and the labels rows 79 to 98.
    layout.xLabels = wxRect(part.x + left, part.y + part.height - bottom - 1, part.width - left, bottom);
    layout.yLabels = wxRect(part.x, part.y, left, part.height - bottom);
    layout.plot = wxRect(part.x + left, part.y, part.width - left, part.height - bottom);
    layout.interior = wxRect(layout.plot).Deflate(1);
    return layout;
}

void VGraph::DrawPlot(wxDC& dc, const wxRect& plotPart) const {
    const PlotLayout layout = LayoutPlot(dc, plotPart);
    const wxBrush previous = dc.GetBrush();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(layout.plot);
    dc.SetBrush(previous);
    // Without points the empty frame is the whole plot.
    if (m_x.empty())
        return;
    DrawXAxis(dc, layout);
    DrawYAxis(dc, layout);
    PlotLines(dc, layout.interior);
}

std::vector<wxRect> VGraph::XLabelRects(wxDC& dc, const PlotLayout& layout) const {
    // The plot part's sides, inside the chart's frame.
    const int first = layout.yLabels.x + m_margin;
    const int last = layout.xLabels.GetRight() - m_margin;
    std::vector<wxRect> rects;
    for (double tick : XTicks()) {
        const int px = ValueToPixel(layout.interior, tick, m_y_min).x;
        const int width = dc.GetTextExtent(FormatX(tick)).x;
        // Both limits are inclusive pixels, hence the + 1. With first 2, last 97 and a label 20
        // wide, a tick at 95 would start its label at 85; it is moved to 78 and ends at 97. A
        // label too wide for the space starts at the left limit.
        const int left = std::max(first, std::min(px - width / 2, last + 1 - width));
        rects.emplace_back(left, layout.xLabels.y, width, layout.xLabels.height);
    }
    return rects;
}

void VGraph::DrawXAxis(wxDC& dc, const PlotLayout& layout) const {
    const wxRect& inside = layout.interior;
    const std::vector<double> ticks = XTicks();
    // XLabelRects walks the same ticks in the same order, so one index serves both vectors.
    const std::vector<wxRect> labels = XLabelRects(dc, layout);
    for (size_t i = 0; i < ticks.size(); ++i) {
        const int px = ValueToPixel(inside, ticks[i], m_y_min).x;
        dc.DrawLine(px, inside.GetTop(), px, inside.GetBottom() + kGridOverhang);
        if (m_show_x_labels)
            dc.DrawLabel(FormatX(ticks[i]), labels[i], wxALIGN_CENTRE);
    }
}

void VGraph::DrawYAxis(wxDC& dc, const PlotLayout& layout) const {
    const wxRect& inside = layout.interior;
    for (double tick : YTicks()) {
        const int py = ValueToPixel(inside, m_x_min, tick).y;
        dc.DrawLine(inside.x - kTickLength, py, inside.x, py);
        if (!m_show_y_labels)
            continue;
        const wxString text = FormatY(tick);
        const int height = dc.GetTextExtent(text).y;
        dc.DrawLabel(text, wxRect(layout.yLabels.x, py - height / 2, layout.yLabels.width, height), wxALIGN_CENTRE);
    }
}

std::vector<int> VGraph::FilledSegments() const {
    std::vector<int> segments;
    const int points = PointCount();
    // Written as i + 1 < points, the loop does not start for zero points or one.
    for (int i = 0; i + 1 < points; ++i)
        if (m_x[i] != m_x[i + 1] && i < static_cast<int>(m_colours.size()))
            segments.push_back(i);
    return segments;
}

std::vector<VGraph::ValueLabel> VGraph::ValueLabels(const wxRect& interior) const {
    std::vector<ValueLabel> labels;
    if (!m_show_values)
        return labels;
    for (int i : FilledSegments()) {
        // A sloping segment has no single value to write over it.
        if (!VIsZero(m_y[i] - m_y[i + 1]))
            continue;
        const wxString text = FormatY(m_y[i]);
        const wxSize size = GetTextExtent(text);
        const wxPoint start = ValueToPixel(interior, m_x[i], m_y[i]);
        const int width = ValueToPixel(interior, m_x[i + 1], m_y[i + 1]).x - start.x;
        if (width < size.x)
            continue;
        // With the line at row 5, a text 12 high and a margin of 2, the label would start at row
        // -9, above the interior, so it goes to row 7 instead.
        wxRect rect(start.x, start.y - size.y - m_margin, width, size.y);
        if (rect.y < interior.y)
            rect.y = start.y + m_margin;
        labels.push_back({i, text, rect});
    }
    return labels;
}

void VGraph::PlotLines(wxDC& dc, const wxRect& interior) const {
    // FilledSegments has already checked that the second point and the colour exist, so the
    // indexes here stay in range.
    for (int i : FilledSegments()) {
        // The corners run from the bottom up to the first point, along the line and down again.
        const wxPoint corners[] = {ValueToPixel(interior, m_x[i], m_y_min), ValueToPixel(interior, m_x[i], m_y[i]),
                                   ValueToPixel(interior, m_x[i + 1], m_y[i + 1]),
                                   ValueToPixel(interior, m_x[i + 1], m_y_min)};
        const wxColour colour = VColourFromRGB(static_cast<int>(m_colours[i]));
        dc.SetBrush(wxBrush(colour));
        dc.SetPen(wxPen(colour.ChangeLightness(kOutlineLightness), 1));
        dc.DrawPolygon(4, corners, 0, 0, wxODDEVEN_RULE);
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
    // Written after the last fill, so no neighbouring polygon covers a label.
    for (const ValueLabel& label : ValueLabels(interior))
        dc.DrawLabel(label.text, label.rect, wxALIGN_CENTRE);
}

void VGraph::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // ValueLabels measures with the window's font, so the DC has to draw with the same one.
    dc.SetFont(GetFont());
    Draw(dc, wxRect(GetClientAreaOrigin(), GetClientSize()));
}
