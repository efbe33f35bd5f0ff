/*
 * Holds a shared set of colours and paints window backgrounds from it according to a window's
 * theme style. SelectColourScheme swaps the colours, ApplyThemeStyle hands them to a window, and
 * the paint methods read them at each call. PaintThemeBackground does the filling; children of a
 * gradient parent get a slice of that same painting through PaintChildBackground and
 * GetBackgroundBitmap, so the gradient runs on beneath them.
 */
#include "VLib/gui/theme/VTheme.h"

#include <iterator>

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "VLib/gui/theme/VColour.h"
#include "VLib/gui/theme/VThemedWindow.h"

namespace {

VTheme::DepthSource& DepthSourceSlot() {
    static VTheme::DepthSource source;
    return source;
}

int DisplayDepth() {
    const VTheme::DepthSource& source = DepthSourceSlot();
    return source ? source() : wxDisplayDepth();
}

// Fills the rectangle without a frame, leaving the DC's pen and brush as they were.
void FillSolid(wxDC& dc, const wxRect& rect, const wxColour& colour) {
    const wxPen pen = dc.GetPen();
    const wxBrush brush = dc.GetBrush();
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    dc.SetPen(pen);
    dc.SetBrush(brush);
}

// A themed panel that scrolls vertically paints its background over the
// visible area, wherever that lies in the scrolled plane.
wxScrollHelper* ScrolledThemedPanel(wxWindow* window) {
    if (!window->HasFlag(wxVSCROLL) || !dynamic_cast<VThemedWindow*>(window))
        return nullptr;
    return dynamic_cast<wxScrollHelper*>(window);
}

}  // namespace

// The same colours as the blues of SelectColourScheme, except the title text and the dim text,
// which change even when the blues are selected.
VTheme::VTheme()
    : m_band_start(255, 255, 255),
      m_band_end(207, 227, 255),
      m_form_text(0, 34, 85),
      m_form_background(231, 241, 255),
      m_title_start(179, 210, 253),
      m_title_end(207, 227, 254),
      m_title_text(62, 126, 206),
      m_dim_text(80, 80, 80) {}

VTheme& VTheme::Get() {
    static VTheme theme;
    return theme;
}

// Hands back the replaced source so that the caller can restore it; setting an empty one returns
// to wxDisplayDepth.
VTheme::DepthSource VTheme::SetDisplayDepthSource(DepthSource source) {
    DepthSource previous = std::move(DepthSourceSlot());
    DepthSourceSlot() = std::move(source);
    return previous;
}

void VTheme::SelectColourScheme(int scheme) {
    // Each member's colour (0xRRGGBB) in the blues, greens, greys and black and white.
    struct Row {
        wxColour VTheme::*member;
        int colours[4];
    };
    static const Row kRows[] = {
        {&VTheme::m_title_text, {0x002255, 0x000000, 0x000000, 0xFFFFFF}},
        {&VTheme::m_title_start, {0xB3D2FD, 0xAADE87, 0xB3B3B3, 0x000000}},
        {&VTheme::m_title_end, {0xCFE3FE, 0xE3F4D7, 0xE6E6E6, 0x303030}},
        {&VTheme::m_form_text, {0x002255, 0x165016, 0x000000, 0xFFFFFF}},
        {&VTheme::m_band_start, {0xFFFFFF, 0xE3F4D7, 0xE6E6E6, 0x000000}},
        {&VTheme::m_band_end, {0xCFE3FF, 0x5FD35F, 0xECECEC, 0x000000}},
        {&VTheme::m_form_background, {0xE7F1FF, 0xE3F4D7, 0xFFFFFF, 0x000000}},
        {&VTheme::m_dim_text, {0x808080, 0x808080, 0xB4B4B4, 0x606060}},
    };
    // The scheme number is the column index, so the constants and the columns must keep the same
    // order; an unknown number takes the blues. No window is touched here, so the new colours show
    // once a window is styled or painted again.
    const bool known = scheme >= VCOLOUR_SCHEME_GREENS && scheme <= VCOLOUR_SCHEME_BLACK_AND_WHITE;
    const int column = known ? scheme : VCOLOUR_SCHEME_BLUES;
    for (const Row& row : kRows)
        this->*row.member = VColourFromRGB(row.colours[column]);
}

// The window's own colours only: children would inherit an ordinary colour,
// and native input controls (spin buttons, search fields) would draw their
// icons in it, invisible on their own light fields.
void VTheme::ApplyThemeStyle(wxWindow* window, int style) const {
    switch (style) {
    case VTHEME_BAND:
    case VTHEME_FORM:
        window->SetOwnForegroundColour(m_form_text);
        window->SetOwnBackgroundColour(m_form_background);
        break;
    case VTHEME_TITLE:
        window->SetOwnForegroundColour(m_title_text);
        break;
    default:
        break;
    }
}

