/*
 * Paints the splash picture in layers, each over the last: an amber gradient, foam, bubbles, then
 * the title. MakeSplash alone is called from outside, and its picture depends on no input, clock
 * or file.
 */
#include "buildtools/splash/Splash.h"

#include <cstdint>
#include <string>

namespace {

constexpr int kFoamHeight = 44;
constexpr int kTitleScale = 8;
constexpr int kTitleTop = 84;
constexpr int kBubbles = 60;

// At step 128 of 256, a channel going from 246 to 178 gives 246 - 34 = 212. The caller's step
// stops at steps - 1, just short of the end colour.
uint8_t Blend(uint8_t from, uint8_t to, int step, int steps) {
    return static_cast<uint8_t>(from + (to - from) * step / steps);
}

// A small fixed sequence, so that every build draws the same bubbles.
uint32_t NextDraw(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

}  // namespace

RgbImage MakeSplash() {
    const Rgb lightAmber{246, 186, 64};
    const Rgb darkAmber{178, 98, 18};
    const Rgb foam{252, 247, 232};
    RgbImage image(kSplashWidth, kSplashHeight);
    for (int y = 0; y < kSplashHeight; ++y) {
        const Rgb row{Blend(lightAmber.red, darkAmber.red, y, kSplashHeight),
                      Blend(lightAmber.green, darkAmber.green, y, kSplashHeight),
                      Blend(lightAmber.blue, darkAmber.blue, y, kSplashHeight)};
        image.FillRect(0, y, kSplashWidth, 1, row);
    }
    // The head of foam with a wavy lower edge.
    for (int x = 0; x < kSplashWidth; ++x) {
        // The edge repeats every 32 columns: 0 to 3 extra rows over the first 16, then 4 down to
        // 1.
        const int wave = (x / 16) % 2 == 0 ? (x % 16) / 4 : 4 - (x % 16) / 4;
        image.FillRect(x, 0, 1, kFoamHeight + wave, foam);
    }
    uint32_t state = 2024;
    for (int i = 0; i < kBubbles; ++i) {
        const int x = static_cast<int>(NextDraw(state) % kSplashWidth);
        const int y = kFoamHeight + 8 + static_cast<int>(NextDraw(state) % (kSplashHeight - kFoamHeight - 16));
        const int size = 2 + static_cast<int>(NextDraw(state) % 3);
        // Tested after all three draws, so a skipped bubble still uses up its numbers and the
        // later ones keep their places.
        if (y >= 192 && y <= 232)
            continue;  // the gauge's band stays plain
        image.FillRect(x, y, size, size, Rgb{252, 224, 150});
    }
    const std::string title = "ZYMORA";
    const int left = (kSplashWidth - TextWidth(title, kTitleScale)) / 2;
    DrawText(image, title, left + 3, kTitleTop + 3, kTitleScale, Rgb{120, 60, 10});
    DrawText(image, title, left, kTitleTop, kTitleScale, Rgb{255, 255, 255});
    return image;
}
