#include "buildtools/resgen/ColourSwatches.h"

#include <algorithm>

#include "Zymora2/brewing/ZymoraColor.h"
#include "buildtools/resgen/PngFile.h"

namespace {

Rgb ColourOfSrm(int srm) {
    const unsigned colour = Zymora::kSrmColors[std::min(srm, Zymora::kSrmColorCount - 1)];
    return Rgb{static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)};
}

Rgb Mixed(const Rgb& colour, const Rgb& other, int percentOther) {
    auto channel = [percentOther](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>((a * (100 - percentOther) + b * percentOther) / 100);
    };
    return Rgb{channel(colour.red, other.red), channel(colour.green, other.green), channel(colour.blue, other.blue)};
}

// A straight glass on white: a grey outline, the beer, a band of foam at the
// top and a lighter stripe where the light falls through.
RgbImage DrawSwatch(int srm) {
    const Rgb white{255, 255, 255};
    const Rgb outline{128, 128, 128};
    const Rgb beer = ColourOfSrm(srm);
    const Rgb highlight = Mixed(beer, white, 35);
    const Rgb foam{250, 246, 232};
    RgbImage image(kColourSwatchWidth, kColourSwatchHeight, white);
    const int left = 10;
    const int right = kColourSwatchWidth - 11;
    const int top = 4;
    const int bottom = kColourSwatchHeight - 5;
    const int foamBottom = top + 7;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const bool edge = x == left || x == right || y == bottom;
            Rgb pixel = y < foamBottom ? foam : beer;
            if (!edge && y >= foamBottom && x >= left + 4 && x <= left + 6)
                pixel = highlight;
            image.At(x, y) = edge ? outline : pixel;
        }
    }
    return image;
}

}  // namespace

bool WriteColourSwatches(const wxString& outFolder, wxArrayString& errors) {
    const size_t errorsBefore = errors.size();
    for (int srm = 0; srm < kColourSwatchCount; ++srm) {
        const wxString path = wxString::Format("%sSRM%d.png", outFolder, srm);
        if (!WritePng(path, DrawSwatch(srm)))
            errors.Add(path + ": cannot be written");
    }
    return errors.size() == errorsBefore;
}
