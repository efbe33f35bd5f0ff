/*
 * Decides what becomes of a modal dialog that a test brings up. The hook of a running
 * wxTEST_DIALOG block checks the dialog against its expectations, and the catcher reads the shared
 * block count to stay out of its way. Both hooks first let driven dialogs and answered print
 * dialogs through.
 */
#include "support/gui/DialogExpectations.h"

#include <gtest/gtest.h>
#include <wx/printdlg.h>

#include "support/gui/ModalDriver.h"

namespace {

// A count and not a flag, so that an inner block's end (2 to 1) leaves the outer one active.
int activeExpectationBlocks = 0;
int answeredPrintDialogs = 0;

wxString Describe(wxDialog* dialog) {
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        return wxString::Format("message box \"%s\": \"%s\"", box->GetCaption(), box->GetMessage());
    return wxString::Format("%s \"%s\"", dialog->GetClassInfo()->GetClassName(), dialog->GetTitle());
}

}  // namespace

ZyDialogExpectations::ZyDialogExpectations(const char* file, int line, const char* function)
    : wxTestingModalHook(file, line, function), file_(file), line_(line) {
    ++activeExpectationBlocks;
}

ZyDialogExpectations::~ZyDialogExpectations() { --activeExpectationBlocks; }

bool ZyDialogExpectations::Active() { return activeExpectationBlocks > 0; }

ZyAnsweredPrintDialog::ZyAnsweredPrintDialog() { ++answeredPrintDialogs; }

ZyAnsweredPrintDialog::~ZyAnsweredPrintDialog() { --answeredPrintDialogs; }

bool ZyAnsweredPrintDialog::Answers(wxDialog* dialog) {
    return answeredPrintDialogs > 0 && dynamic_cast<wxPrintDialogBase*>(dialog) != nullptr;
}

int ZyDialogExpectations::Enter(wxDialog* dialog) {
    // Asked before the base class, so a dialog that runs for real uses up no expectation.
    if (ZyIsDrivenDialog(dialog) || ZyAnsweredPrintDialog::Answers(dialog))
        return wxID_NONE;  // runs for real
    const int answer = wxTestingModalHook::Enter(dialog);
    // The failure is reported; never let the dialog wait for a user.
    return answer == wxID_NONE ? wxID_CANCEL : answer;
}

void ZyDialogExpectations::ReportFailure(const wxString& message) {
    ADD_FAILURE_AT(file_, line_) << message.utf8_string();
}

int ZyUnexpectedDialogCatcher::Enter(wxDialog* dialog) {
    if (ZyDialogExpectations::Active() || ZyIsDrivenDialog(dialog) || ZyAnsweredPrintDialog::Answers(dialog))
        return wxID_NONE;  // the wxTEST_DIALOG block decides, a driver runs it, or the test answered it
    ADD_FAILURE() << "unexpected modal dialog: " << Describe(dialog).utf8_string();
    return wxID_CANCEL;
}

ZyExpectMessageBox::ZyExpectMessageBox(int answer, ZyMessageBoxSeen& seen, std::function<void()> whileShown)
    : answer_(answer), seen_(&seen), whileShown_(std::move(whileShown)) {}

// Writes through a pointer to the caller's record, which must therefore outlive the expectation.
int ZyExpectMessageBox::OnInvoked(wxMessageDialog* dialog) const {
    ++seen_->count;
    seen_->message = dialog->GetMessage();
    seen_->caption = dialog->GetCaption();
    seen_->style = dialog->GetMessageDialogStyle();
    seen_->okLabel = dialog->GetOKLabel();
    seen_->cancelLabel = dialog->GetCancelLabel();
    seen_->yesLabel = dialog->GetYesLabel();
    seen_->noLabel = dialog->GetNoLabel();
    // Runs after the record is filled, so the callback can already read what the box showed.
    if (whileShown_)
        whileShown_();
    return answer_;
}
