/*
 * Checks how a form template turns a list of field ids into controls, moves values between those
 * controls and a record, and calls the hooks and functions registered on it. The fixture registers
 * two templates with the schema. A test then lays one out on the panel, which has to happen before
 * values can be transferred, and finds the controls again by window id. The hooks, functions and
 * layout builder leave their traces in file-level variables, which the tests read afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "VLib/gui/controls/VDateCtrl.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VFieldExchange.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/FormRecord.h"

using namespace formrecord;

namespace {

// Registered without a layout builder, so it gets the default layout.
constexpr int kPlainForm = 9350;
// Laid out by OneTitleRow instead of the default layout.
constexpr int kBuiltForm = 9351;
// The fixture does not register this one; the test that needs it adds a KForm under this id.
constexpr int kDataOnlyForm = 9352;

struct HookCall {
    wxWindow* window;
    int recordId;
    int changedId;
};
// Both hooks append here, so the order of the entries is the order of the calls. The fixture
// empties it before each test.
std::vector<HookCall> hookCalls;
int layoutArgument = 0;

void RememberHookCall(wxWindow* window, KData& record, int changedId) {
    hookCalls.push_back({window, record.GetId(), changedId});
}

// The init hook is given no changed id, so -1 is stored to tell its entries from those of the
// update hook, which hold a field id or 0.
void RememberInit(wxWindow* window, KData& record) { hookCalls.push_back({window, record.GetId(), -1}); }

// Handled adds the id as it is and NotHandled adds it negated, so one list shows which function
// ran, with which id and in what order.
std::vector<int> calledIds;
bool Handled(int id, wxWindow*, KData&) {
    calledIds.push_back(id);
    return true;
}
bool NotHandled(int id, wxWindow*, KData&) {
    calledIds.push_back(-id);
    return false;
}

// Adds a text control and no label, and fills in the text as it creates the control, so the value
// shows without any transfer.
wxSizer* OneTitleRow(wxWindow* window, KData& record, int argument) {
    layoutArgument = argument;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxTextCtrl(window, Title, record.GetText(Title)));
    return row;
}

class DialogTemplate : public testing::Test, protected Fixture {
protected:
    DialogTemplate() {
        // Picture and Style are listed although they get no control, so the default layout has to
        // skip them.
        schema->AddDialogTemplate(new VDialogTemplate(
            kPlainForm, {Title, Weight, Kind, Done, Brewed, Locked, Doubled, Shown, Checked, Items, Picture, Style},
            nullptr, RememberHookCall));
        schema->AddDialogTemplate(new VDialogTemplate(kBuiltForm, {Title}, OneTitleRow));
        hookCalls.clear();
    }

    // Hands the layout the argument 7, which the layout builder test looks for. An unknown
    // template id gives null, and the panel then keeps the sizer it had. Otherwise the panel takes
    // over the sizer.
    wxSizer* Layout(int templateId) {
        wxSizer* sizer = VCreateDialogLayout(record, panel, templateId, 7);
        if (sizer)
            panel->SetSizer(sizer);
        return sizer;
    }
    template <typename Control>
    Control* Find(int id) {
        // The result is null when no window has the id and also when the window is of another
        // class, so a non-null result proves both.
        return dynamic_cast<Control*>(panel->FindWindow(id));
    }
};

}  // namespace

TEST_F(DialogTemplate, DefaultLayoutGivesEachFieldItsLabelledControl) {
    wxSizer* grid = Layout(kPlainForm);
    ASSERT_NE(grid, nullptr);

    EXPECT_NE(Find<wxTextCtrl>(Title), nullptr);
    ASSERT_NE(Find<VStaticText>(KData::GetLabelId(Title)), nullptr);
    EXPECT_EQ(Find<VStaticText>(KData::GetLabelId(Title))->GetLabel(), "Name");
    EXPECT_TRUE(Find<wxTextCtrl>(Weight)->HasFlag(wxTE_RIGHT));
    ASSERT_NE(Find<VStaticText>(KData::GetUnitsLabelId(Weight)), nullptr);
    EXPECT_EQ(Find<VStaticText>(KData::GetUnitsLabelId(Weight))->GetLabel(), "lb");
    ASSERT_NE(Find<wxChoice>(Kind), nullptr);
    EXPECT_EQ(Find<wxChoice>(Kind)->GetCount(), 3u);
    ASSERT_NE(Find<wxCheckBox>(Done), nullptr);
    EXPECT_EQ(Find<wxCheckBox>(Done)->GetLabel(), "Done");
    EXPECT_EQ(panel->FindWindow(KData::GetLabelId(Done)), nullptr) << "the check box carries the label";
    EXPECT_NE(Find<VDateCtrl>(Brewed), nullptr);
    ASSERT_NE(Find<wxTextCtrl>(Locked), nullptr) << "read-only: a box that takes no typing";
    EXPECT_FALSE(Find<wxTextCtrl>(Locked)->IsEditable());
    EXPECT_TRUE(Find<wxTextCtrl>(Locked)->HasFlag(wxTE_RIGHT));
    // The icon is already right after the layout alone; no transfer has run yet.
    ASSERT_NE(Find<VStaticBitmap>(KData::GetStatusIconId(Checked)), nullptr);
    EXPECT_EQ(Find<VStaticBitmap>(KData::GetStatusIconId(Checked))->GetIconId(), kIconOk);
    EXPECT_NE(Find<VListCtrl>(Items), nullptr);
    EXPECT_EQ(panel->FindWindow(Picture), nullptr) << "a blob has no control";
    EXPECT_EQ(panel->FindWindow(Style), nullptr) << "nor has a link that is no list";

    // Two cells a row for the ten fields with controls, the list's among them.
    EXPECT_EQ(grid->GetItemCount(), 20u);
    // Positions are set only by a layout pass, so it has to come before they are compared.
    panel->Layout();
    EXPECT_LT(Find<VStaticText>(KData::GetLabelId(Weight))->GetPosition().x, Find<wxTextCtrl>(Weight)->GetPosition().x);
    EXPECT_LT(Find<wxTextCtrl>(Title)->GetPosition().y, Find<wxTextCtrl>(Weight)->GetPosition().y);
}

TEST_F(DialogTemplate, TransferMovesEveryListedFieldInTheContextsDirection) {
    Layout(kPlainForm);
    record.SetText(Title, "Pale Ale");
    record.SetDouble(Weight, 40.0);
    record.SetInt(Kind, 2);
    record.SetInt(Done, 1);
    // Without a second argument the context moves values from the record to the controls; with
    // true it reads them back. The weight is stored in ounces and shown in pounds, so 40 becomes
    // 40 / 16 = "2.50", and the computed field shows 2 * 40 = "80.00".
    VTransfer(record, VDX(panel), kPlainForm);
    EXPECT_EQ(Find<wxTextCtrl>(Title)->GetValue(), "Pale Ale");
    EXPECT_EQ(Find<wxTextCtrl>(Weight)->GetValue(), "2.50");
    EXPECT_EQ(Find<wxChoice>(Kind)->GetSelection(), 2);
    EXPECT_TRUE(Find<wxCheckBox>(Done)->GetValue());
    EXPECT_EQ(Find<wxTextCtrl>(Locked)->GetValue(), "1.50");
    ASSERT_NE(Find<wxTextCtrl>(Doubled), nullptr);
    EXPECT_FALSE(Find<wxTextCtrl>(Doubled)->IsEditable()) << "computed: no box to type into";
    EXPECT_EQ(Find<wxTextCtrl>(Doubled)->GetValue(), "80.00");

    Find<wxTextCtrl>(Title)->ChangeValue("Stout");
    // The typed unit is read along with the number: 3 lb are stored as 3 * 16 = 48 ounces.
    Find<wxTextCtrl>(Weight)->ChangeValue("3 lb");
    Find<wxChoice>(Kind)->SetSelection(0);
    Find<wxCheckBox>(Done)->SetValue(false);
    // ChangeValue gets past the read-only style, so it is the transfer that has to leave the field
    // out.
    Find<wxTextCtrl>(Locked)->ChangeValue("9");
    VTransfer(record, VDX(panel, true), kPlainForm);
    EXPECT_EQ(record.GetText(Title), "Stout");
    EXPECT_DOUBLE_EQ(record.GetDouble(Weight), 48.0);
    EXPECT_EQ(record.GetInt(Kind), 0);
    EXPECT_EQ(record.GetInt(Done), 0);
    EXPECT_DOUBLE_EQ(record.GetDouble(Locked), 1.5) << "read-only fields are not read back";

    // This text must not reach the record: neither an unknown form nor an invalid record may cause
    // a read into it.
    Find<wxTextCtrl>(Title)->ChangeValue("Porter");
    VTransfer(record, VDX(panel, true), 4242);  // no such form
    KData invalid;
    VTransfer(invalid, VDX(panel, true), kPlainForm);
    EXPECT_EQ(record.GetText(Title), "Stout");
}

TEST_F(DialogTemplate, UpdatePassRunsTheHookThenShowsOnlyComputedFieldsAgain) {
    Layout(kPlainForm);
    VTransfer(record, VDX(panel), kPlainForm);
    // Record and controls now differ, which shows what the pass refreshes: the computed box goes
    // to 2 * 20 = "40.00", while the weight box keeps the "1.00" of the earlier 16 ounces.
    record.SetDouble(Weight, 20.0);
    record.SetInt(Count, 4);
    VGetDialogTemplate(record, kPlainForm)->UpdateControls(panel, record, Weight);

    ASSERT_EQ(hookCalls.size(), 1u);
    EXPECT_EQ(hookCalls[0].window, panel);
    EXPECT_EQ(hookCalls[0].recordId, record.GetId());
    EXPECT_EQ(hookCalls[0].changedId, Weight);
    EXPECT_EQ(Find<wxTextCtrl>(Doubled)->GetValue(), "40.00");
    EXPECT_EQ(Find<wxTextCtrl>(Weight)->GetValue(), "1.00") << "stored fields stay as they were shown";
    EXPECT_EQ(Find<wxTextCtrl>(Shown)->GetValue(), "[7]") << "formatter fields stay as typed";

    // A null window and an invalid record raise one assert each, and both calls end before the
    // hook, so its count stays at one.
    ExpectReports reports;
    VGetDialogTemplate(record, kPlainForm)->UpdateControls(nullptr, record, 0);
    KData invalid;
    VGetDialogTemplate(record, kPlainForm)->UpdateControls(panel, invalid, 0);
    EXPECT_EQ(reports.Asserts(), 2);
    EXPECT_EQ(hookCalls.size(), 1u);
}

TEST_F(DialogTemplate, LayoutBuilderTakesOverAndGetsTheArgument) {
    ASSERT_NE(Layout(kBuiltForm), nullptr);
    EXPECT_EQ(layoutArgument, 7);
    EXPECT_EQ(Find<wxTextCtrl>(Title)->GetValue(), "New");
    EXPECT_EQ(panel->FindWindow(KData::GetLabelId(Title)), nullptr);

    EXPECT_EQ(VCreateDialogLayout(record, panel, 4242, 0), nullptr);
    EXPECT_EQ(VGetDialogTemplate(record, 4242), nullptr);
    EXPECT_EQ(VGetDialogTemplate(record, kBuiltForm)->GetTemplateId(), kBuiltForm);
    // An unknown template id is answered with null, but an invalid record also raises an assert.
    ExpectReports reports;
    EXPECT_EQ(VGetDialogTemplate(KData(), kBuiltForm), nullptr);
    EXPECT_EQ(reports.Asserts(), 1);
}

TEST_F(DialogTemplate, FunctionsAreFoundByIdAndTheLatestForAnIdHolds) {
    VDialogTemplate* form = VGetDialogTemplate(record, kPlainForm);
    calledIds.clear();
    EXPECT_FALSE(form->HasCommandFunction(7));
    EXPECT_FALSE(form->CallCommandFunction(7, panel, record)) << "nothing registered";
    form->SetCommandFunction(7, NotHandled);
    // Replaces the function set just before, so the call below adds 7 to the list and no -7.
    form->SetCommandFunction(7, Handled);
    EXPECT_TRUE(form->HasCommandFunction(7));
    EXPECT_TRUE(form->CallCommandFunction(7, panel, record));
    form->SetUpdateFunction(8, NotHandled);
    // This false is the function's own answer, as the -8 in the list shows; the next one comes
    // without any call.
    EXPECT_FALSE(form->CallUpdateFunction(8, panel, record));
    EXPECT_FALSE(form->CallUpdateFunction(7, panel, record)) << "command and update functions are apart";
    EXPECT_FALSE(form->HasUpdateFunction(7));
    EXPECT_EQ(calledIds, (std::vector<int>{7, -8}));
}

TEST_F(DialogTemplate, InitControlsRunsTheInitHookThenAWholeUpdatePass) {
    Layout(kPlainForm);
    VDialogTemplate* form = VGetDialogTemplate(record, kPlainForm);
    form->SetInitHook(RememberInit);
    record.SetDouble(Weight, 20.0);
    form->InitControls(panel, record);
    ASSERT_EQ(hookCalls.size(), 2u);
    EXPECT_EQ(hookCalls[0].changedId, -1) << "the init hook first";
    // A whole pass is told to the update hook as changed id 0, where a single change passes the
    // field's id.
    EXPECT_EQ(hookCalls[1].changedId, 0);
    EXPECT_EQ(Find<wxTextCtrl>(Doubled)->GetValue(), "40.00");
}

TEST_F(DialogTemplate, FormDeclaredWithItsFieldsOnlyLaysOutAndBecomesATemplate) {
    schema->AddDialogTemplate(new KForm(kDataOnlyForm, {Title, Items, Weight}));
    // A plain KForm is not a template, so the lookup finds none, yet the layout can work from its
    // field list.
    EXPECT_EQ(VGetDialogTemplate(record, kDataOnlyForm), nullptr);
    wxSizer* grid = Layout(kDataOnlyForm);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetItemCount(), 6u) << "a label cell and a control cell a field";
    EXPECT_NE(Find<VListCtrl>(Items), nullptr);

    VDialogTemplate* made = VMakeDialogTemplate(*schema, kDataOnlyForm);
    ASSERT_NE(made, nullptr);
    // The new template takes the form's place in the schema, so later lookups return this same
    // object.
    EXPECT_EQ(VGetDialogTemplate(record, kDataOnlyForm), made);
    EXPECT_EQ(made->GetTemplateId(), kDataOnlyForm);
    // The field list ends with a 0, so four entries are read for three fields.
    EXPECT_EQ(std::vector<int>(made->GetFields(), made->GetFields() + 4), (std::vector<int>{Title, Items, Weight, 0}));
    EXPECT_EQ(VMakeDialogTemplate(*schema, kDataOnlyForm), made) << "a template stays as it is";
    EXPECT_EQ(VMakeDialogTemplate(*schema, 4242), nullptr);
}
