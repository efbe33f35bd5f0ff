/*
 * Plays the user's side of a search without a window: a form record holding the terms, a word that
 * grows by a letter per call, and a list of rows rebuilt from the search's results. The record and
 * the row list both live in the shared database, so their destructors take them out again.
 */
#include "bench/SearchKeys.h"

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/VListColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "datagen/AppDatabase.h"

namespace {

constexpr int kRowsGrowth = 16;

}  // namespace

// The remainder wraps the count: for seven letters, 6 gives 7, then 7 % 7 + 1 gives 1. The word
// must not be empty, as its length is the divisor.
wxString TypedWord::Next() {
    typed_ = typed_ % word_.length() + 1;
    return word_.Left(typed_);
}

ViewRows::ViewRows(KDb& db, const KData& source) : source_(source) {
    rows_ = KData(&db, db.CreateTable(source.GetInt(K_LIST_TID), source.GetInt(K_LIST_TYPE), source.TGetName(), false,
                                      kRowsGrowth));
    // Filled as the list is when its view opens.
    Refill(nullptr, nullptr);
}

ViewRows::~ViewRows() { rows_.Delete(); }

int ViewRows::Refill(const KFilter* filters, void* context) {
    rows_.FilterList(source_, filters, context);
    // Without a column layout the rows keep the order the filter left them in.
    if (const VListColumns* columns = source_.GetDb()->GetColumns(source_.GetInt(K_LIST_TYPE)))
        rows_.SortList(columns->GetSortKeys(), &sortValues_);
    return rows_.GetItemCount();
}

bool ViewRows::Sorts() const {
    const VListColumns* columns = source_.GetDb()->GetColumns(source_.GetInt(K_LIST_TYPE));
    return columns && !columns->GetSortKeys().empty();
}

SearchForm::SearchForm(AppDatabase& app)
    : searches_(app.Table(TABLE_SEARCH_FORM)), search_(&app.Db(), app.Db().FindSchema(TABLE_SEARCH_FORM)) {
    searches_.AddItem(search_.GetId());
    search_.SetInt(SEARCH_INGREDIENTS, 1);
    search_.SetInt(SEARCH_SUBFOLDERS, 1);
    search_.SetInt(SEARCH_MATCH_MODE, 0);
}

SearchForm::~SearchForm() {
    // Detached first, while the record can still give its id.
    searches_.DetachItemById(search_.GetId());
    search_.Delete();
}

void SearchForm::SetText(const wxString& text) { search_.SetText(SEARCH_TEXT, text); }
