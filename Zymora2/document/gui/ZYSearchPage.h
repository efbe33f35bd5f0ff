#pragma once

class KData;
class KDb;
class wxSizer;
class wxWindow;

// The recipe search's form, shown above the search view's result list: the
// search text, whether ingredients and sub-folders count, and how many terms
// must match.

// Three groups: the search text under its title, the two switches, the
// choice and the number of terms that may be missing. No sizer when the box
// cannot be made.
wxSizer* SearchPageLayout(wxWindow* window, KData& search, int argument);
// After each change: the number of missing terms is asked only while all
// terms must match; the stored search record takes the form's values and
// every view is refreshed, so the search view runs the search again.
void SearchPageUpdate(wxWindow* window, KData& search, int changedId);

// Attaches both to the search form's schema when the database declares it.
void RegisterSearchForm(KDb* db);
