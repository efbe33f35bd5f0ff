/*
 * Puts the window-free click logic and the layout functions into a wxWidgets control. Mouse, focus
 * and timer events go to clicks_, and Apply carries out the VButtonActions it answers: capture,
 * timers, repaints and commands. Style and press state live in clicks_, not in the window. After a
 * change of style, size, bitmap or label UpdateLayout has to run, because both Draw and the arrow
 * part's hit test use the positions it stores. Painting goes through an off-screen bitmap, on
 * which Draw puts background, frame, arrow, bitmap and label in that order.
 */
#include "VLib/gui/controls/VButton.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/renderer.h>
#include <wx/tglbtn.h>

#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/boxes/VToolkitAssert.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/theme/VThemedWindow.h"

namespace {

constexpr const char* kSource = "VLib/VButton";
constexpr long kWindowStyle = wxBORDER_NONE | wxCLIP_CHILDREN;

// Each round clears the lowest set bit, so the loop runs once per set bit: 0x600 becomes 0x400,
// then 0, and gives 2.
int CountBits(long bits) {
    int count = 0;
    for (; bits; bits &= bits - 1)
        ++count;
    return count;
}

// The mouse event as the click logic takes it; false for one it has no use for.
bool ReadMouse(const wxMouseEvent& event, VButtonMouse& mouse) {
    // wxWidgets event types are run-time values, not constants, so a switch cannot select on them.
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN)
        mouse.kind = VButtonMouse::LeftDown;
    else if (type == wxEVT_RIGHT_DOWN)
        mouse.kind = VButtonMouse::RightDown;
    else if (type == wxEVT_LEFT_DCLICK)
        mouse.kind = VButtonMouse::LeftDClick;
    else if (type == wxEVT_RIGHT_DCLICK)
        mouse.kind = VButtonMouse::RightDClick;
    else if (type == wxEVT_LEFT_UP)
        mouse.kind = VButtonMouse::LeftUp;
    else if (type == wxEVT_RIGHT_UP)
        mouse.kind = VButtonMouse::RightUp;
    else if (type == wxEVT_MOTION)
        mouse.kind = VButtonMouse::Motion;
    else if (type == wxEVT_ENTER_WINDOW)
        mouse.kind = VButtonMouse::Enter;
    else if (type == wxEVT_LEAVE_WINDOW)
        mouse.kind = VButtonMouse::Leave;
    else
        return false;
    // The fields inside and captured need the window, so OnMouse fills them in afterwards.
    mouse.at = event.GetPosition();
    mouse.buttonHeld = event.LeftIsDown() || event.RightIsDown();
    mouse.shift = event.ShiftDown();
    mouse.command = event.ControlDown() || event.MetaDown();
    return true;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(VButton, wxControl);

wxBEGIN_EVENT_TABLE(VButton, wxControl) EVT_PAINT(VButton::OnPaintEvent) EVT_MOUSE_EVENTS(VButton::OnMouse)
    EVT_SIZE(VButton::OnSize) EVT_ERASE_BACKGROUND(VButton::OnEraseBackground)
        EVT_MOUSE_CAPTURE_LOST(VButton::OnCaptureLost) EVT_SET_FOCUS(VButton::OnFocus) EVT_KILL_FOCUS(VButton::OnFocus)
            EVT_TIMER(VButtonClicks::kClickTimerId, VButton::OnClickTimer)
                EVT_TIMER(VButtonClicks::kSendTimerId, VButton::OnSendTimer) wxEND_EVENT_TABLE()

                    VButton::VButton()
    : m_click_timer(this, VButtonClicks::kClickTimerId), m_send_timer(this, VButtonClicks::kSendTimerId) {}

// Delegates to the default constructor first, so that both timers have their owner and id before
// Create runs.
VButton::VButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                 long style, const wxValidator& validator, const wxString& name)
    : VButton() {
    Create(parent, id, label, wxNullBitmap, pos, size, style, validator, name);
}

VButton::VButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos, const wxSize& size,
                 long style, const wxValidator& validator, const wxString& name)
    : VButton() {
    Create(parent, id, wxString(), bitmap, pos, size, style, validator, name);
}

