#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Animated GIF files (GIF89a) of whole frames over one colour table, written
// without any image library, so that the build makes its own animations.

struct GifColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// One picture of the animation: a palette index per pixel, row by row, and
// how long it stays before the next (rounded down to hundredths of a second).
struct GifFrame {
    std::vector<uint8_t> pixels;
    int delayMs = 100;
};

struct GifAnimation {
    int width = 0;
    int height = 0;
    std::vector<GifColour> palette;  // 1 to 256 colours
    int transparentIndex = -1;       // -1: every colour is opaque
    std::vector<GifFrame> frames;
};

// The file's bytes: the animation loops for ever, and each frame is cleared
// to the background before the next, so transparent pixels never show an
// earlier frame. Empty when the animation is malformed (no frame, a frame of
// the wrong size, an index outside the palette).
std::vector<uint8_t> EncodeGif(const GifAnimation& animation);

// Writes EncodeGif's bytes; false when the animation is malformed or the
// file cannot be written.
bool WriteGif(const std::string& path, const GifAnimation& animation);
