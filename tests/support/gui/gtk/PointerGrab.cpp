/*
 * Asks GDK about the default seat's pointer; without a display or pointer the answer is false.
 */
#include "support/gui/gtk/PointerGrab.h"

#include <gdk/gdk.h>

bool ZyPointerGrabbed() {
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return false;
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    return pointer && gdk_display_device_is_grabbed(display, pointer);
}
