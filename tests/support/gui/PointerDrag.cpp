/*
 * Drives a mouse drag through the display's own input, one step at a time from a timer. The
 * constructor queues the whole gesture up front, and the timer handler then sends a step and holds
 * the next one back until that step's check, if it has one, reports it taken in. The window
 * version builds its checks from an input watch on the source and from the caller's count of
 * drag-overs at the target; the version between two screen points passes no checks and runs on the
 * timer's beat alone. Both block until the step list is used up or the wait gives up.
 */
#include "support/gui/PointerDrag.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/window.h>

#include "support/gui/DisplayInput.h"
#include "support/gui/InputWatch.h"
#include "support/gui/UserInput.h"
#include "support/gui/gtk/PointerGrab.h"

namespace {

// Time between steps: the toolkit compresses motions that arrive together,
// and a list starts its drag only after a few of them.
constexpr int kStepMs = 40;
constexpr int kMoves = 12;
// A step the program has not taken in is sent again after this many ticks.
constexpr int kNudgeTicks = 5;

// Multiplies before dividing, so rounding does not add up and the last step lands exactly on `to`:
// from x 100 to 150 in 12 steps, step 1 gives 100 + 50 * 1 / 12 = 104 and step 12 gives 150.
wxPoint Between(wxPoint from, wxPoint to, int step, int steps) {
    return wxPoint(from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps);
}

}  // namespace

ZyPointerDrag::ZyPointerDrag(std::function<wxPoint()> from, std::function<wxPoint()> to, ZyDragEnd end,
                             ZyDragWaits waits) {
    using namespace ZyDisplayInput;
    Add([from] { MovePointer(from()); }, waits.pointed, true);
    // The press is not nudged: sent again, it would be another press instead of a repeat of this
    // one.
    Add([] { Button(1, true); }, waits.pressed);
    // Each move is taken in once the source handled a motion after it, or
    // the drag has begun and holds the pointer.
    auto movesSeen = std::make_shared<int>(0);
    for (int step = 1; step <= kMoves; ++step) {
        std::function<bool()> moved;
        if (waits.moves)
            moved = [moves = waits.moves, movesSeen] {
                // The moves share one count: if the last move was accepted at 3 motions, this one
                // needs a fourth. Once the pointer is grabbed the source's count may stand still,
                // so the grab alone is enough.
                if (ZyPointerGrabbed() || moves() > *movesSeen) {
                    *movesSeen = moves();
                    return true;
                }
                return false;
            };
        Add([from, to, step] { MovePointer(Between(from(), to(), step, kMoves)); }, moved);
    }
    // Over the target until it saw the drag there, and again after Ctrl, so
    // that it offers the copy before the drop.
    auto oversSeen = std::make_shared<int>(0);
    // Both checks made here share `oversSeen`, so the one after Ctrl needs a new drag-over: if the
    // first passed at 2, the second waits for 3. Without a counter the check is empty and the step
    // is not waited for.
    auto seenOver = [overs = waits.targetOvers, oversSeen]() -> std::function<bool()> {
        if (!overs)
            return {};
        return [overs, oversSeen] {
            if (overs() <= *oversSeen)
                return false;
            *oversSeen = overs();
            return true;
        };
    };
    auto jiggle = std::make_shared<int>(0);
    const auto overTarget = [to, jiggle] {
        // Neighbouring offsets lie one pixel apart, so each send, nudges included, really moves
        // the pointer; a move to where it already stands would give no motion.
        static const wxPoint offsets[] = {wxPoint(1, 0), wxPoint(1, 1), wxPoint(0, 1), wxPoint(0, 0)};
        MovePointer(to() + offsets[(*jiggle)++ % 4]);
    };
    // The first three passes go out on the beat; the fourth waits for the target and is nudged
    // until it answers.
    for (int pass = 0; pass < 4; ++pass)
        Add(overTarget, pass == 3 ? seenOver() : std::function<bool()>(), pass == 3);
    if (end == ZyDragEnd::DropWithCtrl) {
        Add([] { Key(WXK_CONTROL, true); });
        Add(overTarget, seenOver(), true);
    }
    if (end == ZyDragEnd::CancelWithEscape) {
        Add([] { Key(WXK_ESCAPE, true); });
        Add([] { Key(WXK_ESCAPE, false); });
    }
    // The button is still down after Escape too, so it is released at every end. Ctrl goes up
    // after it, because the drop must happen with Ctrl held.
    Add([] { Button(1, false); });
    if (end == ZyDragEnd::DropWithCtrl)
        Add([] { Key(WXK_CONTROL, false); });
    timer_.Bind(wxEVT_TIMER, &ZyPointerDrag::Tick, this);
    timer_.Start(kStepMs);
}

