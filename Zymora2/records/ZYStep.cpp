#include "Zymora2/records/ZYStep.h"

#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextNewStep = 6777;

}  // namespace

void DefineStepTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_STEP, "Step");
    schema->AddMemoRes(STEP_TEXT, GetResText(kTextNewStep));
    schema->AddBool(STEP_CHECK_A, 0);
    schema->AddBool(STEP_CHECK_B, 0);
    schema->AddIntRes(STEP_NUMBER_A, 0);
    schema->AddIntRes(STEP_NUMBER_B, 0);
    schema->AddDateRes(STEP_DATE);  // the moment the step is made
    AddResChoice(schema, STEP_MODE, {6778, 6779}, {});
    // Shown in this order, which is not the order of their ids.
    AddResChoice(schema, STEP_KIND, {6780, 6781, 6782, 6783, 6802, 6784, 6804, 6785, 6786, 6803, 6787, 6788, 6789,
                                     6790, 6791, 6792, 6793, 6794, 6795, 6796, 6797, 6798, 6799, 6800, 6801},
                 {});
    schema->AddIntRes(STEP_NUMBER_C, 0);
}
