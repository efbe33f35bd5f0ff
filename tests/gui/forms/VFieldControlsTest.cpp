/*
 * Checks the helpers that update, enable, show, lock and size the controls of one field. The tests
 * put bare toolkit windows on the panel under the ids KData derives from the field id, which is
 * enough because the helpers find them by id. Beside the normal case they try missing windows,
 * undeclared fields and invalid arguments, and count the asserts where a call is expected to
 * report.
 */
#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VLib/core/text/VUnits.h"
#include "VLib/gui/forms/VFieldControls.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/FormRecord.h"

using namespace formrecord;

namespace {

class FieldControls : public testing::Test, protected Fixture {
protected:
    // The value control, label and units label of a field.
    void MakeControlsOf(int fieldId) {
        // A second call points the three members at new windows; the earlier ones stay on the
        // panel, which owns them all.
        value = new wxTextCtrl(panel, fieldId, wxString());
        label = new wxStaticText(panel, KData::GetLabelId(fieldId), "Label");
        units = new wxStaticText(panel, KData::GetUnitsLabelId(fieldId), "?");
    }
    wxTextCtrl* value = nullptr;
    wxStaticText* label = nullptr;
    wxStaticText* units = nullptr;
};

}  // namespace

TEST_F(FieldControls, UnitsLabelFollowsTheDisplayUnit) {
    VUpdateUnitsLabel(record, panel, Weight);  // no units label: nothing happens
    MakeControlsOf(Weight);
    VUpdateUnitsLabel(record, panel, Weight);
    EXPECT_EQ(units->GetLabel(), "lb");
    // The unit is looked up at each call, so a changed option shows in the label although the
    // record is the same.
    options.SetInt(kWeightOption, UNIT_G);
    VUpdateUnitsLabel(record, panel, Weight);
    EXPECT_EQ(units->GetLabel(), "g");

    // The units label may also be a text control, and its value is then set instead of a label.
    // VTransferToControl differs here: it leaves the units label of a field without units as it
    // is.
    auto* textUnits = new wxTextCtrl(panel, KData::GetUnitsLabelId(Checked), "?");
    VUpdateUnitsLabel(record, panel, Checked);
    EXPECT_EQ(textUnits->GetValue(), "") << "a field without units empties its label";
}

TEST_F(FieldControls, EnablingReachesLabelAndUnitsLabel) {
    MakeControlsOf(Weight);
    VEnableFieldControls(record, panel, Weight, false);
    EXPECT_FALSE(value->IsEnabled());
    EXPECT_FALSE(label->IsEnabled());
    EXPECT_FALSE(units->IsEnabled());
    VEnableFieldControls(record, panel, Weight, true);
    EXPECT_TRUE(value->IsEnabled() && label->IsEnabled() && units->IsEnabled());

    MakeControlsOf(4242);  // an undeclared field: only its control
    VEnableFieldControls(record, panel, 4242, false);
    EXPECT_FALSE(value->IsEnabled());
    EXPECT_TRUE(label->IsEnabled());

    // A field without a control, a null window and an invalid record each raise one assert.
    ExpectReports reports;
    VEnableFieldControls(record, panel, Title, false);  // no control
    VEnableFieldControls(record, nullptr, Weight, false);
    VEnableFieldControls(KData(), panel, Weight, false);
    EXPECT_EQ(reports.Asserts(), 3);
}

TEST_F(FieldControls, ShowingAndHidingTakesEveryControlOfTheField) {
    MakeControlsOf(Weight);
    // Plain panels are enough for the icon and the spin button, since just their ids and
    // visibility matter here.
    auto* icon = new wxPanel(panel, KData::GetStatusIconId(Weight));
    auto* spin = new wxPanel(panel, KData::GetSpinButtonId(Weight));
    VShowFieldControls(record, panel, Weight, false);
    // The expression is false only if all five windows are hidden, so one left showing fails the
    // test.
    EXPECT_FALSE(value->IsShown() || label->IsShown() || units->IsShown() || icon->IsShown() || spin->IsShown());
    VShowFieldControls(record, panel, Weight, true);
    EXPECT_TRUE(value->IsShown() && label->IsShown() && units->IsShown() && icon->IsShown() && spin->IsShown());

    // The label and units members are stale after this and must not be used again in the test.
    label->Destroy();
    units->Destroy();
    VShowFieldControls(record, panel, Weight, false);  // missing companions are no error
    EXPECT_FALSE(value->IsShown());
}

TEST_F(FieldControls, ReadOnlySwitchesTheTextControlsStyle) {
    MakeControlsOf(Weight);
    VSetFieldReadOnly(record, panel, Weight, true);
    EXPECT_FALSE(value->IsEditable());
    // The style flag has to change along with the editable state, as code that asks HasFlag would
    // otherwise see the old one.
    EXPECT_TRUE(value->HasFlag(wxTE_READONLY));
    VSetFieldReadOnly(record, panel, Weight, false);
    EXPECT_TRUE(value->IsEditable());
    EXPECT_FALSE(value->HasFlag(wxTE_READONLY));

    VSetFieldReadOnly(record, panel, Title, true);  // no control: nothing
    // Unlike the missing control above, a null window and field id 0 are reported.
    ExpectReports reports;
    VSetFieldReadOnly(record, nullptr, Weight, true);
    VSetFieldReadOnly(record, panel, 0, true);
    EXPECT_EQ(reports.Asserts(), 2);
}

TEST_F(FieldControls, ControlSizeIsTheToolkitsDefaultUntilDeclared) {
    EXPECT_EQ(VGetControlSize(record, Weight), wxDefaultSize);
    // Setting a size returns the one that held before: first the default, then 120 by 40 when the
    // default is put back.
    EXPECT_EQ(VSetControlSize(record, Weight, wxSize(120, 40)), wxDefaultSize);
    EXPECT_EQ(VGetControlSize(record, Weight), wxSize(120, 40));
    EXPECT_EQ(VSetControlSize(record, Weight, wxDefaultSize), wxSize(120, 40));
    EXPECT_EQ(VGetControlSize(record, 4242), wxDefaultSize);
    // An undeclared field answers with the default size in both directions and raises no error.
    EXPECT_EQ(VSetControlSize(record, 4242, wxSize(1, 1)), wxDefaultSize);
}
