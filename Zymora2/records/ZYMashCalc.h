#pragma once

// What a brewer needs to carry out a mash profile step by step: the
// temperature of each infusion's water, the volume of each later decoction,
// the water in the mash before each step, the total water and the tun volume
// needed; and the rescaling of a profile to a new grain weight. The heat
// balances themselves are the Zymora formulas (Zymora2/recipe/Zymora.h).
//
// Steps whose record does not exist are passed over: the calculation runs on
// the steps that exist, in list order, the first of them being the first step.
// All values are in stored units: fl oz, oz, F.

class KData;

// The callback of the profile's `recalc`: recalculates every step and fills
// its context fields; answers 0. A brew-in-a-bag profile runs
// CalcMashStepsBiab instead.
double CalcMashSteps(KData& mash);
// For brew in a bag: all of biab_mash_vol goes in with the first step, less
// the infusions of the later (non-decoction) steps.
void CalcMashStepsBiab(KData& mash);
// One step from its own context fields, as its form does after each change:
// sets infuse_temp (the step temperature for other types than Infusion).
void CalcMashStep(KData& step);
// Keeps the water-to-grain ratio of every positive infusion when the grain
// weight changes (a brew-in-a-bag profile keeps its water) and stores the new
// weight, without recalculating. Nothing is scaled for a weight of 0 or less.
void SetMashGrainWeight(KData& mash, double newGrainWeight);
// SetMashGrainWeight, then the recalculation of every step.
void ScaleMashToGrainWeight(KData& mash, double newGrainWeight);

// A new step about to be appended to the profile: its context from the
// profile, the last step's temperature as the previous one, the deadspace and
// (brew in a bag) the whole water for a first step.
void PrepareNewMashStep(KData& mash, KData& step);

// Computed fields. Totals read the steps as the last calculation left them.
double MashTotalInfusionVolume(KData& mash);    // infusions of the non-decoction steps
double MashTunVolNeeded(KData& mash);           // that water plus the grain's volume
int MashNumSteps(KData& mash);                  // items of the step list
double MashStepInfuseAmountTotal(KData& step);  // infuse_amount + ctx_deadspace
