#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"

// The unit options every preset of the Options dialog's Units page sets, in
// the order of `UnitPreset::units`.
inline const std::vector<int>& UnitPresetOptions() {
    static const std::vector<int> options = {OPT_UNIT_VOLUME,       OPT_UNIT_WEIGHT,         OPT_UNIT_HOP_WEIGHT,
                                             OPT_UNIT_SMALL_VOLUME, OPT_UNIT_STARTER_VOLUME, OPT_UNIT_MASH_VOLUME,
                                             OPT_UNIT_TEMPERATURE,  OPT_UNIT_PRESSURE,       OPT_UNIT_GRAVITY,
                                             OPT_UNIT_COLOR,        OPT_UNIT_REFRACTOMETER};
    return options;
}

// The preset buttons of the Options dialog's Units page.
constexpr int kMetricPresetButton = 7948;
constexpr int kUsPresetButton = 7949;
constexpr int kImperialPresetButton = 7950;

// A preset's button and the unit of its system it gives each unit option.
struct UnitPreset {
    int buttonId;
    const char* name;
    std::vector<int> units;
};

inline const std::vector<UnitPreset>& UnitPresets() {
    static const std::vector<UnitPreset> presets = {
        {kMetricPresetButton,
         "metric",
         {UNIT_L, UNIT_KG, UNIT_G, UNIT_ML, UNIT_L, UNIT_L, UNIT_C, UNIT_KPA, UNIT_SG, UNIT_EBC, UNIT_BRIX}},
        {kUsPresetButton,
         "US",
         {UNIT_GAL, UNIT_LB, UNIT_OZ, UNIT_FL_OZ, UNIT_QT, UNIT_QT, UNIT_F, UNIT_PSI, UNIT_SG, UNIT_SRM, UNIT_BRIX}},
        {kImperialPresetButton,
         "imperial",
         {UNIT_IMP_GAL, UNIT_LB, UNIT_OZ, UNIT_IMP_OZ, UNIT_IMP_QT, UNIT_IMP_QT, UNIT_F, UNIT_PSI, UNIT_SG, UNIT_SRM,
          UNIT_BRIX}},
    };
    return presets;
}

// The preset of a button; a failed expectation and the first preset for
// another id.
inline const UnitPreset& UnitPresetOf(int buttonId) {
    for (const UnitPreset& preset : UnitPresets())
        if (preset.buttonId == buttonId)
            return preset;
    ADD_FAILURE() << "no unit preset " << buttonId;
    return UnitPresets().front();
}

// The unit a preset gives an option.
inline int PresetUnit(const UnitPreset& preset, int optionId) {
    const std::vector<int>& options = UnitPresetOptions();
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i] == optionId)
            return preset.units[i];
    ADD_FAILURE() << "no unit option " << optionId;
    return 0;
}
