/*
 * Numbers record changes from one counter shared by all pools, and keeps companion objects per
 * database. A change arrives through KNoteChange, which either stamps the record at once or, while
 * a KStampDeferral holds that record, only marks a stamp as owed. The stamps and the deferral
 * state live in the pool itself; the companions live in one map keyed by the database's address.
 */
#include "VLib/core/data/KChangeStamps.h"

#include <atomic>
#include <unordered_map>
#include <vector>

#include "VLib/core/data/KObject.h"
#include "VLib/core/data/KPool.h"

namespace {

std::atomic<uint64_t> latestStamp{0};

// The first stamp is 1, which leaves 0 for ids that were never stamped.
uint64_t NextStamp() { return latestStamp.fetch_add(1, std::memory_order_relaxed) + 1; }

}  // namespace

// A record's new stamp, counted when the change may concern a stored table.
void KStampRecord(const KPool& pool, int id) {
    std::vector<uint64_t>& stamps = pool.stamps_;
    if (id <= 0 || static_cast<size_t>(id) >= stamps.size())
        return;
    stamps[static_cast<size_t>(id)] = NextStamp();
    // The stamp is already set here; an uncounted scope holds back only the count.
    if (pool.uncountedScopes_ > 0)
        return;
    const uint8_t* buffer = pool.Find(id);
    // A record that can no longer be found counts as a change, since its table cannot be checked.
    if (!buffer || pool.CountsChangesOf(buffer))
        ++pool.countedChanges_;
}

namespace {

using Companions = std::unordered_map<int, std::unique_ptr<KObject>>;

std::unordered_map<const KDb*, Companions>& CompanionsByDb() {
    // Never deleted, so the map still exists for a database destroyed during static destruction.
    static auto* companions = new std::unordered_map<const KDb*, Companions>();
    return *companions;
}

}  // namespace

uint64_t KChangeStamp(const KPool& pool, int id) {
    // A held-back stamp is taken when asked for, so that nothing built from
    // the record's earlier values passes for current.
    if (id == pool.deferredStampId_ && pool.deferredStampOwed_) {
        // Clears only the debt: the deferral stays in force, so a later write owes a new stamp.
        pool.deferredStampOwed_ = false;
        KStampRecord(pool, id);
    }
    const std::vector<uint64_t>& stamps = pool.stamps_;
    return id > 0 && static_cast<size_t>(id) < stamps.size() ? stamps[static_cast<size_t>(id)] : 0;
}

uint64_t KLatestStamp() { return latestStamp.load(std::memory_order_relaxed); }

void KNoteChange(const KPool& pool, int id) {
    if (id == pool.deferredStampId_) {
        pool.deferredStampOwed_ = true;
        return;
    }
    KStampRecord(pool, id);
}

void KNoteAllocated(const KPool& pool, int id) {
    if (id <= 0 || id > KPool::kHighestRecordId)
        return;
    std::vector<uint64_t>& stamps = pool.stamps_;
    // Grows to id + 1 entries, with 0 for the ids skipped; the upper bound above limits this
    // growth.
    if (static_cast<size_t>(id) >= stamps.size())
        stamps.resize(static_cast<size_t>(id) + 1, 0);
    stamps[static_cast<size_t>(id)] = NextStamp();
}

// Saves the outer scope's state and takes its place, so scopes must end in reverse order of their
// creation. Three writes to a record stamped 7 leave it at 7 until the end, then give it one newer
// stamp.
KStampDeferral::KStampDeferral(const KPool& pool, int id)
    : pool_(pool), id_(id), outerId_(pool.deferredStampId_), outerOwed_(pool.deferredStampOwed_) {
    pool.deferredStampId_ = id;
    pool.deferredStampOwed_ = false;
}

KStampDeferral::~KStampDeferral() {
    pool_.deferredStampId_ = outerId_;
    pool_.deferredStampOwed_ = outerOwed_;
    // Taken directly: the outer scope may hold back the same record.
    KStampRecord(pool_, id_);
}

KObject* KGetCompanion(const KDb& db, int key) {
    auto companions = CompanionsByDb().find(&db);
    if (companions == CompanionsByDb().end())
        return nullptr;
    auto found = companions->second.find(key);
    return found == companions->second.end() ? nullptr : found->second.get();
}

void KSetCompanion(const KDb& db, int key, std::unique_ptr<KObject> companion) {
    // A companion already under this key is destroyed here, which ends pointers to it from
    // KGetCompanion.
    CompanionsByDb()[&db][key] = std::move(companion);
}

void KForgetCompanions(const KDb& db) {
    // Taken out first: a companion's destructor may look for companions.
    auto found = CompanionsByDb().find(&db);
    if (found == CompanionsByDb().end())
        return;
    Companions gone = std::move(found->second);
    CompanionsByDb().erase(found);
}
