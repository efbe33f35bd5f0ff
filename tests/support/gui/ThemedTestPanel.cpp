/*
 * Provides a themed panel, a shown frame around it and a guard for the global theme. The panel
 * keeps its style number and uses it both when colours are applied and at each draw, so the two
 * agree.
 */
#include "support/gui/ThemedTestPanel.h"

#include "support/gui/EventPump.h"

ZyThemedPanel::ZyThemedPanel(wxWindow* parent, int themeStyle, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolled<wxPanel>(parent, wxID_ANY, pos, size, style) {
    // Leaves the background to the paint handler, so the toolkit does not erase it before OnDraw.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (style & wxVSCROLL)
        SetScrollRate(10, 10);
    SetThemeStyle(themeStyle);
}

void ZyThemedPanel::SetThemeStyle(int themeStyle) {
    themeStyle_ = themeStyle;
    VTheme::Get().ApplyThemeStyle(this, themeStyle);
}

void ZyThemedPanel::ScrollByWheel(wxMouseEvent& event) { wheelRotation += event.GetWheelRotation(); }

void ZyThemedPanel::OnDraw(wxDC& dc) { VTheme::Get().PaintThemeBackground(this, dc, themeStyle_, wxDOWN); }

ZyThemedFrame::ZyThemedFrame(int themeStyle, const wxSize& size)
    : frame(new wxFrame(nullptr, wxID_ANY, "Themed", wxPoint(20, 20), size)),
      panel(new ZyThemedPanel(frame, themeStyle, wxPoint(0, 0), size)) {
    ZyShowOnScreen(frame);
}

ZyThemedFrame::~ZyThemedFrame() {
    frame->Destroy();
    ZyRunPendingEvents();
}

// Setting a depth source hands back the one before it, so a single call both pins the depth and
// saves what the destructor puts back.
ZyScopedTheme::ZyScopedTheme(int displayDepth)
    : saved_(VTheme::Get()), savedDepth_(VTheme::SetDisplayDepthSource([displayDepth] { return displayDepth; })) {}

ZyScopedTheme::~ZyScopedTheme() {
    VTheme::Get() = saved_;
    VTheme::SetDisplayDepthSource(savedDepth_);
}

// The source saved at construction is left alone, so the destructor still restores the original
// after several changes.
void ZyScopedTheme::SetDisplayDepth(int bits) {
    VTheme::SetDisplayDepthSource([bits] { return bits; });
}
