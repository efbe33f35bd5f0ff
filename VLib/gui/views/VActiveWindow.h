#pragma once

#include <functional>

class wxWindow;

// Whether a top-level window is the active one, asked by the update passes
// that only the window in front runs. A display without a window manager
// activates no window, so tests give the answer.
bool VIsActiveWindow(const wxWindow* topLevel);

using VActiveWindowTest = std::function<bool(const wxWindow*)>;
// Replaces the answer; an empty test restores the toolkit's. Answers the previous test.
VActiveWindowTest VSetActiveWindowTest(VActiveWindowTest test);
