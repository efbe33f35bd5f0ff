#pragma once

#include <functional>
#include <map>

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/string.h>

class wxWindow;

// The events that one helper's input brings, counted as the program
// processes them (an event filter: it sees every event before any handler).
// Window events count when they reach the watched window or one of its
// descendants (any window when none is watched); commands count by id.
class ZyInputWatch : public wxEventFilter {
public:
    explicit ZyInputWatch(const wxWindow* within = nullptr);
    ~ZyInputWatch() override;
    ZyInputWatch(const ZyInputWatch&) = delete;
    ZyInputWatch& operator=(const ZyInputWatch&) = delete;

    int Count(wxEventType type) const;
    // Key presses other than modifier keys (each press counted once).
    int KeyPresses() const { return keyPresses_; }
    // Menu commands and button clicks of that id.
    int Commands(int id) const;

    int FilterEvent(wxEvent& event) override;

private:
    bool Within(const wxEvent& event) const;

    const wxWindow* within_;
    std::map<wxEventType, int> counts_;
    std::map<int, int> commands_;
    int keyPresses_ = 0;
};

// The helpers' time-out in milliseconds.
long ZyInputTimeout();
void ZySetInputTimeout(long milliseconds);

// Pumps until the condition holds, then runs what the input queued. When the
// time is up a watchdog, which fires inside any loop the input opened,
// saves the screen named after the step, lets go of held buttons and keys
// and presses Escape; the test then fails.
bool ZyAwaitInput(const wxString& step, const std::function<bool()>& condition);
