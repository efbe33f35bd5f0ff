#include "support/gui/ScreenPopups.h"

#include <X11/Xlib.h>

int ZyShownPopupCount() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    int shown = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.override_redirect &&
                attributes.map_state == IsViewable)
                ++shown;
        }
    }
    if (children)
        XFree(children);
    XCloseDisplay(display);
    return shown;
}
