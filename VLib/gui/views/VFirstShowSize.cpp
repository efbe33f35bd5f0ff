#include "VLib/gui/views/VFirstShowSize.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/toplevel.h>

void VGiveFirstShowSize(wxTopLevelWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || gtk_widget_get_realized(widget))
        return;
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    // A window that has been allocated already keeps what it has.
    if (allocation.width > 1 || allocation.height > 1)
        return;
    // The size the window asks the window manager for (its client area and
    // menu bar), as set through the toolkit.
    gint width = 0;
    gint height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    allocation.width = std::max(width, 1);
    allocation.height = std::max(height, 1);
    gtk_widget_set_allocation(widget, &allocation);
}
