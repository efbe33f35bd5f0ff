#pragma once

#include <functional>

class wxDialog;
class wxWindow;

// Shows a dialog in a real modal loop and runs `drive` inside that loop, to
// act on it the way a user would and end it. A dialog still open
// `timeoutMs` after `drive` returned is ended with Cancel and fails the
// test; until then the steps of `drive` time out on their own. Answers the
// dialog's
// ShowModal result. Dialogs that the driven one opens are still caught or
// answered by wxTEST_DIALOG.
int ZyDriveModal(wxDialog& dialog, std::function<void()> drive, long timeoutMs = 10000);

// For dialogs that the code under test makes and shows itself: runs `open`,
// and drives the first dialog shown modally meanwhile as ZyDriveModal does,
// `drive` getting that dialog inside its loop. Answers whether a dialog was
// shown.
bool ZyDriveNextModal(const std::function<void()>& open, std::function<void(wxDialog&)> drive, long timeoutMs = 10000);

// Whether the dialog is being driven, so that the catchers of modal dialogs let it run.
bool ZyIsDrivenDialog(const wxDialog* dialog);

// Ends a dialog in its modal loop with that id (wxID_OK, wxID_YES, wxID_NO,
// wxID_CANCEL), also a message box, which runs in GTK's loop rather than
// the toolkit's.
void ZyAnswerDialog(wxDialog& dialog, int id);

// Presses the button of that id inside the window as a click does (its
// button event); fails the test when there is none.
void ZyClickButton(wxWindow* root, int id);
