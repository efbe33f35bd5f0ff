#pragma once

#include <optional>

#include <wx/event.h>
#include <wx/gdicmn.h>

#include "VLib/gui/controls/VButtonLayout.h"

// What a drawn button's command carries in its extra long instead of the
// mouse action when a modifier key was held at a left release.
enum ModifierCode : int {
    MODIFIER_SHIFT = 951,
    MODIFIER_COMMAND = 952,  // Ctrl or Meta
};

// One mouse event as the drawn button sees it.
struct VButtonMouse {
    enum Kind { LeftDown, RightDown, LeftDClick, RightDClick, LeftUp, RightUp, Motion, Enter, Leave };
    Kind kind = Motion;
    wxPoint at;               // in button coordinates
    bool inside = true;       // within the button
    bool buttonHeld = false;  // the left or right button is down
    bool shift = false;
    bool command = false;   // Ctrl or Meta
    bool captured = false;  // the button holds the mouse capture
};

// A command for the button to send.
struct VButtonCommand {
    wxEventType type = wxEVT_NULL;
    int id = 0;  // 0: the button's own id, sent through its command path; else sent to its handler
    int value = 0;
    long extra = 0;  // the mouse action's event type or a ModifierCode
};

// What the button does after an input, in this order: capture or release
// the mouse, start the click timer, repaint, start the send timer, send.
struct VButtonActions {
    enum class Repaint { None, Erase, NoErase };
    bool capture = false;
    bool release = false;
    int clickTimerMs = 0;  // start the one-shot click timer for so long
    Repaint repaint = Repaint::None;
    bool startSendTimer = false;  // (re)start the one-shot send timer
    std::optional<VButtonCommand> send;
};

// The drawn button's click logic without a window: mouse, focus and timer
// inputs in, actions out. A click settles on the click timer (so a second
// click can make it a double click), and the command goes out on the send
// timer, after the button has been drawn in its new state.
class VButtonClicks {
public:
    static constexpr int kClickTimerId = 3724;
    static constexpr int kSendTimerId = 3725;
    static constexpr int kLeftSettleMs = 200;
    static constexpr int kRightSettleMs = 250;
    static constexpr int kSendDelayMs = 80;

    VButtonActions OnMouse(const VButtonMouse& mouse);
    // Keyboard focus shows like hovering.
    VButtonActions OnFocus(bool focused);
    VButtonActions OnClickTimer();
    VButtonActions OnSendTimer();

    long m_button_style = VBUTTON_DEFAULT_STYLE;
    int m_state = 0;           // presses held over the button; a settled toggle's value (0 or 1)
    bool m_hover = false;      // under the pointer or focused
    int m_last_event = 0;      // event type of the last release or double click, or a ModifierCode
    bool m_over_main = false;  // the pointer is left of the arrow part
    int m_second_id = 0;       // command id of the arrow part; 0: none
    int m_arrow_x = 0;         // where the arrow part starts

private:
    void LeftUp(const VButtonMouse& mouse, VButtonActions& actions);
    void RightUp(const VButtonMouse& mouse, VButtonActions& actions);
    void StartClickTimer(int ms, VButtonActions& actions);

    bool clickTimerRunning_ = false;
};
