#pragma once

#include <cstdint>

// Where a table's records stood at a moment: the latest change stamp
// (KChangeStamps.h) and the database's counted changes (KPool::CountedChanges).
// While the count is the same, nothing changed; once it moved, the stamp tells
// whether the table's own records did.
struct ZYChangeMark {
    uint64_t stamp = 0;
    uint64_t counted = 0;
};
