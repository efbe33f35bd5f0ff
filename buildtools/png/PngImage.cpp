/*
 * Holds an RGB image in memory, lets callers paint rectangles and blocky text into it, and encodes
 * it as a PNG. All painting ends in Set, which does the clipping: DrawText looks up each character
 * with GlyphOf and paints its lit pixels through FillRect, which calls Set point by point.
 * WritePng has EncodePng build the whole file in memory first, then saves it in one write.
 * EncodePng packs the rows with zlib and wraps the result in PNG chunks with AppendChunk.
 */
#include "buildtools/png/PngImage.h"

#include <cctype>
#include <cstdio>
#include <iterator>
#include <map>

#include <zlib.h>

namespace {

// PNG stores its integers with the most significant byte first, whatever the machine's own order.
// Each cast keeps the low eight bits of the shifted value, so 48 becomes 0, 0, 0, 48.
void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    out.insert(out.end(), {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                           static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

// Lays out one PNG chunk: data length, four type letters, data, checksum. The length counts the
// data alone, while the checksum covers the type as well. `type` must have at least four
// characters.
void AppendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    AppendBigEndian(png, static_cast<uint32_t>(data.size()));
    // An index rather than a pointer, because the inserts below may move the vector's storage.
    // Taken after the length, which the checksum leaves out.
    const size_t typeStart = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, png.data() + typeStart, static_cast<uInt>(png.size() - typeStart));
    AppendBigEndian(png, static_cast<uint32_t>(crc));
}

}  // namespace

// A negative size becomes 0, and with either side 0 there are no pixels. The loop sets up the rule
// the other methods index by: `pixels_` holds exactly width x height x 3 bytes.
RgbImage::RgbImage(int width, int height, Rgb fill) : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    pixels_.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
    for (int i = 0; i < width_ * height_; ++i)
        pixels_.insert(pixels_.end(), {fill.red, fill.green, fill.blue});
}

void RgbImage::Set(int x, int y, Rgb colour) {
    // Each axis is checked by itself: an x equal to the width would otherwise give a valid index,
    // but of the next row's first pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    // Three bytes per pixel, whole rows first: in an image 48 wide, the point (10, 4) starts at
    // byte (4 * 48 + 10) * 3 = 606.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
    pixels_[at] = colour.red;
    pixels_[at + 1] = colour.green;
    pixels_[at + 2] = colour.blue;
}

// A point outside gives black, which the caller cannot tell from a black pixel inside.
Rgb RgbImage::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Rgb{};
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
    return Rgb{pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

// The rectangle may hang over the image's edges, since Set drops the points outside. A zero or
// negative width or height paints nothing.
void RgbImage::FillRect(int left, int top, int width, int height, Rgb colour) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            Set(x, y, colour);
}

// An image without pixels also gives false. `png` is replaced only after compression has
// succeeded, so on false it keeps its old contents.
bool RgbImage::EncodePng(std::vector<uint8_t>& png) const {
    if (width_ == 0 || height_ == 0)
        return false;
    // Each row led by filter byte 0 (none).
    std::vector<uint8_t> rows;
    // An image 48 wide has 144 colour bytes in a row and 145 with the filter byte, so 48 rows come
    // to 6960 bytes before compression.
    const size_t rowBytes = static_cast<size_t>(width_) * 3;
    rows.reserve(static_cast<size_t>(height_) * (rowBytes + 1));
    for (int y = 0; y < height_; ++y) {
        rows.push_back(0);
        const auto start = pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * rowBytes);
        rows.insert(rows.end(), start, start + static_cast<std::ptrdiff_t>(rowBytes));
    }
    // compressBound gives the largest size the packed data can reach, so the buffer is big enough.
    // compress2 then overwrites `packedSize` with the length it really used.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    // Without this cut the unused end of the buffer would go into the IDAT chunk.
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    // The IHDR data has a fixed order and length: width, height, then five single bytes, 13 bytes
    // in all.
    AppendBigEndian(header, static_cast<uint32_t>(width_));
    AppendBigEndian(header, static_cast<uint32_t>(height_));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter method, no interlace

    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Whatever the caller's vector held before is discarded here; the chunks are then appended
    // behind the signature.
    png.assign(std::begin(signature), std::end(signature));
    // PNG wants IHDR first and IEND last. IEND has no data, so its length is 0 and its checksum
    // covers just the type.
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return true;
}

// Encoding comes before opening, so an image that cannot be encoded neither creates a file nor
// empties an existing one.
bool RgbImage::WritePng(const std::string& path) const {
    std::vector<uint8_t> png;
    if (!EncodePng(png))
        return false;
    // Binary mode matters: in text mode Windows would turn each byte 10 into two bytes and spoil
    // the file.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, because buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Each shape must have seven rows of five characters, because DrawText indexes by
// those sizes without checking.
const std::vector<const char*>& GlyphOf(char character) {
    static const std::map<char, std::vector<const char*>> glyphs = {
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
        {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    };
    // Lower-case letters find the shape of their capital. The cast to unsigned char is needed
    // because toupper is undefined for negative values, which a plain char above 127 may have.
    const auto found = glyphs.find(static_cast<char>(std::toupper(static_cast<unsigned char>(character))));
    return found == glyphs.end() ? glyphs.at('?') : found->second;
}

// Only lit pixels are painted, so the background shows through the rest. The text stays on one
// line: a line break is not in the table and comes out as "?", as does each byte of a non-ASCII
// character.
void DrawText(RgbImage& image, const std::string& text, int left, int top, int scale, Rgb ink) {
    int x = left;
    for (const char character : text) {
        const std::vector<const char*>& glyph = GlyphOf(character);
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int column = 0; column < kGlyphWidth; ++column)
                if (glyph[static_cast<size_t>(row)][column] == '#')
                    image.FillRect(x + column * scale, top + row * scale, scale, scale, ink);
        // Five glyph columns and one empty one: at scale 2 the next character starts 12 pixels
        // further right.
        x += (kGlyphWidth + 1) * scale;
    }
}

// Takes off the gap after the last glyph: two characters at scale 2 give 2 * 6 * 2 - 2 = 22, that
// is 10 + 2 + 10 pixels.
int TextWidth(const std::string& text, int scale) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * (kGlyphWidth + 1) * scale - scale;
}
