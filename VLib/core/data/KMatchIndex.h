#pragma once

#include <unordered_map>
#include <vector>

#include <wx/string.h>

#include "VLib/core/data/KData.h"

// A list's best match (KData::FindBestMatch with the record's match key) for
// many records at once. Where the key has a text field that every match must
// share, the list's items are grouped by that text and a record is compared
// only with its group, so matching n records costs about n comparisons, not
// n times the list. Answers exactly as FindBestMatch would.
class KMatchIndex {
public:
    // The list's records of the table as they are now.
    KMatchIndex(const KData& list, int tableId);

    int FindBestMatch(const KData& record) const;
    // A record just appended to the list.
    void Add(int recordId);

private:
    const std::vector<int>& Candidates(const KData& record) const;

    KDb* db_;
    std::vector<int> fields_;
    std::vector<int> weights_;
    int threshold_ = 1;
    int keyField_ = 0;  // 0: no such field; every item is a candidate
    std::vector<int> all_;
    std::unordered_map<std::wstring, std::vector<int>> groups_;
};
