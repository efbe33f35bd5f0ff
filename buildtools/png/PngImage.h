#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Images the build draws (placeholder icons, the splash screen), written as
// 8-bit RGB PNG files with zlib. Plain C++, no toolkit.

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

// Pixels row by row from the top, three bytes each.
class RgbImage {
public:
    RgbImage(int width, int height, Rgb fill = Rgb{});

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Points outside the image are ignored.
    void Set(int x, int y, Rgb colour);
    Rgb Get(int x, int y) const;
    void FillRect(int left, int top, int width, int height, Rgb colour);

    // The PNG file's bytes; false when compressing fails.
    bool EncodePng(std::vector<uint8_t>& png) const;
    // False when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

// The 5 x 7 pixel shape of a capital letter, a digit or "?", as seven rows of
// five characters, "#" for a lit pixel; any other character gets the shape of "?".
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
const std::vector<const char*>& GlyphOf(char character);

// Draws the text's glyphs with their top left corner at (left, top), each
// glyph pixel `scale` x `scale` image pixels, one glyph column apart.
void DrawText(RgbImage& image, const std::string& text, int left, int top, int scale, Rgb ink);
// The width DrawText covers.
int TextWidth(const std::string& text, int scale);
