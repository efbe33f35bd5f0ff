#pragma once

// Brewing salts that bring a source water closest to a target water.

// The salts, in the order of the water table's salt fields.
enum VSalt : int {
    VSALT_GYPSUM,
    VSALT_TABLE_SALT,
    VSALT_EPSOM,
    VSALT_CALCIUM_CHLORIDE,
    VSALT_BAKING_SODA,
    VSALT_CHALK,
    VSALT_COUNT
};

// The ions, in the order of the water table's ion fields.
enum VIon : int {
    VION_CALCIUM,
    VION_MAGNESIUM,
    VION_SODIUM,
    VION_SULFATE,
    VION_CHLORIDE,
    VION_BICARBONATE,
    VION_COUNT
};

// The doses (grams per US gallon, never negative) whose ions come closest, in
// the least-squares sense, to the wanted change of each ion (ppm). The
// changes serve as work space and are overwritten.
void VSolveSaltAdditions(double ionChanges[VION_COUNT], double doses[VSALT_COUNT]);

// Ppm of the ion that one gram of the salt gives in one US gallon of water;
// 0 outside the tables.
double VSaltIonPpm(int salt, int ion);
