/*
 * Defines the equipment table and brings its boil-off figure into one form. The small functions at
 * the top derive losses and volumes from the stored fields when a computed field is read. A
 * boil-off can arrive as a whole-boil volume, an hourly volume or a BeerXML percent, so a marker
 * field goes with the record: import sets it, the after-load hook converts by it, and the
 * before-save hook writes it as done. RecalcEquipment works the other way, from the batch size
 * back to the pre-boil volume.
 */
#include "Zymora2/records/ZYEquip.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYBeerXmlImport.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

enum EquipmentText : int {
    TEXT_NEW_EQUIPMENT = 6682,
    TEXT_ING_TYPE = 6728,
};

constexpr int kEquipmentIcon = 7430;
constexpr double kMinutesPerHour = 60;

// Maps BeerXML element names to stored fields. The litre and kilogram rows mirror the export
// aliases in DeclareBeerXmlNames, so a change of unit or name has to be made in both places. The
// evaporation rate is the exception: it is exported from the computed EQUIP_EVAP_RATE but read
// into the stored EQUIP_EVAP_PCT.
const ImportRule kEquipmentImport[] = {
    {"name", ImportAs::Text, EQUIP_NAME},
    {"version", ImportAs::Ignored, 0},
    {"boil_size", ImportAs::Litres, EQUIP_BOIL_SIZE},
    {"batch_size", ImportAs::Litres, EQUIP_BATCH_SIZE},
    {"tun_volume", ImportAs::Litres, EQUIP_TUN_VOLUME},
    {"top_up_water", ImportAs::Litres, EQUIP_TOP_UP_WATER},
    {"trub_chiller_loss", ImportAs::Litres, EQUIP_TRUB_CHILLER_LOSS},
    {"lauter_deadspace", ImportAs::Litres, EQUIP_LAUTER_DEADSPACE},
    {"top_up_kettle", ImportAs::Litres, EQUIP_TOP_UP_KETTLE},
    {"tun_weight", ImportAs::Kilograms, EQUIP_TUN_WEIGHT},
    {"tun_specific_heat", ImportAs::Number, EQUIP_TUN_SPECIFIC_HEAT},
    {"boil_time", ImportAs::Number, EQUIP_BOIL_TIME},
    {"calc_boil_volume", ImportAs::Bool, EQUIP_CALC_BOIL_VOLUME},
    // A percent of the pre-boil volume per hour; the after-load hook turns it
    // into the hourly boil-off once the whole record is known.
    {"evap_rate", ImportAs::Number, EQUIP_EVAP_PCT},
};

// The volume boiled off over the whole boil.
double BoilOff(KData& equipment) {
    const double boilOff = equipment.GetDouble(EQUIP_BOIL_OFF_PER_HOUR);
    // Without the flag the stored number already covers the whole boil, so the boil time must not
    // enter. With it, 64 an hour over 90 minutes gives 96.
    if (!equipment.GetInt(EQUIP_BOIL_OFF_IS_RATE))
        return boilOff;
    return boilOff * equipment.GetDouble(EQUIP_BOIL_TIME) / kMinutesPerHour;
}

// Percent of the pre-boil volume per hour; a pre-boil volume of 0 or less and
// a boil time of 0 each count as 1.
double EvapRate(KData& equipment) {
    const double boilSize = equipment.GetDouble(EQUIP_BOIL_SIZE);
    const double hours = equipment.GetDouble(EQUIP_BOIL_TIME) / kMinutesPerHour;
    // For an hourly boil-off the time cancels out: 64 an hour from 768 is 8.33 % at 60 minutes and
    // also at 90, where 96 * 100 / (768 * 1.5) is taken. For a whole-boil figure a longer boil
    // lowers the rate.
    return BoilOff(equipment) * 100 / ((boilSize > 0 ? boilSize : 1) * (hours != 0 ? hours : 1));
}

// With the defaults this is 768 - 64 = 704. It reads the stored pre-boil volume, so after a change
// of batch or losses it is current once RecalcEquipment has run.
double EndOfBoilVolume(KData& equipment) { return equipment.GetDouble(EQUIP_BOIL_SIZE) - BoilOff(equipment); }

