#include "support/gui/ModalDriver.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include "VLib/gui/forms/VControlText.h"
#include "support/gui/gtk/NativeDialog.h"

namespace {

ZyNativeAnswer NativeAnswerOf(int id) {
    switch (id) {
    case wxID_OK:
        return ZyNativeAnswer::Ok;
    case wxID_YES:
        return ZyNativeAnswer::Yes;
    case wxID_NO:
        return ZyNativeAnswer::No;
    default:
        return ZyNativeAnswer::Cancel;
    }
}

std::vector<const wxDialog*>& DrivenDialogs() {
    static std::vector<const wxDialog*> dialogs;
    return dialogs;
}

// Takes the first dialog shown modally while it is registered: marks it as
// driven, queues the driver into its loop and ends it with Cancel when it is
// still open after the timeout, counted from the driver's return.
class NextModalHook : public wxModalDialogHook {
public:
    NextModalHook(std::function<void(wxDialog&)> drive, long timeoutMs)
        : drive_(std::move(drive)), timeoutMs_(timeoutMs) {
        timeout_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (!dialog_ || !running_)
                return;
            timedOut_ = true;
            ZyAnswerDialog(*dialog_, wxID_CANCEL);
        });
    }
    ~NextModalHook() override { timeout_.Stop(); }

    wxDialog* Dialog() const { return dialog_; }
    bool TimedOut() const { return timedOut_; }

protected:
    int Enter(wxDialog* dialog) override {
        if (dialog_)
            return wxID_NONE;
        dialog_ = dialog;
        DrivenDialogs().push_back(dialog);
        std::weak_ptr<bool> alive = alive_;
        wxTheApp->CallAfter([this, alive] {
            if (alive.expired() || !running_ || !drive_)
                return;
            drive_(*dialog_);
            if (running_)
                timeout_.StartOnce(timeoutMs_);
        });
        running_ = true;
        // On a busy machine the dialog may take longer to come up, and the
        // driver's steps to be taken, than the guard's time: those steps
        // time out on their own, and the guard counts from the driver's end.
        if (!drive_)
            timeout_.StartOnce(timeoutMs_);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        if (dialog != dialog_)
            return;
        running_ = false;
        timeout_.Stop();
        std::vector<const wxDialog*>& dialogs = DrivenDialogs();
        dialogs.erase(std::find(dialogs.begin(), dialogs.end(), dialog));
    }

private:
    std::function<void(wxDialog&)> drive_;
    long timeoutMs_;
    wxTimer timeout_;
    wxDialog* dialog_ = nullptr;
    bool running_ = false;
    bool timedOut_ = false;
    // The queued call outlives the hook when the loop never ran it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

bool ZyDriveNextModal(const std::function<void()>& open, std::function<void(wxDialog&)> drive, long timeoutMs) {
    NextModalHook hook(std::move(drive), timeoutMs);
    hook.Register();
    open();
    hook.Unregister();
    if (hook.TimedOut())
        ADD_FAILURE() << "the driven dialog was still open after " << timeoutMs << " ms and was cancelled";
    return hook.Dialog() != nullptr;
}

bool ZyIsDrivenDialog(const wxDialog* dialog) {
    const std::vector<const wxDialog*>& dialogs = DrivenDialogs();
    return std::find(dialogs.begin(), dialogs.end(), dialog) != dialogs.end();
}

int ZyDriveModal(wxDialog& dialog, std::function<void()> drive, long timeoutMs) {
    DrivenDialogs().push_back(&dialog);
    // The queued call outlives this function when the loop never ran it.
    auto running = std::make_shared<bool>(true);
    bool timedOut = false;
    wxTimer timeout;
    timeout.Bind(wxEVT_TIMER, [&dialog, &timedOut, running](wxTimerEvent&) {
        if (!*running)
            return;
        timedOut = true;
        ZyAnswerDialog(dialog, wxID_CANCEL);
    });
    // The guard counts from the driver's end, as for the next modal dialog.
    if (drive)
        wxTheApp->CallAfter([running, &timeout, timeoutMs, drive = std::move(drive)] {
            if (!*running)
                return;
            drive();
            if (*running)
                timeout.StartOnce(timeoutMs);
        });
    else
        timeout.StartOnce(timeoutMs);
    const int result = dialog.ShowModal();
    timeout.Stop();
    *running = false;
    std::vector<const wxDialog*>& dialogs = DrivenDialogs();
    dialogs.erase(std::find(dialogs.begin(), dialogs.end(), &dialog));
    if (timedOut)
        ADD_FAILURE() << "the driven dialog \"" << dialog.GetTitle().utf8_string() << "\" was still open after "
                      << timeoutMs << " ms and was cancelled";
    return result;
}

void ZyAnswerDialog(wxDialog& dialog, int id) {
    // A message box runs in GTK's loop, which knows nothing of EndModal.
    if (dialog.IsModal())
        dialog.EndModal(id);
    else
        ZyAnswerNativeDialog(static_cast<_GtkWidget*>(dialog.GetHandle()), NativeAnswerOf(id));
}

void ZyClickButton(wxWindow* root, int id) {
    wxWindow* button = VFindControl(root, id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}
