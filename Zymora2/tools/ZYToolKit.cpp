/*
 * Builds the schemas, forms and fields shared by the tools, so that results look and behave alike.
 * A tool creates its schema first, adds fields by id, then attaches a form listing them. The
 * result helpers go through AddResult for a read-only field of fixed width before adding units,
 * and those for physical quantities also add a validity check.
 */
#include "Zymora2/tools/ZYToolKit.h"

#include <utility>

#include "VLib/core/data/KForm.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZymoraValidators.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// A result as wide as the entry fields beside it, so that a long figure is
// never cut off.
constexpr int kResultWidth = 96;

void AddResult(KSchema* schema, int id, KComputedDoubleFn compute) {
    schema->AddComputedDoubleRes(id, compute, KF_READONLY);
    schema->SetControlSize(id, kResultWidth, -1);
}

}  // namespace

KSchema* NewToolSchema(KDb* db, int toolId, const char* shortName) {
    // Starting from a wxString makes the + a concatenation, giving names such as
    // "Tool.Hydrometer". The caller receives a raw pointer to the new schema.
    return new KSchema(db, toolId, wxString("Tool.") + shortName);
}

void SetToolForm(KSchema* schema, std::vector<int> fieldIds) {
    // The form takes its id from the schema, and the field list is moved in instead of copied.
    schema->AddDialogTemplate(new KForm(schema->GetTableId(), std::move(fieldIds)));
}

void AddToolGravity(KSchema* schema, int id, double defaultValue) {
    schema->AddDoubleRes(id, defaultValue);
    SetGravityUnits(schema, id);
    schema->SetIconCallback(id, Zymora::CheckGravity);
}

void AddToolTemperature(KSchema* schema, int id, double defaultValue, KIconFn check) {
    schema->AddDoubleRes(id, defaultValue);
    SetTemperatureUnits(schema, id);
    // The caller supplies the check because temperatures differ in their valid range, as with a
    // hydrometer's calibration.
    schema->SetIconCallback(id, check);
}

void AddComputedGravity(KSchema* schema, int id, KComputedDoubleFn compute) {
    AddResult(schema, id, compute);
    SetGravityUnits(schema, id);
    schema->SetIconCallback(id, Zymora::CheckGravity);
}

void AddComputedTemperature(KSchema* schema, int id, KComputedDoubleFn compute) {
    AddResult(schema, id, compute);
    SetTemperatureUnits(schema, id);
    schema->SetIconCallback(id, Zymora::CheckTemperature);
}

void AddComputedPressure(KSchema* schema, int id, KComputedDoubleFn compute) {
    AddResult(schema, id, compute);
    // The compute function must return PSI; the option only selects the display unit.
    schema->SetUnits(id, UNITCAT_PRESSURE, UNIT_PSI, OPT_UNIT_PRESSURE, 0);
    schema->SetIconCallback(id, Zymora::CheckPressure);
}

void AddComputedVolume(KSchema* schema, int id, KComputedDoubleFn compute, int displayUnitOption) {
    AddResult(schema, id, compute);
    SetVolumeUnits(schema, id, displayUnitOption);
    schema->SetIconCallback(id, Zymora::CheckVolume);
}

void AddComputedWeight(KSchema* schema, int id, KComputedDoubleFn compute, int displayUnitOption) {
    AddResult(schema, id, compute);
    SetWeightUnits(schema, id, displayUnitOption);
    schema->SetIconCallback(id, Zymora::CheckWeight);
}

void AddComputedPercent(KSchema* schema, int id, KComputedDoubleFn compute, int decimals) {
    // The value must already be a percent, so 5 shows as 5%, not 0.05.
    AddComputedLabelled(schema, id, compute, "%", decimals);
}

void AddComputedLabelled(KSchema* schema, int id, KComputedDoubleFn compute, const wxString& units, int decimals) {
    AddResult(schema, id, compute);
    // This label is only the initial one: a compute function may replace it later by calling
    // SetUnitsText for the same id.
    schema->SetUnitsText(id, units, decimals);
}

void AddComputedNumber(KSchema* schema, int id, KComputedDoubleFn compute, int decimals) {
    AddResult(schema, id, compute);
    schema->SetDecimals(id, decimals);
}

void AddComputedCount(KSchema* schema, int id, KComputedIntFn compute) {
    // AddResult accepts only functions returning a double, so the integer field is created
    // directly and its width repeated here.
    schema->AddComputedInt(id, GetResName(id), compute, KF_READONLY);
    schema->SetControlSize(id, kResultWidth, -1);
}
