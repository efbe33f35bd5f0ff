#pragma once

#include <functional>

class wxWindow;

// Lets a window below a top-level window have its say when that window
// closes, whichever top-level window holds it at that moment: a form moved
// into a modal dialog and back is asked by the window it is in when the
// close comes, and nothing refers to a top-level window after it is gone.
// The answer is whether the close may go on; a vetoable close that any
// watcher refuses is vetoed.
class VCloseWatch {
public:
    using Answer = std::function<bool(bool canVeto)>;

    // Asks `answer` at every close of the window's top-level window (or of
    // the window itself) until Forget.
    static void Watch(wxWindow* window, Answer answer);
    static void Forget(wxWindow* window);
};
