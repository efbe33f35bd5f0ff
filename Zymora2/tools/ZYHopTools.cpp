/*
 * Defines the hop ageing and bitterness tools. Ageing is a single formula over the tool's own
 * fields. Bitterness works on a list of hop records: ComputeBitterness goes through it twice,
 * first to mark and weigh the hops, then to work out each one's IBU and share and add up the
 * totals. Its results go two ways, as totals to the tool's computed fields and as values written
 * into the hop records themselves.
 */
#include "Zymora2/tools/ZYHopTools.h"

#include "VLib/core/brewing/VHopAge.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZymoraValidators.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/recipe/ZYRecipeBitterness.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/tools/ZYToolKit.h"

namespace {

constexpr int kTextTinseth = 7739;
constexpr int kTextRager = 7740;
constexpr int kTextGaretz = 7741;
constexpr int kTextStorageOpen = 6598;
constexpr int kTextStorageSealed = 6599;
constexpr int kTextStorageSealedCold = 6600;

// Volumes are in fluid ounces, 128 to the gallon: 640 is 5 gallons and 768 is 6.
constexpr double kFiveGallons = 640;
constexpr double kSixGallons = 768;
constexpr int kTotalDecimals = 1;
constexpr int kPercentDecimals = 2;
constexpr int kHopListWidth = 560;
constexpr int kHopListHeight = 240;
// Every month counts as 30 days, so 6 months are 180 days and 12 are 360.
constexpr double kDaysPerMonth = 30;

// --- bitterness --------------------------------------------------------------------

struct Bitterness {
    // The zeros are what ComputeBitterness returns when it stops early.
    double ibu = 0;
    double units = 0;
};

// Every read rewrites each hop's IBU and share of the hop weight, so the
// list's columns follow the tool's inputs.
Bitterness ComputeBitterness(KData& tool) {
    Bitterness total;
    // BITTER_HOPS holds the id of a list record. If the id leads to anything else, the assertion
    // reports it and both totals are zero.
    KData hops(tool.GetDb(), tool.GetInt(BITTER_HOPS));
    if (!hops.IsList()) {
        VASSERT(false);
        return total;
    }
    double weight = 0;
    // This pass must finish before the next one starts, because each share is divided by the full
    // weight: hops of 1 oz and 3 oz get 25 and 75.
    for (int hopId : hops.GetItemIds()) {
        KData hop(tool.GetDb(), hopId);
        hop.SetInt(HOP_IN_RECIPE, 1);
        weight += hop.GetDouble(HOP_AMOUNT);
    }
    // Stops an empty list or a zero weight before the division below. Written with a negation so
    // that a NaN weight stops here too.
    if (!(weight > 0))
        return total;
    const int formula = tool.GetInt(BITTER_FORMULA);
    const double gravity = tool.GetDouble(BITTER_GRAVITY);
    const double volume = tool.GetDouble(BITTER_VOLUME);
    const double utilization = tool.GetDouble(BITTER_UTILIZATION);
    for (int hopId : hops.GetItemIds()) {
        KData hop(tool.GetDb(), hopId);
        // The list is defined over TABLE_INGREDIENTS, so an item need not be a hop; one that is
        // not gets no IBU and adds nothing to the totals.
        if (hop.GetTableId() != TABLE_HOPS)
            continue;
        const double ibu = CalcHopIbu(hop, false, formula, gravity, volume, utilization);
        hop.SetDouble(HOP_IBU_CONTRIBUTION, ibu);
        hop.SetDouble(HOP_HOP_PERCENT, hop.GetDouble(HOP_AMOUNT) * 100 / weight);
        total.ibu += ibu;
        total.units += CalcHopBitteringUnits(hop);
    }
    return total;
}

// Both totals run the whole computation and keep one half of it, so computing either one also
// rewrites the hops' columns.
double TotalIbu(KData& tool) { return ComputeBitterness(tool).ibu; }
double TotalBitteringUnits(KData& tool) { return ComputeBitterness(tool).units; }

// --- hop ageing ------------------------------------------------------------------------

double StorageFactor(int storage) {
    // Any value other than the two sealed kinds gets the full factor of 1.0.
    switch (storage) {
    case HOP_STORAGE_SEALED:
        return 0.75;
    case HOP_STORAGE_SEALED_COLD:
        return 0.5;
    default:
        return 1.0;
    }
}

double AgedAlpha(KData& tool) {
    // All five arguments are numbers, so a swapped pair would still compile: alpha, loss,
    // temperature, days, storage factor.
    return VAgedHopAlpha(tool.GetDouble(HOPAGE_ALPHA), tool.GetDouble(HOPAGE_LOSS), tool.GetDouble(HOPAGE_TEMPERATURE),
                         tool.GetDouble(HOPAGE_MONTHS) * kDaysPerMonth, StorageFactor(tool.GetInt(HOPAGE_STORAGE)));
}

}  // namespace

void DefineHopAgeTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_HOP_AGE, "HopAge");
    AddResChoice(schema, HOPAGE_STORAGE, {kTextStorageOpen, kTextStorageSealed, kTextStorageSealedCold}, {});
    schema->AddTextRes(HOPAGE_NAME, 60, "Hops");
    AddPercentRes(schema, HOPAGE_ALPHA, 6, kPercentDecimals);
    schema->AddDoubleRes(HOPAGE_LOSS, 25);
    schema->SetDecimals(HOPAGE_LOSS, 1);
    schema->AddDoubleRes(HOPAGE_MONTHS, 6);
    schema->SetDecimals(HOPAGE_MONTHS, 1);
    schema->AddDoubleRes(HOPAGE_TEMPERATURE, 28);
    SetTemperatureUnits(schema, HOPAGE_TEMPERATURE);
    AddComputedPercent(schema, HOPAGE_AGED_ALPHA, AgedAlpha, kPercentDecimals);
    // The check sits on the computed result, so its icon judges the aged alpha and not the alpha
    // typed in.
    schema->SetIconCallback(HOPAGE_AGED_ALPHA, Zymora::CheckPercent);
    SetToolForm(schema, {HOPAGE_STORAGE, HOPAGE_NAME, HOPAGE_ALPHA, HOPAGE_LOSS, HOPAGE_MONTHS, HOPAGE_TEMPERATURE,
                         HOPAGE_AGED_ALPHA});
}

void DefineBitternessTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_BITTERNESS, "Bitterness");
    schema->AddDoubleRes(BITTER_GRAVITY, 1.048);
    schema->SetUnits(BITTER_GRAVITY, UNITCAT_GRAVITY, UNIT_SG, 0, 0);
    schema->SetIconCallback(BITTER_GRAVITY, Zymora::CheckGravity);
    AddVolumeRes(schema, BITTER_VOLUME, kFiveGallons, OPT_UNIT_VOLUME);
    AddVolumeRes(schema, BITTER_SECOND_VOLUME, kSixGallons, OPT_UNIT_VOLUME);
    AddLabelledDoubleRes(schema, BITTER_UTILIZATION, 100, "%", kPercentDecimals);
    // The stored choice is passed to CalcHopIbu as it is, so this list and that function must
    // agree on which value means which formula.
    AddResChoice(schema, BITTER_FORMULA, {kTextTinseth, kTextRager, kTextGaretz}, {});
    AddComputedNumber(schema, BITTER_IBU, TotalIbu, kTotalDecimals);
    AddComputedNumber(schema, BITTER_UNITS, TotalBitteringUnits, kTotalDecimals);
    schema->AddList(BITTER_HOPS, GetResName(BITTER_HOPS), TABLE_INGREDIENTS);
    schema->SetControlSize(BITTER_HOPS, kHopListWidth, kHopListHeight);
    // The utilisation is not exchanged with the page: it keeps its default.
    SetToolForm(schema, {BITTER_GRAVITY, BITTER_VOLUME, BITTER_SECOND_VOLUME, BITTER_FORMULA, BITTER_IBU, BITTER_UNITS,
                         BITTER_HOPS});
}
