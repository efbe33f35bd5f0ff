/*
 * Works out the brew day's volumes as a chain of computed fields and splits the sparge water into
 * batches. The callbacks read one another through the recipe's fields: grain absorption feeds the
 * mash, sparge and available water, and the sparge volume feeds the total. A new figure must not
 * close that chain into a circle. CalcSpargeStepVolume takes its water from the same fields and
 * leaves even batches to EvenSpargeStep, unless the first runnings are drained alone.
 */
#include "Zymora2/recipe/ZYRecipeVolumes.h"

#include <algorithm>
#include <cmath>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr double kMostEvenBatches = 10;

double GrainAbsorption(KData& recipe) {
    const int option = recipe.GetInt(RECIPE_BIAB) ? OPT_GRAIN_ABSORPTION_BIAB : OPT_GRAIN_ABSORPTION;
    return recipe.GetDouble(RECIPE_MASH_GRAIN_WEIGHT) * VOptionDouble(option);
}

double BiabMashVolume(KData& recipe) {
    return recipe.GetDouble(RECIPE_BOIL_SIZE) + recipe.GetDouble(RECIPE_TUN_DEADSPACE) -
           recipe.GetDouble(RECIPE_TOP_UP_KETTLE) + recipe.GetDouble(RECIPE_GRAIN_ABSORB);
}

double SpargeVolume(KData& recipe) {
    const KData equipment(recipe.GetDb(), recipe.GetInt(RECIPE_EQUIPMENT));
    if (!equipment.IsValid()) {
        VASSERT(false);
        return 0;
    }
    // The top-up and deadspace come from the equipment record here, while the other figures read
    // the recipe's own fields. For a boil of 960, 60 absorbed, 128 top-up, 32 deadspace and 480 of
    // mash water, the sparge is 960 + 60 - 128 + 32 - 480 = 444.
    return recipe.GetDouble(RECIPE_BOIL_SIZE) + recipe.GetDouble(RECIPE_GRAIN_ABSORB) -
           equipment.GetDouble(EQUIP_TOP_UP_KETTLE) + equipment.GetDouble(EQUIP_LAUTER_DEADSPACE) -
           recipe.GetDouble(RECIPE_MASH_TOTAL_WATER);
}

double TotalWater(KData& recipe) {
    return recipe.GetDouble(RECIPE_MASH_TOTAL_WATER) + recipe.GetDouble(RECIPE_SPARGE_VOLUME) +
           recipe.GetDouble(RECIPE_TOP_UP_KETTLE) + recipe.GetDouble(RECIPE_TOP_UP);
}

double MashWaterAvailable(KData& recipe) {
    return recipe.GetDouble(RECIPE_MASH_TOTAL_WATER) - recipe.GetDouble(RECIPE_GRAIN_ABSORB);
}

double PostBoilVolume(KData& recipe) { return recipe.GetDouble(RECIPE_BOIL_SIZE) - recipe.GetDouble(RECIPE_BOIL_OFF); }

double BottlingVolume(KData& recipe) {
    const double starter = recipe.GetInt(RECIPE_ADD_STARTER_VOLUME) ? recipe.GetDouble(RECIPE_STARTER_SIZE) : 0;
    return recipe.GetDouble(RECIPE_BATCH_SIZE) + starter - recipe.GetDouble(RECIPE_FERMENTER_LOSS);
}

// One step of even batches when the first runnings are not drained alone:
// the sparge water and the first runnings split into as few equal batches
// as fit, the first batch being topped up from the runnings.
double EvenSpargeStep(int step, double water, double firstRunnings, double room, double capacity, bool& drainOnly) {
    // Past a first batch that overflowed the room, the runnings no longer count.
    const bool waterOnly = step > 0 && room < 0;
    // The runnings count as part of the first batch, so two batches share water and runnings.
    // Water 900, runnings 300 and capacity 450 give 600, too much for the tun; three batches give
    // 400. Step 0 then adds 100, steps 1 and 2 add 400 each, and step 3 answers 0.
    double batch = waterOnly ? water : (water + firstRunnings) / 2;
    double batches = 2;
    if (batch > capacity) {
        double t = 2;
        do {
            t += 1;
            // With water alone, the drained runnings take the place of the first batch, which
            // leaves t - 1 batches for the water. The count stops at 10 even if a batch is still
            // above the capacity.
            batch = waterOnly ? water / (t - 1) : (water + firstRunnings) / t;
        } while (batch > capacity && t < kMostEvenBatches);
        batches = std::floor(t + 0.3);
    }
    if (step > 0)
        return step < batches ? batch : 0;
    // The runnings are already in the tun, so step 0 adds only what they lack of an even share.
    // Runnings of 500 against a share of 400 leave nothing to add, and the step just drains.
    batch -= firstRunnings;
    if (batch < 0) {
        drainOnly = true;
        return firstRunnings;
    }
    return batch;
}

