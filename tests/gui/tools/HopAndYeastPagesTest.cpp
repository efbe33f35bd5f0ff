// The hop bitterness, hop ageing and yeast starter tools as the main window
// opens them: the bitterness tool's own hop list with its buttons, the hop
// ageing tool taking a stored hop, and the yeast starter's viability switch
// and settings button.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/listctrl.h>

#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/tools/ZYHopTools.h"
#include "Zymora2/tools/ZYYeastStarterTool.h"
#include "Zymora2/tools/gui/ZYToolForms.h"
#include "support/ScriptedPicker.h"
#include "support/gui/EventPump.h"
#include "support/gui/ListCells.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ToolPageFixture.h"
#include "support/gui/UserInput.h"

namespace {

struct HookCall {
    wxWindow* topLevel;
    int pageId;
};
// The hook is a free function with no object to write to, so its calls are collected here; SetUp
// empties the list to make the counts belong to one test.
std::vector<HookCall> hookCalls;

bool RecordingOptionsHook(wxWindow* topLevel, int pageId) {
    hookCalls.push_back({topLevel, pageId});
    return true;
}

class HopAndYeastPages : public ToolPageFixture {
protected:
    void SetUp() override {
        ToolPageFixture::SetUp();
        hookCalls.clear();
        // After the windows' half, which installs the real picker.
        picker = std::make_unique<ScriptedPicker>();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the scripted picker goes first, while what the
        // fixture set up is still there.
        picker.reset();
        ToolPageFixture::TearDown();
    }

    // Gives null when the page has no such control or it is of another type, so tests assert the
    // list once before they use the helpers that rely on it.
    static VListCtrl* HopList(VPanel* panel) { return dynamic_cast<VListCtrl*>(VFindControl(panel, BITTER_HOPS)); }
    // Selects a row as a click does: the list tells the page.
    static void SelectRow(VPanel* panel, int row) {
        HopList(panel)->SelectRow(row, true);
        ZyRunPendingEvents();
    }
    // True only when both buttons are enabled. A false result does not say that both are disabled,
    // so tests that expect this check each button by itself.
    static bool ButtonsForTheSelection(VPanel* panel) {
        return ZyEnabled(panel, BTN_BITTER_EDIT_HOP) && ZyEnabled(panel, BTN_BITTER_REMOVE_HOP);
    }

    // The pick answers with a pellet hop of 6 % boiled this long, 1 oz unless
    // another weight is given.
    void AnswerWithHop(double minutes, double ounces = 1) {
        // The values are captured by copy because the answer is called later, from the button's
        // handler, when this method has long returned.
        picker->pick = [minutes, ounces](KData&, KData& hop) {
            hop.SetText(HOP_NAME, "Cascade");
            hop.SetInt(HOP_FORM, HOPFORM_PELLET);
            hop.SetInt(HOP_USE, HOPUSE_BOIL);
            hop.SetDouble(HOP_ALPHA, 6);
            hop.SetDouble(HOP_HSI, 30);
            hop.SetDouble(HOP_AMOUNT, ounces);
            hop.SetDouble(HOP_BOIL_TIME, minutes);
            return true;
        };
    }

    std::unique_ptr<ScriptedPicker> picker;
};

}  // namespace

