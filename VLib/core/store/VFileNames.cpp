/*
 * Turns a title into a file name character by character, with a fallback for unusable results.
 */
#include "VLib/core/store/VFileNames.h"

namespace {

bool FitsAFileName(wxUniChar c) {
    const wxUniChar::value_type code = c.GetValue();
    if (code < 0x20 || code == 0x7f)
        return false;
    return wxString("/\\:*?\"<>|").Find(c) == wxNOT_FOUND;
}

}  // namespace

wxString VFileNameFromTitle(const wxString& title, const wxString& fallback) {
    wxString name;
    for (const wxUniChar c : title)
        name += FitsAFileName(c) ? c : wxUniChar('_');
    // Trimming follows replacement, so a tab at the end is already "_" and stays.
    name.Trim(true).Trim(false);
    if (name.empty() || name == "." || name == "..")
        return fallback;
    return name;
}
