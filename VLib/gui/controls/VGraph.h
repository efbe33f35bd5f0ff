#pragma once

#include <vector>

#include <wx/window.h>

#include "VLib/core/data/KArrays.h"
#include "VLib/gui/controls/VGraphScale.h"

// A line chart of one profile over an x axis (the mash and ageing
// temperature profiles): points joined by segments, each filled down to the
// bottom of the range in its own colour, in a framed plot with ticks,
// labelled axes, an optional title and the value over every level segment.
// Callers set the public members (steps before SetData) and hand the data
// over; Draw paints into any DC, the screen's or a printer's.
class VGraph : public wxWindow, public VGraphScale {
public:
    // Where Draw puts the parts of a plot.
    struct PlotLayout {
        wxRect plot;      // the framed plot rectangle
        wxRect interior;  // inside the frame: where values land
        wxRect xLabels;   // the band under the plot
        wxRect yLabels;   // the band left of the plot
    };
    // The value written over a level segment.
    struct ValueLabel {
        int segment;  // the index of the segment's first point
        wxString text;
        wxRect rect;  // the text is centred in it
    };

    VGraph() = default;
    VGraph(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
           long style = 0);

    // A chart is only looked at: Tab passes over it to the next field.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // Copies the points and the colour of each segment, computes the ranges,
    // chooses the steps not set and repaints.
    void SetData(const KArrayDouble& x, const KArrayDouble& y, const KArrayColor& colours);
    // Sets and shows the title band.
    void SetTitle(const wxString& title);
    // The texts after the x and the y labels (no repaint).
    void SetAxisUnits(const wxString& xUnits, const wxString& yUnits);

    // The whole chart in a rectangle of any DC.
    void Draw(wxDC& dc, const wxRect& rect);

    // A label: the value with the axis's decimals and, after a blank, its units.
    wxString FormatX(double value) const;
    wxString FormatY(double value) const;

    // The plot's rectangles in the plot part of a chart, label bands sized
    // by the DC's font.
    PlotLayout LayoutPlot(wxDC& dc, const wxRect& plotPart) const;
    // Where each x tick's label goes under the plot: centred under its tick,
    // moved in near the chart's edges to stay whole inside it.
    std::vector<wxRect> XLabelRects(wxDC& dc, const PlotLayout& layout) const;
    // The segments filled: the first point of every neighbouring pair whose
    // x values differ and that has a colour.
    std::vector<int> FilledSegments() const;
    // The value labels of the level segments wide enough for their text
    // (in the chart's own font), over the line or, at the top, under it.
    std::vector<ValueLabel> ValueLabels(const wxRect& interior) const;

    wxString m_title;
    wxString m_x_units;
    wxString m_y_units;
    int m_margin = 2;
    bool m_show_y_labels = true;
    bool m_show_x_labels = true;
    bool m_show_title = false;
    int m_x_decimals = 0;
    int m_y_decimals = 0;
    KArrayDouble m_x;
    KArrayDouble m_y;
    KArrayColor m_colours;
    bool m_show_values = true;

private:
    int PointCount() const;
    void DrawTitle(wxDC& dc, const wxRect& band) const;
    void DrawPlot(wxDC& dc, const wxRect& plotPart) const;
    void DrawXAxis(wxDC& dc, const PlotLayout& layout) const;
    void DrawYAxis(wxDC& dc, const PlotLayout& layout) const;
    void PlotLines(wxDC& dc, const wxRect& interior) const;
    void OnPaint(wxPaintEvent& event);

    wxDECLARE_DYNAMIC_CLASS(VGraph);
    wxDECLARE_EVENT_TABLE();
};
