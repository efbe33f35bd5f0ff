/*
 * Checks how a mash profile passes its grain, tun and water figures down to its steps, and which
 * temperature or volume each step gets from them. A test sets profile fields, adds steps and then
 * calls Recalc, which rewrites the step records; the handles that AddStep returned show the
 * results. Many expected values come from calling the Zymora formulas directly, so a failure there
 * points to the inputs chosen for a formula more than to its arithmetic.
 */
#include <gtest/gtest.h>

#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/records/ZYMashCalc.h"
#include "support/MashFixture.h"
#include "support/RecordingErrorSink.h"

namespace {

// Each test starts from a new profile, and the expected numbers lean on its defaults: 160 of
// grain, a tun of volume 640, weight 160 and specific heat 0.3, and 72 for both grain and tun
// temperature.
class MashCalcTest : public MashFixture {
protected:
    MashCalcTest() : mash(NewRecord(TABLE_MASH)) {}

    // Reading this field is what runs the calculation over the steps. The value is 0 even for a
    // profile without a step list, so a test has to look at the steps to learn what happened.
    void Recalc() { EXPECT_EQ(mash.GetDouble(MASH_RECALC), 0); }

    // The strike temperature of the profile's grain and tun for a first step.
    double Strike(double water, double target, double tunWeight) {
        // Water and tun weight are parameters because the calculation may not use the profile's
        // plain figures: the water can include the deadspace, and the tun weight can be 0.
        return Zymora::StrikeTemp(water, target, mash.GetDouble(MASH_GRAIN_WEIGHT), mash.GetDouble(MASH_GRAIN_TEMP),
                                  tunWeight, mash.GetDouble(MASH_TUN_SPECIFIC_HEAT), mash.GetDouble(MASH_TUN_VOL),
                                  mash.GetDouble(MASH_TUN_TEMP));
    }

    KData mash;
};

}  // namespace

TEST_F(MashCalcTest, InfusionWithoutWaterNeedsNoHotterWater) {
    KData step = AddStep(mash, MASHSTEP_INFUSION, 154, 0);
    Recalc();
    // With no water there is nothing to heat above the target, so the result is the step
    // temperature itself.
    EXPECT_EQ(step.GetDouble(MASHSTEP_INFUSE_TEMP), 154);
    EXPECT_EQ(step.GetDouble(MASHSTEP_DECOCTION_AMT), 0);
}

TEST_F(MashCalcTest, StepsGetTheProfileAsTheirContext) {
    // All four values differ from the defaults, so a context field that was not filled from the
    // profile cannot pass by chance.
    mash.SetDouble(MASH_GRAIN_TEMP, 65);
    mash.SetDouble(MASH_TUN_TEMP, 70);
    mash.SetDouble(MASH_TUN_VOL, 800);
    mash.SetDouble(MASH_TUN_SPECIFIC_HEAT, 0.12);
    KData first = AddStep(mash, MASHSTEP_INFUSION, 122, 320);
    KData second = AddStep(mash, MASHSTEP_INFUSION, 154, 160);
    KData third = AddStep(mash, MASHSTEP_DECOCTION, 168);
    Recalc();
    for (const KData& step : {first, second, third}) {
        EXPECT_EQ(step.GetDouble(MASHSTEP_CTX_GRAIN_WEIGHT), 160);
        EXPECT_EQ(step.GetDouble(MASHSTEP_CTX_GRAIN_TEMP), 65);
        EXPECT_EQ(step.GetDouble(MASHSTEP_CTX_TUN_TEMP), 70);
        EXPECT_EQ(step.GetDouble(MASHSTEP_CTX_TUN_CAPACITY), 800);
        EXPECT_EQ(step.GetDouble(MASHSTEP_CTX_TUN_SPECIFIC_HEAT), 0.12);
        EXPECT_EQ(step.GetDouble(MASHSTEP_CTX_TUN_WEIGHT), 160);
    }
    // The tun volume holds the water of earlier steps only: 0, then 320, then 320 + 160 = 480. The
    // previous temperature moves along in the same way, with 0 for no earlier step.
    EXPECT_EQ(first.GetDouble(MASHSTEP_CTX_TUN_VOL), 0);
    EXPECT_EQ(second.GetDouble(MASHSTEP_CTX_TUN_VOL), 320);
    EXPECT_EQ(third.GetDouble(MASHSTEP_CTX_TUN_VOL), 480);
    EXPECT_EQ(first.GetDouble(MASHSTEP_PREV_STEP_TEMP), 0);
    EXPECT_EQ(second.GetDouble(MASHSTEP_PREV_STEP_TEMP), 122);
    EXPECT_EQ(third.GetDouble(MASHSTEP_PREV_STEP_TEMP), 154);

    EXPECT_DOUBLE_EQ(first.GetDouble(MASHSTEP_INFUSE_TEMP), Strike(320, 122, 160));
    EXPECT_DOUBLE_EQ(second.GetDouble(MASHSTEP_INFUSE_TEMP),
                     Zymora::StepInfusionTemp(160, 154, 320, 122, 160, 160, 0.12, 800));
    EXPECT_DOUBLE_EQ(third.GetDouble(MASHSTEP_DECOCTION_AMT),
                     Zymora::DecoctionVolume(168, 480, 154, 160, 160, 0.12, 800, 212));
    EXPECT_GT(third.GetDouble(MASHSTEP_DECOCTION_AMT), 0);
    EXPECT_EQ(third.GetDouble(MASHSTEP_INFUSE_TEMP), 0);

    // Each step's form recalculates it from its context alone, to the same result.
    for (KData step : {first, second}) {
        const double fromProfile = step.GetDouble(MASHSTEP_INFUSE_TEMP);
        // Cleared first, so that the old result cannot pass for a new one.
        step.SetDouble(MASHSTEP_INFUSE_TEMP, 0);
        CalcMashStep(step);
        EXPECT_DOUBLE_EQ(step.GetDouble(MASHSTEP_INFUSE_TEMP), fromProfile);
    }
    // Calculated alone, a decoction gets its step temperature as the infusion temperature, where
    // the profile's calculation leaves 0.
    CalcMashStep(third);
    EXPECT_EQ(third.GetDouble(MASHSTEP_INFUSE_TEMP), 168);
}

