// Duplicate matching by weighted match keys, and the list operations built on
// it: appending, merging and removing what matches, finding items by title.
#include <cstdint>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KRecordWalk.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VYield.h"
#include "VLib/core/text/VNumbers.h"

namespace {

constexpr int kAppendSharesRecords = 0x1;
constexpr int kFolderGrowth = 16;

const std::vector<int>& NoKey() {
    static const std::vector<int> empty;
    return empty;
}

int FindByTitle(const KData& list, const wxString& title, bool foldersOnly) {
    const int count = list.GetItemCount();
    for (int i = 0; i < count; ++i) {
        const KData item(list.GetDb(), list.GetItem(i));
        if (!item.IsValid() || (foldersOnly && !item.IsList()))
            continue;
        wxString itemTitle;
        item.GetTitle(itemTitle);
        if (itemTitle == title)
            return item.GetId();
    }
    return 0;
}

struct MergeOptions {
    const std::vector<int>& fieldsToCopy;
    bool addUnmatched;
    bool skipZero;
    bool keepMatches = false;  // a matched record stays as it is
};

int MergeItems(KData& target, const KData& source, const MergeOptions& options, int* unmatchedCount, KRecordWalk& walk);

// A folder merges into the folder of the same title, or comes in as a copy.
// Answers 1 when a folder was added.
int MergeFolder(KData& target, const KData& folder, const MergeOptions& options, KRecordWalk& walk) {
    wxString title;
    folder.GetTitle(title);
    KData counterpart(target.GetDb(), target.FindChildListByTitle(title));
    if (counterpart.IsValid()) {
        MergeItems(counterpart, folder, options, nullptr, walk);
        return 0;
    }
    if (!options.addUnmatched)
        return 0;
    KDb* db = target.GetDb();
    const int itemTable = folder.GetInt(K_LIST_TYPE);
    KData copy(db, db->CreateTable(itemTable, itemTable, title, true, kFolderGrowth));
    if (!copy.IsValid())
        return 0;
    copy.CopyFrom(folder);
    // The copy's items are duplicates made for it, whoever owned the originals.
    copy.SetInt(K_LIST_OWNDATA, 1);
    target.AddItem(copy.GetId());
    return 1;
}

// Answers 1 when the record was added or its match changed.
int MergeRecord(KData& target, const KData& record, const MergeOptions& options, int* unmatchedCount) {
    const std::vector<int>& fields = options.fieldsToCopy;
    const bool firstIsDouble = !fields.empty() && record.GetFieldType(fields.front()) == KT_DOUBLE;
    const bool firstIsZero = firstIsDouble && VIsZero(record.GetDouble(fields.front()));
    if (options.skipZero && firstIsZero)
        return 0;

    KData match(target.GetDb(), target.FindBestMatch(record));
    if (match.IsValid()) {
        if (options.keepMatches)
            return 0;
        if (!fields.empty()) {
            for (int fieldId : fields)
                match.CopyField(record, fieldId);
            return 1;
        }
        if (record.CompareField(match, K_FIELD_MOD) <= 0)
            return 0;
        match.CopyFrom(record);
        return 1;
    }

    int added = 0;
    if (options.addUnmatched) {
        if (const int copy = record.Duplicate()) {
            target.AddItem(copy);
            added = 1;
        }
    }
    if (unmatchedCount && firstIsDouble && !firstIsZero)
        ++*unmatchedCount;
    return added;
}

// The items of the source merged into the target. A list that holds itself,
// directly or through folders, is walked once.
int MergeItems(KData& target, const KData& source, const MergeOptions& options, int* unmatchedCount,
               KRecordWalk& walk) {
    if (!target.IsList() || !source.IsList() || source.GetDb() != target.GetDb() ||
        target.GetInt(K_LIST_TYPE) != source.GetInt(K_LIST_TYPE)) {
        VASSERT(false);
        return 0;
    }
    if (!walk.Enter(source.GetId()))
        return 0;
    int changed = 0;
    // The count is taken once: merging a list into itself must not chase its own additions.
    const int count = source.GetItemCount();
    for (int i = 0; i < count; ++i) {
        VYieldForProgress();
        const KData item(source.GetDb(), source.GetItem(i));
        if (!item.IsValid())
            continue;
        changed += item.IsList() ? MergeFolder(target, item, options, walk)
                                 : MergeRecord(target, item, options, unmatchedCount);
    }
    return changed;
}

// Removes from the list the best match of every record of the other, and
// from folders of the same title; folders left empty go too. The other list
// is walked once, however its folders hold each other.
int RemoveMatches(KData& list, const KData& other, bool equalOnly, KRecordWalk& walk) {
    if (!list.IsList() || !other.IsList() || !walk.Enter(other.GetId()))
        return 0;
    int removed = 0;
    const int count = other.GetItemCount();
    for (int i = 0; i < count; ++i) {
        VYieldForProgress();
        const KData item(other.GetDb(), other.GetItem(i));
        if (!item.IsValid())
            continue;
        if (!item.IsList()) {
            const int match = list.FindBestMatch(item);
            // An equal item always wins the match, so checking the best one suffices.
            if (match != 0 && equalOnly && !KData(list.GetDb(), match).IsEqual(item))
                continue;
            if (match != 0 && list.RemoveItemById(match))
                ++removed;
            continue;
        }
        // Folders pair by title only: never empty an unrelated folder.
        wxString title;
        item.GetTitle(title);
        KData folder(list.GetDb(), list.FindChildListByTitle(title));
        if (!folder.IsValid())
            continue;
        RemoveMatches(folder, item, equalOnly, walk);
        if (folder.GetItemCount() == 0 && list.RemoveItemById(folder.GetId()))
            ++removed;
    }
    return removed;
}

}  // namespace

