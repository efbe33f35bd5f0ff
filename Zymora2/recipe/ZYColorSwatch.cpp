#include "Zymora2/recipe/ZYColorSwatch.h"

#include <cmath>

#include "VLib/core/store/VPaths.h"

int SrmSwatchIndex(double srm) {
    // Compared before any cast: a NaN or a huge value never reaches one.
    const double rounded = std::floor(srm + 0.5);
    if (!(rounded > 0))
        return 0;
    if (rounded > kSrmSwatchCount - 1)
        return kSrmSwatchCount - 1;
    return static_cast<int>(rounded);
}

wxString SrmSwatchPath(int index) { return VPaths::ResourcesFolder() + wxString::Format("SRM%d.png", index); }

bool GetSrmSwatchName(wxString& path, double srm) {
    path = SrmSwatchPath(SrmSwatchIndex(srm));
    return true;
}