TEST_F(MashCalcTest, DeadspaceGoesWithTheFirstInfusion) {
    mash.SetDouble(MASH_DEADSPACE_ADJUST, 32);
    KData first = AddStep(mash, MASHSTEP_INFUSION, 154, 480);
    KData second = AddStep(mash, MASHSTEP_TEMPERATURE, 168, 0);
    Recalc();
    // The deadspace is filled once, with the first infusion: 480 + 32 = 512, and the strike
    // temperature is worked out for all 512. The next step finds that 512 in the tun, so giving it
    // a deadspace too would count the 32 twice.
    EXPECT_EQ(first.GetDouble(MASHSTEP_CTX_DEADSPACE), 32);
    EXPECT_EQ(first.GetDouble(MASHSTEP_INFUSE_AMOUNT_TOTAL), 512);
    EXPECT_DOUBLE_EQ(first.GetDouble(MASHSTEP_INFUSE_TEMP), Strike(512, 154, 160));
    EXPECT_EQ(mash.GetDouble(MASH_TOTAL_INFUSION_VOLUME), 512);
    EXPECT_EQ(second.GetDouble(MASHSTEP_CTX_TUN_VOL), 512);
    EXPECT_EQ(second.GetDouble(MASHSTEP_CTX_DEADSPACE), 0);

    // A deadspace that counts as zero is none.
    mash.SetDouble(MASH_DEADSPACE_ADJUST, 0.0005);
    Recalc();
    EXPECT_EQ(first.GetDouble(MASHSTEP_CTX_DEADSPACE), 0);
    EXPECT_EQ(mash.GetDouble(MASH_TOTAL_INFUSION_VOLUME), 480);
}

