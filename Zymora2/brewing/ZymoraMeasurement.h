#pragma once

// Readings turned into gravities and volumes, and what it takes to reach a
// gravity: the hydrometer's temperature correction, the refractometer, extract
// or water to add, dilution and blending, the volume of a weighed liquid.
// Gravities in SG, temperatures in F, volumes in US fl oz, weights in oz. A
// result the inputs cannot give (a divisor of 0) is 0, never infinite.
namespace Zymora {

// The gravity a hydrometer calibrated at `calibrationTemp` reads as `reading`
// in a sample at `sampleTemp`, corrected to the calibration temperature.
double HydrometerCorrection(double reading, double sampleTemp, double calibrationTemp);

// The wort's gravity from a refractometer reading in Brix, divided by the
// wort correction factor; 0 for a factor of 0.
double RefractometerWortGravity(double brix, double correctionFactor);
// The final gravity of a fermented beer from its original gravity and the
// refractometer's Brix reading of it.
double RefractometerFinalGravity(double originalGravity, double brix);
// The original gravity of a fermented beer from the refractometer's Brix
// reading and the hydrometer's gravity reading of it.
double RefractometerOriginalGravity(double brix, double finalGravity);

// Extract types of ExtractToAdd.
enum ExtractType : int {
    EXTRACT_DRY = 0,     // 44 points per pound and gallon
    EXTRACT_LIQUID = 1,  // 36 points per pound and gallon
};
// Ounces of extract that raise `volume` of wort from the current gravity to
// the target; 0 when the target is not above the current gravity.
double ExtractToAdd(double currentGravity, double targetGravity, double volume, int extractType);
// Fluid ounces of water that bring `volume` of wort down to the target
// gravity; 0 when the target is not below the current gravity, and for a
// target of exactly 1.000, which no amount of water reaches.
double WaterToAdd(double currentGravity, double targetGravity, double volume);

// The gravity of two liquids mixed: `firstVolume` at `firstGravity` with
// `secondVolume` of water (blend false) or of a second wort at
// `secondGravity` (blend true). A negative second volume leaves the first
// gravity.
double MixedGravity(bool blend, double firstVolume, double firstGravity, double secondVolume, double secondGravity);

// Fluid ounces of a liquid of the gravity that weighs the difference between
// the full and the empty container (oz); 0 when the full one is not heavier.
double VolumeFromWeight(double fullWeight, double emptyWeight, double gravity);

}  // namespace Zymora
