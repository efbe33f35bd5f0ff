/*
 * Draws a coloured square with a white initial for menu icons that lack an image, and clears such
 * squares away once images exist. WritePlaceholderIcons walks the menu resources and uses HasImage
 * to choose between writing and removing. DrawIcon works from the name and size alone, so the same
 * name looks the same on each run.
 */
#include "buildtools/resgen/PlaceholderIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <wx/filename.h>

#include "VLib/core/resources/KResource.h"
#include "buildtools/png/PngImage.h"

namespace {

// Every size an image of the program may come in.
constexpr int kImageSizes[] = {16, 24, 32, 48, 256};

// An empty name or a non-ASCII first character gives "?". Lower case may stay, as GlyphOf finds
// the capital's shape.
char InitialOf(const wxString& name) {
    const wxUniChar initial = name.empty() ? wxUniChar('?') : name[0];
    return initial.IsAscii() ? static_cast<char>(initial.GetValue()) : '?';
}

// A steady colour per name (FNV-1a over the characters), mid-saturated and
// dark enough for a white initial.
Rgb ColourOf(const wxString& name) {
    uint32_t hash = 2166136261u;
    for (const wxUniChar character : name) {
        // The multiplication is meant to wrap at 32 bits, so the type must stay unsigned and 32
        // bits wide.
        hash ^= static_cast<uint32_t>(character.GetValue());
        hash *= 16777619u;
    }
    // The hue runs from 0 to just under 6, one unit per 60 degrees. At 90 degrees it is 1.5, so
    // `chroma` is 0.42 and `second` 0.21.
    const double hue = (hash % 360) / 60.0;
    const double value = 0.7;
    const double chroma = value * 0.6;
    const double second = chroma * (1 - std::abs(std::fmod(hue, 2.0) - 1));
    double red = 0;
    double green = 0;
    double blue = 0;
    // The whole part of the hue picks which channel is strongest and which is second; the third
    // stays 0. The default case is sector 5.
    switch (static_cast<int>(hue)) {
    case 0:
        red = chroma;
        green = second;
        break;
    case 1:
        red = second;
        green = chroma;
        break;
    case 2:
        green = chroma;
        blue = second;
        break;
    case 3:
        green = second;
        blue = chroma;
        break;
    case 4:
        red = second;
        blue = chroma;
        break;
    default:
        red = chroma;
        blue = second;
        break;
    }
    // Raises all three channels so that the strongest reaches `value`. At hue 1.5 the base is
    // 0.28, which makes red 0.49 or 125 and blue 0.28 or 71; adding 0.5 rounds to the nearest
    // number.
    const double base = value - chroma;
    auto channel = [base](double part) { return static_cast<uint8_t>((part + base) * 255 + 0.5); };
    return Rgb{channel(red), channel(green), channel(blue)};
}

Rgb Darker(const Rgb& colour) {
    auto channel = [](uint8_t part) { return static_cast<uint8_t>(part * 7 / 10); };
    return Rgb{channel(colour.red), channel(colour.green), channel(colour.blue)};
}

RgbImage DrawIcon(const wxString& name, int size) {
    const Rgb fill = ColourOf(name);
    const Rgb border = Darker(fill);
    // The initial takes up to five eighths of the height in whole glyph pixels: size 48 gives 30 /
    // 7 = 4, a glyph 20 x 28. The lower limit of 1 keeps it visible on tiny icons.
    const int scale = std::max(1, size * 5 / 8 / kGlyphHeight);
    const int borderWidth = std::max(1, size / 16);
    // The image starts out in the border colour and the smaller rectangle leaves a frame of it, 3
    // pixels wide at size 48.
    RgbImage image(size, size, border);
    image.FillRect(borderWidth, borderWidth, size - 2 * borderWidth, size - 2 * borderWidth, fill);
    const char initial[] = {InitialOf(name), 0};
    DrawText(image, initial, (size - kGlyphWidth * scale) / 2, (size - kGlyphHeight * scale) / 2, scale,
             Rgb{255, 255, 255});
    return image;
}

// One image of any listed size is enough. The size follows the name directly, as in "hops32.png".
bool HasImage(const wxString& folder, const wxString& iconName) {
    for (int size : kImageSizes)
        if (wxFileName::FileExists(wxString::Format("%s%s%d.png", folder, iconName, size)))
            return true;
    return false;
}

}  // namespace

bool WritePlaceholderIcon(const wxString& path, const wxString& iconName, int size) {
    return size > 0 && DrawIcon(iconName, size).WritePng(std::string(path.fn_str()));
}

bool WritePlaceholderIcons(const KResource& resources, const wxString& imageFolder, const wxString& outFolder,
                           wxArrayString& errors, const std::set<int>& drawn) {
    const size_t errorsBefore = errors.size();
    for (int resId : resources.GetResourceIds(K_RES_MENUS)) {
        if (drawn.count(resId) != 0)
            continue;
        wxString iconName;
        resources.GetText(resId, K_RES_ICON_FILE, iconName);
        // A menu entry without an icon name has no file to stand in for.
        if (iconName.empty())
            continue;
        const bool real = HasImage(imageFolder, iconName);
        for (int size : kPlaceholderIconSizes) {
            const wxString path = wxString::Format("%s%s%d.png", outFolder, iconName, size);
            if (!real) {
                if (!WritePlaceholderIcon(path, iconName, size))
                    errors.Add(path + ": cannot be written");
            } else if (wxFileName::FileExists(path) &&
                       !wxFileName::FileExists(imageFolder + wxFileName(path).GetFullName())) {
                wxRemoveFile(path);
            }
        }
    }
    return errors.size() == errorsBefore;
}