ZyPointerDrag::~ZyPointerDrag() {
    timer_.Stop();
    // A drag given up midway may have left the button or Ctrl down, which would spoil the input
    // that follows.
    if (!Done())
        ZyDisplayInput::ReleaseAll();
}

void ZyPointerDrag::Add(std::function<void()> act, std::function<bool()> taken, bool nudge) {
    steps_.push_back(Step{std::move(act), std::move(taken), nudge});
}

wxString ZyPointerDrag::Progress() const {
    return wxString::Format("%zu of %zu steps sent%s", next_, steps_.size(), waiting_ ? ", the last not taken in" : "");
}

void ZyPointerDrag::Tick(wxTimerEvent&) {
    if (waiting_) {
        // `waiting_` is set after `next_` has moved on, so the step waited for is the one before
        // `next_`.
        const Step& last = steps_[next_ - 1];
        if (!last.taken()) {
            // At 40 ms a tick, an unanswered step is repeated about every 200 ms.
            if (last.nudge && ++ticksWaited_ % kNudgeTicks == 0)
                last.act();
            return;
        }
        // Goes on to send the next step in this same tick.
        waiting_ = false;
    }
    if (next_ >= steps_.size()) {
        timer_.Stop();
        return;
    }
    const Step& step = steps_[next_++];
    step.act();
    waiting_ = static_cast<bool>(step.taken);
    ticksWaited_ = 0;
}

bool ZyDrag(wxWindow* source, wxPoint sourceClient, wxWindow* target, wxPoint targetClient, ZyDragEnd end,
            const std::function<int()>& targetOvers) {
    const wxString step = wxString::Format("drag from %s to %s", source->GetClassInfo()->GetClassName(),
                                           target->GetClassInfo()->GetClassName());
    if (!ZyAwaitInput(step + " (shown)", [&] { return source->IsShownOnScreen() && target->IsShownOnScreen(); }))
        return false;
    ZyKeepClicksApart(source->ClientToScreen(sourceClient));
    // Declared before the drag because the drag's checks refer to it: locals are destroyed in
    // reverse order, so the watch outlives them.
    ZyInputWatch watch(source);
    ZyDragWaits waits;
    waits.pointed = [&watch] { return watch.Count(wxEVT_MOTION) > 0 || watch.Count(wxEVT_ENTER_WINDOW) > 0; };
    waits.pressed = [&watch] { return watch.Count(wxEVT_LEFT_DOWN) > 0; };
    waits.moves = [&watch] { return watch.Count(wxEVT_MOTION); };
    waits.targetOvers = targetOvers;
    ZyPointerDrag drag([source, sourceClient] { return source->ClientToScreen(sourceClient); },
                       [target, targetClient] { return target->ClientToScreen(targetClient); }, end, waits);
    if (ZyAwaitInput(step, [&] { return drag.Done(); }))
        return true;
    ADD_FAILURE() << step.utf8_string() << ": " << drag.Progress().utf8_string();
    return false;
}

bool ZyDragAt(wxPoint from, wxPoint to, ZyDragEnd end) {
    if (!ZyDisplayInput::Available()) {
        ADD_FAILURE() << "the display takes no input";
        return false;
    }
    // Without waits a plain drop takes 19 ticks, about 760 ms: one move to the start, the press,
    // 12 moves, 4 small moves over the target and the release.
    ZyPointerDrag drag([from] { return from; }, [to] { return to; }, end);
    return ZyAwaitInput(wxString::Format("drag from (%d, %d) to (%d, %d)", from.x, from.y, to.x, to.y),
                        [&] { return drag.Done(); });
}
