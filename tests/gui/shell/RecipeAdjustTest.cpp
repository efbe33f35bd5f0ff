// The recipe adjustments as the router runs them on a selected recipe: the
// command's dialog (answered by the scripted picker as a user fills the
// form), the scaling on a duplicate, and one undoable replace, or nothing
// at all after a cancel, a refusal or no change.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "VLib/VLib.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KScopedRecord.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "support/RecipeBuilder.h"
#include "support/RecordingErrorSink.h"
#include "support/ScriptedPicker.h"

namespace {

// Resource ids of the expected messages. The tests look the wording up through Text, so a reworded
// resource does not break them.
constexpr int kNoBatchSizeText = 9150;
constexpr int kSameTypeText = 9154;
constexpr int kScaleQuestion = 8524;
constexpr int kColorOutOfReach = 8533;

wxString Text(int id) { return VResourceText(id, K_RES_VALUE); }

// Each test builds a recipe, sets picker_.edit to play the user, sends a command and then checks
// the recipe, the undo stack and the record count. The document is declared first, so it is
// destroyed last, after the builder that works on its database.
class RecipeAdjust : public testing::Test {
protected:
    void SetUp() override {
        VLib::Init("Zymora2");
        document_ = std::make_unique<ZYDocument>();
        ASSERT_FALSE(g_startup_failed);
        // Has to precede the first Send, since the commands reach the router through this
        // document.
        InstallCommandRouter(*document_);
        // A snapshot of the edit settles the load markers of the recipe's
        // profiles, which the comparisons with earlier copies would count.
        VSetOptionInt(OPT_ARCHIVE_ON_EDIT, 0);
        builder_ = std::make_unique<RecipeBuilder>(Db());
    }

    KDb& Db() { return document_->m_db; }
    RecipeBuilder& Build() { return *builder_; }

    // A recipe of the recipes list: R1's equipment and mash, then the items asked for.
    KData NewRecipe(bool pale, bool crystal, bool hop) {
        // The base comes first because the items are added to it. The flags let a test leave out
        // hops, for example, to provoke a refusal.
        KData recipe = Build().NewR1Base();
        if (pale)
            Build().AddR1Pale(recipe);
        if (crystal)
            Build().AddR1Crystal(recipe);
        if (hop)
            Build().AddR1Hop(recipe);
        // The KData made here stands for the recipes list itself, and the recipe is entered in it
        // by id. Send names the same list as the command's source.
        KData(&Db(), Db().GetTableList(TABLE_RECIPE)).AddItem(recipe.GetId());
        return recipe;
    }

    // The command as the recipes list sends it for its one selected recipe.
    void Send(int id, const KData& recipe) {
        // The unique_ptr owns the command until ProcessCommand has returned true, and release then
        // gives it up without deleting it. On false the ASSERT returns first and the command is
        // deleted here. That ASSERT leaves Send alone, so the calling test goes on.
        auto command = std::make_unique<KCommand>();
        command->m_id = id;
        command->m_document = document_.get();
        command->m_db = &Db();
        command->m_record_id = recipe.GetId();
        command->m_selected_count = 1;
        command->m_source_list_id = Db().GetTableList(TABLE_RECIPE);
        ASSERT_TRUE(document_->ProcessCommand(command.get())) << id;
        command.release();
    }

    // Looks the ingredient up by its title on every call, so it reads the present amount even
    // after a replace, an undo or a redo.
    double AmountOf(const KData& recipe, const wxString& name) {
        return KData(&Db(), Build().Ingredients(recipe).FindItemByTitle(name)).GetDouble(COL_AMOUNT);
    }
    // Follows the link of whatever record it is given. Called on the dialog's record it yields
    // that record's equipment, which is how the callbacks below edit it.
    KData Equipment(const KData& recipe) { return Build().Linked(recipe, RECIPE_EQUIPMENT); }
    size_t UndoCount() const { return document_->GetUndoStack().size(); }
    // Compared before and after a command, this shows whether a refused or cancelled adjustment
    // left its duplicate in the database.
    size_t Records() { return Db().BufferCount(); }

