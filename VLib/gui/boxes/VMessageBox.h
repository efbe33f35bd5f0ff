#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include "VLib/core/services/VError.h"

class WXDLLIMPEXP_FWD_CORE wxWindow;

// Every message box of the program: the toolkit's modal message box with its
// button labels passed through VTranslate ("Ok", "Cancel", "Yes", "No"), or
// the labels the prompt gives. Without an icon bit in the style it shows the
// question icon when the box has a Yes button and the information icon
// otherwise. Answers the answer bit of the button pressed (wxOK, wxCANCEL,
// wxYES or wxNO); a box closed any other way answers wxCANCEL.
int VMessageBox(const VMessagePrompt& prompt);
int VMessageBox(const wxString& message, const wxString& caption, long style = wxOK, wxWindow* parent = nullptr);
