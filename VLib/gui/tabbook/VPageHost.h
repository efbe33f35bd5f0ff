#pragma once

#include <wx/window.h>

// A window that only holds pages (a tab book, the notebook of views, a view
// list) and never takes the keyboard focus itself. GTK gives a window that
// may take the focus the focus in place of its children, so a focusable host
// would stop Tab before the fields of the page it shows; this one lets Tab
// pass into its pages.
class VPageHost : public wxWindow {
public:
    VPageHost() = default;
    VPageHost(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name) {
        // Created here, so that the toolkit asks this class whether it takes the focus.
        Create(parent, id, pos, size, style, name);
    }

    bool AcceptsFocus() const override { return false; }
    // Its pages take the focus: the host stays in its parent's Tab order.
    bool AcceptsFocusRecursively() const override { return true; }
    bool AcceptsFocusFromKeyboard() const override { return true; }
};
