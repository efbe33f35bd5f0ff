/*
 * Carries a mash profile's numbers into its steps: the values each step depends on and, for
 * infusions and decoctions, the results. CalcMashSteps walks forward, passing on the water so far
 * and the last temperature; CalcMashStepsBiab walks backward, because the first step's water is
 * what the later ones leave over. Both store the inputs with FillStepContext and compute with
 * CalcProfileStep. CalcMashStep later redoes a single step from those stored inputs alone, so a
 * change to the profile reaches it only once the context has been filled again.
 */
#include "Zymora2/records/ZYMashCalc.h"

#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VNumbers.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"

namespace {

// The profile values every step's calculation uses.
struct MashContext {
    // Reads the profile once, before the loop over the steps, so every step works from the same
    // numbers.
    explicit MashContext(const KData& mash)
        : grainWeight(mash.GetDouble(MASH_GRAIN_WEIGHT)),
          grainTemp(mash.GetDouble(MASH_GRAIN_TEMP)),
          boilTemp(mash.GetDouble(MASH_BOIL_TEMP)),
          tunTemp(mash.GetDouble(MASH_TUN_TEMP)),
          tunVolume(mash.GetDouble(MASH_TUN_VOL)),
          // A profile that ignores the equipment leaves the tun's heat out.
          tunWeight(mash.GetInt(MASH_EQUIP_ADJUST) ? mash.GetDouble(MASH_TUN_WEIGHT) : 0),
          tunSpecificHeat(mash.GetDouble(MASH_TUN_SPECIFIC_HEAT)) {}

    double grainWeight;
    double grainTemp;
    // Used only for the volume of a later decoction; FillStepContext does not copy it into the
    // step.
    double boilTemp;
    double tunTemp;
    double tunVolume;
    double tunWeight;
    double tunSpecificHeat;
};

// The profile's step list; a step field that holds no list is reported and
// gives an invalid handle, which has no items.
KData StepList(const KData& mash) {
    const KData list(mash.GetDb(), mash.GetInt(MASH_STEPS));
    if (list.IsList())
        return list;
    VASSERT(false);
    return KData();
}

// The steps of the profile whose records exist, in list order.
std::vector<KData> ExistingSteps(const KData& mash) {
    std::vector<KData> steps;
    const KData list = StepList(mash);
    for (int i = 0; i < list.GetItemCount(); ++i) {
        KData step(mash.GetDb(), list.GetItem(i));
        // An item whose record is missing or belongs to another table fails this test. Callers can
        // then take index 0 as the first step and the element before as the previous one, with no
        // gaps to check.
        if (step.GetTableId() == TABLE_MASH_STEP)
            steps.push_back(step);
    }
    return steps;
}

bool IsDecoction(const KData& step) { return step.GetInt(MASHSTEP_TYPE) == MASHSTEP_DECOCTION; }

// Copies of the profile values into the step, so that it can be
// recalculated on its own.
void FillStepContext(KData& step, const MashContext& mash, double waterInMash, double previousTemp) {
    step.SetDouble(MASHSTEP_CTX_GRAIN_WEIGHT, mash.grainWeight);
    // The names cross here: ctx_tun_vol takes the water in the mash before the step, while the
    // profile's tun volume goes to ctx_tun_capacity.
    step.SetDouble(MASHSTEP_CTX_TUN_VOL, waterInMash);
    step.SetDouble(MASHSTEP_CTX_TUN_SPECIFIC_HEAT, mash.tunSpecificHeat);
    step.SetDouble(MASHSTEP_CTX_TUN_CAPACITY, mash.tunVolume);
    step.SetDouble(MASHSTEP_CTX_TUN_TEMP, mash.tunTemp);
    step.SetDouble(MASHSTEP_CTX_GRAIN_TEMP, mash.grainTemp);
    step.SetDouble(MASHSTEP_CTX_TUN_WEIGHT, mash.tunWeight);
    // 0 marks a first step; CalcMashStep picks the strike formula by it.
    step.SetDouble(MASHSTEP_PREV_STEP_TEMP, previousTemp);
}

// For the first water, when grain and tun still have their own temperatures; a later infusion
// starts from the previous step's temperature instead.
double StrikeTemp(const KData& step, const MashContext& mash, double water) {
    return Zymora::StrikeTemp(water, step.GetDouble(MASHSTEP_STEP_TEMP), mash.grainWeight, mash.grainTemp,
                              mash.tunWeight, mash.tunSpecificHeat, mash.tunVolume, mash.tunTemp);
}

// The results of one step of a profile by its type. `infused` is the water
// the step adds, `waterInMash` the water before it. A decoction in first
// place is the strike infusion; a Temperature step computes nothing.
void CalcProfileStep(KData& step, const MashContext& mash, bool first, double waterInMash, double infused,
                     double previousTemp) {
    const double target = step.GetDouble(MASHSTEP_STEP_TEMP);
    switch (step.GetInt(MASHSTEP_TYPE)) {
    case MASHSTEP_INFUSION:
        step.SetDouble(MASHSTEP_INFUSE_TEMP,
                       first ? StrikeTemp(step, mash, infused)
                             : Zymora::StepInfusionTemp(infused, target, waterInMash, previousTemp, mash.grainWeight,
                                                        mash.tunWeight, mash.tunSpecificHeat, mash.tunVolume));
        // An infusion and a later decoction each zero the other's result, so a step changed from
        // one type to the other keeps no stale figure.
        step.SetDouble(MASHSTEP_DECOCTION_AMT, 0);
        break;
    case MASHSTEP_DECOCTION:
        if (first) {
            step.SetDouble(MASHSTEP_INFUSE_TEMP, StrikeTemp(step, mash, infused));
            step.SetDouble(MASHSTEP_DECOCTION_AMT, 0);
        } else {
            step.SetDouble(MASHSTEP_DECOCTION_AMT,
                           Zymora::DecoctionVolume(target, waterInMash, previousTemp, mash.grainWeight, mash.tunWeight,
                                                   mash.tunSpecificHeat, mash.tunVolume, mash.boilTemp));
            step.SetDouble(MASHSTEP_INFUSE_TEMP, 0);
        }
        break;
    default:
        break;
    }
}

}  // namespace

