/*
 * Declares the Mash table and puts its records in order when they are loaded or saved.
 * DefineMashTable sets the hooks, then declares stored fields, computed fields and forms, and
 * finally the BeerXML names, which are mostly aliases of stored fields. After a load,
 * MashAfterLoad repairs old brew-in-a-bag profiles and sorts the steps; before a save,
 * MashBeforeSave sets the marker that stops the repair from running again. That marker is stored
 * in the record and is the only link between the two hooks.
 */
#include "Zymora2/records/ZYMash.h"

#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYBeerXmlImport.h"
#include "Zymora2/records/ZYMashCalc.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

enum MashText : int {
    TEXT_NEW_PROFILE = 6704,
    TEXT_ING_TYPE = 6706,
};

constexpr int kMashIcon = 7434;

// Brew-in-a-bag profiles of this name were written with a first step that is
// no infusion.
const char kOldBiabPrefix[] = "BIAB,";

// Only tags that need a conversion or special reading, plus the name, have a row. Temperatures
// arrive in Celsius and are stored in Fahrenheit, so 20 becomes 68; a tun weight of 10 kg becomes
// about 353 oz.
const ImportRule kMashImport[] = {
    {"name", ImportAs::Text, MASH_NAME},
    {"version", ImportAs::Ignored, 0},
    {"grain_temp", ImportAs::Celsius, MASH_GRAIN_TEMP},
    {"tun_temp", ImportAs::Celsius, MASH_TUN_TEMP},
    {"sparge_temp", ImportAs::Celsius, MASH_SPARGE_TEMP},
    {"tun_weight", ImportAs::Kilograms, MASH_TUN_WEIGHT},
    {"equip_adjust", ImportAs::Bool, MASH_EQUIP_ADJUST},
};

void MashTip(KData& mash, wxString& text) { BuildTipText(mash, MASH_NUM_STEPS, MASH_NOTES, text); }

void MashIngType(KData&, wxString& text) { text = GetResText(TEXT_ING_TYPE); }

void DeclareStoredFields(KSchema* schema) {
    schema->AddMemoRes(MASH_NAME, GetResText(TEXT_NEW_PROFILE));
    schema->SetControlSize(MASH_NAME, 280, -1);
    // Defaults are in stored units: 160 oz is 10 lb, the 640 fl oz of the volumes below is 5 US
    // gallons, and temperatures are in Fahrenheit, with 212 for boiling water.
    AddWeightRes(schema, MASH_GRAIN_WEIGHT, 160, OPT_UNIT_WEIGHT);
    AddTemperatureRes(schema, MASH_GRAIN_TEMP, 72);
    AddTemperatureRes(schema, MASH_BOIL_TEMP, 212);
    AddTemperatureRes(schema, MASH_TUN_TEMP, 72);
    schema->AddDoubleRes(MASH_PH, 5.2);
    AddTemperatureRes(schema, MASH_SPARGE_TEMP, 168);
    schema->AddBool(MASH_BATCH_SPARGE, 0);
    AddPercentRes(schema, MASH_BATCH_SPARGE_PCT, 95, 2);
    schema->AddBool(MASH_EVEN_BATCH_SPARGE, 1);
    schema->AddBool(MASH_BATCH_DRAIN_FIRST, 0);
    // Starts at 0, so a profile whose file has no marker counts as not yet converted when
    // MashAfterLoad looks at it.
    schema->AddBool(MASH_BIAB_CONVERTED, 0);
    schema->AddDoubleRes(MASH_DEADSPACE_ADJUST, 0);
    SetVolumeUnits(schema, MASH_DEADSPACE_ADJUST, OPT_UNIT_MASH_VOLUME);
    AddVolumeRes(schema, MASH_BIAB_MASH_VOL, 640, OPT_UNIT_VOLUME);
    schema->AddBool(MASH_BIAB, 0);
    schema->AddMemoRes(MASH_NOTES);
    schema->SetControlSize(MASH_NOTES, 480, 64);
    // The field's integer value is the id of the list record; MashAfterLoad and
    // WriteMashStepsReport open the steps through it.
    schema->AddList(MASH_STEPS, "steps", TABLE_MASH_STEP);
    schema->SetControlSize(MASH_STEPS, 480, 112);
    schema->AddBool(MASH_EQUIP_ADJUST, 1);
    AddVolumeRes(schema, MASH_TUN_VOL, 640, OPT_UNIT_MASH_VOLUME);
    AddWeightRes(schema, MASH_TUN_WEIGHT, 160, OPT_UNIT_WEIGHT);
    schema->AddDoubleRes(MASH_TUN_SPECIFIC_HEAT, 0.3);
}

