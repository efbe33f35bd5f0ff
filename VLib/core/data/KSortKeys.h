#pragma once

#include <vector>

class KDb;

// Orders record ids by sort keys (signed field ids, a negative one
// descending) exactly as KData::CompareBySpec orders their records, stably,
// but reads each record's values once: a sort of n rows then formats n
// values per key instead of two for each of its n log n comparisons.
void KSortIdsBySpec(KDb* db, std::vector<int>& ids, const std::vector<int>& spec);