double CalcMashSteps(KData& mash) {
    if (mash.GetInt(MASH_BIAB)) {
        CalcMashStepsBiab(mash);
        return 0;
    }
    const MashContext context(mash);
    const double deadspace = mash.GetDouble(MASH_DEADSPACE_ADJUST);
    // Water added by the steps already passed. With a deadspace of 16 fl oz and infusions of 320
    // and 128, the first step adds 336 to an empty mash, the second finds 336 there and a third
    // would find 464.
    double water = 0;
    double previousTemp = 0;
    bool first = true;
    for (KData& step : ExistingSteps(mash)) {
        // Must run before water and previousTemp move on below, since the step stores the state it
        // starts from.
        FillStepContext(step, context, water, previousTemp);
        const double stepDeadspace = first && !VIsZero(deadspace) ? deadspace : 0;
        // Written for every step, not just the first: a step that used to be first would otherwise
        // keep its old deadspace, and MashStepInfuseAmountTotal would go on adding it.
        step.SetDouble(MASHSTEP_CTX_DEADSPACE, stepDeadspace);
        const double infused = step.GetDouble(MASHSTEP_INFUSE_AMOUNT) + stepDeadspace;
        CalcProfileStep(step, context, first, water, infused, previousTemp);
        if (!IsDecoction(step))
            water += infused;
        previousTemp = step.GetDouble(MASHSTEP_STEP_TEMP);
        first = false;
    }
    return 0;
}

// With 1000 fl oz and later infusions of 100 and then 50, the third step finds 950 in the mash,
// the second finds 850, and the first is given 850 to add. Nothing is clamped: later infusions
// above the total make the first amount negative, which ErrorLine in ZYMashStep.cpp reports.
void CalcMashStepsBiab(KData& mash) {
    const MashContext context(mash);
    std::vector<KData> steps = ExistingSteps(mash);
    double remaining = mash.GetDouble(MASH_BIAB_MASH_VOL);
    // From the last step back: each later infusion comes out of the whole water.
    for (size_t i = steps.size(); i-- > 0;) {
        // The loop condition tests the index before lowering it, so the unsigned counter stops
        // after 0 and an empty list gets no pass.
        KData& step = steps[i];
        // biab_mash_vol is the whole water, so a deadspace left in the step is cleared rather than
        // added on top.
        step.SetDouble(MASHSTEP_CTX_DEADSPACE, 0);
        double waterInMash = 0;
        if (i == 0) {
            step.SetDouble(MASHSTEP_INFUSE_AMOUNT, remaining);
        } else {
            // Subtracting first turns remaining into the water present before this step.
            if (!IsDecoction(step))
                remaining -= step.GetDouble(MASHSTEP_INFUSE_AMOUNT);
            waterInMash = remaining;
        }
        const double previousTemp = i > 0 ? steps[i - 1].GetDouble(MASHSTEP_STEP_TEMP) : 0;
        FillStepContext(step, context, waterInMash, previousTemp);
        CalcProfileStep(step, context, i == 0, waterInMash, step.GetDouble(MASHSTEP_INFUSE_AMOUNT), previousTemp);
    }
}

