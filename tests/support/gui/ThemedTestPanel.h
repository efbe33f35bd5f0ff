#pragma once

#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/theme/VThemedWindow.h"

// A panel that carries a theme style and paints its theme background, as the
// record form panel does, and counts what its controls ask of it. With
// wxVSCROLL it scrolls by 10 pixels a step.
class ZyThemedPanel : public wxScrolled<wxPanel>, public VThemedWindow {
public:
    ZyThemedPanel(wxWindow* parent, int themeStyle, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);

    // Keeps the style and applies the theme's colours for it.
    void SetThemeStyle(int themeStyle);
    int GetThemeStyle() const override { return themeStyle_; }
    void ScrollByWheel(wxMouseEvent& event) override;
    void RunUpdatePass(int changedFieldId) override { updatePasses.push_back(changedFieldId); }

    void OnDraw(wxDC& dc) override;

    int wheelRotation = 0;          // the sum of the wheel rotations handed to it
    std::vector<int> updatePasses;  // the changed field ids of the update passes asked for

private:
    int themeStyle_ = VTHEME_NONE;
};

// A shown frame holding one themed panel at (0, 0), destroyed with this object.
struct ZyThemedFrame {
    explicit ZyThemedFrame(int themeStyle, const wxSize& size = wxSize(400, 300));
    ~ZyThemedFrame();
    ZyThemedFrame(const ZyThemedFrame&) = delete;
    ZyThemedFrame& operator=(const ZyThemedFrame&) = delete;

    wxFrame* frame;
    ZyThemedPanel* panel;
};

// Keeps a test's changes of the global theme to itself: its colours and the
// display depth, pinned to 24 bits unless the test sets another.
class ZyScopedTheme {
public:
    explicit ZyScopedTheme(int displayDepth = 24);
    ~ZyScopedTheme();
    ZyScopedTheme(const ZyScopedTheme&) = delete;
    ZyScopedTheme& operator=(const ZyScopedTheme&) = delete;

    void SetDisplayDepth(int bits);

private:
    VTheme saved_;
    VTheme::DepthSource savedDepth_;
};
