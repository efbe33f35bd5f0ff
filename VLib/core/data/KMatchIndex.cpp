/*
 * Finds best matches in one list without scoring all of it, by grouping the records on the exact
 * text of a field that no match can do without. The constructor picks that field and files the
 * list's records, Add files further ones, and FindBestMatch scores only the group of the record
 * asked about. Where no field qualifies, it scores every filed record.
 */
#include "VLib/core/data/KMatchIndex.h"

#include <cstdint>
#include <numeric>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"

namespace {

// Candidates returns a reference, so an empty answer needs a vector that outlives the call.
const std::vector<int> kNone;

// A text field whose weight every match needs: the other weights together
// stay under the threshold's bar. Compared as exact texts (KData::CompareField).
int RequiredTextField(const KSchema& schema, const std::vector<int>& fields, const std::vector<int>& weights,
                      int threshold) {
    const int64_t total = std::accumulate(weights.begin(), weights.end(), int64_t(0));
    for (size_t i = 0; i < fields.size(); ++i) {
        const KField* field = schema.FindFieldOrNull(fields[i]);
        const bool plainText = field && (field->type == KT_TEXT || field->type == KT_MEMO) && !field->Has(KF_CHOICE) &&
                               !field->Has(KF_COMPUTED) && !field->Has(KF_FORMATTER) && !field->Has(KF_ALIAS) &&
                               !field->IsIndirect();
        // Weights 5, 3 and 1 with threshold 7 set the bar at 6. Without the 5 the others reach 4,
        // so that field is required; without the 3 they reach 6, which still passes.
        if (plainText && weights[i] > 0 && total - weights[i] < static_cast<int64_t>(threshold) - 1)
            return fields[i];
    }
    return 0;
}

}  // namespace

KMatchIndex::KMatchIndex(const KData& list, int tableId) : db_(list.GetDb()) {
    KSchema* schema = db_ ? db_->FindSchema(tableId) : nullptr;
    if (!schema || !list.IsList())
        return;
    fields_ = schema->GetMatchFields();
    weights_ = schema->GetMatchWeights();
    threshold_ = schema->matchThreshold;
    if (fields_.size() != weights_.size())
        return;
    keyField_ = RequiredTextField(*schema, fields_, weights_, threshold_);
    for (int id : list.GetItemIds())
        if (KData(db_, id).GetTableId() == tableId)
            Add(id);
}

void KMatchIndex::Add(int recordId) {
    if (keyField_ == 0)
        all_.push_back(recordId);
    else
        groups_[KData(db_, recordId).GetText(keyField_).ToStdWstring()].push_back(recordId);
}

const std::vector<int>& KMatchIndex::Candidates(const KData& record) const {
    if (keyField_ == 0)
        return all_;
    const auto group = groups_.find(record.GetText(keyField_).ToStdWstring());
    return group == groups_.end() ? kNone : group->second;
}

// Groups keep the order of filing, which decides ties: threshold 7 and scores 6, 8, 8, 7 give the
// third record, unless an equal one ends the walk sooner.
int KMatchIndex::FindBestMatch(const KData& record) const {
    // The same walk as KData::FindBestMatch, over the candidates in list order.
    int64_t bar = static_cast<int64_t>(threshold_) - 1;
    int best = 0;
    for (int id : Candidates(record)) {
        const KData item(db_, id);
        if (!item.IsValid() || item.GetTableId() != record.GetTableId())
            continue;
        const int score = item.MatchScore(record, fields_, weights_);
        if (score < bar)
            continue;
        if (item.IsEqual(record))
            return item.GetId();
        best = item.GetId();
        bar = score;
    }
    return best;
}
