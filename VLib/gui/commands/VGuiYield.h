#pragma once

// The GUI's yield of long data operations (VYieldForProgress): windows
// repaint and follow size changes meanwhile, while the user's input and the
// queued events (commands, CallAfter) wait until the operation has ended, so
// that no command can change the lists being walked. The toolkit still runs
// timers: a timed step must not start while a data operation runs. A yield
// inside a yield does nothing.
void VYieldToWindows();

// Installs VYieldToWindows as the process's yield function (at start-up).
void VInstallGuiYield();
