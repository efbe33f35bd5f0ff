/*
 * Drives VPanel's dialogs as a user would: a record opens in a modal dialog, a callback types,
 * clicks and checks while it is up, and the test then looks at the answer and at the source
 * record. Edits go into a working copy, so Cancel or a failed validation must leave the source as
 * it was, and OK copies the edit back. Given a table to choose from, the dialog also has a list
 * and a search box; a picked row travels through m_chooser_record and the hook TakeThePick into
 * the working copy. The chooser's filter state and size are kept in options, which tests set
 * before opening a dialog or read back afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/srchctrl.h>
#include <wx/statline.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "VLib/core/data/VListColumns.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VChooserTexts.h"
#include "VLib/gui/forms/VControlIds.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VEditInPanel.h"
#include "VLib/gui/forms/VPanel.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/PanelForm.h"
#include "support/gui/ScreenCapture.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"
#include "support/gui/gtk/ManagedFrame.h"

using namespace panelform;

namespace {

constexpr int kPickForm = 9610;
// Ids of the options in which the chooser keeps its width, its height and the state of its filter
// box.
constexpr int kWidthOption = 8516;
constexpr int kHeightOption = 8517;
constexpr int kFilterOption = 7610;
// The label of the filter box is named by an id too, and the one of the Amount field serves here.
constexpr int kFilterLabel = Amount;

// A panel whose exchange fails validation while asked to.
class ValidatingPanel : public VPanel {
public:
    using VPanel::VPanel;
    void Exchange(VDX& exchange) override {
        VPanel::Exchange(exchange);
        // Only the way from the controls to the record fails, so the form can still be filled
        // while failSaves is set. The base class has already run by then, so its transfer is done
        // when the failure is raised.
        if (failSaves && exchange.IsToRecord())
            exchange.Fail();
    }
    // Set by the test while the dialog is open, just around the click on OK.
    bool failSaves = false;
};

// The pick form's hook brings the chooser's pick into the form.
void TakeThePick(wxWindow* window, KData& record, int changedId) {
    // The hook also has to cope with windows that are not panels, with changes to other controls
    // and with a chooser that has no pick yet. In these cases it leaves the record alone.
    auto* panel = dynamic_cast<VPanel*>(window);
    if (changedId != VID_CHOOSER_LIST || !panel || !panel->m_chooser_record.IsValid())
        return;
    record.CopyFrom(panel->m_chooser_record);
    // Shows the new contents in the controls. With their old text they would write it back over
    // the pick at OK.
    panel->TransferData(false);
}

void Click(wxWindow* root, int id) { ZyClickButton(root, id); }

void Type(wxWindow* root, int id, const wxString& text) {
    // wxTextEntry is not a window class but a second base of the text controls, so the cast goes
    // across from the window. One helper thus serves both text fields and the search box.
    auto* entry = dynamic_cast<wxTextEntry*>(VFindControl(root, id));
    ASSERT_NE(entry, nullptr) << "no text entry " << id;
    // SetValue replaces the whole text and, unlike ChangeValue, sends a text event, which a search
    // needs in order to run.
    entry->SetValue(text);
}

// The first column from top to bottom, as the list shows it, so that a comparison checks the order
// of the rows as well as which rows are there.
std::vector<wxString> Rows(const VListCtrl* list) {
    std::vector<wxString> rows;
    for (long row = 0; row < list->GetItemCount(); ++row)
        rows.push_back(list->GetItemText(row));
    return rows;
}

class PanelDialog : public testing::Test, protected Fixture {
protected:
    PanelDialog() {
        // A form of two fields with the hook that takes in a pick. Being small, it also serves the
        // tests that need a dialog which fits the screen.
        schema->AddDialogTemplate(new VDialogTemplate(kPickForm, {Title, Amount}, nullptr, TakeThePick));
        columns.SetSchema(schema);
        columns.AddColumn(Title, 20);
        columns.AddColumn(Amount, 10);
        db.SetColumns(alltypes::kTable, &columns);
        // The table to choose from holds records of the same schema as the beers made below, so a
        // pick can be copied over whole by CopyFrom.
        beers = KData(&db, db.CreateTable(alltypes::kTable, alltypes::kTable, "Beers", true, 16));
        // The names are not in alphabetical order, though the chooser is expected to sort them.
        // The stocks lie on both sides of the filter's limit: 0 and 0.0005 are hidden by it, 0.002
        // is not.
        for (auto [name, stock] :
             {std::pair<const char*, double>{"Pale Ale", 0}, {"Stout", 0.0005}, {"Lager", 0.002}}) {
            KData beer(&db, schema);
            beer.SetText(Title, name);
            beer.SetDouble(Amount, stock);
            beers.AddItem(beer.GetId());
        }
    }

    // Copies the record's whole buffer, so that a comparison also catches a change in a field that
    // no test names. It has to be a copy because the buffer itself changes with the record.
    std::vector<uint8_t> SourceBytes() const {
        const uint8_t* buffer = db.Find(sourceId);
        return std::vector<uint8_t>(buffer, buffer + schema->GetRecordSize());
    }
    // Opens the record in a dialog on the panel, driven by `drive`.
    int Edit(VPanel* panel, int form, const std::function<void(wxDialog&)>& drive, KData* chooser = nullptr) {
        int result = 0;
        // EditInDialog returns once the dialog has closed. Until then its modal loop runs and
        // drive works on the open dialog, so result is set after drive has finished.
        const bool shown = ZyDriveNextModal(
            [&] { result = panel->EditInDialog(frame, &db, sourceId, form, "Beer", chooser, false); }, drive);
        // Without this check a dialog that did not open would go unnoticed, since the expectations
        // inside drive would not run at all.
        EXPECT_TRUE(shown);
        return result;
    }
    static VListCtrl* ListOf(wxWindow& dialog) {
        return dynamic_cast<VListCtrl*>(VFindControl(&dialog, VID_CHOOSER_LIST));
    }
    static bool OkEnabled(wxWindow& dialog) { return VFindControl(&dialog, wxID_OK)->IsEnabled(); }

    // The constructor gives the database the address of these columns, so they must outlive it and
    // cannot be a local there.
    VListColumns columns;
    KData beers;
};

}  // namespace

TEST(FitDialogToDisplay, ClampsAndPlacesTheRectangleInTheArea) {
    const wxRect area(0, 0, 1024, 768);
    struct Case {
        wxPoint position;
        wxSize size;
        bool centre;
        wxPoint placed;
        wxSize fitted;
        bool tooLarge;
    };
    // First row: 1200 is cut to the area's 1024, and centring gives y = (768 - 500) / 2 = 134.
    // Second: 900 + 300 passes the right edge, so x goes back to 1024 - 300 = 724 and y likewise
    // to 768 - 200 = 568. Third: the height 900 is cut to 768 and x = -50 is pulled in to 0. The
    // last fits and stays as it is. The answer is true just where a size was cut.
    const Case cases[] = {
        {{0, 0}, {1200, 500}, true, {0, 134}, {1024, 500}, true},
        {{900, 700}, {300, 200}, false, {724, 568}, {300, 200}, false},
        {{-50, 10}, {800, 900}, false, {0, 0}, {800, 768}, true},
        {{100, 100}, {200, 100}, false, {100, 100}, {200, 100}, false},
    };
    for (const Case& c : cases) {
        // The function changes both through pointers, so it gets copies and the row of the table
        // keeps its input for the messages.
        wxPoint position = c.position;
        wxSize size = c.size;
        EXPECT_EQ(VPanel::FitDialogToDisplay(area, &position, &size, c.centre), c.tooLarge);
        EXPECT_EQ(position, c.placed) << c.size.x << "x" << c.size.y;
        EXPECT_EQ(size, c.fitted) << c.size.x << "x" << c.size.y;
    }
    // Another area's origin counts.
    wxPoint position(0, 0);
    wxSize size(100, 100);
    VPanel::FitDialogToDisplay(wxRect(1600, 50, 800, 600), &position, &size, true);
    // x = 1600 + (800 - 100) / 2 = 1950 and y = 50 + (600 - 100) / 2 = 300.
    EXPECT_EQ(position, wxPoint(1950, 300));
}

TEST_F(PanelDialog, ButtonBarsHoldTheirButtonsInOrder) {
    wxPanel* host = new wxPanel(frame);
    // Turns a sizer into a list of words that can be compared in one go: a window gives its label,
    // a nested sizer "row", a spacer with a proportion "stretch", and a fixed one "gap" with its
    // width.
    auto kinds = [](wxSizer* sizer) {
        std::vector<wxString> items;
        for (wxSizerItem* item : sizer->GetChildren()) {
            if (item->IsWindow())
                items.push_back(item->GetWindow()->GetLabel());
            else if (item->IsSizer())
                items.push_back("row");
            else
                items.push_back(item->GetProportion() ? "stretch" : wxString::Format("gap %d", item->GetSize().x));
        }
        return items;
    };
    wxBoxSizer* dialogBar = VPanel::CreateButtonBar(host, 0x1014, false);
    EXPECT_EQ(dialogBar->GetOrientation(), wxHORIZONTAL);
    EXPECT_EQ(kinds(dialogBar), (std::vector<wxString>{"Help", "stretch", "Cancel", "gap 4", "Ok"}));
    auto* ok = dynamic_cast<wxButton*>(VFindControl(host, wxID_OK));
    ASSERT_NE(ok, nullptr);
    // The default item is kept by the top-level window, so the bar must have found the frame from
    // the host panel. Enter then presses Ok.
    EXPECT_EQ(frame->GetDefaultItem(), ok);
    EXPECT_EQ(ok->GetName(), "button");
    // Deleting a sizer leaves its windows alive. The host's children are destroyed separately, so
    // that the next bar's buttons are the only ones with their ids.
    delete dialogBar;
    host->DestroyChildren();

    wxBoxSizer* closeBar = VPanel::CreateButtonBar(host, 0x1040, false);
    // The gap in front of the last button is there even without a Cancel before it.
    EXPECT_EQ(kinds(closeBar), (std::vector<wxString>{"Help", "stretch", "gap 4", "Close"}));
    delete closeBar;
    host->DestroyChildren();

    wxBoxSizer* withLine = VPanel::CreateButtonBar(host, 0x1014, true);
    // With a line the bar becomes a vertical box of two items: the line, then the same row of
    // buttons as above.
    EXPECT_EQ(withLine->GetOrientation(), wxVERTICAL);
    ASSERT_EQ(withLine->GetItemCount(), 2u);
    EXPECT_NE(dynamic_cast<wxStaticLine*>(withLine->GetItem(size_t{0})->GetWindow()), nullptr);
    EXPECT_EQ(kinds(withLine->GetItem(1)->GetSizer()),
              (std::vector<wxString>{"Help", "stretch", "Cancel", "gap 4", "Ok"}));
    delete withLine;
}

TEST_F(PanelDialog, OkCopiesTheEditAndCancelLeavesTheRecordAsItWas) {
    // A value that differs from the 200 expected inside the dialog, so that putting the interval
    // back can be told from not changing it.
    wxUpdateUIEvent::SetUpdateInterval(50);
    const std::vector<uint8_t> before = SourceBytes();
    VPanel* cancelled = NewPanel();
    long intervalInside = 0;
    EXPECT_EQ(Edit(cancelled, kForm,
                   [&](wxDialog& dialog) {
                       // Taken while the dialog is open, because the old interval is back by the
                       // time Edit returns.
                       intervalInside = wxUpdateUIEvent::GetUpdateInterval();
                       EXPECT_EQ(dialog.GetTitle(), "Beer");
                       EXPECT_TRUE(cancelled->IsShownOnScreen());
                       Type(&dialog, Count, "12");
                       Click(&dialog, wxID_CANCEL);
                   }),
              wxID_CANCEL);
    EXPECT_EQ(intervalInside, 200);
    EXPECT_EQ(wxUpdateUIEvent::GetUpdateInterval(), 50) << "put back after Cancel";
    EXPECT_EQ(SourceBytes(), before);
    EXPECT_EQ(cancelled->GetParent(), frame) << "the panel goes back to its parent";
    EXPECT_FALSE(cancelled->IsShown());

    VPanel* accepted = NewPanel();
    EXPECT_EQ(Edit(accepted, kForm,
                   [&](wxDialog& dialog) {
                       Type(&dialog, Count, "12");
                       Click(&dialog, wxID_OK);
                   }),
              wxID_OK);
    EXPECT_EQ(KData(&db, sourceId).GetInt(Count), 12);
    EXPECT_EQ(wxUpdateUIEvent::GetUpdateInterval(), 50) << "put back after OK";
    // The interval is global to the process. 0 is the default of wxWidgets.
    wxUpdateUIEvent::SetUpdateInterval(0);
}

TEST_F(PanelDialog, FailedValidationKeepsTheDialogOpenAndCopiesNothing) {
    const std::vector<uint8_t> before = SourceBytes();
    auto* panel = new ValidatingPanel(frame, wxID_ANY);
    bool openAfterOk = false;
    EXPECT_EQ(Edit(panel, kForm,
                   [&](wxDialog& dialog) {
                       // The edit gives OK something to copy. Without it, an unchanged record
                       // would prove nothing about the failed validation.
                       Type(&dialog, Count, "12");
                       panel->failSaves = true;
                       Click(&dialog, wxID_OK);
                       // Asked between the two clicks: OK has been handled, and the modal loop
                       // must still be running. The Cancel after it ends the dialog and gives the
                       // answer that Edit returns.
                       openAfterOk = dialog.IsModal();
                       panel->failSaves = false;
                       Click(&dialog, wxID_CANCEL);
                   }),
              wxID_CANCEL);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(SourceBytes(), before);
}

TEST_F(PanelDialog, BadRecordOrFormOpensNoDialog) {
    VPanel* panel = NewPanel();
    {
        ExpectReports reports;
        EXPECT_EQ(panel->EditInDialog(frame, &db, 987654, kForm, "Beer"), wxID_CANCEL);
        EXPECT_EQ(reports.Asserts(), 1);
    }
    // Form 0 is answered with wxID_CANCEL too, but no report is counted for it here. VEditInPanel
    // below is expected to report the same 0.
    EXPECT_EQ(panel->EditInDialog(frame, &db, sourceId, 0, "Beer"), wxID_CANCEL);
    // The refused calls must not leave the panel moved out of the frame.
    EXPECT_EQ(panel->GetParent(), frame);
    {
        ExpectReports reports;
        EXPECT_FALSE(VEditInPanel(KData(&db, sourceId), frame, 0, "Beer"));
        EXPECT_FALSE(VEditInPanel(KData(&db, sourceId), nullptr, kForm, "Beer"));
        EXPECT_EQ(reports.Asserts(), 2);
    }
}

TEST_F(PanelDialog, AFittingFormIsFixedInSizeAndAHugeOneScrolls) {
    VPanel* small = NewPanel();
    Edit(small, kPickForm, [&](wxDialog& dialog) {
        // A least and a greatest size that both equal the present one keep the user from resizing
        // the dialog.
        EXPECT_EQ(dialog.GetMinSize(), dialog.GetSize());
        EXPECT_EQ(dialog.GetMaxSize(), dialog.GetSize());
        Click(&dialog, wxID_CANCEL);
    });

    // Makes one control larger than the display area. This has to be set before the form is built.
    schema->SetControlSize(Notes, 2000, 1500);
    VPanel* huge = NewPanel();
    Edit(huge, kForm, [&](wxDialog& dialog) {
        // Inside the display with the window manager's frame around it.
        const wxRect area = VPanel::GetDialogDisplayArea(frame);
        // The window manager puts its frame around a window some time after it is shown, and may
        // move it then, so the position is polled instead of read once.
        EXPECT_TRUE(ZyWaitFor(wxString::Format("the dialog framed inside %dx%d", area.width, area.height), [&] {
            return ZyManagedFrameOf(dialog.GetHandle()).framed && area.Contains(dialog.GetRect());
        }));
        // wxDefaultSize stands for no upper limit.
        EXPECT_EQ(dialog.GetMaxSize(), wxDefaultSize) << "resizable";
        int x = 0;
        int y = 0;
        huge->GetScrollPixelsPerUnit(&x, &y);
        // A scroll step of 0 would mean that the panel does not scroll.
        EXPECT_EQ(wxPoint(x, y), wxPoint(10, 10));
        Click(&dialog, wxID_CANCEL);
    });
}

TEST_F(PanelDialog, ARecordDialogOpensCentredOnTheWindowItBelongsTo) {
    // Away from the display's middle, so that a dialog centred on the screen shows.
    frame->Move(20, 30);
    VPanel* panel = NewPanel();
    Edit(panel, kPickForm, [&](wxDialog& dialog) {
        // Declared outside the wait so that the message can show the last positions measured.
        wxPoint middle;
        wxPoint centre;
        EXPECT_TRUE(ZyWaitFor("the dialog placed over its window's middle",
                              [&] {
                                  // Both rectangles are read again at each try, since the window
                                  // manager may still be moving either window.
                                  const wxRect window = frame->GetRect();
                                  middle = wxPoint(window.x + window.width / 2, window.y + window.height / 2);
                                  const wxRect placed = dialog.GetRect();
                                  centre = wxPoint(placed.x + placed.width / 2, placed.y + placed.height / 2);
                                  // A title bar's height apart at most.
                                  return ZyManagedFrameOf(dialog.GetHandle()).framed &&
                                         std::abs(centre.x - middle.x) <= 30 && std::abs(centre.y - middle.y) <= 30;
                              }))
            << "centred at " << centre.x << "," << centre.y << ", the window's middle at " << middle.x << ","
            << middle.y;
        ZySaveScreenScreenshot("centred");
        Click(&dialog, wxID_CANCEL);
    });
}

TEST_F(PanelDialog, EditInPanelAnswersTrueOnlyForOkAndLeavesNoCopies) {
    // The number of records before the three dialogs. Any working copy left by one of them would
    // make the count at the end higher.
    const int records = PoolCount();
    const KData source(&db, sourceId);
    // The outer check is that a dialog came up, the inner one is on the answer of VEditInPanel.
    EXPECT_TRUE(ZyDriveNextModal([&] { EXPECT_TRUE(VEditInPanel(source, frame, kForm, "Beer")); },
                                 [](wxDialog& dialog) { Click(&dialog, wxID_OK); }));
    EXPECT_TRUE(ZyDriveNextModal([&] { EXPECT_FALSE(VEditInPanel(source, frame, kForm, "Beer")); },
                                 [](wxDialog& dialog) { Click(&dialog, wxID_CANCEL); }));
    // With the last argument true the dialog has a Close button and no OK, and leaving it by Close
    // is answered with true as well.
    EXPECT_TRUE(ZyDriveNextModal([&] { EXPECT_TRUE(VEditInPanel(source, frame, kForm, "Beer", true)); },
                                 [](wxDialog& dialog) {
                                     EXPECT_EQ(VFindControl(&dialog, wxID_OK), nullptr);
                                     Click(&dialog, wxID_CLOSE);
                                 }));
    // wxWidgets puts off deleting a destroyed top-level window, so pending events run before the
    // records are counted.
    ZyRunPendingEvents();
    EXPECT_EQ(PoolCount(), records);
}

TEST_F(PanelDialog, ChooserSearchesCaseBlindAndDisablesOkWithoutRows) {
    VPanel* panel = NewPanel();
    Edit(
        panel, kPickForm,
        [&](wxDialog& dialog) {
            VListCtrl* list = ListOf(dialog);
            ASSERT_NE(list, nullptr);
            auto* search = dynamic_cast<wxSearchCtrl*>(VFindControl(&dialog, VID_SEARCH));
            ASSERT_NE(search, nullptr);
            EXPECT_EQ(search->GetToolTipText(), "Enter text you want to find here");
            EXPECT_EQ(search->GetName(), "searchCtrl");
            // Sorted by name, not in the order the records were added, and the first row is
            // selected from the start.
            EXPECT_EQ(Rows(list), (std::vector<wxString>{"Lager", "Pale Ale", "Stout"}));
            EXPECT_EQ(list->GetFirstSelectedIndex(), 0);
            for (const char* text : {"ale", "ALE"}) {
                search->SetValue(text);
                // The text is looked for anywhere in the name: "ale" is found at the end of "Pale"
                // and in "Ale", but not in "Lager".
                EXPECT_EQ(Rows(list), (std::vector<wxString>{"Pale Ale"})) << text;
                EXPECT_EQ(list->GetFirstSelectedIndex(), 0);
                EXPECT_TRUE(OkEnabled(dialog));
            }
            search->SetValue("porter");
            EXPECT_EQ(list->GetItemCount(), 0);
            // With no row left there is nothing to pick, so OK must not be available.
            EXPECT_FALSE(OkEnabled(dialog));
            // Escape in the field empties it and keeps the dialog open.
            wxKeyEvent escape(wxEVT_CHAR_HOOK);
            escape.m_keyCode = WXK_ESCAPE;
            escape.SetEventObject(search);
            search->GetEventHandler()->ProcessEvent(escape);
            EXPECT_TRUE(search->GetValue().empty());
            // Emptying the field must also run the search again, which brings back the rows and
            // with them the OK button.
            EXPECT_EQ(list->GetItemCount(), 3);
            EXPECT_TRUE(OkEnabled(dialog));
            EXPECT_TRUE(dialog.IsModal());
            Click(&dialog, wxID_CANCEL);
        },
        &beers);

    // An empty table has to disable OK from the opening on, without a search being typed.
    KData empty(&db, db.CreateTable(alltypes::kTable, alltypes::kTable, "None", true, 16));
    VPanel* none = NewPanel();
    Edit(
        none, kPickForm,
        [&](wxDialog& dialog) {
            EXPECT_EQ(ListOf(dialog)->GetItemCount(), 0);
            EXPECT_FALSE(OkEnabled(dialog));
            Click(&dialog, wxID_CANCEL);
        },
        &empty);
}

// A pick is searched from its search box: Escape there empties a search
// typed, and in the empty box closes the pick as Cancel does.
TEST_F(PanelDialog, EscapeInTheSearchBoxEmptiesItThenClosesThePick) {
    VPanel* panel = NewPanel();
    const int answer = Edit(
        panel, kPickForm,
        [&](wxDialog& dialog) {
            // Real key presses go to whichever window has the focus, so the dialog must be framed
            // and the box focused before anything is typed.
            ASSERT_TRUE(ZyWaitFor("the pick framed", [&] { return ZyManagedFrameOf(dialog.GetHandle()).framed; }));
            auto* search = dynamic_cast<wxSearchCtrl*>(VFindControl(&dialog, VID_SEARCH));
            ASSERT_NE(search, nullptr);
            search->SetFocus();
            ASSERT_TRUE(ZyWaitFor("the search box focused", [&] { return wxWindow::FindFocus() == search; }));
            ASSERT_TRUE(ZyType("ale"));
            // Makes sure there is text to empty. In an empty box the first Escape would already
            // close the dialog.
            ASSERT_EQ(search->GetValue(), "ale");
            ASSERT_TRUE(ZyPressKey(WXK_ESCAPE));
            EXPECT_TRUE(search->GetValue().empty());
            ASSERT_TRUE(dialog.IsModal()) << "the first Escape only empties the search";
            ASSERT_TRUE(ZyPressKey(WXK_ESCAPE));
            EXPECT_TRUE(ZyWaitFor("the pick closed", [&] { return !dialog.IsModal(); }));
        },
        &beers);
    EXPECT_EQ(answer, wxID_CANCEL);
}

// Enter in the search box takes the one row left, or the row the search
// left highlighted among several, as Ok does.
TEST_F(PanelDialog, EnterInTheSearchBoxTakesTheHighlightedRowAsOkDoes) {
    // "sto" leaves just Stout, while "a" is in both Lager and Pale Ale, so two rows stay and the
    // highlighted one must be taken.
    for (const char* search : {"sto", "a"}) {
        SCOPED_TRACE(search);
        VPanel* panel = NewPanel();
        const wxString before = KData(&db, sourceId).GetText(Title);
        wxString highlighted;
        const int answer = Edit(
            panel, kPickForm,
            [&](wxDialog& dialog) {
                ASSERT_TRUE(ZyWaitFor("the pick framed", [&] { return ZyManagedFrameOf(dialog.GetHandle()).framed; }));
                auto* box = dynamic_cast<wxSearchCtrl*>(VFindControl(&dialog, VID_SEARCH));
                ASSERT_NE(box, nullptr);
                box->SetFocus();
                ASSERT_TRUE(ZyWaitFor("the search box focused", [&] { return wxWindow::FindFocus() == box; }));
                ASSERT_TRUE(ZyType(search));
                VListCtrl* list = ListOf(dialog);
                ASSERT_TRUE(ZyWaitFor("the search done", [&] { return box->GetValue() == search; }));
                // The row is read before Enter is pressed, because the list may be gone once the
                // dialog has closed. -1 would mean that nothing is selected.
                const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
                ASSERT_GE(row, 0);
                highlighted = list->GetItemText(row);
                ASSERT_TRUE(ZyPressKey(WXK_RETURN));
                EXPECT_TRUE(ZyWaitFor("the pick closed", [&] { return !dialog.IsModal(); }));
            },
            &beers);
        EXPECT_EQ(answer, wxID_OK);
        EXPECT_EQ(KData(&db, sourceId).GetText(Title), highlighted);
        EXPECT_NE(highlighted, before) << "a pick that changed nothing proves nothing";
        panel->Destroy();
    }
}

TEST_F(PanelDialog, FilterCheckBoxHidesRecordsWithoutStockAndKeepsItsState) {
    VPanel* panel = NewPanel();
    // The label, the option that keeps the state, and the field whose value decides whether a row
    // stays.
    panel->SetChooserFilter(kFilterLabel, kFilterOption, Amount);
    Edit(
        panel, kPickForm,
        [&](wxDialog& dialog) {
            VListCtrl* list = ListOf(dialog);
            auto* check = dynamic_cast<wxCheckBox*>(VFindControl(&dialog, VID_CHOOSER_FILTER));
            ASSERT_NE(check, nullptr);
            EXPECT_FALSE(check->GetValue());
            EXPECT_EQ(list->GetItemCount(), 3);
            // wxCheckBox::SetValue sends no event, so the one a user's click would cause is made
            // and sent by hand, with the new state as its number.
            auto toggle = [&](bool on) {
                check->SetValue(on);
                wxCommandEvent event(wxEVT_CHECKBOX, VID_CHOOSER_FILTER);
                event.SetInt(on ? 1 : 0);
                event.SetEventObject(check);
                check->GetEventHandler()->ProcessEvent(event);
            };
            toggle(true);
            // Stout's 0.0005 is hidden like the 0 of Pale Ale, so a tiny remainder counts as no
            // stock. Lager's 0.002 is enough to stay.
            EXPECT_EQ(Rows(list), (std::vector<wxString>{"Lager"}));
            // The option is written as soon as the box is clicked, while the dialog is still open.
            EXPECT_EQ(options.OptionInt(kFilterOption), 1);
            list->SelectRow(0, true);
            toggle(false);
            EXPECT_EQ(Rows(list), (std::vector<wxString>{"Lager", "Pale Ale", "Stout"}));
            EXPECT_EQ(options.OptionInt(kFilterOption), 0);
            // Compared by record id and not by row: Lager was added third and is item 2 of the
            // table, but row 0 of the sorted list.
            EXPECT_EQ(list->GetSelectedId(), beers.GetItem(2)) << "Lager stays selected";
            Click(&dialog, wxID_CANCEL);
        },
        &beers);

    // The state has to come from the option alone: the second dialog must open with the box ticked
    // and the list filtered, without a click.
    options.SetInt(kFilterOption, 1);
    VPanel* again = NewPanel();
    again->SetChooserFilter(kFilterLabel, kFilterOption, Amount);
    Edit(
        again, kPickForm,
        [&](wxDialog& dialog) {
            EXPECT_TRUE(dynamic_cast<wxCheckBox*>(VFindControl(&dialog, VID_CHOOSER_FILTER))->GetValue());
            EXPECT_EQ(Rows(ListOf(dialog)), (std::vector<wxString>{"Lager"}));
            Click(&dialog, wxID_CANCEL);
        },
        &beers);
}

TEST_F(PanelDialog, ThePickReachesTheCallerOnlyThroughOk) {
    const std::vector<uint8_t> before = SourceBytes();
    const int records = PoolCount();
    auto pickStout = [this](wxDialog& dialog) {
        VListCtrl* list = ListOf(dialog);
        // The row in the sorted list. The assertion below guards the number, so a change of order
        // shows up here and not as a wrong pick.
        const long stout = 2;
        ASSERT_EQ(list->GetItemText(stout), "Stout");
        list->SelectRow(stout, true);
        // Sent by hand, so the panel hears of the selection whether or not SelectRow sends an
        // event itself.
        wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, VID_CHOOSER_LIST);
        selected.SetIndex(stout);
        selected.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(selected);
    };
    VPanel* cancelled = NewPanel();
    Edit(
        cancelled, kPickForm,
        [&](wxDialog& dialog) {
            pickStout(dialog);
            // Follows the pick one step at a time: the event fills the chooser record, then the
            // hook copies it to the working copy. Both are read before Cancel, while the dialog is
            // open.
            EXPECT_EQ(cancelled->m_chooser_record.GetText(Title), "Stout");
            EXPECT_EQ(cancelled->m_work.GetText(Title), "Stout") << "the form's hook took the pick";
            Click(&dialog, wxID_CANCEL);
        },
        &beers);
    EXPECT_EQ(SourceBytes(), before);
    // The panel holds the two copies, so it is destroyed before the records are counted. As a
    // child window it is deleted at once.
    cancelled->Destroy();
    EXPECT_EQ(PoolCount(), records) << "neither working copy nor chooser record is left";

    VPanel* accepted = NewPanel();
    Edit(
        accepted, kPickForm,
        [&](wxDialog& dialog) {
            pickStout(dialog);
            Click(&dialog, wxID_OK);
        },
        &beers);
    EXPECT_EQ(KData(&db, sourceId).GetText(Title), "Stout");
    // The contents of the pick are copied, but its id must not come along: the source record stays
    // the same record.
    EXPECT_EQ(KData(&db, sourceId).GetId(), sourceId);
}

TEST_F(PanelDialog, OkWithoutAClickTakesTheRowSelectedAtOpeningOrBySearching) {
    struct Case {
        const char* search;  // typed before OK; null: nothing typed
        const char* picked;
    };
    for (const Case& c : {Case{nullptr, "Lager"}, Case{"STO", "Stout"}}) {
        // Set anew in each round, so that neither the original title nor the pick of the round
        // before can pass for the new one.
        KData(&db, sourceId).SetText(Title, "Unpicked");
        VPanel* panel = NewPanel();
        Edit(
            panel, kPickForm,
            [&](wxDialog& dialog) {
                if (c.search)
                    Type(&dialog, VID_SEARCH, c.search);
                Click(&dialog, wxID_OK);
            },
            &beers);
        EXPECT_EQ(KData(&db, sourceId).GetText(Title), c.picked) << (c.search ? c.search : "nothing typed");
        panel->Destroy();
    }
}

TEST_F(PanelDialog, ChooserReopensAtItsKeptSize) {
    options.SetInt(kWidthOption, 700);
    options.SetInt(kHeightOption, 500);
    VPanel* panel = NewPanel();
    // These members tell the panel under which options its dialog's size is kept.
    panel->m_size_option_w = kWidthOption;
    panel->m_size_option_h = kHeightOption;
    Edit(
        panel, kPickForm,
        [&](wxDialog& dialog) {
            // The options hold the client size, without the window manager's frame around it.
            EXPECT_EQ(dialog.GetClientSize(), wxSize(700, 500));
            ZySaveScreenshot(&dialog, "chooser");
            // Resized before OK, so that closing has a size to store which differs from the one it
            // was opened with.
            dialog.SetClientSize(760, 540);
            dialog.Layout();
            Click(&dialog, wxID_OK);
        },
        &beers);
    EXPECT_EQ(options.OptionInt(kWidthOption), 760);
    EXPECT_EQ(options.OptionInt(kHeightOption), 540);
}

TEST_F(PanelDialog, ActivatingARowActsAsOk) {
    VPanel* panel = NewPanel();
    EXPECT_EQ(Edit(
                  panel, kPickForm,
                  [&](wxDialog& dialog) {
                      VListCtrl* list = ListOf(dialog);
                      // wxWidgets sends this event for a double click or Enter on a row. Here it
                      // is made by hand, and it must end the dialog with wxID_OK without a click
                      // on the button.
                      wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, VID_CHOOSER_LIST);
                      activated.SetIndex(0);
                      activated.SetEventObject(list);
                      list->GetEventHandler()->ProcessEvent(activated);
                  },
                  &beers),
              wxID_OK);
}

TEST_F(PanelDialog, ModelessDialogHoldsTheShownPanel) {
    VPanel* panel = NewPanel();
    // The panel has no record attached, so there is nothing to show and the call answers null.
    EXPECT_EQ(panel->ShowInModelessDialog(frame, kForm, "Beer"), nullptr) << "no form yet";
    panel->AttachRecord(&db, sourceId, kPickForm);
    wxDialog* dialog = panel->ShowInModelessDialog(frame, kForm, "Beer");
    ASSERT_NE(dialog, nullptr);
    // The panel is now a child of the dialog, so destroying the dialog takes the panel with it.
    EXPECT_EQ(panel->GetParent(), dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsModal());
    dialog->Destroy();
    ZyRunPendingEvents();
}

// On a small screen a pick at the size a brewer kept, over a window low on
// the screen, lies wholly inside the work area with the window manager's
// frame, its buttons too. (The suite runs this case on a 1024 x 768 screen.)
TEST_F(PanelDialog, APickOnASmallScreenLiesWhollyInsideTheWorkArea) {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    ASSERT_EQ(screen.GetSize(), wxSize(1024, 768)) << "ZY_DISPLAY_SCREEN names a small screen for this case";
    const wxRect area = wxDisplay(0u).GetClientArea();
    frame->SetSize(600, 300);
    // Puts the frame's middle at about 440 + 150 = 590. A client area 480 high centred there would
    // reach down to 590 + 240 = 830, past the screen's 768, so the dialog has to be moved up.
    frame->Move(300, 440);
    // The window manager may place the frame a little off, so any position from 400 down is low
    // enough.
    ASSERT_TRUE(ZyWaitFor("the window low on the screen", [&] { return frame->GetPosition().y >= 400; }));
    options.SetInt(kWidthOption, 640);
    options.SetInt(kHeightOption, 480);
    VPanel* panel = NewPanel();
    panel->m_size_option_w = kWidthOption;
    panel->m_size_option_h = kHeightOption;
    Edit(
        panel, kPickForm,
        [&](wxDialog& dialog) {
            wxRect framed;
            const auto inside = [&] {
                const ZyManagedFrame managed = ZyManagedFrameOf(dialog.GetHandle());
                // Works out the outer rectangle from the inner one: the left and top borders are
                // taken off the position, and the borders of both sides are added to the size.
                framed = wxRect(managed.insideX - managed.left, managed.insideY - managed.top,
                                managed.insideWidth + managed.left + managed.right,
                                managed.insideHeight + managed.top + managed.bottom);
                // A top border of 0 would mean that the title bar is not counted yet, and the
                // smaller rectangle could pass too early.
                return managed.framed && managed.top > 0 && area.Contains(framed);
            };
            EXPECT_TRUE(ZyWaitFor("the framed pick inside the work area", inside))
                << framed.x << "," << framed.y << " " << framed.width << "x" << framed.height;
            ZySaveScreenScreenshot("pick");
            // The frame may lie inside while a button is still cut off or pushed out of the
            // dialog, so the buttons are checked by their own place on the screen.
            for (int id : {wxID_OK, wxID_CANCEL}) {
                wxWindow* button = VFindControl(&dialog, id);
                ASSERT_NE(button, nullptr);
                EXPECT_TRUE(area.Contains(button->GetScreenRect())) << "button " << id;
            }
            Click(&dialog, wxID_CANCEL);
        },
        &beers);
}
