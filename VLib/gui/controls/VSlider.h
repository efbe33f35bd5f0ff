#pragma once

#include <wx/control.h>

class KData;

// Where the parts of a range bar go in a rectangle (divisions truncate).
struct VSliderParts {
    int d = 0;        // a third of the height
    wxRect bar;       // the whole bar: the out-of-range colour
    wxRect inRange;   // the middle half
    wxRect lowStrip;  // the narrow strips at the ends of the range
    wxRect highStrip;
    int markerX = 0;  // where the value's marker stands
};

// The bar of a rectangle for a range and a value: the scale reaches half the
// range beyond each end, so that the range covers the middle half; the value
// is held to the scale. An empty range puts the marker at the bar's centre.
VSliderParts VLayoutSlider(const wxRect& rect, double low, double high, double value);

// The range bar: a record value against its low and high limits (a recipe
// figure against its style), green inside the range, yellow at its ends, red
// beyond, with a black marker at the value. A click tells the parent with a
// wxEVT_BUTTON of the bar's id. It never takes the focus.
class VSlider : public wxControl {
public:
    VSlider() = default;
    // `size` is also the best and minimum size. Shows the defaults until a
    // record is read.
    VSlider(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = 0, const wxValidator& validator = wxDefaultValidator, const wxString& name = "vslider");

    // Reads the three fields from the record in stored units, with the
    // range ("low - high", each with its units) as tooltip; without a valid
    // record the range 0 to 10 with the value 5 and no tooltip. Repaints.
    void UpdateFromRecord();

    // The bar in any DC and rectangle: gradients on screen, plain stock
    // colours on paper (a printer or PostScript DC, or `forPrint`).
    void Draw(wxDC& dc, const wxRect& rect);
    void Draw(wxDC& dc, const wxRect& rect, bool forPrint);

    wxSize GetEffectiveMinSize() const override { return m_fixed_size; }
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    KData* m_record = nullptr;  // not owned
    int m_low_field = 0;
    int m_high_field = 0;
    int m_value_field = 0;
    double m_low = 0;
    double m_high = 10;
    double m_value = 5;
    wxSize m_fixed_size;

protected:
    wxSize DoGetBestSize() const override { return m_fixed_size; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);

    wxDECLARE_DYNAMIC_CLASS(VSlider);
    wxDECLARE_EVENT_TABLE();
};