TEST_F(MashCalcTest, DecoctionsAndTemperatureStepsByPlace) {
    KData first = AddStep(mash, MASHSTEP_DECOCTION, 122, 400);
    KData heat = AddStep(mash, MASHSTEP_TEMPERATURE, 140, 80);
    // Marker values: the calculation must leave both results of a Temperature step as it found
    // them.
    heat.SetDouble(MASHSTEP_INFUSE_TEMP, 99);
    heat.SetDouble(MASHSTEP_DECOCTION_AMT, 7);
    KData later = AddStep(mash, MASHSTEP_DECOCTION, 154, 1000);
    KData last = AddStep(mash, MASHSTEP_INFUSION, 168, 100);
    Recalc();
    // A decoction in first place is the strike infusion.
    EXPECT_DOUBLE_EQ(first.GetDouble(MASHSTEP_INFUSE_TEMP), Strike(400, 122, 160));
    EXPECT_EQ(first.GetDouble(MASHSTEP_DECOCTION_AMT), 0);
    // ... whose water does not count, while a Temperature step's does.
    EXPECT_EQ(heat.GetDouble(MASHSTEP_CTX_TUN_VOL), 0);
    EXPECT_EQ(heat.GetDouble(MASHSTEP_INFUSE_TEMP), 99);
    EXPECT_EQ(heat.GetDouble(MASHSTEP_DECOCTION_AMT), 7);
    // The first decoction's 400 was left out, so only the heating step's 80 is in the tun here.
    // This decoction's 1000 adds nothing either, so the last infusion also finds 80, and the total
    // is 80 + 100 = 180.
    EXPECT_EQ(later.GetDouble(MASHSTEP_CTX_TUN_VOL), 80);
    EXPECT_EQ(later.GetDouble(MASHSTEP_INFUSE_TEMP), 0);
    EXPECT_GT(later.GetDouble(MASHSTEP_DECOCTION_AMT), 0);
    EXPECT_EQ(last.GetDouble(MASHSTEP_CTX_TUN_VOL), 80);
    EXPECT_EQ(mash.GetDouble(MASH_TOTAL_INFUSION_VOLUME), 180);
}

TEST_F(MashCalcTest, ProfileIgnoringTheEquipmentLeavesTheTunOut) {
    mash.SetInt(MASH_EQUIP_ADJUST, 0);
    KData first = AddStep(mash, MASHSTEP_INFUSION, 154, 480);
    KData second = AddStep(mash, MASHSTEP_INFUSION, 168, 200);
    Recalc();
    EXPECT_EQ(first.GetDouble(MASHSTEP_CTX_TUN_WEIGHT), 0);
    EXPECT_EQ(second.GetDouble(MASHSTEP_CTX_TUN_WEIGHT), 0);
    EXPECT_DOUBLE_EQ(first.GetDouble(MASHSTEP_INFUSE_TEMP), Strike(480, 154, 0));
    // The tun at 72 is colder than the target, so counting its weight has to ask for hotter water.
    EXPECT_LT(first.GetDouble(MASHSTEP_INFUSE_TEMP), Strike(480, 154, 160));
}

TEST_F(MashCalcTest, BrewInABagPutsAllWaterInFirst) {
    mash.SetInt(MASH_BIAB, 1);
    mash.SetDouble(MASH_BIAB_MASH_VOL, 1000);
    // Set to show that a bag profile ignores it: the total stays 1000, not 1032.
    mash.SetDouble(MASH_DEADSPACE_ADJUST, 32);
    KData first = AddStep(mash, MASHSTEP_INFUSION, 122, 0);
    KData second = AddStep(mash, MASHSTEP_INFUSION, 154, 120);
    KData decoction = AddStep(mash, MASHSTEP_DECOCTION, 160, 500);
    KData third = AddStep(mash, MASHSTEP_TEMPERATURE, 168, 80);
    Recalc();
    // The first step takes what the later ones do not bring: 1000 - 120 - 80 = 800. The
    // decoction's 500 is not taken off, because it moves mash and adds no water.
    EXPECT_EQ(first.GetDouble(MASHSTEP_INFUSE_AMOUNT), 800);
    EXPECT_EQ(first.GetDouble(MASHSTEP_CTX_TUN_VOL), 0);
    EXPECT_EQ(second.GetDouble(MASHSTEP_CTX_TUN_VOL), 800);
    EXPECT_EQ(decoction.GetDouble(MASHSTEP_CTX_TUN_VOL), 920);
    EXPECT_EQ(third.GetDouble(MASHSTEP_CTX_TUN_VOL), 920);
    for (const KData& step : {first, second, decoction, third})
        EXPECT_EQ(step.GetDouble(MASHSTEP_CTX_DEADSPACE), 0);
    EXPECT_DOUBLE_EQ(first.GetDouble(MASHSTEP_INFUSE_TEMP), Strike(800, 122, 160));
    EXPECT_DOUBLE_EQ(second.GetDouble(MASHSTEP_INFUSE_TEMP),
                     Zymora::StepInfusionTemp(120, 154, 800, 122, 160, 160, 0.3, 640));
    EXPECT_DOUBLE_EQ(decoction.GetDouble(MASHSTEP_DECOCTION_AMT),
                     Zymora::DecoctionVolume(160, 920, 154, 160, 160, 0.3, 640, 212));
    EXPECT_EQ(mash.GetDouble(MASH_TOTAL_INFUSION_VOLUME), 1000);
}

