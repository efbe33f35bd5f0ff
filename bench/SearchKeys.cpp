#include "bench/SearchKeys.h"

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/VListColumns.h"

namespace {

constexpr int kRowsGrowth = 16;

}  // namespace

wxString TypedWord::Next() {
    typed_ = typed_ % word_.length() + 1;
    return word_.Left(typed_);
}

ViewRows::ViewRows(KDb& db, const KData& source) : source_(source) {
    rows_ = KData(&db, db.CreateTable(source.GetInt(K_LIST_TID), source.GetInt(K_LIST_TYPE), source.TGetName(), false,
                                      kRowsGrowth));
}

ViewRows::~ViewRows() { rows_.Delete(); }

int ViewRows::Refill(const KFilter* filters, void* context) {
    rows_.FilterList(source_, filters, context);
    if (const VListColumns* columns = source_.GetDb()->GetColumns(source_.GetInt(K_LIST_TYPE)))
        rows_.SortList(columns->GetSortKeys());
    return rows_.GetItemCount();
}

bool ViewRows::Sorts() const {
    const VListColumns* columns = source_.GetDb()->GetColumns(source_.GetInt(K_LIST_TYPE));
    return columns && !columns->GetSortKeys().empty();
}
