/*
 * Checks which controls VCreateFieldControl makes for a field, how it places them in a two-column
 * grid or in a row of its own, and how flags, field sizes and tip switches change them. The
 * fixture declares a second schema, with flags and sizes that the shared record's fields lack, and
 * keeps a record of it. Some tests build straight on the panel. Others go through BuildInGrid,
 * which makes a new child panel for each field and points the host member at it, so that Find sees
 * the latest build alone.
 */
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

#include "VLib/core/services/VTooltips.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/controls/VStopWatch.h"
#include "VLib/gui/forms/VFieldControlBuilder.h"
#include "VLib/gui/theme/VTheme.h"
#include "support/gui/FormRecord.h"

using namespace formrecord;

namespace {

constexpr int kOther = 9600;
// The ids count up from kPage, and the int base type lets them pass as field and window ids
// without a cast.
enum : int { kPage = 9601, kFind, kTimer, kSecret, kLong, kLetter, kCategory, kCategoryPlain, kWide, kBottled };
// The window id of a button attached to a field, not a field id.
constexpr int kFieldCommand = 9650;

// Switches a library switch for the test and back.
struct ScopedSwitch {
    // The old value is saved by the initialiser list, before the body overwrites it.
    ScopedSwitch(bool& target, bool value) : switched(target), saved(target) { target = value; }
    // Restoring in the destructor also covers a failed ASSERT, which leaves the test early;
    // otherwise the changed switch would carry over into later tests.
    ~ScopedSwitch() { switched = saved; }
    bool& switched;
    bool saved;
};

class FieldControlBuilder : public testing::Test, protected Fixture {
protected:
    FieldControlBuilder() {
        other = new KSchema(&db, kOther, "Controls");
        other->AddMemo(kPage, "Page");
        other->AddFlags(kPage, KF_HTML);
        other->SetControlSize(kPage, 200, 100);
        other->AddText(kFind, "Find", 30);
        other->AddFlags(kFind, KF_SEARCH);
        other->AddInt(kTimer, "Timer", 0, KF_STOPWATCH);
        other->AddText(kSecret, "Secret", 30);
        other->AddFlags(kSecret, KF_PASSWORD);
        other->AddMemo(kLong, "Long");
        other->SetControlSize(kLong, 200, 80);
        wxArrayString letters;
        letters.Add("A");
        letters.Add("B");
        // Entry 1 is "B", the text the units label test expects from a record whose letter was
        // never set.
        other->AddChoice(kLetter, "Letter", letters, 1);
        // This field and the next both take their units from kLetter. Without KF_UNITS_FROM_FIELD
        // the choice control of kLetter stands beside the value; with it, a label shows the chosen
        // text.
        other->AddInt(kCategory, "Category", 12, 0);
        other->SetUnitsField(kCategory, kLetter);
        other->AddInt(kCategoryPlain, "CategoryPlain", 12, KF_UNITS_FROM_FIELD);
        other->SetUnitsField(kCategoryPlain, kLetter);
        // The size counts the terminating character, so the box takes 40.
        other->AddText(kWide, "Wide", 41);
        other->AddDate(kBottled, "Bottled", 0, KF_READONLY);
        other->SetFieldButton(kCategory, kFieldCommand);
        controls = KData(&db, other);
    }

    // Builds a field into a grid on a panel of its own, so that one field can
    // be built with different flags in one test.
    wxFlexGridSizer* BuildInGrid(KData& owner, int fieldId, int flags) {
        // The panel owns each host, so one that a test does not destroy stays until the panel
        // goes.
        host = new wxPanel(panel);
        auto* grid = new wxFlexGridSizer(2, 0, 0);
        host->SetSizer(grid);
        VCreateFieldControl(owner, host, fieldId, flags, grid);
        // Gives the controls their real sizes, which some tests compare with g_text_height.
        host->Layout();
        return grid;
    }
    template <typename Control>
    Control* Find(int id) {
        // Searches below the current host only, so a control with the same id from an earlier
        // build is not found by mistake.
        return dynamic_cast<Control*>(host->FindWindow(id));
    }
    // Null until BuildInGrid has run, so tests that build on the panel itself search the panel and
    // do not use Find.
    wxPanel* host = nullptr;
    KSchema* other;
    KData controls;
};

}  // namespace

