#pragma once

#include <functional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/timer.h>

#include "support/gui/UserInput.h"

// What a drag waits for between its steps, where the caller can tell; a
// wait left empty is a short fixed pause instead.
struct ZyDragWaits {
    std::function<bool()> pointed;     // the source saw the pointer arrive
    std::function<bool()> pressed;     // the source saw the press
    std::function<int()> moves;        // motions the source handled so far
    std::function<int()> targetOvers;  // times the drop target saw the drag over it
};

// The steps of a drag sent one by one from a timer: once the drag starts,
// the toolkit runs a loop of its own inside the motion handler that started
// it, until the drop or the cancel, and the timer runs inside that loop.
// Each step waits until the program took in the one before, as a hand
// follows what it sees. The points are asked for when their step comes, so
// a window placed meanwhile is still hit.
class ZyPointerDrag {
public:
    ZyPointerDrag(std::function<wxPoint()> from, std::function<wxPoint()> to, ZyDragEnd end,
                  ZyDragWaits waits = ZyDragWaits());
    ~ZyPointerDrag();
    ZyPointerDrag(const ZyPointerDrag&) = delete;
    ZyPointerDrag& operator=(const ZyPointerDrag&) = delete;

    // Every step was sent.
    bool Done() const { return next_ >= steps_.size() && !waiting_; }
    // Where a drag that stalled stands, for its failure message.
    wxString Progress() const;

private:
    struct Step {
        std::function<void()> act;
        std::function<bool()> taken;  // the program took the step in; empty: at once
        bool nudge = false;           // sent again while the program has not taken it in
    };

    void Add(std::function<void()> act, std::function<bool()> taken = {}, bool nudge = false);
    void Tick(wxTimerEvent& event);

    std::vector<Step> steps_;
    size_t next_ = 0;
    bool waiting_ = false;
    int ticksWaited_ = 0;
    wxTimer timer_;
};