void DeclareComputedFields(KSchema* schema) {
    schema->AddComputedDouble(MASH_TUN_VOL_NEEDED, "tun_vol_needed", MashTunVolNeeded, KF_READONLY);
    SetVolumeUnits(schema, MASH_TUN_VOL_NEEDED, OPT_UNIT_VOLUME);
    schema->AddComputedDouble(MASH_TOTAL_INFUSION_VOLUME, "total_infusion_volume", MashTotalInfusionVolume,
                              KF_READONLY);
    SetVolumeUnits(schema, MASH_TOTAL_INFUSION_VOLUME, OPT_UNIT_VOLUME);
    schema->AddComputedInt(MASH_NUM_STEPS, GetResName(MASH_NUM_STEPS), MashNumSteps, KF_READONLY);
    // Kept out of the columns, the forms and the match key, so showing or comparing profiles does
    // not recalculate their steps by reading this field.
    schema->AddComputedDouble(MASH_RECALC, "recalc", CalcMashSteps, KF_READONLY);
    AddTipTextField(schema, MashTip);
    schema->AddComputedText(COL_ING_TYPE, "Ing Type", MashIngType, KF_READONLY);
    // A mash profile has no share, bitterness, amount or price of its own, so these shared columns
    // get a dash beside the ingredients that do.
    for (int column : {COL_PERCENT, COL_IBU, COL_AMOUNT, COL_PRICE})
        AddDashField(schema, column);
}

void DeclareBeerXmlNames(KSchema* schema) {
    // These four convert the stored value on the way out: a grain temperature of 72 F is written
    // as about 22.2 C. The fields that follow show the same values in the user's unit with its
    // label.
    schema->AddAlias(MASH_XML_GRAIN_TEMP, "grain_temp", MASH_GRAIN_TEMP, 0, UNIT_C);
    schema->AddAlias(MASH_XML_TUN_TEMP, "tun_temp", MASH_TUN_TEMP, 0, UNIT_C);
    schema->AddAlias(MASH_XML_SPARGE_TEMP, "sparge_temp", MASH_SPARGE_TEMP, 0, UNIT_C);
    schema->AddAlias(MASH_XML_TUN_WEIGHT, "tun_weight", MASH_TUN_WEIGHT, 0, UNIT_KG);
    schema->AddAlias(MASH_SHOWN_GRAIN_TEMP, "display_grain_temp", MASH_GRAIN_TEMP, KF_UNITS, 0);
    schema->AddAlias(MASH_SHOWN_TUN_TEMP, "display_tun_temp", MASH_TUN_TEMP, KF_UNITS, 0);
    schema->AddAlias(MASH_SHOWN_SPARGE_TEMP, "display_sparge_temp", MASH_SPARGE_TEMP, KF_UNITS, 0);
    schema->AddAlias(MASH_SHOWN_TUN_WEIGHT, "display_tun_weight", MASH_TUN_WEIGHT, KF_UNITS, 0);
    schema->AddAlias(MASH_SHOWN_GRAIN_WEIGHT, "grain_weight", MASH_GRAIN_WEIGHT, KF_UNITS, 0);
    // The alias names the step list for templates; the reader follows only
    // stored links, so BeerXML's MASH_STEPS reaches the list by a tag link.
    schema->AddAlias(MASH_XML_STEPS, "mash_steps", MASH_STEPS, 0, 0);
    schema->SetReportCallback(MASH_XML_STEPS, WriteMashStepsReport);
    schema->AddTagLink(MASH_STEPS, "mash_steps");
    // Both batch sparge names lead to the same flag. The temperatures and the tun weight are not
    // listed, because their BeerXML names belong to the converting aliases above; bound to the
    // stored fields they would give Fahrenheit and ounces.
    AddFieldNames(schema, {{"name", MASH_NAME},
                           {"ph", MASH_PH},
                           {"batch_sparge_yesno", MASH_BATCH_SPARGE},
                           {"batch_sparge", MASH_BATCH_SPARGE},
                           {"batch_sparge_pct", MASH_BATCH_SPARGE_PCT},
                           {"even_batch_sparge", MASH_EVEN_BATCH_SPARGE},
                           {"batch_drain_first", MASH_BATCH_DRAIN_FIRST},
                           {"notes", MASH_NOTES},
                           {"equip_adjust", MASH_EQUIP_ADJUST},
                           {"tun_specific_heat", MASH_TUN_SPECIFIC_HEAT},
                           {"num_steps", MASH_NUM_STEPS}});
}

}  // namespace

