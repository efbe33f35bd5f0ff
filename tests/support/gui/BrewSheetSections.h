#pragma once

#include <vector>

#include <wx/string.h>

// Every section of a recipe's brew sheet, in the order the report gives them.
const std::vector<wxString>& ZyBrewSheetSections();

// The sections that a printed sheet's text lacks, and those out of order.
std::vector<wxString> ZyMissingSections(const wxString& text);
