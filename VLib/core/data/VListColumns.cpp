/*
 * Keeps a list's columns and derives from them the keys the list sorts by. The columns and the
 * sort column are the source and sortKeys_ is derived from them, so adding, replacing or reading
 * columns appends them first and rebuilds the keys once at the end. ToggleSortDirection changes
 * only a column's own key; GetSortKeys shows the change after RebuildSortKeys. Serialize writes or
 * reads by the stream's mode, and both sides must pass the same withSortKeys, since the block does
 * not record whether it holds keys.
 */
#include "VLib/core/data/VListColumns.h"

#include <algorithm>
#include <cstdlib>

#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VException.h"
#include "VLib/core/xml/KStream.h"

namespace {

const wxString kNumberSeparators = ", \n";
constexpr int kNewColumnUnits = 10;
constexpr int kNewTextColumnUnits = 16;

// True when the stream's next character is the newline that ends a line.
bool LineEnds(KStream& stream) { return stream.GetChar() == '\n'; }

// A number that is the only one on its line.
bool ReadLineNumber(KStream& stream, int& value) {
    return stream.ReadInt(value, kNumberSeparators) && LineEnds(stream);
}

// Compares wide so that no key from a broken file overflows.
bool SortsByField(int sortKey, int fieldId) { return std::llabs(static_cast<long long>(sortKey)) == fieldId; }

}  // namespace

void VListColumns::AddColumn(int fieldId, int widthUnits, int sortKey, const wxString& label) {
    AppendColumn(fieldId, widthUnits, sortKey, label);
    RebuildSortKeys();
}

void VListColumns::AppendColumn(int fieldId, int widthUnits, int sortKey, const wxString& label) {
    Column column;
    column.fieldId = fieldId;
    column.width = widthUnits * kWidthUnit;
    // A key of 0 could carry no direction, so the field's own id, ascending, takes its place.
    column.sortKey = sortKey == 0 ? fieldId : sortKey;
    column.label = label;
    columns_.push_back(column);
}

void VListColumns::Clear() {
    columns_.clear();
    sortKeys_.clear();
    sortColumn_ = 0;
}

void VListColumns::SetSortColumn(int column) {
    sortColumn_ = column;
    RebuildSortKeys();
}

void VListColumns::RebuildSortKeys() {
    if (sortColumn_ < 0 || sortColumn_ >= GetColumnCount())
        return;
    // Keys belong to columns by value: a column may sort by another column's field.
    const int sortField = GetFieldId(sortColumn_);
    // The field itself, ascending, stands in front unless a column's key names it. With keys 10,
    // -20, 30 and a sort column showing field 20, the front starts as 20, becomes -20 at the
    // second column, and the result is -20, 10, 30.
    sortKeys_.assign(1, sortField);
    for (const Column& column : columns_) {
        if (SortsByField(column.sortKey, sortField))
            sortKeys_.front() = column.sortKey;
        else
            sortKeys_.push_back(column.sortKey);
    }
}

int VListColumns::SortKeyColumn() const {
    if (sortColumn_ < 0 || sortColumn_ >= GetColumnCount())
        return -1;
    const int sortField = GetFieldId(sortColumn_);
    for (int column = 0; column < GetColumnCount(); ++column)
        if (SortsByField(GetSortKey(column), sortField))
            return column;
    return -1;
}

void VListColumns::ToggleSortDirection() {
    const int column = SortKeyColumn();
    if (column >= 0)
        columns_[static_cast<size_t>(column)].sortKey = -GetSortKey(column);
}

bool VListColumns::IsSortAscending() const {
    const int column = SortKeyColumn();
    // No matching key counts as ascending, in line with the plain field id that RebuildSortKeys
    // then puts in front.
    return column < 0 || GetSortKey(column) > 0;
}

void VListColumns::GetColumnLabel(int column, wxString& text) const {
    if (column < 0 || column >= GetColumnCount()) {
        VASSERT(false);
        return;
    }
    const Column& shown = columns_[static_cast<size_t>(column)];
    if (!shown.label.empty()) {
        text = shown.label;
        return;
    }
    text = VResourceText(shown.fieldId, K_RES_COLUMN_NAME);
    if (!text.empty())
        return;
    if (shown.fieldId == K_FIELD_MOD) {
        text = "Mod Date";
        return;
    }
    // The resource lookup has already replaced the caller's text, so without a schema or a
    // matching field the caption ends up empty.
    const KField* field = schema_ ? schema_->FindFieldOrNull(shown.fieldId) : nullptr;
    if (field)
        text = field->unitsText.empty() ? field->name : field->unitsText;
}

