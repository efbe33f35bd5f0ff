/*
 * Draws into a memory bitmap, turns it into a wxImage and answers questions about its pixels: a
 * colour at a point or in an area, the bounds of a colour or shape, the number of colours. Near is
 * the one comparison of colours, made per channel, and BoundsWhere is the scan that the bounds and
 * counting functions share. Areas are cut to the image first, so they may reach beyond its edges.
 */
#include "support/gui/Render.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/window.h>

namespace {

// Reads the pixel unchecked, so callers pass only points inside the image. With a tolerance of 3,
// a channel of 250 matches an expected 253 and 249 does not.
bool Near(const wxImage& image, int x, int y, const wxColour& expected, int tolerance) {
    return std::abs(image.GetRed(x, y) - expected.Red()) <= tolerance &&
           std::abs(image.GetGreen(x, y) - expected.Green()) <= tolerance &&
           std::abs(image.GetBlue(x, y) - expected.Blue()) <= tolerance;
}

// The smallest rectangle of the pixels of the area for which `wanted` holds.
wxRect BoundsWhere(const wxImage& image, const wxRect& area, const std::function<bool(int, int)>& wanted) {
    // wxRect's GetBottom and GetRight are the last row and column inside, hence the <= in the
    // loops; an empty intersection runs neither.
    const wxRect inside = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    // Starts empty, so the first hit replaces it and later hits widen it: hits at (4,2) and (6,5)
    // give a rectangle at (4,2) of 3x4.
    wxRect bounds;
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
        for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x)
            if (wanted(x, y))
                bounds = bounds.IsEmpty() ? wxRect(x, y, 1, 1) : bounds.Union(wxRect(x, y, 1, 1));
    return bounds;
}

wxString Describe(const wxColour& colour) {
    return wxString::Format("(%d,%d,%d)", colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace

wxImage ZyRender(const wxSize& size, const std::function<void(wxDC&)>& draw, const wxColour& background) {
    wxBitmap bitmap(size);
    {
        // The inner block ends the DC before the bitmap is converted: a bitmap should not be read
        // while it is still selected into a DC.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

wxImage ZyRender(const wxWindow* window, const std::function<void(wxDC&)>& paint) {
    return ZyRender(window->GetSize(), paint);
}

testing::AssertionResult ZyColourNear(const wxImage& image, int x, int y, const wxColour& expected, int tolerance) {
    // An image that is not ok or a point outside it fails with a message of its own, before a
    // pixel is read.
    if (!image.IsOk() || x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return testing::AssertionFailure() << "no pixel at (" << x << "," << y << ")";
    if (Near(image, x, y, expected, tolerance))
        return testing::AssertionSuccess();
    const wxColour seen(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    return testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << Describe(seen).utf8_string()
                                       << ", expected " << Describe(expected).utf8_string() << " +-" << tolerance;
}

testing::AssertionResult ZyAreaHasColour(const wxImage& image, const wxRect& area, const wxColour& expected,
                                         int tolerance) {
    // An area wholly outside the image leaves nothing to scan and ends in the failure below, which
    // names the area as it was asked for.
    const wxRect inside = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
        for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x)
            if (Near(image, x, y, expected, tolerance))
                return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no pixel of " << Describe(expected).utf8_string() << " +-" << tolerance
                                       << " in (" << area.x << "," << area.y << " " << area.width << "x" << area.height
                                       << ")";
}

wxRect ZyColourBounds(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance) {
    return BoundsWhere(image, area, [&](int x, int y) { return Near(image, x, y, colour, tolerance); });
}

wxRect ZyShapeBounds(const wxImage& image, const wxRect& area, int contrast) {
    std::map<wxUint32, int> counts;
    // Used here only to visit each pixel: the callback counts and answers false, so the returned
    // bounds are empty and dropped.
    BoundsWhere(image, area, [&](int x, int y) {
        ++counts[wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)).GetRGB()];
        return false;
    });
    // Without a pixel there is no most common colour, and max_element would answer end(), which
    // must not be read.
    if (counts.empty())
        return wxRect();
    // On a tie the first entry of the map wins, the smallest packed colour value, so the result
    // does not vary between runs.
    const auto common = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    wxColour ground;
    ground.SetRGB(common->first);
    // With a white ground and a contrast of 60, a channel of 195 still counts as ground and 194
    // stands out.
    return BoundsWhere(image, area, [&](int x, int y) { return !Near(image, x, y, ground, contrast); });
}

int ZyColourCount(const wxImage& image, const wxRect& area) {
    std::set<wxUint32> colours;
    BoundsWhere(image, area, [&](int x, int y) {
        colours.insert(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)).GetRGB());
        return false;
    });
    return static_cast<int>(colours.size());
}
