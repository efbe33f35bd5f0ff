#pragma once

#include <wx/string.h>

class KCommand;
class KData;
class KDb;

// What the table views of the document show besides their own tables: the
// filters and refresh callbacks their openers install, and the folders the
// router makes.

// A KFilter predicate that lets every record pass.
bool AcceptAllFilter(KData& record, void* context);
// The Inventory view's filter: a record passes when its stock (7355) is at
// least 0.001; a record without that field is a failed assertion and hidden.
bool InStockFilter(KData& record, void* context);

// Empties the list (its items are only referred to) and fills it with every
// item of the top-level lists of hops, fermentables, yeasts and
// miscellaneous items, in that order.
void BuildInventoryList(KDb* db, KData& list);
// The Inventory view's refresh: builds the run-time list 7488 again.
void RefreshInventoryList(KDb* db, KCommand* hint);

// A new recipe folder named `name` appended to `parent` (the recipes' top
// level when it is no list); the recipes table is marked changed. Answers
// the folder's id, 0 for an empty name, which makes nothing.
int NewRecipeFolder(KDb* db, const wxString& name, int parentListId);
// The folder of the recipes' top level titled exactly like the brew-log
// option; made there when there is none. Answers its id.
int GetBrewLogFolder(KDb* db);
