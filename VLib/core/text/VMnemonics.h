#pragma once

#include <vector>

#include <wx/string.h>

// Keyboard mnemonics of a menu's labels ("&File"): a label that already marks
// a letter keeps it; every other label gets the first free letter that starts
// one of its words, else its first free letter or digit, so that no two labels
// of one menu answer to the same key (case ignored). A "&" that marks nothing
// is doubled, so it shows as it is. A label with no free letter gets none.
std::vector<wxString> VWithMnemonics(const std::vector<wxString>& labels);

// The key a label's mnemonic marks, lower case; 0 when it has none.
wxUniChar VMnemonicOf(const wxString& label);
