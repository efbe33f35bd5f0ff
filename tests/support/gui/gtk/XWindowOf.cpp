/*
 * Answers 0 for a null or unrealised widget, and for a non-X11 window.
 */
#include "support/gui/gtk/XWindowOf.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

unsigned long ZyXWindowOf(GtkWidget* widget) {
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    return window && GDK_IS_X11_WINDOW(window) ? gdk_x11_window_get_xid(window) : 0;
}