// --- match keys ------------------------------------------------------------------

const std::vector<int>& KData::GetMatchFields() const {
    if (!schema_) {
        VASSERT(false);
        return NoKey();
    }
    return schema_->GetMatchFields();
}

const std::vector<int>& KData::GetMatchWeights() const {
    if (!schema_) {
        VASSERT(false);
        return NoKey();
    }
    return schema_->GetMatchWeights();
}

// Without a schema, the threshold of a schema without a key.
int KData::GetMatchThreshold() const {
    if (!schema_) {
        VASSERT(false);
        return 1;
    }
    return schema_->matchThreshold;
}

int KData::MatchScore(const KData& other, const std::vector<int>& fieldIds, const std::vector<int>& weights) const {
    if (fieldIds.size() != weights.size()) {
        VASSERT(false);
        return 0;
    }
    int score = 0;
    for (size_t i = 0; i < fieldIds.size(); ++i)
        if (CompareField(other, fieldIds[i]) == 0)
            score += weights[i];
    return score;
}

int KData::FindBestMatch(const KData& record, const std::vector<int>& fieldIds, const std::vector<int>& weights,
                         int threshold) const {
    if (!IsList() || fieldIds.size() != weights.size()) {
        VASSERT(false);
        return 0;
    }
    // A candidate needs the threshold minus 1; later candidates win ties.
    int64_t bar = static_cast<int64_t>(threshold) - 1;
    int best = 0;
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        const KData item(db_, GetItem(i));
        if (!item.IsValid() || item.GetTableId() != record.GetTableId())
            continue;
        const int score = item.MatchScore(record, fieldIds, weights);
        if (score < bar)
            continue;
        if (item.IsEqual(record))
            return item.GetId();
        best = item.GetId();
        bar = score;
    }
    return best;
}

int KData::FindBestMatch(const KData& record) const {
    return FindBestMatch(record, record.GetMatchFields(), record.GetMatchWeights(), record.GetMatchThreshold());
}

// --- list operations ---------------------------------------------------------------

int KData::AppendItems(const KData& source, int flags) {
    if (!IsList() || !source.IsList() || source.GetDb() != db_) {
        VASSERT(false);
        return 0;
    }
    const bool shareRecords = GetInt(K_LIST_OWNDATA) == 0 || (flags & kAppendSharesRecords);
    const int count = source.GetItemCount();
    for (int i = 0; i < count; ++i) {
        const int id = source.GetItem(i);
        if (shareRecords) {
            AddItem(id);
        } else if (const int copy = KData(db_, id).Duplicate()) {
            AddItem(copy);
        }
    }
    return count;
}

int KData::MergeList(const KData& source, const std::vector<int>& fieldsToCopy, bool addUnmatched, bool skipZero,
                     int* unmatchedCount) {
    if (unmatchedCount)
        *unmatchedCount = 0;
    KRecordWalk walk;
    return MergeItems(*this, source, MergeOptions{fieldsToCopy, addUnmatched, skipZero}, unmatchedCount, walk);
}

int KData::RemoveMatchingItems(const KData& other) {
    KRecordWalk walk;
    return RemoveMatches(*this, other, false, walk);
}

int KData::FindItemByTitle(const wxString& title) const { return FindByTitle(*this, title, false); }

int KData::FindChildListByTitle(const wxString& title) const { return FindByTitle(*this, title, true); }
