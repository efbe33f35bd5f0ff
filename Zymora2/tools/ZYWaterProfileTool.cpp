/*
 * Declares the water profile tool's stored and computed fields and moves water between the tool
 * and Water records. MixOf gathers volumes, ions and salts from stored fields for each computed
 * value, and the brewing functions turn that mix into the salts' ppm, the resulting ions and their
 * difference from the target. Ion and salt fields form blocks of consecutive ids, so an index
 * converts to a field id and back by adding or subtracting the block's first id. Solving,
 * resetting and taking a water run only when called, and write to the stored fields that the
 * results read.
 */
#include "Zymora2/tools/ZYWaterProfileTool.h"

#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "Zymora2/brewing/ZymoraWaterProfile.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYWater.h"
#include "Zymora2/tools/ZYToolKit.h"

namespace {

// In fl oz: 5 gallons of 128 fl oz make 640.
constexpr double kFiveGallons = 640;
constexpr int kNameCharacters = 80;
constexpr int kNameWidth = 144;
// Narrow enough that the six ion columns and the salts beside them fit a
// page of 1024 pixels; a ppm of 9999.9 still shows whole.
constexpr int kAmountWidth = 64;
constexpr int kIonDecimals = 1;

// The computed fields of the salts' ppm, each one salt and one ion it carries.
struct Contribution {
    // This id, unlike those of the ion blocks, can't be derived from the salt and ion, so the
    // table has to name it.
    int fieldId;
    VSalt salt;
    VIon ion;
};
// One table answers both directions: ContributionOf goes from field to salt and ion,
// WaterContributionField from salt and ion to field. The definition and the form loop over it too,
// so a new row is declared, computed and shown without further code. Each of the six salts has two
// rows, which gives the twelve ids 7802 to 7813.
const Contribution kContributions[] = {
    {7802, VSALT_GYPSUM, VION_CALCIUM},
    {7803, VSALT_GYPSUM, VION_SULFATE},
    {7804, VSALT_TABLE_SALT, VION_SODIUM},
    {7805, VSALT_TABLE_SALT, VION_CHLORIDE},
    {7806, VSALT_EPSOM, VION_MAGNESIUM},
    {7807, VSALT_EPSOM, VION_SULFATE},
    {7808, VSALT_CALCIUM_CHLORIDE, VION_CALCIUM},
    {7809, VSALT_CALCIUM_CHLORIDE, VION_CHLORIDE},
    {7810, VSALT_BAKING_SODA, VION_SODIUM},
    {7811, VSALT_BAKING_SODA, VION_BICARBONATE},
    {7812, VSALT_CHALK, VION_CALCIUM},
    {7813, VSALT_CHALK, VION_BICARBONATE},
};

// The Water table's ions and salts, in the tool's order.
const int kWaterIons[VION_COUNT] = {WATER_CALCIUM, WATER_MAGNESIUM, WATER_SODIUM,
                                    WATER_SULFATE, WATER_CHLORIDE,  WATER_BICARBONATE};
// Indexed by VSalt, as kWaterIons is by VIon: swapping two entries would put one salt's weight
// into another's field without any error.
const int kWaterSalts[VSALT_COUNT] = {WATER_GYPSUM, WATER_SALT, WATER_EPSOM, WATER_CALC, WATER_BAKE, WATER_CHALK};

// Reads VION_COUNT consecutive ids from firstField, so a group must stay contiguous: source ions
// from 7795 end at 7800, just before the source name at 7801.
Zymora::IonProfile Ions(const KData& tool, int firstField) {
    Zymora::IonProfile ions{};
    for (int ion = 0; ion < VION_COUNT; ++ion)
        ions[static_cast<size_t>(ion)] = tool.GetDouble(WaterIonField(firstField, ion));
    return ions;
}

// Reads stored fields only. The computed fields that start from this mix therefore never depend on
// one another, and can be computed in whatever order. The target is left out, as it is no part of
// the water; callers read it with Ions.
Zymora::WaterMix MixOf(const KData& tool) {
    Zymora::WaterMix mix;
    mix.sourceVolume = tool.GetDouble(WPROF_SOURCE_VOLUME);
    mix.dilutionVolume = tool.GetDouble(WPROF_DILUTION_VOLUME);
    mix.source = Ions(tool, WPROF_SOURCE_IONS);
    mix.dilution = Ions(tool, WPROF_DILUTION_IONS);
    for (int salt = 0; salt < VSALT_COUNT; ++salt)
        mix.salts[static_cast<size_t>(salt)] = tool.GetDouble(WaterSaltField(salt));
    return mix;
}

// --- computed groups ----------------------------------------------------------

double ContributionOf(KData& tool, int fieldId) {
    // One function serves twelve fields, because the id it is called with finds the row. Field
    // 7806, for example, yields Epsom salt and magnesium.
    for (const Contribution& c : kContributions)
        if (c.fieldId == fieldId)
            return Zymora::SaltContribution(MixOf(tool), c.salt, c.ion);
    // An id without a row counts as no contribution.
    return 0;
}

// The offset in the block is the ion's index: field 7816 less 7814 gives 2, sodium.
double ResultingIon(KData& tool, int fieldId) { return Zymora::MixedIon(MixOf(tool), fieldId - WPROF_RESULT_IONS); }

// Works like ResultingIon but counts from its own block, so 7829 less 7827 is again ion 2. The mix
// is worked out anew here instead of reading the result field.
double DifferenceOf(KData& tool, int fieldId) {
    return Zymora::IonDifference(MixOf(tool), Ions(tool, WPROF_TARGET_IONS), fieldId - WPROF_DIFFERENCE_IONS);
}

// --- declaration ----------------------------------------------------------------

void AddName(KSchema* schema, int id) {
    schema->AddTextRes(id, kNameCharacters);
    schema->SetControlSize(id, kNameWidth, -1);
}

void AddIons(KSchema* schema, int firstField) {
    for (int ion = 0; ion < VION_COUNT; ++ion) {
        const int id = WaterIonField(firstField, ion);
        schema->AddDoubleRes(id, 0);
        schema->SetDecimals(id, kIonDecimals);
        schema->SetControlSize(id, kAmountWidth, -1);
    }
}

// Takes a compute function that receives the field id, which lets one function fill a whole block.
// Decimals and width match AddIons, so typed and computed ppm look alike in their columns.
void AddComputedPpm(KSchema* schema, int id, KComputedDoubleIdFn compute) {
    schema->AddComputedDoubleEx(id, compute, KF_READONLY);
    schema->SetDecimals(id, kIonDecimals);
    schema->SetControlSize(id, kAmountWidth, -1);
}

// `volume` selects the kind of quantity, and displayUnitOption has to be an option of that same
// kind: the value is stored in fl oz or oz whatever unit is shown.
void AddAmount(KSchema* schema, int id, double defaultValue, int displayUnitOption, bool volume) {
    if (volume)
        AddVolumeRes(schema, id, defaultValue, displayUnitOption);
    else
        AddWeightRes(schema, id, defaultValue, displayUnitOption);
    schema->SetControlSize(id, kAmountWidth, -1);
}

// Lists stored fields first and computed ones after them. A field declared in
// DefineWaterProfileTool but missing here would be neither exchanged with the page nor refreshed
// after an edit.
std::vector<int> FormFields() {
    std::vector<int> fields = {WPROF_SOURCE_VOLUME, WPROF_DILUTION_VOLUME, WPROF_TARGET_NAME, WPROF_DILUTION_NAME,
                               WPROF_SOURCE_NAME};
    for (int first : {WPROF_SOURCE_IONS, WPROF_TARGET_IONS, WPROF_DILUTION_IONS})
        for (int ion = 0; ion < VION_COUNT; ++ion)
            fields.push_back(WaterIonField(first, ion));
    for (int salt = 0; salt < VSALT_COUNT; ++salt)
        fields.push_back(WaterSaltField(salt));
    for (int first : {WPROF_RESULT_IONS, WPROF_DIFFERENCE_IONS})
        for (int ion = 0; ion < VION_COUNT; ++ion)
            fields.push_back(WaterIonField(first, ion));
    for (const Contribution& c : kContributions)
        fields.push_back(c.fieldId);
    return fields;
}

// The tool's fields of the role: its first ion, its volume (0 for none) and its name.
struct RoleFields {
    int ions;
    int volume;
    int name;
};

// Maps a role to its fields, so that TakeWaterIntoTool needs no cases of its own. The zero volume
// of the target tells it to skip that step.
RoleFields FieldsOf(WaterRole role) {
    switch (role) {
    case WaterRole::Dilution:
        return {WPROF_DILUTION_IONS, WPROF_DILUTION_VOLUME, WPROF_DILUTION_NAME};
    case WaterRole::Target:
        return {WPROF_TARGET_IONS, 0, WPROF_TARGET_NAME};
    default:
        return {WPROF_SOURCE_IONS, WPROF_SOURCE_VOLUME, WPROF_SOURCE_NAME};
    }
}

}  // namespace

