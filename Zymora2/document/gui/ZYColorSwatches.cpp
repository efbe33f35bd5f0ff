#include "Zymora2/document/gui/ZYColorSwatches.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/log.h>

#include "Zymora2/recipe/ZYColorSwatch.h"

namespace {

constexpr int kShrink = 3;

wxBitmap swatches[kSrmSwatchCount];

}  // namespace

void LoadColorSwatches() {
    wxLogNull quiet;
    for (int i = 0; i < kSrmSwatchCount; ++i) {
        swatches[i] = wxNullBitmap;
        wxImage image(SrmSwatchPath(i));
        if (!image.IsOk() || image.GetWidth() < kShrink || image.GetHeight() < kShrink)
            continue;
        image.Rescale(image.GetWidth() / kShrink, image.GetHeight() / kShrink, wxIMAGE_QUALITY_HIGH);
        const wxBitmap bitmap(image, 32);
        if (bitmap.IsOk())
            swatches[i] = bitmap;
    }
}

const wxBitmap* GetSrmSwatch(double srm) {
    const wxBitmap& swatch = swatches[SrmSwatchIndex(srm)];
    return swatch.IsOk() ? &swatch : nullptr;
}

void FreeColorSwatches() {
    for (wxBitmap& swatch : swatches)
        swatch = wxNullBitmap;
}