// The wort's shrinkage as it cools after the boil.
double CoolLoss(KData& equipment) {
    // The percent applies to what is left after the boil, not to the pre-boil volume: 4 % of 704
    // is 28.16.
    return equipment.GetDouble(EQUIP_COOLING_LOSS_PCT) * EndOfBoilVolume(equipment) / 100;
}

// The batch size counts the volume before the fermenter loss, so that loss is taken off here and
// is not part of RecalcEquipment.
double FinalVolume(KData& equipment) {
    return equipment.GetDouble(EQUIP_BATCH_SIZE) - equipment.GetDouble(EQUIP_FERMENTER_LOSS);
}

double BatchPlusTrubVolume(KData& equipment) {
    return equipment.GetDouble(EQUIP_BATCH_SIZE) + equipment.GetDouble(EQUIP_TRUB_CHILLER_LOSS);
}

// Unlike an ingredient's, the tip shows no value beside the name.
void EquipmentTip(KData& equipment, wxString& text) {
    equipment.GetTitle(text);
    text << "\n" << TipNotes(equipment, EQUIP_NOTES);
}

// Equipment has no type field of its own, so the shared type column gets the same fixed text for
// every profile and the record is not read.
void EquipmentIngType(KData&, wxString& text) { text = GetResText(TEXT_ING_TYPE); }

void DeclareStoredFields(KSchema* schema) {
    schema->AddMemoRes(EQUIP_NAME, GetResText(TEXT_NEW_EQUIPMENT));
    schema->SetControlSize(EQUIP_NAME, 216, -1);
    AddVolumeRes(schema, EQUIP_TUN_VOLUME, 640, OPT_UNIT_VOLUME);
    AddWeightRes(schema, EQUIP_TUN_WEIGHT, 160, OPT_UNIT_WEIGHT);
    // A new profile's boil-off is an hourly rate from the start, even though its marker below
    // still says per boil. EquipmentBeforeSave settles that difference when the profile is
    // written.
    schema->AddBool(EQUIP_BOIL_OFF_IS_RATE, 1);
    schema->AddDoubleRes(EQUIP_TUN_SPECIFIC_HEAT, 0.3);
    AddVolumeRes(schema, EQUIP_LAUTER_DEADSPACE, 0, OPT_UNIT_VOLUME);
    schema->AddBool(EQUIP_ADJ_TUN_DEADSPACE, 0);
    schema->AddBool(EQUIP_CALC_BOIL_VOLUME, 1);
    // Because EQUIP_CALC_BOIL_VOLUME starts set, this default holds until the first recalculation,
    // which gives 729.6 for an otherwise unchanged profile.
    AddVolumeRes(schema, EQUIP_BOIL_SIZE, 768, OPT_UNIT_VOLUME);
    schema->AddDoubleRes(EQUIP_BOIL_TIME, 60);
    schema->SetDecimals(EQUIP_BOIL_TIME, 0);
    // The percent serves as input for the BeerXML conversion in EquipmentAfterLoad. The rate shown
    // to the user is the computed EQUIP_EVAP_RATE, 8.33 for a new profile, not this 10.
    AddPercentRes(schema, EQUIP_EVAP_PCT, 10, 2);
    // The default has to be the per-boil form: a profile saved before the marker existed brings
    // none, and this value is what makes the after-load hook convert it.
    schema->AddBool(EQUIP_BOIL_OFF_CONVERTED, BOIL_OFF_PER_BOIL);
    AddVolumeRes(schema, EQUIP_BOIL_OFF_PER_HOUR, 64, OPT_UNIT_VOLUME);
    AddVolumeRes(schema, EQUIP_TRUB_CHILLER_LOSS, 0, OPT_UNIT_VOLUME);
    AddPercentRes(schema, EQUIP_COOLING_LOSS_PCT, 4, 2);
    AddVolumeRes(schema, EQUIP_TOP_UP_KETTLE, 0, OPT_UNIT_VOLUME);
    AddVolumeRes(schema, EQUIP_BATCH_SIZE, 640, OPT_UNIT_VOLUME);
    AddVolumeRes(schema, EQUIP_FERMENTER_LOSS, 0, OPT_UNIT_VOLUME);
    AddVolumeRes(schema, EQUIP_TOP_UP_WATER, 0, OPT_UNIT_VOLUME);
    AddPercentRes(schema, EQUIP_BREWHOUSE_EFFICIENCY, 72, 2);
    AddPercentRes(schema, EQUIP_HOP_UTILIZATION, 100, 2);
    schema->AddMemoRes(EQUIP_NOTES);
    schema->SetControlSize(EQUIP_NOTES, 520, 48);
}

