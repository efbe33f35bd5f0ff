/*
 * Checks how one step up or down changes an ingredient's amount or time. For amounts the caller
 * passes the signed step, whose size per kind comes from IngredientAmountStep. For times it passes
 * just a direction, and the record's kind and its use or type decide which field moves and how
 * far. Neither value goes below zero.
 */
#include <gtest/gtest.h>

#include "Zymora2/recipe/ZYIngredientSteps.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYWater.h"
#include "support/RecipeFixture.h"

namespace {

class IngredientSteps : public RecipeFixture {};

}  // namespace

TEST_F(IngredientSteps, EachKindStepsItsAmountByItsOptionAndNeverBelowNothing) {
    const struct {
        int tableId;
        double step;
    } kinds[] = {
        {TABLE_HOPS, 0.25}, {TABLE_GRAIN, 4}, {TABLE_MISC, 0.25}, {TABLE_WATER, 64}, {TABLE_YEAST, 1}, {TABLE_STYLE, 1},
    };
    for (const auto& kind : kinds)
        EXPECT_DOUBLE_EQ(IngredientAmountStep(NewRecord(kind.tableId)), kind.step) << kind.tableId;

    // A step past zero is held there, so 0.5 - 1 gives 0. The tiny rest of 1.0005 - 1 also becomes
    // 0, so no trace of an amount stays behind.
    const struct {
        double amount, step, result;
    } cases[] = {
        {0.5, -1, 0}, {0, 1, 1}, {1.0005, -1, 0}, {2, -1, 1}, {160, 4, 164},
    };
    for (const auto& c : cases) {
        KData grain = NewRecord(TABLE_GRAIN);
        grain.SetDouble(GRAIN_AMOUNT, c.amount);
        ASSERT_TRUE(StepIngredientAmount(grain, c.step));
        EXPECT_DOUBLE_EQ(grain.GetDouble(GRAIN_AMOUNT), c.result) << c.amount << " + " << c.step;
    }
    // A handle without a record has no amount to step, and the answer says so.
    KData none;
    EXPECT_FALSE(StepIngredientAmount(none, 1));
}

TEST_F(IngredientSteps, EachKindStepsItsOwnTime) {
    const struct {
        const char* what;
        int tableId;
        int kindField, kind;  // the use or type that decides
        int timeField;
        double time;
        int direction;
        // Tells whether the kind has a time to step, not whether it changed: plain grain answers
        // true and stays at 15, while water and yeast answer false.
        bool answer;
        // Minutes move by 5 and days by 1. A boil hop at 3 minutes stops at 0 instead of reaching
        // -2, and one at 60 may go on to 65.
        double result;
    } cases[] = {
        {"boil hop at 3 min, minus", TABLE_HOPS, HOP_USE, HOPUSE_BOIL, HOP_BOIL_TIME, 3, -1, true, 0},
        {"boil hop at 60 min, plus", TABLE_HOPS, HOP_USE, HOPUSE_BOIL, HOP_BOIL_TIME, 60, 1, true, 65},
        {"dry hop at 0 days, minus", TABLE_HOPS, HOP_USE, HOPUSE_DRY_HOP, HOP_DRY_HOP_TIME, 0, -1, true, 0},
        {"dry hop at 3 days, plus", TABLE_HOPS, HOP_USE, HOPUSE_DRY_HOP, HOP_DRY_HOP_TIME, 3, 1, true, 4},
        {"extract at 15 min, plus", TABLE_GRAIN, GRAIN_TYPE, GRAINTYPE_EXTRACT, GRAIN_EXTRACT_BOIL_TIME, 15, 1, true,
         20},
        {"sugar at 15 min, minus", TABLE_GRAIN, GRAIN_TYPE, GRAINTYPE_SUGAR, GRAIN_EXTRACT_BOIL_TIME, 15, -1, true, 10},
        {"dry extract at 0, plus", TABLE_GRAIN, GRAIN_TYPE, GRAINTYPE_DRY_EXTRACT, GRAIN_EXTRACT_BOIL_TIME, 0, 1, true,
         5},
        {"grain unchanged", TABLE_GRAIN, GRAIN_TYPE, GRAINTYPE_GRAIN, GRAIN_EXTRACT_BOIL_TIME, 15, 1, true, 15},
        {"misc in the boil at 10, plus", TABLE_MISC, MISC_USE, MISCUSE_BOIL, MISC_TIME, 10, 1, true, 15},
        {"misc in the mash at 10, minus", TABLE_MISC, MISC_USE, MISCUSE_MASH, MISC_TIME, 10, -1, true, 5},
        {"misc in the primary at 2, plus", TABLE_MISC, MISC_USE, MISCUSE_PRIMARY, MISC_TIME, 2, 1, true, 3},
        {"misc at bottling at 0, minus", TABLE_MISC, MISC_USE, MISCUSE_BOTTLING, MISC_TIME, 0, -1, true, 0},
        {"water", TABLE_WATER, WATER_GYPSUM, 0, WATER_AMOUNT_VOLUME, 640, 1, false, 640},
        {"yeast", TABLE_YEAST, YEAST_FORM, YEAST_LIQUID, YEAST_PACKAGE_COUNT, 1, 1, false, 1},
    };
    for (const auto& c : cases) {
        KData item = NewRecord(c.tableId);
        item.SetInt(c.kindField, c.kind);
        item.SetDouble(c.timeField, c.time);
        // Copied after the set-up, so the comparison below covers the whole record and not just
        // the time field.
        KData before(&db, item.Duplicate());
        EXPECT_EQ(StepIngredientTime(item, c.direction), c.answer) << c.what;
        EXPECT_DOUBLE_EQ(item.GetDouble(c.timeField), c.result) << c.what;
        if (!c.answer) {
            EXPECT_TRUE(item.IsEqual(before)) << c.what << " changes nothing";
        }
        before.Delete();
    }
}
