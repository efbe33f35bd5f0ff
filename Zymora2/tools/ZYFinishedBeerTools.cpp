/*
 * Defines the attenuation and carbonation tools as a few typed-in numbers and a set of computed
 * fields. Each computed field has a small callback that reads the inputs from the tool's record
 * and passes them to a brewing formula kept elsewhere. The two Define functions register the
 * inputs, tie the callbacks to their fields and set the order of the form. The calorie callbacks
 * also write to the schema, since their unit label depends on a user option.
 */
#include "Zymora2/tools/ZYFinishedBeerTools.h"

#include <algorithm>

#include "VLib/core/brewing/VAlcohol.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZymoraCarbonation.h"
#include "Zymora2/brewing/ZymoraValidators.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/recipe/ZYCaloriesUnit.h"
#include "Zymora2/recipe/ZYRecipeAlcohol.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/tools/ZYToolKit.h"

namespace {

constexpr int kPercentDecimals = 1;
constexpr int kCaloriesDecimals = 1;
constexpr int kPlatoDecimals = 2;
constexpr int kVolumesDecimals = 1;
// Beer volume is held in fluid ounces, so 640 / 128 makes the default 5 gallons.
constexpr double kFiveGallons = 640;
constexpr double kFluidOuncesPerGallon = 128;

// --- attenuation ---------------------------------------------------------------

double Og(const KData& tool) { return tool.GetDouble(ATTEN_OG); }
double Fg(const KData& tool) { return tool.GetDouble(ATTEN_FG); }

// These callbacks share one signature, a non-const record in and a double out, because they are
// handed to the AddComputed functions as they stand.
double Abv(KData& tool) { return VAlcoholByVolume(Og(tool), Fg(tool)); }
double Abw(KData& tool) { return VAlcoholByWeight(Og(tool), Fg(tool)); }
double ApparentAttenuation(KData& tool) { return VApparentAttenuation(Og(tool), Fg(tool)); }
double RealAttenuation(KData& tool) { return VRealAttenuation(Og(tool), Fg(tool)); }
// Original and apparent extract are the same conversion applied to each gravity: 1.048 is about
// 11.9 Plato and 1.010 about 2.6. Real extract needs both gravities.
double OriginalExtract(KData& tool) { return VSgToPlato(Og(tool)); }
double ApparentExtract(KData& tool) { return VSgToPlato(Fg(tool)); }
double RealExtract(KData& tool) { return VRealExtract(Og(tool), Fg(tool)); }

// Calories per 12 oz in the user's unit, which becomes the field's label.
double ShownCalories(KData& tool, int fieldId, double per12Oz) {
    // CaloriesUnit returns the converted number and fills in the unit text, so it has to run
    // before the label is set.
    wxString units;
    const double shown = CaloriesUnit(units, per12Oz);
    // Set again at each computation, so the label always belongs to the number returned with it;
    // it replaces the "kcal" given when the field was defined.
    tool.GetSchema()->SetUnitsText(fieldId, units, kCaloriesDecimals);
    return shown;
}

double Calories(KData& tool) { return ShownCalories(tool, ATTEN_CALORIES, BeerCalories(Og(tool), Fg(tool))); }

// A final gravity above the original counts as the original too.
double AlcoholCalories(KData& tool) {
    // With an original of 1.008 and a final of 1.010, both arguments become 1.010: no drop in
    // gravity, and never a negative one.
    const double fg = Fg(tool);
    return ShownCalories(tool, ATTEN_ALCOHOL_CALORIES, VCaloriesFromAlcohol(std::max(Og(tool), fg), fg));
}

// --- carbonation ---------------------------------------------------------------------

double Primer(const KData& tool, bool dryExtract) {
    // The formula takes gallons while the field holds fluid ounces, hence the division.
    return Zymora::PrimingSugar(dryExtract, tool.GetDouble(CARBTOOL_VOLUMES), tool.GetDouble(CARBTOOL_TEMP),
                                tool.GetDouble(CARBTOOL_BEER) / kFluidOuncesPerGallon);
}

double KegPressure(KData& tool) {
    // The amount of beer plays no part in the pressure. The Zymora:: prefix is needed, as the
    // plain name means this callback, which takes a record.
    return Zymora::KegPressure(tool.GetDouble(CARBTOOL_VOLUMES), tool.GetDouble(CARBTOOL_TEMP));
}
double CornSugar(KData& tool) { return Primer(tool, false); }
double DryExtract(KData& tool) { return Primer(tool, true); }
// Always half of what CornSugar gives for the same inputs, so 4 oz there is 2 oz here.
double HalfCornSugar(KData& tool) { return Primer(tool, false) / 2; }

}  // namespace

void DefineAttenuationTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_ATTENUATION, "Attenuation");
    // The defaults describe a finished beer, 1.048 down to 1.010, so the computed fields have
    // something to work on from the start.
    AddToolGravity(schema, ATTEN_OG, 1.048);
    AddToolGravity(schema, ATTEN_FG, 1.01);
    AddComputedPercent(schema, ATTEN_ABV, Abv, kPercentDecimals);
    AddComputedPercent(schema, ATTEN_ABW, Abw, kPercentDecimals);
    AddComputedPercent(schema, ATTEN_APPARENT, ApparentAttenuation, kPercentDecimals);
    AddComputedPercent(schema, ATTEN_REAL, RealAttenuation, kPercentDecimals);
    AddComputedLabelled(schema, ATTEN_CALORIES, Calories, "kcal", kCaloriesDecimals);
    AddComputedLabelled(schema, ATTEN_ALCOHOL_CALORIES, AlcoholCalories, "kcal", kCaloriesDecimals);
    AddComputedLabelled(schema, ATTEN_ORIGINAL_EXTRACT, OriginalExtract, wxString(), kPlatoDecimals);
    AddComputedLabelled(schema, ATTEN_REAL_EXTRACT, RealExtract, wxString(), kPlatoDecimals);
    AddComputedLabelled(schema, ATTEN_APPARENT_EXTRACT, ApparentExtract, wxString(), kPlatoDecimals);
    SetToolForm(schema, {ATTEN_OG, ATTEN_FG, ATTEN_ABV, ATTEN_ABW, ATTEN_APPARENT, ATTEN_REAL, ATTEN_CALORIES,
                         ATTEN_ALCOHOL_CALORIES, ATTEN_ORIGINAL_EXTRACT, ATTEN_REAL_EXTRACT, ATTEN_APPARENT_EXTRACT});
}

void DefineCarbonationTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_CARBONATION, "Carbonation");
    AddLabelledDoubleRes(schema, CARBTOOL_VOLUMES, 2.3, wxString(), kVolumesDecimals);
    schema->SetIconCallback(CARBTOOL_VOLUMES, Zymora::CheckCarbVolumes);
    AddTemperatureRes(schema, CARBTOOL_TEMP, 68);
    AddVolumeRes(schema, CARBTOOL_BEER, kFiveGallons, OPT_UNIT_VOLUME);
    AddComputedPressure(schema, CARBTOOL_PRESSURE, KegPressure);
    // The three sugar amounts follow the user's unit for hop weight, while the beer follows the
    // one for volume.
    AddComputedWeight(schema, CARBTOOL_HALF_SUGAR, HalfCornSugar, OPT_UNIT_HOP_WEIGHT);
    AddComputedWeight(schema, CARBTOOL_DRY_EXTRACT, DryExtract, OPT_UNIT_HOP_WEIGHT);
    AddComputedWeight(schema, CARBTOOL_CORN_SUGAR, CornSugar, OPT_UNIT_HOP_WEIGHT);
    // Places on the form come from this list and not from the ids: the half sugar stands first of
    // the three sugars though its id is the highest.
    SetToolForm(schema, {CARBTOOL_VOLUMES, CARBTOOL_TEMP, CARBTOOL_BEER, CARBTOOL_PRESSURE, CARBTOOL_HALF_SUGAR,
                         CARBTOOL_DRY_EXTRACT, CARBTOOL_CORN_SUGAR});
}