void CalcMashStep(KData& step) {
    const double target = step.GetDouble(MASHSTEP_STEP_TEMP);
    if (step.GetInt(MASHSTEP_TYPE) != MASHSTEP_INFUSION) {
        // A decoction's volume stays as the last profile calculation left it, since the boil
        // temperature it depends on is not among the step's own fields.
        step.SetDouble(MASHSTEP_INFUSE_TEMP, target);
        return;
    }
    const double grainWeight = step.GetDouble(MASHSTEP_CTX_GRAIN_WEIGHT);
    const double tunWeight = step.GetDouble(MASHSTEP_CTX_TUN_WEIGHT);
    const double tunSpecificHeat = step.GetDouble(MASHSTEP_CTX_TUN_SPECIFIC_HEAT);
    const double tunCapacity = step.GetDouble(MASHSTEP_CTX_TUN_CAPACITY);
    const double previousTemp = step.GetDouble(MASHSTEP_PREV_STEP_TEMP);
    // The strike formula takes the amount with its deadspace, as CalcMashSteps does. A later step
    // has no deadspace of its own; what went in earlier is already part of ctx_tun_vol.
    const double temp = VIsZero(previousTemp)
                            ? Zymora::StrikeTemp(MashStepInfuseAmountTotal(step), target, grainWeight,
                                                 step.GetDouble(MASHSTEP_CTX_GRAIN_TEMP), tunWeight, tunSpecificHeat,
                                                 tunCapacity, step.GetDouble(MASHSTEP_CTX_TUN_TEMP))
                            : Zymora::StepInfusionTemp(step.GetDouble(MASHSTEP_INFUSE_AMOUNT), target,
                                                       step.GetDouble(MASHSTEP_CTX_TUN_VOL), previousTemp, grainWeight,
                                                       tunWeight, tunSpecificHeat, tunCapacity);
    step.SetDouble(MASHSTEP_INFUSE_TEMP, temp);
}

void SetMashGrainWeight(KData& mash, double newGrainWeight) {
    const double oldGrainWeight = mash.GetDouble(MASH_GRAIN_WEIGHT);
    // Both weights must be positive and different, or nothing changes, the stored weight included.
    // The old weight is also the divisor below.
    if (newGrainWeight > 0 && oldGrainWeight > 0 && newGrainWeight != oldGrainWeight) {
        // A brew-in-a-bag profile's water is biab_mash_vol, whatever the grain.
        if (!mash.GetInt(MASH_BIAB))
            for (KData& step : ExistingSteps(mash)) {
                // 320 fl oz on 160 oz of grain becomes 400 when the weight goes to 200. Amounts of
                // 0 or less stay as they are.
                const double amount = step.GetDouble(MASHSTEP_INFUSE_AMOUNT);
                if (amount > 0)
                    step.SetDouble(MASHSTEP_INFUSE_AMOUNT, amount / oldGrainWeight * newGrainWeight);
            }
        mash.SetDouble(MASH_GRAIN_WEIGHT, newGrainWeight);
    }
}

void ScaleMashToGrainWeight(KData& mash, double newGrainWeight) {
    SetMashGrainWeight(mash, newGrainWeight);
    // Read for its effect, not its value: the field's callback is CalcMashSteps. This happens even
    // when the weight did not change.
    mash.GetDouble(MASH_RECALC);
}

void PrepareNewMashStep(KData& mash, KData& step) {
    // The new step is not in the list yet, so the last step here is its predecessor and the total
    // infusion volume is the water it will find.
    const std::vector<KData> steps = ExistingSteps(mash);
    const double previousTemp = steps.empty() ? 0 : steps.back().GetDouble(MASHSTEP_STEP_TEMP);
    FillStepContext(step, MashContext(mash), MashTotalInfusionVolume(mash), previousTemp);
    const double deadspace = mash.GetDouble(MASH_DEADSPACE_ADJUST);
    step.SetDouble(MASHSTEP_CTX_DEADSPACE, steps.empty() && !VIsZero(deadspace) ? deadspace : 0);
    if (steps.empty() && mash.GetInt(MASH_BIAB))
        step.SetDouble(MASHSTEP_INFUSE_AMOUNT, mash.GetDouble(MASH_BIAB_MASH_VOL));
}

double MashTotalInfusionVolume(KData& mash) {
    double total = 0;
    for (const KData& step : ExistingSteps(mash))
        if (!IsDecoction(step))
            total += step.GetDouble(MASHSTEP_INFUSE_AMOUNT_TOTAL);
    return total;
}

double MashTunVolNeeded(KData& mash) {
    return MashTotalInfusionVolume(mash) + Zymora::GrainVolume(mash.GetDouble(MASH_GRAIN_WEIGHT));
}

// Counts list items, so one that ExistingSteps passes over is still included.
int MashNumSteps(KData& mash) { return StepList(mash).GetItemCount(); }

double MashStepInfuseAmountTotal(KData& step) {
    return step.GetDouble(MASHSTEP_INFUSE_AMOUNT) + step.GetDouble(MASHSTEP_CTX_DEADSPACE);
}
