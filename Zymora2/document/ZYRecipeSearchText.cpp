/*
 * Builds one upper-cased string per recipe and keeps it with the ids of the records it was read
 * from and the change stamp of that moment. TextOf compares those records' stamps with the kept
 * one and builds again only when one is newer. BuildPending fills the store in small portions
 * ahead of a search, and DropGone empties it of deleted recipes. Terms must be folded by
 * FoldSearchTerms before CountFoldedTerms compares them, since the comparison itself is exact.
 */
#include "Zymora2/document/ZYRecipeSearchText.h"

#include <iterator>
#include <memory>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYYeast.h"

namespace {

// The unit separator: no field a brewer types holds it.
constexpr wchar_t kSeparator = 0x1F;

void Append(std::wstring& text, const wxString& field) {
    const wxString folded = field.Upper();
    text.append(folded.wc_str(), folded.length());
    text.push_back(kSeparator);
}

// Every recipe of a folder and its sub-folders.
void ListRecipes(const KData& folder, std::vector<int>& recipes) {
    if (!folder.IsList())
        return;
    for (int id : folder.GetItemIds()) {
        const KData item(folder.GetDb(), id);
        if (item.IsList())
            ListRecipes(item, recipes);
        else if (item.GetTableId() == TABLE_RECIPE)
            recipes.push_back(id);
    }
}

}  // namespace

ZYRecipeSearchText BuildRecipeSearchText(const KData& recipe) {
    ZYRecipeSearchText built;
    Append(built.text, recipe.GetText(RECIPE_NAME));
    Append(built.text, recipe.GetText(RECIPE_STYLE_NAME));
    // Everything up to here is searched even without ingredients. For the name "Pale" and the
    // style "IPA" this is 9: 4 letters, a separator, 3 letters and a separator.
    built.ingredientsFrom = built.text.size();
    const KData items(recipe.GetDb(), recipe.GetInt(RECIPE_INGREDIENTS));
    for (int id : items.GetItemIds()) {
        const KData item(recipe.GetDb(), id);
        Append(built.text, item.GetText(COL_ING_NAME));
        if (item.GetTableId() == TABLE_YEAST)
            Append(built.text, item.GetText(YEAST_PRODUCT_ID));
    }
    return built;
}

std::vector<std::wstring> FoldSearchTerms(const wxArrayString& terms) {
    std::vector<std::wstring> folded;
    folded.reserve(terms.size());
    for (const wxString& term : terms)
        folded.push_back(term.Upper().ToStdWstring());
    return folded;
}

int CountFoldedTerms(std::wstring_view text, const std::vector<std::wstring>& foldedTerms) {
    int matched = 0;
    for (const std::wstring& term : foldedTerms)
        // A term holding the separator would reach across two fields.
        if (term.find(kSeparator) == std::wstring::npos && text.find(term) != std::wstring_view::npos)
            ++matched;
    return matched;
}

// --- the texts kept beside the database --------------------------------------------

ZYRecipeSearchTexts& ZYRecipeSearchTexts::Of(KDb& db) {
    // The cast gives null when no companion is set yet, and then one is made and handed to the
    // database, which owns it from there on.
    auto* texts = dynamic_cast<ZYRecipeSearchTexts*>(KGetCompanion(db, TABLE_SEARCH));
    if (!texts) {
        auto made = std::make_unique<ZYRecipeSearchTexts>();
        // The pointer is taken before the move below leaves made empty.
        texts = made.get();
        KSetCompanion(db, TABLE_SEARCH, std::move(made));
    }
    return *texts;
}

bool ZYRecipeSearchTexts::IsCurrent(const KDb& db, const Entry& entry) const {
    for (int id : entry.sources)
        if (KChangeStamp(db, id) > entry.builtAt)
            return false;
    return true;
}

// The reference points into the kept entry, so it holds until that recipe's text is built again or
// DropGone removes it. Entries added for other recipes do not move it.
const ZYRecipeSearchText& ZYRecipeSearchTexts::TextOf(const KData& recipe) {
    KDb& db = *recipe.GetDb();
    Entry& entry = entries_[recipe.GetId()];
    // Empty sources mark an entry that the lookup above has only just created; a built one has at
    // least the recipe, its style and its ingredient list.
    if (!entry.sources.empty() && IsCurrent(db, entry))
        return entry.text;
    entry.text = BuildRecipeSearchText(recipe);
    entry.sources.assign({recipe.GetId(), recipe.GetInt(RECIPE_STYLE), recipe.GetInt(RECIPE_INGREDIENTS)});
    const std::vector<int> items = KData(&db, recipe.GetInt(RECIPE_INGREDIENTS)).GetItemIds();
    entry.sources.insert(entry.sources.end(), items.begin(), items.end());
    // Stamped after the reading, so that a later change to a source gets a higher stamp. IsCurrent
    // takes an equal stamp as unchanged.
    entry.builtAt = KLatestStamp();
    ++made_;
    return entry.text;
}

void ZYRecipeSearchTexts::KeepCurrent(const KData& recipe) {
    const auto found = entries_.find(recipe.GetId());
    if (found != entries_.end())
        found->second.builtAt = KLatestStamp();
}

bool ZYRecipeSearchTexts::BuildPending(KDb& db, int count) {
    // The list is made once. A recipe added later is not in it and gets its text when TextOf is
    // first asked for it.
    if (!pendingListed_) {
        pendingListed_ = true;
        ListRecipes(KData(&db, db.GetTableList(TABLE_RECIPE)), pending_);
    }
    for (; count > 0 && !pending_.empty(); --count) {
        const KData recipe(&db, pending_.back());
        pending_.pop_back();
        // A recipe may have been deleted or already read by a search since the list was made. Such
        // an id is passed over but still uses up one of the count.
        if (recipe.IsValid() && recipe.GetTableId() == TABLE_RECIPE && entries_.count(recipe.GetId()) == 0)
            TextOf(recipe);
    }
    return !pending_.empty();
}

void ZYRecipeSearchTexts::DropGone(KDb& db) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Only a record changed since its text was built can have gone.
        const bool gone =
            KChangeStamp(db, it->first) > it->second.builtAt && KData(&db, it->first).GetTableId() != TABLE_RECIPE;
        it = gone ? entries_.erase(it) : std::next(it);
    }
}
