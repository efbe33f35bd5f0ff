#pragma once

// Ids of the fields of the one options record that the record units and the
// brewing formulas read (through VOptionInt, VOptionDouble, VOptionText).
enum OptionId : int {
    // Display units: each holds a unit code (VUnits.h).
    OPT_UNIT_GRAVITY = 7515,
    OPT_UNIT_TEMPERATURE = 7516,
    OPT_UNIT_WEIGHT = 7517,        // fermentables and other large weights
    OPT_UNIT_VOLUME = 7518,        // batch and boil volumes
    OPT_UNIT_MASH_VOLUME = 7519,   // ml or l also selects metric water-to-grain ratios
    OPT_UNIT_PRESSURE = 7522,
    OPT_UNIT_HOP_WEIGHT = 7523,    // hops and other small weights
    OPT_UNIT_COLOR = 7530,
    OPT_UNIT_REFRACTOMETER = 7531,
    OPT_UNIT_SMALL_VOLUME = 7534,  // yeast amounts
    OPT_UNIT_SALT_WEIGHT = 7835,   // water salts
    OPT_UNIT_HOP_PRICE_ALT = 8631, // unit of hop prices while OPT_HOP_PRICE_ALT is set

    // Decimals of the display units above.
    OPT_DECIMALS_VOLUME = 7902,
    OPT_DECIMALS_WEIGHT = 7903,
    OPT_DECIMALS_HOP_WEIGHT = 7904,
    OPT_DECIMALS_SMALL_VOLUME = 7905,
    OPT_DECIMALS_MASH_VOLUME = 7906,
    OPT_DECIMALS_TEMPERATURE = 7907,
    OPT_DECIMALS_PRESSURE = 7908,
    OPT_DECIMALS_GRAVITY = 7909,
    OPT_DECIMALS_COLOR = 7910,
    OPT_DECIMALS_REFRACTOMETER = 7911,
    OPT_WATER_GRAIN_DECIMALS = 7535,

    OPT_POUNDS_OUNCES = 7901,  // weights in lb read as pounds and ounces
    OPT_HOP_PRICE_ALT = 8621,  // hop prices per OPT_UNIT_HOP_PRICE_ALT

    // Mash physics (doubles).
    OPT_GRAIN_DISPLACEMENT = 7520,   // litres of mash volume per kg of grain
    OPT_GRAIN_SPECIFIC_HEAT = 7521,  // heat capacity of grain relative to water

    OPT_BACKUP_COUNT = 7527,  // backup generations of a saved table
    OPT_STYLE_GUIDE = 7547,   // text: the style guide the Style list shows

    // Yeast viability in percent: fresh, and lost per 30 days, per yeast form.
    OPT_DRY_YEAST_VIABILITY = 7675,
    OPT_DRY_YEAST_LOSS = 7676,
    OPT_LIQUID_YEAST_VIABILITY = 7677,
    OPT_LIQUID_YEAST_LOSS = 7678,
    OPT_CULTURE_YEAST_VIABILITY = 7679,
    OPT_CULTURE_YEAST_LOSS = 7680,
};