// Callers must check for 0 before using the id: gypsum with sodium, for instance, has no row.
int WaterContributionField(int salt, int ion) {
    for (const Contribution& c : kContributions)
        if (c.salt == salt && c.ion == ion)
            return c.fieldId;
    return 0;
}

void DefineWaterProfileTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_WATER_PROFILE, "WaterProfile");
    AddAmount(schema, WPROF_SOURCE_VOLUME, kFiveGallons, OPT_UNIT_VOLUME, true);
    AddAmount(schema, WPROF_DILUTION_VOLUME, 0, OPT_UNIT_VOLUME, true);
    AddName(schema, WPROF_TARGET_NAME);
    AddName(schema, WPROF_DILUTION_NAME);
    AddName(schema, WPROF_SOURCE_NAME);
    AddIons(schema, WPROF_SOURCE_IONS);
    AddIons(schema, WPROF_TARGET_IONS);
    AddIons(schema, WPROF_DILUTION_IONS);
    // Salts start at zero and have a display unit option of their own, apart from the volumes'.
    for (int salt = 0; salt < VSALT_COUNT; ++salt)
        AddAmount(schema, WaterSaltField(salt), 0, OPT_UNIT_SALT_WEIGHT, false);
    for (int ion = 0; ion < VION_COUNT; ++ion)
        AddComputedPpm(schema, WaterIonField(WPROF_RESULT_IONS, ion), ResultingIon);
    for (int ion = 0; ion < VION_COUNT; ++ion)
        AddComputedPpm(schema, WaterIonField(WPROF_DIFFERENCE_IONS, ion), DifferenceOf);
    for (const Contribution& c : kContributions)
        AddComputedPpm(schema, c.fieldId, ContributionOf);
    SetToolForm(schema, FormFields());
}

