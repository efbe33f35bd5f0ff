/*
 * Draws the frames of the busy animation as palette indices, ready for the GIF encoder.
 * MakeThrobber paints the same ring of dots in each frame and changes only the palette entry each
 * dot gets, so the dark head seems to move while the dots stay in place. Pixels outside the dots
 * keep the transparent index.
 */
#include "buildtools/throbbers/Throbber.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint8_t kTransparent = 0;

// Index 0 is transparent; index 1 is the running dot, darkest blue, and
// each following index a step lighter, down the dot's tail.
std::vector<GifColour> Palette() {
    std::vector<GifColour> palette{{255, 255, 255}};
    for (int step = 0; step < kThrobberDots; ++step) {
        // Goes from dark at step 0 to light at the last step in whole numbers: red at step 3 is 20
        // + 180 * 3 / 7 = 97.
        const auto mix = [step](int dark, int light) {
            return static_cast<uint8_t>(dark + (light - dark) * step / (kThrobberDots - 1));
        };
        palette.push_back({mix(20, 200), mix(70, 215), mix(160, 235)});
    }
    return palette;
}

}  // namespace

GifAnimation MakeThrobber(int size) {
    GifAnimation animation;
    animation.width = size;
    animation.height = size;
    animation.palette = Palette();
    animation.transparentIndex = kTransparent;
    // Pixels count from 0, so the middle of 16 lies at 7.5, between two pixels.
    const double centre = (size - 1) / 2.0;
    const double ring = size * 0.36;
    const double dot = std::max(1.2, size * 0.11);
    for (int frame = 0; frame < kThrobberDots; ++frame) {
        GifFrame picture;
        picture.delayMs = kThrobberDelayMs;
        picture.pixels.assign(static_cast<size_t>(size) * size, kTransparent);
        for (int d = 0; d < kThrobberDots; ++d) {
            // Dot 0 at twelve o'clock, clockwise; the frame's dot is the head.
            const double angle = 2 * kPi * d / kThrobberDots;
            const double cx = centre + ring * std::sin(angle);
            const double cy = centre - ring * std::cos(angle);
            // The added dot count keeps the remainder from going negative: in frame 0, dot 7 is 1
            // behind and gets index 2.
            const int behind = (frame - d + kThrobberDots) % kThrobberDots;
            const auto colour = static_cast<uint8_t>(1 + behind);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (std::hypot(x - cx, y - cy) <= dot)
                        picture.pixels[static_cast<size_t>(y) * size + x] = colour;
        }
        animation.frames.push_back(std::move(picture));
    }
    return animation;
}

std::string ThrobberFileName(int size) { return "Throbber" + std::to_string(size) + ".gif"; }
