#pragma once

#include <vector>

// The widget that holds the keyboard focus in a top-level window (the
// toolkit's handle of a wxTopLevelWindow, a GTK window) and its ancestors,
// innermost first; empty when none holds it.
std::vector<void*> ZyFocusWidgetPath(void* windowWidget);
