/*
 * Paints a small glass of beer for each whole SRM and saves it as a PNG. WriteColourSwatches runs
 * through the numbers, DrawSwatch builds each picture from the colour ColourOfSrm looks up, and
 * Mixed lightens that colour for the stripe. A picture that fails is reported and the loop goes
 * on.
 */
#include "buildtools/resgen/ColourSwatches.h"

#include <algorithm>

#include "Zymora2/brewing/ZymoraColor.h"
#include "buildtools/png/PngImage.h"

namespace {

// Table entries hold red, green and blue from the high byte down. Just the upper end is capped, so
// `srm` must not be negative.
Rgb ColourOfSrm(int srm) {
    const unsigned colour = Zymora::kSrmColors[std::min(srm, Zymora::kSrmColorCount - 1)];
    return Rgb{static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)};
}

// Weighted mean in whole numbers, rounded down: 100 mixed with 35 percent of 255 gives 15425 / 100
// = 154.
Rgb Mixed(const Rgb& colour, const Rgb& other, int percentOther) {
    auto channel = [percentOther](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>((a * (100 - percentOther) + b * percentOther) / 100);
    };
    return Rgb{channel(colour.red, other.red), channel(colour.green, other.green), channel(colour.blue, other.blue)};
}

// A straight glass on white: a grey outline open at the top, a band of foam,
// the beer, and a lighter stripe where the light falls through.
RgbImage DrawSwatch(int srm) {
    const Rgb beer = ColourOfSrm(srm);
    constexpr int left = 10;
    constexpr int right = kColourSwatchWidth - 11;
    constexpr int top = 4;
    constexpr int bottom = kColourSwatchHeight - 5;
    constexpr int foamHeight = 7;
    constexpr int glassWidth = right - left + 1;
    RgbImage image(kColourSwatchWidth, kColourSwatchHeight, Rgb{255, 255, 255});
    // Later rectangles cover earlier ones. The foam starts at the glass's top row, which leaves
    // the outline open there, and the beer fills rows 11 to 42, so row 43 stays grey as the
    // bottom.
    image.FillRect(left, top, glassWidth, bottom - top + 1, Rgb{128, 128, 128});
    image.FillRect(left + 1, top, glassWidth - 2, foamHeight, Rgb{250, 246, 232});
    image.FillRect(left + 1, top + foamHeight, glassWidth - 2, bottom - top - foamHeight, beer);
    image.FillRect(left + 4, top + foamHeight, 3, bottom - top - foamHeight, Mixed(beer, Rgb{255, 255, 255}, 35));
    return image;
}

}  // namespace

bool WriteColourSwatches(const wxString& outFolder, wxArrayString& errors) {
    const size_t errorsBefore = errors.size();
    for (int srm = 0; srm < kColourSwatchCount; ++srm) {
        const wxString path = wxString::Format("%sSRM%d.png", outFolder, srm);
        if (!DrawSwatch(srm).WritePng(std::string(path.fn_str())))
            errors.Add(path + ": cannot be written");
    }
    return errors.size() == errorsBefore;
}
