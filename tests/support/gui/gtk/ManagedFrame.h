#pragma once

// The toolkit's widget type (wxWindow::GetHandle() answers one).
struct _GtkWidget;

// What the window manager has done with a top-level widget's window, as far
// as the toolkit has seen it: whether it is mapped (its map event handled),
// where its own window (inside the manager's frame) lies on screen and its
// size, and that frame (_NET_FRAME_EXTENTS), if the manager has drawn one yet.
// `sized` is true once that window has the size the toolkit laid it out at:
// the manager may frame and map a window before it grants its size.
struct ZyManagedFrame {
    bool mapped = false;
    bool sized = false;
    int insideX = 0;
    int insideY = 0;
    int insideWidth = 0;
    int insideHeight = 0;
    bool framed = false;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};
ZyManagedFrame ZyManagedFrameOf(_GtkWidget* widget);

// True when no other window the manager keeps lies above the top-level
// widget's window, other than its own dialogs (windows transient for it).
// Raising a window is a request the manager grants later.
bool ZyStackedOnTop(_GtkWidget* widget);
