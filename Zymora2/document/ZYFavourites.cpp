/*
 * Converts the favourites between a list of ids and text, and keeps the text in a file.
 * LoadSaveFavourites joins the path, the parser and the formatter. Adding and removing change only
 * the caller's list, so a change lasts beyond this run only once it is saved.
 */
#include "Zymora2/document/ZYFavourites.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"
#include "Zymora2/common/ZYTableIds.h"

namespace {

bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

std::vector<int> DefaultFavourites() { return {TABLE_RECIPE, TABLE_SEARCH, TABLE_CLOUD, TABLE_SEARCH_CLOUD}; }

std::vector<int> ParseFavourites(const std::string& text) {
    std::vector<int> ids;
    size_t at = 0;
    while (at < text.size()) {
        if (IsSeparator(text[at])) {
            ++at;
            continue;
        }
        // For "12, 7" the first token spans positions 0 to 2, the comma and blank are skipped, and
        // "7" runs to the end, giving 12 and 7.
        size_t end = at;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        const std::string token = text.substr(at, end - at);
        ids.push_back(static_cast<int>(std::strtol(token.c_str(), nullptr, 10)));
        at = end;
    }
    return ids;
}

std::string FormatFavourites(const std::vector<int>& ids) {
    std::string text;
    // The last id gets its comma too: 12 and 7 become "12,7,".
    for (int id : ids)
        text += std::to_string(id) + ",";
    return text;
}

wxString FavouritesPath() { return VPaths::DataFolder() + "fav.txt"; }

bool LoadSaveFavourites(std::vector<int>& ids, bool save) {
    const wxString path = FavouritesPath();
    if (save)
        return VSafeFiles::WriteWholeFile(path, FormatFavourites(ids), VSafeFiles::kDefaultMode);
    std::ifstream in(std::string(path.fn_str()), std::ios::binary);
    if (!in)
        return false;
    // A file that opens but is empty counts as read and empties the list.
    ids = ParseFavourites(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    return true;
}

bool AddFavourite(std::vector<int>& ids, int id) {
    if (id == 0 || std::find(ids.begin(), ids.end(), id) != ids.end())
        return false;
    ids.push_back(id);
    return true;
}

bool RemoveFavourite(std::vector<int>& ids, int id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    // Tested before the erase, since erasing end() is undefined.
    if (id == 0 || found == ids.end())
        return false;
    ids.erase(found);
    return true;
}
