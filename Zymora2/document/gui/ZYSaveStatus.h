#pragma once

#include <functional>
#include <memory>

#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/timer.h>

class ZYDocument;

// The windows' side of saving in the background: while a save is pending it
// takes the document's next steps every few milliseconds (the window answers
// in between), and a save that runs for more than a second shows in a status
// line how far it is until it ends. Autosave's failures are reported as a
// timed background step, Save now's as before.
class ZYSaveStatus : public wxTimer {
public:
    using ShowText = std::function<void(const wxString& text)>;
    ZYSaveStatus(ZYDocument& document, ShowText show);
    ~ZYSaveStatus() override;
    ZYSaveStatus(const ZYSaveStatus&) = delete;
    ZYSaveStatus& operator=(const ZYSaveStatus&) = delete;

    // Starts following a save that began since the last look; cheap when none runs.
    void Watch();
    // Takes the steps until no table is pending, then calls `ended` from the
    // event loop, never from the timer: what it reports is shown as the
    // program's own message. The status line keeps the last text shown.
    void FollowUntilEnded(std::function<void()> ended);
    void Notify() override;

    // What the status line says while tables are written, for the table and
    // the share written.
    static wxString ProgressText(const wxString& table, int percent);

private:
    void ShowProgress();

    ZYDocument& document_;
    ShowText show_;
    wxLongLong startedMs_ = 0;
    bool shown_ = false;
    std::function<void()> ended_;
    // Posted reports find out through it whether this object still lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