TEST_F(MashCalcTest, ScalingKeepsTheWaterToGrainRatio) {
    KData first = AddStep(mash, MASHSTEP_INFUSION, 122, 400);
    KData second = AddStep(mash, MASHSTEP_INFUSION, 154, 160);
    KData negative = AddStep(mash, MASHSTEP_INFUSION, 160, -10);
    KData dry = AddStep(mash, MASHSTEP_TEMPERATURE, 168, 0);
    ScaleMashToGrainWeight(mash, 320);
    EXPECT_EQ(mash.GetDouble(MASH_GRAIN_WEIGHT), 320);
    // Twice the grain gives twice the water, 400 to 800 and 160 to 320. Amounts of zero or less
    // are not scaled, so -10 does not become -20.
    EXPECT_EQ(first.GetDouble(MASHSTEP_INFUSE_AMOUNT), 800);
    EXPECT_EQ(second.GetDouble(MASHSTEP_INFUSE_AMOUNT), 320);
    EXPECT_EQ(negative.GetDouble(MASHSTEP_INFUSE_AMOUNT), -10);
    EXPECT_EQ(dry.GetDouble(MASHSTEP_INFUSE_AMOUNT), 0);
    // The steps were recalculated for the new weight.
    EXPECT_EQ(first.GetDouble(MASHSTEP_CTX_GRAIN_WEIGHT), 320);

    // Nothing to scale from or to: only recalculated.
    for (double weight : {0.0, -5.0, 320.0}) {
        ScaleMashToGrainWeight(mash, weight);
        EXPECT_EQ(mash.GetDouble(MASH_GRAIN_WEIGHT), 320) << weight;
        EXPECT_EQ(first.GetDouble(MASHSTEP_INFUSE_AMOUNT), 800) << weight;
    }
    mash.SetDouble(MASH_GRAIN_WEIGHT, 0);
    ScaleMashToGrainWeight(mash, 160);
    // Without an old weight there is no ratio to keep, so the new weight is not taken over. The
    // steps are still recalculated, which brings their context weight from 320 down to 0.
    EXPECT_EQ(mash.GetDouble(MASH_GRAIN_WEIGHT), 0);
    EXPECT_EQ(first.GetDouble(MASHSTEP_CTX_GRAIN_WEIGHT), 0);

    // A brew-in-a-bag profile takes the weight but keeps its water.
    KData bag = NewRecord(TABLE_MASH);
    bag.SetInt(MASH_BIAB, 1);
    KData only = AddStep(bag, MASHSTEP_INFUSION, 154, 0);
    ScaleMashToGrainWeight(bag, 320);
    EXPECT_EQ(bag.GetDouble(MASH_GRAIN_WEIGHT), 320);
    // This is the default bag volume, put in by the recalculation. Scaling it as well would have
    // given 1280.
    EXPECT_EQ(only.GetDouble(MASHSTEP_INFUSE_AMOUNT), 640);
}

TEST_F(MashCalcTest, TunVolumeNeededHoldsWaterAndGrain) {
    AddStep(mash, MASHSTEP_INFUSION, 154, 480);
    AddStep(mash, MASHSTEP_INFUSION, 168, 160);
    Recalc();
    EXPECT_EQ(mash.GetDouble(MASH_TOTAL_INFUSION_VOLUME), 640);
    // The 640 of water plus 100 for the 160 of grain, or 0.625 of volume for each unit of grain
    // weight.
    EXPECT_NEAR(mash.GetDouble(MASH_TUN_VOL_NEEDED), 740, 0.01);
    EXPECT_EQ(mash.GetInt(MASH_NUM_STEPS), 2);
}

