/*
 * Runs the document's autosave from a repeating timer. Restart arms it from the options, Notify
 * stops it, takes one step and arms it again, and the document reaches Restart through the hook
 * set in the constructor.
 */
#include "Zymora2/document/gui/ZYAutosaveTimer.h"

#include <algorithm>
#include <limits>

#include <wx/evtloop.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/boxes/VGuiErrorSink.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"

namespace {

constexpr int kMillisecondsPerMinute = 60000;

}  // namespace

ZYAutosaveTimer::ZYAutosaveTimer(ZYDocument& document) : document_(document) {
    document_.SetSaveTimerReset([this] { Restart(); });
    Restart();
}

// The hook holds a pointer to this object, so it is withdrawn before the timer goes.
ZYAutosaveTimer::~ZYAutosaveTimer() {
    document_.SetSaveTimerReset({});
    Stop();
}

void ZYAutosaveTimer::Restart() {
    Stop();
    const int minutes = VOptionInt(OPT_AUTOSAVE_MINUTES);
    if (VOptionInt(OPT_AUTOSAVE) == 0 || minutes <= 0)
        return;
    // Widened before multiplying: 40000 minutes make 2400000000 ms, above the int limit of
    // 2147483647, and are clamped to it.
    const long long milliseconds = static_cast<long long>(minutes) * kMillisecondsPerMinute;
    Start(static_cast<int>(std::min<long long>(milliseconds, std::numeric_limits<int>::max())), wxTIMER_CONTINUOUS);
}

void ZYAutosaveTimer::Notify() {
    if (VOptionInt(OPT_AUTOSAVE) == 0) {
        Stop();
        return;
    }
    // Inside a long data step's yield the lists are being walked: the next tick takes the step.
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (saving_ || (loop && loop->IsYielding()))
        return;
    Stop();
    // Turns away a firing if Restart arms the timer during the step.
    saving_ = true;
    {
        VTimedStepGuard backgroundStep;
        document_.Storage().Autosave();
    }
    saving_ = false;
    Restart();
}
