/*
 * Checks the exchange of single values between a record and the control that carries the field's
 * id. VTransferToControl shows a value, VTransferFromControl reads it back, and VRefreshControl
 * reads what was typed and shows it again in its proper form. What happens depends on both the
 * field and the class of control found, so the tests place bare controls of many classes on the
 * panel and run them through these calls. Units labels, alias fields and status icons are checked
 * along with the values they follow.
 */
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "VLib/core/data/VListColumns.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/gui/controls/VDateCtrl.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/controls/VStopWatch.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VFieldExchange.h"
#include "VLib/gui/forms/VFieldIcon.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/FormRecord.h"

using namespace formrecord;

namespace {

class FieldExchange : public testing::Test, protected Fixture {
protected:
    // The panel owns the control, so callers may ignore the returned pointer.
    wxTextCtrl* Text(int id) { return new wxTextCtrl(panel, id, wxString()); }
    VStaticText* Label(int id) { return new VStaticText(panel, id, "?"); }

    // The panel comes from a base class and so exists before this member is set up.
    VDX toControls{panel};
    // Members are destroyed before the base classes, so these columns go before the panel. A list
    // control that reads them must therefore be destroyed by the test itself.
    VListColumns columns;
};

}  // namespace

TEST_F(FieldExchange, WeightTypedWithUnitsIsStoredInOuncesAndShownAgainInPounds) {
    wxTextCtrl* weight = Text(Weight);
    VStaticText* units = Label(KData::GetUnitsLabelId(Weight));
    weight->ChangeValue("5 lb 8 oz");

    // The text is read with its units as 5 * 16 + 8 = 88 ounces, then written back in the display
    // unit as 88 / 16 = "5.50".
    EXPECT_TRUE(VRefreshControl(record, toControls, Weight));
    EXPECT_DOUBLE_EQ(record.GetDouble(Weight), 88.0);
    EXPECT_EQ(weight->GetValue(), "5.50");
    EXPECT_EQ(units->GetLabel(), "lb");

    options.SetInt(kWeightOption, UNIT_KG);  // the option decides the unit shown
    EXPECT_TRUE(VTransferToControl(record, toControls, Weight));
    // The stored value is still 88 ounces; at about 28.35 grams each that is 2.49 kg.
    EXPECT_EQ(weight->GetValue(), "2.49");
    EXPECT_EQ(units->GetLabel(), "kg");

    Text(Count);
    VStaticText* countUnits = Label(KData::GetUnitsLabelId(Count));
    EXPECT_TRUE(VTransferToControl(record, toControls, Count));
    EXPECT_EQ(countUnits->GetLabel(), "?") << "a field without units leaves the label alone";
}

TEST_F(FieldExchange, RefreshIsOnlyForNumbersAndFormatters) {
    wxTextCtrl* title = Text(Title);
    title->ChangeValue("Pale Ale");
    EXPECT_FALSE(VRefreshControl(record, toControls, Title));
    EXPECT_EQ(record.GetText(Title), "New") << "a text field is not read back by a refresh";

    wxTextCtrl* shown = Text(Shown);
    shown->ChangeValue("[12] and more");
    // The formatter takes the 12 from the text and stores it in Count, and the text after it is
    // gone when the value is shown again.
    EXPECT_TRUE(VRefreshControl(record, toControls, Shown));
    EXPECT_EQ(record.GetInt(Count), 12);
    EXPECT_EQ(shown->GetValue(), "[12]");

    EXPECT_TRUE(VRefreshControl(record, toControls, Count)) << "no control: nothing read, answered true";
}

