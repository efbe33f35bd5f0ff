/*
 * Asks the X server for the root window's children and keeps the rectangles of those that are
 * override-redirect and viewable; the count is the size of that list. Without a display the list
 * is empty and the count 0.
 */
#include "support/gui/ScreenPopups.h"

#include <X11/Xlib.h>

int ZyShownPopupCount() { return static_cast<int>(ZyShownPopupRects().size()); }

std::vector<wxRect> ZyShownPopupRects() {
    std::vector<wxRect> shown;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return shown;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.override_redirect &&
                attributes.map_state == IsViewable)
                shown.emplace_back(attributes.x, attributes.y, attributes.width, attributes.height);
        }
    }
    // Xlib allocates the list of children, and the caller has to free it.
    if (children)
        XFree(children);
    XCloseDisplay(display);
    return shown;
}
