/*
 * Drives background saves from a short timer and shows their progress. Each tick takes a step,
 * reports what has finished and then looks at the progress, which either updates the status text
 * or ends the timer. Watch starts this for a save already pending, FollowUntilEnded also promises
 * a callback at the end.
 */
#include "Zymora2/document/gui/ZYSaveStatus.h"

#include <algorithm>
#include <utility>

#include <wx/app.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/gui/boxes/VGuiErrorSink.h"
#include "Zymora2/document/ZYDocument.h"

namespace {

// The pause between two steps of a save, in which the window answers.
constexpr int kStepGapMilliseconds = 20;
// A save shorter than this shows nothing.
constexpr int kQuietMilliseconds = 1000;

}  // namespace

ZYSaveStatus::ZYSaveStatus(ZYDocument& document, ShowText show) : document_(document), show_(std::move(show)) {
    document_.Storage().Saves().SetSavesInBackground(true);
}

ZYSaveStatus::~ZYSaveStatus() {
    Stop();
    // What is still pending is finished by whoever ends the document's use.
    document_.Storage().Saves().SetSavesInBackground(false);
}

void ZYSaveStatus::Watch() {
    // A running timer keeps its start time, so repeated calls do not push the quiet second further
    // away.
    if (IsRunning() || !document_.Storage().Saves().SavesPending())
        return;
    startedMs_ = wxGetLocalTimeMillis();
    Start(kStepGapMilliseconds);
}

// Starts the timer even with nothing pending: the first tick then finds no writing and posts
// `ended`, so the caller is still called back. A second call replaces the callback of the first.
void ZYSaveStatus::FollowUntilEnded(std::function<void()> ended) {
    ended_ = std::move(ended);
    if (IsRunning())
        return;
    startedMs_ = wxGetLocalTimeMillis();
    Start(kStepGapMilliseconds);
}

void ZYSaveStatus::Notify() {
    // The step comes first, so that a save it completes is reported and seen by ShowProgress in
    // this same tick.
    document_.Storage().Saves().ContinueSaves();
    {
        VTimedStepGuard background;
        document_.Storage().Saves().ReportFinishedSaves(true);
    }
    // Save now reports as it always did, from the event loop rather than a timer.
    const std::weak_ptr<bool> alive = alive_;
    if (wxTheApp)
        wxTheApp->CallAfter([alive, this] {
            if (alive.lock())
                document_.Storage().Saves().ReportFinishedSaves(false);
        });
    ShowProgress();
}

void ZYSaveStatus::ShowProgress() {
    const ZYSaveProgress progress = document_.Storage().Saves().SaveProgress();
    if (!progress.writing) {
        Stop();
        if (ended_) {
            // The posted call may run after this object is gone; the weak pointer then no longer
            // locks and `ended` is dropped.
            const std::weak_ptr<bool> alive = alive_;
            if (wxTheApp)
                wxTheApp->CallAfter([alive, ended = std::move(ended_)] {
                    if (alive.lock())
                        ended();
                });
            // A moved-from function has no specified content, so it is cleared to keep the next
            // save's end from calling it.
            ended_ = nullptr;
            return;
        }
        if (shown_ && show_)
            show_(wxString());
        shown_ = false;
        return;
    }
    if ((wxGetLocalTimeMillis() - startedMs_) < kQuietMilliseconds || !show_)
        return;
    // 450 of 1800 gives 25; a total of 0 gives 0, and a count beyond the total stays at 100.
    const int percent =
        progress.total > 0 ? static_cast<int>(std::min<int64_t>(100, progress.done * 100 / progress.total)) : 0;
    const wxString table = progress.listId ? KData(&document_.m_db, progress.listId).TGetName() : wxString();
    show_(ProgressText(table, percent));
    shown_ = true;
}

wxString ZYSaveStatus::ProgressText(const wxString& table, int percent) {
    if (table.empty())
        return wxString::Format(VTranslate(wxString::FromUTF8("Saving\u2026 %d%%")), percent);
    return wxString::Format(VTranslate(wxString::FromUTF8("Saving %s\u2026 %d%%")), table, percent);
}
