#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/dialog.h>
#include <wx/listctrl.h>

#include "VLib/core/data/KArrays.h"
#include "VLib/gui/controls/VGraph.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/gui/ZYMashForms.h"
#include "Zymora2/records/gui/ZYMashStepList.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Screenshot.h"

namespace {

enum StepButton : int { ADD = 7433, EDIT = 7436, REMOVE = 7437, UP = 7438, DOWN = 7439 };

class MashForms : public ::testing::Test, public RecordFormsFixture {
protected:
    // A stored profile with the steps (type, temperature, ramp, rest), in order.
    KData Profile(const wxString& name, std::initializer_list<std::vector<double>> steps,
                  std::initializer_list<std::pair<int, double>> values = {}) {
        KData mash = AddStored(TABLE_MASH, MASH_NAME, name, values);
        KData list(db, mash.GetInt(MASH_STEPS));
        for (const std::vector<double>& step : steps)
            list.AddItem(NewRecord(TABLE_MASH_STEP, {{MASHSTEP_TYPE, step[0]},
                                                     {MASHSTEP_STEP_TEMP, step[1]},
                                                     {MASHSTEP_RAMP_TIME, step[2]},
                                                     {MASHSTEP_STEP_TIME, step[3]}})
                             .GetId());
        return mash;
    }

    static KData Steps(VPanel* page) { return KData(page->m_work.GetDb(), page->m_work.GetInt(MASH_STEPS)); }
    static VListCtrl* StepList(VPanel* page) { return dynamic_cast<VListCtrl*>(VFindControl(page, MASH_STEPS)); }
    std::vector<double> StepTemperatures(VPanel* page) {
        std::vector<double> temperatures;
        for (const int id : Steps(page).GetItemIds())
            temperatures.push_back(KData(db, id).GetDouble(MASHSTEP_STEP_TEMP));
        return temperatures;
    }
    // Selects a row as a click does: the list tells the page.
    static void SelectRow(VPanel* page, int row) {
        StepList(page)->SelectRow(row, true);
        ZyRunPendingEvents();
    }
    static int SelectedRow(VPanel* page) { return StepList(page)->GetFirstSelectedIndex(); }

    // Presses Add and answers the step editor with the button; the editor's
    // working copy is checked inside.
    void AddStep(VPanel* page, int button, const std::function<void(KData&)>& check = {}) {
        EXPECT_TRUE(ZyDriveNextModal([&] { ZyClickButton(page, ADD); },
                                     [&](wxDialog& dialog) {
                                         EXPECT_EQ(dialog.GetTitle(), NewMashStepTitle());
                                         if (check)
                                             check(ZyDialogPanel(&dialog)->m_work);
                                         ZyClickButton(&dialog, button);
                                     }));
        ZyRunPendingEvents();
    }
};

}  // namespace

TEST_F(MashForms, TheStepEditorKeepsRatioAndAmountTogetherAndFollowsTheType) {
    KData step = NewRecord(TABLE_MASH_STEP, {{MASHSTEP_CTX_GRAIN_WEIGHT, 160},
                                             {MASHSTEP_CTX_TUN_VOL, 0},
                                             {MASHSTEP_INFUSE_AMOUNT, 400},
                                             {MASHSTEP_TYPE, MASHSTEP_INFUSION}});
    VPanel* page = OpenPage(step, FORM_MASH_STEP);
    const KData& work = page->m_work;
    EXPECT_EQ(ZyControlText(page, MASHSTEP_WATER_GRAIN), "1.250");
    EXPECT_EQ(ZyControlText(page, KData::GetUnitsLabelId(MASHSTEP_WATER_GRAIN)), "qt/lb");
    ZyTypeText(page, MASHSTEP_WATER_GRAIN, "1.5");
    EXPECT_NEAR(work.GetDouble(MASHSTEP_INFUSE_AMOUNT), 480, 1e-6);
    EXPECT_EQ(ZyControlText(page, MASHSTEP_INFUSE_AMOUNT), "15.00") << "480 fl oz in quarts";
    ZyTypeText(page, MASHSTEP_INFUSE_AMOUNT, "10");
    EXPECT_EQ(ZyControlText(page, MASHSTEP_WATER_GRAIN), "1.000");

    const struct {
        int type;
        bool amountEditable;
        bool infuseTempEnabled;
    } types[] = {
        {MASHSTEP_DECOCTION, false, false},
        {MASHSTEP_TEMPERATURE, true, false},
        {MASHSTEP_INFUSION, true, true},
    };
    for (const auto& type : types) {
        ZySelectChoice(page, MASHSTEP_TYPE, type.type);
        EXPECT_EQ(ZyEditable(page, MASHSTEP_INFUSE_AMOUNT), type.amountEditable) << type.type;
        EXPECT_EQ(ZyEnabled(page, MASHSTEP_INFUSE_TEMP), type.infuseTempEnabled) << type.type;
    }
    EXPECT_EQ(step.GetDouble(MASHSTEP_INFUSE_AMOUNT), 400) << "the page edits a working copy";
}

