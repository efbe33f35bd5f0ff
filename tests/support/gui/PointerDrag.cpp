#include "support/gui/PointerDrag.h"

#include <gtest/gtest.h>
#include <wx/window.h>

#include "support/gui/DisplayInput.h"
#include "support/gui/InputWatch.h"

namespace {

// Time between steps: the toolkit compresses motions that arrive together,
// and a list starts its drag only after a few of them.
constexpr int kStepMs = 40;
constexpr int kMoves = 12;

wxPoint Between(wxPoint from, wxPoint to, int step, int steps) {
    return wxPoint(from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps);
}

}  // namespace

ZyPointerDrag::ZyPointerDrag(std::function<wxPoint()> from, std::function<wxPoint()> to, ZyDragEnd end) {
    using namespace ZyDisplayInput;
    steps_.push_back([from] { MovePointer(from()); });
    steps_.push_back([] { Button(1, true); });
    for (int step = 1; step <= kMoves; ++step)
        steps_.push_back([from, to, step] { MovePointer(Between(from(), to(), step, kMoves)); });
    // Over the target a while, so that it sees the drag pass over it.
    for (const wxPoint offset : {wxPoint(1, 0), wxPoint(1, 1), wxPoint(0, 1), wxPoint(0, 0)})
        steps_.push_back([to, offset] { MovePointer(to() + offset); });
    if (end == ZyDragEnd::DropWithCtrl) {
        steps_.push_back([] { Key(WXK_CONTROL, true); });
        steps_.push_back([to] { MovePointer(to() + wxPoint(1, 0)); });
        steps_.push_back([to] { MovePointer(to()); });
    }
    if (end == ZyDragEnd::CancelWithEscape) {
        steps_.push_back([] { Key(WXK_ESCAPE, true); });
        steps_.push_back([] { Key(WXK_ESCAPE, false); });
    }
    steps_.push_back([] { Button(1, false); });
    if (end == ZyDragEnd::DropWithCtrl)
        steps_.push_back([] { Key(WXK_CONTROL, false); });
    timer_.Bind(wxEVT_TIMER, &ZyPointerDrag::Step, this);
    timer_.Start(kStepMs);
}

ZyPointerDrag::~ZyPointerDrag() {
    timer_.Stop();
    if (!Done())
        ZyDisplayInput::ReleaseAll();
}

void ZyPointerDrag::Step(wxTimerEvent&) {
    if (Done()) {
        timer_.Stop();
        return;
    }
    steps_[next_++]();
}

bool ZyDrag(wxWindow* source, wxPoint sourceClient, wxWindow* target, wxPoint targetClient, ZyDragEnd end) {
    const wxString step = wxString::Format("drag from %s to %s", source->GetClassInfo()->GetClassName(),
                                           target->GetClassInfo()->GetClassName());
    if (!ZyAwaitInput(step + " (shown)", [&] { return source->IsShownOnScreen() && target->IsShownOnScreen(); }))
        return false;
    ZyInputWatch watch(source);
    ZyPointerDrag drag([source, sourceClient] { return source->ClientToScreen(sourceClient); },
                       [target, targetClient] { return target->ClientToScreen(targetClient); }, end);
    return ZyAwaitInput(step, [&] { return drag.Done() && watch.Count(wxEVT_LEFT_DOWN) > 0; });
}

bool ZyDragAt(wxPoint from, wxPoint to, ZyDragEnd end) {
    if (!ZyDisplayInput::Available()) {
        ADD_FAILURE() << "the display takes no input";
        return false;
    }
    ZyPointerDrag drag([from] { return from; }, [to] { return to; }, end);
    return ZyAwaitInput(wxString::Format("drag from (%d, %d) to (%d, %d)", from.x, from.y, to.x, to.y),
                        [&] { return drag.Done(); });
}