VButton::VButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxBitmap& bitmap, const wxPoint& pos,
                 const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : VButton() {
    Create(parent, id, label, bitmap, pos, size, style, validator, name);
}

VButton::VButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxBitmap& bitmap, long style)
    : VButton() {
    Create(parent, id, label, bitmap, wxDefaultPosition, wxDefaultSize, style);
}

VButton::~VButton() {
    // A pending click or send must not fire into a window that is going away, and wxWidgets
    // expects the mouse capture to be given up before the window is destroyed.
    m_click_timer.Stop();
    m_send_timer.Stop();
    if (HasCapture())
        ReleaseMouse();
}

bool VButton::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxBitmap& bitmap, const wxPoint& pos,
                     const wxSize& size, long style, const wxValidator& validator, const wxString& name) {
    // Painted whole in the paint handler: no erase step to flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxControl::Create(parent, id, pos, size, kWindowStyle, validator, name))
        return false;
    // The base class method is called directly: the SetLabel of this class would lay out the
    // button before its font, bitmap and style are set.
    wxControl::SetLabel(label);
    SetBackgroundColour(parent->GetBackgroundColour());
    SetForegroundColour(parent->GetForegroundColour());
    SetFont(parent->GetFont());
    if (bitmap.IsOk())
        m_bitmap = bitmap;
    // The style must be in place before CalcBestSize, which takes the label position and the arrow
    // width from it. When it is refused, the window already exists but has not been given its
    // initial size.
    if (!SetButtonStyle(style))
        return false;
    const wxSize best = CalcBestSize();
    SetInitialSize(wxSize(size.x == -1 ? best.x : size.x, size.y == -1 ? best.y : size.y));
    if (id > 0) {
        const wxString tip = VResourceText(id, K_RES_TIP);
        if (!tip.empty())
            SetToolTip(tip);
    }
    UpdateLayout(true);
    return true;
}

bool VButton::SetButtonStyle(long style) {
    // The default style 0x408 has one bit in each group (0x8 and 0x400) and passes; push with
    // toggle, 0x600, has two behaviour bits and is refused.
    if (CountBits(style & VBUTTON_LABEL_POSITIONS) >= 2) {
        VToolkitAssertion(kSource, __LINE__, "SetButtonStyle", "n_styles < 2",
                          "Only one VButton label position allowed");
        return false;
    }
    if (CountBits(style & VBUTTON_BEHAVIOURS) >= 2) {
        VToolkitAssertion(kSource, __LINE__, "SetButtonStyle", "n_styles < 2", "Only one VButton style allowed");
        return false;
    }
    clicks_.m_button_style = style;
    // A push button keeps no value, so a state left from a toggle style is dropped.
    if (style & VBUTTON_PUSH)
        clicks_.m_state = 0;
    UpdateLayout(true);
    return true;
}

void VButton::SetValue(bool value) {
    // This test comes first, so setting the value the button already has is accepted without a
    // report, even with VBUTTON_NOTOGGLE.
    if (int(value) == clicks_.m_state)
        return;
    if (clicks_.m_button_style & VBUTTON_NOTOGGLE) {
        VToolkitAssertion(kSource, __LINE__, "SetValue", "!(m_button_style & VBUTTON_NOTOGGLE)",
                          "can't set button state");
        return;
    }
    clicks_.m_state = value;
    Refresh(false);
}

void VButton::ClearHover() {
    if (!clicks_.m_hover)
        return;
    clicks_.m_hover = false;
    Refresh(false);
}

void VButton::SetBitmap(const wxBitmap& bitmap) {
    m_bitmap = bitmap;
    m_bitmap_disabled = wxNullBitmap;  // made again from the new bitmap
    UpdateLayout(true);
}

void VButton::SetLabel(const wxString& label) {
    wxControl::SetLabel(label);
    UpdateLayout(true);
}

bool VButton::Enable(bool enable) {
    // The base class answers false when the button already was in that state; nothing needs
    // repainting then.
    if (!wxControl::Enable(enable))
        return false;
    Refresh(false);
    return true;
}

wxSize VButton::GetBitmapSize() const { return m_bitmap.IsOk() ? m_bitmap.GetSize() : wxSize(0, 0); }

