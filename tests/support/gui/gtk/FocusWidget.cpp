/*
 * Starts at the window's focus widget and climbs parent by parent, so the window itself comes last
 * in the path.
 */
#include "support/gui/gtk/FocusWidget.h"

#include <gtk/gtk.h>

std::vector<void*> ZyFocusWidgetPath(void* windowWidget) {
    std::vector<void*> path;
    if (!windowWidget || !GTK_IS_WINDOW(windowWidget))
        return path;
    for (GtkWidget* widget = gtk_window_get_focus(GTK_WINDOW(windowWidget)); widget;
         widget = gtk_widget_get_parent(widget))
        path.push_back(widget);
    return path;
}
