#pragma once

// The mash profile forms: the profile page (7434) with its chart and step
// buttons, and the pick into a recipe (7459).

#include "Zymora2/records/gui/ZYPageKit.h"

class KSchema;
class VGraph;

void RegisterMashForms(KSchema& schema);

// The profile's temperature course over its steps, into the chart.
void DrawMashChart(const KData& mash, VGraph& graph);

// The update of the profile page after every change, the step buttons'
// included: the buttons that need a selected step, the sparge fields, the
// steps' calculation, the chart and the step list.
void RefreshMashProfilePage(wxWindow* window, KData& mash);

// Batch sparging and brew in a bag exclude each other.
FieldSwitches MashSpargeEnabled(const KData& mash);

// The chart's window id on the profile page.
constexpr int kMashChartId = 8053;
