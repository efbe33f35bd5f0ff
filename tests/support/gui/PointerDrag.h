#pragma once

#include <functional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/timer.h>

#include "support/gui/UserInput.h"

// The steps of a drag sent one by one from a timer: once the drag starts,
// the toolkit runs a loop of its own inside the motion handler that started
// it, until the drop or the cancel, and the timer runs inside that loop.
// The points are asked for when their step comes, so a window placed
// meanwhile is still hit.
class ZyPointerDrag {
public:
    ZyPointerDrag(std::function<wxPoint()> from, std::function<wxPoint()> to, ZyDragEnd end);
    ~ZyPointerDrag();
    ZyPointerDrag(const ZyPointerDrag&) = delete;
    ZyPointerDrag& operator=(const ZyPointerDrag&) = delete;

    // Every step was sent.
    bool Done() const { return next_ >= steps_.size(); }

private:
    void Step(wxTimerEvent& event);

    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
    wxTimer timer_;
};
