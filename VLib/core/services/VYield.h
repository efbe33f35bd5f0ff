#pragma once

#include <functional>

// Long data operations (merging and removing list contents) call
// VYieldForProgress between steps so that windows can repaint. The core cannot
// process events itself: the GUI installs a function that does, one that must
// not let the user start commands meanwhile (the lists being walked must not
// change). With none installed, yielding does nothing.

using VYieldFunction = std::function<void()>;

// Installs a function (an empty one removes it) and answers the previous one.
// Main thread only.
VYieldFunction VSetYieldFunction(VYieldFunction function);

void VYieldForProgress();