    // The recipe as it is now, to compare with later.
    std::unique_ptr<KScopedRecord> Copy(const KData& record) {
        // The copy is a record in the same database, held by the KScopedRecord. A test that also
        // counts records therefore takes its copies first, so that they are part of the baseline.
        return std::make_unique<KScopedRecord>(&Db(), record.Duplicate());
    }

    std::unique_ptr<ZYDocument> document_;
    std::unique_ptr<RecipeBuilder> builder_;
    ScriptedPicker picker_;
};

}  // namespace

TEST_F(RecipeAdjust, ATargetBitternessScalesTheHopsAndOneUndoGivesTheRecipeBack) {
    KData recipe = NewRecipe(true, false, true);
    const double ibu = recipe.GetDouble(RECIPE_IBU);
    // With no bitterness to begin with, 1.5 times the value would be no change and the test would
    // prove nothing.
    ASSERT_GT(ibu, 1);
    const auto before = Copy(recipe);
    picker_.edit = [&](KData& dialog) {
        EXPECT_NEAR(dialog.GetDouble(RECIPE_TARGET_IBU), ibu, 1e-9) << "the dialog opens at the present IBU";
        // The hop amount follows the target in proportion: 1.5 times the IBU takes the hop from 1
        // to 1.5.
        dialog.SetDouble(RECIPE_TARGET_IBU, 1.5 * ibu);
        return true;
    };
    Send(CMD_ADJUST_BITTERNESS, recipe);
    // Exactly one form was shown, the one belonging to this command.
    ASSERT_EQ(picker_.forms, std::vector<int>{CMD_ADJUST_BITTERNESS});
    EXPECT_EQ(picker_.captions[0], ZYRouter::ShortName(CMD_ADJUST_BITTERNESS));
    EXPECT_FALSE(picker_.captions[0].empty());
    EXPECT_NEAR(AmountOf(recipe, RecipeBuilder::kR1Hop), 1.5, 1e-6);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_IBU), 1.5 * ibu, 0.01);
    ASSERT_EQ(UndoCount(), 1u);

    ASSERT_TRUE(document_->Undo());
    // The first star reaches through the unique_ptr, the second through the KScopedRecord to the
    // record.
    EXPECT_TRUE(recipe.IsEqual(**before));
    ASSERT_TRUE(document_->Redo());
    EXPECT_NEAR(AmountOf(recipe, RecipeBuilder::kR1Hop), 1.5, 1e-6);
}

TEST_F(RecipeAdjust, BitternessWithoutHopsSaysSoAndLeavesNoTrace) {
    KData recipe = NewRecipe(true, false, false);
    const auto before = Copy(recipe);
    // Counted after Copy, so only records the command leaves behind can make a difference.
    const size_t records = Records();
    picker_.edit = [](KData& dialog) {
        dialog.SetDouble(RECIPE_TARGET_IBU, 30);
        return true;
    };
    ScriptPrompts prompts;
    // Queues one answer for one message box. The list of messages read afterwards shows how many
    // really came up.
    prompts.Message(wxOK);
    Send(CMD_ADJUST_BITTERNESS, recipe);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Recipe must have some hops in it to be scaled!");
    EXPECT_EQ(prompts.Messages()[0].caption, "Message");
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(Records(), records) << "the duplicate is deleted";
    EXPECT_TRUE(recipe.IsEqual(**before));
}

