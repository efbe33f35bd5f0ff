#pragma once

// The water a recipe's brew day needs and the volume that reaches the
// bottles, all in fl oz (computed fields of the recipe):
//   grain_absorb          water the mashed grain keeps (per oz of grain, the
//                         bag's option in a brew-in-a-bag mash);
//   biab_mash_vol         the bag's mash: boil size, lauter deadspace and the
//                         absorbed water, less the kettle top-up;
//   sparge_volume         what the boil size lacks after the mash water, the
//                         absorbed water, the equipment's kettle top-up and
//                         lauter deadspace; a recipe without an equipment
//                         record asserts and gets 0;
//   total_water           mash and sparge water and both top-ups;
//   mash_water_available  mash water less the absorbed water;
//   post_boil_volume      boil size less the boil-off;
//   bottling_volume       batch size with the starter when it is counted,
//                         less the fermenter loss.
// None is held above 0: a negative result shows a recipe that does not add up.

class KData;

// The water to add at one step of a batch sparge: step 0 before the first
// drain, then 1, 2 ... the sparge batches; 0 once the sparge water is used
// up. `drainOnly` is set when the step only drains the first runnings, the
// volume answered then being those runnings. Reads the recipe's
// sparge_volume, grain_absorb and tun_vol and the mash's grain weight, mash
// water and batch-sparge settings: a batch holds the mash's share of the tun
// less the grain and the water it keeps; even batches split the sparge water
// over at most 10 batches.
double CalcSpargeStepVolume(const KData& recipe, const KData& mash, int step, bool& drainOnly);