void AddVolumeFigure(KSchema* schema, int id, const char* name, KComputedDoubleFn callback, int flags) {
    schema->AddComputedDouble(id, name, callback, flags);
    SetVolumeUnits(schema, id, OPT_UNIT_VOLUME);
}

}  // namespace

// Every call works the plan out anew from the step number and stores nothing, so steps can be
// asked for in any order.
double CalcSpargeStepVolume(const KData& recipe, const KData& mash, int step, bool& drainOnly) {
    drainOnly = false;
    const double absorbed = recipe.GetDouble(RECIPE_GRAIN_ABSORB);
    const double tunShare = mash.GetDouble(MASH_BATCH_SPARGE_PCT) * recipe.GetDouble(RECIPE_TUN_VOL) / 100;
    double capacity = tunShare - Zymora::GrainVolume(mash.GetDouble(MASH_GRAIN_WEIGHT)) - absorbed;
    // When grain and absorbed water take more than the tun's share, the whole share serves as
    // capacity instead of a negative one.
    if (capacity < 0)
        capacity = tunShare;
    const double firstRunnings = mash.GetDouble(MASH_TOTAL_INFUSION_VOLUME) - absorbed;
    const double room = capacity - firstRunnings;
    const bool drainFirst = mash.GetInt(MASH_BATCH_DRAIN_FIRST) != 0;
    const bool even = mash.GetInt(MASH_EVEN_BATCH_SPARGE) != 0;
    if (step == 0 && (room <= 0 || drainFirst)) {
        drainOnly = true;
        return firstRunnings;
    }
    double water = std::max(recipe.GetDouble(RECIPE_SPARGE_VOLUME), 0.0);
    if (even && !drainFirst)
        return EvenSpargeStep(step, water, firstRunnings, room, capacity, drainOnly);

    const double roomLeft = std::max(room, 0.0);
    if (step == 0)
        return std::min(roomLeft, water);
    if (!drainFirst && !even)
        water -= roomLeft;  // the first addition filled the room above the runnings
    if (even) {
        // Even batches after a separate drain: 700 over a capacity of 400 gives floor(1.75 + 0.99)
        // = 2 batches of 350. Adding 0.99 instead of 1 keeps an exact fit from gaining a batch.
        // Without water the count is 0, and the step test then keeps the division from being
        // reached.
        const double batches = std::floor(water / (capacity > 0 ? capacity : 1) + 0.99);
        return step <= batches ? water / batches : 0;
    }
    // Full batches until the water runs out. With 700 of water, capacity 400 and room for 100,
    // step 0 adds 100, step 1 adds 400, step 2 the last 200, and step 3 finds 800 already planned
    // against 600 and answers 0.
    const double before = (step - 1) * capacity;
    if (before > water)
        return 0;
    return std::min(water - before, capacity);
}

void DeclareRecipeVolumeFields(KSchema* recipe) {
    AddVolumeFigure(recipe, RECIPE_GRAIN_ABSORB, "grain_absorb", GrainAbsorption, 0);
    AddVolumeFigure(recipe, RECIPE_BIAB_MASH_VOL, "biab_mash_vol", BiabMashVolume, 0);
    AddVolumeFigure(recipe, RECIPE_SPARGE_VOLUME, "sparge_volume", SpargeVolume, KF_UNITS);
    recipe->SetIconCallback(RECIPE_SPARGE_VOLUME, Zymora::CheckVolume);
    AddVolumeFigure(recipe, RECIPE_TOTAL_WATER, "total_water", TotalWater, KF_UNITS);
    AddVolumeFigure(recipe, RECIPE_MASH_WATER_AVAILABLE, "mash_water_available", MashWaterAvailable, KF_UNITS);
    AddVolumeFigure(recipe, RECIPE_POST_BOIL_VOLUME, "post_boil_volume", PostBoilVolume, KF_UNITS);
    AddVolumeFigure(recipe, RECIPE_BOTTLING_VOLUME, "bottling_volume", BottlingVolume, KF_UNITS);
}