TEST_F(RecipeAdjust, ATargetGravityScalesEveryFermentableAndKeepsTheBitterness) {
    KData recipe = NewRecipe(true, true, true);
    const double og = recipe.GetDouble(RECIPE_EST_OG);
    const double ibu = recipe.GetDouble(RECIPE_IBU);
    const double pale = AmountOf(recipe, RecipeBuilder::kR1Pale);
    const double crystal = AmountOf(recipe, RecipeBuilder::kR1Crystal);
    picker_.edit = [&](KData& dialog) {
        EXPECT_NEAR(dialog.GetDouble(RECIPE_TARGET_OG), og, 1e-9);
        // Scales the part above 1, which is what the fermentables contribute: an OG of 1.050
        // becomes 1.060. Multiplying the whole figure would ask for 1.260. Each grain amount then
        // grows by the same factor of 1.2.
        dialog.SetDouble(RECIPE_TARGET_OG, 1 + (og - 1) * 1.2);
        return true;
    };
    Send(CMD_ADJUST_GRAVITY, recipe);
    EXPECT_NEAR(AmountOf(recipe, RecipeBuilder::kR1Pale), pale * 1.2, 1e-6);
    EXPECT_NEAR(AmountOf(recipe, RecipeBuilder::kR1Crystal), crystal * 1.2, 1e-6);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_IBU), ibu, 0.01);
    EXPECT_EQ(UndoCount(), 1u);

    // A target the model refuses changes nothing, so nothing is submitted.
    const auto scaled = Copy(recipe);
    picker_.edit = [](KData& dialog) {
        // A gravity of 1.0 leaves nothing for the grains to contribute, so no scaling can reach
        // it. The undo count stays at the 1 left by the first adjustment, and the recipe is
        // compared with its scaled state, not its first one.
        dialog.SetDouble(RECIPE_TARGET_OG, 1.0);
        return true;
    };
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    Send(CMD_ADJUST_GRAVITY, recipe);
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_TRUE(recipe.IsEqual(**scaled));
}

TEST_F(RecipeAdjust, AColourTargetMovesTheGrainsUnlessItIsTheSameOrOutOfReach) {
    KData recipe = NewRecipe(true, true, true);
    const double color = recipe.GetDouble(RECIPE_EST_COLOR);
    const auto before = Copy(recipe);
    const size_t records = Records();
    // The callback captures target by reference, so one callback serves all three sends with a new
    // value each time. A difference of 0.0005 has to count as the same colour, and no message box
    // is scripted because none is expected.
    double target = color + 0.0005;
    picker_.edit = [&](KData& dialog) {
        EXPECT_NEAR(dialog.GetDouble(RECIPE_TARGET_COLOR), color, 1e-9);
        // Expected empty at each opening, including the one that follows the out of reach refusal,
        // so no message carries over from one dialog to the next.
        EXPECT_EQ(dialog.GetText(RECIPE_COLOR_ADJUST_MESSAGE), "");
        dialog.SetDouble(RECIPE_TARGET_COLOR, target);
        return true;
    };
    Send(CMD_ADJUST_COLOR, recipe);
    EXPECT_EQ(UndoCount(), 0u) << "the same colour";
    EXPECT_EQ(Records(), records);

    target = 500;
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        Send(CMD_ADJUST_COLOR, recipe);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, Text(kColorOutOfReach));
        EXPECT_EQ(prompts.Messages()[0].caption, "Zymora 2");
    }
    EXPECT_EQ(UndoCount(), 0u) << "out of reach";
    EXPECT_TRUE(recipe.IsEqual(**before));
    EXPECT_EQ(Records(), records);

    target = color + 2;
    Send(CMD_ADJUST_COLOR, recipe);
    EXPECT_EQ(UndoCount(), 1u);
    // The grains are moved to come near the target, not to hit it exactly, so the tolerance is
    // wide for a colour: a little under half of a tenth.
    EXPECT_NEAR(recipe.GetDouble(RECIPE_EST_COLOR), target, 0.049);
    ASSERT_TRUE(document_->Undo());
    EXPECT_TRUE(recipe.IsEqual(**before));
}

