#pragma once

// The yeast pitching figures of a recipe (computed fields). Cells are in
// billions; the primary yeasts are the Yeast items not added to the
// secondary; volumes are in fl oz.
//   Beer Type             0 ale, 1 lager, 2 mixed (CalcBeerType);
//   cells_needed          the pitch rate of the beer type (options) for the
//                         batch at the estimated OG;
//   cells_no_starter      the viable cells of the primary yeasts' packages;
//   yeast_innoculation    those cells per litre of starter (million per ml),
//                         0 without a starter;
//   cells_with_starter    the cells after the starter's growth (more with a
//                         stir plate, at most sixfold);
//   packs_no_starter      packages that hold the cells needed;
//   packs_starter and recommended_starter_size
//                         the packages and the starter that grow them;
//   dry_yeast_packs       11.5 g packs of dry yeast at 200 billion cells each;
//   yeast_hydration       the water that rehydrates them (option ml per g);
//   yeast_starter         the starter size as a sentence;
//   yeast_name            the first primary yeast's long name, or "None".
// A recipe without its ingredient list counts no yeast, quietly.

class KData;

// 2 when the primary yeasts mix a lager with an ale, wine or champagne yeast,
// or hold a wheat yeast; 1 for lager yeasts alone; else 0 (no yeast too).
int CalcBeerType(const KData& recipe);

// The viable cells of one package of the primary yeasts: the recipe's
// cells_no_starter over their package count; 100 when there are no cells or
// about no packages (a recipe without its ingredient list has no cells).
double CellsPerPackage(const KData& recipe);
