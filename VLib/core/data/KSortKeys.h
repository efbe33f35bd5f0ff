#pragma once

#include <memory>
#include <vector>

class KDb;

// The values a list sorts by, read once per row and kept until the row's
// record changes, so that a list sorted again at each key of a search reads
// only the records that changed since. Values of fields a record does not
// store on its own account (computed, indirect) are read at every sort;
// what a record cannot tell (units, language) is the keeper's to forget.
class KKeptSortValues {
public:
    KKeptSortValues();
    ~KKeptSortValues();
    KKeptSortValues(const KKeptSortValues&) = delete;
    KKeptSortValues& operator=(const KKeptSortValues&) = delete;
    void Forget();
    // The rows whose values are kept.
    size_t Size() const;
    // How many records' values were read since this keeper was made.
    size_t ReadCount() const;

    struct Rows;
    Rows& Kept() { return *rows_; }

private:
    std::unique_ptr<Rows> rows_;
};

// Orders record ids by sort keys (signed field ids, a negative one
// descending) exactly as KData::CompareBySpec orders their records, stably,
// but reads each record's values once: a sort of n rows then formats n
// values per key instead of two for each of its n log n comparisons. With a
// keeper, values kept from an earlier sort by the same keys are read again
// only for records changed since.
void KSortIdsBySpec(KDb* db, std::vector<int>& ids, const std::vector<int>& spec, KKeptSortValues* kept = nullptr);
