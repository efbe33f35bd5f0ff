#pragma once

#include <vector>

#include <wx/string.h>

#include "VLib/core/data/KObject.h"

class KSchema;
class KStream;

// The column layout of a table's lists: which field each column shows, how
// wide it is, how it is aligned and captioned, and how the list sorts. The
// database keeps one per item table (KDb::SetColumns); list views and report
// tables read it. Headless: it holds data only.
class VListColumns : public KObject {
public:
    // Widths are registered in units of this many pixels.
    static constexpr int kWidthUnit = 8;
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignRight = 1;

    VListColumns() = default;

    // Appends a left-aligned column `widthUnits` x 8 pixels wide. A sort key
    // is a signed field id (negative sorts descending); 0 means the column's
    // own field, ascending. An empty label captions the column by its field.
    void AddColumn(int fieldId, int widthUnits, int sortKey = 0, const wxString& label = wxString());
    // Removes every column and makes column 0 the sort column; the schema stays.
    void Clear();

    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    int GetFieldId(int column) const { return columns_.at(static_cast<size_t>(column)).fieldId; }
    int GetWidth(int column) const { return columns_.at(static_cast<size_t>(column)).width; }
    // A width set by resizing a column is kept in exact pixels.
    void SetWidth(int column, int pixels) { columns_.at(static_cast<size_t>(column)).width = pixels; }
    int GetAlignment(int column) const { return columns_.at(static_cast<size_t>(column)).alignment; }
    void SetAlignment(int column, int alignment) { columns_.at(static_cast<size_t>(column)).alignment = alignment; }
    int GetSortKey(int column) const { return columns_.at(static_cast<size_t>(column)).sortKey; }

    int GetSortColumn() const { return sortColumn_; }
    // Makes `column` the sort column and rebuilds the sort keys.
    void SetSortColumn(int column);
    // The keys handed to KData::SortList: the sort column's key first, then
    // the other columns' keys in column order.
    const std::vector<int>& GetSortKeys() const { return sortKeys_; }
    // Keeps the old keys when there is no column or the sort column is out of range.
    void RebuildSortKeys();
    // Negates the first sort key (in column order) that sorts by the sort
    // column's field; nothing without one. The caller rebuilds the keys.
    void ToggleSortDirection();
    // False only when that key sorts descending.
    bool IsSortAscending() const;

    // The field ids in column order and the widths in 8-pixel units (at
    // least 1 each).
    void GetFieldsAndWidths(std::vector<int>& fieldIds, std::vector<int>& widthUnits) const;
    // Replaces the columns by the fields in order: a field of the old list
    // keeps its old width, a new one is 10 units wide (16 for a text or
    // memo). Labels and other sort keys go; column 0 sorts, ascending. The
    // schema is kept when the layout has none yet.
    void SetColumns(const std::vector<int>& fieldIds, const KSchema* schema, const std::vector<int>& oldFieldIds,
                    const std::vector<int>& oldWidthUnits);

    // The table's schema, for captions of fields without a resource column name.
    void SetSchema(const KSchema* schema) { schema_ = schema; }
    const KSchema* GetSchema() const { return schema_; }
    // The column's caption: its own label, the field's resource column name,
    // "Mod Date" for the modification date, the field's units text or name.
    // An index out of range is asserted and leaves `text` as it was.
    void GetColumnLabel(int column, wxString& text) const;

    // Writes the layout to a stream in write or append mode; reads it from a
    // stream in any other mode. Every number is followed by a comma:
    //   count,\n sort column,\n field,width in pixels[,sort key], ...\n
    // Reading replaces the columns; a block that breaks off or misses one of
    // its newlines answers false and keeps the columns read so far.
    bool Serialize(KStream& stream, bool withSortKeys);

private:
    struct Column {
        int fieldId = 0;
        int width = 0;  // pixels
        int alignment = kAlignLeft;
        int sortKey = 0;
        wxString label;
    };

    void AppendColumn(int fieldId, int widthUnits, int sortKey, const wxString& label);
    // The column whose key sorts by the sort column's field; -1 for none.
    int SortKeyColumn() const;
    bool Write(KStream& stream, bool withSortKeys) const;
    bool Read(KStream& stream, bool withSortKeys);
    bool ReadColumns(KStream& stream, int count, bool withSortKeys);

    std::vector<Column> columns_;
    std::vector<int> sortKeys_;
    int sortColumn_ = 0;
    const KSchema* schema_ = nullptr;
};
