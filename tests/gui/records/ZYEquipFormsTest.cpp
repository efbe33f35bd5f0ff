/*
 * Exercises the equipment form, first as a page on its own and then inside a record view where its
 * set-up moves through several pages. The set-up swaps forms in one panel while a single working
 * copy collects the edits, and the stored record changes when the finish button is pressed. A
 * frame that counts calls shows what each page switch asks of the window. Button presses are
 * followed by running the pending events, because the switch happens after the click has returned.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VFrame.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/gui/ZYEquipForms.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Screenshot.h"

namespace {

constexpr int kEditItemCommand = 5030;
constexpr int kReplace = 3;

// A document window that hands out one button group for every id and
// counts what the set-up pages ask of it.
class SetupFrame : public VFrame {
public:
    explicit SetupFrame(VDocument* document) : VFrame(nullptr, "Equipment", document) { SetSize(1100, 900); }
    // The method is const in the base class, so the list and the group it touches are mutable.
    VGroup* GetRibbonGroup(int ribbonId) const override {
        asked.push_back(ribbonId);
        return &buttons;
    }
    void RestoreGeometry() override { ++restored; }

    mutable std::vector<int> asked;
    mutable VGroup buttons;
    int restored = 0;
};

class EquipmentForms : public ::testing::Test, public RecordFormsFixture {
protected:
    // Stored with the boil volume set to be calculated, which is the state both tests start from.
    KData Kettle() { return AddStored(TABLE_EQUIPMENT, EQUIP_NAME, "Kettle", {{EQUIP_CALC_BOIL_VOLUME, 1}}); }

    // The stored record in a record view that commits a replace, as the
    // table view opens it.
    VView* OpenView(KData& equipment) {
        setupFrame = new SetupFrame(document.get());
        auto* notebook = new VNotebook(setupFrame, wxID_ANY);
        auto* tab = new VViewList(notebook, wxID_ANY);
        notebook->AddPage(tab, "Kettle", 0, true);
        // Stands in for the table view's edit command: it names the list, the one selected record
        // and the form, and its kind makes the finish replace that record.
        auto* command = new KCommand();
        command->m_id = kEditItemCommand;
        command->m_kind = kReplace;
        command->m_db = db;
        command->m_source_list_id = Table(TABLE_EQUIPMENT).GetId();
        command->m_selected_count = 1;
        command->m_record_id = equipment.GetId();
        command->m_form_id = FORM_EQUIPMENT;
        auto* view = new VView(tab, VDocument::NewWindowId());
        view->CreateRecordViewForCommand(command, TABLE_EQUIPMENT, equipment.GetId(), nullptr);
        document->AddWindow(view);
        tab->AddView(view);
        setupFrame->Show();
        ZyRunPendingEvents();
        return view;
    }

    // Presses a page's button and lets the switch that waits for the click run.
    static void Press(VView* view, int id) {
        ZyClickButton(view->GetRecordPanel(), id);
        ZyRunPendingEvents();
    }

    SetupFrame* setupFrame = nullptr;
};

}  // namespace

TEST_F(EquipmentForms, ACalculatedPreBoilVolumeFollowsTheBatchAndIsNotTyped) {
    KData equipment = Kettle();
    VPanel* page = OpenPage(equipment, FORM_EQUIPMENT);
    const KData& work = page->m_work;
    EXPECT_FALSE(ZyEditable(page, EQUIP_BOIL_SIZE));
    // The working copy holds fluid ounces. The batch starts at 640, or 5 gallons, and yields
    // 729.6. Raising it by 128 below adds 133.12, giving 862.72, and the control shows 862.72 /
    // 128 = 6.74 gallons.
    EXPECT_NEAR(work.GetDouble(EQUIP_BOIL_SIZE), 729.6, 1e-6);
    ZyTypeText(page, EQUIP_BATCH_SIZE, "6");  // gallons: 768 fl oz
    EXPECT_NEAR(work.GetDouble(EQUIP_BOIL_SIZE), 862.72, 1e-6);
    EXPECT_EQ(ZyControlText(page, EQUIP_BOIL_SIZE), "6.74");
    // Clearing the box hands the field to the user, so the 7 gallons typed next are kept as 7 *
    // 128 = 896.
    ZySetCheckBox(page, EQUIP_CALC_BOIL_VOLUME, false);
    EXPECT_TRUE(ZyEditable(page, EQUIP_BOIL_SIZE));
    ZyTypeText(page, EQUIP_BOIL_SIZE, "7");
    EXPECT_NEAR(work.GetDouble(EQUIP_BOIL_SIZE), 896, 1e-6) << "typed, not calculated";

    ZyClickButton(page, CMD_EQUIPMENT_SETUP_BATCH);
    ZyRunPendingEvents();
    EXPECT_EQ(page->m_form_id, FORM_EQUIPMENT) << "outside a record view the set-up does not start";
}

TEST_F(EquipmentForms, TheSetUpWalksItsPagesOnOneWorkingCopyAndFinishCommitsIt) {
    KData equipment = Kettle();
    VView* view = OpenView(equipment);
    VPanel* panel = view->GetRecordPanel();
    // The id is remembered because a page switch that loaded the record afresh would show up as a
    // different working copy.
    const int work = panel->m_work.GetId();

    // Each row gives the button to press, the form expected after it and the ribbon group that
    // form asks for. The walk goes forward, back and out through the done button, then returns to
    // the batch page, where the typing below needs to start.
    const struct {
        int press;
        int form;
        int group;
    } walk[] = {
        {CMD_EQUIPMENT_SETUP_BATCH, FORM_EQUIPMENT_SETUP_BATCH, 9035},
        {CMD_EQUIPMENT_SETUP_BOIL, FORM_EQUIPMENT_SETUP_BOIL, 9036},
        {CMD_EQUIPMENT_SETUP_TUN, FORM_EQUIPMENT_SETUP_TUN, 9041},
        {CMD_EQUIPMENT_BACK_TO_BOIL, FORM_EQUIPMENT_SETUP_BOIL, 9036},
        {CMD_EQUIPMENT_BACK_TO_BATCH, FORM_EQUIPMENT_SETUP_BATCH, 9035},
        {CMD_EQUIPMENT_SETUP_DONE, FORM_EQUIPMENT, 7393},
        {CMD_EQUIPMENT_SETUP_BATCH, FORM_EQUIPMENT_SETUP_BATCH, 9035},
    };
    int step = 0;
    for (const auto& page : walk) {
        Press(view, page.press);
        ASSERT_EQ(panel->m_form_id, page.form) << "after pressing " << page.press;
        EXPECT_EQ(panel->m_work.GetId(), work) << "one working copy";
        // One group request per switch, and none from opening the view: after the first press the
        // list holds one entry. Asserting the size also keeps back() off an empty list.
        ASSERT_EQ(setupFrame->asked.size(), static_cast<size_t>(step + 1));
        EXPECT_EQ(setupFrame->asked.back(), page.group);
        // The step advances here, after the size check has used its old value, so the restore
        // count is compared with the number of presses so far.
        EXPECT_EQ(setupFrame->restored, ++step);
    }
    ZyTypeText(panel, EQUIP_BATCH_SIZE, "6");
    Press(view, CMD_EQUIPMENT_SETUP_BOIL);
    ZySaveScreenshot(panel);
    EXPECT_NEAR(panel->m_work.GetDouble(EQUIP_BOIL_SIZE), 862.72, 1e-6);
    Press(view, CMD_EQUIPMENT_SETUP_TUN);
    // The new batch size has survived two page switches in the working copy, yet the stored record
    // still reads 640.
    EXPECT_NEAR(equipment.GetDouble(EQUIP_BATCH_SIZE), 640, 1e-6) << "nothing committed before the finish";

    Press(view, CMD_EQUIPMENT_SETUP_FINISH);
    // The view closes some time after the click, so events are pumped until the document has no
    // views or two seconds have passed. The panel must not be used from here on.
    EXPECT_TRUE(ZyPumpUntil([&] { return document->GetViews().empty(); }, 2000)) << "the view closes";
    EXPECT_NEAR(equipment.GetDouble(EQUIP_BATCH_SIZE), 768, 1e-6);
    EXPECT_NEAR(equipment.GetDouble(EQUIP_BOIL_SIZE), 862.72, 1e-6);
    // Destroying a top-level window is deferred by wxWidgets, so the pending events are run once
    // more before the test ends.
    setupFrame->Destroy();
    ZyRunPendingEvents();
}
