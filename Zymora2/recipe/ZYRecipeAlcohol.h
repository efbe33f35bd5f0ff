#pragma once

// Alcohol and calories of a recipe (computed fields): est_abv and est_abw
// from the estimated gravities, abv and abw from the measured ones (percent;
// a final gravity above the original gives 0), est_calories and calories per
// 12 fl oz, or per litre when volumes are shown in ml or l. Each calories
// read renews the field's units label ("kcal/12oz" or "kcal/l").

// Kilocalories per 12 fl oz of a beer from its gravities: from its alcohol
// and from its remaining extract. A final gravity above the original stands
// for both, so the beer has calories from extract only.
double BeerCalories(double og, double fg);
