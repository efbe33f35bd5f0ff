/*
 * Declares the yeast starter tool and computes its results from the stored inputs, the yeast
 * options and the current time. Results build on one another through their fields: wort and beer
 * type give the cells needed, and viability gives the living cells in a pack. From these follow
 * the starter's volume and packs, the packs without a starter, the grams of dry yeast and the
 * slurry volume. The grams then lead to the dry packs and the hydration water. Zero or negative
 * viabilities and densities are caught before a division, so that a result stays finite.
 */
#include "Zymora2/tools/ZYYeastStarterTool.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZYYeastStarter.h"
#include "Zymora2/brewing/ZYYeastViability.h"
#include "Zymora2/brewing/ZymoraValidators.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/tools/ZYToolKit.h"

namespace {

constexpr int kTextAle = 7704;
constexpr int kTextLager = 7705;
constexpr int kTextMixed = 7706;
constexpr int kTextLiquid = 7715;
constexpr int kTextDry = 7716;
constexpr int kTextCulture = 7717;

// 5 gallons of 128 fl oz each, in the stored unit.
constexpr double kFiveGallons = 640;
constexpr double kGramsPerLargeDryPack = 11.5;
constexpr double kGramsPerSmallDryPack = 5;
constexpr int kVolumeDecimals = 2;
constexpr int kCellsDecimals = 1;
constexpr int kGramsDecimals = 2;

// A result that would divide by nothing shows 0.
double Ratio(double numerator, double denominator) { return denominator > 0 ? numerator / denominator : 0; }

// The stored beer type is first turned into a pitch rate; volume and gravity go in as stored, in
// fl oz and SG.
double CellsNeeded(KData& tool) {
    return YeastCellsNeeded(PitchRateOfBeerType(tool.GetInt(STARTER_BEER_TYPE)), tool.GetDouble(STARTER_WORT_VOLUME),
                            tool.GetDouble(STARTER_WORT_GRAVITY));
}

// Fresh viability and monthly loss of the tool's yeast form.
struct ViabilityOptions {
    // Both members are option ids, not percentages; the value is looked up when a result is
    // computed, so a changed option counts from the next computation.
    int fresh;
    int lossPerMonth;
};

ViabilityOptions ViabilityOptionsOf(int form) {
    switch (form) {
    case STARTER_DRY:
        return {OPT_DRY_YEAST_VIABILITY, OPT_DRY_YEAST_LOSS};
    case STARTER_CULTURE:
        return {OPT_CULTURE_YEAST_VIABILITY, OPT_CULTURE_YEAST_LOSS};
    // Liquid yeast, and also any value outside the enum.
    default:
        return {OPT_LIQUID_YEAST_VIABILITY, OPT_LIQUID_YEAST_LOSS};
    }
}

// Either the typed percentage, taken as it is, or one worked out from age. The dated one depends
// on the clock as well as on the fields, so the same inputs can give a lower figure on a later
// day.
double Viability(KData& tool) {
    if (!tool.GetInt(STARTER_VIABILITY_BY_DATE))
        return tool.GetDouble(STARTER_VIABILITY_TYPED);
    const ViabilityOptions options = ViabilityOptionsOf(tool.GetInt(STARTER_YEAST_FORM));
    wxDateTime produced;
    tool.GetDate(STARTER_PRODUCTION_DATE, produced);
    return YeastViabilityByAge(VOptionDouble(options.fresh), VOptionDouble(options.lossPerMonth), produced,
                               VClock::Now());
}

// Dead yeast still counts as one percent, so that every result stays finite.
double UsableViability(KData& tool) {
    const double viability = tool.GetDouble(STARTER_VIABILITY);
    return viability > 0 ? viability : 1;
}

// The living cells of one pack, in billions: 100 in a fresh pack at 80 percent viability leave 80.
double CellsPerPack(KData& tool) { return UsableViability(tool) * tool.GetDouble(STARTER_PACK_CELLS) / 100; }

// Dry yeast and a slurry stand in for the yeast described, so they are
// bought fresh at their own form's viability; only when the yeast described
// is of that form does its own age count.
double AlternativeViability(KData& tool, int form) {
    if (tool.GetInt(STARTER_YEAST_FORM) == form)
        return UsableViability(tool);
    const double fresh = VOptionDouble(ViabilityOptionsOf(form).fresh);
    // The same floor of one percent as in UsableViability, since DryGrams divides by this value.
    return fresh > 0 ? fresh : 1;
}

// One plan yields two results, the volume as return value and the packs through the reference.
// StarterVolumeField and StarterPacks each run it with the same inputs and keep one half, so the
// two shown figures belong together.
double StarterVolumeOf(KData& tool, double& packs) {
    return StarterPlan(tool.GetInt(STARTER_STIR_PLATE) != 0, packs, tool.GetDouble(STARTER_CELLS_NEEDED),
                       CellsPerPack(tool));
}

double StarterVolumeField(KData& tool) {
    double packs = 0;
    return StarterVolumeOf(tool, packs);
}

int StarterPacks(KData& tool) {
    double packs = 0;
    StarterVolumeOf(tool, packs);
    return static_cast<int>(packs);
}

// Divides the full need by a pack's living cells, with no growth counted, unlike StarterPacks.
int PacksWithoutStarter(KData& tool) {
    return static_cast<int>(WholePacks(tool.GetDouble(STARTER_CELLS_NEEDED), CellsPerPack(tool)));
}

double DryGrams(KData& tool) {
    double cellsPerGram = VOptionDouble(OPT_DRY_YEAST_CELLS);
    // The negated comparison catches NaN as well as zero and negative options; the small fallback
    // keeps the division below finite.
    if (!(cellsPerGram > 0))
        cellsPerGram = 0.1;
    // Needed cells over living cells per gram: 200 billion at 80 percent and 10 billion per gram
    // take 200 / 8 = 25 g.
    return tool.GetDouble(STARTER_CELLS_NEEDED) / (AlternativeViability(tool, STARTER_DRY) * cellsPerGram / 100);
}

// Starts from the computed grams, not from the cells, so viability is already accounted for and
// must not be applied again.
int LargeDryPacks(KData& tool) {
    return static_cast<int>(WholePacks(tool.GetDouble(STARTER_DRY_GRAMS), kGramsPerLargeDryPack));
}

int SmallDryPacks(KData& tool) {
    return static_cast<int>(WholePacks(tool.GetDouble(STARTER_DRY_GRAMS), kGramsPerSmallDryPack));
}

double HydrationWater(KData& tool) {
    const double millilitres = VOptionDouble(OPT_DRY_YEAST_HYDRATION) * tool.GetDouble(STARTER_DRY_GRAMS);
    return VConvertVolume(UNIT_ML, UNIT_FL_OZ, millilitres);
}

double SlurryVolume(KData& tool) {
    // Living cells per millilitre are the density less the share that isn't yeast, times
    // viability. With 25 percent non-yeast, a density of 4 billion and 80 percent viability, that
    // is 0.75 * 4 * 0.8 = 2.4 billion, and 240 billion cells take 100 ml.
    const double cellsPerMl = (1 - VOptionDouble(OPT_SLURRY_NON_YEAST) / 100) * VOptionDouble(OPT_SLURRY_DENSITY) *
                              AlternativeViability(tool, STARTER_CULTURE) / 100;
    // A slurry option of 100 percent non-yeast leaves no cells, and Ratio then shows 0.
    return VConvertVolume(UNIT_ML, UNIT_FL_OZ, Ratio(tool.GetDouble(STARTER_CELLS_NEEDED), cellsPerMl));
}

// Sets the decimals after AddComputedVolume has created the field, because starter, hydration and
// slurry volumes are small.
void AddComputedSmallVolume(KSchema* schema, int id, KComputedDoubleFn compute, int displayUnitOption) {
    AddComputedVolume(schema, id, compute, displayUnitOption);
    schema->SetDecimals(id, kVolumeDecimals);
}

}  // namespace

void DefineYeastStarterTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_YEAST_STARTER, "YeastStarter");
    AddVolumeRes(schema, STARTER_WORT_VOLUME, kFiveGallons, OPT_UNIT_VOLUME);
    AddToolGravity(schema, STARTER_WORT_GRAVITY, 1.045);
    schema->AddBool(STARTER_VIABILITY_BY_DATE, 1);
    schema->AddDateRes(STARTER_PRODUCTION_DATE);
    schema->AddDoubleRes(STARTER_VIABILITY_TYPED, 100);
    schema->SetIconCallback(STARTER_VIABILITY_TYPED, Zymora::CheckPercent);
    schema->AddBool(STARTER_STIR_PLATE, 0);
    schema->AddDoubleRes(STARTER_PACK_CELLS, 100);
    // The order of the texts is the stored value: 0 ale, 1 lager, 2 mixed.
    AddResChoice(schema, STARTER_BEER_TYPE, {kTextAle, kTextLager, kTextMixed}, {});
    // Must keep the order of StarterYeastForm, as ViabilityOptionsOf and AlternativeViability
    // compare the stored value with that enum.
    AddResChoice(schema, STARTER_YEAST_FORM, {kTextLiquid, kTextDry, kTextCulture}, {});
    AddComputedSmallVolume(schema, STARTER_VOLUME, StarterVolumeField, OPT_UNIT_STARTER_VOLUME);
    AddComputedNumber(schema, STARTER_CELLS_NEEDED, CellsNeeded, kCellsDecimals);
    AddComputedCount(schema, STARTER_PACKS, StarterPacks);
    AddComputedCount(schema, STARTER_RAW_PACKS, PacksWithoutStarter);
    AddComputedNumber(schema, STARTER_DRY_GRAMS, DryGrams, kGramsDecimals);
    AddComputedCount(schema, STARTER_DRY_11, LargeDryPacks);
    AddComputedCount(schema, STARTER_DRY_5, SmallDryPacks);
    AddComputedSmallVolume(schema, STARTER_DRY_HYDRATE, HydrationWater, OPT_UNIT_SMALL_VOLUME);
    AddComputedSmallVolume(schema, STARTER_SLURRY, SlurryVolume, OPT_UNIT_STARTER_VOLUME);
    AddComputedNumber(schema, STARTER_VIABILITY, Viability, 0);
    // Holds every field declared above, inputs and results alike; a result left out would not be
    // shown again after an edit.
    SetToolForm(schema,
                {STARTER_WORT_VOLUME, STARTER_WORT_GRAVITY, STARTER_VIABILITY_BY_DATE, STARTER_PRODUCTION_DATE,
                 STARTER_VIABILITY_TYPED, STARTER_STIR_PLATE, STARTER_PACK_CELLS, STARTER_BEER_TYPE, STARTER_YEAST_FORM,
                 STARTER_VOLUME, STARTER_CELLS_NEEDED, STARTER_PACKS, STARTER_RAW_PACKS, STARTER_DRY_GRAMS,
                 STARTER_DRY_11, STARTER_DRY_5, STARTER_DRY_HYDRATE, STARTER_SLURRY, STARTER_VIABILITY});
}
