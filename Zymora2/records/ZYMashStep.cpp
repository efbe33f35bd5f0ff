/*
 * Declares the record type of one mash step: its stored fields with their defaults and units, the
 * texts derived from them, the form and the BeerXML names. Describe and ErrorLine only read what
 * the mash calculation and the brewer have put into the step, so they are as current as the last
 * calculation. WaterGrainRatio works both ways and turns a typed ratio back into an infusion
 * amount. DefineMashStepTable registers these functions as callbacks on the schema.
 */
#include "Zymora2/records/ZYMashStep.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZYWaterToGrain.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYBeerXmlImport.h"
#include "Zymora2/records/ZYMashCalc.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// String resources of the unit.
enum MashStepText : int {
    TEXT_NEW_STEP = 6688,
    TEXT_TYPE_INFUSION = 6689,
    TEXT_TYPE_DECOCTION = 6690,
    TEXT_TYPE_TEMPERATURE = 6691,
    TEXT_WATER_TOO_HOT = 6692,
    // This and the fragments that follow are joined with formatted values into one sentence.
    // Describe puts no spaces between the parts, so any spacing has to come from the strings or
    // the formatted values.
    TEXT_ADD = 6693,
    TEXT_OF_WATER_AT = 6694,
    TEXT_NO_MASH_TO_PULL = 6695,
    TEXT_PULL = 6696,
    TEXT_OF_MASH_AND_BOIL = 6697,
    TEXT_OF_WATER_AND_HEAT_TO = 6698,
    TEXT_HEAT_TO = 6699,
    TEXT_OVER = 6700,
    TEXT_NEGATIVE_WATER = 8586,
    TEXT_BOILING_WATER = 8587,
};

enum MashStepIconId : int {
    ICON_TEMPERATURE_STEP = 7408,
    ICON_DECOCTION_STEP = 7414,
    ICON_MASH_PROFILE = 7434,
};

// Above this the description says the infusion water would boil; the error
// line allows a tenth of a degree more.
constexpr double kBoilingF = 212;
constexpr double kBoilingErrorF = 212.1;
constexpr int kRatioDecimals = 3;
// The ratio whose conversion gives the field its first units label.
constexpr double kTypicalRatio = 1.25;

// One rule per BeerXML element: how its text is converted and which field receives it. An ignored
// element names field 0. end_temp can be dropped because the export writes the step temperature
// under that name as well, so it adds nothing to step_temp.
const ImportRule kMashStepImport[] = {
    {"name", ImportAs::Text, MASHSTEP_NAME},
    {"version", ImportAs::Ignored, 0},
    {"end_temp", ImportAs::Ignored, 0},
    {"type", ImportAs::Choice, MASHSTEP_TYPE},
    {"infuse_amount", ImportAs::Litres, MASHSTEP_INFUSE_AMOUNT},
    {"step_temp", ImportAs::Celsius, MASHSTEP_STEP_TEMP},
    {"step_time", ImportAs::Number, MASHSTEP_STEP_TIME},
    {"ramp_time", ImportAs::Number, MASHSTEP_RAMP_TIME},
};

// Formats by the field's own schema units, so the sentences follow the user's unit options.
wxString WithUnits(const KData& step, int fieldId) {
    wxString text;
    step.FormatField(fieldId, text, KFMT_UNITS);
    return text;
}

// Builds the instruction from the type and the calculated results. The text is cleared first
// because the branches append to it, and an unknown type leaves it empty.
void Describe(KData& step, wxString& text) {
    text.clear();
    switch (step.GetInt(MASHSTEP_TYPE)) {
    case MASHSTEP_INFUSION:
        // Strictly above, so water at exactly 212 F still gets the normal sentence. At 212.05 the
        // description already warns while ErrorLine stays silent.
        if (step.GetDouble(MASHSTEP_INFUSE_TEMP) > kBoilingF) {
            text = GetResText(TEXT_WATER_TOO_HOT);
            return;
        }
        // The total is shown, not the entered amount, so the brewer also pours the deadspace water
        // of a first step.
        text << GetResText(TEXT_ADD) << WithUnits(step, MASHSTEP_INFUSE_AMOUNT_TOTAL) << GetResText(TEXT_OF_WATER_AT)
             << WithUnits(step, MASHSTEP_INFUSE_TEMP);
        return;
    case MASHSTEP_DECOCTION:
        // ctx_tun_vol is the water before the step, so a decoction in first place has nothing to
        // draw from.
        if (VIsZero(step.GetDouble(MASHSTEP_CTX_TUN_VOL))) {
            text = GetResText(TEXT_NO_MASH_TO_PULL);
            return;
        }
        text << GetResText(TEXT_PULL) << WithUnits(step, MASHSTEP_DECOCTION_AMT) << GetResText(TEXT_OF_MASH_AND_BOIL);
        return;
    case MASHSTEP_TEMPERATURE:
        // A direct-heat step may add water as well; only then does the sentence begin with an
        // amount.
        if (VIsZero(step.GetDouble(MASHSTEP_INFUSE_AMOUNT_TOTAL)))
            text << GetResText(TEXT_HEAT_TO);
        else
            text << GetResText(TEXT_ADD) << WithUnits(step, MASHSTEP_INFUSE_AMOUNT_TOTAL)
                 << GetResText(TEXT_OF_WATER_AND_HEAT_TO);
        text << WithUnits(step, MASHSTEP_STEP_TEMP) << GetResText(TEXT_OVER) << WithUnits(step, MASHSTEP_RAMP_TIME);
        return;
    default:
        return;
    }
}