// The solver's answer is complete before the first salt is written, so the writes can't disturb
// its input. All six amounts are replaced, including those typed by hand.
void SolveWaterProfileSalts(KData& tool) {
    const Zymora::SaltAmounts salts = Zymora::SolveSalts(MixOf(tool), Ions(tool, WPROF_TARGET_IONS));
    for (int salt = 0; salt < VSALT_COUNT; ++salt)
        tool.SetDouble(WaterSaltField(salt), salts[static_cast<size_t>(salt)]);
}

// Walks the form's field list, which ends at a 0 id; a null list leaves the tool as it is.
void ResetWaterProfileTool(KData& tool) {
    for (const int* field = tool.GetTemplateFields(TOOL_WATER_PROFILE); field && *field; ++field)
        tool.Reset(*field);
}

double WaterPickVolume(const KData& tool, WaterRole role) {
    return tool.GetDouble(role == WaterRole::Source ? WPROF_SOURCE_VOLUME : WPROF_DILUTION_VOLUME);
}

// Copies ions, amount and name but not the record's own salts; the tool's salt amounts stay as
// they were.
void TakeWaterIntoTool(KData& tool, const KData& water, WaterRole role) {
    const RoleFields fields = FieldsOf(role);
    for (int ion = 0; ion < VION_COUNT; ++ion)
        tool.SetDouble(WaterIonField(fields.ions, ion), water.GetDouble(kWaterIons[ion]));
    if (fields.volume)
        tool.SetDouble(fields.volume, water.GetDouble(WATER_AMOUNT_VOLUME));
    tool.SetText(fields.name, GetFieldText(water, WATER_NAME));
}

// The source volume goes along because the salts are dosed into the source water alone, not into
// the whole mix.
void PutSaltsIntoWater(const KData& tool, KData& water) {
    for (int salt = 0; salt < VSALT_COUNT; ++salt)
        water.SetDouble(kWaterSalts[salt], tool.GetDouble(WaterSaltField(salt)));
    water.SetDouble(WATER_SALT_VOLUME, tool.GetDouble(WPROF_SOURCE_VOLUME));
}

// Reads the computed ions, so the record gets the mix as the tool shows it. The record's name and
// amount are not written.
void PutResultIntoWater(const KData& tool, KData& water) {
    for (int ion = 0; ion < VION_COUNT; ++ion)
        water.SetDouble(kWaterIons[ion], tool.GetDouble(WaterIonField(WPROF_RESULT_IONS, ion)));
    PutSaltsIntoWater(tool, water);
}
