/*
 * Answers a list's search from one folded string per record, which holds its cells in column
 * order. Both entry points call UseColumns before RowOf, since strings made under other columns
 * must be dropped first.
 */
#include "VLib/core/data/KRowSearchTexts.h"

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/VListColumns.h"

namespace {

// The unit separator: nobody types it into a search box.
constexpr wchar_t kSeparator = 0x1F;

}  // namespace

bool KRowSearchTexts::AnyCellHolds(const KData& record, const VListColumns& columns, const wxString& search) {
    UseColumns(columns);
    if (search != search_) {
        search_ = search;
        foldedSearch_ = search.Lower().ToStdWstring();
    }
    // A search holding the separator could match across two cells. Without it, cells "abc" and
    // "de" never match "cd". An empty search matches every record.
    if (foldedSearch_.find(kSeparator) != std::wstring::npos)
        return false;
    return RowOf(record).text.find(foldedSearch_) != std::wstring::npos;
}

void KRowSearchTexts::Prepare(const KData& record, const VListColumns& columns) {
    UseColumns(columns);
    RowOf(record);
}

void KRowSearchTexts::UseColumns(const VListColumns& columns) {
    const int count = columns.GetColumnCount();
    // Order counts too: the same fields in another order rebuild the rows.
    bool same = static_cast<int>(fieldIds_.size()) == count;
    for (int column = 0; same && column < count; ++column)
        same = fieldIds_[static_cast<size_t>(column)] == columns.GetFieldId(column);
    if (same)
        return;
    Forget();
    fieldIds_.clear();
    for (int column = 0; column < count; ++column)
        fieldIds_.push_back(columns.GetFieldId(column));
}

void KRowSearchTexts::Forget() { rows_.clear(); }

const KRowSearchTexts::Row& KRowSearchTexts::RowOf(const KData& record) {
    Row& row = rows_[record.GetId()];
    // builtAt 0 marks a row just inserted by the lookup above; otherwise the row stands while the
    // record's stamp is not above builtAt.
    if (row.builtAt != 0 && KChangeStamp(*record.GetDb(), record.GetId()) <= row.builtAt)
        return row;
    row.text.clear();
    for (int fieldId : fieldIds_) {
        wxString cell;
        record.FormatField(fieldId, cell, 0);
        const wxString folded = cell.Lower();
        row.text.append(folded.wc_str(), folded.length());
        row.text.push_back(kSeparator);
    }
    row.builtAt = KLatestStamp();
    return row;
}