TEST_F(HopAndYeastPages, TheBitternessListAddsEditsAndRemovesItsOwnHops) {
    VPanel* panel = OpenTool(TOOL_BITTERNESS);
    ASSERT_NE(panel, nullptr);
    VListCtrl* list = HopList(panel);
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->GetSize().x, 556) << "narrower than its columns need";
    EXPECT_EQ(list->GetSize().y, 240);
    EXPECT_FALSE(ZyEnabled(panel, BTN_BITTER_EDIT_HOP)) << "no selection";
    EXPECT_FALSE(ZyEnabled(panel, BTN_BITTER_REMOVE_HOP));

    // The hop boiled for 60 minutes goes in first and stays row 0; the bitterness worked out
    // further down relies on that order.
    for (double minutes : {60.0, 15.0}) {
        AnswerWithHop(minutes);
        Click(panel, BTN_BITTER_ADD_HOP);
    }
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(picker->forms, std::vector<int>({FORM_HOP_PICK, FORM_HOP_PICK}));
    EXPECT_EQ(picker->captions.back(), VResourceText(BTN_BITTER_ADD_HOP, K_RES_SHORT_NAME));
    EXPECT_EQ(list->GetFirstSelectedIndex(), 1) << "the hop added is selected";
    EXPECT_TRUE(ButtonsForTheSelection(panel));
    EXPECT_EQ(ZyControlText(panel, BITTER_IBU), "28.3");
    // Each hop counts its ounces times its alpha acid: 1 * 6 + 1 * 6 = 12.
    EXPECT_EQ(ZyControlText(panel, BITTER_UNITS), "12.0");
    const std::vector<wxString> cut = ZyCutCells(list);
    EXPECT_TRUE(cut.empty()) << "cut: " << wxJoin(wxArrayString(cut.size(), cut.data()), '|');
    ZySaveScreenshot(frame_.get());

    // Edited on its own table's form: twice the hop, more bitterness.
    SelectRow(panel, 0);
    // Read while the row exists: the id is needed again after the removal, to look for a record
    // that no row shows any more.
    const int firstId = list->GetRecordId(0);
    picker->edit = [](KData& hop) {
        hop.SetDouble(HOP_AMOUNT, 2);
        return true;
    };
    Click(panel, BTN_BITTER_EDIT_HOP);
    // Adding opens the pick form, while editing opens the form of the hops table, so the last form
    // recorded tells the two paths apart.
    EXPECT_EQ(picker->forms.back(), TABLE_HOPS);
    EXPECT_EQ(picker->captions.back(), VResourceText(TABLE_HOPS, K_RES_SHORT_NAME));
    EXPECT_EQ(list->GetSelectedId(), firstId);
    // Only the first hop's part doubles. It gave 47.2 - 28.3 = 18.9, and the 15 minute hop gives
    // the other 9.4.
    EXPECT_EQ(ZyControlText(panel, BITTER_IBU), "47.2");

    // The edit left row 0 selected, so the record removed is the one whose id was kept above.
    Click(panel, BTN_BITTER_REMOVE_HOP);
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetFirstSelectedIndex(), 0) << "the new first row";
    EXPECT_FALSE(KData(&Db(), firstId).IsValid()) << "the removed hop is deleted";
    EXPECT_TRUE(ButtonsForTheSelection(panel));

    // Removing the last hop must also clear the results and disable both buttons, since no row is
    // left to select.
    Click(panel, BTN_BITTER_REMOVE_HOP);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetFirstSelectedIndex(), -1);
    EXPECT_EQ(ZyControlText(panel, BITTER_IBU), "0.0");
    EXPECT_FALSE(ZyEnabled(panel, BTN_BITTER_EDIT_HOP));
    EXPECT_FALSE(ZyEnabled(panel, BTN_BITTER_REMOVE_HOP));
    EXPECT_EQ(Tools().GetInt(K_LIST_DIRTY), 1) << "autosave writes the list";
}

// At the main window's first size, hops added with the tool's own button
// each show their share of the hops' weight, in a column of their list that
// is in sight, every cell whole.
TEST_F(HopAndYeastPages, TheBitternessListShowsEachHopsShareOfTheWeight) {
    // The size is set before the tool opens, so the page is laid out for it from the start.
    ASSERT_TRUE(ResizeMainWindow({1200, 800}));
    VPanel* panel = OpenToolByHand(TOOL_BITTERNESS);
    ASSERT_NE(panel, nullptr);
    VListCtrl* list = HopList(panel);
    ASSERT_NE(list, nullptr);
    int added = 0;
    // One ounce and three ounces make four, which gives shares of 25 and 75 percent. Equal weights
    // could not show which row has which share.
    for (const auto& [minutes, ounces] : {std::pair{60.0, 1.0}, std::pair{15.0, 3.0}}) {
        AnswerWithHop(minutes, ounces);
        ASSERT_TRUE(ZyClick(VFindControl(panel, BTN_BITTER_ADD_HOP)));
        // The drawn button sends its command once the click is over.
        ++added;
        // The wait also protects the script: the next round replaces the picker's answer, which
        // must not happen before the first click has used it.
        ASSERT_TRUE(ZyWaitFor("the hop added", [&] { return list->GetItemCount() == added; }));
    }
    ZySaveScreenshot(frame_.get());

    // The column is looked up by its field, so the test does not depend on the order of the
    // columns; -1 is left when no column has it.
    int share = -1;
    for (int column = 0; column < list->GetColumnCount(); ++column)
        if (list->GetColumns()->GetFieldId(column) == HOP_HOP_PERCENT)
            share = column;
    ASSERT_GE(share, 0) << "no column of the hops' weight share";
    wxListItem head;
    // GetColumn fills in only the parts named by the mask, so without it the heading's text would
    // not be fetched.
    head.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(list->GetColumn(share, head));
    EXPECT_EQ(head.GetText(), "% Hops");
    EXPECT_EQ(list->GetCellText(0, share), "25.00 %");
    EXPECT_EQ(list->GetCellText(1, share), "75.00 %");

    const std::vector<wxString> cut = ZyCutCells(list);
    EXPECT_TRUE(cut.empty()) << "cut: " << wxJoin(wxArrayString(cut.size(), cut.data()), '|');
    int columnsWidth = 0;
    for (int column = 0; column < list->GetColumnCount(); ++column)
        columnsWidth += list->GetColumnWidth(column);
    // Uncut cells are not enough: columns wider together than the client area would push the last
    // ones out of view behind a scroll.
    EXPECT_LE(columnsWidth, list->GetClientSize().x) << "the list hides columns on its right";
    EXPECT_TRUE(VisibleArea(panel).Contains(list->GetScreenRect())) << "the list is out of sight";
}