// The dialog edits the recipe's own equipment; only its batch size changes
// here, so the user is asked first.
TEST_F(RecipeAdjust, ScalingToTheEquipmentsNewBatchSizeAsksAndScalesOnlyOnYes) {
    KData recipe = NewRecipe(true, false, true);
    const auto before = Copy(recipe);
    // Kept apart from the recipe's copy so the equipment can be compared by itself after the
    // answer No.
    const auto equipmentBefore = Copy(Equipment(recipe));
    // The saved choice is 1 and the callback picks 0. The option may change only when the scaling
    // is carried out: it is still 1 after No and becomes 0 after Yes.
    VSetOptionInt(OPT_SCALE_CHOICE, 1);
    bool ok = true;
    picker_.edit = [&](KData& dialog) {
        EXPECT_EQ(dialog.GetInt(RECIPE_RESTORE_TARGETS), 1) << "the last choice";
        EXPECT_DOUBLE_EQ(dialog.GetDouble(RECIPE_NEW_BATCH_SIZE), 640);
        dialog.SetInt(RECIPE_RESTORE_TARGETS, 0);
        // Doubles the batch from 640 to 1280, so the pale malt goes from 160 to 320 and the hop
        // from 1 to 2. The write goes to the equipment of the dialog's record; the recipe's own
        // must stay as it was until the user agrees.
        Equipment(dialog).SetDouble(EQUIP_BATCH_SIZE, 1280);
        // Read by reference at each call: false cancels the form, true accepts it. The cancelled
        // run ends before the question, so it needs no scripted answer.
        return ok;
    };
    ok = false;
    Send(CMD_SCALE_RECIPE, recipe);
    EXPECT_EQ(UndoCount(), 0u) << "cancelled";
    EXPECT_TRUE(recipe.IsEqual(**before));

    ok = true;
    {
        ScriptPrompts prompts;
        prompts.Message(wxNO);
        Send(CMD_SCALE_RECIPE, recipe);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, Text(kScaleQuestion));
        EXPECT_EQ(prompts.Messages()[0].caption, "Zymora 2");
        // Masks out the other style bits and requires both the Yes and the No button.
        EXPECT_EQ(prompts.Messages()[0].buttons & (wxYES_NO), wxYES_NO);
    }
    EXPECT_EQ(UndoCount(), 0u) << "answered No";
    EXPECT_TRUE(recipe.IsEqual(**before));
    EXPECT_TRUE(Equipment(recipe).IsEqual(**equipmentBefore));
    EXPECT_EQ(VOptionInt(OPT_SCALE_CHOICE), 1);

    {
        ScriptPrompts prompts;
        prompts.Message(wxYES);
        Send(CMD_SCALE_RECIPE, recipe);
    }
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_NEAR(AmountOf(recipe, RecipeBuilder::kR1Pale), 320, 1e-6);
    EXPECT_NEAR(AmountOf(recipe, RecipeBuilder::kR1Hop), 2, 1e-6);
    EXPECT_DOUBLE_EQ(Equipment(recipe).GetDouble(EQUIP_BATCH_SIZE), 1280);
    EXPECT_EQ(VOptionInt(OPT_SCALE_CHOICE), 0);
    ASSERT_TRUE(document_->Undo());
    EXPECT_TRUE(recipe.IsEqual(**before));
}

TEST_F(RecipeAdjust, AnotherEquipmentScalesWithoutAQuestion) {
    KData recipe = NewRecipe(true, false, true);
    picker_.edit = [&](KData& dialog) {
        KData equipment = Equipment(dialog);
        // The new name is what sets this case apart from the one before, where only the batch size
        // changed. No prompt is scripted, as no question should come.
        equipment.SetText(EQUIP_NAME, "Ten Gallons");
        equipment.SetDouble(EQUIP_BATCH_SIZE, 1280);
        equipment.SetDouble(EQUIP_BREWHOUSE_EFFICIENCY, 80);
        return true;
    };
    Send(CMD_SCALE_RECIPE, recipe);
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(Equipment(recipe).GetText(EQUIP_NAME), "Ten Gallons");
    // Twice the batch doubles the grain, and the efficiency going from 72 to 80 lowers the need
    // again: 160 * 2 * 72 / 80 = 288. The hop follows the batch size alone and comes to 2.
    EXPECT_NEAR(AmountOf(recipe, RecipeBuilder::kR1Pale), 160 * 2 * 72 / 80.0, 1e-6);
    EXPECT_NEAR(AmountOf(recipe, RecipeBuilder::kR1Hop), 2, 1e-6);
}

