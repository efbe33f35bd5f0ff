#pragma once

#include <vector>

#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "support/RecordUnitFixture.h"

// Mash steps and mash profiles defined as the document defines them, with
// helpers to build a profile's step list.
class MashFixture : public RecordUnitFixture {
protected:
    MashFixture() { Define({DefineMashStepTable, DefineMashTable}); }

    KData StepList(const KData& mash) { return KData(&db, mash.GetInt(MASH_STEPS)); }
    std::vector<KData> Steps(const KData& mash) { return Items(StepList(mash)); }

    KData AddStep(KData& mash, int type, double temp, double water = 0) {
        KData step = NewRecord(TABLE_MASH_STEP);
        step.SetInt(MASHSTEP_TYPE, type);
        step.SetDouble(MASHSTEP_STEP_TEMP, temp);
        step.SetDouble(MASHSTEP_INFUSE_AMOUNT, water);
        StepList(mash).AddItem(step.GetId());
        return step;
    }

    // An id in the step list whose record does not exist (far above every
    // id the tests allocate, so that no new record takes it).
    void AddMissingStep(KData& mash) { StepList(mash).AddItem(kMissingId); }
    static constexpr int kMissingId = 9999999;
};
