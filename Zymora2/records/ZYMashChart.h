#pragma once

// The points of the mash chart: temperature over time through the steps of a
// profile. The chart window draws them joined in their order; the colour of a
// point colours the line that starts there.

#include <wx/string.h>

#include "VLib/core/data/KArrays.h"

class KData;

struct MashChart {
    KArrayDouble minutes;       // x
    KArrayDouble temperatures;  // y, in the display unit of OPT_UNIT_TEMPERATURE
    KArrayColor colors;
    wxString timeUnits = "min";
    wxString temperatureUnits = "F";

    // Tick steps of the axes.
    static constexpr double kTimeTick = 30;
    static constexpr double kTemperatureTick = 25;
};

// Line colours: a ramp, the rest of each step type, and the end of the mash.
constexpr KColor kMashRampColor = KRgb(170, 238, 255);
constexpr KColor kMashInfusionColor = KRgb(213, 246, 255);
constexpr KColor kMashDecoctionColor = KRgb(128, 229, 255);
constexpr KColor kMashTemperatureColor = KRgb(85, 221, 255);
constexpr KColor kMashEndColor = KRgb(255, 255, 255);

// From the grain temperature at 0 through a ramp and a rest per step, then a
// last point where the mash ends. A step whose record does not exist adds no
// point; a step at the temperature of the point before adds no ramp.
MashChart BuildMashChart(const KData& mash);
