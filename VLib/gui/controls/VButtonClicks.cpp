/*
 * Counts presses in m_state and tells the button how to react to its events. The release of a push
 * button goes straight to the send timer, or sends at once for the arrow part. With other styles
 * the release starts the click timer, OnClickTimer settles m_state, and OnSendTimer picks the
 * command; m_last_event carries the kind of click across both timers. The caller must start the
 * timers asked for and report their firing, since only OnClickTimer ends the wait for a second
 * click.
 */
#include "VLib/gui/controls/VButtonClicks.h"

#include <wx/tglbtn.h>

namespace {

using Repaint = VButtonActions::Repaint;

}  // namespace

VButtonActions VButtonClicks::OnMouse(const VButtonMouse& mouse) {
    VButtonActions actions;
    if (m_button_style & VBUTTON_NOTOGGLE)
        return actions;
    switch (mouse.kind) {
    case VButtonMouse::LeftDown:
    case VButtonMouse::RightDown:
        actions.capture = !mouse.captured;
        ++m_state;
        actions.repaint = Repaint::Erase;
        break;
    // The second press of a double click arrives as this event instead of a button down, so it has
    // to count as a press as well.
    case VButtonMouse::LeftDClick:
    case VButtonMouse::RightDClick:
        ++m_state;
        actions.repaint = Repaint::Erase;
        break;
    case VButtonMouse::LeftUp:
        LeftUp(mouse, actions);
        break;
    case VButtonMouse::RightUp:
        RightUp(mouse, actions);
        break;
    case VButtonMouse::Motion:
        if (m_second_id > 0) {
            // Repaints only when the pointer crosses the border. As in LeftUp, the border itself
            // belongs to the main part: with m_arrow_x 60, x = 60 is main and 61 is arrow.
            const bool overMain = mouse.at.x <= m_arrow_x;
            if (overMain != m_over_main)
                actions.repaint = Repaint::Erase;
            m_over_main = overMain;
        }
        break;
    case VButtonMouse::Enter:
    case VButtonMouse::Leave: {
        // A held button shows pressed only while the pointer is over it.
        const bool enter = mouse.kind == VButtonMouse::Enter;
        m_hover = enter;
        // Dragging a held button out takes the state from 1 to 0, and coming back makes it 1
        // again.
        if (mouse.buttonHeld && mouse.captured)
            m_state += enter ? 1 : -1;
        actions.repaint = Repaint::Erase;
        break;
    }
    }
    return actions;
}

void VButtonClicks::LeftUp(const VButtonMouse& mouse, VButtonActions& actions) {
    // With no press counted and no capture, the release belongs to a press that began elsewhere.
    if (m_state == 0 && !mouse.captured)
        return;
    // A double click presses without capturing: release only what is held.
    actions.release = mouse.captured;
    m_last_event = mouse.command ? MODIFIER_COMMAND : mouse.shift ? MODIFIER_SHIFT : int(wxEVT_LEFT_UP);
    actions.repaint = Repaint::Erase;
    if (!mouse.inside)
        return;
    if ((m_button_style & VBUTTON_PUSH) && m_state > 0) {
        m_state = 0;
        m_hover = false;
        if (m_second_id > 0 && mouse.at.x > m_arrow_x)
            actions.send = VButtonCommand{wxEVT_BUTTON, m_second_id, 0, m_last_event};
        else
            actions.startSendTimer = true;
        return;
    }
    // On a double click the first release starts the timer and the second, within 200 ms, only
    // changes m_last_event; the timer is not extended.
    if (clickTimerRunning_)
        m_last_event = wxEVT_LEFT_DCLICK;
    else
        StartClickTimer(kLeftSettleMs, actions);
}

void VButtonClicks::RightUp(const VButtonMouse& mouse, VButtonActions& actions) {
    actions.release = mouse.captured;
    m_last_event = wxEVT_RIGHT_UP;
    actions.repaint = Repaint::Erase;
    if (!mouse.inside)
        return;
    if ((m_button_style & VBUTTON_PUSH) && m_state > 0) {
        m_state = 0;
        actions.repaint = Repaint::NoErase;
        actions.startSendTimer = true;
        return;
    }
    ++m_state;
    if (clickTimerRunning_)
        m_last_event = wxEVT_RIGHT_DCLICK;
    else
        StartClickTimer(kRightSettleMs, actions);
}

void VButtonClicks::StartClickTimer(int ms, VButtonActions& actions) {
    clickTimerRunning_ = true;
    actions.clickTimerMs = ms;
}

VButtonActions VButtonClicks::OnFocus(bool focused) {
    VButtonActions actions;
    if (m_hover != focused)
        actions.repaint = Repaint::Erase;
    m_hover = focused;
    return actions;
}

VButtonActions VButtonClicks::OnClickTimer() {
    clickTimerRunning_ = false;
    // After a double click, VBUTTON_TOGGLE settles at 0 and VBUTTON_TOGGLE_DCLICK at 1. A modifier
    // code equals neither event type, so a Shift click settles a toggle at 0.
    if (m_button_style & VBUTTON_PUSH)
        m_state = 0;
    else if (m_button_style & (VBUTTON_TOGGLE | VBUTTON_TOGGLE_CLICK))
        m_state = m_last_event == wxEVT_LEFT_UP ? 1 : 0;
    else if (m_button_style & VBUTTON_TOGGLE_DCLICK)
        m_state = m_last_event == wxEVT_LEFT_DCLICK ? 1 : 0;
    VButtonActions actions;
    actions.repaint = Repaint::NoErase;
    actions.startSendTimer = true;
    return actions;
}

VButtonActions VButtonClicks::OnSendTimer() {
    // These are the conditions under which OnClickTimer puts a toggle down; other clicks,
    // including those that let it up, go out as wxEVT_BUTTON.
    const bool toggled =
        ((m_button_style & (VBUTTON_TOGGLE | VBUTTON_TOGGLE_CLICK)) && m_last_event == wxEVT_LEFT_UP) ||
        ((m_button_style & VBUTTON_TOGGLE_DCLICK) && m_last_event == wxEVT_LEFT_DCLICK);
    VButtonActions actions;
    actions.send = toggled ? VButtonCommand{wxEVT_TOGGLEBUTTON, 0, m_state & 1, m_last_event}
                           : VButtonCommand{wxEVT_BUTTON, 0, 0, m_last_event};
    return actions;
}