TEST_F(FieldExchange, ChoiceFieldFollowsTheKindOfItsControl) {
    wxArrayString kinds;
    kinds.Add("Ale");
    kinds.Add("Lager");
    kinds.Add("Cider");
    // Three classes of control take turns under the same id. The first two are destroyed after
    // use, so that the lookup by id finds the next one.
    auto* choice = new wxChoice(panel, Kind, wxDefaultPosition, wxDefaultSize, kinds);
    EXPECT_TRUE(VTransferToControl(record, toControls, Kind));
    EXPECT_EQ(choice->GetSelection(), 1);
    choice->SetSelection(2);
    EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), Kind));
    EXPECT_EQ(record.GetInt(Kind), 2);

    record.SetInt(Kind, 7);  // no such entry: nothing is selected, and reading back keeps the value
    EXPECT_TRUE(VTransferToControl(record, toControls, Kind));
    EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), Kind));
    EXPECT_EQ(record.GetInt(Kind), 7);
    choice->Destroy();

    record.SetInt(Kind, 0);
    wxTextCtrl* text = Text(Kind);
    EXPECT_TRUE(VTransferToControl(record, toControls, Kind));
    EXPECT_EQ(text->GetValue(), "Ale");
    // A text control takes the entry's name, which is looked up and stored as its index: "Cider"
    // is entry 2.
    text->ChangeValue("Cider");
    EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), Kind));
    EXPECT_EQ(record.GetInt(Kind), 2);
    text->Destroy();

    VStaticText* label = Label(Kind);
    EXPECT_TRUE(VTransferToControl(record, toControls, Kind));
    EXPECT_EQ(label->GetLabel(), "Cider");
}

TEST_F(FieldExchange, CheckBoxRoundTrip) {
    auto* check = new wxCheckBox(panel, Done, "Done");
    for (int value : {1, 0}) {
        record.SetInt(Done, value);
        EXPECT_TRUE(VTransferToControl(record, toControls, Done));
        EXPECT_EQ(check->GetValue(), value != 0);
        // Sets the box to the opposite of the record, so that reading it back has to change the
        // value.
        check->SetValue(value == 0);
        EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), Done));
        EXPECT_EQ(record.GetInt(Done), value == 0 ? 1 : 0);
    }
}

TEST_F(FieldExchange, DatePickerTakesTheDayAndKeepsTheTimeOfDay) {
    const wxDateTime brewed(15, wxDateTime::Mar, 2024, 13, 45, 10);
    for (int field : {Brewed, Stamp}) {
        record.SetDate(field, brewed);
        auto* picker = new VDateCtrl(panel, field, &db, wxDefaultDateTime);
        EXPECT_TRUE(VTransferToControl(record, toControls, field));
        EXPECT_TRUE(picker->GetDate().IsSameDate(brewed));

        // Read back with nothing edited: the picker supplies just the day, so the 13:45:10 has to
        // come from the record.
        EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), field));
        wxDateTime stored;
        record.GetDate(field, stored);
        EXPECT_EQ(stored, brewed) << "a day left alone reads back unchanged";

        // The new day has no time of its own, and the stored result keeps 13:45:10.
        picker->SetDate(wxDateTime(1, wxDateTime::Apr, 2024));
        EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), field));
        record.GetDate(field, stored);
        EXPECT_EQ(stored, wxDateTime(1, wxDateTime::Apr, 2024, 13, 45, 10));
        picker->Destroy();
    }
}

