#pragma once

// Alcohol of a beer from its original and final gravities (SG), as the
// recipe shows it. The library's alcohol formulas (VLib/core/brewing/VAlcohol.h)
// do the work; a final gravity above the original gives 0.
namespace Zymora {

// Percent alcohol by volume; `byWeight` receives the percent by weight.
double AlcoholContent(double og, double fg, double& byWeight);

}  // namespace Zymora
