#pragma once

// Modal dialogs in GUI tests. Inside wxTEST_DIALOG(code, expectations...) the
// listed dialogs are answered in order without being shown. A dialog that no
// expectation awaits, inside such a block or anywhere else, fails the running
// test and is ended with Cancel at once instead of waiting for a user. A
// dialog that ZyDriveModal (ModalDriver.h) shows runs for real.

#include <functional>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

class ZyDialogExpectations;
#define wxTEST_DIALOG_HOOK_CLASS ZyDialogExpectations
#include <wx/testing.h>

// The hook behind wxTEST_DIALOG: reports through GoogleTest at the block's place.
class ZyDialogExpectations : public wxTestingModalHook {
public:
    ZyDialogExpectations(const char* file, int line, const char* function);
    ~ZyDialogExpectations() override;

    // Whether a wxTEST_DIALOG block is running.
    static bool Active();

protected:
    int Enter(wxDialog* dialog) override;
    void ReportFailure(const wxString& message) override;

private:
    const char* file_;
    int line_;
};

// While it lives, the toolkit's print dialog, which GTK's printing passes
// through the modal hook even when it shows nothing, goes ahead: the test
// answers it in the user's place (PdfPrinting).
class ZyAnsweredPrintDialog {
public:
    ZyAnsweredPrintDialog();
    ~ZyAnsweredPrintDialog();
    ZyAnsweredPrintDialog(const ZyAnsweredPrintDialog&) = delete;
    ZyAnsweredPrintDialog& operator=(const ZyAnsweredPrintDialog&) = delete;

    static bool Answers(wxDialog* dialog);
};

// Registered for the whole GUI test run: fails any modal dialog shown outside
// a wxTEST_DIALOG block.
class ZyUnexpectedDialogCatcher : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override;
};

// What a message box showed when it was answered.
struct ZyMessageBoxSeen {
    int count = 0;
    wxString message;
    wxString caption;
    long style = 0;
    wxString okLabel;
    wxString cancelLabel;
    wxString yesLabel;
    wxString noLabel;
};

// Expects a message box: records what it shows, runs `whileShown` (when given)
// as if the box were up, and answers with a button id (wxID_OK, wxID_NO...).
class ZyExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ZyExpectMessageBox> {
public:
    ZyExpectMessageBox(int answer, ZyMessageBoxSeen& seen, std::function<void()> whileShown = {});

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    int answer_;
    ZyMessageBoxSeen* seen_;
    std::function<void()> whileShown_;
};
