#include "VLib/core/data/KSortKeys.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include <wx/datetime.h>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KCompareValues.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"

namespace {

// Bottom-up merge sort: stable, and never reads outside the array whatever the
// comparison answers (record comparison is not a strict weak order).
template <typename Less>
void StableMergeSort(std::vector<int>& items, Less less) {
    std::vector<int> scratch(items.size());
    for (size_t width = 1; width < items.size(); width *= 2) {
        for (size_t left = 0; left < items.size(); left += 2 * width) {
            const size_t mid = std::min(left + width, items.size());
            const size_t right = std::min(left + 2 * width, items.size());
            size_t a = left, b = mid, out = left;
            while (a < mid && b < right)
                scratch[out++] = less(items[b], items[a]) ? items[b++] : items[a++];
            while (a < mid)
                scratch[out++] = items[a++];
            while (b < right)
                scratch[out++] = items[b++];
        }
        items.swap(scratch);
    }
}

// One record's value under one key, as KData::CompareField reads it.
struct Cell {
    enum class Kind : uint8_t { List, NoField, Int, Double, Date, Text, Choice, Other };
    Kind kind = Kind::NoField;
    const KField* field = nullptr;
    long long number = 0;
    double real = 0;
    wxDateTime date;
    std::wstring text;
};

Cell ReadCell(const KData& record, int signedFieldId) {
    Cell cell;
    if (record.IsList()) {
        cell.kind = Cell::Kind::List;
        cell.text = record.GetText(K_LIST_NAME).ToStdWstring();
        return cell;
    }
    const int fieldId = std::abs(signedFieldId);
    cell.field = record.GetSchema()->FindFieldOrNull(fieldId);
    if (!cell.field)
        return cell;
    if (cell.field->Has(KF_CHOICE)) {
        wxString formatted;
        record.FormatField(fieldId, formatted, 0);
        cell.kind = Cell::Kind::Choice;
        cell.text = formatted.ToStdWstring();
        return cell;
    }
    switch (cell.field->type) {
    case KT_INT:
        cell.kind = Cell::Kind::Int;
        cell.number = record.GetInt(fieldId);
        break;
    case KT_DOUBLE:
        cell.kind = Cell::Kind::Double;
        cell.real = record.GetDouble(fieldId);
        break;
    case KT_DATE:
        cell.kind = Cell::Kind::Date;
        record.GetDate(fieldId, cell.date);
        break;
    case KT_TEXT:
    case KT_MEMO:
        cell.kind = Cell::Kind::Text;
        cell.text = record.GetText(fieldId).ToStdWstring();
        break;
    default:
        cell.kind = Cell::Kind::Other;
        break;
    }
    return cell;
}

// The cells' order, or false in `known` where only the records can tell
// (fields of different types or choice-ness, blobs, links).
int CompareCells(const Cell& a, const Cell& b, int s, bool& known) {
    known = true;
    const bool aList = a.kind == Cell::Kind::List;
    const bool bList = b.kind == Cell::Kind::List;
    if (aList != bList)
        return aList ? -s : s;
    if (aList)
        return s * KCompareTexts(a.text, b.text);
    if (!a.field || !b.field)
        return 0;
    if (a.kind != b.kind || a.field->type != b.field->type || a.kind == Cell::Kind::Other) {
        known = false;
        return 0;
    }
    switch (a.kind) {
    case Cell::Kind::Int:
        return s * KSign(a.number - b.number);
    case Cell::Kind::Double:
        return s * KCompareDoubles(a.real, b.real);
    case Cell::Kind::Date:
        if (a.date == b.date)
            return 0;
        return a.date.IsLaterThan(b.date) ? s : -s;
    default:
        return s * KCompareTexts(a.text, b.text);
    }
}

// A row's values under the keys, each read the first time a comparison
// needs it: a later key is read only for rows the earlier keys leave tied.
// A value of a field the record stores itself (or a folder's name) holds
// while the record is unchanged; any other holds for one sort.
struct Slot {
    Cell cell;
    unsigned sort = 0;  // the sort that read it; 0 never read
    bool keepable = false;
};
struct RowCells {
    std::vector<Slot> slots;
    uint64_t checkedAt = 0;
    // Where the row stood in the last sort's input and in its answer, when
    // that sort had it (`lastSort`).
    unsigned lastSort = 0;
    size_t inputAt = 0;
    size_t sortedAt = 0;
};

}  // namespace

struct KKeptSortValues::Rows {
    std::vector<int> spec;
    std::unordered_map<int, RowCells> rows;
    unsigned sorts = 0;
    size_t reads = 0;
    // The last sort's answer, and whether a later sort of some of its rows
    // may take their order from it: every value it compared was one that
    // holds while the record is unchanged.
    std::vector<int> lastSorted;
    uint64_t lastSortedAt = 0;
    bool lastReusable = false;
};

