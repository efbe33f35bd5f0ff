#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <wx/arrstr.h>

#include "VLib/core/data/KObject.h"

class KData;
class KDb;

// What the recipe search reads of a recipe, upper-cased once: its name and
// its style's name, then its ingredients' names and its yeasts' product ids,
// each ended by a separator that no term can hold, so that a term is found
// only within one of them.
struct ZYRecipeSearchText {
    std::wstring text;
    // Where the ingredients' part begins.
    size_t ingredientsFrom = 0;

    // The part a search reads: the whole, or the name and style alone.
    std::wstring_view Searched(bool withIngredients) const {
        return withIngredients ? std::wstring_view(text) : std::wstring_view(text).substr(0, ingredientsFrom);
    }
};

ZYRecipeSearchText BuildRecipeSearchText(const KData& recipe);

// The terms as the search texts hold them: upper-cased.
std::vector<std::wstring> FoldSearchTerms(const wxArrayString& terms);

// How many of the folded terms the text holds, each counted once.
int CountFoldedTerms(std::wstring_view text, const std::vector<std::wstring>& foldedTerms);

// The search texts of the recipes a search has read, kept beside the
// database (never in a file) so that a search over many recipes reads one
// string per recipe. A text is built again once the recipe, its style or its
// ingredient list or one of the ingredients has changed since it was built.
class ZYRecipeSearchTexts : public KObject {
public:
    // The database's own, made on first use.
    static ZYRecipeSearchTexts& Of(KDb& db);

    // The recipe's text as it is stored now.
    const ZYRecipeSearchText& TextOf(const KData& recipe);
    // The recipe whose text was just read changed only in a field the text
    // does not hold (its folder path): the text stays current.
    void KeepCurrent(const KData& recipe);
    // Makes the texts of up to `count` recipes of the recipes table that have
    // none yet; true while some are left. The window's idle steps run it
    // after start, so that the first key of a search finds them made.
    bool BuildPending(KDb& db, int count);
    // Forgets the texts of records that are no recipes any more, so that
    // deleted recipes leave nothing behind.
    void DropGone(KDb& db);
    size_t Size() const { return entries_.size(); }
    // How many texts were made since the database started.
    size_t MadeCount() const { return made_; }

private:
    struct Entry {
        ZYRecipeSearchText text;
        // The records the text was read from, the recipe first.
        std::vector<int> sources;
        uint64_t builtAt = 0;
    };
    bool IsCurrent(const KDb& db, const Entry& entry) const;

    std::unordered_map<int, Entry> entries_;
    // The recipes BuildPending has yet to read, listed at its first call.
    std::vector<int> pending_;
    bool pendingListed_ = false;
    size_t made_ = 0;
};
