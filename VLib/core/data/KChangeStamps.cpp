#include "VLib/core/data/KChangeStamps.h"

#include <unordered_map>
#include <vector>

#include "VLib/core/data/KObject.h"
#include "VLib/core/data/KPool.h"

namespace {

uint64_t latestStamp = 0;

using Stamps = std::vector<uint64_t>;  // by record id

// Kept to the very end of the process: pools of static storage go after it.
std::unordered_map<const KPool*, Stamps>& StampsByPool() {
    static auto* stamps = new std::unordered_map<const KPool*, Stamps>();
    return *stamps;
}

// The pool written last: most writes go to one pool in a row.
const KPool* lastPool = nullptr;
Stamps* lastStamps = nullptr;

Stamps* StampsOf(const KPool& pool) {
    if (&pool != lastPool) {
        auto found = StampsByPool().find(&pool);
        if (found == StampsByPool().end())
            return nullptr;
        lastPool = &pool;
        lastStamps = &found->second;
    }
    return lastStamps;
}

using Companions = std::unordered_map<int, std::unique_ptr<KObject>>;

std::unordered_map<const KDb*, Companions>& CompanionsByDb() {
    static auto* companions = new std::unordered_map<const KDb*, Companions>();
    return *companions;
}

}  // namespace

uint64_t KChangeStamp(const KPool& pool, int id) {
    const Stamps* stamps = StampsOf(pool);
    return stamps && id > 0 && static_cast<size_t>(id) < stamps->size() ? (*stamps)[static_cast<size_t>(id)] : 0;
}

uint64_t KLatestStamp() { return latestStamp; }

void KNoteChange(const KPool& pool, int id) {
    Stamps* stamps = StampsOf(pool);
    if (stamps && id > 0 && static_cast<size_t>(id) < stamps->size())
        (*stamps)[static_cast<size_t>(id)] = ++latestStamp;
}

void KNoteAllocated(const KPool& pool, int id) {
    if (id <= 0 || id > KPool::kHighestRecordId)
        return;
    Stamps* stamps = StampsOf(pool);
    if (!stamps) {
        stamps = &StampsByPool()[&pool];
        lastPool = &pool;
        lastStamps = stamps;
    }
    if (static_cast<size_t>(id) >= stamps->size())
        stamps->resize(static_cast<size_t>(id) + 1, 0);
    (*stamps)[static_cast<size_t>(id)] = ++latestStamp;
}

void KForgetStamps(const KPool& pool) {
    StampsByPool().erase(&pool);
    lastPool = nullptr;
    lastStamps = nullptr;
}

KObject* KGetCompanion(const KDb& db, int key) {
    auto companions = CompanionsByDb().find(&db);
    if (companions == CompanionsByDb().end())
        return nullptr;
    auto found = companions->second.find(key);
    return found == companions->second.end() ? nullptr : found->second.get();
}

void KSetCompanion(const KDb& db, int key, std::unique_ptr<KObject> companion) {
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
