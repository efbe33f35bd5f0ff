/*
 * Tests the click logic of buttons without a window or real timers. The logic receives mouse
 * events and answers with actions: take or release the capture, start a timer, send a command. The
 * Clicks helper carries these out in plain variables and feeds the resulting state into the next
 * event. Timers fire only when a test calls Settle, so a test can look at the state between a
 * release and the command that follows it.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/tglbtn.h>

#include "VLib/gui/controls/VButtonClicks.h"

namespace {

constexpr int kSecondId = 77;

// Plays a window's part: keeps the capture and the timers the logic asks
// for, and collects what it sends.
class Clicks {
public:
    explicit Clicks(long style) { logic.m_button_style = style; }

    // A mouse event at x (the button is 38 pixels wide).
    VButtonActions Mouse(VButtonMouse::Kind kind, int x = 10, bool shift = false, bool command = false) {
        VButtonMouse mouse;
        mouse.kind = kind;
        mouse.at = wxPoint(x, 10);
        mouse.inside = x >= 0 && x < 38;
        // The held and captured flags describe the state before this event; the press or release
        // itself is recorded just below, for the event after it.
        mouse.buttonHeld = held_;
        mouse.shift = shift;
        mouse.command = command;
        mouse.captured = captured_;
        // A double-click event does not count as a press here, so the second click is held only if
        // a separate press was reported.
        if (kind == VButtonMouse::LeftDown || kind == VButtonMouse::RightDown)
            held_ = true;
        if (kind == VButtonMouse::LeftUp || kind == VButtonMouse::RightUp)
            held_ = false;
        return Apply(logic.OnMouse(mouse));
    }
    // The modifiers go with the release alone; the press is always sent without them.
    void Click(VButtonMouse::Kind down, VButtonMouse::Kind up, bool shift = false, bool command = false) {
        Mouse(down);
        Mouse(up, 10, shift, command);
    }
    // Lets the click settle and the command go out.
    void Settle() {
        // The click timer comes first because its handler may ask for the send timer, which then
        // fires in the same call. Each timer is cleared before its handler runs, so a new request
        // from the handler is not lost.
        if (clickTimerMs > 0) {
            clickTimerMs = 0;
            Apply(logic.OnClickTimer());
        }
        if (sendTimer) {
            sendTimer = false;
            Apply(logic.OnSendTimer());
        }
    }

    VButtonClicks logic;
    int clickTimerMs = 0;
    bool sendTimer = false;
    int releasesWithoutCapture = 0;
    std::vector<VButtonCommand> sent;

private:
    VButtonActions Apply(const VButtonActions& actions) {
        if (actions.capture)
            captured_ = true;
        if (actions.release) {
            // Counts releases asked for while nothing was captured, which tests expect to stay at
            // 0. It has to look at the flag before clearing it.
            releasesWithoutCapture += captured_ ? 0 : 1;
            captured_ = false;
        }
        // A value of 0 means no request, so it leaves a timer that is already set as it was.
        if (actions.clickTimerMs > 0)
            clickTimerMs = actions.clickTimerMs;
        if (actions.startSendTimer)
            sendTimer = true;
        if (actions.send)
            sent.push_back(*actions.send);
        return actions;
    }

    bool captured_ = false;
    bool held_ = false;
};

void ExpectSent(const Clicks& clicks, wxEventType type, int id, int value, long extra) {
    // Demands exactly one command, so a double click that also sent its first click would fail
    // here.
    ASSERT_EQ(clicks.sent.size(), 1u);
    const VButtonCommand& command = clicks.sent[0];
    EXPECT_EQ(command.type, type);
    EXPECT_EQ(command.id, id);
    EXPECT_EQ(command.value, value);
    EXPECT_EQ(command.extra, extra);
}

using K = VButtonMouse;

}  // namespace

TEST(VButtonClicks, SecondReleaseBeforeTheClickSettlesIsADoubleClick) {
    struct Case {
        long style;
        bool secondPress;  // the toolkit reports a press before the double click
        int value;
        wxEventType type;
    };
    const Case cases[] = {
        {VBUTTON_TOGGLE, false, 0, wxEVT_BUTTON},
        {VBUTTON_TOGGLE, true, 0, wxEVT_BUTTON},
        {VBUTTON_TOGGLE_DCLICK, false, 1, wxEVT_TOGGLEBUTTON},
        {VBUTTON_TOGGLE_DCLICK, true, 1, wxEVT_TOGGLEBUTTON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.style << " second press " << c.secondPress);
        Clicks clicks(c.style);
        clicks.Click(K::LeftDown, K::LeftUp);
        EXPECT_EQ(clicks.clickTimerMs, VButtonClicks::kLeftSettleMs);
        if (c.secondPress)
            clicks.Mouse(K::LeftDown);
        clicks.Mouse(K::LeftDClick);
        // Kept to see what the second release asked for. Without a separate second press no
        // capture was taken, so none may be given back.
        const VButtonActions last = clicks.Mouse(K::LeftUp);
        EXPECT_EQ(last.release, c.secondPress) << "only a held capture is released";
        EXPECT_EQ(clicks.releasesWithoutCapture, 0);
        clicks.Settle();
        // Both clicks together leave one state and one command: a plain toggle ends up at 0, the
        // double-click style at 1.
        EXPECT_EQ(clicks.logic.m_state, c.value);
        ExpectSent(clicks, c.type, 0, c.value, wxEVT_LEFT_DCLICK);
    }
}

TEST(VButtonClicks, ToggleThatIsDownStaysDownOnALeftClickAndGoesUpOnARightClick) {
    Clicks left(VBUTTON_TOGGLE);
    // Starts with the button already down, the case in which left and right clicks differ.
    left.logic.m_state = 1;
    left.Click(K::LeftDown, K::LeftUp);
    left.Settle();
    EXPECT_EQ(left.logic.m_state, 1);
    ExpectSent(left, wxEVT_TOGGLEBUTTON, 0, 1, wxEVT_LEFT_UP);

    Clicks right(VBUTTON_TOGGLE_CLICK);
    right.logic.m_state = 1;
    right.Click(K::RightDown, K::RightUp);
    EXPECT_EQ(right.clickTimerMs, VButtonClicks::kRightSettleMs);
    right.Settle();
    EXPECT_EQ(right.logic.m_state, 0);
    ExpectSent(right, wxEVT_BUTTON, 0, 0, wxEVT_RIGHT_UP);

    Clicks modified(VBUTTON_TOGGLE);
    modified.Click(K::LeftDown, K::LeftUp, true);
    modified.Settle();
    EXPECT_EQ(modified.logic.m_state, 0) << "a click with a modifier puts it up";
    ExpectSent(modified, wxEVT_BUTTON, 0, 0, MODIFIER_SHIFT);
}

TEST(VButtonClicks, PushButtonSendsOnlyWhenReleasedOverIt) {
    Clicks off(VBUTTON_PUSH);
    off.Mouse(K::LeftDown);
    off.Mouse(K::Leave);
    EXPECT_EQ(off.logic.m_state, 0) << "drawn up while the pointer is off";
    // At 60 the pointer is outside the 38 pixel width, so this release gives up the capture but
    // sends nothing.
    off.Mouse(K::LeftUp, 60);
    off.Settle();
    EXPECT_TRUE(off.sent.empty());
    EXPECT_EQ(off.releasesWithoutCapture, 0);

    Clicks back(VBUTTON_PUSH);
    back.Mouse(K::LeftDown);
    back.Mouse(K::Leave);
    // The button is still held and captured, so coming back draws it down again and the release
    // counts.
    back.Mouse(K::Enter);
    EXPECT_EQ(back.logic.m_state, 1);
    back.Mouse(K::LeftUp);
    EXPECT_EQ(back.clickTimerMs, 0) << "a push button needs no settling";
    EXPECT_TRUE(back.sent.empty()) << "sent after the button is drawn up";
    back.Settle();
    ExpectSent(back, wxEVT_BUTTON, 0, 0, wxEVT_LEFT_UP);
}

TEST(VButtonClicks, ModifierKeysAreTheCommandsExtraCode) {
    struct Case {
        bool shift, command;
        long extra;
    };
    // With both keys held the command key wins, since the extra code holds one modifier and not a
    // combination.
    const Case cases[] = {
        {true, false, MODIFIER_SHIFT}, {false, true, MODIFIER_COMMAND}, {true, true, MODIFIER_COMMAND}};
    for (const Case& c : cases) {
        Clicks clicks(VBUTTON_PUSH | VBUTTON_FLAT);
        clicks.Click(K::LeftDown, K::LeftUp, c.shift, c.command);
        clicks.Settle();
        ExpectSent(clicks, wxEVT_BUTTON, 0, 0, c.extra);
    }
}

TEST(VButtonClicks, ArrowPartOfASplitButtonSendsTheSecondIdAtOnce) {
    Clicks clicks(VBUTTON_PUSH | VBUTTON_SPLIT);
    clicks.logic.m_second_id = kSecondId;
    // The arrow part begins at 24, so x = 30 falls on the arrow and x = 10 on the main part.
    clicks.logic.m_arrow_x = 24;
    clicks.Mouse(K::Motion, 30);
    EXPECT_FALSE(clicks.logic.m_over_main);
    clicks.Mouse(K::LeftDown, 30);
    clicks.Mouse(K::LeftUp, 30);
    // Checked without calling Settle: the arrow's command has gone out with the release and no
    // timer is pending.
    EXPECT_FALSE(clicks.sendTimer);
    ExpectSent(clicks, wxEVT_BUTTON, kSecondId, 0, wxEVT_LEFT_UP);

    Clicks main(VBUTTON_PUSH | VBUTTON_SPLIT);
    main.logic.m_second_id = kSecondId;
    main.logic.m_arrow_x = 24;
    main.Mouse(K::Motion, 10);
    EXPECT_TRUE(main.logic.m_over_main);
    main.Click(K::LeftDown, K::LeftUp);
    // The main part waits for the send timer like any push button, so nothing has been sent until
    // Settle runs.
    EXPECT_TRUE(main.sent.empty());
    main.Settle();
    ExpectSent(main, wxEVT_BUTTON, 0, 0, wxEVT_LEFT_UP);
}

TEST(VButtonClicks, NoToggleButtonIgnoresTheMouse) {
    Clicks clicks(VBUTTON_NOTOGGLE);
    clicks.Mouse(K::Enter);
    // The returned actions are kept to show that the press did not even ask for the capture.
    const VButtonActions down = clicks.Mouse(K::LeftDown);
    clicks.Mouse(K::LeftUp);
    clicks.Settle();
    EXPECT_FALSE(down.capture);
    EXPECT_FALSE(clicks.logic.m_hover);
    EXPECT_EQ(clicks.logic.m_state, 0);
    EXPECT_TRUE(clicks.sent.empty());
}