// The date field shows the database's format, as the lists do, and reads a
// typed date in the format it showed, even after the format changed.
TEST_F(FieldExchange, ADateFieldShowsAndReadsTheDatabasesDateFormat) {
    const wxDateTime brewed(4, wxDateTime::Dec, 2013, 15, 30, 0);
    record.SetDate(Brewed, brewed);
    auto* picker = new VDateCtrl(panel, Brewed, &db, wxDefaultDateTime);
    // The third row is the telling one: 05/06/15 is a valid date in either order and must be read
    // as 5 June, the way the box showed it, and not as 6 May.
    const struct {
        int format;
        const char* shown;
        const char* typed;
        wxDateTime::wxDateTime_t day;
        wxDateTime::Month month;
    } cases[] = {
        {1, "12/04/13", "06/21/15", 21, wxDateTime::Jun},
        {2, "04/12/13", "21/06/15", 21, wxDateTime::Jun},
        {2, "04/12/13", "05/06/15", 5, wxDateTime::Jun},
        {3, "2013-12-04", "2015-06-21", 21, wxDateTime::Jun},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        db.dateFormat = c.format;
        // The round before stored another day, so the date is set anew.
        record.SetDate(Brewed, brewed);
        EXPECT_TRUE(VTransferToControl(record, toControls, Brewed));
        EXPECT_EQ(picker->GetValue(), c.shown);
        picker->ChangeValue(c.typed);
        // Picks a format that differs from the one shown in every row: 1 becomes 2, and 2 or 3
        // become 1.
        db.dateFormat = c.format == 1 ? 2 : 1;  // changed after it was shown
        EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), Brewed));
        wxDateTime stored;
        record.GetDate(Brewed, stored);
        EXPECT_EQ(stored, wxDateTime(c.day, c.month, 2015, 15, 30, 0));
    }
    // A text that names no date keeps the date, and shows it again once left.
    db.dateFormat = 3;
    record.SetDate(Brewed, brewed);
    EXPECT_TRUE(VTransferToControl(record, toControls, Brewed));
    // The first is no day of the calendar, the second no date in figures, and the third has the
    // order of format 2 while the box showed format 3.
    for (const char* typed : {"2015-02-30", "tomorrow", "21/06/15"}) {
        SCOPED_TRACE(typed);
        picker->ChangeValue(typed);
        EXPECT_FALSE(picker->HoldsDate());
        // Returns true although nothing was stored: text that cannot be read is not a failed
        // transfer.
        EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), Brewed));
        wxDateTime stored;
        record.GetDate(Brewed, stored);
        EXPECT_EQ(stored, brewed);
        // Does what happens when the box is left: the unreadable text gives way to the date last
        // held.
        picker->TakeTypedDate();
        EXPECT_EQ(picker->GetValue(), "2013-12-04");
    }
}

TEST_F(FieldExchange, ReadOnlyComputedAndHtmlControlsAreNeverReadBack) {
    wxTextCtrl* locked = Text(Locked);
    wxTextCtrl* doubled = Text(Doubled);
    EXPECT_TRUE(VTransferToControl(record, toControls, Doubled));
    // Twice the 16 ounces of the weight.
    EXPECT_EQ(doubled->GetValue(), "32.00") << "computed values are shown";
    locked->ChangeValue("9");
    doubled->ChangeValue("9");
    // Skipping the field still counts as success, so the answer is true while the record stays as
    // it was.
    EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), Locked));
    EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), Doubled));
    EXPECT_DOUBLE_EQ(record.GetDouble(Locked), 1.5);
    // The 9 typed into the computed box must not reach the weight it is computed from either.
    EXPECT_DOUBLE_EQ(record.GetDouble(Weight), 16.0);

    record.SetText(Notes, "Mash at 152 F");
    auto* html = new wxHtmlWindow(panel, Notes);
    EXPECT_TRUE(VTransferToControl(record, toControls, Notes));
    // Trimmed, because the text taken from the page may end in white space.
    EXPECT_EQ(html->ToText().Trim(), "Mash at 152 F");
    html->SetPage("something else");
    EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), Notes));
    EXPECT_EQ(record.GetText(Notes), "Mash at 152 F");
}

TEST_F(FieldExchange, StopWatchRunsOnWhenShownAndStoresWholeSecondsWhenRead) {
    auto* watch = new VStopWatch(panel, Seconds);
    watch->m_total_field = Total;
    // Starts the watch as if 125,999 milliseconds had already passed.
    watch->m_watch.Start(125999);
    record.SetInt(Seconds, 5);
    EXPECT_TRUE(VTransferToControl(record, toControls, Seconds));
    // The watch is still running, so the test can ask for a lower bound but not for an exact
    // value.
    EXPECT_GE(watch->GetElapsedSeconds(), 125) << "showing the record does not reset it";
    EXPECT_EQ(watch->GetLabel(), "00:00:00") << "nor does it show the field";

    watch->m_watch.Start(125999);
    // Paused so that the reading stands still. The stored 125 shows that the part of a second is
    // cut off and not rounded up to 126.
    watch->m_watch.Pause();
    record.SetInt(Total, 5400);
    EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), Seconds));
    EXPECT_EQ(record.GetInt(Seconds), 125);
    EXPECT_EQ(watch->m_total, 5400) << "the total follows its field";

    // With no total field set there is nothing to follow, so the watch keeps 5400 although Total
    // now holds 60.
    watch->m_total_field = 0;
    record.SetInt(Total, 60);
    EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), Seconds));
    EXPECT_EQ(watch->m_total, 5400);
}

