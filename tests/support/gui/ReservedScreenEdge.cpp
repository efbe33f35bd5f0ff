/*
 * Opens its own connection to the X server, puts a window as wide as the screen along the bottom
 * edge and marks it as a dock that reserves its height. The destructor destroys the window and
 * closes the connection. Without a display both do nothing.
 */
#include "support/gui/ReservedScreenEdge.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

ZyReservedScreenBottom::ZyReservedScreenBottom(int height) {
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        return;
    const int screen = DefaultScreen(display_);
    const int width = DisplayWidth(display_, screen);
    const int bottom = DisplayHeight(display_, screen);
    window_ =
        XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, bottom - height, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, 0, BlackPixel(display_, screen));
    // Xlib takes properties of format 32 as arrays of long, also where long has 64 bits, so the
    // Atom and the strut values are passed in that type.
    const Atom dock = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom; then the start and end of each along its edge.
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    // The older property holds just the first four values, the widths without their start and end.
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(display_, window_);
    // Nothing else here sends the buffered requests, so they are flushed now.
    XFlush(display_);
}

ZyReservedScreenBottom::~ZyReservedScreenBottom() {
    if (!display_)
        return;
    if (window_)
        XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}
