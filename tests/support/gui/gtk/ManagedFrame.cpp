#include "support/gui/gtk/ManagedFrame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

ZyManagedFrame ZyManagedFrameOf(GtkWidget* widget) {
    ZyManagedFrame frame;
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window || !GDK_IS_X11_WINDOW(window))
        return frame;
    // GDK's own state: true once it has handled the map notification.
    frame.mapped = gdk_window_is_viewable(window);
    gdk_window_get_origin(window, &frame.insideX, &frame.insideY);
    frame.insideWidth = gdk_window_get_width(window);
    frame.insideHeight = gdk_window_get_height(window);

    Display* display = GDK_WINDOW_XDISPLAY(window);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, gdk_x11_window_get_xid(window), extents, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 4) {
        const auto* values = reinterpret_cast<const long*>(data);
        frame.framed = true;
        frame.left = static_cast<int>(values[0]);
        frame.right = static_cast<int>(values[1]);
        frame.top = static_cast<int>(values[2]);
        frame.bottom = static_cast<int>(values[3]);
    }
    if (data)
        XFree(data);
    return frame;
}