TEST_F(FieldExchange, MissingControlsAndUndeclaredFieldsChangeNothing) {
    EXPECT_FALSE(VTransferToControl(record, toControls, Title));
    EXPECT_FALSE(VTransferFromControl(record, VDX(panel, true), Title));
    // A context without a window is answered with false, like a missing control.
    EXPECT_FALSE(VTransferToControl(record, VDX(nullptr), Title));

    // Here the control exists but the schema has no such field, so neither direction may touch
    // anything.
    wxTextCtrl* stray = Text(4242);
    stray->ChangeValue("kept");
    EXPECT_FALSE(VTransferToControl(record, toControls, 4242));
    EXPECT_FALSE(VTransferFromControl(record, VDX(panel, true), 4242));
    EXPECT_EQ(stray->GetValue(), "kept");

    const int linked = record.GetInt(Style);
    wxTextCtrl* style = Text(Style);
    style->ChangeValue("12");
    EXPECT_FALSE(VTransferToControl(record, toControls, Style)) << "a link has no text";
    // Reading a link back answers true but leaves the link as it is, whatever the box contains.
    EXPECT_TRUE(VTransferFromControl(record, VDX(panel, true), Style));
    EXPECT_EQ(record.GetInt(Style), linked);

    KData invalid;
    EXPECT_FALSE(VTransferToControl(invalid, toControls, Title));
}

TEST_F(FieldExchange, ChangedFieldRefreshesItsAliasesExceptTheOneLeftOut) {
    wxTextCtrl* weight = Text(Weight);
    wxTextCtrl* pounds = Text(WeightLb);
    wxTextCtrl* grams = Text(WeightG);
    record.SetDouble(Weight, 32.0);

    // The last argument names the field to leave out. The others show the new weight in their own
    // units: 32 ounces are 2.00 lb and 907.2 g.
    EXPECT_TRUE(VRefreshAliasControls(record, toControls, Weight, WeightLb));
    EXPECT_EQ(weight->GetValue(), "2.00");
    EXPECT_EQ(pounds->GetValue(), "") << "left out";
    EXPECT_EQ(grams->GetValue(), "907.2");

    // Emptied so that any text found below must come from the second call.
    weight->ChangeValue("");
    grams->ChangeValue("");
    EXPECT_TRUE(VRefreshAliasControls(record, toControls, Weight, Weight));
    EXPECT_EQ(weight->GetValue(), "") << "the field itself was left out";
    EXPECT_EQ(pounds->GetValue(), "2.00");
    EXPECT_EQ(grams->GetValue(), "907.2");

    // With 0 nothing is left out, so the false comes from the field having no aliases.
    EXPECT_FALSE(VRefreshAliasControls(record, toControls, Count, 0)) << "no aliases";
    EXPECT_FALSE(VRefreshAliasControls(record, toControls, 4242, 0));
    EXPECT_FALSE(VRefreshAliasControls(KData(), toControls, Weight, 0));
}

