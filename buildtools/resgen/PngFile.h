#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

// 8-bit RGB PNG files written with zlib alone, for the images the build draws.

struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// An image of `width` x `height` pixels, row by row.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    RgbImage(int w, int h, const Rgb& fill)
        : width(w), height(h), pixels(static_cast<size_t>(w > 0 && h > 0 ? w * h : 0), fill) {}
    Rgb& At(int x, int y) {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// The PNG bytes of the image; false for an empty image or a failed compression.
bool EncodePng(const RgbImage& image, std::vector<uint8_t>& png);

// Writes the image as a PNG file; false when it cannot be encoded or written.
bool WritePng(const wxString& path, const RgbImage& image);