void ErrorLine(KData& step, wxString& text) {
    const double amount = step.GetDouble(MASHSTEP_INFUSE_AMOUNT);
    // The zero test keeps a tiny negative rounding remainder from being reported. A negative
    // amount takes precedence over water that is too hot, so one message shows at a time. The
    // entered amount is tested, without deadspace that could hide the sign.
    if (!VIsZero(amount) && amount < 0)
        text = GetResText(TEXT_NEGATIVE_WATER);
    else if (step.GetDouble(MASHSTEP_INFUSE_TEMP) > kBoilingErrorF)
        text = GetResText(TEXT_BOILING_WATER);
    else
        text.clear();
}

// Converts a ratio in fl oz per oz into the units the mash volume option
// selects and gives the ratio field (and its alias) those units: they belong
// to the schema, so every display sets them again.
double ShowRatio(KSchema* schema, double ratio) {
    wxString units;
    int decimals = 0;
    // Fills units and decimals as well as returning the converted number, so it has to run before
    // the loop uses them.
    const double shown = WaterToGrainRatio(units, decimals, ratio);
    // During table definition this runs before DeclareBeerXmlNames has added the alias, hence the
    // HasField test.
    for (int id : {MASHSTEP_WATER_GRAIN, MASHSTEP_SHOWN_WATER_GRAIN})
        if (schema->HasField(id))
            schema->SetUnitsText(id, units, decimals);
    return shown;
}

// Display: the water in the mash after the step (a decoction adds none) per
// grain weight, in qt/lb or l/kg. Parse: the infusion that gives the typed
// ratio, whatever the type.
void WaterGrainRatio(KData& step, wxString& text, int mode) {
    const double grainWeight = step.GetDouble(MASHSTEP_CTX_GRAIN_WEIGHT);
    const double waterBefore = step.GetDouble(MASHSTEP_CTX_TUN_VOL);
    // In mode 0 the text is input and the step is changed; otherwise the text is output.
    if (mode == 0) {
        const double ratio = WaterToGrainFromDisplay(VParseNumber(text));
        // At 2.5 fl oz per oz, 160 oz of grain needs 400 fl oz; with 300 already in the mash the
        // step adds 100. A ratio of 1.5 needs only 240 and gives -60, which is stored as it is and
        // reported by ErrorLine.
        step.SetDouble(MASHSTEP_INFUSE_AMOUNT, ratio * grainWeight - waterBefore);
        return;
    }
    double water = waterBefore;
    // Uses the entered amount, as the parse branch does, so a typed ratio on an infusion reads
    // back the same. A first step's own deadspace is left out in both directions.
    if (step.GetInt(MASHSTEP_TYPE) != MASHSTEP_DECOCTION)
        water += step.GetDouble(MASHSTEP_INFUSE_AMOUNT);
    // A step without grain weight shows a ratio of 0 instead of dividing by zero.
    const double ratio = VIsZero(grainWeight) ? 0 : water / grainWeight;
    VFormatNumber(text, kRatioDecimals, 0, ShowRatio(step.GetSchema(), ratio));
}

