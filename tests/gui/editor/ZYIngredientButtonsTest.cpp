/*
 * Presses the buttons beside the recipe editor's ingredient list and checks what each press does
 * to the recipe. A test prepares options, stored items and a recipe, opens the editor on it,
 * selects a row where the button needs one, clicks, and then reads the ingredients, the computed
 * figures, the selection or the number of records in the pool. Forms are answered in two ways:
 * ZyDriveNextModal works the real dialog, while a ScriptedPicker answers in its place and records
 * which form was asked for. ScriptPrompts does the same for message boxes, so its answers have to
 * be queued before the click.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include <wx/dialog.h>
#include <wx/listbox.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/gui/boxes/VFieldChooser.h"
#include "VLib/gui/forms/VControlText.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/recipe/ZYGrainAdj.h"
#include "Zymora2/recipe/ZYRecipeCompanions.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYWater.h"
#include "support/ExpectFigures.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"
#include "support/ScriptedPicker.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecipeEditorFixture.h"
#include "support/gui/Screenshot.h"

namespace {

// Resource ids of the messages the tests expect. The expected wording is fetched with GetResText,
// so rewording a resource does not break a test. The saved and exists texts are formats that take
// the ingredient's name.
constexpr int kTextNoGrainWeight = 8079;
constexpr int kTextIngredientSaved = 8306;
constexpr int kTextIngredientExists = 8307;
constexpr int kTextIngredientsMissing = 8309;
constexpr int kTextAddWaterAgents = 8556;

// The helpers look up the working recipe and the list again at every call, so they stay right when
// a test closes one editor and opens another.
class IngredientButtons : public RecipeEditorFixture {
protected:
    KData& Options() { return VLib::GetOptionsStore()->GetOptions(); }
    // Pending events run before this returns, so callers can check the result at once. It does not
    // suit a button that opens a real dialog, because the click would not come back until the
    // dialog closes; those tests use ZyDriveNextModal and pump the events themselves.
    void Click(int id) {
        ZyClickButton(design, id);
        ZyRunPendingEvents();
    }
    void Select(const KData& item) { IngredientList()->SelectRecord(item.GetId(), true); }
    int SelectedId() { return IngredientList()->GetSelectedId(); }
    int ItemCount() { return Ingredients(Work()).GetItemCount(); }
    // The result is a handle on the live record, not a snapshot: a test may fetch an item once,
    // click, and read the new values through the same KData. When no ingredient has the title the
    // handle is not valid, hence the IsValid check after an add.
    KData WorkItem(const wxString& name) { return KData(db, Ingredients(Work()).FindItemByTitle(name)); }
    // How many records an item is made of: what a copy of it adds to the pool.
    int RecordsOf(const KData& item) {
        // Measured by difference: if the pool grows from 100 to 103 records while the item is
        // copied, the item counts as 3. Deleting the copy puts the pool back for the caller's own
        // count.
        const int before = PoolCount();
        KData copy(db, item.Duplicate());
        const int records = PoolCount() - before;
        copy.Delete();
        return records;
    }
};

}  // namespace

TEST_F(IngredientButtons, AHopAddedThroughThePickerTakesTheDefaultInItsUnitAndIsSelected) {
    // The default is given in grams with grams as the hop unit, but amounts are stored in ounces:
    // 28.3495 g has to arrive in the recipe as 1 oz.
    Options().SetDouble(OPT_DEFAULT_HOP_AMOUNT, 28.3495);
    Options().SetInt(OPT_UNIT_HOP_WEIGHT, UNIT_G);
    const KData cascade = AddStored(TABLE_HOPS, HOP_NAME, "Cascade", {{HOP_ALPHA, 5.5}});
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    // The figure before the add, from the recipe's own hop alone. Cascade then brings 17.8142
    // more, which makes the 34.0090 expected below.
    EXPECT_NEAR(Work().GetDouble(RECIPE_IBU), 16.1948, 16.1948e-4);

    // The click blocks while the dialog is open, so the second function does the user's part from
    // inside the modal loop. The result tells whether a dialog came up at all, which keeps the
    // checks inside it from being skipped unnoticed.
    EXPECT_TRUE(ZyDriveNextModal([&] { ZyClickButton(design, BTN_ADD_HOPS); },
                                 [&](wxDialog& dialog) {
                                     EXPECT_EQ(dialog.GetTitle(), "Pick Hops");
                                     ZyClickChooserRow(&dialog, ZyChooserRowOf(&dialog, cascade.GetId()));
                                     ZyClickButton(&dialog, wxID_OK);
                                 }));
    ZyRunPendingEvents();
    ASSERT_EQ(ItemCount(), 5);
    const KData hop = WorkItem("Cascade");
    ASSERT_TRUE(hop.IsValid());
    ExpectFigures({{"amount (oz)", hop.GetDouble(HOP_AMOUNT), 1},
                   {"alpha", hop.GetDouble(HOP_ALPHA), 5.5},
                   {"boil time", hop.GetDouble(HOP_BOIL_TIME), 60},
                   {"IBU", Work().GetDouble(RECIPE_IBU), 34.0090}});
    EXPECT_EQ(SelectedId(), hop.GetId());
    EXPECT_EQ(IngredientList()->GetSelectedItemCount(), 1);
    ZySaveScreenshot(editor, "R1 with Cascade added");
}

TEST_F(IngredientButtons, EachAddPicksFromItsTableAndPreparesWhatItsKindNeeds) {
    // Must be in place before the yeast is added, since the package date is taken from the clock
    // at that moment.
    PinnedClock clock(1'800'000'000);
    KData recipe = BuildR1();
    // Set before the editor opens, because the editor works on a copy of the recipe. The value 600
    // is then recognisable where the misc and the water take over the batch size.
    Linked(recipe, RECIPE_EQUIPMENT).SetDouble(EQUIP_BATCH_SIZE, 600);
    ASSERT_NE(Open(recipe), nullptr);
    ScriptedPicker picker;
    KData prepared;
    // Stands for pressing OK on the pick form without changing anything, so the record keeps
    // exactly what the editor prepared for it. Keeping the handle lets the loop check that this
    // very record, not a copy, ends up in the recipe.
    picker.pick = [&](KData&, KData& record) {
        prepared = record;
        return true;
    };
    // The last column tells whether the pick form is asked to offer its stock box; water is the
    // one kind here without it.
    const struct {
        int button, tableId;
        bool stockBox;
    } cases[] = {
        {BTN_ADD_GRAIN, TABLE_GRAIN, true}, {BTN_ADD_HOPS, TABLE_HOPS, true},    {BTN_ADD_MISC, TABLE_MISC, true},
        {BTN_ADD_YEAST, TABLE_YEAST, true}, {BTN_ADD_WATER, TABLE_WATER, false},
    };
    std::map<int, KData> added;
    for (const auto& c : cases) {
        const int before = ItemCount();
        Click(c.button);
        ASSERT_EQ(ItemCount(), before + 1) << c.button;
        // Positions count from zero, so the old item count is the index of an appended item: the
        // first add goes to index 4.
        EXPECT_EQ(Ingredients(Work()).IndexOf(prepared.GetId()), before) << "appended";
        added[c.tableId] = prepared;
        EXPECT_EQ(prepared.GetTableId(), c.tableId);
        EXPECT_EQ(picker.forms.back(), c.button) << "each button opens its own pick form";
        EXPECT_EQ(picker.captions.back(), VResourceText(c.button, K_RES_SHORT_NAME));
        EXPECT_EQ(picker.stockBoxes.back(), c.stockBox) << c.button;
        EXPECT_EQ(SelectedId(), prepared.GetId()) << c.button;
    }
    const KData& grain = added[TABLE_GRAIN];
    // The prepared amount is one of whatever unit is displayed, converted to the stored ounces.
    // With pounds shown, for example, the expected value is 16.
    EXPECT_NEAR(grain.GetDouble(GRAIN_AMOUNT), VConvertWeight(grain.GetDisplayUnit(GRAIN_AMOUNT), UNIT_OZ, 1), 1e-6)
        << "one of the weight unit shown";
    EXPECT_NEAR(added[TABLE_MISC].GetDouble(MISC_RECIPE_BATCH_SIZE), 600, 1e-9);
    wxDateTime packaged;
    added[TABLE_YEAST].GetDate(YEAST_PACKAGE_DATE, packaged);
    EXPECT_EQ(packaged.GetTicks(), 1'800'000'000) << "a yeast is packaged now";
    EXPECT_NEAR(added[TABLE_WATER].GetDouble(WATER_AMOUNT_VOLUME), 600, 1e-9);

    picker.pick = [](KData&, KData&) { return false; };
    // Counted before the cancelled pick, so a record prepared for the form and left behind
    // afterwards would show up as one too many.
    const int pool = PoolCount();
    Click(BTN_ADD_HOPS);
    EXPECT_EQ(ItemCount(), 9) << "a cancelled pick adds nothing";
    EXPECT_EQ(PoolCount(), pool);
}

TEST_F(IngredientButtons, AWaterWithSaltsAndAVolumeOffersThemAsWaterAgents) {
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    ScriptedPicker picker;
    // Captured by reference, so changing it later changes what the same picker fills in at the
    // next click.
    double volume = 0;
    picker.pick = [&](KData&, KData& water) {
        water.SetDouble(WATER_AMOUNT_VOLUME, volume);
        water.SetDouble(WATER_GYPSUM, 1);
        water.SetDouble(WATER_SALT_VOLUME, 640);
        return true;
    };
    // The salts alone are not enough to raise the question. No prompt is scripted here, and the
    // count goes from 4 to 5 for the water itself.
    Click(BTN_ADD_WATER);  // no volume: no question
    EXPECT_EQ(ItemCount(), 5);

    // Equal to the volume the salts are given for, so the agent should carry the full amount of
    // gypsum: 1 oz, which is 28.3495 g.
    volume = 640;
    {
        ScriptPrompts prompts;
        prompts.Message(wxYES);
        Click(BTN_ADD_WATER);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, GetResText(kTextAddWaterAgents));
        EXPECT_EQ(prompts.Messages()[0].caption, "Zymora");
    }
    ASSERT_EQ(ItemCount(), 7) << "the water and one agent";
    KData agent;
    // R1 has no misc of its own, so the one found here can only be the agent just made. If none
    // was made, the handle stays invalid and the assertion below stops the test.
    for (int itemId : Ingredients(Work()).GetItemIds())
        if (KData(db, itemId).GetTableId() == TABLE_MISC)
            agent = KData(db, itemId);
    ASSERT_TRUE(agent.IsValid());
    EXPECT_EQ(agent.GetInt(MISC_TYPE), MISCTYPE_WATER_AGENT);
    EXPECT_EQ(agent.GetInt(MISC_AMOUNT_UNIT), MISCUNIT_G);
    EXPECT_NEAR(agent.GetDouble(MISC_AMOUNT), 28.3495, 28.3495e-4);

    {
        ScriptPrompts prompts;
        prompts.Message(wxNO);
        Click(BTN_ADD_WATER);
    }
    EXPECT_EQ(ItemCount(), 8) << "No adds the water alone";
}

TEST_F(IngredientButtons, RemovingSelectsTheRowAboveAndDeletesTheItem) {
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    VListCtrl* list = IngredientList();
    Click(BTN_REMOVE_INGREDIENT);
    EXPECT_EQ(ItemCount(), 4) << "nothing selected, nothing removed";

    // Row 0 has no row above it, so the selection has to fall on the row that moves up into its
    // place. Both ids are read before the click, while the old rows still stand.
    list->SelectRow(0, true);
    const KData first(db, list->GetRecordId(0));
    const int secondId = list->GetRecordId(1);
    // Taken before the removal, as the item cannot be copied once it is deleted. An item may own
    // further records, so comparing with a fixed 1 would be wrong.
    const int records = RecordsOf(first);
    const int pool = PoolCount();
    Click(BTN_REMOVE_INGREDIENT);
    EXPECT_EQ(ItemCount(), 3);
    EXPECT_EQ(PoolCount(), pool - records) << "the removed item is deleted with what it owns";
    EXPECT_EQ(list->GetFirstSelectedIndex(), 0);
    EXPECT_EQ(SelectedId(), secondId) << "the new first row";

    // Three rows are left, so this is the last one and the ordinary case: the row above it becomes
    // selected.
    list->SelectRow(2, true);
    const int aboveId = list->GetRecordId(1);
    Click(BTN_REMOVE_INGREDIENT);
    EXPECT_EQ(SelectedId(), aboveId);
    // Closes the first editor, so that the helpers below refer to the recipe opened next.
    main->DestroyChildren();

    KData single = NewR1Base();
    AddR1Hop(single);
    ASSERT_NE(Open(single), nullptr);
    IngredientList()->SelectRow(0, true);
    Click(BTN_REMOVE_INGREDIENT);
    EXPECT_EQ(ItemCount(), 0);
    EXPECT_EQ(IngredientList()->GetSelectedItemCount(), 0) << "removing the only row selects nothing";
}

TEST_F(IngredientButtons, TheNudgesStepTheSelectedItemAndTheFiguresFollow) {
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    KData hop = WorkItem(kR1Hop);
    Select(hop);
    Click(BTN_AMOUNT_UP);
    // One step up is a quarter ounce, and the bitterness grows in proportion: 1.25 times 16.1948
    // gives about 20.243.
    ExpectFigures({{"hop", hop.GetDouble(HOP_AMOUNT), 1.25}, {"IBU", Work().GetDouble(RECIPE_IBU), 20.2434}});
    EXPECT_EQ(SelectedId(), hop.GetId());
    // One step is five minutes, from 60 to 55. The selection is checked after each nudge because a
    // user presses these buttons repeatedly, and a lost selection would leave the next press
    // without an item.
    Click(BTN_TIME_DOWN);
    EXPECT_NEAR(hop.GetDouble(HOP_BOIL_TIME), 55, 1e-9);
    EXPECT_EQ(SelectedId(), hop.GetId());
    Click(BTN_TIME_UP);

    KData pale = WorkItem(kR1Pale);
    Select(pale);
    Click(BTN_AMOUNT_UP);
    // For grain a step is 4 oz, from 160 to 164, and stepping down again must return exactly to
    // the start.
    ExpectFigures({{"pale", pale.GetDouble(GRAIN_AMOUNT), 164}, {"OG", Work().GetDouble(RECIPE_EST_OG), 1.055824}});
    Click(BTN_AMOUNT_DOWN);
    EXPECT_NEAR(pale.GetDouble(GRAIN_AMOUNT), 160, 1e-9);
    // Reads the recipe the test built rather than the copy in the editor, which has changed by
    // now.
    EXPECT_NEAR(recipe.GetDouble(RECIPE_IBU), 16.1948, 16.1948e-4) << "only the working copy changes";
}

TEST_F(IngredientButtons, TheGrainBillSharesTheOfferedFermentablesOut) {
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    // The form opens with the current shares: 160 of 176 oz is 90.91 percent and 16 of 176 is
    // 9.09. R1 has two grains, so there is no control for a third row.
    EXPECT_TRUE(ZyDriveNextModal([&] { ZyClickButton(design, BTN_ADJUST_GRAIN_BILL); },
                                 [&](wxDialog& dialog) {
                                     EXPECT_EQ(ZyControlText(&dialog, GrainAdjNameField(0)), kR1Pale);
                                     EXPECT_EQ(ZyControlText(&dialog, GrainAdjPercentField(0)), "90.91");
                                     EXPECT_EQ(ZyControlText(&dialog, GrainAdjPercentField(1)), "9.09");
                                     EXPECT_EQ(VFindControl(&dialog, GrainAdjNameField(2)), nullptr);
                                     ZyTypeText(&dialog, GrainAdjPercentField(0), "80");
                                     ZyTypeText(&dialog, GrainAdjPercentField(1), "20");
                                     ZySaveScreenshot(&dialog, "grain bill of R1");
                                     ZyClickButton(&dialog, wxID_OK);
                                 }));
    ZyRunPendingEvents();
    // The total weight is kept and only divided anew: 80 percent of 176 oz is 140.8 and 20 percent
    // is 35.2.
    ExpectFigures({{"pale", WorkItem(kR1Pale).GetDouble(GRAIN_AMOUNT), 140.8},
                   {"crystal", WorkItem(kR1Crystal).GetDouble(GRAIN_AMOUNT), 35.2}});

    // The second round replaces the dialog with a script to look at the form's record itself. It
    // comes after the real dialog, since the picker would answer in its place, and it finds the
    // shares applied in the first round.
    ScriptedPicker picker;
    picker.edit = [&](KData& form) {
        EXPECT_EQ(form.GetTableId(), TABLE_GRAIN_ADJ);
        ExpectFigures({{"pale", form.GetDouble(GrainAdjPercentField(0)), 80},
                       {"crystal", form.GetDouble(GrainAdjPercentField(1)), 20},
                       {"total", form.GetDouble(GRAINADJ_TOTAL_WEIGHT), 176}});
        return true;
    };
    const int pool = PoolCount();
    Click(BTN_ADJUST_GRAIN_BILL);
    // Accepting the form must clean up as well: the record behind it is temporary and does not
    // belong to the recipe.
    EXPECT_EQ(PoolCount(), pool) << "the form's record is gone";
    EXPECT_EQ(picker.forms, std::vector<int>{TABLE_GRAIN_ADJ});
    EXPECT_EQ(picker.captions, std::vector<wxString>{VResourceText(TABLE_GRAIN_ADJ, K_RES_SHORT_NAME)});
}

TEST_F(IngredientButtons, AGrainBillPastThirtyRowsLeavesTheRestAloneAndNoGrainIsRefused) {
    KData recipe = NewR1Base();
    std::vector<KData> grains;
    // One grain more than the form has rows. The weights run from 1 to 7 and start over, so
    // neighbouring rows differ and a mix-up of rows would be noticed.
    for (int i = 0; i < 31; ++i)
        grains.push_back(AddGrain(recipe, wxString::Format("Malt %d", i), GRAINTYPE_GRAIN, 1 + i % 7, 75, 3));
    ASSERT_NE(Open(recipe), nullptr);
    ScriptedPicker picker;
    picker.edit = [&](KData& form) {
        // The total covers the 30 rows shown, not the whole grain bill: they weigh 115 together,
        // and the last malt's 3 is left out. Counting it in would make the rows' shares fall short
        // of 100 percent.
        EXPECT_EQ(form.GetInt(GRAINADJ_ROWS), 30);
        double amounts = 0;
        for (int row = 0; row < 30; ++row)
            amounts += form.GetDouble(GrainAdjAmountField(row));
        EXPECT_NEAR(amounts, form.GetDouble(GRAINADJ_TOTAL_WEIGHT), 1e-9) << "the rows share their own weight";
        // The percentages as the form shows them, read back on OK.
        for (int row = 0; row < 30; ++row) {
            wxString shown;
            form.FormatField(GrainAdjPercentField(row), shown, 0);
            form.ParseField(GrainAdjPercentField(row), shown, 0);
        }
        return true;
    };
    Click(BTN_ADJUST_GRAIN_BILL);
    const std::vector<int> itemIds = Ingredients(Work()).GetItemIds();
    // Rounding on the form must not creep into the weights. A malt of 1 in 115 is 0.8696 percent;
    // shown as 0.87 and worked back it would become 1.0005. The exact comparison therefore demands
    // that unedited rows keep their amounts, as does the malt beyond the last row.
    for (int i = 0; i < 31; ++i)
        EXPECT_DOUBLE_EQ(KData(db, itemIds[i]).GetDouble(GRAIN_AMOUNT), 1 + i % 7) << i;
    main->DestroyChildren();

    KData hopsOnly = NewR1Base();
    AddR1Hop(hopsOnly);
    ASSERT_NE(Open(hopsOnly), nullptr);
    picker.edit = nullptr;
    // Collects the reported error so that it can be counted and read, and must exist before the
    // click.
    ExpectReports reports;
    Click(BTN_ADJUST_GRAIN_BILL);
    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_TRUE(reports.ErrorTexts()[0].Contains(GetResText(kTextNoGrainWeight)));
    // The one entry is from the first half of the test: the picker lives on, and the refusal has
    // to come before any form is opened.
    EXPECT_EQ(picker.forms.size(), 1u) << "no form for a recipe without grain";
}

TEST_F(IngredientButtons, ReplacingKeepsTheItemsPlaceAmountAndTime) {
    // Its boil time of 5 differs on purpose from the 60 minutes in the recipe, so the checks can
    // tell a kept time from a copied one.
    const KData saaz = AddStored(TABLE_HOPS, HOP_NAME, "Saaz", {{HOP_ALPHA, 3.5}, {HOP_BOIL_TIME, 5}});
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    KData hop = WorkItem(kR1Hop);
    const int index = Ingredients(Work()).IndexOf(hop.GetId());
    Select(hop);
    const int pool = PoolCount();
    EXPECT_TRUE(ZyDriveNextModal([&] { ZyClickButton(design, BTN_REPLACE_INGREDIENT); },
                                 [&](wxDialog& dialog) {
                                     ZyClickChooserRow(&dialog, ZyChooserRowOf(&dialog, saaz.GetId()));
                                     ZyClickButton(&dialog, wxID_OK);
                                 }));
    ZyRunPendingEvents();
    // Looking up the old id shows that the item's own record takes on the new contents. Exchanging
    // it for the picked record would change the id.
    EXPECT_EQ(Ingredients(Work()).IndexOf(hop.GetId()), index);
    EXPECT_EQ(hop.GetText(HOP_NAME), "Saaz");
    // Name and alpha come from Saaz, amount and time from the replaced hop. At 1 oz and 60 minutes
    // Cascade's alpha of 5.5 gave 17.8142 in the first test, so 3.5 gives 11.3363.
    ExpectFigures({{"alpha", hop.GetDouble(HOP_ALPHA), 3.5},
                   {"amount", hop.GetDouble(HOP_AMOUNT), 1},
                   {"boil time", hop.GetDouble(HOP_BOIL_TIME), 60},
                   {"IBU", Work().GetDouble(RECIPE_IBU), 11.3363}});
    EXPECT_EQ(PoolCount(), pool) << "the picked record is gone once copied";
    EXPECT_EQ(SelectedId(), hop.GetId());
}

TEST_F(IngredientButtons, SavingToTheTableAsksAboutANameItHoldsAndEditingUsesTheItemsForm) {
    KData hops = Table(TABLE_HOPS);
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    KData hop = WorkItem(kR1Hop);
    // Gives the recipe's item a stock figure, so the check for 0 below proves that it is cleared
    // in the stored copy and not merely empty from the start.
    hop.SetDouble(COL_INVENTORY_AMOUNT, 3);
    Select(hop);
    const wxString saved = wxString::Format(GetResText(kTextIngredientSaved), kR1Hop);
    // Three saves in a row, each building on the last. The first (0) meets an empty table and gets
    // only the confirmation; Yes is asked about the name and then confirmed; No is asked and
    // nothing follows.
    for (int answer : {0, wxYES, wxNO}) {
        ScriptPrompts prompts;
        if (answer != 0)
            prompts.Message(answer);
        // Answers are used in the order they are queued, so the one for the question has to go in
        // before the one that closes the confirmation.
        if (answer != wxNO)
            prompts.Message(wxOK);
        Click(BTN_SAVE_INGREDIENT);
        ASSERT_FALSE(prompts.Messages().empty());
        if (answer != 0) {
            EXPECT_EQ(prompts.Messages()[0].text, wxString::Format(GetResText(kTextIngredientExists), kR1Hop));
        }
        if (answer != wxNO) {
            EXPECT_EQ(prompts.Messages().back().text, saved);
        }
    }
    ASSERT_EQ(hops.GetItemCount(), 2) << "Yes adds a second record, No none";
    for (int i = 0; i < 2; ++i) {
        const KData stored(db, hops.GetItem(i));
        EXPECT_EQ(stored.GetText(HOP_NAME), kR1Hop);
        EXPECT_EQ(stored.GetDouble(COL_INVENTORY_AMOUNT), 0);
        EXPECT_EQ(stored.GetInt(HOP_IN_RECIPE), 0);
        EXPECT_NE(stored.GetId(), hop.GetId());
    }

    ScriptedPicker picker;
    picker.edit = [](KData& item) {
        item.SetDouble(HOP_AMOUNT, 2);
        return true;
    };
    Click(BTN_EDIT_INGREDIENT);
    EXPECT_EQ(picker.forms, std::vector<int>{TABLE_HOPS});
    // The figures are worked out again after the form closes: with twice the hop amount the
    // bitterness doubles too.
    EXPECT_NEAR(Work().GetDouble(RECIPE_IBU), 2 * 16.1948, 2 * 16.1948e-4);
    EXPECT_EQ(SelectedId(), hop.GetId());
}

TEST_F(IngredientButtons, CheckingTakesThePricesOfTheStoredItemsAndNamesTheMissing) {
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    double price = 1;
    // Puts a copy of each ingredient into its table with its own price, 1 to 4 in list order. The
    // second loop counts in the same order, so a price taken from the wrong item would not match.
    for (int itemId : Ingredients(Work()).GetItemIds()) {
        KData stored(db, KData(db, itemId).Duplicate());
        stored.SetDouble(COL_PRICE, price++);
        Table(stored.GetTableId()).AddItem(stored.GetId());
    }
    Click(BTN_CHECK_INGREDIENTS);  // a message would fail the test
    price = 1;
    for (int itemId : Ingredients(Work()).GetItemIds())
        EXPECT_DOUBLE_EQ(KData(db, itemId).GetDouble(COL_PRICE), price++) << itemId;

    KData yeasts = Table(TABLE_YEAST);
    // Takes out the one stored yeast, leaving the other ingredients with a match. The message then
    // has to name the yeast alone, on a line of its own below the text.
    yeasts.RemoveItem(0);
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    Click(BTN_CHECK_INGREDIENTS);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, GetResText(kTextIngredientsMissing) + "\n" + kR1Yeast + "\n");
}

TEST_F(IngredientButtons, ChosenCustomFieldsReplaceTheTableAndShowOnThePage) {
    KData custom = Table(TABLE_CUST_FIELD);
    KData old(db, db->NewRecord(TABLE_CUST_FIELD));
    // The choice made earlier, which the chooser has to show as chosen and which has to disappear
    // once it is removed there.
    old.SetInt(CUSTFIELD_VALUE, 7205);
    custom.AddItem(old.GetId());
    const int oldId = old.GetId();
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    EXPECT_NE(design->FindControl(7205), nullptr);
    EXPECT_TRUE(ZyDriveNextModal([&] { ZyClickButton(design, BTN_CUSTOM_FIELDS); },
                                 [&](wxDialog& dialog) {
                                     auto& chooser = dynamic_cast<VFieldChooser&>(dialog);
                                     EXPECT_EQ(chooser.GetChosen(), std::vector<int>{7205});
                                     std::set<wxString> rows;
                                     // insert reports false for a caption that is already in the
                                     // set, which catches two fields the user could not tell
                                     // apart.
                                     for (unsigned row = 0; row < chooser.GetAvailableList()->GetCount(); ++row) {
                                         const wxString caption = chooser.GetAvailableList()->GetString(row);
                                         EXPECT_TRUE(rows.insert(caption).second) << "listed twice: " << caption;
                                     }
                                     chooser.GetChosenList()->SetSelection(0);
                                     ZyClickButton(&dialog, VFieldChooser::kRemove);
                                     // The available fields are fetched anew for every choice,
                                     // because adding one can shift the positions of the rest; the
                                     // index found is also the row in the list box. A failed
                                     // assertion leaves only this function, so OK is then not
                                     // pressed.
                                     for (int fieldId : {7181, 7200, 8356}) {
                                         const std::vector<int>& available = chooser.GetAvailable();
                                         const auto at = std::find(available.begin(), available.end(), fieldId);
                                         ASSERT_NE(at, available.end()) << fieldId;
                                         chooser.GetAvailableList()->SetSelection(
                                             static_cast<int>(at - available.begin()));
                                         ZyClickButton(&dialog, VFieldChooser::kAdd);
                                     }
                                     ZyClickButton(&dialog, wxID_OK);
                                 }));
    ZyRunPendingEvents();
    std::vector<int> values;
    for (int itemId : custom.GetItemIds())
        values.push_back(KData(db, itemId).GetInt(CUSTFIELD_VALUE));
    // The order counts as well: the table must hold the fields in the order they were added, with
    // nothing left of 7205.
    EXPECT_EQ(values, (std::vector<int>{7181, 7200, 8356}));
    // The pool may give the freed id to one of the new choices.
    const std::vector<int> items = custom.GetItemIds();
    EXPECT_TRUE(!KData(db, oldId).IsValid() || std::find(items.begin(), items.end(), oldId) != items.end())
        << "the old choice is deleted";
    // The open page has to follow the new choices without being reopened: controls for the three
    // fields appear and the one for the removed field goes.
    for (int fieldId : {7181, 7200, 8356})
        EXPECT_NE(design->FindControl(fieldId), nullptr) << fieldId;
    EXPECT_EQ(design->FindControl(7205), nullptr);
}
