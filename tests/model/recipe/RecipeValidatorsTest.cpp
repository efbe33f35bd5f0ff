/*
 * Pins which check function hangs on which table field, then exercises the one check that compares
 * two volumes. The first test walks a table of expected attachments, finds the schema by table id
 * and the field by field id, and compares the stored callback pointer without calling it. The
 * second builds the R1 recipe, varies the tun and the infusion of the first mash step, and calls
 * the tun check directly for both tun fields. The recipe's computed needed volume supplies the
 * boundary, so the cases follow the recipe rather than a fixed number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VLib/core/data/KDb.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYValidation.h"
#include "Zymora2/recipe/ZYStyleChecks.h"
#include "Zymora2/recipe/ZYTunVolumeCheck.h"
#include "Zymora2/records/ZYNotes.h"
#include "support/RecipeFixture.h"

// The validators attached to the recipe's and the record tables' fields.
using RecipeValidators = RecipeFixture;

// Field ids are looked up within their table, because one id can occur in several: 8179 is
// expected with the weight check under both TABLE_GRAIN and TABLE_HOPS. A field moved to another
// check needs its id moved to the matching row here.
TEST_F(RecipeValidators, EveryFieldCarriesTheValidatorOfItsKind) {
    struct Attachment {
        const char* validator;
        KIconFn check;
        int tableId;
        std::vector<int> fieldIds;
    };
    const Attachment attachments[] = {
        {"gravity", Zymora::CheckGravity, TABLE_RECIPE, {7186, 7187, 7188, 7221, 7262, 8058, 8129, 8130}},
        {"temperature", Zymora::CheckTemperature, TABLE_AGE, {7309, 7311, 7313, 7315, 7316, 8485, 8486, 8487}},
        {"temperature", Zymora::CheckTemperature, TABLE_CARBONATION, {7296}},
        {"temperature", Zymora::CheckTemperature, TABLE_MASH_STEP, {7128, 7131}},
        {"temperature", Zymora::CheckTemperature, TABLE_MASH, {7146, 7147, 7148, 7151}},
        {"weight", Zymora::CheckWeight, TABLE_EQUIPMENT, {7088}},
        {"weight", Zymora::CheckWeight, TABLE_GRAIN, {6876, 6889, 8179}},
        {"weight", Zymora::CheckWeight, TABLE_HOPS, {6865, 6869, 8179}},
        {"weight", Zymora::CheckWeight, TABLE_MASH_STEP, {7141}},
        {"weight", Zymora::CheckWeight, TABLE_MASH, {7145, 7159}},
        {"weight", Zymora::CheckWeight, TABLE_RECIPE, {7200, 7201}},
        {"volume",
         Zymora::CheckVolume,
         TABLE_EQUIPMENT,
         {7087, 7090, 7091, 7092, 7096, 7097, 7099, 7100, 7101, 7102, 7113, 8576}},
        {"volume", Zymora::CheckVolume, TABLE_MASH_STEP, {7125, 7132, 7142}},
        {"volume", Zymora::CheckVolume, TABLE_MASH, {7144, 8193}},
        {"volume", Zymora::CheckVolume, TABLE_MISC, {6982}},
        {"volume", Zymora::CheckVolume, TABLE_RECIPE, {7189, 7264, 7265, 7274, 7287, 7305}},
        {"volume", Zymora::CheckVolume, TABLE_WATER, {7003, 7005}},
        {"volume", Zymora::CheckVolume, TABLE_YEAST, {7013}},
        {"tun volume", Zymora::CheckTunVolume, TABLE_RECIPE, {8055, 8056}},
        {"date range", Zymora::CheckDateRange, TABLE_NOTES, {6856, 6857}},
        {"percent", Zymora::CheckPercent, TABLE_EQUIPMENT, {7094, 7098, 7103, 7104, 8191}},
        {"percent", Zymora::CheckPercent, TABLE_GRAIN, {6877, 6882, 6883, 6885, 6886}},
        {"percent", Zymora::CheckPercent, TABLE_HOPS, {6863, 6864, 6867}},
        {"percent", Zymora::CheckPercent, TABLE_MASH, {7153}},
        {"percent", Zymora::CheckPercent, TABLE_RECIPE, {7216, 7217}},
        {"colour", Zymora::CheckColor, TABLE_GRAIN, {6878}},
        {"style colour", Zymora::CheckStyleColor, TABLE_RECIPE, {7260}},
        {"style FG", Zymora::CheckStyleFg, TABLE_RECIPE, {7181}},
        {"style IBU", Zymora::CheckStyleIbu, TABLE_RECIPE, {7258, 8048, 8049, 8050}},
        {"style ABV", Zymora::CheckStyleAbv, TABLE_RECIPE, {7213}},
        {"style carbonation", Zymora::CheckStyleCarbonation, TABLE_RECIPE, {7194}},
        {"calories", Zymora::CheckCalories, TABLE_RECIPE, {7209, 7210}},
        {"bitterness ratio", Zymora::CheckBitternessRatio, TABLE_RECIPE, {7214}},
    };
    for (const Attachment& a : attachments) {
        const KSchema* schema = db.FindSchema(a.tableId);
        // Stops the test here, since the lookups below dereference the schema; the field gets the
        // same guard before its callback is read.
        ASSERT_NE(schema, nullptr) << a.tableId;
        for (int fieldId : a.fieldIds) {
            const KField* field = schema->FindFieldOrNull(fieldId);
            ASSERT_NE(field, nullptr) << a.validator << " " << a.tableId << "." << fieldId;
            EXPECT_EQ(field->iconCallback, a.check) << a.validator << " " << a.tableId << "." << fieldId;
        }
    }
}

TEST_F(RecipeValidators, TheMashMustFitTheTunWhicheverTunFieldIsChecked) {
    KData recipe = BuildR1();
    KData step = FirstMashStep(recipe);
    step.SetDouble(MASHSTEP_INFUSE_AMOUNT, 400);
    // Read while the infusion is 400, so the first three cases must keep that infusion for this
    // boundary to hold.
    const double needed = recipe.GetDouble(RECIPE_TUN_VOL_NEEDED);
    ASSERT_GT(needed, 400);
    // The limit is inclusive: a tun of exactly the needed volume passes and one unit less fails.
    // The last row pairs an empty tun with an infusion of -1000 and expects the negative-volume
    // message, not the one for a small tun.
    const struct {
        double tunVolume;
        double infusion;
        int status;
        int message;
    } cases[] = {
        {needed + 1, 400, VALIDATION_OK, MSG_VALID},
        {needed, 400, VALIDATION_OK, MSG_VALID},
        {needed - 1, 400, VALIDATION_ERROR, MSG_TUN_TOO_SMALL},
        {0, -1000, VALIDATION_ERROR, MSG_NEGATIVE_VOLUME},
    };
    for (const auto& c : cases) {
        Linked(recipe, RECIPE_EQUIPMENT).SetDouble(EQUIP_TUN_VOLUME, c.tunVolume);
        step.SetDouble(MASHSTEP_INFUSE_AMOUNT, c.infusion);
        for (int fieldId : {RECIPE_TUN_VOL, RECIPE_TUN_VOL_NEEDED}) {
            // Starts at 0 for each call, so a message left by the previous field cannot satisfy
            // the comparison.
            int message = 0;
            EXPECT_EQ(Zymora::CheckTunVolume(recipe, fieldId, message), c.status) << c.tunVolume << " " << fieldId;
            EXPECT_EQ(message, c.message) << c.tunVolume << " " << fieldId;
        }
    }
    // The recipe still holds the failing last case, tun 0 and infusion -1000, yet asking about the
    // name gives a valid result: the outcome depends on the field asked for.
    int message = 0;
    EXPECT_EQ(Zymora::CheckTunVolume(recipe, RECIPE_NAME, message), VALIDATION_OK);
    EXPECT_EQ(message, MSG_VALID);
}