wxSize VButton::GetLabelSize() const {
    const wxString label = GetLabel();
    return label.empty() ? wxSize(0, 0) : GetTextExtent(label);
}

int VButton::GetArrowSize() const { return VButtonArrowWidth(GetButtonStyle(), GetBitmapSize()); }

wxSize VButton::CalcBestSize() const { return VButtonBestSize(GetButtonStyle(), GetBitmapSize(), GetLabelSize()); }

wxSize VButton::DoGetBestSize() const { return CalcBestSize(); }

void VButton::UpdateLayout(bool refresh) {
    // The arrow position is copied to the click logic with each new layout; otherwise clicks would
    // be split between the two commands at a place other than the one drawn.
    parts_ = VLayoutButton(GetButtonStyle(), GetSize(), GetBitmapSize(), GetLabelSize());
    clicks_.m_arrow_x = parts_.arrow.x;
    if (refresh)
        Refresh();
}

wxBitmap VButton::CreateBitmapDisabled(const wxBitmap& bitmap) {
    if (!bitmap.IsOk()) {
        VToolkitAssertion(kSource, __LINE__, "CreateBitmapDisabled", "bitmap.Ok()", "invalid bitmap");
        return wxNullBitmap;
    }
    // The weights add up to 1, so greys keep their brightness, while pure red (255, 0, 0) becomes
    // a grey of about 76.
    const wxImage grey = bitmap.ConvertToImage().ConvertToGreyscale(0.299, 0.587, 0.114);
    return wxBitmap(grey, -1, 1.0);
}

void VButton::OnPaint(wxDC& dc) {
    const wxSize size = GetSize();
    // A bitmap cannot be made with an empty size.
    if (size.x <= 0 || size.y <= 0)
        return;
    wxBitmap buffer(size);
    {
        // The inner block ends the memory DC, which deselects the bitmap; it has to be free before
        // another DC draws it.
        wxMemoryDC memory(buffer);
        Draw(memory);
    }
    dc.DrawBitmap(buffer, 0, 0, false);
}

void VButton::Draw(wxDC& dc) {
    const VTheme& theme = VTheme::Get();
    const long style = GetButtonStyle();
    const bool enabled = IsEnabled();
    const bool hot = clicks_.m_hover && enabled;

    wxColour text = theme.GetParentTextColour(this);
    SetForegroundColour(text);
    wxBitmap bitmap = m_bitmap;
    if (!enabled) {
        // The grey copy is kept for later paints; SetBitmap clears it so that it cannot show an
        // old picture.
        if (!m_bitmap_disabled.IsOk() && m_bitmap.IsOk())
            m_bitmap_disabled = CreateBitmapDisabled(m_bitmap);
        if (m_bitmap_disabled.IsOk())
            bitmap = m_bitmap_disabled;
        text = theme.m_dim_text;
    }

    // The new off-screen bitmap has no defined content, so the background must cover it first. For
    // an idle flat button it is all that lies behind the bitmap and label.
    theme.PaintChildBackground(dc, GetParent(), this);

    wxRendererNative& renderer = wxRendererNative::Get();
    const wxRect whole(GetSize());
    const wxRect main(0, 0, parts_.arrow.x, whole.height);
    // The main part is drawn on its own only when the arrow part has a command and the pointer is
    // not over it.
    const bool mainPart = clicks_.m_second_id > 0 && clicks_.m_over_main;
    const bool pressed = clicks_.m_state != 0;
    if (pressed) {
        // The whole button is drawn raised first and the pressed main part over it, so the arrow
        // part still looks up while the main part is held.
        if (mainPart) {
            renderer.DrawPushButton(this, dc, whole, wxCONTROL_CURRENT);
            renderer.DrawPushButton(this, dc, main, wxCONTROL_PRESSED);
        } else {
            renderer.DrawPushButton(this, dc, whole, wxCONTROL_PRESSED);
        }
    } else if (hot) {
        renderer.DrawPushButton(this, dc, whole, wxCONTROL_CURRENT);
        if (mainPart)
            renderer.DrawPushButton(this, dc, main, wxCONTROL_CURRENT);
    } else if (!(style & VBUTTON_FLAT)) {
        renderer.DrawPushButton(this, dc, whole, 0);
    }
    const int arrowFlags = pressed ? int(wxCONTROL_PRESSED) : 0;
    if (style & VBUTTON_SPLIT)
        renderer.DrawDropArrow(this, dc, parts_.arrow, arrowFlags);
    if (style & VBUTTON_DROPDOWN)
        renderer.DrawDropArrow(this, dc, whole, arrowFlags);

    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, parts_.bitmap.GetTopLeft(), true);
    const wxString label = GetLabel();
    if (!label.empty()) {
        // Without a frame the label stands on the theme background and takes its text colour; on a
        // native button face it is black.
        const bool idleFlat = (style & VBUTTON_FLAT) && !pressed && !hot;
        dc.SetFont(GetFont());
        dc.SetTextBackground(theme.m_form_background);
        dc.SetTextForeground(idleFlat ? text : *wxBLACK);
        dc.DrawText(label, parts_.label.GetTopLeft());
    }
}