TEST_F(FieldControlBuilder, FieldFlagsChooseTheControl) {
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    panel->SetSizer(grid);
    // Given a grid, the function adds its cells there and returns that same grid. Five fields with
    // a label cell and a control cell each make the ten items counted below.
    for (int id : {kPage, kFind, kTimer, kSecret, kLong})
        EXPECT_EQ(VCreateFieldControl(controls, panel, id, 0, grid), grid);
    panel->Layout();
    EXPECT_NE(dynamic_cast<wxHtmlWindow*>(panel->FindWindow(kPage)), nullptr);
    EXPECT_NE(dynamic_cast<wxSearchCtrl*>(panel->FindWindow(kFind)), nullptr);
    EXPECT_NE(dynamic_cast<VStopWatch*>(panel->FindWindow(kTimer)), nullptr);
    ASSERT_NE(dynamic_cast<wxTextCtrl*>(panel->FindWindow(kSecret)), nullptr);
    EXPECT_TRUE(panel->FindWindow(kSecret)->HasFlag(wxTE_PASSWORD));
    ASSERT_NE(dynamic_cast<wxTextCtrl*>(panel->FindWindow(kLong)), nullptr);
    EXPECT_TRUE(dynamic_cast<wxTextCtrl*>(panel->FindWindow(kLong))->IsMultiLine()) << "a declared height";
    EXPECT_EQ(grid->GetItemCount(), 10u);
}

TEST_F(FieldControlBuilder, TextControlTakesNoMoreCharactersThanTheFieldHolds) {
    BuildInGrid(controls, kWide, 0);
    auto* wide = Find<wxTextCtrl>(kWide);
    ASSERT_NE(wide, nullptr);
    // Fills the box to its limit, so that the next character is the first one too many.
    wide->WriteText(wxString('x', 40));
    wide->WriteText("y");
    EXPECT_EQ(wide->GetValue(), wxString('x', 40)) << "41 characters with the terminating one";
}

TEST_F(FieldControlBuilder, UnitsFromAnotherFieldShowThatFieldsControlUnlessFlagged) {
    // Without a grid the controls come in a sizer of their own, which the caller has to attach to
    // a window.
    wxSizer* row = VCreateFieldControl(controls, panel, kCategory, 0, nullptr);
    ASSERT_NE(row, nullptr);
    panel->SetSizer(row);
    EXPECT_NE(dynamic_cast<wxChoice*>(panel->FindWindow(kLetter)), nullptr);
    EXPECT_EQ(panel->FindWindow(KData::GetUnitsLabelId(kCategory)), nullptr);

    // Setting a new sizer deletes the old one but not its windows. The first field's controls
    // therefore stay on the panel, and the check goes by the second field's own units label id.
    panel->SetSizer(VCreateFieldControl(controls, panel, kCategoryPlain, 0, nullptr));
    auto* units = dynamic_cast<VStaticText*>(panel->FindWindow(KData::GetUnitsLabelId(kCategoryPlain)));
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->GetLabel(), "B");
}

TEST_F(FieldControlBuilder, NothingForBlobsPlainLinksAndUnknownFields) {
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    panel->SetSizer(grid);
    // Null comes back although a grid was passed, and neither grid nor panel gains anything, so a
    // form can run through its whole field list without leaving gaps.
    EXPECT_EQ(VCreateFieldControl(record, panel, Picture, 0, grid), nullptr);
    EXPECT_EQ(VCreateFieldControl(record, panel, Style, 0, grid), nullptr);
    EXPECT_EQ(VCreateFieldControl(record, panel, 4242, 0, grid), nullptr);
    EXPECT_EQ(grid->GetItemCount(), 0u);
    EXPECT_EQ(panel->GetChildren().GetCount(), 0u);
}

