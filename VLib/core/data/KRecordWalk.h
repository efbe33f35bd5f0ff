#pragma once

#include <unordered_set>

// The record ids a walk through linked records and list items (deleting,
// duplicating) has entered. Lists may hold each other, directly or through
// folders, so a walk that follows items must remember where it has been.
struct KRecordWalk {
    std::unordered_set<int> ids;

    // False when the record was entered already.
    bool Enter(int recordId) { return ids.insert(recordId).second; }
    void Leave(int recordId) { ids.erase(recordId); }
    bool IsIn(int recordId) const { return ids.count(recordId) != 0; }
};
