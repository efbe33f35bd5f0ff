/*
 * Compares what GDK believes about a top-level window with what the window manager has published
 * as X properties. Both queries need a realized widget on an X11 display and otherwise return
 * their defaults or false. They read the state at the moment of the call and wait for nothing, so
 * a caller that expects a change has to ask again.
 */
#include "support/gui/gtk/ManagedFrame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

namespace {

// A window property of 32-bit items, empty when the window has none.
std::vector<Window> WindowList(Display* display, Window window, const char* name, Atom itemType) {
    std::vector<Window> list;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length 4096 counts 32-bit units, so a longer list is cut there. A missing property or
    // one of another type fails the type check and leaves the list empty.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, itemType, &type, &format,
                           &count, &after, &data) == Success &&
        type == itemType && format == 32) {
        // Xlib hands over format 32 items as C longs, eight bytes each on 64-bit Linux, so the
        // data must not be read as 32-bit integers.
        const auto* values = reinterpret_cast<const long*>(data);
        list.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return list;
}

// Follows the owners upwards, so a dialog's own dialog counts too: with C transient for B and B
// for A, asking C about A takes two rounds. Eight rounds bound a chain that loops.
bool TransientFor(Display* display, Window window, Window owner) {
    for (int depth = 0; depth < 8; ++depth) {
        const std::vector<Window> parent = WindowList(display, window, "WM_TRANSIENT_FOR", XA_WINDOW);
        if (parent.empty())
            return false;
        if (parent.front() == owner)
            return true;
        window = parent.front();
    }
    return false;
}

}  // namespace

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
    frame.sized = frame.insideWidth == gtk_widget_get_allocated_width(widget) &&
                  frame.insideHeight == gtk_widget_get_allocated_height(widget);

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
        // The property's order is left, right, top, bottom: 1, 1, 24, 2 gives a top edge of 24.
        // Four zeros still count as framed.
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

bool ZyStackedOnTop(GtkWidget* widget) {
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window || !GDK_IS_X11_WINDOW(window))
        return false;
    Display* display = GDK_WINDOW_XDISPLAY(window);
    const Window own = gdk_x11_window_get_xid(window);
    // Bottom to top, as the manager stacks its windows.
    const std::vector<Window> stacking =
        WindowList(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    auto at = std::find(stacking.begin(), stacking.end(), own);
    if (at == stacking.end())
        return false;
    // For the topmost window this range is empty and the answer is true.
    return std::all_of(at + 1, stacking.end(), [&](Window above) { return TransientFor(display, above, own); });
}