TEST_F(FieldControlBuilder, EveryKindOfFieldGetsItsControlAndCompanions) {
    // One field built with one set of flags. The four booleans say which companion windows must
    // exist, and false means the window must be absent.
    struct Case {
        int field;
        int flags;
        const char* name;  // of the value control
        bool label, units, icon, spin;
    };
    // The later rows build the same fields again with flags. Some flags have no effect on some
    // fields: KF_SPIN adds nothing to the integer Count, and KF_BUTTON leaves Brewed a date
    // control.
    const Case cases[] = {
        {Title, 0, "text", true, false, false, false},
        {Weight, 0, "text", true, true, false, false},
        {Kind, 0, "choice", true, false, false, false},
        {Done, 0, "check", false, false, false, false},
        {Brewed, 0, "datectrl", true, false, false, false},
        {Count, 0, "text", true, false, false, false},
        {Doubled, 0, "figure", true, false, false, false},
        {Shown, 0, "text", true, false, false, false},
        {Notes, 0, "text", true, false, false, false},
        {Items, 0, "listCtrl", false, false, false, false},
        {Locked, 0, "figure", true, false, false, false},
        {Checked, 0, "text", true, false, true, false},
        {Title, KF_NO_LABEL, "text", false, false, false, false},
        {Title, KF_READONLY, "figure", true, false, false, false},
        {Weight, KF_NO_UNITS, "text", true, false, false, false},
        {Weight, KF_SPIN, "text", true, true, false, true},
        {Count, KF_SPIN, "text", true, false, false, false},
        {Count, KF_BUTTON, "VButton", true, false, false, false},
        {Brewed, KF_BUTTON, "datectrl", true, false, false, false},
    };
    for (const Case& c : cases) {
        BuildInGrid(record, c.field, c.flags);
        const wxString what = wxString::Format("field %d, flags %x", c.field, c.flags);
        ASSERT_NE(host->FindWindow(c.field), nullptr) << what;
        // The window name tells apart what the class cannot: read-only and computed values also
        // sit in text controls, but under the name "figure".
        EXPECT_EQ(host->FindWindow(c.field)->GetName(), c.name) << what;
        EXPECT_EQ(host->FindWindow(KData::GetLabelId(c.field)) != nullptr, c.label) << what;
        EXPECT_EQ(host->FindWindow(KData::GetUnitsLabelId(c.field)) != nullptr, c.units) << what;
        EXPECT_EQ(host->FindWindow(KData::GetStatusIconId(c.field)) != nullptr, c.icon) << what;
        EXPECT_EQ(host->FindWindow(KData::GetSpinButtonId(c.field)) != nullptr, c.spin) << what;
        // The host pointer is stale from here until the next round sets it, and nothing uses it in
        // between.
        host->Destroy();
    }
}

TEST_F(FieldControlBuilder, ReadOnlyBoxesAndButtonsShowReadOnlyValues) {
    BuildInGrid(record, Locked, 0);
    auto* locked = Find<wxTextCtrl>(Locked);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->IsEditable());
    EXPECT_FALSE(locked->IsMultiLine());
    EXPECT_TRUE(locked->HasFlag(wxTE_RIGHT)) << "a number";
    // Without this check, a height that was never set could match a box of height zero in the next
    // line.
    EXPECT_GT(g_text_height, 0);
    EXPECT_EQ(locked->GetSize().y, g_text_height);
    EXPECT_EQ(locked->GetForegroundColour(), VTheme::Get().m_dim_text);

    BuildInGrid(controls, kBottled, 0);
    ASSERT_NE(Find<wxTextCtrl>(kBottled), nullptr) << "a read-only date is no date picker";
    // Right alignment is for numbers; a date shown in a read-only box does not get it.
    EXPECT_FALSE(Find<wxTextCtrl>(kBottled)->HasFlag(wxTE_RIGHT));

    BuildInGrid(record, Count, KF_BUTTON);
    ASSERT_NE(Find<VButton>(Count), nullptr);
    EXPECT_EQ(Find<VButton>(Count)->GetButtonStyle(), 0x202);
    EXPECT_EQ(Find<VButton>(Count)->GetLabel(), "7");
    BuildInGrid(record, Weight, KF_BUTTON | KF_BUTTON_SPLIT);
    // Differs from the plain button's style by the bit 0x4000, which the split flag adds.
    EXPECT_EQ(Find<VButton>(Weight)->GetButtonStyle(), 0x4202);
    // The button shows the value as a text box would, in the display unit: 16 ounces give "1.00".
    EXPECT_EQ(Find<VButton>(Weight)->GetLabel(), "1.00");
}