// Declares a read-only volume shown in the user's volume unit. A null validator leaves the field
// without a check icon.
void AddComputedVolume(KSchema* schema, int id, const wxString& name, KComputedDoubleFn callback, KIconFn validator) {
    schema->AddComputedDouble(id, name, callback, KF_READONLY);
    SetVolumeUnits(schema, id, OPT_UNIT_VOLUME);
    if (validator)
        schema->SetIconCallback(id, validator);
}

void DeclareComputedFields(KSchema* schema) {
    schema->AddComputedDouble(EQUIP_EVAP_RATE, GetResName(EQUIP_EVAP_RATE), EvapRate, KF_READONLY);
    schema->SetUnitsText(EQUIP_EVAP_RATE, "%/hour", 1);
    schema->SetIconCallback(EQUIP_EVAP_RATE, Zymora::CheckPercent);
    AddComputedVolume(schema, EQUIP_BOIL_OFF, GetResName(EQUIP_BOIL_OFF), BoilOff, Zymora::CheckVolume);
    AddComputedVolume(schema, EQUIP_COOL_LOSS, GetResName(EQUIP_COOL_LOSS), CoolLoss, Zymora::CheckVolume);
    AddComputedVolume(schema, EQUIP_FINAL_VOL, GetResName(EQUIP_FINAL_VOL), FinalVolume, Zymora::CheckVolume);
    AddComputedVolume(schema, EQUIP_END_OF_BOIL_VOLUME, "end_of_boil_volume", EndOfBoilVolume, nullptr);
    AddComputedVolume(schema, EQUIP_BATCH_PLUS_TRUB_VOLUME, "batch_plus_trub_volume", BatchPlusTrubVolume, nullptr);
    // This field is declared for its side effect: reading it stores a new pre-boil volume.
    // Computed fields that depend on that volume, such as the end-of-boil volume, the cooling loss
    // and the evaporation rate, should be read after it.
    schema->AddComputedDouble(EQUIP_RECALC, "recalc", RecalcEquipment, KF_READONLY);
    AddTipTextField(schema, EquipmentTip);
    schema->AddComputedText(COL_ING_TYPE, "Ing Type", EquipmentIngType, KF_READONLY);
    for (int column : {COL_PERCENT, COL_IBU, COL_PRICE})
        AddDashField(schema, column);
}

