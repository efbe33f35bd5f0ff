/*
 * Rests on one convention: zero in a measured field means not measured, so no separate flag has to
 * be kept in step.
 */
#include "Zymora2/recipe/ZYRecipeMeasured.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/KBlankZero.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/records/ZYRecordKit.h"

void AddMeasuredGravity(KSchema* schema, int id, int flags) {
    schema->AddDoubleRes(id, 0);
    SetGravityUnits(schema, id);
    schema->AddFlags(id, flags | KF_BLANK_ZERO);
    schema->SetIconCallback(id, Zymora::CheckGravity);
}

void AddMeasuredVolume(KSchema* schema, int id, int displayUnitOption, int flags) {
    AddVolumeRes(schema, id, 0, displayUnitOption);
    schema->AddFlags(id, flags | KF_BLANK_ZERO);
}

// A negative entry counts as not measured too, and MeasuredOrEstimate then falls back on the
// estimate.
bool IsMeasured(const KData& recipe, int measuredId) { return recipe.GetDouble(measuredId) > 0; }

double MeasuredOrEstimate(const KData& recipe, int measuredId, int estimateId) {
    return IsMeasured(recipe, measuredId) ? recipe.GetDouble(measuredId) : recipe.GetDouble(estimateId);
}
