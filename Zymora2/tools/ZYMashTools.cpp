/*
 * Defines five brewing calculators as schemas of entry fields and read-only computed fields. Each
 * Define function creates a schema, adds its entries with defaults, binds each result to a
 * function in the anonymous namespace, and ends by giving the schema a form. A result function
 * reads the entries from the tool record, passes them to the Zymora brewing functions and returns
 * one number. No result is cached here, so results that share a calculation repeat it from the
 * same entries. The ratio results also write to the schema, because the units label of a ratio is
 * set while it is computed.
 */
#include "Zymora2/tools/ZYMashTools.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "Zymora2/brewing/ZYWaterToGrain.h"
#include "Zymora2/brewing/ZymoraBrewVolumes.h"
#include "Zymora2/brewing/ZymoraMashWater.h"
#include "Zymora2/brewing/ZymoraValidators.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/tools/ZYToolKit.h"

namespace {

// These text ids are listed in the AddResChoice calls in the order of the stored choice value, so
// extract must stay first to remain brew type 0.
constexpr int kTextExtract = 6716;
constexpr int kTextPartialMash = 6717;
constexpr int kTextAllGrain = 6718;
constexpr int kTextStrike = 6530;
constexpr int kTextIntoMash = 6531;

constexpr int kPercentDecimals = 2;
constexpr int kBoilPercentDecimals = 1;
// Volumes are held in US fluid ounces, 128 to the gallon: a quarter gallon is 0.25 * 128 = 32 and
// five gallons are 640.
constexpr double kQuarterGallon = 32;
constexpr double kHalfGallon = 64;
constexpr double kThreeQuartersGallon = 96;
constexpr double kTwoAndAHalfGallons = 320;
constexpr double kThreeGallons = 384;
constexpr double kFiveGallons = 640;
constexpr double kSixGallons = 768;
// Weights are held in ounces, 16 to the pound, so eight pounds are 128.
constexpr double kEightPounds = 128;
constexpr double kNinePounds = 144;
constexpr double kTenPounds = 160;
// A tun as big as this many times the water it holds.
constexpr double kAdjustTunRoom = 1.5;
// The decoction allows less room than the adjustment: for 320 fl oz of mash water it assumes a tun
// of 384 fl oz, against 480 there.
constexpr double kDecoctionTunRoom = 1.2;
// The ratio the infusion's and the adjustment's labels are first set from.
constexpr double kInfusionRatio = 1.25;
constexpr double kAdjustRatio = 1;

// A specific heat gets a validity check but no units, so the number typed is the number the heat
// calculations receive.
void AddSpecificHeat(KSchema* schema, int id, double defaultValue) {
    schema->AddDoubleRes(id, defaultValue);
    schema->SetIconCallback(id, Zymora::CheckSpecificHeat);
}

// The ratio of water to grain (fl oz per oz) in the mash volume's units,
// which become the field's label; no grain has no ratio.
double ShownRatio(KData& tool, int fieldId, double water, double grainWeight) {
    // Returning before the division also leaves the label as it was, so an empty grain entry shows
    // 0 under the last units set.
    if (grainWeight == 0)
        return 0;
    wxString units;
    int decimals = 0;
    // WaterToGrainRatio fills units and decimals as well as returning the converted number, so it
    // must run before SetUnitsText. With 320 fl oz of water on 144 oz of grain it is given about
    // 2.22.
    const double shown = WaterToGrainRatio(units, decimals, water / grainWeight);
    // The label belongs to the schema rather than to the record, so it changes for whatever else
    // uses this schema.
    tool.GetSchema()->SetUnitsText(fieldId, units, decimals);
    return shown;
}

// A ratio field, labelled first as `startRatio` would be (none: by its first computation).
void AddRatio(KSchema* schema, int id, KComputedDoubleFn compute, const double* startRatio) {
    wxString units;
    int decimals = 0;
    // Only the label and decimals are wanted here, so the returned number is dropped. Without a
    // start ratio the field begins with an empty label and no decimals until ShownRatio runs with
    // some grain.
    if (startRatio)
        WaterToGrainRatio(units, decimals, *startRatio);
    AddComputedLabelled(schema, id, compute, units, decimals);
}

// --- water volumes -------------------------------------------------------------

Zymora::WaterVolumes WaterVolumes(const KData& tool) {
    // The plan is filled from the record except for grain absorption, which is a program option.
    // Changing that option therefore alters the results although no entry of the tool has changed.
    Zymora::WaterPlan plan;
    plan.mashWater = tool.GetDouble(WN_MASH_WATER);
    plan.grainWeight = tool.GetDouble(WN_GRAIN_WEIGHT);
    plan.grainAbsorption = VOptionDouble(OPT_GRAIN_ABSORPTION);
    plan.tunLoss = tool.GetDouble(WN_TUN_LOSS);
    plan.kettleWater = tool.GetDouble(WN_KETTLE_ADDED);
    plan.boilOff = tool.GetDouble(WN_BOIL_OFF);
    plan.kettleLoss = tool.GetDouble(WN_KETTLE_LOSS);
    plan.coolingShrinkage = tool.GetDouble(WN_SHRINKAGE_PERCENT);
    plan.fermenterWater = tool.GetDouble(WN_FERMENTER_ADDED);
    plan.batch = tool.GetDouble(WN_BATCH);
    plan.fermenterLoss = tool.GetDouble(WN_FERMENTER_LOSS);
    // Partial mash (1) and all grain (2) both count as mashed; extract (0) does not. A new brew
    // type with another value would be treated as mashed too.
    plan.mashed = tool.GetInt(WN_BREW_TYPE) != 0;
    return Zymora::BrewWaterVolumes(plan);
}

// Each of these seven results builds the whole plan again and picks one member. That costs
// repeated work but keeps the figures consistent, since none depends on another having been
// computed first.
double Absorbed(KData& tool) { return WaterVolumes(tool).absorbed; }
double Sparge(KData& tool) { return WaterVolumes(tool).sparge; }
double PreBoil(KData& tool) { return WaterVolumes(tool).preBoil; }
double Shrinkage(KData& tool) { return WaterVolumes(tool).shrinkage; }
double Final(KData& tool) { return WaterVolumes(tool).final; }
double TotalWater(KData& tool) { return WaterVolumes(tool).total; }
double BoilOffPercent(KData& tool) { return WaterVolumes(tool).boilOffPercent; }

// --- infusion -------------------------------------------------------------------

double InfusionMashWater(const KData& tool) {
    // The water already in the mash counts only in mode 1. In strike mode its entry is ignored
    // even if a value is left in it: 320 added with 128 in the mash gives 320 as strike water, but
    // 448 as an infusion.
    double water = tool.GetDouble(INFUSION_WATER);
    if (tool.GetInt(INFUSION_MODE) == INFUSION_INTO_MASH)
        water += tool.GetDouble(INFUSION_MASH_WATER);
    return water;
}

// This is both a displayed result and an input of InfusionWaterTemp, so a change here also moves
// the water temperature.
double InfusionMashVolume(KData& tool) {
    return InfusionMashWater(tool) + Zymora::GrainVolume(tool.GetDouble(INFUSION_GRAIN_WEIGHT));
}

// Finds how hot the added water must be to bring the mash to the target. The tun's weight and
// specific heat are passed along so that the heat it takes up can be counted.
double InfusionWaterTemp(KData& tool) {
    const double water = tool.GetDouble(INFUSION_WATER);
    const double target = tool.GetDouble(INFUSION_TARGET_TEMP);
    const double grain = tool.GetDouble(INFUSION_GRAIN_WEIGHT);
    const double grainTemp = tool.GetDouble(INFUSION_GRAIN_TEMP);
    const double tunWeight = tool.GetDouble(INFUSION_TUN_WEIGHT);
    const double tunHeat = tool.GetDouble(INFUSION_TUN_SPECIFIC_HEAT);
    const double mashVolume = InfusionMashVolume(tool);
    // The grain temperature entry has two meanings: the dry grain's temperature for strike water,
    // and the existing mash's for an infusion. The two functions also take their arguments in
    // different orders, and as all are doubles the compiler would not notice a swap.
    if (tool.GetInt(INFUSION_MODE) == INFUSION_INTO_MASH)
        return Zymora::StepInfusionTemp(water, target, tool.GetDouble(INFUSION_MASH_WATER), grainTemp, grain, tunWeight,
                                        tunHeat, mashVolume);
    // The tun stands at the grain's temperature.
    return Zymora::StrikeTemp(water, target, grain, grainTemp, tunWeight, tunHeat, mashVolume, grainTemp);
}

// Uses the same water total as the mash volume, so in mode 1 the ratio describes the mash after
// the infusion.
double InfusionRatio(KData& tool) {
    return ShownRatio(tool, INFUSION_RATIO, InfusionMashWater(tool), tool.GetDouble(INFUSION_GRAIN_WEIGHT));
}

// --- mash adjustment ----------------------------------------------------------------

double HotWaterToAdd(KData& tool) {
    // The tool has no entry for the tun's size, so it is estimated from the water in the mash: 320
    // fl oz gives 320 * 1.5 = 480. The result is the volume of water at the hot water temperature
    // that moves the mash to its target.
    const double water = tool.GetDouble(MASHADJ_WATER);
    return Zymora::InfusionVolume(tool.GetDouble(MASHADJ_HOT_WATER_TEMP), tool.GetDouble(MASHADJ_TARGET_TEMP), water,
                                  tool.GetDouble(MASHADJ_MASH_TEMP), tool.GetDouble(MASHADJ_GRAIN_WEIGHT),
                                  tool.GetDouble(MASHADJ_TUN_WEIGHT), tool.GetDouble(MASHADJ_TUN_SPECIFIC_HEAT),
                                  water * kAdjustTunRoom);
}

double AdjustedRatio(KData& tool) {
    // The ratio is that of the mash after the hot water has gone in. HotWaterToAdd is called
    // directly, so this result does not rely on the computed field.
    return ShownRatio(tool, MASHADJ_RATIO, tool.GetDouble(MASHADJ_WATER) + HotWaterToAdd(tool),
                      tool.GetDouble(MASHADJ_GRAIN_WEIGHT));
}

// --- decoction ---------------------------------------------------------------------------

double DecoctionToPull(KData& tool) {
    // The result is the volume to take out, boil and return so that the mash reaches the target.
    // The boiling temperature is an entry because water boils cooler at altitude.
    const double water = tool.GetDouble(DECOCT_WATER);
    return Zymora::DecoctionVolume(tool.GetDouble(DECOCT_TARGET_TEMP), water, tool.GetDouble(DECOCT_MASH_TEMP),
                                   tool.GetDouble(DECOCT_GRAIN_WEIGHT), tool.GetDouble(DECOCT_TUN_WEIGHT),
                                   tool.GetDouble(DECOCT_TUN_SPECIFIC_HEAT), water * kDecoctionTunRoom,
                                   tool.GetDouble(DECOCT_BOIL_TEMP));
}

double DecoctionRatio(KData& tool) {
    // The mash water alone is used, without the pulled volume, because a decoction is returned to
    // the mash and adds no new water.
    return ShownRatio(tool, DECOCT_RATIO, tool.GetDouble(DECOCT_WATER), tool.GetDouble(DECOCT_GRAIN_WEIGHT));
}

// --- boil-off ----------------------------------------------------------------------------

Zymora::BoilResult Boil(const KData& tool) {
    // Rates and shrinkage are passed as whole percents, so the default 10 means ten percent an
    // hour, and the time is in minutes. The argument order matters, as all five are doubles.
    return Zymora::BoilOff(tool.GetDouble(BOIL_VOLUME), tool.GetDouble(BOIL_GRAVITY),
                           tool.GetDouble(BOIL_PERCENT_PER_HOUR), tool.GetDouble(BOIL_MINUTES),
                           tool.GetDouble(BOIL_SHRINKAGE_PERCENT));
}

// These five results each take one member of the same calculation, so final volume and final
// gravity always describe the same boil.
double BoilPerHour(KData& tool) { return Boil(tool).perHour; }
double BoilEvaporated(KData& tool) { return Boil(tool).evaporated; }
double BoilShrinkage(KData& tool) { return Boil(tool).shrinkage; }
double BoilFinalVolume(KData& tool) { return Boil(tool).final; }
double BoilFinalGravity(KData& tool) { return Boil(tool).gravity; }

}  // namespace

void DefineWaterNeededTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_WATER_NEEDED, "WaterNeeded");
    AddVolumeRes(schema, WN_MASH_WATER, kThreeGallons, OPT_UNIT_VOLUME);
    AddVolumeRes(schema, WN_TUN_LOSS, kQuarterGallon, OPT_UNIT_VOLUME);
    AddVolumeRes(schema, WN_KETTLE_ADDED, 0, OPT_UNIT_VOLUME);
    AddVolumeRes(schema, WN_BOIL_OFF, kThreeQuartersGallon, OPT_UNIT_VOLUME);
    AddVolumeRes(schema, WN_KETTLE_LOSS, kHalfGallon, OPT_UNIT_VOLUME);
    AddVolumeRes(schema, WN_FERMENTER_ADDED, 0, OPT_UNIT_VOLUME);
    AddVolumeRes(schema, WN_BATCH, kFiveGallons, OPT_UNIT_VOLUME);
    AddVolumeRes(schema, WN_FERMENTER_LOSS, kHalfGallon, OPT_UNIT_VOLUME);
    AddWeightRes(schema, WN_GRAIN_WEIGHT, kEightPounds, OPT_UNIT_WEIGHT);
    AddResChoice(schema, WN_BREW_TYPE, {kTextExtract, kTextPartialMash, kTextAllGrain}, {});
    // The shrinkage is stored as a percent, 4 rather than 0.04, and goes into the plan
    // unconverted.
    AddLabelledDoubleRes(schema, WN_SHRINKAGE_PERCENT, 4, "%", kPercentDecimals);
    AddComputedVolume(schema, WN_ABSORBED, Absorbed);
    AddComputedVolume(schema, WN_SPARGE, Sparge);
    AddComputedVolume(schema, WN_PRE_BOIL, PreBoil);
    AddComputedVolume(schema, WN_SHRINKAGE, Shrinkage);
    AddComputedVolume(schema, WN_FINAL, Final);
    AddComputedVolume(schema, WN_TOTAL, TotalWater);
    AddComputedPercent(schema, WN_BOIL_OFF_PERCENT, BoilOffPercent, kPercentDecimals);
    SetToolForm(schema, {WN_MASH_WATER, WN_TUN_LOSS, WN_KETTLE_ADDED, WN_BOIL_OFF, WN_KETTLE_LOSS, WN_FERMENTER_ADDED,
                         WN_BATCH, WN_FERMENTER_LOSS, WN_GRAIN_WEIGHT, WN_BREW_TYPE, WN_SHRINKAGE_PERCENT, WN_ABSORBED,
                         WN_SPARGE, WN_PRE_BOIL, WN_SHRINKAGE, WN_FINAL, WN_TOTAL, WN_BOIL_OFF_PERCENT});
}

void DefineInfusionTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_INFUSION, "Infusion");
    AddResChoice(schema, INFUSION_MODE, {kTextStrike, kTextIntoMash}, {});
    AddTemperatureRes(schema, INFUSION_TARGET_TEMP, 152);
    AddVolumeRes(schema, INFUSION_WATER, kTwoAndAHalfGallons, OPT_UNIT_MASH_VOLUME);
    AddVolumeRes(schema, INFUSION_MASH_WATER, 0, OPT_UNIT_MASH_VOLUME);
    AddWeightRes(schema, INFUSION_GRAIN_WEIGHT, kNinePounds, OPT_UNIT_WEIGHT);
    AddTemperatureRes(schema, INFUSION_GRAIN_TEMP, 112);
    AddWeightRes(schema, INFUSION_TUN_WEIGHT, kNinePounds, OPT_UNIT_WEIGHT);
    AddSpecificHeat(schema, INFUSION_TUN_SPECIFIC_HEAT, 0.3);
    AddComputedVolume(schema, INFUSION_MASH_VOLUME, InfusionMashVolume, OPT_UNIT_MASH_VOLUME);
    AddComputedTemperature(schema, INFUSION_WATER_TEMP, InfusionWaterTemp);
    // The start ratio only sets the first label; the value shown comes from InfusionRatio. The
    // pointer is read during this call and not kept by AddRatio.
    AddRatio(schema, INFUSION_RATIO, InfusionRatio, &kInfusionRatio);
    SetToolForm(schema, {INFUSION_MODE, INFUSION_TARGET_TEMP, INFUSION_WATER, INFUSION_MASH_WATER,
                         INFUSION_GRAIN_WEIGHT, INFUSION_GRAIN_TEMP, INFUSION_TUN_WEIGHT, INFUSION_TUN_SPECIFIC_HEAT,
                         INFUSION_MASH_VOLUME, INFUSION_WATER_TEMP, INFUSION_RATIO});
}

void DefineMashAdjustTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_MASH_ADJUST, "MashAdjust");
    AddVolumeRes(schema, MASHADJ_WATER, kTwoAndAHalfGallons, OPT_UNIT_MASH_VOLUME);
    AddWeightRes(schema, MASHADJ_GRAIN_WEIGHT, kNinePounds, OPT_UNIT_WEIGHT);
    AddTemperatureRes(schema, MASHADJ_MASH_TEMP, 152);
    AddWeightRes(schema, MASHADJ_TUN_WEIGHT, kTenPounds, OPT_UNIT_WEIGHT);
    AddSpecificHeat(schema, MASHADJ_TUN_SPECIFIC_HEAT, 0.3);
    AddTemperatureRes(schema, MASHADJ_TARGET_TEMP, 154);
    // The adjustment starts with water at 212 F, boiling at sea level, and a target two degrees
    // above the 152 F mash.
    AddTemperatureRes(schema, MASHADJ_HOT_WATER_TEMP, 212);
    AddComputedVolume(schema, MASHADJ_HOT_WATER, HotWaterToAdd, OPT_UNIT_MASH_VOLUME);
    AddRatio(schema, MASHADJ_RATIO, AdjustedRatio, &kAdjustRatio);
    SetToolForm(schema,
                {MASHADJ_WATER, MASHADJ_GRAIN_WEIGHT, MASHADJ_MASH_TEMP, MASHADJ_TUN_WEIGHT, MASHADJ_TUN_SPECIFIC_HEAT,
                 MASHADJ_TARGET_TEMP, MASHADJ_HOT_WATER_TEMP, MASHADJ_HOT_WATER, MASHADJ_RATIO});
}

void DefineDecoctionTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_DECOCTION, "Decoction");
    AddTemperatureRes(schema, DECOCT_TARGET_TEMP, 154);
    AddVolumeRes(schema, DECOCT_WATER, kTwoAndAHalfGallons, OPT_UNIT_MASH_VOLUME);
    AddWeightRes(schema, DECOCT_GRAIN_WEIGHT, kNinePounds, OPT_UNIT_WEIGHT);
    AddTemperatureRes(schema, DECOCT_MASH_TEMP, 112);
    AddWeightRes(schema, DECOCT_TUN_WEIGHT, kNinePounds, OPT_UNIT_WEIGHT);
    AddSpecificHeat(schema, DECOCT_TUN_SPECIFIC_HEAT, 0.18);
    AddTemperatureRes(schema, DECOCT_BOIL_TEMP, 212);
    AddComputedVolume(schema, DECOCT_VOLUME, DecoctionToPull, OPT_UNIT_MASH_VOLUME);
    // With no start ratio the label stays empty until the first computation, unlike in the other
    // two ratio tools.
    AddRatio(schema, DECOCT_RATIO, DecoctionRatio, nullptr);
    SetToolForm(schema, {DECOCT_TARGET_TEMP, DECOCT_WATER, DECOCT_GRAIN_WEIGHT, DECOCT_MASH_TEMP, DECOCT_TUN_WEIGHT,
                         DECOCT_TUN_SPECIFIC_HEAT, DECOCT_BOIL_TEMP, DECOCT_VOLUME, DECOCT_RATIO});
}

void DefineBoilOffTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_BOIL_OFF, "BoilOff");
    AddVolumeRes(schema, BOIL_VOLUME, kSixGallons, OPT_UNIT_VOLUME);
    AddToolGravity(schema, BOIL_GRAVITY, 1.05);
    AddPercentRes(schema, BOIL_PERCENT_PER_HOUR, 10, kBoilPercentDecimals);
    AddLabelledDoubleRes(schema, BOIL_MINUTES, 60, "min", 0);
    AddPercentRes(schema, BOIL_SHRINKAGE_PERCENT, 4, kBoilPercentDecimals);
    AddComputedVolume(schema, BOIL_PER_HOUR, BoilPerHour);
    AddComputedVolume(schema, BOIL_EVAPORATED, BoilEvaporated);
    AddComputedVolume(schema, BOIL_SHRINKAGE, BoilShrinkage);
    AddComputedVolume(schema, BOIL_FINAL_VOLUME, BoilFinalVolume);
    AddComputedGravity(schema, BOIL_FINAL_GRAVITY, BoilFinalGravity);
    SetToolForm(schema, {BOIL_VOLUME, BOIL_GRAVITY, BOIL_PERCENT_PER_HOUR, BOIL_MINUTES, BOIL_SHRINKAGE_PERCENT,
                         BOIL_PER_HOUR, BOIL_EVAPORATED, BOIL_SHRINKAGE, BOIL_FINAL_VOLUME, BOIL_FINAL_GRAVITY});
}