// Capture and release are checked against the real capture state, since wxWidgets asserts on
// releasing a mouse that is not held. Sending comes last because it runs the program's handlers,
// which see the button with everything else already done.
void VButton::Apply(const VButtonActions& actions) {
    if (actions.capture && !HasCapture())
        CaptureMouse();
    if (actions.release && HasCapture())
        ReleaseMouse();
    if (actions.clickTimerMs > 0)
        m_click_timer.StartOnce(actions.clickTimerMs);
    if (actions.repaint != VButtonActions::Repaint::None && !IsBeingDeleted())
        Refresh(actions.repaint == VButtonActions::Repaint::Erase);
    if (actions.startSendTimer)
        m_send_timer.StartOnce(VButtonClicks::kSendDelayMs);
    if (actions.send)
        SendCommand(*actions.send);
}

void VButton::SendCommand(const VButtonCommand& command) {
    // An id of 0 stands for the button's own id. The arrow part's command carries the second id,
    // but its event object is still this button.
    wxCommandEvent event(command.type, command.id ? command.id : GetId());
    event.SetEventObject(this);
    event.SetInt(command.value);
    event.SetExtraLong(command.extra);
    if (command.id)
        GetEventHandler()->ProcessEvent(event);
    else
        Command(event);
}

void VButton::OnPaintEvent(wxPaintEvent&) {
    wxPaintDC dc(this);
    OnPaint(dc);
}

void VButton::OnMouse(wxMouseEvent& event) {
    if (GetButtonStyle() & VBUTTON_NOTOGGLE)
        return;
    VButtonMouse mouse;
    if (ReadMouse(event, mouse)) {
        // While the mouse is captured, events also arrive from outside the window, so the position
        // has to be tested; a release out there sends no command.
        mouse.inside = wxRect(GetSize()).Contains(mouse.at);
        mouse.captured = HasCapture();
        Apply(clicks_.OnMouse(mouse));
        return;
    }
    // The form scrolls under the pointer.
    if (event.GetWheelRotation() != 0)
        if (auto* themed = dynamic_cast<VThemedWindow*>(GetParent()))
            themed->ScrollByWheel(event);
}

void VButton::OnSize(wxSizeEvent& event) {
    UpdateLayout(true);
    event.Skip();
}

// Left empty so that no default erase runs before the paint handler.
void VButton::OnEraseBackground(wxEraseEvent&) {}

void VButton::OnCaptureLost(wxMouseCaptureLostEvent&) {
    if (HasCapture())
        ReleaseMouse();
}

void VButton::OnFocus(wxFocusEvent& event) {
    Apply(clicks_.OnFocus(event.GetEventType() == wxEVT_SET_FOCUS));
    // The base class has to see focus events too, so they are passed on.
    event.Skip();
}

// For a click that has to settle, this starts the send timer, and OnSendTimer then sends the
// command.
void VButton::OnClickTimer(wxTimerEvent&) { Apply(clicks_.OnClickTimer()); }

void VButton::OnSendTimer(wxTimerEvent&) { Apply(clicks_.OnSendTimer()); }