// Sets up the schema in dependency order, fields before the forms and names that use their ids. In
// the match key the fourteen small weights add up to 14000, so profiles that differ only in batch
// sparge reach 256000 + 128000 + 14000 = 398000, short of 448000, and do not match.
void DefineMashTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_MASH, "Mash");
    db->AddSchemaName(schema, "MASH");
    schema->iconId = kMashIcon;
    schema->tagHandler = ImportMashXmlField;
    schema->afterLoad = MashAfterLoad;
    schema->beforeSave = MashBeforeSave;
    // Name, step count and batch sparge make the threshold; the small weights
    // never make up for a difference in one of them.
    SetMatchKey(schema,
                {{MASH_NAME, 256000},
                 {MASH_NUM_STEPS, 128000},
                 {MASH_BATCH_SPARGE, 64000},
                 {MASH_GRAIN_WEIGHT, 1000},
                 {MASH_GRAIN_TEMP, 1000},
                 {MASH_BOIL_TEMP, 1000},
                 {MASH_TUN_TEMP, 1000},
                 {MASH_PH, 1000},
                 {MASH_BATCH_SPARGE_PCT, 1000},
                 {MASH_EVEN_BATCH_SPARGE, 1000},
                 {MASH_BIAB, 1000},
                 {MASH_BATCH_DRAIN_FIRST, 1000},
                 {MASH_NOTES, 1000},
                 {MASH_EQUIP_ADJUST, 1000},
                 {MASH_TUN_WEIGHT, 1000},
                 {MASH_TUN_SPECIFIC_HEAT, 1000},
                 {MASH_TOTAL_INFUSION_VOLUME, 1000}},
                448000);
    const int columns[] = {MASH_NAME,
                           MASH_TUN_VOL_NEEDED,
                           MASH_GRAIN_WEIGHT,
                           MASH_GRAIN_TEMP,
                           MASH_BOIL_TEMP,
                           MASH_TUN_TEMP,
                           MASH_PH,
                           MASH_SPARGE_TEMP,
                           MASH_BATCH_SPARGE,
                           MASH_BATCH_SPARGE_PCT,
                           MASH_EVEN_BATCH_SPARGE,
                           MASH_BATCH_DRAIN_FIRST,
                           MASH_NOTES,
                           MASH_EQUIP_ADJUST,
                           MASH_TUN_VOL,
                           MASH_TUN_WEIGHT,
                           MASH_TUN_SPECIFIC_HEAT,
                           MASH_NUM_STEPS,
                           MASH_TOTAL_INFUSION_VOLUME,
                           MASH_BIAB,
                           MASH_BIAB_MASH_VOL,
                           0};
    schema->SetColumns(columns);

    DeclareStoredFields(schema);
    DeclareComputedFields(schema);
    AddForms(schema, {FORM_MASH_PROFILE, FORM_MASH_PICK},
             {MASH_NAME,
              MASH_TUN_VOL_NEEDED,
              MASH_GRAIN_WEIGHT,
              MASH_GRAIN_TEMP,
              MASH_BOIL_TEMP,
              MASH_TUN_TEMP,
              MASH_STEPS,
              MASH_PH,
              MASH_SPARGE_TEMP,
              MASH_BATCH_SPARGE,
              MASH_BATCH_SPARGE_PCT,
              MASH_EVEN_BATCH_SPARGE,
              MASH_BATCH_DRAIN_FIRST,
              MASH_NOTES,
              MASH_EQUIP_ADJUST,
              MASH_TUN_VOL,
              MASH_TUN_WEIGHT,
              MASH_TUN_SPECIFIC_HEAT,
              MASH_NUM_STEPS,
              MASH_TOTAL_INFUSION_VOLUME,
              MASH_BIAB,
              MASH_BIAB_MASH_VOL,
              MASH_DEADSPACE_ADJUST,
              COL_TIP_TEXT});
    // Name and long name are the same field here; unlike a hop, a profile has no composed long
    // name.
    schema->AddFieldId(COL_ING_NAME, MASH_NAME);
    schema->AddFieldId(COL_LONG_NAME, MASH_NAME);
    DeclareBeerXmlNames(schema);
}

