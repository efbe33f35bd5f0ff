#pragma once

#include <wx/string.h>

class KResource;

// The library's built-in English texts get the resources' wording: each text
// whose resource "Value" differs from it is entered into the translation map
// (VAddTranslation). Answers how many pairs were entered.
int RegisterDefaultTexts(const KResource& resources);

// One pair: entered only when the resource's "Value" is known and differs
// from the English text. Answers whether it was entered.
bool RegisterTextTranslation(const KResource& resources, const wxString& english, int resId);