TEST_F(HopAndYeastPages, TheHopAgeingToolTakesAStoredHop) {
    VPanel* panel = OpenTool(TOOL_HOP_AGE);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ZyControlText(panel, HOPAGE_AGED_ALPHA), "5.41");
    int pickedId = 0;
    AnswerWithHop(60);
    // A copy is taken before the answer is replaced. A wrapper that called picker->pick itself
    // would call itself without end.
    auto answer = picker->pick;
    // The wrapper notes the id of the record handed to the picker, then fills it as usual. It
    // captures locals by reference, which holds because the click below happens in the same scope.
    picker->pick = [&](KData& list, KData& hop) {
        pickedId = hop.GetId();
        return answer(list, hop);
    };
    Click(panel, BTN_HOPAGE_TAKE_HOP);
    EXPECT_EQ(picker->forms, std::vector<int>({FORM_HOP_PICK}));
    EXPECT_EQ(picker->captions.back(), VResourceText(FORM_HOP_PICK, K_RES_SHORT_NAME));
    const KData tool(&Db(), FindToolRecord(&Db(), TOOL_HOP_AGE));
    EXPECT_EQ(tool.GetText(HOPAGE_NAME), "Cascade");
    // The loss is the picked hop's HOP_HSI of 30, so the tool takes more from the hop than its
    // name.
    EXPECT_EQ(tool.GetDouble(HOPAGE_LOSS), 30);
    EXPECT_EQ(ZyControlText(panel, HOPAGE_NAME), "Cascade");
    EXPECT_NE(pickedId, 0);
    EXPECT_FALSE(KData(&Db(), pickedId).IsValid()) << "the working record is deleted";
}

TEST_F(HopAndYeastPages, TheYeastStarterSwitchesToATypedViabilityFromTheLastComputedOne) {
    VPanel* panel = OpenTool(TOOL_YEAST_STARTER);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ZyControlText(panel, STARTER_PACKS), "1");
    EXPECT_EQ(ZyControlText(panel, STARTER_RAW_PACKS), "2");
    EXPECT_TRUE(ZyEnabled(panel, STARTER_PRODUCTION_DATE));
    EXPECT_TRUE(ZyEnabled(panel, STARTER_YEAST_FORM));
    EXPECT_FALSE(ZyEnabled(panel, STARTER_VIABILITY_TYPED));
    ZySaveScreenshot(frame_.get());

    ZySetCheckBox(panel, STARTER_VIABILITY_BY_DATE, false);
    EXPECT_TRUE(ZyEnabled(panel, STARTER_VIABILITY_TYPED));
    // The typed field does not start empty or at zero; it takes over the viability that the date
    // had given, and from then on the date and form no longer count.
    EXPECT_EQ(ZyControlText(panel, STARTER_VIABILITY_TYPED), "96.00");
    EXPECT_FALSE(ZyEnabled(panel, STARTER_PRODUCTION_DATE));
    EXPECT_FALSE(ZyEnabled(panel, STARTER_YEAST_FORM));

    // Replaces the hook before the click, so the settings button reports its arguments here and no
    // dialog has to be answered.
    SetToolOptionsHook(RecordingOptionsHook);
    Click(panel, BTN_STARTER_SETTINGS);
    ASSERT_EQ(hookCalls.size(), 1u);
    EXPECT_EQ(hookCalls[0].pageId, OPTIONS_PAGE_YEAST_STARTER);
    EXPECT_EQ(hookCalls[0].topLevel, frame_.get());
}
