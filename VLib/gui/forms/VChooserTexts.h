#pragma once

#include <wx/string.h>

// The texts of the search control above a record chooser, process-wide: the
// library's English ones until the application stores its own at start-up.
// The id is kept for whoever stored the texts.
struct VChooserSearchTexts {
    wxString label;
    wxString tooltip;
    wxString clear;
    int id = 0;
};

VChooserSearchTexts& VChooserTexts();
