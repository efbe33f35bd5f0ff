#pragma once

// The yeast pitching model: how many cells a wort needs, how many packs of
// yeast go into a starter and how large the starter must be. Cells are in
// billions, volumes in US fl oz, inoculation rates in million cells per ml.
// Options read: the pitch rates, OPT_STARTER_GROWTH and OPT_STIR_PLATE_FACTOR.

// The pitch rate option (million cells per ml per degree Plato) of a beer
// type: 0 ale, 1 lager, 2 mixed; any other type pitches as an ale.
double PitchRateOfBeerType(int beerType);

// Cells that pitch `wortVolume` of wort at `gravity` (SG) at a pitch rate in
// million cells per ml per degree Plato.
double YeastCellsNeeded(double pitchRate, double wortVolume, double gravity);

// Growth (cells out per cell in) of a starter inoculated at the rate: 6 at 5
// or less, 1.05 above 200, interpolated in between, 0 for no inoculation.
double YeastGrowthFactor(double inoculationRate);

// Whole packs of `cellsPerPack` (0 or less counts as 1) that hold `cells`.
// Every pack count of the program rounds through here, and up: a pack short
// by the least share of the cells is one more pack, so that the yeast is
// never underpitched.
double WholePacks(double cells, double cellsPerPack);

// Packs of `cellsPerPack` (already scaled by viability) that a starter grows
// into the cells needed, a whole number of at least 1. A stir plate grows
// more.
double StarterPackCount(bool stirPlate, double cellsNeeded, double cellsPerPack);

// Volume of a starter that grows `packs` packs by `requiredGrowth`.
double StarterVolume(double requiredGrowth, double cellsPerPack, double packs);

// The starter for the cells needed: its volume, with the packs it takes in
// `packs`. A pack that alone holds the cells needs no starter (1 pack, 0).
double StarterPlan(bool stirPlate, double& packs, double cellsNeeded, double cellsPerPack);
