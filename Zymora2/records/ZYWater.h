#pragma once

#include <wx/string.h>

class KData;
class KDb;

// The Water table (TABLE_WATER, BeerXML element "WATER"): water profiles with
// their ions, the brewing salts added to them and, as an item of a recipe, the
// volume the recipe uses. Water is bought by nobody: price, cost and stock are
// always 0.
enum WaterField : int {
    // Stored, in record order.
    WATER_NAME = 6989,
    WATER_AMOUNT_VOLUME = 7005,  // fl oz used by a recipe
    WATER_IN_RECIPE = 7006,
    WATER_PH = 6990,
    WATER_CALCIUM = 6991,  // ions in ppm, no unit
    WATER_MAGNESIUM = 6992,
    WATER_SODIUM = 6993,
    WATER_SULFATE = 6994,
    WATER_CHLORIDE = 6995,
    WATER_BICARBONATE = 6996,
    WATER_GYPSUM = 6997,  // salts in oz, added to WATER_SALT_VOLUME
    WATER_SALT = 6998,
    WATER_EPSOM = 6999,
    WATER_CALC = 7000,  // calcium chloride
    WATER_BAKE = 7001,  // baking soda
    WATER_CHALK = 7002,
    WATER_SALT_VOLUME = 7003,
    WATER_NOTES = 7004,
    WATER_SORT_INDEX = 8410,

    // Aliases for the BeerXML export.
    WATER_EXPORT_AMOUNT = 7041,  // litres
    WATER_DISPLAY_AMOUNT = 7042,
};

// Forms: the record page, and the picker of the recipe editor and the water tool.
enum WaterForms : int {
    FORM_WATER = 7423,
    FORM_WATER_PICK = 7447,
};

void DefineWaterTable(KDb* db);

// BeerXML import hook (the schema's tagHandler).
bool ImportWaterXmlField(KData& water, wxString& tag, const wxString& text);
