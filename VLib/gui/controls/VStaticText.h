#pragma once

#include <wx/generic/stattextg.h>

// The label of forms (field labels, units, read-only values, group texts),
// drawn over the theme background of its panel so that it sits on
// gradients. It builds on the generic label: GTK's own gets no paint events.
class VStaticText : public wxGenericStaticText {
public:
    VStaticText() = default;
    VStaticText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = wxASCII_STR(wxStaticTextNameStr));

    bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = wxASCII_STR(wxStaticTextNameStr));

    // Repaints the whole label in its new state; always true.
    bool Enable(bool enable = true) override;

    // The text colour: the dim text when disabled; the label's own colour
    // when it was given one (a read-only value's dim text, or one inherited
    // from a parent that passes its colours on), and on a parent of style
    // VTHEME_NONE or without a parent; else the text colour of the parent's
    // style. Themed panels pass no colour on.
    wxColour GetLabelColour() const;

    // Paints the label at (0, 0) of any DC: the themed background, then the
    // text with the style's alignment.
    void Draw(wxDC& dc);
    // The text as drawn in the dc's font: the label without its mnemonics,
    // a single line ellipsised at its end where the window is narrower.
    wxString DrawnText(wxDC& dc) const;

private:
    void OnPaint(wxPaintEvent& event);
    void DontEraseBackground(wxEraseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
};