// Gives the fields the names that templates and BeerXML use. The eight measures in the table get
// two names, the display one being the BeerXML name with "display_" in front.
void DeclareBeerXmlNames(KSchema* schema) {
    const struct {
        int shownId;
        const char* shownName;
        int xmlId;
        const char* xmlName;
        int sourceId;
        int xmlUnit;
    } aliases[] = {
        {EQUIP_SHOWN_BATCH_SIZE, "display_batch_size", EQUIP_XML_BATCH_SIZE, "batch_size", EQUIP_BATCH_SIZE, UNIT_L},
        {EQUIP_SHOWN_BOIL_SIZE, "display_boil_size", EQUIP_XML_BOIL_SIZE, "boil_size", EQUIP_BOIL_SIZE, UNIT_L},
        {EQUIP_SHOWN_TUN_VOLUME, "display_tun_volume", EQUIP_XML_TUN_VOLUME, "tun_volume", EQUIP_TUN_VOLUME, UNIT_L},
        {EQUIP_SHOWN_TUN_WEIGHT, "display_tun_weight", EQUIP_XML_TUN_WEIGHT, "tun_weight", EQUIP_TUN_WEIGHT, UNIT_KG},
        {EQUIP_SHOWN_TOP_UP_WATER, "display_top_up_water", EQUIP_XML_TOP_UP_WATER, "top_up_water", EQUIP_TOP_UP_WATER,
         UNIT_L},
        {EQUIP_SHOWN_TRUB_CHILLER_LOSS, "display_trub_chiller_loss", EQUIP_XML_TRUB_CHILLER_LOSS, "trub_chiller_loss",
         EQUIP_TRUB_CHILLER_LOSS, UNIT_L},
        {EQUIP_SHOWN_LAUTER_DEADSPACE, "display_lauter_deadspace", EQUIP_XML_LAUTER_DEADSPACE, "lauter_deadspace",
         EQUIP_LAUTER_DEADSPACE, UNIT_L},
        {EQUIP_SHOWN_TOP_UP_KETTLE, "display_top_up_kettle", EQUIP_XML_TOP_UP_KETTLE, "top_up_kettle",
         EQUIP_TOP_UP_KETTLE, UNIT_L},
    };
    for (const auto& alias : aliases) {
        // The first alias passes no fixed unit and asks for a label, so it follows the user's
        // settings. The second fixes litres or kilograms and adds no label, which keeps the
        // exported number independent of those settings.
        schema->AddAlias(alias.shownId, alias.shownName, alias.sourceId, KF_UNITS, 0);
        schema->AddAlias(alias.xmlId, alias.xmlName, alias.sourceId, 0, alias.xmlUnit);
    }
    // The computed fields listed here were declared under resource names and get their fixed names
    // now. The end-of-boil and batch-plus-trub volumes already carry theirs from their
    // declaration.
    AddFieldNames(schema, {{"name", EQUIP_NAME},
                           {"tun_specific_heat", EQUIP_TUN_SPECIFIC_HEAT},
                           {"adj_tun_deadspace", EQUIP_ADJ_TUN_DEADSPACE},
                           {"calc_boil_volume", EQUIP_CALC_BOIL_VOLUME},
                           {"boil_time", EQUIP_BOIL_TIME},
                           {"cooling_loss_pct", EQUIP_COOLING_LOSS_PCT},
                           {"fermenter_loss", EQUIP_FERMENTER_LOSS},
                           {"brewhouse_efficiency", EQUIP_BREWHOUSE_EFFICIENCY},
                           {"hop_utilization", EQUIP_HOP_UTILIZATION},
                           {"notes", EQUIP_NOTES},
                           {"evap_rate", EQUIP_EVAP_RATE},
                           {"boil_off", EQUIP_BOIL_OFF},
                           {"cool_loss", EQUIP_COOL_LOSS},
                           {"final_vol", EQUIP_FINAL_VOL}});
}

}  // namespace

