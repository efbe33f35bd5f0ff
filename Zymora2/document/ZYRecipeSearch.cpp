#include "Zymora2/document/ZYRecipeSearch.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocumentSchemas.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYYeast.h"

namespace {

constexpr wxChar kTermSeparator = ',';

// Whether a recipe matches with `matched` of `termCount` terms found.
bool MatchesEnough(const KData& search, int matched, int termCount) {
    if (matched < 1)
        return false;
    if (search.GetInt(SEARCH_MATCH_MODE) == 0)
        return true;
    return matched >= termCount - search.GetInt(SEARCH_ALLOWED_MISSES);
}

void CountTerms(const wxString& text, const wxArrayString& upperTerms, std::vector<int>& counts) {
    if (counts.size() < upperTerms.size())
        counts.resize(upperTerms.size(), 0);
    if (text.empty())
        return;
    const wxString upper = text.Upper();
    for (size_t i = 0; i < upperTerms.size(); ++i)
        if (upper.Find(upperTerms[i]) != wxNOT_FOUND)
            ++counts[i];
}

// Only whether each term was found matters to a recipe's match.
bool AllFound(const std::vector<int>& counts) {
    for (int count : counts)
        if (count == 0)
            return false;
    return true;
}

}  // namespace

void RunRecipeSearch(KDb* db, KData& results) {
    results.ClearList(true);
    const KData searches(db, db->GetTableList(TABLE_SEARCH_FORM));
    const KData recipes(db, db->GetTableList(TABLE_RECIPE));
    if (searches.GetItemCount() == 0 || !recipes.IsList())
        return;
    SearchFolder(recipes, results, KData(db, searches.GetItem(0)), "/");
}

void SearchFolder(const KData& folder, KData& results, const KData& search, const wxString& path) {
    wxArrayString terms;
    SplitSearchTerms(search.GetText(SEARCH_TEXT), terms);
    if (terms.empty())
        return;
    const int termCount = static_cast<int>(terms.size());
    for (int id : folder.GetItemIds()) {
        KData item(folder.GetDb(), id);
        if (item.IsList()) {
            if (search.GetInt(SEARCH_SUBFOLDERS) != 0)
                SearchFolder(item, results, search, path + item.TGetName() + "/");
            continue;
        }
        item.SetText(RECIPE_FOLDER_PATH, path);
        if (MatchesEnough(search, MatchRecipe(item, search, terms), termCount))
            results.AddItem(id);
    }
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
    take();
}

int MatchRecipe(const KData& recipe, const KData& search, const wxArrayString& terms) {
    if (recipe.GetTableId() != TABLE_RECIPE || terms.empty())
        return 0;
    // Case is folded once per term here, not once per text read.
    wxArrayString upperTerms;
    for (const wxString& term : terms)
        upperTerms.push_back(term.Upper());
    std::vector<int> counts(terms.size(), 0);
    CountTerms(recipe.GetText(RECIPE_NAME), upperTerms, counts);
    CountTerms(recipe.GetText(RECIPE_STYLE_NAME), upperTerms, counts);
    if (search.GetInt(SEARCH_INGREDIENTS) != 0) {
        const KData items(recipe.GetDb(), recipe.GetInt(RECIPE_INGREDIENTS));
        for (int id : items.GetItemIds()) {
            if (AllFound(counts))
                break;
            const KData item(recipe.GetDb(), id);
            CountTerms(item.GetText(COL_ING_NAME), upperTerms, counts);
            if (item.GetTableId() == TABLE_YEAST)
                CountTerms(item.GetText(YEAST_PRODUCT_ID), upperTerms, counts);
        }
    }
    int matched = 0;
    for (int count : counts)
        matched += count > 0 ? 1 : 0;
    return matched;
}

void MatchSearchTerm(const wxString& text, const wxArrayString& terms, std::vector<int>& counts) {
    wxArrayString upperTerms;
    for (const wxString& term : terms)
        upperTerms.push_back(term.Upper());
    CountTerms(text, upperTerms, counts);
}

void RefreshSearchResults(KDb* db, KCommand*) {
    KData results(db, db->GetTableList(TABLE_SEARCH));
    if (results.IsList())
        RunRecipeSearch(db, results);
}