TEST_F(FieldExchange, StatusIconShowsTheCallbacksIconWithItsMessageAsTooltip) {
    EXPECT_TRUE(VHasFieldIcon(record, Checked));
    EXPECT_FALSE(VHasFieldIcon(record, Weight));
    {
        // The report counter lives in a block of its own, so it covers these two calls and not the
        // rest of the test.
        ExpectReports reports;
        EXPECT_FALSE(VHasFieldIcon(record, 4242));
        EXPECT_FALSE(VHasFieldIcon(KData(), Checked));
        EXPECT_EQ(reports.Asserts(), 2);
    }

    VUpdateFieldIcon(record, panel, Checked);  // no icon control: nothing happens
    wxTextCtrl* checked = Text(Checked);
    auto* icon = new VStaticBitmap(panel, KData::GetStatusIconId(Checked), 0);
    record.SetDouble(Checked, -2.0);
    // The transfer updates the icon along with the value: -2 makes the field's callback answer
    // with the error icon and a message.
    EXPECT_TRUE(VTransferToControl(record, toControls, Checked));
    EXPECT_EQ(checked->GetValue(), "-2.00");
    EXPECT_EQ(icon->GetIconId(), kIconError);
    EXPECT_EQ(icon->GetToolTipText(), "The amount cannot be negative");

    checked->ChangeValue("3");
    // The refresh stores the 3 before it asks for the icon, so the tick is for the new amount and
    // not for the old -2.
    EXPECT_TRUE(VRefreshControl(record, toControls, Checked));
    EXPECT_EQ(icon->GetIconId(), kIconOk);
    EXPECT_EQ(icon->GetToolTipText(), "No message");
    EXPECT_TRUE(icon->IsShown());

    // A stray grouping character is no number: the box is marked, keeps the
    // value and shows no tick, until it holds a number again.
    checked->ChangeValue("5,5");
    VRefreshControl(record, toControls, Checked);
    EXPECT_TRUE(VIsMarkedUnreadable(checked));
    EXPECT_FALSE(icon->IsShown());
    // Still the 3 from the refresh above; neither 5 nor 55 was taken from the unreadable text.
    EXPECT_DOUBLE_EQ(record.GetDouble(Checked), 3.0);
    checked->ChangeValue("4");
    EXPECT_TRUE(VRefreshControl(record, toControls, Checked));
    EXPECT_FALSE(VIsMarkedUnreadable(checked));
    EXPECT_TRUE(icon->IsShown());
    EXPECT_EQ(icon->GetIconId(), kIconOk);
}

TEST_F(FieldExchange, ListFieldRefillsTheRowsOfItsListControl) {
    columns.AddColumn(alltypes::ItemName, 20);
    // The list field holds the id of a record of its own, and the rows are the items of that
    // record.
    KData items(&db, record.GetInt(Items));
    items.AddItem(NewItem("Cascade"));
    auto* list = new VListCtrl(items, &columns, panel, Items);
    EXPECT_EQ(list->GetItemCount(), 1);
    // Adding an item to the record does not reach the control by itself; the row appears with the
    // transfer below.
    items.AddItem(NewItem("Citra"));
    EXPECT_TRUE(VTransferToControl(record, toControls, Items));
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(1), "Citra");
    list->Destroy();  // before the layout it reads
}

// A units label of another unit takes the room its text needs and the
// control after it makes way, so that "kg" after "L" never shows as "k".
TEST_F(FieldExchange, AUnitsLabelIsSizedAnewForItsNewUnit) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxTextCtrl* weight = Text(Weight);
    // Starts with a narrow text, so the label is too small for "kg" unless it is sized again.
    auto* units = new VStaticText(panel, KData::GetUnitsLabelId(Weight), "l");
    wxTextCtrl* next = Text(Title);
    row->Add(weight);
    row->Add(units);
    row->Add(next);
    panel->SetSizer(row);
    // Settles the row for the narrow label first. The test does not lay out again, so the transfer
    // itself has to move the next control.
    panel->Layout();

    options.SetInt(kWeightOption, UNIT_KG);
    EXPECT_TRUE(VTransferToControl(record, toControls, Weight));
    EXPECT_EQ(units->GetLabel(), "kg");
    // Measured with the label's own font, so the check does not depend on the font in use.
    EXPECT_GE(units->GetSize().x, units->GetTextExtent("kg").x);
    EXPECT_GE(next->GetPosition().x, units->GetRect().GetRight()) << "the next control covers the label";
}