TEST_F(MashCalcTest, StepsWhoseRecordIsMissingArePassedOver) {
    // The missing record is in first place, so going by list position would leave no step with the
    // strike role. The first step that exists takes it, deadspace included: 320 + 16 = 336.
    AddMissingStep(mash);
    KData first = AddStep(mash, MASHSTEP_INFUSION, 122, 320);
    AddMissingStep(mash);
    KData second = AddStep(mash, MASHSTEP_INFUSION, 154, 160);
    mash.SetDouble(MASH_DEADSPACE_ADJUST, 16);
    Recalc();
    EXPECT_EQ(first.GetDouble(MASHSTEP_CTX_DEADSPACE), 16);
    EXPECT_DOUBLE_EQ(first.GetDouble(MASHSTEP_INFUSE_TEMP), Strike(336, 122, 160));
    EXPECT_EQ(second.GetDouble(MASHSTEP_PREV_STEP_TEMP), 122);
    EXPECT_EQ(second.GetDouble(MASHSTEP_CTX_TUN_VOL), 336);
    EXPECT_EQ(mash.GetDouble(MASH_TOTAL_INFUSION_VOLUME), 496);
    // The count is of list entries, so it includes the two missing ones that the volumes pass
    // over.
    EXPECT_EQ(mash.GetInt(MASH_NUM_STEPS), 4);

    mash.SetInt(MASH_BIAB, 1);
    Recalc();
    // The default bag volume less the second step's water, 640 - 160; the deadspace of 16 no
    // longer plays a part.
    EXPECT_EQ(first.GetDouble(MASHSTEP_INFUSE_AMOUNT), 480);
    ScaleMashToGrainWeight(mash, 320);
    EXPECT_EQ(mash.GetDouble(MASH_GRAIN_WEIGHT), 320);
}

TEST_F(MashCalcTest, ProfileWithoutAStepListIsReportedAndChangesNothing) {
    AddStep(mash, MASHSTEP_INFUSION, 154, 480);
    const int listId = mash.GetInt(MASH_STEPS);
    mash.SetInt(MASH_STEPS, 0);
    {
        ExpectReports reports;
        EXPECT_EQ(mash.GetInt(MASH_NUM_STEPS), 0);
        EXPECT_EQ(mash.GetDouble(MASH_TOTAL_INFUSION_VOLUME), 0);
        Recalc();
        // Three reads, three reports: the count, the total and the recalculation, each still
        // giving 0.
        EXPECT_EQ(reports.Asserts(), 3);
    }
    mash.SetInt(MASH_STEPS, listId);
}

TEST_F(MashCalcTest, NewStepContinuesTheProfile) {
    mash.SetDouble(MASH_DEADSPACE_ADJUST, 32);
    mash.SetDouble(MASH_GRAIN_TEMP, 68);
    KData first = NewRecord(TABLE_MASH_STEP);
    // The step is not in the list; it is filled as if it came after the last one. In an empty
    // profile that makes it the first, so it gets the deadspace.
    PrepareNewMashStep(mash, first);
    EXPECT_EQ(first.GetDouble(MASHSTEP_PREV_STEP_TEMP), 0);
    EXPECT_EQ(first.GetDouble(MASHSTEP_CTX_DEADSPACE), 32);
    EXPECT_EQ(first.GetDouble(MASHSTEP_CTX_TUN_VOL), 0);
    EXPECT_EQ(first.GetDouble(MASHSTEP_CTX_GRAIN_TEMP), 68);
    EXPECT_EQ(first.GetDouble(MASHSTEP_INFUSE_AMOUNT), 0);
    first.Delete();

    AddStep(mash, MASHSTEP_INFUSION, 122, 320);
    Recalc();
    KData next = NewRecord(TABLE_MASH_STEP);
    PrepareNewMashStep(mash, next);
    EXPECT_EQ(next.GetDouble(MASHSTEP_PREV_STEP_TEMP), 122);
    EXPECT_EQ(next.GetDouble(MASHSTEP_CTX_DEADSPACE), 0);
    // The 320 of the step ahead and the deadspace of 32 that went in with it.
    EXPECT_EQ(next.GetDouble(MASHSTEP_CTX_TUN_VOL), 352);
    EXPECT_EQ(next.GetDouble(MASHSTEP_CTX_TUN_WEIGHT), 160);
    next.Delete();

    KData bag = NewRecord(TABLE_MASH);
    bag.SetInt(MASH_BIAB, 1);
    bag.SetInt(MASH_EQUIP_ADJUST, 0);
    KData bagStep = NewRecord(TABLE_MASH_STEP);
    PrepareNewMashStep(bag, bagStep);
    EXPECT_EQ(bagStep.GetDouble(MASHSTEP_INFUSE_AMOUNT), 640);
    EXPECT_EQ(bagStep.GetDouble(MASHSTEP_CTX_TUN_WEIGHT), 0);
}
