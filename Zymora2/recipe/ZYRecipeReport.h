#pragma once

// What report templates and BeerXML export templates write for a recipe's
// list-like tokens ($hops, $style, $mash_steps, $boil_ingredients,
// $color_swatch...) and the swatch image of its colour ($glass).

class KSchema;

// The computed text glass: the swatch image file of the estimated colour.
void DeclareRecipeReportFields(KSchema* recipe);
// The report writers of the sub-list, linked-record, mash-step, swatch and
// stage aliases; called once those aliases are declared.
void AttachRecipeReportWriters(KSchema* recipe);
