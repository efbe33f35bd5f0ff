/*
 * Drives a record-bound panel with typed text, keys, clicks and spins, and checks what reaches its
 * working record, its controls and the frame around it. A new panel is attached for each test;
 * TransferData(true) moves control values into m_work, and TransferData(false) shows m_work in the
 * controls. SetValue sends a text event in wxWidgets while ChangeValue sends none, so the choice
 * between them decides whether the panel hears of an edit before a save. Events that wxWidgets
 * sends just for user input are built by hand and given to the control's handler.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dateevt.h>
#include <wx/hyperlink.h>
#include <wx/spinbutt.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

#include "VLib/gui/controls/VDateCtrl.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VView.h"
#include "support/gui/EventPump.h"
#include "support/gui/PanelForm.h"

using namespace panelform;

namespace {

constexpr int kCommand = 7301;

// A panel whose exchange fails validation when asked to.
class ValidatingPanel : public VPanel {
public:
    using VPanel::VPanel;
    void Exchange(VDX& exchange) override {
        // The base exchange runs first, so a requested failure comes after the fields have been
        // exchanged. The failure applies in either direction, since the direction is not looked
        // at.
        VPanel::Exchange(exchange);
        // Sampled during the exchange because the flag is down again once TransferData returns.
        exchangingInside = g_exchanging;
        if (failNext)
            exchange.Fail();
    }
    bool failNext = false;
    bool exchangingInside = false;
};

// What the form's command function saw.
struct CommandSeen {
    int calls = 0;
    int count = 0;
    bool answer = false;
};
// The command function is a plain function with no place for a test's own data, so it reports
// through this one shared object.
CommandSeen& Seen() {
    static CommandSeen seen;
    return seen;
}
bool RecordCommand(int, wxWindow*, KData& record) {
    ++Seen().calls;
    Seen().count = record.GetInt(Count);
    // The answer is set by the test: true keeps the click at the form, false lets it travel on to
    // the frame.
    return Seen().answer;
}

class PanelEvents : public testing::Test, protected Fixture {
protected:
    PanelEvents() : panel(new ValidatingPanel(frame, wxID_ANY)) {
        // The shared object outlives a single test, so calls and answers left by an earlier one
        // are cleared here.
        Seen() = CommandSeen();
        panel->AttachRecord(&db, sourceId, kForm);
    }

    template <typename Control = wxTextCtrl>
    Control* Get(int id) {
        // The id must name a control of the requested type. A wrong one is recorded as a failure
        // and gives null.
        auto* control = dynamic_cast<Control*>(panel->FindControl(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    wxString Shown(int id) { return Get(id)->GetValue(); }
    // A computed figure is shown in a read-only box: it can be selected, never typed into.
    wxString ShownFigure(int id) {
        wxWindow* figure = panel->FindControl(id);
        // wxTextEntry is a mix-in beside wxWindow, hence the cast across. A figure shown in a
        // control without text entry, such as a label, passes too.
        auto* entry = dynamic_cast<wxTextEntry*>(figure);
        EXPECT_TRUE(figure && (!entry || !entry->IsEditable())) << id << " takes typing";
        return VGetControlText(figure);
    }
    // A key as the control receives it.
    bool Key(wxWindow* target, int code, wxEventType type = wxEVT_CHAR) {
        wxKeyEvent key(type);
        key.m_keyCode = code;
        key.SetId(target->GetId());
        key.SetEventObject(target);
        // True means a handler took the key without skipping it; false means the key is left to
        // the control's own processing.
        return target->GetEventHandler()->ProcessEvent(key);
    }
    // Counts the button commands of an id that reach the frame.
    int& CountAtFrame(int id) {
        // References into a std::map stay valid when other ids are added, so the handler and the
        // caller can keep this one. Call it once per id, as a second binding would use the same
        // counter.
        int& count = frameCounts[id];
        frame->Bind(
            wxEVT_BUTTON, [&count](wxCommandEvent&) { ++count; }, id);
        return count;
    }

    ValidatingPanel* panel;
    std::map<int, int> frameCounts;
};

}  // namespace

TEST_F(PanelEvents, RoundTripOverEveryKindOfField) {
    EXPECT_EQ(Shown(Title), "Pale Ale");
    EXPECT_EQ(Shown(Count), "7");
    EXPECT_EQ(Shown(Weight), "5.00");
    EXPECT_EQ(Shown(Notes), "Dry hop");
    EXPECT_EQ(Shown(Amount), "1.25");
    EXPECT_EQ(ShownFigure(Twice), "2.50");
    EXPECT_EQ(Get<wxChoice>(Kind)->GetSelection(), 1);
    EXPECT_FALSE(Get<wxCheckBox>(Done)->GetValue());
    EXPECT_EQ(Get<VDateCtrl>(Brewed)->GetDate().GetDay(), 14);

    // ChangeValue raises no text event, so these values reach the record through the save below
    // and not while they are set.
    Get(Title)->ChangeValue("Stout");
    Get(Count)->ChangeValue("9");
    // Weights are stored in ounces and shown in pounds: 2 lb 8 oz is 2 * 16 + 8 = 40.
    Get(Weight)->ChangeValue("2 lb 8 oz");
    Get(Notes)->ChangeValue("Line one\nLine two");
    Get(Amount)->ChangeValue("3.5");
    // Both fields are overwritten on screen to prove that the save ignores them. Twice comes from
    // Amount instead, 2 * 3.5 = 7, and Locked keeps its 1.5.
    VSetControlText(panel->FindControl(Twice), "99");
    VSetControlText(panel->FindControl(Locked), "42");  // a value label
    Get<wxChoice>(Kind)->SetSelection(2);
    Get<wxCheckBox>(Done)->SetValue(true);
    Get<VDateCtrl>(Brewed)->SetDate(wxDateTime(2, wxDateTime::Apr, 2026));
    ASSERT_TRUE(panel->TransferData(true));

    const KData& work = panel->m_work;
    EXPECT_EQ(work.GetText(Title), "Stout");
    EXPECT_EQ(work.GetInt(Count), 9);
    EXPECT_DOUBLE_EQ(work.GetDouble(Weight), 40.0);
    EXPECT_EQ(work.GetText(Notes), "Line one\nLine two");
    EXPECT_DOUBLE_EQ(work.GetDouble(Amount), 3.5);
    EXPECT_DOUBLE_EQ(work.GetDouble(Twice), 7.0) << "a computed field is not read back";
    EXPECT_DOUBLE_EQ(work.GetDouble(Locked), 1.5) << "a read-only field is not read back";
    EXPECT_EQ(work.GetInt(Kind), 2);
    EXPECT_EQ(work.GetInt(Done), 1);
    wxDateTime brewed;
    work.GetDate(Brewed, brewed);
    EXPECT_EQ(brewed.GetMonth(), wxDateTime::Apr);
    EXPECT_EQ(KData(&db, sourceId).GetText(Title), "Pale Ale") << "only the working copy changes";

    // The opposite direction: a value set in the record alone must appear in the control after a
    // load.
    panel->m_work.SetInt(Count, 11);
    ASSERT_TRUE(panel->TransferData(false));
    EXPECT_EQ(Shown(Count), "11");
    EXPECT_EQ(ShownFigure(Twice), "7.00");
}

TEST_F(PanelEvents, FailedValidationAnswersFalseAndClearsTheFlag) {
    panel->failNext = true;
    EXPECT_FALSE(panel->TransferData(true));
    EXPECT_TRUE(panel->exchangingInside);
    // The flag has to drop on the failing path as well, or the panel would still count as
    // exchanging after a refused save.
    EXPECT_FALSE(g_exchanging);
    panel->failNext = false;
    EXPECT_TRUE(panel->TransferData(true));
    EXPECT_FALSE(g_exchanging);
}

TEST_F(PanelEvents, NestedPanelsExchangeInRegistrationOrder) {
    auto* first = new ValidatingPanel(panel, wxID_ANY);
    auto* second = new ValidatingPanel(panel, wxID_ANY);
    std::vector<int> order;
    first->AttachRecord(&db, sourceId, kForm, nullptr, panel->m_work.GetId());
    second->AttachRecord(&db, sourceId, kForm, nullptr, panel->m_work.GetId());
    // Registered in the reverse of creation order, so the result tells the two orders apart:
    // second writes 3, then first writes 4 over it.
    panel->AddChildPanel(second);
    panel->AddChildPanel(first);
    dynamic_cast<wxTextCtrl*>(second->FindControl(Count))->ChangeValue("3");
    dynamic_cast<wxTextCtrl*>(first->FindControl(Count))->ChangeValue("4");
    EXPECT_TRUE(panel->TransferData(true));
    EXPECT_EQ(panel->m_work.GetInt(Count), 4) << "the first registered saves first, the last one wins";

    first->failNext = true;
    EXPECT_FALSE(panel->TransferData(true)) << "a nested panel that fails validation keeps the form open";
    // Rebuilding the controls destroys the nested panels, so first and second must not be used
    // after this.
    panel->CreateControls();
    EXPECT_TRUE(panel->m_child_panels.empty()) << "destroyed nested panels leave the list";
}

TEST_F(PanelEvents, TypedNumbersRunTheUpdatePassWhenTheirValueChanges) {
    // Passes are checked as differences from this count, so those run while the panel was set up
    // do not matter.
    const int before = UpdateCalls();
    Get(Amount)->SetValue("1");
    // Two edits give two passes, since the value goes from 1.25 to 1 and then to 12. The trailing
    // blank further down still parses as 12 and gives none.
    Get(Amount)->SetValue("12");
    EXPECT_EQ(UpdateCalls(), before + 2);
    EXPECT_EQ(LastChanged(), Amount);
    EXPECT_EQ(ShownFigure(Twice), "24.00");
    EXPECT_DOUBLE_EQ(panel->m_work.GetDouble(Amount), 12.0);
    Get(Amount)->SetValue("12 ");
    EXPECT_EQ(UpdateCalls(), before + 2) << "the parsed value did not change";

    EXPECT_TRUE(panel->TransferData(false));
    EXPECT_EQ(UpdateCalls(), before + 3) << "its own control changes run no pass of their own";

    Get(Title)->SetValue("Porter");
    EXPECT_EQ(UpdateCalls(), before + 3) << "plain text waits for the save";
}

TEST_F(PanelEvents, AliasesFollowTheirSourceAsItIsTyped) {
    constexpr int kAliasForm = 9602;
    // The template has to be in the schema before a panel is attached with its number.
    schema->AddDialogTemplate(new VDialogTemplate(kAliasForm, {Title, Weight, alltypes::WeightLb}));
    auto* aliases = new VPanel(frame, wxID_ANY);
    aliases->AttachRecord(&db, sourceId, kAliasForm);
    auto* weight = dynamic_cast<wxTextCtrl*>(aliases->FindControl(Weight));
    auto* pounds = dynamic_cast<wxTextCtrl*>(aliases->FindControl(alltypes::WeightLb));
    ASSERT_TRUE(weight && pounds);
    // Both boxes show one stored weight, and typing in either refreshes the other: 3 appears as
    // 3.00, and 4 typed in the alias is stored as 4 * 16 = 64 ounces.
    weight->SetValue("3");
    EXPECT_EQ(pounds->GetValue(), "3.00");
    pounds->SetValue("4");
    EXPECT_EQ(weight->GetValue(), "4.00");
    EXPECT_DOUBLE_EQ(aliases->m_work.GetDouble(Weight), 64.0);
}

TEST_F(PanelEvents, ChoicesChecksAndDatesAreReadAtOnce) {
    Get<wxChoice>(Kind)->SetSelection(0);
    // Setting a selection or a tick from code sends no event, so the one a user's action would
    // cause is built and sent here.
    wxCommandEvent choice(wxEVT_CHOICE, Kind);
    choice.SetEventObject(Get<wxChoice>(Kind));
    Get<wxChoice>(Kind)->GetEventHandler()->ProcessEvent(choice);
    EXPECT_EQ(panel->m_work.GetInt(Kind), 0);
    EXPECT_EQ(LastChanged(), Kind);

    Get<wxCheckBox>(Done)->SetValue(true);
    wxCommandEvent check(wxEVT_CHECKBOX, Done);
    check.SetEventObject(Get<wxCheckBox>(Done));
    Get<wxCheckBox>(Done)->GetEventHandler()->ProcessEvent(check);
    EXPECT_EQ(panel->m_work.GetInt(Done), 1);
    // A tick leaves 0 as the last changed id, unlike the choice above, which reports its own
    // field.
    EXPECT_EQ(LastChanged(), 0);

    // A date typed in the field's format is taken as the field is left.
    db.dateFormat = 3;
    auto* picker = Get<VDateCtrl>(Brewed);
    picker->ChangeValue("2026-05-01");
    // Called directly in place of leaving the field, because ChangeValue alone does not tell the
    // panel of the new text.
    picker->TakeTypedDate();
    wxDateTime brewed;
    panel->m_work.GetDate(Brewed, brewed);
    EXPECT_EQ(brewed.GetMonth(), wxDateTime::May);
}

TEST_F(PanelEvents, EditingTheTitleRetitlesTheView) {
    auto* view = new VView(frame, wxID_ANY);
    // The panel is a child of the view, which is how an edit of its title can reach the view's
    // name.
    auto* shown = new VPanel(view, wxID_ANY);
    shown->AttachRecord(&db, sourceId, kForm);
    auto* title = dynamic_cast<wxTextCtrl*>(shown->FindControl(Title));
    title->SetValue("Mild");
    EXPECT_EQ(view->GetLongName(), "Mild");
    EXPECT_EQ(shown->m_work.GetText(Title), "Mild");
    // Renames the view without touching the record. The record still holds Mild, so typing Mild
    // again is no change and the caption stays.
    view->SetCaption("Other", true);
    title->SetValue("Mild");
    EXPECT_EQ(view->GetLongName(), "Other") << "the same title renames nothing";
}

// A step is one unit of the last decimal shown: Amount at 1.25 moves by 0.01 to 1.26 or 1.24,
// while Count at 7 moves by 1 to 8.
TEST_F(PanelEvents, SpinStepsFollowTheShownDecimals) {
    struct Case {
        int field;
        bool up;
        double expected;
    };
    const Case cases[] = {
        {Amount, true, 1.26},  {Amount, false, 1.24}, {Count, true, 8},
        {Fine, true, 0.22345}, {Whole, true, 4},      {Whole, false, 2},
    };
    for (const Case& c : cases) {
        // Each case starts again from the stored record and shows it, otherwise the steps would
        // add up from case to case.
        panel->m_work.CopyFrom(KData(&db, sourceId));
        panel->TransferData(false);
        panel->StepField(c.field, c.up);
        const double value = c.field == Count ? panel->m_work.GetInt(Count) : panel->m_work.GetDouble(c.field);
        EXPECT_NEAR(value, c.expected, 1e-9) << c.field << (c.up ? " up" : " down");
    }
    // The last case stepped Whole down to 2, so this checks that a step also refreshes the
    // control, without decimals.
    EXPECT_EQ(Shown(Whole), "2");

    panel->m_work.SetDouble(Amount, 1.25);
    panel->TransferData(false);
    const int before = UpdateCalls();
    // The spin button's id is derived from the field's id, and that is how the panel knows which
    // field to step. One click gives one pass, although both Amount and Twice (2 * 1.26 = 2.52)
    // are shown anew.
    wxSpinEvent spin(wxEVT_SPIN_UP, KData::GetSpinButtonId(Amount));
    panel->GetEventHandler()->ProcessEvent(spin);
    EXPECT_EQ(Shown(Amount), "1.26");
    EXPECT_EQ(ShownFigure(Twice), "2.52");
    EXPECT_EQ(UpdateCalls(), before + 1);
}

TEST_F(PanelEvents, EnterAndEscapeAsOkAndCancel) {
    // Enter goes to the panel's own OK handling, Escape to the parent.
    int ok = 0;
    panel->Bind(
        wxEVT_BUTTON,
        [&ok](wxCommandEvent& event) {
            ++ok;
            // Without Skip the command would end here and not reach the panel's own OK handling.
            event.Skip();
        },
        wxID_OK);
    int& cancel = CountAtFrame(wxID_CANCEL);
    EXPECT_TRUE(Key(Get(Title), WXK_RETURN));
    EXPECT_EQ(ok, 1) << "a single-line text takes no Enter of its own";

    EXPECT_FALSE(Key(Get(Notes), WXK_RETURN)) << "a multi-line text takes it";
    Key(Get<wxSearchCtrl>(Search), WXK_RETURN);
    EXPECT_EQ(ok, 1) << "so does a search field";

    EXPECT_TRUE(Key(Get(Count), WXK_ESCAPE));
    EXPECT_EQ(cancel, 1) << "Escape sends Cancel to the parent";
    EXPECT_EQ(ok, 1);

    Key(Get(Count), 'x');
    // One OK and one Cancel so far; the letter must add to neither.
    EXPECT_EQ(ok + cancel, 2) << "other keys pass";
}

TEST_F(PanelEvents, EnterInAMultiLineTextInsertsALineBreak) {
    auto* notes = Get(Notes);
    notes->SetFocus();
    notes->SetInsertionPointEnd();
    // The focus change may still be waiting in the queue, so it is processed before the focus is
    // checked.
    ZyRunPendingEvents();
    if (wxWindow::FindFocus() != notes)
        GTEST_SKIP() << "no keyboard focus on this display";
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_RETURN;
    key.SetId(0);
    // The key is addressed to the panel and not to the text, so the break can land in the notes
    // only through the keyboard focus. With the insertion point at the end it follows the existing
    // text.
    key.SetEventObject(panel);
    EXPECT_TRUE(panel->GetEventHandler()->ProcessEvent(key));
    EXPECT_EQ(notes->GetValue(), "Dry hop\n");
}

TEST_F(PanelEvents, CommandFunctionSeesTheTypedValuesAndDecidesWhoHandlesTheClick) {
    // Set after the panel was attached, so the function must be found when the click arrives.
    VMakeDialogTemplate(*schema, kForm)->SetCommandFunction(kCommand, RecordCommand);
    auto* button = new wxButton(panel, kCommand, "Go");
    int& atFrame = CountAtFrame(kCommand);
    auto click = [button] {
        wxCommandEvent event(wxEVT_BUTTON, kCommand);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    };
    Get(Count)->ChangeValue("15");
    click();
    EXPECT_EQ(Seen().calls, 1);
    EXPECT_EQ(Seen().count, 15) << "the controls were saved first";
    EXPECT_EQ(atFrame, 1) << "a function answering false lets the click on";

    // With true as the answer the function runs again, but the click stops there and the frame's
    // count stays at 1.
    Seen().answer = true;
    click();
    EXPECT_EQ(Seen().calls, 2);
    EXPECT_EQ(atFrame, 1);

    auto* other = new wxButton(panel, kCommand + 1, "Other");
    int& otherAtFrame = CountAtFrame(kCommand + 1);
    wxCommandEvent event(wxEVT_BUTTON, kCommand + 1);
    event.SetEventObject(other);
    other->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(otherAtFrame, 1) << "no function: the view or the frame handles it";
    EXPECT_EQ(Seen().calls, 2);
}

TEST_F(PanelEvents, ForwardingPanelHandsChildCommandsToTheFrameAndTakesItsStates) {
    auto* bar = new VPanel(frame, wxID_ANY);
    auto* button = new wxButton(bar, kCommand, "Go");
    int menus = 0;
    wxObject* source = nullptr;
    long extra = 0;
    frame->Bind(
        wxEVT_MENU,
        [&](wxCommandEvent& event) {
            ++menus;
            source = event.GetEventObject();
            extra = event.GetExtraLong();
        },
        kCommand);
    bool enabled = true;
    frame->Bind(
        wxEVT_UPDATE_UI, [&enabled](wxUpdateUIEvent& event) { event.Enable(enabled); }, kCommand);
    // From here a button click in the bar arrives at the frame as a menu command with the same id
    // and source.
    bar->SetCommandForwarding(true);
    EXPECT_TRUE(bar->m_forward_commands);

    wxCommandEvent click(wxEVT_BUTTON, kCommand);
    click.SetEventObject(button);
    click.SetExtraLong(951);
    button->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(source, button);
    EXPECT_EQ(extra, 951) << "the modifier of the click goes along";

    frame->Raise();
    // Activation depends on the window system and takes time, so wait up to two seconds and skip
    // the state checks if it does not come.
    ZyPumpUntil([this] { return frame->IsActive(); }, 2000);
    if (!frame->IsActive())
        GTEST_SKIP() << "no active frame on this display";
    enabled = false;
    // Asks for the states at once rather than at idle time; the frame's handler answers with the
    // current value of enabled.
    bar->UpdateWindowUI();
    EXPECT_FALSE(button->IsEnabled());
    enabled = true;
    bar->UpdateWindowUI();
    EXPECT_TRUE(button->IsEnabled());

    bar->SetCommandForwarding(false);
    button->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(menus, 1);
}

TEST_F(PanelEvents, LeavingANumberShowsItAgainAsStored) {
    auto* weight = Get(Weight);
    weight->ChangeValue("5 lb 8 oz");
    // Losing focus makes the panel parse the text, store it and show it in the usual format: 5 lb
    // 8 oz becomes 88 ounces and reads 5.50.
    wxFocusEvent leave(wxEVT_KILL_FOCUS, Weight);
    leave.SetEventObject(weight);
    weight->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(weight->GetValue(), "5.50");
    EXPECT_DOUBLE_EQ(panel->m_work.GetDouble(Weight), 88.0);

    auto* title = Get(Title);
    title->ChangeValue("Porter");
    wxFocusEvent leaveText(wxEVT_KILL_FOCUS, Title);
    leaveText.SetEventObject(title);
    title->GetEventHandler()->ProcessEvent(leaveText);
    EXPECT_EQ(panel->m_work.GetText(Title), "Pale Ale") << "plain text is not bound to focus loss";
}

TEST_F(PanelEvents, LinksAndOtherControlsReachTheForm) {
    VMakeDialogTemplate(*schema, kForm)->SetCommandFunction(kCommand, RecordCommand);
    Seen().answer = true;
    auto* link = new wxHyperlinkCtrl(panel, kCommand, "Open", "https://example.org");
    // CountAtFrame binds button events, so the link's own event type is bound here with a counter
    // from the same map.
    int& atFrame = frameCounts[kCommand];
    frame->Bind(
        wxEVT_HYPERLINK, [&atFrame](wxHyperlinkEvent&) { ++atFrame; }, kCommand);
    wxHyperlinkEvent clicked(link, kCommand, link->GetURL());
    link->GetEventHandler()->ProcessEvent(clicked);
    EXPECT_EQ(Seen().calls, 1);
    EXPECT_EQ(atFrame, 0) << "handled by the form's function";
    Seen().answer = false;
    link->GetEventHandler()->ProcessEvent(clicked);
    EXPECT_EQ(atFrame, 1);

    const int before = UpdateCalls();
    // No control has this id. The pass takes the changed field from the event itself, so a control
    // type the panel does not bind can be connected by hand.
    wxCommandEvent changed(wxEVT_SLIDER, 7303);
    panel->Bind(wxEVT_SLIDER, &VPanel::OnControlChanged, static_cast<VPanel*>(panel));
    panel->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(UpdateCalls(), before + 1);
    EXPECT_EQ(LastChanged(), 7303);
}
