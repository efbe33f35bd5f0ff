/*
 * Notes where records sit in a list and later inserts them there again. The positions have to be
 * taken before the first record is removed, because each index counts from the full list.
 */
#include "Zymora2/document/commands/ZYItemPositions.h"

#include <algorithm>
#include <utility>

#include "VLib/core/data/KData.h"

std::vector<int> ItemPositions(const KData& list, const std::vector<int>& recordIds) {
    std::vector<int> positions;
    positions.reserve(recordIds.size());
    for (int id : recordIds)
        positions.push_back(id != 0 ? list.IndexOf(id) : -1);
    return positions;
}

void InsertAtPositions(KData& list, const std::vector<int>& recordIds, const std::vector<int>& positions) {
    std::vector<std::pair<int, int>> placed;  // (position, record)
    std::vector<int> appended;
    // Positions pair with records by index, so differing sizes make them meaningless; the test
    // also keeps positions[i] within bounds.
    const bool known = positions.size() == recordIds.size();
    for (size_t i = 0; i < recordIds.size(); ++i) {
        if (known && positions[i] >= 0)
            placed.emplace_back(positions[i], recordIds[i]);
        else
            appended.push_back(recordIds[i]);
    }
    // Lowest first: every record lands at its old index once those before it are back.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // From A B C D, taking out D and B gives 3 and 1: B goes in at 1 first, and D then fits at 3.
    for (const auto& [position, id] : placed)
        list.InsertItem(position, id);
    for (int id : appended)
        list.AddItem(id);
}