void VTheme::PaintThemeBackground(wxWindow* window, wxDC& dc, int style, wxDirection direction) const {
    wxRect rect(window->GetClientSize());
    // A panel scrolled down by 120 pixels is filled from y = 120 in its logical plane, which
    // presumes a DC prepared for scrolling.
    if (wxScrollHelper* scrolled = ScrolledThemedPanel(window))
        rect.SetPosition(scrolled->CalcUnscrolledPosition(wxPoint(0, 0)));
    // Set at each paint, so a newly selected scheme reaches the form; the fill below reads it
    // back.
    if (style == VTHEME_FORM)
        window->SetBackgroundColour(m_form_background);
    if (style == VTHEME_NONE || style == VTHEME_FORM) {
        FillSolid(dc, rect, window->GetBackgroundColour());
        return;
    }
    const wxColour& start = style == VTHEME_TITLE ? m_title_start : m_band_start;
    const wxColour& end = style == VTHEME_TITLE ? m_title_end : m_band_end;
    // Few colours make a gradient look banded: a plain fill instead.
    if (DisplayDepth() >= 16)
        dc.GradientFillLinear(rect, start, end, direction);
    else
        FillSolid(dc, rect, end);
}

int VTheme::GetWindowStyle(const wxWindow* window) {
    // The cast gives null for a null window as well, so -1 covers both no window and an unthemed
    // one.
    const auto* themed = dynamic_cast<const VThemedWindow*>(window);
    return themed ? themed->GetThemeStyle() : -1;
}

wxColour VTheme::GetTextColour(int style) const {
    switch (style) {
    case VTHEME_BAND:
    case VTHEME_FORM:
        return m_form_text;
    case VTHEME_TITLE:
        return m_title_text;
    default:
        return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    }
}

wxColour VTheme::GetParentTextColour(const wxWindow* child) const {
    const wxWindow* parent = child ? child->GetParent() : nullptr;
    // An unthemed parent's -1 falls to the system's text colour; a child without a parent gets the
    // form text.
    return parent ? GetTextColour(GetWindowStyle(parent)) : m_form_text;
}

wxBitmap VTheme::GetBackgroundBitmap(wxWindow* parent, wxWindow* child) const {
    const int style = GetWindowStyle(parent);
    // This also stops a null parent, whose style is -1, before it is used.
    if (style <= 0 || !child)
        return wxNullBitmap;
    const wxSize parentSize = parent->GetSize();
    const wxSize childSize = child->GetSize();
    if (parentSize.x <= 0 || parentSize.y <= 0 || childSize.x <= 0 || childSize.y <= 0)
        return wxNullBitmap;
    wxBitmap whole(parentSize);
    wxMemoryDC wholeDC(whole);
    // The child's position is in the visible area, where a scrolled panel's
    // background lands once the DC follows the scrolling.
    if (wxScrollHelper* scrolled = ScrolledThemedPanel(parent))
        scrolled->DoPrepareDC(wholeDC);
    PaintThemeBackground(parent, wholeDC, style, wxDOWN);
    // Undoes the scrolling offset, so that Blit can read at the child's position in the visible
    // area.
    wholeDC.SetDeviceOrigin(0, 0);

    wxBitmap slice(childSize);
    wxMemoryDC sliceDC(slice);
    const wxPoint at = child->GetPosition();
    sliceDC.Blit(0, 0, childSize.x, childSize.y, &wholeDC, at.x, at.y, wxCOPY, false);
    // The DC has to let go of the bitmap before it is used elsewhere.
    sliceDC.SelectObject(wxNullBitmap);
    return slice;
}

void VTheme::PaintChildBackground(wxDC& dc, wxWindow* parent, wxWindow* child) const {
    if (!child)
        return;
    const int style = GetWindowStyle(parent);
    // A gradient parent needs the slice at the child's place; under other styles the child's own
    // colour fills it. When no slice can be made, nothing is drawn.
    if (style == VTHEME_BAND || style == VTHEME_TITLE) {
        const wxBitmap bitmap = GetBackgroundBitmap(parent, child);
        if (bitmap.IsOk())
            dc.DrawBitmap(bitmap, 0, 0, false);
        return;
    }
    FillSolid(dc, wxRect(child->GetSize()), child->GetBackgroundColour());
}

void VTheme::PaintControlBackground(wxDC& dc, wxWindow* control) const {
    wxWindow* parent = control ? control->GetParent() : nullptr;
    if (!parent)
        return;
    const int style = GetWindowStyle(parent);
    // Under an unthemed or plain parent the control gets the form colour, where
    // PaintChildBackground would take the child's own.
    if (style <= VTHEME_NONE || style == VTHEME_FORM)
        FillSolid(dc, wxRect(control->GetClientSize()), m_form_background);
    else
        PaintChildBackground(dc, parent, control);
}

wxColour VTheme::GetColour(int number) const {
    // Callers' numbers start at 1 and depend on this order: 1 is the band's start, 8 the dim text.
    // The members are read at the call, so the answer follows the selected scheme.
    static const wxColour VTheme::*const kNumbered[] = {
        &VTheme::m_band_start,  &VTheme::m_band_end,  &VTheme::m_form_text,  &VTheme::m_form_background,
        &VTheme::m_title_start, &VTheme::m_title_end, &VTheme::m_title_text, &VTheme::m_dim_text,
    };
    if (number < 1 || number > static_cast<int>(std::size(kNumbered)))
        return *wxBLACK;
    return this->*kNumbered[number - 1];
}