TEST_F(MashForms, TheChartFollowsTheStepsOfTheProfile) {
    KData mash = Profile("Two Rests", {{MASHSTEP_INFUSION, 152, 4, 60}, {MASHSTEP_TEMPERATURE, 168, 10, 10}},
                         {{MASH_GRAIN_TEMP, 72}});
    VPanel* page = OpenPage(mash, FORM_MASH_PROFILE);
    auto* chart = dynamic_cast<VGraph*>(VFindControl(page, kMashChartId));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetSize(), wxSize(350, 225));
    EXPECT_EQ(chart->m_x, KArrayDouble({0, 4, 64, 74, 84}));
    EXPECT_EQ(chart->m_y, KArrayDouble({72, 152, 152, 168, 168}));
    EXPECT_EQ(chart->m_colours, KArrayColor({KRgb(170, 238, 255), KRgb(213, 246, 255), KRgb(170, 238, 255),
                                             KRgb(85, 221, 255), KRgb(255, 255, 255)}));
    EXPECT_EQ(chart->m_x_units, "min");
    EXPECT_EQ(chart->m_y_units, "F");
    EXPECT_EQ(chart->m_x_step, 30);
    EXPECT_EQ(chart->m_y_step, 25);
    EXPECT_EQ(StepList(page)->GetItemCount(), 2);
    ZySaveScreenshot(page);

    ZyTypeText(page, MASH_GRAIN_TEMP, "60");
    EXPECT_EQ(chart->m_y.front(), 60) << "the chart follows every edit";
}

TEST_F(MashForms, AddedStepsTakeTheDeadspaceOnceAndCancelLeavesNothing) {
    KData mash = Profile("Single Infusion", {}, {{MASH_DEADSPACE_ADJUST, 1.5}});
    VPanel* page = OpenPage(mash, FORM_MASH_PROFILE);
    AddStep(page, wxID_OK, [](KData& step) { EXPECT_NEAR(step.GetDouble(MASHSTEP_CTX_DEADSPACE), 1.5, 1e-9); });
    AddStep(page, wxID_OK, [](KData& step) { EXPECT_EQ(step.GetDouble(MASHSTEP_CTX_DEADSPACE), 0); });
    ASSERT_EQ(Steps(page).GetItemCount(), 2);
    EXPECT_NEAR(KData(db, Steps(page).GetItem(0)).GetDouble(MASHSTEP_CTX_DEADSPACE), 1.5, 1e-9);
    EXPECT_EQ(SelectedRow(page), 1) << "the new step's row is selected";
    EXPECT_EQ(StepList(page)->GetItemCount(), 2);

    const int pool = PoolCount();
    AddStep(page, wxID_CANCEL);
    EXPECT_EQ(Steps(page).GetItemCount(), 2);
    EXPECT_EQ(PoolCount(), pool) << "a cancelled step goes";
    EXPECT_EQ(KData(db, mash.GetInt(MASH_STEPS)).GetItemCount(), 0) << "the stored profile waits for the commit";
}

