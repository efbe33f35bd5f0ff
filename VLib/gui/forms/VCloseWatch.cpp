#include "VLib/gui/forms/VCloseWatch.h"

#include <utility>
#include <vector>

#include <wx/event.h>
#include <wx/window.h>

namespace {

// Sees every close before the closing window's own handlers; it is in the
// toolkit's filter list only while something is watched.
class CloseFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_CLOSE_WINDOW)
            return Event_Skip;
        auto& close = static_cast<wxCloseEvent&>(event);
        const wxObject* closing = close.GetEventObject();
        // A watcher may go away while another answers.
        const std::vector<std::pair<wxWindow*, VCloseWatch::Answer>> asked = watched;
        bool allowed = true;
        for (const auto& [window, answer] : asked) {
            if (!IsWatched(window) || (closing != window && closing != wxGetTopLevelParent(window)))
                continue;
            if (!answer(close.CanVeto()) && close.CanVeto()) {
                allowed = false;
                break;
            }
        }
        if (allowed)
            return Event_Skip;
        close.Veto();
        return Event_Processed;
    }

    bool IsWatched(const wxWindow* window) const {
        for (const auto& entry : watched)
            if (entry.first == window)
                return true;
        return false;
    }

    std::vector<std::pair<wxWindow*, VCloseWatch::Answer>> watched;
};

// Never deleted: the toolkit's filter list may still name it at exit.
CloseFilter& Filter() {
    static auto* filter = new CloseFilter;
    return *filter;
}

}  // namespace

void VCloseWatch::Watch(wxWindow* window, Answer answer) {
    if (!window || !answer)
        return;
    CloseFilter& filter = Filter();
    Forget(window);
    if (filter.watched.empty())
        wxEvtHandler::AddFilter(&filter);
    filter.watched.emplace_back(window, std::move(answer));
}

void VCloseWatch::Forget(wxWindow* window) {
    CloseFilter& filter = Filter();
    const size_t before = filter.watched.size();
    for (auto it = filter.watched.begin(); it != filter.watched.end();)
        it = it->first == window ? filter.watched.erase(it) : it + 1;
    if (before > 0 && filter.watched.empty())
        wxEvtHandler::RemoveFilter(&filter);
}
