#include "buildtools/resgen/PlaceholderIcon.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <wx/filename.h>

#include "VLib/core/resources/KResource.h"
#include "buildtools/resgen/PngFile.h"

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// Every size an image of the program may come in.
constexpr int kImageSizes[] = {16, 24, 32, 48, 256};

// 5 x 7 capitals and digits, "#" for a lit pixel.
const std::map<wxUniChar, std::vector<const char*>>& Glyphs() {
    static const std::map<wxUniChar, std::vector<const char*>> glyphs = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
        {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
        {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    };
    return glyphs;
}

const std::vector<const char*>& GlyphOf(const wxString& name) {
    const wxUniChar initial = name.empty() ? wxUniChar('?') : wxString(name[0]).Upper()[0];
    const auto& glyphs = Glyphs();
    auto found = glyphs.find(initial);
    return found == glyphs.end() ? glyphs.at('?') : found->second;
}

// A steady colour per name (FNV-1a over the characters), mid-saturated and
// dark enough for a white initial.
Rgb ColourOf(const wxString& name) {
    uint32_t hash = 2166136261u;
    for (const wxUniChar character : name) {
        hash ^= static_cast<uint32_t>(character.GetValue());
        hash *= 16777619u;
    }
    const double hue = (hash % 360) / 60.0;
    const double value = 0.7;
    const double chroma = value * 0.6;
    const double second = chroma * (1 - std::abs(std::fmod(hue, 2.0) - 1));
    double red = 0;
    double green = 0;
    double blue = 0;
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
    const Rgb ink{255, 255, 255};
    const std::vector<const char*>& glyph = GlyphOf(name);
    const int scale = std::max(1, size * 5 / 8 / kGlyphHeight);
    const int left = (size - kGlyphWidth * scale) / 2;
    const int top = (size - kGlyphHeight * scale) / 2;
    const int borderWidth = std::max(1, size / 16);
    RgbImage image(size, size, fill);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int gx = (x - left) / scale;
            const int gy = (y - top) / scale;
            const bool inGlyph = x >= left && y >= top && gx < kGlyphWidth && gy < kGlyphHeight;
            const bool onBorder =
                x < borderWidth || y < borderWidth || x >= size - borderWidth || y >= size - borderWidth;
            image.At(x, y) = inGlyph && glyph[static_cast<size_t>(gy)][gx] == '#' ? ink : onBorder ? border : fill;
        }
    }
    return image;
}

bool HasImage(const wxString& folder, const wxString& iconName) {
    for (int size : kImageSizes)
        if (wxFileName::FileExists(wxString::Format("%s%s%d.png", folder, iconName, size)))
            return true;
    return false;
}

}  // namespace

bool WritePlaceholderIcon(const wxString& path, const wxString& iconName, int size) {
    return size > 0 && WritePng(path, DrawIcon(iconName, size));
}

bool WritePlaceholderIcons(const KResource& resources, const wxString& imageFolder, const wxString& outFolder,
                           wxArrayString& errors) {
    const size_t errorsBefore = errors.size();
    for (int resId : resources.GetResourceIds(K_RES_MENUS)) {
        wxString iconName;
        resources.GetText(resId, K_RES_ICON_FILE, iconName);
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
