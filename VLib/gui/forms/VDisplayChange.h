#pragma once

#include <functional>

// Runs a change of how values are shown (display units, decimals, number
// conventions) so that no control is ever read in a form it was not shown
// in: every form shown on screen first stores its controls into its record,
// then the change runs, then every form shows its record again. Forms that
// are hidden stored their controls when they were hidden.
void VChangeDisplay(const std::function<void()>& change);
