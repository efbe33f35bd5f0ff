/*
 * Drives the recipe editor through its pages and checks that lists, graphs, fields and buttons
 * agree with the data behind them. A test builds a recipe, alters it before Open where it needs a
 * special case, turns to a page through the book and then works its controls. The editor edits a
 * working copy, so results are read back through Work() and the records it links to, not through
 * the recipe handed to Open. Dialogs, pickers and message boxes are answered by scripted helpers,
 * which have to be in place before the click that opens them.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/dialog.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KArrays.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/controls/VGraph.h"
#include "VLib/gui/controls/VListColumnFit.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VFieldControls.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/recipe/ZYColorSwatch.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashCalc.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYStyle.h"
#include "Zymora2/records/gui/ZYAgeForms.h"
#include "Zymora2/records/gui/ZYMashForms.h"
#include "Zymora2/records/gui/ZYMashStepList.h"
#include "support/ExpectFigures.h"
#include "support/RecordingErrorSink.h"
#include "support/ScriptedPicker.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecipeEditorFixture.h"
#include "support/gui/Screenshot.h"

namespace {

// The pages of the book, by their place.
enum PageIndex : int { YEAST = 1, MASH = 2, MEASUREMENTS = 4, VOLUMES = 5, NOTES = 6 };

class RecipeEditorPages : public RecipeEditorFixture {
protected:
    // Selecting a page can leave events queued, so they are run before the caller reads any
    // control. A place that holds no VPanel is recorded as a failure with its index and gives
    // null.
    VPanel* ShowPage(int index) {
        book->SelectPage(index);
        ZyRunPendingEvents();
        auto* page = dynamic_cast<VPanel*>(book->GetPage(index));
        EXPECT_NE(page, nullptr) << index;
        return page;
    }
    // Runs the queued events after the click, so the next line of a test sees its effects. A
    // button that opens a dialog through ZyDriveNextModal is clicked directly instead, since its
    // checks must run while the dialog is up.
    void Click(wxWindow* page, int id) {
        ZyClickButton(page, id);
        ZyRunPendingEvents();
    }
    // What the page's control of the field shows against the working copy.
    void ExpectShown(VPanel* page, int fieldId) {
        // The expected text comes from the working copy's own formatting, so the comparison covers
        // units and rounding as well as the value. A control left with an old figure fails even
        // when the data is right.
        wxString shown;
        Work().FormatField(fieldId, shown, 0);
        EXPECT_EQ(ZyControlText(page, fieldId), shown) << page->m_form_id << " field " << fieldId;
    }
    // Follows the link stored in the working copy, so it opens the record the editor itself uses.
    // Writes through the result reach that record, which the measurements test relies on to change
    // the age profile.
    KData WorkLinked(int linkId) { return KData(db, Work().GetInt(linkId)); }
    std::vector<double> StepTemperatures() {
        // Goes from the recipe to its mash, from there to the list of steps, and reads the
        // temperatures in list order. The order is part of the result: after a move, {152, 168}
        // has to become {168, 152}.
        std::vector<double> temperatures;
        for (int id : KData(db, WorkLinked(RECIPE_MASH).GetInt(MASH_STEPS)).GetItemIds())
            temperatures.push_back(KData(db, id).GetDouble(MASHSTEP_STEP_TEMP));
        return temperatures;
    }
};

}  // namespace

TEST_F(RecipeEditorPages, TheMashPageAddsAStepOnTheWaterAlreadyInTheMashAndMovesIt) {
    KData recipe = BuildR1();
    // The tun holds 640 and the step puts in 400, two volumes far enough apart to tell which one a
    // new step is given. Both are set before Open, because later changes to this recipe would not
    // be changes to the working copy.
    Linked(recipe, RECIPE_MASH).SetDouble(MASH_TUN_VOL, 640);
    KData(db, KData(db, Linked(recipe, RECIPE_MASH).GetInt(MASH_STEPS)).GetItem(0))
        .SetDouble(MASHSTEP_INFUSE_AMOUNT, 400);
    ASSERT_NE(Open(recipe), nullptr);
    VPanel* page = ShowPage(MASH);
    // The water the existing step put in the mash, well short of the tun.
    KData mash = WorkLinked(RECIPE_MASH);
    // The bounds make the later check meaningful: with the infused volume at least 400 and below
    // 640, a step that took the tun's volume could not match it within 1e-9.
    const double infused = MashTotalInfusionVolume(mash);
    EXPECT_GE(infused, 400);
    EXPECT_LT(infused, 640);
    auto* steps = dynamic_cast<VListCtrl*>(VFindControl(page, RECIPE_MASH_STEP_LIST));
    auto* chart = dynamic_cast<VGraph*>(VFindControl(page, kMashChartId));
    ASSERT_NE(steps, nullptr);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetSize(), wxSize(350, 220));
    EXPECT_EQ(steps->GetItemCount(), 1);
    EXPECT_FALSE(ZyEnabled(page, CMD_EDIT_MASH_STEP)) << "no step selected";
    // Counted before the step is added, because the chart should gain exactly two points for it.
    const size_t points = chart->m_x.size();
    ZySaveScreenshot(editor, "R1 mash page");

    // The dialog is modal, so the click does not return until it closes. The second function
    // therefore runs while it is open: it checks the values the new step starts with, types a
    // temperature and presses OK to let the click finish.
    EXPECT_TRUE(ZyDriveNextModal([&] { ZyClickButton(page, CMD_ADD_MASH_STEP); },
                                 [&](wxDialog& dialog) {
                                     EXPECT_EQ(dialog.GetTitle(), NewMashStepTitle());
                                     const KData& step = ZyDialogPanel(&dialog)->m_work;
                                     EXPECT_NEAR(step.GetDouble(MASHSTEP_CTX_TUN_VOL), infused, 1e-9)
                                         << "the water in the mash, not the tun's 640";
                                     // 152 is the temperature of the step already in the mash, so
                                     // the new step has been told what it follows.
                                     EXPECT_NEAR(step.GetDouble(MASHSTEP_PREV_STEP_TEMP), 152, 1e-9);
                                     ZyTypeText(&dialog, MASHSTEP_STEP_TEMP, "168");
                                     ZyClickButton(&dialog, wxID_OK);
                                 }));
    ZyRunPendingEvents();
    EXPECT_EQ(steps->GetItemCount(), 2);
    EXPECT_EQ(chart->m_x.size(), points + 2);
    EXPECT_EQ(StepTemperatures(), (std::vector<double>{152, 168}));
    EXPECT_EQ(steps->GetFirstSelectedIndex(), 1) << "the new step is selected";
    EXPECT_TRUE(ZyEnabled(page, CMD_EDIT_MASH_STEP));

    // The move acts on the selected step, which is the new one since adding it selected it. It
    // goes from row 1 to row 0 and the selection goes with it, so a second press would still
    // concern the same step.
    Click(page, CMD_MASH_STEP_UP);
    EXPECT_EQ(StepTemperatures(), (std::vector<double>{168, 152}));
    EXPECT_EQ(steps->GetFirstSelectedIndex(), 0);
    EXPECT_EQ(chart->m_y[1], 168) << "the chart follows the order";
}

TEST_F(RecipeEditorPages, AnEditedEquipmentReachesEveryPage) {
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    ScriptedPicker picker;
    // Stands in for the user in the equipment form: it changes the batch size and returns true to
    // accept the edit. The recipe's own batch size must then follow the equipment's.
    picker.edit = [](KData& equipment) {
        equipment.SetDouble(EQUIP_BATCH_SIZE, 768);
        return true;
    };
    Click(design, BTN_EDIT_EQUIPMENT);
    ASSERT_EQ(picker.forms, std::vector<int>{TABLE_EQUIPMENT});
    EXPECT_EQ(picker.captions[0], VResourceText(TABLE_EQUIPMENT, K_RES_SHORT_NAME));
    EXPECT_NEAR(Work().GetDouble(RECIPE_BATCH_SIZE), 768, 1e-9);
    // The same extract in a larger batch is thinner. R1 normally has an OG of 1.054582 and an FG
    // of 1.013645; the points above 1 both shrink by a factor of 1.2, 54.582 to 45.485 and 13.645
    // to 11.371.
    ExpectFigures({{"OG", Work().GetDouble(RECIPE_EST_OG), 1.045485},
                   {"IBU", Work().GetDouble(RECIPE_IBU), 13.7897},
                   {"colour", Work().GetDouble(RECIPE_EST_COLOR), 9.0503},
                   {"ABV", Work().GetDouble(RECIPE_EST_ABV), 4.4652},
                   {"FG", Work().GetDouble(RECIPE_EST_FG), 1.011371}});
    EXPECT_EQ(SrmSwatchIndex(Work().GetDouble(RECIPE_EST_COLOR)), 9);
    for (int field : {RECIPE_BATCH_SIZE, RECIPE_EST_OG, RECIPE_IBU})
        ExpectShown(design, field);
    ExpectShown(ShowPage(MEASUREMENTS), RECIPE_EST_FG);
    ExpectShown(ShowPage(MEASUREMENTS), RECIPE_BATCH_SIZE);
    ExpectShown(ShowPage(VOLUMES), RECIPE_BATCH_SIZE);
}

TEST_F(RecipeEditorPages, MorePaleMaltShowsOnTheVolumesAndMeasurementsPages) {
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    ExpectFigures({{"absorption", Work().GetDouble(RECIPE_GRAIN_ABSORB), 168.96},
                   {"FG", Work().GetDouble(RECIPE_EST_FG), 1.013645}});
    // The amount buttons work on the selected ingredient, so the pale malt is selected first and
    // the events are run to let the selection take effect.
    IngredientList()->SelectRecord(Ingredients(Work()).FindItemByTitle(kR1Pale), true);
    ZyRunPendingEvents();
    Click(design, BTN_AMOUNT_UP);
    // One press adds a quarter pound. The absorption is 15.36 for each pound of grain: 11 lbs give
    // 168.96 and 11.25 lbs give 172.8. The extra malt also raises the final gravity.
    ExpectFigures({{"absorption", Work().GetDouble(RECIPE_GRAIN_ABSORB), 172.8},
                   {"FG", Work().GetDouble(RECIPE_EST_FG), 1.013956}});
    VPanel* volumes = ShowPage(VOLUMES);
    ExpectShown(volumes, RECIPE_GRAIN_ABSORB);
    ZySaveScreenshot(editor, "R1 volumes page");
    ExpectShown(ShowPage(MEASUREMENTS), RECIPE_EST_FG);
}

TEST_F(RecipeEditorPages, AChosenEquipmentIsCopiedIntoTheRecipesOwnAndShownAtOnce) {
    const KData kettle = AddStored(TABLE_EQUIPMENT, EQUIP_NAME, "Kettle", {});
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    // The volumes page is opened once and then left, so its panel exists but is not the current
    // page when the equipment changes. The last checks read it without turning back to it.
    VPanel* volumes = ShowPage(VOLUMES);
    book->SelectPage(0);
    ZyRunPendingEvents();
    const int own = Work().GetInt(RECIPE_EQUIPMENT);
    ScriptedPicker picker;
    // The stored kettle has to be among the records offered. Choosing means filling the picker's
    // record with a copy and returning true, so the stored record itself is not handed to the
    // recipe.
    picker.pick = [&](KData& list, KData& record) {
        EXPECT_GE(list.IndexOf(kettle.GetId()), 0);
        record.CopyFrom(kettle);
        return true;
    };
    const int pool = PoolCount();
    Click(design, RECIPE_EQUIPMENT_NAME);
    ASSERT_EQ(picker.forms, std::vector<int>{FORM_EQUIPMENT_PICK});
    EXPECT_EQ(picker.stockBoxes, std::vector<bool>{false});
    // The link keeps its id while the name behind it becomes Kettle: the choice overwrites the
    // contents of the recipe's own equipment and leaves the link alone.
    EXPECT_EQ(Work().GetInt(RECIPE_EQUIPMENT), own) << "the recipe keeps its own record";
    EXPECT_EQ(WorkLinked(RECIPE_EQUIPMENT).GetText(EQUIP_NAME), "Kettle");
    EXPECT_EQ(PoolCount(), pool) << "the picked record is gone";
    EXPECT_NEAR(Work().GetDouble(RECIPE_BOIL_SIZE), 729.6, 1e-6);
    ExpectShown(volumes, RECIPE_BOIL_SIZE);
    ExpectShown(design, RECIPE_EQUIPMENT_NAME);
}

TEST_F(RecipeEditorPages, TheStyleChooserListsOnlyTheChosenGuide) {
    // The three styles share one name, so the guide alone tells them apart. Two belong to the
    // guide that is not chosen, which makes the expected count of 1 differ from both the total and
    // the other guide's share.
    for (const char* guide : {"BJCP 2015", "BJCP 2015", "BA 2021"})
        AddStored(TABLE_STYLE, STYLE_NAME, "A Style", {}).SetText(STYLE_GUIDE, guide);
    VLib::GetOptionsStore()->GetOptions().SetText(OPT_STYLE_GUIDE, "BA 2021");
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    ScriptedPicker picker;
    // Starts at -1, a count no list can have, so the check below fails if the picker is never
    // asked.
    int offered = -1;
    picker.pick = [&](KData& list, KData&) {
        offered = list.GetItemCount();
        return false;
    };
    const int pool = PoolCount();
    Click(design, RECIPE_STYLE_NAME);
    EXPECT_EQ(picker.forms, std::vector<int>{FORM_STYLE_PICK});
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(PoolCount(), pool) << "a cancelled pick leaves nothing behind";
}

TEST_F(RecipeEditorPages, SavingTheMashProfileTwiceAddsTwoRecords) {
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    VPanel* page = ShowPage(MASH);
    const int before = Table(TABLE_MASH).GetItemCount();
    ScriptPrompts prompts;
    // One OK is queued for each save, as each shows a message that has to be answered before the
    // click can return.
    prompts.Message(wxOK).Message(wxOK);
    Click(page, BTN_SAVE_MASH);
    Click(page, BTN_SAVE_MASH);
    ASSERT_EQ(Table(TABLE_MASH).GetItemCount(), before + 2);
    ASSERT_EQ(prompts.Messages().size(), 2u);
    for (const VMessagePrompt& message : prompts.Messages()) {
        EXPECT_EQ(message.text, GetResText(TEXT_MASH_SAVED));
        EXPECT_EQ(message.caption, "Message");
    }
    // Items count from zero, so the two new records are at before and before + 1, and this is the
    // second. Its single step shows that the mash's steps were copied along with it.
    const KData saved(db, Table(TABLE_MASH).GetItem(before + 1));
    EXPECT_NE(saved.GetId(), Work().GetInt(RECIPE_MASH)) << "a copy, not the recipe's own";
    EXPECT_EQ(KData(db, saved.GetInt(MASH_STEPS)).GetItemCount(), 1);
}

TEST_F(RecipeEditorPages, TheMeasurementsPageFollowsTheTypeAndTheStages) {
    KData recipe = BuildR1();
    recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    // An extract recipe has no use for the efficiency fields, and age type 0 leaves the secondary
    // gravity out. Both are set before Open, so the page must get them right on its first showing.
    Linked(recipe, RECIPE_AGE_PROFILE).SetInt(AGE_TYPE, 0);
    ASSERT_NE(Open(recipe), nullptr);
    VPanel* page = ShowPage(MEASUREMENTS);
    EXPECT_FALSE(ZyEnabled(page, RECIPE_EFFICIENCY));
    EXPECT_FALSE(ZyEnabled(page, RECIPE_ACTUAL_EFFICIENCY));
    EXPECT_FALSE(ZyEnabled(page, RECIPE_OG_SECONDARY));
    auto* graph = dynamic_cast<VGraph*>(VFindControl(page, kAgeGraphId));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetSize(), wxSize(350, 200));
    // Draws the same profile into a graph of its own and compares points, not pixels. The check
    // that the page's graph has points comes first, because two empty graphs would also be equal.
    VGraph expected;
    DrawAgeGraph(WorkLinked(RECIPE_AGE_PROFILE), expected);
    EXPECT_FALSE(graph->m_x.empty());
    EXPECT_EQ(graph->m_x, expected.m_x);
    EXPECT_EQ(graph->m_y, expected.m_y);

    // The page is left before the data changes, and the changes go straight to the records, past
    // the controls. Coming back to the page is then what has to enable the fields.
    book->SelectPage(0);
    Work().SetInt(RECIPE_TYPE, RECIPE_ALL_GRAIN);
    WorkLinked(RECIPE_AGE_PROFILE).SetInt(AGE_TYPE, 1);
    page = ShowPage(MEASUREMENTS);
    EXPECT_TRUE(ZyEnabled(page, RECIPE_EFFICIENCY));
    EXPECT_TRUE(ZyEnabled(page, RECIPE_ACTUAL_EFFICIENCY));
    EXPECT_TRUE(ZyEnabled(page, RECIPE_OG_SECONDARY));
}

TEST_F(RecipeEditorPages, TheYeastPageListsTheYeastAloneAndItsButtonsFollowTheSelection) {
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    VPanel* page = ShowPage(YEAST);
    // The design page's full ingredient list has the same id, so the search has to start from this
    // page. R1 has four ingredients and this list must show just the yeast.
    auto* yeasts = dynamic_cast<VListCtrl*>(VFindControl(page, RECIPE_INGREDIENTS));
    ASSERT_NE(yeasts, nullptr);
    EXPECT_EQ(yeasts->GetName(), "listCtrl");
    EXPECT_EQ(yeasts->GetSize().y, 128);
    EXPECT_GE(yeasts->GetSize().x, VWidthForColumns(*yeasts)) << "as wide as its columns need";
    ASSERT_EQ(yeasts->GetItemCount(), 1);
    EXPECT_EQ(KData(db, yeasts->GetRecordId(0)).GetTableId(), TABLE_YEAST);
    EXPECT_TRUE(ZyEnabled(page, BTN_ADD_YEAST));
    EXPECT_FALSE(ZyEnabled(page, BTN_REMOVE_INGREDIENT));
    EXPECT_FALSE(ZyEnabled(page, BTN_EDIT_INGREDIENT));
    yeasts->SelectRow(0, true);
    ZyRunPendingEvents();
    EXPECT_TRUE(ZyEnabled(page, BTN_REMOVE_INGREDIENT));
    EXPECT_TRUE(ZyEnabled(page, BTN_EDIT_INGREDIENT));
}

TEST_F(RecipeEditorPages, TheNotesPageSizesItsNotesAndLeavesTheFieldsTheirOwn) {
    KData recipe = BuildR1();
    // The fields' own sizes are noted before the page is built and compared at the end. The page
    // gives its two controls sizes of their own, and this must not change the size kept with the
    // fields.
    const wxSize tasteOwn = VGetControlSize(recipe, RECIPE_TASTE_NOTES);
    const wxSize notesOwn = VGetControlSize(recipe, RECIPE_NOTES);
    ASSERT_NE(Open(recipe), nullptr);
    VPanel* page = ShowPage(NOTES);
    ASSERT_NE(VFindControl(page, RECIPE_TASTE_NOTES), nullptr);
    EXPECT_EQ(VFindControl(page, RECIPE_TASTE_NOTES)->GetSize(), wxSize(640, 160));
    EXPECT_EQ(VFindControl(page, RECIPE_NOTES)->GetSize(), wxSize(640, 368));
    EXPECT_EQ(VGetControlSize(recipe, RECIPE_TASTE_NOTES), tasteOwn);
    EXPECT_EQ(VGetControlSize(recipe, RECIPE_NOTES), notesOwn);
}
