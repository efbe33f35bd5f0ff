/*
 * Finds recipes by comma-separated terms, looked up as upper-cased substrings. RunRecipeSearch
 * empties the results and has SearchFolder split and fold the terms once, then WalkFolder goes
 * through the folders, reading each recipe's kept text from ZYRecipeSearchTexts and collecting the
 * ids that match. As a side effect the walk notes the folder path on the records it passes,
 * matching or not. MatchRecipe and MatchSearchTerm work without the kept texts and fold their
 * input again at each call.
 */
#include "Zymora2/document/ZYRecipeSearch.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYRecipeSearchText.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/recipe/ZYRecipe.h"

namespace {

constexpr wxChar kTermSeparator = ',';
// Recipes whose texts one idle step makes: a few milliseconds of work.
constexpr int kTextsPerStep = 100;

// Whether a recipe matches with `matched` of `termCount` terms found.
bool MatchesEnough(const KData& search, int matched, int termCount) {
    // One hit is needed whatever the allowed misses say: 2 terms with 3 misses allowed would put
    // the threshold below at -1, which a recipe with no hit would reach.
    if (matched < 1)
        return false;
    if (search.GetInt(SEARCH_MATCH_MODE) == 0)
        return true;
    // With 4 terms and 1 allowed miss, 3 must be found; with 0 allowed misses, all 4.
    return matched >= termCount - search.GetInt(SEARCH_ALLOWED_MISSES);
}

// The walk of SearchFolder with what every folder shares: the terms, folded
// once, and the recipes' kept search texts.
struct Walk {
    const KData& search;
    const std::vector<std::wstring> terms;
    const bool withIngredients;
    const bool intoSubFolders;
    ZYRecipeSearchTexts& texts;
    // The recipes found, added to the results in one write at the end.
    std::vector<int>& found;
};

void WalkFolder(const Walk& walk, const KData& folder, const wxString& path) {
    const int termCount = static_cast<int>(walk.terms.size());
    for (int id : folder.GetItemIds()) {
        KData item(folder.GetDb(), id);
        if (item.IsList()) {
            // Records in a sub-folder that is not entered keep whatever path they had before.
            if (walk.intoSubFolders)
                WalkFolder(walk, item, path + item.TGetName() + "/");
            continue;
        }
        const bool recipe = item.GetTableId() == TABLE_RECIPE;
        // The text is read before the path is noted. KeepCurrent below stamps the kept text as up
        // to date, which holds only because TextOf has just checked or rebuilt it.
        const int matched =
            recipe ? CountFoldedTerms(walk.texts.TextOf(item).Searched(walk.withIngredients), walk.terms) : 0;
        // The text holds no path, so it stays current.
        if (NoteFolderPath(item, path) && recipe)
            walk.texts.KeepCurrent(item);
        if (recipe && MatchesEnough(walk.search, matched, termCount))
            walk.found.push_back(id);
    }
}

}  // namespace

void RunRecipeSearch(KDb* db, KData& results) {
    results.ClearList(true);
    const KData searches(db, db->GetTableList(TABLE_SEARCH_FORM));
    const KData recipes(db, db->GetTableList(TABLE_RECIPE));
    if (searches.GetItemCount() > 0 && recipes.IsList()) {
        SearchFolder(recipes, results, KData(db, searches.GetItem(0)), "/");
        ZYRecipeSearchTexts::Of(*db).DropGone(*db);
    }
    // The results are never saved: nothing of them waits to be written.
    results.SetDirty(false);
}

void SearchFolder(const KData& folder, KData& results, const KData& search, const wxString& path) {
    wxArrayString terms;
    SplitSearchTerms(search.GetText(SEARCH_TEXT), terms);
    // Without terms the walk does not start, so no paths are noted either.
    if (terms.empty() || !folder.IsValid())
        return;
    std::vector<int> found;
    // The walk refers to search and found and does not copy them, so it must not outlive this
    // call. The values follow the order of Walk's members.
    const Walk walk{search,
                    FoldSearchTerms(terms),
                    search.GetInt(SEARCH_INGREDIENTS) != 0,
                    search.GetInt(SEARCH_SUBFOLDERS) != 0,
                    ZYRecipeSearchTexts::Of(*folder.GetDb()),
                    found};
    WalkFolder(walk, folder, path);
    results.AddItems(found);
}

void SplitSearchTerms(const wxString& text, wxArrayString& terms) {
    terms.clear();
    wxString piece;
    const auto take = [&terms, &piece] {
        piece.Trim(true).Trim(false);
        if (!piece.empty())
            terms.push_back(piece);
        piece.clear();
    };
    for (wxUniChar c : text) {
        if (c == kTermSeparator)
            take();
        else
            piece += c;
    }
    // The last piece has no comma after it and is taken here. " pale, , ale" gives "pale" and
    // "ale"; an empty text gives no terms.
    take();
}

int MatchRecipe(const KData& recipe, const KData& search, const wxArrayString& terms) {
    if (recipe.GetTableId() != TABLE_RECIPE || terms.empty())
        return 0;
    const ZYRecipeSearchText text = BuildRecipeSearchText(recipe);
    return CountFoldedTerms(text.Searched(search.GetInt(SEARCH_INGREDIENTS) != 0), FoldSearchTerms(terms));
}

void MatchSearchTerm(const wxString& text, const wxArrayString& terms, std::vector<int>& counts) {
    // The counts grow but are never reset here, so a caller can pass several texts in turn and add
    // up the hits of each term.
    if (counts.size() < terms.size())
        counts.resize(terms.size(), 0);
    const std::wstring folded = text.Upper().ToStdWstring();
    const std::vector<std::wstring> foldedTerms = FoldSearchTerms(terms);
    for (size_t i = 0; i < foldedTerms.size(); ++i)
        if (folded.find(foldedTerms[i]) != std::wstring::npos)
            ++counts[i];
}

bool PrepareRecipeSearchStep(KDb* db) { return db && ZYRecipeSearchTexts::Of(*db).BuildPending(*db, kTextsPerStep); }

void RefreshSearchResults(KDb* db, KCommand*) {
    KData results(db, db->GetTableList(TABLE_SEARCH));
    if (results.IsList())
        RunRecipeSearch(db, results);
}
