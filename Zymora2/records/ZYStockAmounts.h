#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "VLib/core/data/KMatchIndex.h"
#include "VLib/core/data/KObject.h"

class KData;
class KDb;

// The stock of the ingredients a list shows, looked up once: a list formats
// its Stock column at every repaint of every row. A lookup finds the best
// match through an index of the ingredient's table (InventoryAmount's walk
// over the whole table, once per ingredient, made opening a recipe of a large
// folder slow). The amounts and indexes hold while no record of the database
// changes; the first change forgets them all, so a list filled after a change
// of stock or of the list shows the new amounts.
class ZYStockAmounts : public KObject {
public:
    // The database's own, made on first use.
    static ZYStockAmounts& Of(KDb& db);

    // InventoryAmount of the record in its own table.
    double AmountOf(const KData& record);
    // How many lookups were made since the database started.
    size_t LookupCount() const { return lookups_; }

private:
    const KMatchIndex& IndexOf(KDb& db, int tableId);

    std::unordered_map<int, double> amounts_;
    std::unordered_map<int, std::unique_ptr<KMatchIndex>> indexes_;
    uint64_t validAt_ = 0;
    size_t lookups_ = 0;
};
