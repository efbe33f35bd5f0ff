#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Breaks the text into lines of about `width` characters for tooltips: when a
// line grows past the width, the last blank or tab on it becomes a line feed.
// Carriage returns are dropped. With `maxLines` above 0 the text is cut once
// that many line breaks have been counted; a line without a blank counts a new
// line for every character past the width, so under a limit it ends soon after.
void VWordWrap(wxString& text, int width, int maxLines);

// Clears `pieces` and fills it with the pieces of the text between separators.
// Every separator ends a piece, empty ones included; the text after the last
// separator is a piece only when it is not empty. Answers the number of pieces.
int VSplitString(const wxString& text, wxUniChar separator, wxArrayString& pieces);
