#pragma once

#include <vector>

#include <wx/string.h>

class KData;
class KDb;

// What a folder holds, every level down.
struct ZYFolderContents {
    int folders = 0;
    int recipes = 0;
    bool Empty() const { return folders == 0 && recipes == 0; }
};

ZYFolderContents ZYContentsOf(const KData& folder);

// The question asked before the selected records are deleted when a folder
// among them holds anything, naming what would go with it: whatever the
// brewer's options say, a folder's records never go unasked. Empty when no
// selected folder holds anything.
wxString ZYDeleteFolderQuestion(KDb* db, const std::vector<int>& selected);