TEST_F(RecipeAdjust, ConvertingProposesTheOtherTypeAndTheLastGrainAndRemembersTheChoice) {
    // Two extracts go into the grain list: one to be proposed from the saved option, the other to
    // be picked instead. That way the proposal and the remembered choice cannot be confused.
    KData grains(&Db(), Db().GetTableList(TABLE_GRAIN));
    for (const char* name : {"Last Extract", "Chosen Extract"}) {
        KData grain(&Db(), Db().FindSchema(TABLE_GRAIN));
        grain.SetText(GRAIN_NAME, name);
        grain.SetInt(GRAIN_TYPE, GRAINTYPE_DRY_EXTRACT);
        grain.SetDouble(GRAIN_YIELD, 95);
        grain.SetDouble(GRAIN_COLOR, 4);
        grains.AddItem(grain.GetId());
    }
    // The option holds the grain's name, not its id, so it has to match a title in the grain list.
    VLib::GetOpts().SetText(OPT_CONVERT_GRAIN_TO_EXTRACT, "Last Extract");
    KData recipe = NewRecipe(true, true, true);
    const auto before = Copy(recipe);
    // A value of -1 leaves the type the dialog proposes; the second half of the test sets a real
    // type to override it.
    int type = -1;
    picker_.edit = [&](KData& dialog) {
        // The field holds the id of a grain record. Copying another grain into that record is how
        // the user's pick reaches the adjustment.
        KData grain(&Db(), dialog.GetInt(RECIPE_CONVERSION_GRAINS));
        EXPECT_EQ(dialog.GetInt(RECIPE_CONVERT_TO_TYPE), RECIPE_EXTRACT);
        EXPECT_EQ(grain.GetText(GRAIN_NAME), "Last Extract");
        EXPECT_DOUBLE_EQ(dialog.GetDouble(RECIPE_NEW_EFFICIENCY), recipe.GetDouble(RECIPE_EFFICIENCY));
        if (type >= 0)
            dialog.SetInt(RECIPE_CONVERT_TO_TYPE, type);
        // The user picks another extract in the form.
        grain.CopyFrom(grains.FindItemByTitle("Chosen Extract"));
        return true;
    };
    Send(CMD_CONVERT_RECIPE_TYPE, recipe);
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(recipe.GetInt(RECIPE_TYPE), RECIPE_EXTRACT);
    EXPECT_GT(AmountOf(recipe, "Chosen Extract"), 0);
    EXPECT_EQ(VOptionText(OPT_CONVERT_GRAIN_TO_EXTRACT), "Chosen Extract");
    EXPECT_EQ(picker_.captions.back(), ZYRouter::ShortName(CMD_CONVERT_RECIPE_TYPE));
    // Besides checking the way back, this empties the undo stack and makes the recipe All Grain
    // again, both of which the refusal below relies on.
    ASSERT_TRUE(document_->Undo());
    EXPECT_TRUE(recipe.IsEqual(**before));

    // Back to All Grain is no conversion: it is refused with a message.
    VLib::GetOpts().SetText(OPT_CONVERT_GRAIN_TO_EXTRACT, "Last Extract");
    // The recipe already has this type, so the conversion has nothing to do. The callback still
    // picks the other extract, and the last check shows that a refused conversion does not
    // remember it.
    type = RECIPE_ALL_GRAIN;
    const size_t records = Records();
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    Send(CMD_CONVERT_RECIPE_TYPE, recipe);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, Text(kSameTypeText));
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(Records(), records);
    EXPECT_TRUE(recipe.IsEqual(**before));
    EXPECT_EQ(VOptionText(OPT_CONVERT_GRAIN_TO_EXTRACT), "Last Extract");
}

// Figures of no volume are no figures: every adjustment says so before its dialog.
TEST_F(RecipeAdjust, ARecipeWithoutABatchSizeIsRefusedBeforeAnyDialog) {
    KData recipe = NewRecipe(true, true, true);
    // Set on the recipe's equipment, since that is where the batch size lives.
    Equipment(recipe).SetDouble(EQUIP_BATCH_SIZE, 0);
    const size_t records = Records();
    for (int id :
         {CMD_ADJUST_BITTERNESS, CMD_ADJUST_GRAVITY, CMD_SCALE_RECIPE, CMD_CONVERT_RECIPE_TYPE, CMD_ADJUST_COLOR}) {
        SCOPED_TRACE(id);
        // A fresh script for each command, so the count of one message holds for every id
        // separately.
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        Send(id, recipe);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, Text(kNoBatchSizeText));
    }
    // The picker outlives the loop and collects the forms of all five commands, so this one check
    // covers them all.
    EXPECT_TRUE(picker_.forms.empty());
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(Records(), records);
}
