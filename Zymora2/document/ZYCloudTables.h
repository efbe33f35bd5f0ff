#pragma once

#include <wx/string.h>

class KData;
class KDb;

// The recipe-sharing service's tables: Cloud (one record per recipe the user
// shares, linked to a local copy of the recipe), SearchCloud (a search's
// results, Cloud records) and CloudSearchSettings (the search form). Declared
// after the Recipe schema, whose fields the shared records repeat.
void DefineCloudTables(KDb* db);

// Tooltip of a shared recipe: "name (type)" and a line feed.
void CloudTipText(KData& record, wxString& text);
// The linked recipe as one-recipe native XML.
void CloudRecipeXml(KData& record, wxString& text);

// The fields of a shared recipe on the wire, in the service's order, after
// the line of its id: those of the list of the user's recipes; a search
// result adds two.
extern const int kCloudListFields[25];
extern const int kCloudSearchExtraFields[2];

// Forms: the record form of a shared recipe, the search form.
constexpr int FORM_CLOUD_RECORD = 8786;
constexpr int FORM_CLOUD_SEARCH = 8904;

// The search form's fields (table 8904).
enum CloudSearchField : int {
    CLOUD_SEARCH_TERM = 8905,
    CLOUD_SEARCH_ALL_GRAIN = 8907,
    CLOUD_SEARCH_PARTIAL_MASH = 8908,
    CLOUD_SEARCH_EXTRACT = 8909,
    CLOUD_SEARCH_SORT = 8910,
    CLOUD_SEARCH_STATUS = 8935,
};
