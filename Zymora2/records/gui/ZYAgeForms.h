#pragma once

// The ageing forms: the profile page (7482) with its temperature graph, and
// the pick into a recipe (7483).

#include "Zymora2/records/gui/ZYPageKit.h"

class KSchema;
class VGraph;

void RegisterAgeForms(KSchema& schema);

// The profile's temperature course over the days, into the graph; the
// recipe editor draws a recipe's profile with it too.
void DrawAgeGraph(const KData& age, VGraph& graph);

// The secondary and tertiary stages count only for the types that have them;
// their fields keep their values.
FieldSwitches AgeStagesEnabled(const KData& age);

// The graph's window id on the profile page.
constexpr int kAgeGraphId = 8135;
