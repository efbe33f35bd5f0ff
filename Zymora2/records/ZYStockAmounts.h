#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "VLib/core/data/KObject.h"

class KData;
class KDb;

// The stock of the ingredients a list shows, looked up once: a list formats
// its Stock column at every repaint of every row, and each lookup walks the
// whole ingredient table for the best match. The amounts found hold while no
// record of the database changes; the first change forgets them all, so a
// list filled after a change of stock or of the list shows the new amounts.
class ZYStockAmounts : public KObject {
public:
    // The database's own, made on first use.
    static ZYStockAmounts& Of(KDb& db);

    // InventoryAmount of the record in its own table.
    double AmountOf(const KData& record);
    // How many lookups were made since the database started.
    size_t LookupCount() const { return lookups_; }

private:
    std::unordered_map<int, double> amounts_;
    uint64_t validAt_ = 0;
    size_t lookups_ = 0;
};
