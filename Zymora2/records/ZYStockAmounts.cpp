#include "Zymora2/records/ZYStockAmounts.h"

#include <memory>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KData.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/records/ZYInventory.h"

ZYStockAmounts& ZYStockAmounts::Of(KDb& db) {
    auto* amounts = dynamic_cast<ZYStockAmounts*>(KGetCompanion(db, COL_STOCK_AMOUNT));
    if (!amounts) {
        auto made = std::make_unique<ZYStockAmounts>();
        amounts = made.get();
        KSetCompanion(db, COL_STOCK_AMOUNT, std::move(made));
    }
    return *amounts;
}

double ZYStockAmounts::AmountOf(const KData& record) {
    if (KLatestStamp() != validAt_) {
        amounts_.clear();
        validAt_ = KLatestStamp();
    }
    const auto found = amounts_.find(record.GetId());
    if (found != amounts_.end())
        return found->second;
    ++lookups_;
    const double amount = InventoryAmount(record.GetDb(), record.GetTableId(), record);
    amounts_.emplace(record.GetId(), amount);
    return amount;
}