TEST_F(MashForms, StepButtonsMoveDeleteAndEditTheSelectedStep) {
    KData mash = Profile(
        "Three Rests",
        {{MASHSTEP_INFUSION, 122, 4, 20}, {MASHSTEP_TEMPERATURE, 152, 10, 45}, {MASHSTEP_TEMPERATURE, 168, 10, 10}});
    VPanel* page = OpenPage(mash, FORM_MASH_PROFILE);
    StepList(page)->ClearSelection();
    ZyRunPendingEvents();
    EXPECT_FALSE(ZyEnabled(page, EDIT));
    EXPECT_FALSE(ZyEnabled(page, REMOVE));
    ZyClickButton(page, REMOVE);
    EXPECT_EQ(Steps(page).GetItemCount(), 3) << "nothing selected, nothing deleted";

    SelectRow(page, 0);
    EXPECT_TRUE(ZyEnabled(page, EDIT));
    EXPECT_TRUE(ZyEnabled(page, REMOVE));
    ZyClickButton(page, UP);
    SelectRow(page, 2);
    ZyClickButton(page, DOWN);
    EXPECT_EQ(StepTemperatures(page), std::vector<double>({122, 152, 168})) << "the ends stay where they are";

    SelectRow(page, 1);
    ZyClickButton(page, UP);
    EXPECT_EQ(StepTemperatures(page), std::vector<double>({152, 122, 168}));
    EXPECT_EQ(SelectedRow(page), 0) << "the moved row stays selected";
    ZyClickButton(page, DOWN);
    ZyClickButton(page, DOWN);
    EXPECT_EQ(StepTemperatures(page), std::vector<double>({122, 168, 152}));
    EXPECT_EQ(SelectedRow(page), 2);

    SelectRow(page, 1);
    ZyClickButton(page, REMOVE);
    EXPECT_EQ(StepTemperatures(page), std::vector<double>({122, 152}));
    EXPECT_EQ(SelectedRow(page), 0) << "the row above is selected";

    EXPECT_TRUE(ZyDriveNextModal([&] { ZyClickButton(page, EDIT); },
                                 [&](wxDialog& dialog) {
                                     EXPECT_EQ(dialog.GetTitle(), EditMashStepTitle());
                                     ZyTypeText(&dialog, MASHSTEP_STEP_TEMP, "125");
                                     ZyClickButton(&dialog, wxID_OK);
                                 }));
    ZyRunPendingEvents();
    EXPECT_EQ(StepTemperatures(page), std::vector<double>({125, 152}));
    EXPECT_EQ(SelectedRow(page), 0);

    SelectRow(page, 1);
    EXPECT_TRUE(ZyDriveNextModal(
        [&] {
            wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, MASH_STEPS);
            activated.SetEventObject(StepList(page));
            activated.m_itemIndex = 1;
            StepList(page)->HandleWindowEvent(activated);
        },
        [&](wxDialog& dialog) {
            EXPECT_EQ(ZyControlText(&dialog, MASHSTEP_STEP_TEMP), "152.00") << "a row opens its step";
            ZyTypeText(&dialog, MASHSTEP_STEP_TEMP, "150");
            ZyClickButton(&dialog, wxID_CANCEL);
        }));
    ZyRunPendingEvents();
    EXPECT_EQ(StepTemperatures(page), std::vector<double>({125, 152})) << "a cancelled edit changes nothing";
    EXPECT_EQ(SelectedRow(page), 1);
    EXPECT_EQ(page->m_work.GetInt(MASH_NUM_STEPS), 2);
}

TEST_F(MashForms, BrewInABagTurnsTheBatchSpargeOff) {
    KData mash = Profile("Bag", {});
    VPanel* page = OpenPage(mash, FORM_MASH_PROFILE);
    const int spargeFields[] = {MASH_BATCH_SPARGE, MASH_BATCH_SPARGE_PCT, MASH_EVEN_BATCH_SPARGE,
                                MASH_BATCH_DRAIN_FIRST};
    for (const int field : spargeFields)
        EXPECT_TRUE(ZyEnabled(page, field)) << field;
    ZySetCheckBox(page, MASH_BIAB, true);
    for (const int field : spargeFields)
        EXPECT_FALSE(ZyEnabled(page, field)) << field;
    EXPECT_TRUE(ZyEnabled(page, MASH_BIAB_MASH_VOL));
    ZySetCheckBox(page, MASH_BIAB, false);
    ZySetCheckBox(page, MASH_BATCH_SPARGE, true);
    EXPECT_FALSE(ZyEnabled(page, MASH_BIAB)) << "batch sparging is no bag";
    EXPECT_FALSE(ZyEnabled(page, MASH_BIAB_MASH_VOL));
}

TEST_F(MashForms, APickedMashComesWithStepsOfItsOwn) {
    Profile("Single", {{MASHSTEP_INFUSION, 154, 4, 60}});
    const KData chosen = Profile("Step Mash", {{MASHSTEP_INFUSION, 122, 4, 20}, {MASHSTEP_TEMPERATURE, 154, 10, 45}});
    KData mash = NewRecord(TABLE_MASH);
    const int picked = Pick(TABLE_MASH, FORM_MASH_PICK, mash, [&](wxDialog& dialog) {
        EXPECT_EQ(ZyChooserRows(&dialog), 2);
        ZyClickChooserRow(&dialog, ZyChooserRowOf(&dialog, chosen.GetId()));
        ZyClickButton(&dialog, wxID_OK);
    });
    ASSERT_EQ(picked, mash.GetId());
    EXPECT_EQ(mash.GetText(MASH_NAME), "Step Mash");
    const std::vector<int> stored = KData(db, chosen.GetInt(MASH_STEPS)).GetItemIds();
    const std::vector<int> copies = KData(db, mash.GetInt(MASH_STEPS)).GetItemIds();
    ASSERT_EQ(copies.size(), 2u);
    for (size_t index = 0; index < copies.size(); ++index) {
        EXPECT_NE(copies[index], stored[index]) << "a copy of its own";
        EXPECT_EQ(KData(db, copies[index]).GetDouble(MASHSTEP_STEP_TEMP),
                  KData(db, stored[index]).GetDouble(MASHSTEP_STEP_TEMP));
    }
}
