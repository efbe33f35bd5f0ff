#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

// The sidebar's favourites, kept as "fav.txt" in the data folder: every id
// as its decimal digits followed by a comma, nothing else. Reading is more
// lenient, for files written by hand: tokens separated by commas, blanks,
// tabs and line feeds, each read as a base-10 number (0 when it starts with
// none).

// The favourites shown when the file gives none.
std::vector<int> DefaultFavourites();

std::vector<int> ParseFavourites(const std::string& text);
std::string FormatFavourites(const std::vector<int>& ids);

// "fav.txt" in the data folder.
wxString FavouritesPath();

// Load: the file's ids replace the list's; a file that cannot be read leaves
// the list as it was (false). Save: the list replaces the file's contents
// through a temporary file renamed over it; false when it could not be
// written (the old file stays as it was).
bool LoadSaveFavourites(std::vector<int>& ids, bool save);

// Appends the id unless the list holds it already; answers whether it was added.
bool AddFavourite(std::vector<int>& ids, int id);
// Removes the id; answers whether the list held it.
bool RemoveFavourite(std::vector<int>& ids, int id);
