#pragma once

#include <functional>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/defs.h>

#include "VLib/core/data/KObject.h"

class wxDC;
class wxWindow;

// Which of the theme's colours a window takes and how its background is painted.
enum VThemeStyle : int {
    VTHEME_NONE = 0,   // its own background colour
    VTHEME_BAND = 1,   // the band gradient, form colours
    VTHEME_TITLE = 2,  // the title gradient, title text
    VTHEME_FORM = 4,   // a solid fill in the form background, form colours
};

// The colour schemes the user chooses from; any other value is the blues.
enum VColourScheme : int {
    VCOLOUR_SCHEME_BLUES = 0,
    VCOLOUR_SCHEME_GREENS = 1,
    VCOLOUR_SCHEME_GREYS = 2,
    VCOLOUR_SCHEME_BLACK_AND_WHITE = 3,
};

// The colours of every themed window. The program has one (VTheme::Get),
// which start-up sets to the stored scheme before any themed window exists;
// painting reads the colours at paint time, so backgrounds follow a new
// scheme at their next repaint.
class VTheme : public KObject {
public:
    // The built-in colours: the blues, with a lighter title text and a darker dim text.
    VTheme();

    static VTheme& Get();

    // The display depth in bits that decides between a gradient and a solid
    // fill; wxDisplayDepth unless replaced. Answers the previous source.
    using DepthSource = std::function<int()>;
    static DepthSource SetDisplayDepthSource(DepthSource source);

    // Overwrites the eight colours with a VColourScheme's.
    void SelectColourScheme(int scheme);

    // Sets the window's own foreground and background colours for a style,
    // which its children do not inherit; nothing for a style other than
    // VTHEME_BAND, VTHEME_TITLE and VTHEME_FORM.
    void ApplyThemeStyle(wxWindow* window, int style) const;

    // Paints the window's client area for a style: a gradient from the start
    // colour at the side opposite `direction`, or a solid fill.
    void PaintThemeBackground(wxWindow* window, wxDC& dc, int style, wxDirection direction) const;

    // The style of a themed window (a panel or a ribbon); -1 for any other window.
    static int GetWindowStyle(const wxWindow* window);

    // The text colour of a style; the system's window text for a style
    // without one (-1 included).
    wxColour GetTextColour(int style) const;
    // The text colour of the child's parent's style; the form text without a parent.
    wxColour GetParentTextColour(const wxWindow* child) const;

    // The piece of the parent's gradient behind the child; a null bitmap when
    // the parent has no positive style or there is no child.
    wxBitmap GetBackgroundBitmap(wxWindow* parent, wxWindow* child) const;
    // Paints the child's background at (0, 0) so that it blends with its
    // parent: the slice of a band or title gradient, else the child's own
    // background colour.
    void PaintChildBackground(wxDC& dc, wxWindow* parent, wxWindow* child) const;
    // The background of a label or an animation, which sit on any panel:
    // nothing without a parent; the form background when the parent paints
    // no gradient (no theme style, VTHEME_NONE or VTHEME_FORM); else the
    // slice of the parent's gradient behind the control.
    void PaintControlBackground(wxDC& dc, wxWindow* control) const;

    // The colour of a number in the theme's fixed order: 1 band start, 2 band
    // end, 3 form text, 4 form background, 5 title start, 6 title end, 7 title
    // text, 8 dim text; black for any other number.
    wxColour GetColour(int number) const;

    wxColour m_band_start;
    wxColour m_band_end;
    wxColour m_form_text;
    wxColour m_form_background;
    wxColour m_title_start;
    wxColour m_title_end;
    wxColour m_title_text;
    wxColour m_dim_text;
};
