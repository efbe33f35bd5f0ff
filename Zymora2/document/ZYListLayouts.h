#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

#include "VLib/core/data/VListColumns.h"

class KDb;

// The layouts live as long as the database that points to them.
using ZYColumnLayouts = std::vector<std::unique_ptr<VListColumns>>;

// The built-in column layout of every list the document shows, 22 in all,
// stored with the database under their table ids (and the layout keys 8518
// and 8168) and kept in `layouts`. The archive lists its newest entries
// first; a recipe's ingredient list (8518, where 7405 is redirected) sorts
// by its fourth column. With a folder, the layouts the user arranged are read
// from its layout file afterwards (ReadSavedListColumns).
void DefineListColumns(KDb* db, ZYColumnLayouts& layouts, const wxString& layoutFolder = wxString());

// Reads the folder's layout file over the layouts stored; any of the built-in
// layouts the file left without a column gets its built-in columns back (the
// Cloud list's without the last), and the recipe's ingredient list sorts by
// its fourth column again.
void ReadSavedListColumns(KDb* db, const wxString& layoutFolder);
