#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/controls/VStopWatch.h"
#include "VLib/gui/forms/VFieldControlBuilder.h"
#include "support/gui/FormRecord.h"

using namespace formrecord;

namespace {

constexpr int kOther = 9600;
enum : int { kPage = 9601, kFind, kTimer, kSecret, kLong, kLetter, kCategory, kCategoryPlain };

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
        other->AddChoice(kLetter, "Letter", letters, 1);
        other->AddInt(kCategory, "Category", 12, 0);
        other->SetUnitsField(kCategory, kLetter);
        other->AddInt(kCategoryPlain, "CategoryPlain", 12, KF_UNITS_FROM_FIELD);
        other->SetUnitsField(kCategoryPlain, kLetter);
        controls = KData(&db, other);
    }
    KSchema* other;
    KData controls;
};

}  // namespace

TEST_F(FieldControlBuilder, FieldFlagsChooseTheControl) {
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    panel->SetSizer(grid);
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
    panel->SetSizer(VCreateFieldControl(record, panel, Title, 0, nullptr));
    auto* title = dynamic_cast<wxTextCtrl*>(panel->FindWindow(Title));
    ASSERT_NE(title, nullptr);
    title->WriteText(wxString('x', 9));
    title->WriteText("y");
    EXPECT_EQ(title->GetValue(), wxString('x', 9)) << "10 characters with the terminating one";
}

TEST_F(FieldControlBuilder, UnitsFromAnotherFieldShowThatFieldsControlUnlessFlagged) {
    wxSizer* row = VCreateFieldControl(controls, panel, kCategory, 0, nullptr);
    ASSERT_NE(row, nullptr);
    panel->SetSizer(row);
    EXPECT_NE(dynamic_cast<wxChoice*>(panel->FindWindow(kLetter)), nullptr);
    EXPECT_EQ(panel->FindWindow(KData::GetUnitsLabelId(kCategory)), nullptr);

    panel->SetSizer(VCreateFieldControl(controls, panel, kCategoryPlain, 0, nullptr));
    auto* units = dynamic_cast<VStaticText*>(panel->FindWindow(KData::GetUnitsLabelId(kCategoryPlain)));
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->GetLabel(), "B");
}

TEST_F(FieldControlBuilder, NothingForBlobsPlainLinksAndUnknownFields) {
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    panel->SetSizer(grid);
    EXPECT_EQ(VCreateFieldControl(record, panel, Picture, 0, grid), nullptr);
    EXPECT_EQ(VCreateFieldControl(record, panel, Style, 0, grid), nullptr);
    EXPECT_EQ(VCreateFieldControl(record, panel, 4242, 0, grid), nullptr);
    EXPECT_EQ(grid->GetItemCount(), 0u);
    EXPECT_EQ(panel->GetChildren().GetCount(), 0u);
}
