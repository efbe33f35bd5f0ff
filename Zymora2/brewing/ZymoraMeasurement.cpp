/*
 * Turns hydrometer, refractometer and scale readings into gravities and volumes, and reckons what
 * to add to reach a wanted gravity. Adding and mixing work on the part of the gravity above 1,
 * which spreads over the volume in proportion. The refractometer formulas work in Plato or Brix
 * and convert where a specific gravity goes in or out.
 */
#include "Zymora2/brewing/ZymoraMeasurement.h"

#include <algorithm>
#include <cmath>

#include "VLib/core/text/VUnits.h"

namespace {

constexpr double kFluidOuncesPerGallon = 128;
// Below a hundredth of a fluid ounce the extract is reckoned for that much.
constexpr double kSmallestVolume = 0.01;
constexpr double kDryExtractPoints = 44;
constexpr double kLiquidExtractPoints = 36;

double PlatoOf(double gravity) { return VConvertGravity(UNIT_SG, UNIT_PLATO, gravity); }
double GravityOf(double plato) { return VConvertGravity(UNIT_PLATO, UNIT_SG, plato); }

// What a formula gives when it cannot give a number.
double FiniteOrZero(double value) { return std::isfinite(value) ? value : 0; }

}  // namespace

namespace Zymora {

double HydrometerCorrection(double reading, double sampleTemp, double calibrationTemp) {
    const double a = VConvertTemperature(UNIT_F, UNIT_C, sampleTemp);
    const double b = VConvertTemperature(UNIT_F, UNIT_C, calibrationTemp);
    // Each term is a difference of equal powers, so equal temperatures correct nothing. A sample
    // at 30 C against a calibration at 20 C gives about 0.0025, turning 1.050 into about 1.0526.
    const double correction =
        1.62860587e-5 * (b - a) - 5.84994855e-6 * (b * b - a * a) + 1.53243635e-8 * (b * b * b - a * a * a);
    return reading * (1 + correction);
}

double RefractometerWortGravity(double brix, double correctionFactor) {
    if (correctionFactor == 0)
        return 0;
    return FiniteOrZero(GravityOf(brix / correctionFactor));
}

double RefractometerFinalGravity(double originalGravity, double brix) {
    const double ob = PlatoOf(originalGravity);
    return 1.001843 - 0.002318474 * ob - 7.775e-6 * ob * ob - 3.4e-8 * ob * ob * ob + 0.00574 * brix +
           3.344e-5 * brix * brix + 8.6e-8 * brix * brix * brix;
}

double RefractometerOriginalGravity(double brix, double finalGravity) {
    const double ri = 1.33302 + 0.001427193 * brix + 5.791157e-6 * brix * brix;
    const double alcohol = 1017.5596 - 277.4 * finalGravity + ri * (937.8135 * ri - 1805.1288);
    const double realExtract = 194.5935 + 129.8 * finalGravity + ri * (410.8815 * ri - 790.8732);
    const double originalExtract = (2.0665 * alcohol + realExtract) / (1 + 0.010665 * alcohol);
    return FiniteOrZero(GravityOf(originalExtract));
}

double ExtractToAdd(double currentGravity, double targetGravity, double volume, int extractType) {
    const double points = (targetGravity - currentGravity) * 1000;
    // Written as a negation so that a NaN ends here too.
    if (!(points > 0))
        return 0;
    const double gallons = std::max(volume, kSmallestVolume) / kFluidOuncesPerGallon;
    const double perPound = extractType == EXTRACT_LIQUID ? kLiquidExtractPoints : kDryExtractPoints;
    // 16 turns pounds into ounces: 10 points in 5 gallons with dry extract take 10 * 5 * 16 / 44,
    // about 18.2 oz.
    return points * gallons * 16 / perPound;
}

double WaterToAdd(double currentGravity, double targetGravity, double volume) {
    if (targetGravity == 1)
        return 0;
    // Water leaves the points unchanged, so 640 fl oz at 1.060 fill 800 at 1.048, and 160 must be
    // added. A negative result is raised to 0 below.
    const double water = (currentGravity - 1) * volume / (targetGravity - 1) - volume;
    return std::max(0.0, FiniteOrZero(water));
}

double MixedGravity(bool blend, double firstVolume, double firstGravity, double secondVolume, double secondGravity) {
    if (secondVolume < 0)
        return firstGravity;
    double total = firstVolume + secondVolume;
    // With both volumes 0 the shares are 0 whatever the divisor, so the result is 1.
    if (total == 0)
        total = 0.01;
    double points = firstVolume / total * (firstGravity - 1);
    // Plain water has no points of its own; it only enlarges the total.
    if (blend)
        points += secondVolume / total * (secondGravity - 1);
    return points + 1;
}

double VolumeFromWeight(double fullWeight, double emptyWeight, double gravity) {
    const double difference = fullWeight - emptyWeight;
    if (!(difference > 0))
        return 0;
    double litres = VConvertWeight(UNIT_OZ, UNIT_KG, difference);
    // A litre of water weighs about 1 kg, so kilograms divided by gravity give litres. A gravity
    // of 0 or below is reckoned as water.
    if (gravity > 0)
        litres /= gravity;
    return VConvertVolume(UNIT_L, UNIT_FL_OZ, litres);
}

}  // namespace Zymora
