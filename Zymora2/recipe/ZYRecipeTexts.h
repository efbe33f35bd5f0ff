#pragma once

// Texts of a recipe (computed fields): TipText, its tooltip, and the
// brewer's club, address, phone and email as the options hold them, for
// reports.

#include <wx/string.h>

class KData;

// "name (type)" and a line break, then the tasting notes wrapped at 50
// columns and cut after 4 lines.
void RecipeTipText(KData& recipe, wxString& text);
