#pragma once

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/stopwatch.h>
#include <wx/string.h>
#include <wx/timer.h>

class wxMenu;

// Chooses an entry of the next menu that opens (a pop-up menu, or a menu of
// the menu bar) with the menu's own keys while it is open: Down until the
// entry is highlighted, Right into the submenu that holds it, then Return.
// A pop-up menu runs its own loop inside the handler of the click that
// opened it, so the keys are sent from a timer, which runs inside that loop.
// Id 0 closes the menu with Escape instead. A menu that opens after the
// choice was made (one click, two menus) is closed too, and the choice fails.
class ZyMenuChoice : public wxEventFilter {
public:
    explicit ZyMenuChoice(int id);
    ~ZyMenuChoice() override;
    ZyMenuChoice(const ZyMenuChoice&) = delete;
    ZyMenuChoice& operator=(const ZyMenuChoice&) = delete;

    bool Opened() const { return menu_ != nullptr; }
    // The entry's command arrived, the menu was closed, or the choice failed.
    bool Done() const { return done_; }
    // Why the entry could not be chosen; empty when it was (or no menu opened).
    const wxString& Failure() const { return failure_; }

    int FilterEvent(wxEvent& event) override;

private:
    void Step(wxTimerEvent& event);
    void Press(int keyCode);
    void Fail(const wxString& why);

    int id_;
    wxMenu* menu_ = nullptr;  // the outermost menu that opened
    int highlighted_ = 0;
    int highlights_ = 0;         // highlight events so far
    int highlightsAtPress_ = 0;  // ... when the last key went out
    int presses_ = 0;
    bool returnPressed_ = false;
    bool done_ = false;
    bool openedAgain_ = false;  // a menu opened once the choice was done
    wxString failure_;
    wxStopWatch sincePress_;
    wxTimer timer_;
};
