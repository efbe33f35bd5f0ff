#pragma once

// After a change of colour scheme: every themed window of every top-level
// window takes its style's colours again, the children that inherited its
// text colour with it, and all are painted anew. Windows made before the
// change would otherwise keep the old scheme's colours until restarted.
void VApplyThemeToAllWindows();
