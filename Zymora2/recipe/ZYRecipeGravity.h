#pragma once

// A recipe's gravities, attenuation and efficiencies, from its fermentables.
//
// Points are gravity points times US gallons: a pound of fermentable of yield
// Y % gives Y x 46 / 100 points per gallon at full yield. Grains and adjuncts
// give only their share: the brewhouse efficiency, or in an Extract recipe
// the steeping efficiency option. Extracts and sugars give their full yield.
// Volumes are in fl oz (128 to the US gallon).
//
// The sums assert and count nothing for a recipe without its ingredient list.

class KData;

// The percent of their yield that grains and adjuncts give the recipe.
double MashedGrainEfficiency(const KData& recipe);
// The points one fermentable gives, grains and adjuncts at `mashEfficiency`.
double FermentablePoints(const KData& grain, double mashEfficiency);
// The gravity of the points dissolved in the volume; 1 without a volume.
double GravityOfPoints(double points, double volume);

// The points of the fermentables, leaving out those added after the boil or
// the sugars unless asked for.
double SumGravityPoints(const KData& recipe, bool includeAfterBoil, bool includeSugar);
// The points left after fermentation at an apparent attenuation (percent):
// a sugar leaves negative points, an unfermentable item all of its own.
double SumFinalGravityPoints(const KData& recipe, bool includeAfterBoil, bool includeSugar, double attenuation);
// The gravity before the boil of the wort boiled from `boilVolume` (0 or
// less: the recipe's boil size): the points that go into the boil, at
// batch size, spread over the boil volume as over the batch and the trub.
double CalcPreBoilGravity(const KData& recipe, double boilVolume);

// The volume the estimated gravities refer to: the batch, or for an Extract
// recipe the batch with the trub (its equipment's batch_plus_trub_volume).
double EstimateVolume(const KData& recipe);
// The apparent attenuation the estimated FG assumes (percent): the first
// primary yeast's mean, else 73; in All Grain shifted by the mash temperature
// when the option asks for it.
double EstimatedAttenuation(const KData& recipe);

// Callbacks of est_og, of the OG without sugars and of est_fg.
double CalcEstOg(KData& recipe);
double CalcEstOgNoSugar(KData& recipe);
double CalcEstFg(KData& recipe);

// The mash efficiency (percent) that gave `gravity` in `volume`: the points
// measured, less those of the unmashed fermentables, against the full yield
// of the mashed ones. 0 for an Extract recipe, for no mashed grain and for a
// gravity below what the unmashed items give; a gravity of 0 or less means
// the recipe's est_og. Items added after the boil do not count.
double CalcMashEfficiencyFromGravity(const KData& recipe, double gravity, double volume);
