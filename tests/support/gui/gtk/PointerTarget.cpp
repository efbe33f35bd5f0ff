#include "support/gui/gtk/PointerTarget.h"

#include <gtk/gtk.h>

bool ZyPointerOverWidget(void* widget) {
    GdkDisplay* display = gdk_display_get_default();
    if (!widget || !GTK_IS_WIDGET(widget) || !display)
        return false;
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    // The window a press would go to: the X server's window under the
    // pointer, then the toolkit's own child windows inside it.
    GdkWindow* under = pointer ? gdk_device_get_window_at_position(pointer, nullptr, nullptr) : nullptr;
    gpointer owner = nullptr;
    if (under)
        gdk_window_get_user_data(under, &owner);
    if (!owner || !GTK_IS_WIDGET(owner))
        return false;
    auto* target = static_cast<GtkWidget*>(widget);
    auto* hit = static_cast<GtkWidget*>(owner);
    return hit == target || gtk_widget_is_ancestor(hit, target);
}
