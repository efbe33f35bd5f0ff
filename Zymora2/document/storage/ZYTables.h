#pragma once

#include <wx/string.h>

class KData;
class KDb;

// The extension of the table files, in the data folder and shipped.
inline const char* const kTableFileExtension = ".zymx";

// Creates the top-level list of every table and registers it, in the
// document's fixed order, which is also the order in which the tables are
// loaded and saved: "Tools" first, the sharing service's "Cloud" last. Each
// list has its item table's id as its own id and grows by 16 records; a few
// are given their names, the others are named by the table's "Short Name"
// resource, which is also the root element of the table's file. The lists of
// search results and of the stock (Search, Inventory) hold records owned
// elsewhere; every other list owns its items. Runs once, after DefineSchemas.
void CreateTables(KDb* db);

// The lists kept only while the program runs (the stock, search results, the
// shared-recipe search and its downloads): never read from or written to a file.
bool IsRunTimeTable(int tableId);

// The record of a brewing tool: the first record of that table in "Tools",
// else a new one with its defaults appended there, so that a tool's inputs
// are saved with the table. 0 for a table that is not defined, or without
// the "Tools" list.
int FindToolRecord(KDb* db, int toolTableId);
// The tool's record in "Tools" if it has one, else 0: never adds one.
int ExistingToolRecord(KDb* db, int toolTableId);

// Whether the record is a list whose Dirty flag is set.
bool IsListDirty(const KData& list);

// Tidies a list just read: every folder in it (at any depth) takes the list's
// item table as its own, and a recipe list keeps only recipes and folders.
void StampFolderTableIds(KData& list);

// Gives the record its folder path ("/" for the table itself, each
// sub-folder's name and "/" below) when it moved; answers whether it did.
// Where a recipe stands is no edit of the brewer's: noting it asks for no
// write of the recipe table.
bool NoteFolderPath(KData& item, const wxString& path);
// The same for every record of the folder and its sub-folders, as the recipe
// table is read: the paths the file holds may be stale, and a search then
// finds them current.
void NoteRecipeFolderPaths(const KData& folder, const wxString& path);
