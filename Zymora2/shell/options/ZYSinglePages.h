#pragma once

// The getting-started, About and recipe-sharing login pages of the Options
// dialog: their layouts and the commands of their buttons and links.

#include <wx/string.h>

class KSchema;

// Attaches them to the forms of the dialog's record (Opts).
void RegisterSinglePageForms(KSchema& opts);

// The About page's version line, of the program's one version constant.
wxString AboutVersionLine();
