/*
 * Draws a horizontal gauge that shows where a value lies against a low and a high limit, and
 * reports a click to the parent. UpdateFromRecord copies the three numbers out of the record, and
 * painting uses only these copies, so a changed record shows after the next call. VLayoutSlider
 * turns the numbers and a rectangle into positions, which Draw fills in for screen or printer.
 */
#include "VLib/gui/controls/VSlider.h"

#include <algorithm>

#include <wx/dcbuffer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/gui/theme/VDrawing.h"
#include "VLib/gui/theme/VTheme.h"

namespace {

constexpr int kMarkerPenWidth = 3;

const wxColour kOutTop(232, 153, 153);
const wxColour kOutBottom(221, 0, 0);
const wxColour kInTop(153, 255, 102);
const wxColour kInBottom(55, 170, 0);

void FillPlain(wxDC& dc, const wxRect& rect, const wxBrush& brush, const wxPen& pen) {
    dc.SetBrush(brush);
    dc.SetPen(pen);
    dc.DrawRectangle(rect);
}

}  // namespace

// The middle half of the bar stands for low to high. A 340 by 30 rectangle at 0,0 gives d = 10, a
// bar from x = 10 that is 320 wide, and an in-range part from x = 90 that is 160 wide.
VSliderParts VLayoutSlider(const wxRect& rect, double low, double high, double value) {
    VSliderParts parts;
    const int d = rect.height / 3;
    parts.d = d;
    parts.bar = wxRect(rect.x + d, rect.y + d, rect.width - 2 * d, d);
    const wxRect& bar = parts.bar;
    parts.inRange = wxRect(bar.x + bar.width / 4, bar.y, bar.width / 2, d);
    const int strip = bar.width / 16;
    parts.lowStrip = wxRect(parts.inRange.x - strip, bar.y, strip, d);
    parts.highStrip = wxRect(parts.inRange.x + parts.inRange.width - 1, bar.y, strip, d);

    // Half the range is added at each end, so low falls at a quarter of the bar and high at three
    // quarters, matching inRange. With limits 10 and 20 the scale runs from 5 to 25, and in the
    // bar above a value of 10 puts the marker at x = 90.
    const double start = low - (high - low) / 2;
    const double end = high + (high - low) / 2;
    // Equal limits leave a scale of no length; the marker goes to the middle instead of dividing
    // by zero.
    if (end == start) {
        parts.markerX = bar.x + bar.width / 2;
        return parts;
    }
    // Values off the scale stop at its ends. If high is below low the scale runs backwards, and
    // std::clamp needs its bounds in ascending order.
    const double held = std::clamp(value, std::min(start, end), std::max(start, end));
    parts.markerX = bar.x + static_cast<int>((held - start) / (end - start) * bar.width);
    return parts;
}

wxIMPLEMENT_DYNAMIC_CLASS(VSlider, wxControl);

wxBEGIN_EVENT_TABLE(VSlider, wxControl) EVT_PAINT(VSlider::OnPaint) EVT_LEFT_UP(VSlider::OnLeftUp) wxEND_EVENT_TABLE()

    VSlider::VSlider(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxValidator& validator, const wxString& name)
    : m_fixed_size(size) {
    // The paint handler paints every pixel: no erase step to flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style, validator, name);
    UpdateFromRecord();
}

void VSlider::UpdateFromRecord() {
    if (!m_record || !m_record->IsValid()) {
        // Without a valid record the marker stands in the middle of a neutral range.
        m_low = 0;
        m_high = 10;
        m_value = 5;
        UnsetToolTip();
        Refresh();
        return;
    }
    m_low = m_record->GetDouble(m_low_field);
    m_high = m_record->GetDouble(m_high_field);
    m_value = m_record->GetDouble(m_value_field);
    wxString low;
    wxString high;
    m_record->FormatField(m_low_field, low, KFMT_UNITS);
    m_record->FormatField(m_high_field, high, KFMT_UNITS);
    SetToolTip(low + " - " + high);
    Refresh();
}

void VSlider::Draw(wxDC& dc, const wxRect& rect) { Draw(dc, rect, VIsPrinterDC(dc)); }

void VSlider::Draw(wxDC& dc, const wxRect& rect, bool forPrint) {
    const VSliderParts parts = VLayoutSlider(rect, m_low, m_high, m_value);
    if (forPrint) {
        FillPlain(dc, parts.bar, *wxRED_BRUSH, *wxRED_PEN);
        FillPlain(dc, parts.inRange, *wxGREEN_BRUSH, *wxGREEN_PEN);
    } else {
        dc.GradientFillLinear(parts.bar, kOutTop, kOutBottom, wxDOWN);
        dc.GradientFillLinear(parts.inRange, kInTop, kInBottom, wxDOWN);
    }
    // Drawn after the in-range part, as the high strip covers its last pixel column.
    FillPlain(dc, parts.lowStrip, *wxYELLOW_BRUSH, *wxYELLOW_PEN);
    FillPlain(dc, parts.highStrip, *wxYELLOW_BRUSH, *wxYELLOW_PEN);

    const int x = parts.markerX;
    const int top = parts.bar.y;
    const int t = parts.d / 2;
    dc.SetPen(wxPen(*wxBLACK, kMarkerPenWidth));
    dc.DrawLine(x, top, x, top + parts.d - 1);
    dc.SetBrush(*wxBLACK_BRUSH);
    // A triangle pointing down, half above the bar: with d = 10 it reaches from 5 pixels above the
    // bar's top to 5 below.
    const wxPoint tip[] = {{x - t, top - t}, {x + t, top - t}, {x, top + t}};
    dc.DrawPolygon(3, tip, 0, 0, wxODDEVEN_RULE);
    // Takes the marker's pen and brush out of the DC, which belongs to the caller.
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void VSlider::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxRect client(GetClientSize());
    const wxColour background = VTheme::Get().m_form_background;
    // The pen has the background's colour too, since DrawRectangle outlines with it.
    dc.SetPen(wxPen(background));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(client);
    Draw(dc, client);
}

void VSlider::OnLeftUp(wxMouseEvent&) {
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // Sent straight to the parent's handler under the slider's id, so the parent can treat it as a
    // button click; handlers bound to the slider itself don't get it.
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    parent->GetEventHandler()->ProcessEvent(click);
}