// Everything this hook handles is in the rule table. Other tags, such as the notes or the pH, have
// no row and are left to the names declared in DeclareBeerXmlNames.
bool ImportMashXmlField(KData& mash, wxString& tag, const wxString& text) {
    return ImportByRules(mash, tag, text, kMashImport);
}

// The repair comes before the sort, so the step it changes is the first one as the file gave it.
// After sorting, another step could stand in front and be changed instead.
void MashAfterLoad(KData& mash) {
    KData steps(mash.GetDb(), mash.GetInt(MASH_STEPS));
    if (!steps.IsList())
        return;
    // All three must hold: no marker yet, the brew-in-a-bag flag set, and a name that begins with
    // exactly "BIAB,". A profile called "My BIAB" keeps its first step as it is.
    if (!mash.GetInt(MASH_BIAB_CONVERTED) && mash.GetInt(MASH_BIAB) &&
        mash.GetText(MASH_NAME).StartsWith(kOldBiabPrefix)) {
        KData first(mash.GetDb(), steps.GetItem(0));
        // The type is written only to a real mash step, not to whatever else may stand first in
        // the list.
        if (first.GetTableId() == TABLE_MASH_STEP)
            first.SetInt(MASHSTEP_TYPE, MASHSTEP_INFUSION);
    }
    // Stable: steps of equal temperature keep the order the file gave them.
    static const std::vector<int> byTemperature = {MASHSTEP_STEP_TEMP};
    // Runs for each loaded profile that has a step list, whether or not it needed the repair.
    steps.SortList(byTemperature);
}

// The marker is set on every save, for profiles without a bag too. Someone who later gives the
// first step another type and saves will find that choice kept at the next load, instead of turned
// back into an infusion.
void MashBeforeSave(KData& mash) { mash.SetInt(MASH_BIAB_CONVERTED, 1); }

// Writes the list under MASH_STEPS, not under the field id it is called with, so the alias that
// triggers the report does not become the list's identity. Without a document or a step list
// nothing is written.
void WriteMashStepsReport(KStream& out, KData& mash, int) {
    KData steps(mash.GetDb(), mash.GetInt(MASH_STEPS));
    if (VDocument* document = mash.GetDb()->document; document && steps.IsList())
        document->WriteListToStream(out, MASH_STEPS, steps);
}