void VListColumns::GetFieldsAndWidths(std::vector<int>& fieldIds, std::vector<int>& widthUnits) const {
    fieldIds.clear();
    widthUnits.clear();
    for (const Column& column : columns_) {
        fieldIds.push_back(column.fieldId);
        // Whole units only: 100 pixels give 12 units, and 5 pixels give 0, which is raised to 1.
        widthUnits.push_back(std::max(column.width / kWidthUnit, 1));
    }
}

void VListColumns::SetColumns(const std::vector<int>& fieldIds, const KSchema* schema,
                              const std::vector<int>& oldFieldIds, const std::vector<int>& oldWidthUnits) {
    // Captions go on using a schema set earlier, while the default widths below look fields up in
    // the schema passed in.
    if (!schema_)
        schema_ = schema;
    // Empties the keys as well, so an empty field list leaves none behind: RebuildSortKeys returns
    // early when there are no columns.
    Clear();
    for (int fieldId : fieldIds) {
        const auto old = std::find(oldFieldIds.begin(), oldFieldIds.end(), fieldId);
        const auto index = static_cast<size_t>(old - oldFieldIds.begin());
        int units = kNewColumnUnits;
        // The width list may be shorter than the field list; a field without a width there is
        // sized like a new one.
        if (old != oldFieldIds.end() && index < oldWidthUnits.size()) {
            units = oldWidthUnits[index];
        } else if (const KField* field = schema ? schema->FindFieldOrNull(fieldId) : nullptr) {
            if (field->type == KT_TEXT || field->type == KT_MEMO)
                units = kNewTextColumnUnits;
        }
        AppendColumn(fieldId, units, 0, wxString());
    }
    RebuildSortKeys();
}

bool VListColumns::Serialize(KStream& stream, bool withSortKeys) {
    const int mode = stream.GetMode();
    return mode == KS_WRITE || mode == KS_APPEND ? Write(stream, withSortKeys) : Read(stream, withSortKeys);
}

// Alignment and labels are not written, so a layout read back is left-aligned and captioned by its
// fields.
bool VListColumns::Write(KStream& stream, bool withSortKeys) const {
    stream.WriteInt(GetColumnCount());
    stream.WriteRaw("\n");
    stream.WriteInt(sortColumn_);
    stream.WriteRaw("\n");
    for (const Column& column : columns_) {
        stream.WriteInt(column.fieldId);
        stream.WriteInt(column.width);
        if (withSortKeys)
            stream.WriteInt(column.sortKey);
    }
    stream.WriteRaw("\n");
    return true;
}

bool VListColumns::Read(KStream& stream, bool withSortKeys) {
    Clear();
    int count = 0;
    int sortColumn = 0;
    bool complete = false;
    // A number too long to be one is reported by the stream and breaks the block.
    try {
        // The old columns are gone by now, so a block without a proper count or sort column leaves
        // the layout empty.
        if (!ReadLineNumber(stream, count) || !ReadLineNumber(stream, sortColumn))
            return false;
        complete = ReadColumns(stream, count, withSortKeys) && LineEnds(stream);
    } catch (const VException&) {
        complete = false;
    }
    // The sort column is taken only from a complete block and only when it names a column;
    // otherwise column 0 from Clear stays.
    if (complete && sortColumn >= 0 && sortColumn < count)
        sortColumn_ = sortColumn;
    // Runs for a broken block too, so that the keys match the columns that were read.
    RebuildSortKeys();
    return complete;
}

// Appends each column as soon as its numbers are read, which is why those before a failure remain.
// Widths come back in whole units: 100 pixels in the stream become 12 units, stored as 96 pixels.
// Without sort keys in the block, the key stays 0 and AppendColumn fills in the field's own.
bool VListColumns::ReadColumns(KStream& stream, int count, bool withSortKeys) {
    for (int i = 0; i < count; ++i) {
        int fieldId = 0;
        int width = 0;
        int sortKey = 0;
        if (!stream.ReadInt(fieldId, kNumberSeparators) || !stream.ReadInt(width, kNumberSeparators) ||
            (withSortKeys && !stream.ReadInt(sortKey, kNumberSeparators)))
            return false;
        // The sort keys are built once, when the sort column is known.
        AppendColumn(fieldId, width / kWidthUnit, sortKey, wxString());
    }
    return true;
}
