#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/timer.h>

#include "VLib/gui/controls/VButtonClicks.h"
#include "VLib/gui/controls/VButtonLayout.h"

// The program's own button: a bitmap and a label drawn over the theme
// background of its parent, as a push, toggle, flat or split button. It
// sends wxEVT_BUTTON or wxEVT_TOGGLEBUTTON with its window id; the extra long
// tells the mouse action (the event type of the release or double click) or
// a ModifierCode. The arrow part of a split button sends the second id.
class VButton : public wxControl {
public:
    VButton();
    VButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = VBUTTON_DEFAULT_STYLE,
            const wxValidator& validator = wxDefaultValidator, const wxString& name = "VButton");
    VButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = VBUTTON_DEFAULT_STYLE,
            const wxValidator& validator = wxDefaultValidator, const wxString& name = "VButton");
    VButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxBitmap& bitmap,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = VBUTTON_DEFAULT_STYLE, const wxValidator& validator = wxDefaultValidator,
            const wxString& name = "VButton");
    VButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxBitmap& bitmap, long style);
    ~VButton() override;

    // A dimension of -1 in `size` is the best size's; the result is also the
    // minimum size. The tooltip is the resource tip of the window id. False
    // when the style is refused.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxBitmap& bitmap,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = VBUTTON_DEFAULT_STYLE, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = "VButton");

    // Refuses (with an assertion report) two label positions or two
    // behaviours and keeps the style it had.
    bool SetButtonStyle(long style);
    long GetButtonStyle() const { return clicks_.m_button_style; }

    // Puts a toggle button down or up; refused for VBUTTON_NOTOGGLE.
    void SetValue(bool value);
    bool GetValue() const { return clicks_.m_state != 0; }

    // Forgets the hover look (the pointer left while the button was taken
    // elsewhere) and repaints without erasing.
    void ClearHover();

    void SetBitmap(const wxBitmap& bitmap);
    const wxBitmap& GetBitmap() const { return m_bitmap; }

    // The command id of a split button's arrow part; 0 for none.
    void SetSecondId(int id) { clicks_.m_second_id = id; }
    int GetSecondId() const { return clicks_.m_second_id; }

    void SetLabel(const wxString& label) override;
    bool Enable(bool enable = true) override;

    wxSize GetBitmapSize() const;
    // The label's extent in the button's font; 0 x 0 without a label.
    wxSize GetLabelSize() const;
    int GetArrowSize() const;
    wxSize CalcBestSize() const;

    const VButtonParts& GetParts() const { return parts_; }
    // Places bitmap, label and arrow part for the current size.
    void UpdateLayout(bool refresh);

    // Draws the button at (0, 0) of any DC, through an off-screen bitmap.
    void OnPaint(wxDC& dc);

    // A greyscale copy of a bitmap; a null bitmap (and a report) for an invalid one.
    static wxBitmap CreateBitmapDisabled(const wxBitmap& bitmap);

protected:
    wxSize DoGetBestSize() const override;

private:
    void Draw(wxDC& dc);
    void Apply(const VButtonActions& actions);
    void SendCommand(const VButtonCommand& command);

    void OnPaintEvent(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnClickTimer(wxTimerEvent& event);
    void OnSendTimer(wxTimerEvent& event);

    VButtonClicks clicks_;
    VButtonParts parts_;
    wxBitmap m_bitmap;
    wxBitmap m_bitmap_disabled;  // made at the first disabled paint
    wxTimer m_click_timer;
    wxTimer m_send_timer;

    wxDECLARE_DYNAMIC_CLASS(VButton);
    wxDECLARE_EVENT_TABLE();
};
