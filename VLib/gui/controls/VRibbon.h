#pragma once

#include <vector>

#include <wx/panel.h>

#include "VLib/gui/theme/VThemedWindow.h"

// What an item of a ribbon shows; the image sizes are the resources' small,
// medium and large icons.
enum VRibbonItemFlags : int {
    VRIBBON_LABEL = 0x1,       // the item's label on the button
    VRIBBON_DROPDOWN = 0x2,    // a split button with an arrow part
    VRIBBON_SMALL = 0x4,       // 16-pixel image, label right
    VRIBBON_LARGE = 0x8,       // 32-pixel image, label below
    VRIBBON_SEPARATOR = 0x10,  // a vertical line instead of a button
    VRIBBON_STACKED = 0x20,    // stacked three to a column, 16-pixel image
    VRIBBON_MEDIUM = 0x40,     // 24-pixel image, label below
};

// A themed strip of command buttons (VButton) and separator lines. A click on
// a button goes on as a menu command of the same id, so the frame routes
// ribbon buttons like menu items, and the frame's update-UI handlers enable
// and disable them. Items are added first, then the window is created.
class VRibbon : public wxPanel, public VThemedWindow {
public:
    VRibbon();

    // Appends an item: a command id (0 or less makes a separator), the label
    // shown with VRIBBON_LABEL and VRibbonItemFlags. Refused with a report
    // once the ribbon is created, as its buttons are built by then.
    void AddItem(int id, const wxString& label, int flags);

    // Creates the panel and its buttons, then updates their state.
    bool Create(wxWindow* parent, wxWindowID id);

    // The button or separator line of an item, a new child of the ribbon;
    // null for an index out of range.
    wxWindow* CreateButton(int index);

    // The standard update, then each item's own: a handler's enabled state
    // goes to the item's button.
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;

    // The band background over the whole ribbon, into any DC.
    void PaintBackground(wxDC& dc);

    int GetItemCount() const { return static_cast<int>(m_button_ids.size()); }

    int GetThemeStyle() const override { return m_theme_style; }
    // A ribbon does not scroll and runs no form: nothing to do.
    void ScrollByWheel(wxMouseEvent&) override {}
    void RunUpdatePass(int) override {}

    // The button style and image size in pixels (0: no image) of an item's flags.
    static long ButtonStyle(int flags);
    static int ImagePixels(int flags);
    // Whether an item is a separator line rather than a button.
    static bool IsSeparator(int id, int flags) { return id <= 0 || (flags & VRIBBON_SEPARATOR); }

private:
    void CreateButtons();
    void OnButton(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    std::vector<int> m_button_ids;
    std::vector<int> m_button_flags;
    std::vector<wxString> m_button_labels;
    std::vector<wxWindow*> m_buttons;  // the control of each item once created
    int m_theme_style;

    wxDECLARE_DYNAMIC_CLASS(VRibbon);
};