KKeptSortValues::KKeptSortValues() : rows_(std::make_unique<Rows>()) {}
KKeptSortValues::~KKeptSortValues() = default;
void KKeptSortValues::Forget() {
    rows_->rows.clear();
    rows_->lastSorted.clear();
    rows_->lastReusable = false;
}
size_t KKeptSortValues::Size() const { return rows_->rows.size(); }
size_t KKeptSortValues::ReadCount() const { return rows_->reads; }

namespace {

// The ids in the order the last sort gave them, when that order still holds
// for them: each was in that sort, unchanged since, and they come in the
// order they came to it. A stable sort of some rows in their earlier order is
// then the earlier answer without the others, found in one pass instead of a
// sort: what each key narrowing a search asks.
bool OrderFromLastSort(const KDb& db, KKeptSortValues::Rows& store, std::vector<int>& ids) {
    if (!store.lastReusable || ids.size() > store.lastSorted.size())
        return false;
    std::vector<char> kept(store.lastSorted.size(), 0);
    size_t previousInput = 0;
    for (size_t row = 0; row < ids.size(); ++row) {
        const auto found = store.rows.find(ids[row]);
        if (found == store.rows.end())
            return false;
        const RowCells& entry = found->second;
        if (entry.lastSort != store.sorts || (row > 0 && entry.inputAt <= previousInput) ||
            KChangeStamp(db, ids[row]) > store.lastSortedAt)
            return false;
        previousInput = entry.inputAt;
        kept[entry.sortedAt] = 1;
    }
    size_t out = 0;
    for (size_t at = 0; at < kept.size(); ++at)
        if (kept[at])
            ids[out++] = store.lastSorted[at];
    return true;
}

}  // namespace

void KSortIdsBySpec(KDb* db, std::vector<int>& ids, const std::vector<int>& spec, KKeptSortValues* kept) {
    const size_t keys = spec.size();
    KKeptSortValues::Rows scratch;
    KKeptSortValues::Rows& store = kept ? kept->Kept() : scratch;
    if (store.spec != spec) {
        store.rows.clear();
        store.spec = spec;
        store.lastReusable = false;
    }
    if (kept && OrderFromLastSort(*db, store, ids))
        return;
    const unsigned sort = ++store.sorts;
    bool reusable = true;
    // Pointers into the store: its nodes stay where they are as it grows.
    std::vector<RowCells*> cells(ids.size(), nullptr);
    for (size_t row = 0; row < ids.size(); ++row) {
        if (!KData(db, ids[row]).IsValid()) {
            reusable = false;
            continue;
        }
        RowCells& entry = store.rows[ids[row]];
        if (entry.slots.size() != keys || KChangeStamp(*db, ids[row]) > entry.checkedAt)
            entry.slots.assign(keys, Slot());
        entry.checkedAt = KLatestStamp();
        cells[row] = &entry;
    }
    const auto value = [&](int row, size_t key) -> const Cell& {
        Slot& slot = cells[static_cast<size_t>(row)]->slots[key];
        if (slot.sort == 0 || (!slot.keepable && slot.sort != sort)) {
            slot.cell = ReadCell(KData(db, ids[static_cast<size_t>(row)]), spec[key]);
            slot.keepable =
                slot.cell.kind == Cell::Kind::List || (slot.cell.field && !slot.cell.field->IsSystemOrDerived());
            slot.sort = sort;
            reusable = reusable && slot.keepable;
            ++store.reads;
        }
        return slot.cell;
    };
    std::vector<int> rows(ids.size());
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = static_cast<int>(row);
    StableMergeSort(rows, [&](int a, int b) {
        if (!cells[static_cast<size_t>(a)] || !cells[static_cast<size_t>(b)]) {
            VASSERT(false);
            return false;
        }
        for (size_t key = 0; key < keys; ++key) {
            bool known = true;
            int result = CompareCells(value(a, key), value(b, key), KSign(spec[key]), known);
            if (!known) {
                reusable = false;
                result = KData(db, ids[static_cast<size_t>(a)])
                             .CompareField(KData(db, ids[static_cast<size_t>(b)]), spec[key]);
            }
            if (result != 0)
                return result < 0;
        }
        return false;
    });
    std::vector<int> sorted(ids.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto row = static_cast<size_t>(rows[i]);
        sorted[i] = ids[row];
        if (cells[row]) {
            cells[row]->lastSort = sort;
            cells[row]->inputAt = row;
            cells[row]->sortedAt = i;
        }
    }
    ids.swap(sorted);
    if (kept) {
        store.lastSorted = ids;
        store.lastSortedAt = KLatestStamp();
        store.lastReusable = reusable;
    }
}
