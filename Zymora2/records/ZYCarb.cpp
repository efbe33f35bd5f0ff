/*
 * Builds the carbonation table's schema in the database it is given: stored fields with the values
 * a new profile starts with, the match key, the column order, forms and template names.
 * DefineCarbonationTable runs the whole set-up and DeclareStoredFields supplies the fields.
 * Nothing is computed from a profile here.
 */
#include "Zymora2/records/ZYCarb.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

enum CarbonationText : int {
    TEXT_NEW_PROFILE = 6761,
    TEXT_REFERENCE_PRIMER = 6762,
};

void CarbonationTip(KData& profile, wxString& text) { BuildTipText(profile, CARB_TYPE, CARB_NOTES, text); }

void DeclareStoredFields(KSchema* schema) {
    schema->AddMemoRes(CARB_NAME, GetResText(TEXT_NEW_PROFILE));
    schema->SetControlSize(CARB_NAME, 280, -1);
    AddTemperatureRes(schema, CARB_TEMPERATURE, 70);
    AddResChoice(schema, CARB_TYPE, {6763, 6764, 6765}, {});
    // A new profile names the reference primer and, below, rates it at 100 %. The two defaults
    // belong together, because the rate is a strength relative to that sugar.
    schema->AddMemoRes(CARB_PRIMER_NAME, GetResText(TEXT_REFERENCE_PRIMER));
    schema->SetControlSize(CARB_PRIMER_NAME, 200, -1);
    AddLabelledDoubleRes(schema, CARB_RATE, 100, "%", 2);
    schema->AddMemoRes(CARB_NOTES);
    schema->SetControlSize(CARB_NOTES, 400, 48);
}

}  // namespace

void DefineCarbonationTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_CARBONATION, "Carbonation");
    schema->iconId = TABLE_CARBONATION;
    // Name and type together make the threshold.
    SetMatchKey(schema,
                {{CARB_NAME, 256000},
                 {CARB_TYPE, 128000},
                 {CARB_TEMPERATURE, 64000},
                 {CARB_RATE, 32000},
                 {CARB_NOTES, 16000},
                 {CARB_PRIMER_NAME, 8000}},
                384000);
    // SetColumns gets a bare pointer without a count, so the closing 0 marks the end and must stay
    // last.
    const int columns[] = {CARB_NAME, CARB_TEMPERATURE, CARB_TYPE, CARB_RATE, CARB_NOTES, CARB_PRIMER_NAME, 0};
    schema->SetColumns(columns);

    DeclareStoredFields(schema);
    AddTipTextField(schema, CarbonationTip);
    AddForms(schema, {FORM_CARBONATION_PROFILE, FORM_CARBONATION_PICK},
             {CARB_NAME, CARB_TEMPERATURE, CARB_TYPE, CARB_RATE, CARB_NOTES, CARB_PRIMER_NAME, COL_TIP_TEXT});
    schema->AddFieldId(COL_ING_NAME, CARB_NAME);
    schema->AddFieldId(COL_LONG_NAME, CARB_NAME);
    // Both aliases read the stored field and hold no value of their own.
    schema->AddAlias(CARB_SHOWN_TEMPERATURE, "temperature", CARB_TEMPERATURE, KF_UNITS, 0);
    schema->AddAlias(CARB_SHOWN_RATE, "carb_rate", CARB_RATE, KF_UNITS, 0);
    AddFieldNames(schema,
                  {{"name", CARB_NAME}, {"type", CARB_TYPE}, {"primer_name", CARB_PRIMER_NAME}, {"notes", CARB_NOTES}});
}
