/*
 * Remembers stock amounts by record id, and one match index per table, for a single database.
 * AmountOf first drops both if the change stamp has moved, then answers from the stored amounts,
 * and only on a miss searches the index that IndexOf builds on demand.
 */
#include "Zymora2/records/ZYStockAmounts.h"

#include <memory>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "Zymora2/common/ZYSharedColumns.h"

ZYStockAmounts& ZYStockAmounts::Of(KDb& db) {
    auto* amounts = dynamic_cast<ZYStockAmounts*>(KGetCompanion(db, COL_STOCK_AMOUNT));
    if (!amounts) {
        auto made = std::make_unique<ZYStockAmounts>();
        amounts = made.get();
        // The database owns the object from here on; the plain pointer was taken before the move
        // emptied `made`.
        KSetCompanion(db, COL_STOCK_AMOUNT, std::move(made));
    }
    return *amounts;
}

double ZYStockAmounts::AmountOf(const KData& record) {
    if (KLatestStamp() != validAt_) {
        amounts_.clear();
        indexes_.clear();
        validAt_ = KLatestStamp();
    }
    const auto found = amounts_.find(record.GetId());
    if (found != amounts_.end())
        return found->second;
    ++lookups_;
    KDb* db = record.GetDb();
    const double amount =
        db ? KData(db, IndexOf(*db, record.GetTableId()).FindBestMatch(record)).GetDouble(COL_INVENTORY_AMOUNT) : 0;
    amounts_.emplace(record.GetId(), amount);
    return amount;
}

const KMatchIndex& ZYStockAmounts::IndexOf(KDb& db, int tableId) {
    std::unique_ptr<KMatchIndex>& index = indexes_[tableId];
    if (!index)
        index = std::make_unique<KMatchIndex>(KData(&db, db.GetTableList(tableId)), tableId);
    return *index;
}
