#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

class KData;
class VListColumns;

// What a list's search box looks through: each record's cells under the
// list's columns, formatted without units and lower-cased, kept per record so
// that the next key of a search formats no cell again. A record's texts are
// made again once it changed since they were made, all of them once the
// columns are others; what a record cannot tell (units, linked records) is
// the keeper's to forget when its list is reloaded.
class KRowSearchTexts {
public:
    // Whether one cell of the record under the columns holds the search
    // text, case ignored.
    bool AnyCellHolds(const KData& record, const VListColumns& columns, const wxString& search);
    // Makes the record's texts under the columns now, so that a later key
    // finds them made.
    void Prepare(const KData& record, const VListColumns& columns);
    void Forget();
    size_t Size() const { return rows_.size(); }

private:
    struct Row {
        // The cells, each ended by a separator that no search text holds.
        std::wstring text;
        uint64_t builtAt = 0;
    };
    const Row& RowOf(const KData& record);
    void UseColumns(const VListColumns& columns);

    std::vector<int> fieldIds_;
    wxString search_;
    std::wstring foldedSearch_;
    std::unordered_map<int, Row> rows_;
};