// On the match key: the seventeen weights of 8000 add up to 136000. With the name equal, they can
// stand in for a differing large field, two of them for the tun volume (16000) or eight for the
// boil size (64000). A new field added to the key shifts this balance.
void DefineEquipmentTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_EQUIPMENT, "Equipment");
    // The element name under which BeerXML holds an equipment record.
    db->AddSchemaName(schema, "EQUIPMENT");
    schema->iconId = kEquipmentIcon;
    // The three hooks depend on one another through EQUIP_BOIL_OFF_CONVERTED. Leaving one out
    // would let a boil-off be converted twice or not at all.
    schema->tagHandler = ImportEquipmentXmlField;
    schema->afterLoad = EquipmentAfterLoad;
    schema->beforeSave = EquipmentBeforeSave;
    // The five large weights make the threshold; the name can never be made up for.
    SetMatchKey(schema,
                {{EQUIP_NAME, 256000},
                 {EQUIP_FINAL_VOL, 128000},
                 {EQUIP_BOIL_SIZE, 64000},
                 {EQUIP_BOIL_TIME, 32000},
                 {EQUIP_TUN_VOLUME, 16000},
                 {EQUIP_TUN_WEIGHT, 8000},
                 {EQUIP_TUN_SPECIFIC_HEAT, 8000},
                 {EQUIP_LAUTER_DEADSPACE, 8000},
                 {EQUIP_TOP_UP_KETTLE, 8000},
                 {EQUIP_CALC_BOIL_VOLUME, 8000},
                 {EQUIP_EVAP_RATE, 8000},
                 {EQUIP_BOIL_OFF_PER_HOUR, 8000},
                 {EQUIP_BOIL_OFF_IS_RATE, 8000},
                 {EQUIP_TRUB_CHILLER_LOSS, 8000},
                 {EQUIP_COOLING_LOSS_PCT, 8000},
                 {EQUIP_COOL_LOSS, 8000},
                 {EQUIP_BATCH_SIZE, 8000},
                 {EQUIP_TOP_UP_WATER, 8000},
                 {EQUIP_FERMENTER_LOSS, 8000},
                 {EQUIP_BREWHOUSE_EFFICIENCY, 8000},
                 {EQUIP_HOP_UTILIZATION, 8000},
                 {EQUIP_NOTES, 8000}},
                496000);
    // The closing 0 ends the list, since SetColumns is given no length. The marker and the BeerXML
    // percent are left out here and from the forms below, as they are working values of the
    // conversion.
    const int columns[] = {EQUIP_NAME,
                           EQUIP_TUN_VOLUME,
                           EQUIP_TUN_WEIGHT,
                           EQUIP_TUN_SPECIFIC_HEAT,
                           EQUIP_LAUTER_DEADSPACE,
                           EQUIP_TOP_UP_KETTLE,
                           EQUIP_BOIL_SIZE,
                           EQUIP_CALC_BOIL_VOLUME,
                           EQUIP_EVAP_RATE,
                           EQUIP_BOIL_TIME,
                           EQUIP_BOIL_OFF_PER_HOUR,
                           EQUIP_TRUB_CHILLER_LOSS,
                           EQUIP_COOLING_LOSS_PCT,
                           EQUIP_COOL_LOSS,
                           EQUIP_BATCH_SIZE,
                           EQUIP_TOP_UP_WATER,
                           EQUIP_FERMENTER_LOSS,
                           EQUIP_FINAL_VOL,
                           EQUIP_BREWHOUSE_EFFICIENCY,
                           EQUIP_HOP_UTILIZATION,
                           EQUIP_NOTES,
                           EQUIP_END_OF_BOIL_VOLUME,
                           EQUIP_ADJ_TUN_DEADSPACE,
                           EQUIP_BOIL_OFF_IS_RATE,
                           EQUIP_BOIL_OFF,
                           0};
    schema->SetColumns(columns);

    DeclareStoredFields(schema);
    DeclareComputedFields(schema);
    // The forms get the listed columns plus the batch-plus-trub volume and the tip text.
    AddForms(schema,
             {FORM_EQUIPMENT, FORM_EQUIPMENT_SETUP_BATCH, FORM_EQUIPMENT_SETUP_BOIL, FORM_EQUIPMENT_SETUP_TUN,
              FORM_EQUIPMENT_PICK},
             {EQUIP_NAME,
              EQUIP_TUN_VOLUME,
              EQUIP_TUN_WEIGHT,
              EQUIP_TUN_SPECIFIC_HEAT,
              EQUIP_LAUTER_DEADSPACE,
              EQUIP_TOP_UP_KETTLE,
              EQUIP_BOIL_SIZE,
              EQUIP_CALC_BOIL_VOLUME,
              EQUIP_EVAP_RATE,
              EQUIP_BOIL_TIME,
              EQUIP_BOIL_OFF_PER_HOUR,
              EQUIP_TRUB_CHILLER_LOSS,
              EQUIP_COOLING_LOSS_PCT,
              EQUIP_COOL_LOSS,
              EQUIP_BATCH_SIZE,
              EQUIP_TOP_UP_WATER,
              EQUIP_FERMENTER_LOSS,
              EQUIP_FINAL_VOL,
              EQUIP_BREWHOUSE_EFFICIENCY,
              EQUIP_HOP_UTILIZATION,
              EQUIP_NOTES,
              EQUIP_END_OF_BOIL_VOLUME,
              EQUIP_BATCH_PLUS_TRUB_VOLUME,
              EQUIP_ADJ_TUN_DEADSPACE,
              COL_TIP_TEXT,
              EQUIP_BOIL_OFF_IS_RATE,
              EQUIP_BOIL_OFF});
    schema->AddFieldId(COL_ING_NAME, EQUIP_NAME);
    schema->AddFieldId(COL_LONG_NAME, EQUIP_NAME);
    // A list of equipment shows the batch size as its amount.
    schema->AddFieldId(COL_AMOUNT, EQUIP_BATCH_SIZE);
    DeclareBeerXmlNames(schema);
}