// The defaults are in stored units, F and minutes here, whatever units the options select for
// display.
void DeclareStoredFields(KSchema* schema) {
    schema->AddMemoRes(MASHSTEP_NAME, GetResText(TEXT_NEW_STEP));
    schema->SetControlSize(MASHSTEP_NAME, 280, -1);
    // Both lists follow the order of MashStepType, 0 to 2. Keep all three in step, because the
    // switches on the type rely on those values.
    AddResChoice(schema, MASHSTEP_TYPE, {TEXT_TYPE_INFUSION, TEXT_TYPE_DECOCTION, TEXT_TYPE_TEMPERATURE},
                 {"Infusion", "Decoction", "Temperature"});
    AddVolumeRes(schema, MASHSTEP_INFUSE_AMOUNT, 0, OPT_UNIT_MASH_VOLUME);
    AddTemperatureRes(schema, MASHSTEP_STEP_TEMP, 154);
    schema->AddDoubleRes(MASHSTEP_STEP_TIME, 40);
    schema->SetDecimals(MASHSTEP_STEP_TIME, 0);
    schema->AddDoubleRes(MASHSTEP_RAMP_TIME, 4);
    schema->SetDecimals(MASHSTEP_RAMP_TIME, 0);
    schema->AddDoubleRes(MASHSTEP_CTX_DEADSPACE, 0);
    SetVolumeUnits(schema, MASHSTEP_CTX_DEADSPACE, OPT_UNIT_MASH_VOLUME);
    // Derived through its callback from infuse_amount and ctx_deadspace, so there is no stored
    // total to keep in step when either changes.
    schema->AddComputedDouble(MASHSTEP_INFUSE_AMOUNT_TOTAL, "infuse_amount_total", MashStepInfuseAmountTotal,
                              KF_READONLY);
    SetVolumeUnits(schema, MASHSTEP_INFUSE_AMOUNT_TOTAL, OPT_UNIT_MASH_VOLUME);
    schema->AddDoubleRes(MASHSTEP_CTX_TUN_SPECIFIC_HEAT, 0);
    schema->AddDoubleRes(MASHSTEP_CTX_TUN_CAPACITY, 0);
    // The capacity describes the vessel and follows the general volume option, while the water
    // fields follow the mash volume option.
    SetVolumeUnits(schema, MASHSTEP_CTX_TUN_CAPACITY, OPT_UNIT_VOLUME);
    schema->AddDoubleRes(MASHSTEP_CTX_TUN_TEMP, 72);
    SetTemperatureUnits(schema, MASHSTEP_CTX_TUN_TEMP);
    schema->AddDoubleRes(MASHSTEP_CTX_TUN_WEIGHT, 0);
    SetWeightUnits(schema, MASHSTEP_CTX_TUN_WEIGHT, OPT_UNIT_WEIGHT);
    // With this default, CalcMashStep treats a step whose context was never filled as a first step
    // and uses the strike formula.
    schema->AddDoubleRes(MASHSTEP_PREV_STEP_TEMP, 0);
    SetTemperatureUnits(schema, MASHSTEP_PREV_STEP_TEMP);
    schema->AddDoubleRes(MASHSTEP_CTX_GRAIN_TEMP, 0);
    SetTemperatureUnits(schema, MASHSTEP_CTX_GRAIN_TEMP);
    AddVolumeRes(schema, MASHSTEP_CTX_TUN_VOL, 0, OPT_UNIT_MASH_VOLUME);
    AddWeightRes(schema, MASHSTEP_CTX_GRAIN_WEIGHT, 0, OPT_UNIT_WEIGHT);
    AddTemperatureRes(schema, MASHSTEP_INFUSE_TEMP, 120);
    AddVolumeRes(schema, MASHSTEP_DECOCTION_AMT, 0, OPT_UNIT_MASH_VOLUME);
}

void DeclareTexts(KSchema* schema) {
    schema->AddComputedText(MASHSTEP_ERROR, "F_MS_ERROR", ErrorLine, KF_READONLY);
    schema->SetControlSize(MASHSTEP_ERROR, 480, -1);
    // Not read-only, unlike the other texts here: typing a ratio is another way to set
    // infuse_amount.
    schema->AddFormattedText(MASHSTEP_WATER_GRAIN, "F_MS_WATER_GRAIN", WaterGrainRatio, 0);
    schema->SetControlSize(MASHSTEP_WATER_GRAIN, 56, -1);
    // Called for its effect on the schema: the field has a units label before any step is
    // displayed. The converted number is not used.
    ShowRatio(schema, kTypicalRatio);
    schema->AddComputedText(MASHSTEP_DESCRIPTION, "description", Describe, KF_READONLY);
    schema->SetControlSize(MASHSTEP_DESCRIPTION, 400, -1);
}