TEST_F(FieldControlBuilder, GridCellsOfBooleansAndOfValuesWithUnits) {
    wxFlexGridSizer* grid = BuildInGrid(record, Done, 0);
    ASSERT_EQ(grid->GetItemCount(), 2u);
    // A check box has no label window, so a small spacer fills the label cell and keeps the next
    // field in the right column.
    EXPECT_EQ(grid->GetItem(size_t{0})->GetSpacer(), wxSize(2, 2));
    EXPECT_EQ(grid->GetItem(size_t{1})->GetWindow(), Find<wxCheckBox>(Done));
    EXPECT_EQ(Find<wxCheckBox>(Done)->GetLabel(), "Done");

    // The cast gives both list entries the type int, as the loop's initialiser list needs one
    // common type.
    for (int flags : {0, static_cast<int>(KF_NO_UNITS)}) {
        grid = BuildInGrid(record, Weight, flags);
        ASSERT_EQ(grid->GetItemCount(), 2u) << flags;
        EXPECT_EQ(grid->GetItem(size_t{0})->GetWindow(), Find<VStaticText>(KData::GetLabelId(Weight)));
        EXPECT_EQ(grid->GetItem(size_t{0})->GetFlag(), wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        wxSizer* row = grid->GetItem(size_t{1})->GetSizer();
        ASSERT_NE(row, nullptr) << "a row box even without the units label";
        EXPECT_EQ(row->GetItem(size_t{0})->GetWindow(), Find<wxTextCtrl>(Weight));
        EXPECT_EQ(row->GetItemCount(), flags == 0 ? 2u : 1u);
        if (flags == 0) {
            EXPECT_EQ(row->GetItem(size_t{1})->GetWindow(), Find<VStaticText>(KData::GetUnitsLabelId(Weight)));
        }
    }

    // An integer field with a button of its own: the button joins the value's row, while the spin
    // flag has no effect.
    grid = BuildInGrid(controls, kCategory, KF_SPIN);
    wxSizer* row = grid->GetItem(size_t{1})->GetSizer();
    ASSERT_NE(row, nullptr);
    auto* command = Find<VButton>(kFieldCommand);
    ASSERT_NE(command, nullptr) << "the field's button";
    EXPECT_EQ(command->GetButtonStyle(), 0x202);
    EXPECT_NE(row->GetItem(command), nullptr);
    EXPECT_EQ(Find<wxSpinButton>(KData::GetSpinButtonId(kCategory)), nullptr) << "spin buttons are for doubles";

    grid = BuildInGrid(record, Weight, KF_SPIN);
    auto* spin = Find<wxSpinButton>(KData::GetSpinButtonId(Weight));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetName(), "wxSpinButton");
    // The spin button is made as high as the text box it stands beside.
    EXPECT_EQ(spin->GetSize().y, g_text_height);
}

TEST_F(FieldControlBuilder, TipSwitchesLeaveReadOnlyBoxesTheirTips) {
    resources.Set(Title, K_RES_TIP, "The beer's name");
    resources.Set(Kind, K_RES_TIP, "Its kind");
    {
        // The inner block ends the switch's life, so text tips are on again for the builds after
        // it.
        const ScopedSwitch noTextTips(g_text_tips, false);
        BuildInGrid(record, Title, 0);
        EXPECT_EQ(Find<wxTextCtrl>(Title)->GetToolTipText(), "");
        // The same field built read-only keeps its tip although text tips are off.
        BuildInGrid(record, Title, KF_READONLY);
        EXPECT_EQ(Find<wxTextCtrl>(Title)->GetToolTipText(), "The beer's name");
        BuildInGrid(record, Kind, 0);
        EXPECT_EQ(Find<wxChoice>(Kind)->GetToolTipText(), "Its kind") << "choices have their own switch";
    }
    BuildInGrid(record, Title, 0);
    EXPECT_EQ(Find<wxTextCtrl>(Title)->GetToolTipText(), "The beer's name");
    // Stays off until the test ends and is then restored by the destructor.
    const ScopedSwitch noChoiceTips(g_choice_tips, false);
    BuildInGrid(record, Kind, 0);
    EXPECT_EQ(Find<wxChoice>(Kind)->GetToolTipText(), "");
}