bool ImportEquipmentXmlField(KData& equipment, wxString& tag, const wxString& text) {
    // When the rules do not take the element, the answer is passed on before the marker is
    // touched.
    if (!ImportByRules(equipment, tag, text, kEquipmentImport))
        return false;
    // The percent needs the pre-boil volume, which may come later in the XML, so this just notes
    // that a conversion is due. The comparison uses the lower-case spelling of the rule table.
    if (tag == "evap_rate")
        equipment.SetInt(EQUIP_BOIL_OFF_CONVERTED, BOIL_OFF_FROM_EVAP_PCT);
    return true;
}

void EquipmentAfterLoad(KData& equipment) {
    // The marker, not EQUIP_BOIL_OFF_IS_RATE, decides what to do. Both converting cases set it to
    // converted, so a second call leaves the record alone.
    switch (equipment.GetInt(EQUIP_BOIL_OFF_CONVERTED)) {
    case BOIL_OFF_PER_BOIL: {
        equipment.SetInt(EQUIP_BOIL_OFF_CONVERTED, BOIL_OFF_CONVERTED);
        equipment.SetInt(EQUIP_BOIL_OFF_IS_RATE, 1);
        const double boilTime = equipment.GetDouble(EQUIP_BOIL_TIME);
        // A boil time of zero cannot be divided by, so the number then stays as it was read.
        // Otherwise 96 boiled off in 90 minutes becomes 96 * 60 / 90 = 64 an hour.
        if (!VIsZero(boilTime))
            equipment.SetDouble(EQUIP_BOIL_OFF_PER_HOUR,
                                equipment.GetDouble(EQUIP_BOIL_OFF_PER_HOUR) * kMinutesPerHour / boilTime);
        break;
    }
    case BOIL_OFF_FROM_EVAP_PCT:
        equipment.SetInt(EQUIP_BOIL_OFF_CONVERTED, BOIL_OFF_CONVERTED);
        equipment.SetInt(EQUIP_BOIL_OFF_IS_RATE, 1);
        // The percent is already per hour, so the boil time plays no part: 10 % of 768 gives 76.8
        // an hour. This relies on EQUIP_BOIL_SIZE having been read, which holds once the record is
        // complete.
        equipment.SetDouble(EQUIP_BOIL_OFF_PER_HOUR,
                            equipment.GetDouble(EQUIP_BOIL_SIZE) * equipment.GetDouble(EQUIP_EVAP_PCT) / 100);
        break;
    // An already converted profile keeps its flag as stored, so one whose boil-off is meant per
    // boil stays that way.
    default:
        break;
    }
}

// Sets the marker without changing the number. If a new profile were saved with the marker still
// at per boil, its hourly 64 at a 90-minute boil would be cut to 42.67 on the next load.
void EquipmentBeforeSave(KData& equipment) { equipment.SetInt(EQUIP_BOIL_OFF_CONVERTED, BOIL_OFF_CONVERTED); }

double RecalcEquipment(KData& equipment) {
    // With the flag off the pre-boil volume is the user's own entry and must not be overwritten.
    if (!equipment.GetInt(EQUIP_CALC_BOIL_VOLUME))
        return 0;
    // The batch plus what the boil, the cooling and the trub take; topping up
    // in the fermenter needs less wort.
    const double wortNeeded = equipment.GetDouble(EQUIP_BATCH_SIZE) - equipment.GetDouble(EQUIP_TOP_UP_WATER) +
                              equipment.GetDouble(EQUIP_TRUB_CHILLER_LOSS);
    // With the defaults, 64 + 104 * 640 / 100 = 729.6. The boil-off is added after the cooling
    // allowance, so it is not scaled by it. The old pre-boil volume is not among the inputs, so
    // repeated reads give the same result.
    equipment.SetDouble(EQUIP_BOIL_SIZE,
                        BoilOff(equipment) + (100 + equipment.GetDouble(EQUIP_COOLING_LOSS_PCT)) * wortNeeded / 100);
    return 0;
}
