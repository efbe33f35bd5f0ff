#pragma once

// Scaling a recipe to a target figure: its original gravity, its bitterness,
// its colour, or all three back to earlier values after another change. Each
// operation changes the amounts of the record it is given; the commands that
// run them on a working copy come with the shell. Every gravity change keeps
// the bitterness, and every colour change keeps gravity and bitterness.

#include <wx/string.h>

class KData;
class KSchema;

// Whether the recipe has a batch size (above 0) to scale in. Every scaling
// and conversion refuses a recipe without one and changes nothing: figures
// of no volume are no figures.
bool HasBatchSizeToScale(const KData& recipe);

// For the commands that adjust, scale or convert a recipe, before they
// change anything: true when the recipe has a batch size; otherwise says so
// (OK, captioned "Message") and answers false. A bitterness scaling that
// still answers false then had no hops to scale.
bool ConfirmBatchSizeToScale(const KData& recipe);

// Multiplies every fermentable by the ratio of target to current gravity
// points, then brings the bitterness back to what it was. A recipe without
// gravity or batch size changes nothing silently; a target of 1.000 or less
// is refused with a message and changes nothing.
void ScaleToTargetGravity(KData& recipe, double targetOg);

// Rescales the hops (never a dry hop, nor a hop that adds no bitterness) so
// that the recipe reaches the target IBU; the bitterness of hopped extract
// is taken out of the target first. True when the recipe is, or already was,
// at the target; false, changing nothing, without hops, bitterness or batch
// size, or for a target of about zero.
bool ScaleHopsToTargetIbu(KData& recipe, double targetIbu);

// The span of colours the recipe would have if any single fermentable's
// share of the bill were doubled (at most the whole bill), counting the rest
// at the present colour. True when the span is not empty (low < high); low
// and high stay the present colour for a recipe without fermentables or
// batch size.
bool CalcColorAdjustRange(KData& recipe, double& low, double& high, double targetColor);

// One pass of the colour adjustment: the grains that carry the colour move
// towards the target (within 0 and their cap), the fixed grains give up or
// take back the extract that moved, then gravity and bitterness are
// restored. Answers the colour after the pass.
double AdjustColorPass(KData& recipe, double targetColor);

// The sum of the amounts of the Grain records of a list.
double SumGrainAmounts(const KData& list);

// Adjusts the grain bill towards the target colour (SRM) on trial copies,
// keeping gravity and bitterness. True when the colour ends within 0.049 of
// the target; false with the recipe unchanged when no colour can be reached.
bool AdjustColorToTarget(KData& recipe, double targetColor);

// Colour, gravity, colour again and bitterness back to the given values;
// answers the bitterness step's result.
bool RestoreRecipeTargets(KData& recipe, double og, double color, double ibu);

// The lightest and darkest colour AdjustColorToTarget can reach, found on a
// copy; true when they differ.
bool CalcTargetColorRange(KData& recipe, double& low, double& high);

// color_adj_range: the reachable colours as "low - high" in the colour unit,
// kept in color_adjust_message so that later reads show the same text.
void ColorAdjustRangeText(KData& recipe, wxString& text);
