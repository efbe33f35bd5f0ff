/*
 * Turns a profile's steps into chart points by keeping a running time: a ramp and then a rest
 * advance it for each step. Temperatures are taken in the display unit throughout, so the
 * comparison between neighbouring steps and the axis label agree.
 */
#include "Zymora2/records/ZYMashChart.h"

#include <cmath>

#include "VLib/core/data/KData.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"

namespace {

KColor StepColor(const KData& step) {
    switch (step.GetInt(MASHSTEP_TYPE)) {
    case MASHSTEP_INFUSION:
        return kMashInfusionColor;
    case MASHSTEP_DECOCTION:
        return kMashDecoctionColor;
    case MASHSTEP_TEMPERATURE:
        return kMashTemperatureColor;
    default:
        return kMashRampColor;
    }
}

// The three arrays grow together, so one index always describes one point.
void AddPoint(MashChart& chart, double minutes, double temperature, KColor color) {
    chart.minutes.push_back(minutes);
    chart.temperatures.push_back(temperature);
    chart.colors.push_back(color);
}

}  // namespace

MashChart BuildMashChart(const KData& mash) {
    MashChart chart;
    const KData steps(mash.GetDb(), mash.GetInt(MASH_STEPS));
    double time = 0;
    bool unitsTaken = false;
    for (int i = 0; i < steps.GetItemCount(); ++i) {
        const KData step(mash.GetDb(), steps.GetItem(i));
        if (step.GetTableId() != TABLE_MASH_STEP)
            continue;
        const double temperature = step.GetDisplayDouble(MASHSTEP_STEP_TEMP);
        if (i == 0) {
            AddPoint(chart, 0, mash.GetDisplayDouble(MASH_GRAIN_TEMP), kMashRampColor);
            time += step.GetDouble(MASHSTEP_RAMP_TIME);
        } else if (!chart.temperatures.empty() && std::fabs(temperature - chart.temperatures.back()) >= 0.001) {
            // Closes the previous rest and starts the ramp line. With grain at 72, a 4 minute ramp
            // to 154 held for 40, then a 4 minute ramp to 168, the points fall at 0, 4, 44 and 48
            // minutes.
            AddPoint(chart, time, chart.temperatures.back(), kMashRampColor);
            time += step.GetDouble(MASHSTEP_RAMP_TIME);
        }
        AddPoint(chart, time, temperature, StepColor(step));
        time += step.GetDouble(MASHSTEP_STEP_TIME);
        if (!unitsTaken) {
            step.GetUnitsLabel(MASHSTEP_STEP_TIME, chart.timeUnits);
            step.GetUnitsLabel(MASHSTEP_STEP_TEMP, chart.temperatureUnits);
            unitsTaken = true;
        }
    }
    // Without this point the last rest would have no line; an empty chart stays empty.
    if (!chart.temperatures.empty())
        AddPoint(chart, time, chart.temperatures.back(), kMashEndColor);
    return chart;
}
