#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class KCommand;
class KData;
class KDb;

// The recipe search: the record of the table "search" (8894) holds the
// comma-separated terms and the choices; the run-time list Search (8890)
// holds the recipes found. The list only refers to stored recipes: it is
// emptied by detaching, never by freeing.

// Refills `results` from the recipes table and its folders, walked from "/"
// with the first record of the search table. Without a search record the
// results stay empty.
void RunRecipeSearch(KDb* db, KData& results);

// Walks one folder: every record gets its folder path (`path`, "/" for the
// table itself, each sub-folder's name and "/" below) and joins `results`
// when it matches enough terms; sub-folders are entered while the search
// asks for them.
void SearchFolder(const KData& folder, KData& results, const KData& search, const wxString& path);

// The terms of a search text: the pieces between commas, trimmed, the empty
// ones dropped.
void SplitSearchTerms(const wxString& text, wxArrayString& terms);

// How many of the terms a recipe matches, each counted once: in its name, its
// style name and, while the search asks for it, its ingredients' names and
// its yeasts' product ids. 0 for any other record and for no terms.
int MatchRecipe(const KData& recipe, const KData& search, const wxArrayString& terms);

// Adds 1 to the count of every term found in the text, case ignored.
void MatchSearchTerm(const wxString& text, const wxArrayString& terms, std::vector<int>& counts);

// Makes the kept search texts of a few more recipes, so that the first key
// of a search after start reads texts already made; true while some are left.
bool PrepareRecipeSearchStep(KDb* db);

// The search view's refresh: runs the search again into the list 8890.
void RefreshSearchResults(KDb* db, KCommand* hint);
