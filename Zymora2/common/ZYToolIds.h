#pragma once

// Ids of the brewing tools. A tool's id is the id of its table ("Tool." and
// its short name), of the command that opens it and of its form; each tool
// keeps one record in the "Tools" list (TABLE_TOOLS).
enum ToolId : int {
    TOOL_HYDROMETER = 7377,        // hydrometer temperature correction
    TOOL_WEIGHT_VOL = 7381,        // volume of a liquid from its weight
    TOOL_INFUSION = 7389,          // mash infusion
    TOOL_CARBONATION = 7390,       // carbonation
    TOOL_TEMPERATURE = 7408,       // temperature converter
    TOOL_SPECIFIC_GRAVITY = 7409,  // gravity converter
    TOOL_PRESSURE = 7410,          // pressure converter
    TOOL_WEIGHT = 7411,            // weight converter
    TOOL_VOLUME = 7412,            // volume converter
    TOOL_DECOCTION = 7414,         // decoction
    TOOL_MASH_ADJUST = 7415,       // mash temperature adjustment
    TOOL_BOIL_OFF = 7416,          // boil-off
    TOOL_ATTENUATION = 7417,       // attenuation, alcohol and calories
    TOOL_DILUTION = 7418,          // dilution and blending
    TOOL_HOP_AGE = 7419,           // hop ageing
    TOOL_REFRACTOMETER = 7420,     // refractometer
    TOOL_YEAST_STARTER = 7701,     // yeast starter
    TOOL_BITTERNESS = 7738,        // hop bitterness
    TOOL_WATER_NEEDED = 7760,      // brewing water volumes
    TOOL_WATER_PROFILE = 7820,     // water profile and salt additions
    TOOL_GRAVITY_ADJ = 8866,       // extract or water to reach a target gravity
};

// Every tool, in the order of their ids.
constexpr int kToolCommandIds[] = {TOOL_HYDROMETER,    TOOL_WEIGHT_VOL,       TOOL_INFUSION,     TOOL_CARBONATION,
                                   TOOL_TEMPERATURE,   TOOL_SPECIFIC_GRAVITY, TOOL_PRESSURE,     TOOL_WEIGHT,
                                   TOOL_VOLUME,        TOOL_DECOCTION,        TOOL_MASH_ADJUST,  TOOL_BOIL_OFF,
                                   TOOL_ATTENUATION,   TOOL_DILUTION,         TOOL_HOP_AGE,      TOOL_REFRACTOMETER,
                                   TOOL_YEAST_STARTER, TOOL_BITTERNESS,       TOOL_WATER_NEEDED, TOOL_WATER_PROFILE,
                                   TOOL_GRAVITY_ADJ};

// The options page of the refractometer's settings (in the Options dialog).
constexpr int OPTIONS_PAGE_REFRACTOMETER = 7973;