// Aliases are further names for fields declared earlier, with units of their own. The first three
// give BeerXML its litres and Celsius, while those flagged KF_UNITS carry the user's unit and its
// label.
void DeclareBeerXmlNames(KSchema* schema) {
    schema->AddAlias(MASHSTEP_XML_INFUSE_AMOUNT, "infuse_amount", MASHSTEP_INFUSE_AMOUNT, 0, UNIT_L);
    schema->AddAlias(MASHSTEP_XML_STEP_TEMP, "step_temp", MASHSTEP_STEP_TEMP, 0, UNIT_C);
    // A step has one temperature and no separate end value, so both elements export the same
    // field.
    schema->AddAlias(MASHSTEP_XML_END_TEMP, "end_temp", MASHSTEP_STEP_TEMP, 0, UNIT_C);
    schema->AddAlias(MASHSTEP_SHOWN_WATER_GRAIN, "water_grain_ratio", MASHSTEP_WATER_GRAIN, KF_UNITS, 0);
    schema->AddAlias(MASHSTEP_SHOWN_DECOCTION_AMT, "decoction_amt", MASHSTEP_DECOCTION_AMT, KF_UNITS, 0);
    schema->AddAlias(MASHSTEP_SHOWN_INFUSE_AMOUNT, "display_infuse_amt", MASHSTEP_INFUSE_AMOUNT_TOTAL, KF_UNITS, 0);
    schema->AddAlias(MASHSTEP_SHOWN_INFUSE_TEMP, "infuse_temp", MASHSTEP_INFUSE_TEMP, KF_UNITS, 0);
    schema->AddAlias(MASHSTEP_SHOWN_STEP_TEMP, "display_step_temp", MASHSTEP_STEP_TEMP, KF_UNITS, 0);
    AddFieldNames(schema, {{"name", MASHSTEP_NAME},
                           {"type", MASHSTEP_TYPE},
                           {"step_time", MASHSTEP_STEP_TIME},
                           {"ramp_time", MASHSTEP_RAMP_TIME}});
}

}  // namespace

// In the match key below, name and type weigh 256000 + 128000 = 384000, exactly the threshold. The
// other fields together come to 124000, less than either of the two, so they can never stand in
// for a differing name or type. Check these sums before changing a weight.
void DefineMashStepTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_MASH_STEP, "MashStep");
    db->AddSchemaName(schema, "MASH_STEP");
    schema->tagHandler = ImportMashStepXmlField;
    schema->iconCallback = MashStepIcon;
    // Name and type together reach the threshold.
    SetMatchKey(schema,
                {{MASHSTEP_NAME, 256000},
                 {MASHSTEP_TYPE, 128000},
                 {MASHSTEP_WATER_GRAIN, 64000},
                 {MASHSTEP_DESCRIPTION, 32000},
                 {MASHSTEP_STEP_TEMP, 16000},
                 {MASHSTEP_STEP_TIME, 8000},
                 {MASHSTEP_RAMP_TIME, 2000},
                 {MASHSTEP_INFUSE_TEMP, 1000},
                 {MASHSTEP_DECOCTION_AMT, 1000}},
                384000);

    // Stored fields come first because the texts, the form and the aliases that follow all refer
    // to them.
    DeclareStoredFields(schema);
    DeclareTexts(schema);
    schema->AddDialogTemplate(new KForm(FORM_MASH_STEP, {MASHSTEP_NAME,
                                                         MASHSTEP_TYPE,
                                                         MASHSTEP_INFUSE_AMOUNT,
                                                         MASHSTEP_WATER_GRAIN,
                                                         MASHSTEP_DESCRIPTION,
                                                         MASHSTEP_STEP_TEMP,
                                                         MASHSTEP_STEP_TIME,
                                                         MASHSTEP_RAMP_TIME,
                                                         MASHSTEP_INFUSE_TEMP,
                                                         MASHSTEP_DECOCTION_AMT,
                                                         MASHSTEP_CTX_DEADSPACE,
                                                         MASHSTEP_INFUSE_AMOUNT_TOTAL,
                                                         MASHSTEP_ERROR,
                                                         MASHSTEP_CTX_TUN_SPECIFIC_HEAT,
                                                         MASHSTEP_CTX_TUN_CAPACITY,
                                                         MASHSTEP_CTX_TUN_WEIGHT,
                                                         MASHSTEP_PREV_STEP_TEMP,
                                                         MASHSTEP_CTX_TUN_TEMP,
                                                         MASHSTEP_CTX_TUN_VOL,
                                                         MASHSTEP_CTX_GRAIN_TEMP}));
    DeclareBeerXmlNames(schema);
}

// The rules do all the work, converting to the stored units; to accept another element, extend
// kMashStepImport.
bool ImportMashStepXmlField(KData& step, wxString& tag, const wxString& text) {
    return ImportByRules(step, tag, text, kMashStepImport);
}

// A new step type would fall into the default here, as it would in Describe, StepColor and
// CalcProfileStep, so look at all four switches when adding one.
int MashStepIcon(KData& step) {
    switch (step.GetInt(MASHSTEP_TYPE)) {
    case MASHSTEP_DECOCTION:
        return ICON_DECOCTION_STEP;
    case MASHSTEP_TEMPERATURE:
        return ICON_TEMPERATURE_STEP;
    default:
        return ICON_MASH_PROFILE;
    }
}
