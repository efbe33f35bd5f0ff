#include "buildtools/resgen/PlaceholderIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include <wx/filename.h>
#include <zlib.h>

#include "VLib/core/resources/KResource.h"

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

struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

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

// RGB rows, each led by PNG filter byte 0 (none).
std::vector<uint8_t> DrawIcon(const wxString& name, int size) {
    const Rgb fill = ColourOf(name);
    const Rgb border = Darker(fill);
    const Rgb ink{255, 255, 255};
    const std::vector<const char*>& glyph = GlyphOf(name);
    const int scale = std::max(1, size * 5 / 8 / kGlyphHeight);
    const int left = (size - kGlyphWidth * scale) / 2;
    const int top = (size - kGlyphHeight * scale) / 2;
    const int borderWidth = std::max(1, size / 16);
    std::vector<uint8_t> rows;
    rows.reserve(static_cast<size_t>(size) * (1 + 3 * static_cast<size_t>(size)));
    for (int y = 0; y < size; ++y) {
        rows.push_back(0);
        for (int x = 0; x < size; ++x) {
            const int gx = (x - left) / scale;
            const int gy = (y - top) / scale;
            const bool inGlyph = x >= left && y >= top && gx < kGlyphWidth && gy < kGlyphHeight;
            const bool onBorder =
                x < borderWidth || y < borderWidth || x >= size - borderWidth || y >= size - borderWidth;
            const Rgb& pixel = inGlyph && glyph[static_cast<size_t>(gy)][gx] == '#' ? ink : onBorder ? border : fill;
            rows.insert(rows.end(), {pixel.red, pixel.green, pixel.blue});
        }
    }
    return rows;
}

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    out.insert(out.end(), {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                           static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

void AppendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    AppendBigEndian(png, static_cast<uint32_t>(data.size()));
    const size_t typeStart = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, png.data() + typeStart, static_cast<uInt>(png.size() - typeStart));
    AppendBigEndian(png, static_cast<uint32_t>(crc));
}

bool EncodePng(const std::vector<uint8_t>& rows, int size, std::vector<uint8_t>& png) {
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    AppendBigEndian(header, static_cast<uint32_t>(size));
    AppendBigEndian(header, static_cast<uint32_t>(size));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter method, no interlace

    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.assign(std::begin(signature), std::end(signature));
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return true;
}

bool HasImage(const wxString& folder, const wxString& iconName) {
    for (int size : kImageSizes)
        if (wxFileName::FileExists(wxString::Format("%s%s%d.png", folder, iconName, size)))
            return true;
    return false;
}

}  // namespace

bool WritePlaceholderIcon(const wxString& path, const wxString& iconName, int size) {
    std::vector<uint8_t> png;
    if (size <= 0 || !EncodePng(DrawIcon(iconName, size), size, png))
        return false;
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && written;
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
