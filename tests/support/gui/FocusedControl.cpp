/*
 * Maps the toolkit's focus widgets back to wxWidgets windows: the widgets on the focus path are
 * looked up in turn in the window tree, and the first that is some window's own handle decides the
 * result.
 */
#include "support/gui/FocusedControl.h"

#include <wx/toplevel.h>

#include "support/gui/gtk/FocusWidget.h"

namespace {

// The window below `root` whose own widget is that one.
wxWindow* WindowOfWidget(wxWindow* root, void* widget) {
    if (root->GetHandle() == widget)
        return root;
    for (wxWindow* child : root->GetChildren())
        if (wxWindow* found = WindowOfWidget(child, widget))
            return found;
    return nullptr;
}

}  // namespace

wxWindow* ZyFocusedControl(wxTopLevelWindow* window) {
    if (!window)
        return nullptr;
    for (void* widget : ZyFocusWidgetPath(window->GetHandle()))
        if (wxWindow* found = WindowOfWidget(window, widget))
            return found;
    return nullptr;
}
