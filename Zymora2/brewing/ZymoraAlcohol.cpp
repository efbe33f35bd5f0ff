/*
 * Gets both percentages from separate library calls on the same two gravities.
 */
#include "Zymora2/brewing/ZymoraAlcohol.h"

#include "VLib/core/brewing/VAlcohol.h"

namespace Zymora {

double AlcoholContent(double og, double fg, double& byWeight) {
    byWeight = VAlcoholByWeight(og, fg);
    return VAlcoholByVolume(og, fg);
}

}  // namespace Zymora
