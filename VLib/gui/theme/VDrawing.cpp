/*
 * Fits fonts to row heights and draws rounded gradient boxes. The box is built off screen: the
 * gradient fills one bitmap, a second, one-bit bitmap becomes its mask, and drawing with that mask
 * leaves the surroundings of the box untouched.
 */
#include "VLib/gui/theme/VDrawing.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/dcps.h>
#include <wx/settings.h>

namespace {

constexpr int kRowMargin = 3;
constexpr int kSmallestTarget = 2;
constexpr int kTolerance = 4;
constexpr int kBoxLeft = 10;
constexpr int kCornerDivisor = 5;

}  // namespace

bool VIsPrinterDC(const wxDC& dc) {
    return dynamic_cast<const wxPrinterDC*>(&dc) || dynamic_cast<const wxPostScriptDC*>(&dc);
}

void VFitFontToHeight(wxDC& dc, int rowHeight) {
    if (!dc.GetFont().IsOk())
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    int target = rowHeight - kRowMargin;
    if (target <= 0)
        target = kSmallestTarget;
    const int measured = dc.GetTextExtent("X").y;
    if (std::abs(measured - target) < kTolerance)
        return;
    wxFont font = dc.GetFont();
    const int pointSize = std::max(1, font.GetPointSize());
    // Scaled by 100 to keep precision in integers: an X 16 high at 10 points gives 160, so a
    // target of 24 asks for 15 points. The floors of 1 keep the divisions off zero.
    const int pixelsPer100Points = std::max(1, measured * 100 / pointSize);
    font.SetPointSize(std::max(1, target * 100 / pixelsPer100Points));
    dc.SetFont(font);
}

std::unique_ptr<wxBitmap> VMakeGradientBitmap(const wxRect& rect, const wxColour& top, const wxColour& bottom) {
    const wxRect area(0, 0, rect.width, rect.height);
    auto bitmap = std::make_unique<wxBitmap>(rect.width, rect.height);
    {
        wxMemoryDC dc(*bitmap);
        dc.GradientFillLinear(area, top, bottom, wxSOUTH);
    }
    // Black is masked, white is shown.
    wxBitmap mask(rect.width, rect.height, 1);
    {
        wxMemoryDC dc(mask);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRoundedRectangle(kBoxLeft, 0, rect.width - kBoxLeft, rect.height,
                                static_cast<double>(rect.height) / kCornerDivisor);
    }
    // The bitmap owns the mask from here. Both memory DCs have ended by now, which frees the
    // bitmaps for this use.
    bitmap->SetMask(new wxMask(mask));
    return bitmap;
}

void VDrawGradientBox(wxDC& dc, const wxRect& rect, const wxColour& top, const wxColour& bottom) {
    const std::unique_ptr<wxBitmap> bitmap = VMakeGradientBitmap(rect, top, bottom);
    dc.DrawBitmap(*bitmap, rect.x, rect.y, true);
}
