#pragma once

#include <wx/string.h>

// Measurement units. Every quantity is stored in one unit per field and shown
// in the unit the user chose; unit codes are plain ints so that they can live
// in option and field attributes. Code 0 means no unit.
enum VUnitCode : int {
    UNIT_NONE = 0,
    UNIT_C = 1,
    UNIT_F = 2,
    UNIT_SG = 3,
    UNIT_PLATO = 4,
    UNIT_PSI = 5,
    UNIT_KPA = 6,
    UNIT_KG = 7,
    UNIT_LB = 8,
    UNIT_OZ = 9,  // a weight, or a US fluid ounce when converted to a volume
    UNIT_G = 10,
    UNIT_CUP = 11,
    UNIT_PT = 12,
    UNIT_QT = 13,
    UNIT_GAL = 14,
    UNIT_ML = 15,
    UNIT_L = 16,
    UNIT_BOTTLE_12OZ = 17,
    UNIT_MINS = 18,
    UNIT_HOURS = 19,
    UNIT_DAYS = 20,
    UNIT_WEEKS = 21,
    UNIT_MONTHS = 22,
    UNIT_IMP_OZ = 23,
    UNIT_IMP_PT = 24,
    UNIT_IMP_QT = 25,
    UNIT_IMP_GAL = 26,
    UNIT_IMP_BARREL = 27,  // 36 imperial gallons
    UNIT_BARREL = 28,      // US beer barrel, 31 US gallons
    UNIT_SRM = 29,
    UNIT_EBC = 30,
    UNIT_BRIX = 31,
    UNIT_RI = 32,  // refractive index
    UNIT_MG = 33,
    UNIT_TSP = 34,
    UNIT_TBSP = 35,
    UNIT_BOTTLE_22OZ = 36,
    UNIT_BAR = 37,
    UNIT_ATM = 38,
    UNIT_FL_OZ = 39,
    UNIT_K = 40,
    UNIT_PKG = 41,  // a package count: a weight that is never converted
    UNIT_HG = 42,
    UNIT_COUNT = 43
};

// Category bits; a unit may carry two (ounces are a weight and a volume).
constexpr int UNITCAT_TEMPERATURE = 1;
constexpr int UNITCAT_PRESSURE = 2;
constexpr int UNITCAT_GRAVITY = 4;
constexpr int UNITCAT_COLOR = 8;
constexpr int UNITCAT_WEIGHT = 16;
constexpr int UNITCAT_VOLUME = 32;
constexpr int UNITCAT_TIME = 64;
constexpr int UNITCAT_REFRACTION = 128;

// Table queries; a code outside 0 to 42 is unknown and answers "", 0 and 0.
wxString VUnitName(int unit);
int VUnitDecimals(int unit);
int VUnitCategory(int unit);

// The unit a typed name stands for, ignoring case: the table names first,
// then a few spoken forms ("lbs", "gals", "quart", "igal", ...); 0 for none.
int VParseUnitName(const wxString& name);

// Conversions: (source unit, target unit, value) to the value in the target
// unit. Equal units and pairs a conversion does not handle answer the value
// unchanged, except where a conversion says otherwise below.
//
// Any pair, dispatched by category. A gravity target of SG takes values
// between 990 and 1300 as gravity points (1050 is 1.050), even from the same
// unit. Between no unit (percent of the potential of 1.046) and a gravity the
// potential formulas apply.
double VConvertUnit(int from, int to, double value);
double VConvertTemperature(int from, int to, double value);  // C, F, K
double VConvertPressure(int from, int to, double value);     // PSI, KPA, bar, atm
double VConvertGravity(int from, int to, double value);      // SG, Plato
double VConvertColor(int from, int to, double value);        // SRM, EBC
// kg, lb, oz (fl oz counts as oz), g, mg, hg. From g or hg to a unit that is
// no weight the answer is in grams; pkg is never converted.
double VConvertWeight(int from, int to, double value);
// Every volume by way of the US gallon; to a unit that is no volume the
// answer is in gallons.
double VConvertVolume(int from, int to, double value);
// mins, hours, days, weeks, months (30 days). From hours or longer to a unit
// that is no time the answer is in hours.
double VConvertTime(int from, int to, double value);
// Brix and refractive index; an index below the range answers not-a-number.
double VConvertRefraction(int from, int to, double value);
// From SG to percent potential, from anything else percent potential to SG.
double VConvertPotential(int from, int to, double value);

double VSgToPlato(double sg);
double VPlatoToSg(double plato);
double VSgToPotential(double sg);  // percent of 1.046, held to 0..100
double VPotentialToSg(double percent);
double VPoundsToKg(double pounds);
double VKgToPounds(double kg);

// Which option holds the decimals of the unit a display-unit option selects.
// The application registers its pairs once at start-up; main thread only.
void VSetUnitOptionDecimals(int unitOptionId, int decimalsOptionId);
int VFindUnitOptionDecimals(int unitOptionId);  // 0 when not registered
// The registered decimals option's value, or else the default decimals of
// the unit the display-unit option holds.
int VGetUnitOptionDecimals(int unitOptionId);
// Forgets every pair (for tests).
void VClearUnitOptionDecimals();
