/*
 * Hands out raw buffers under ids and takes them back, reusing freed ids before counting up.
 * Allocate draws an id, takes bytes from the open slab or the heap, enters them in the index and
 * stamps the id. Freed ids wait in two lists, one per range, and may be stale, so NextId and
 * NextBlobId check them against the index. Move and Renumber change ids only; the bytes stay where
 * they are.
 */
#include "VLib/core/data/KPool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VError.h"

namespace {
constexpr int kGapScanMinSpan = 300;
constexpr int kGapScanProbes = 10;
}  // namespace

KPool::~KPool() { FreeAll(); }

KPool::SlabScope::~SlabScope() {
    if (--pool_.slabScopes_ == 0)
        pool_.slabs_.Close();
}

void KPool::FreeAll() {
    // Slab buffers are passed over here because slabs_.FreeAll releases them together with their
    // slabs.
    index_.ForEach([this](int, uint8_t* buffer) {
        if (!slabs_.Holds(buffer))
            FreeBuffer(buffer);
    });
    slabs_.FreeAll();
    index_.Clear();
    freeRecordIds_.clear();
    freeBlockIds_.clear();
}

void KPool::StartIdsAt(int floor) {
    VASSERT(index_.Count() == 0);
    idFloor_ = floor;
    recordCounter_ = floor;
}

uint8_t* KPool::AllocBuffer(int size) {
    // At least one byte is asked for, so that an empty record has an address too: the index reads
    // a null entry as no buffer.
    void* buffer = std::malloc(size > 0 ? static_cast<size_t>(size) : 1);
    if (!buffer)
        throw std::bad_alloc();
    return static_cast<uint8_t*>(buffer);
}

void KPool::FreeBuffer(uint8_t* buffer) { std::free(buffer); }

void KPool::ReturnBuffer(uint8_t* buffer) {
    if (!slabs_.Release(buffer))
        FreeBuffer(buffer);
}

int KPool::Allocate(int size, int tableId) {
    const int id = tableId == kBlobTableId ? NextBlobId() : NextId();
    uint8_t* buffer = slabScopes_ > 0 ? slabs_.Cut(static_cast<size_t>(std::max(size, 0))) : nullptr;
    index_.Put(id, buffer ? buffer : AllocBuffer(size));
    KNoteAllocated(*this, id);
    return id;
}

bool KPool::Free(int id) {
    if (!Exists(id))
        return false;
    // Stamped while its bytes still say what it was.
    KNoteChange(*this, id);
    ReturnBuffer(index_.Take(id));
    (id >= blockRangeStart_ ? freeBlockIds_ : freeRecordIds_).push_back(id);
    return true;
}

void KPool::Write(int id, const void* source, int length) {
    if (uint8_t* buffer = Find(id))
        std::memcpy(buffer, source, static_cast<size_t>(length));
}

int KPool::NextId() {
    int id = 0;
    if (!freeRecordIds_.empty()) {
        id = freeRecordIds_.back();
        freeRecordIds_.pop_back();
    } else {
        if ((VClock::Random() & 3u) == 0)
            ScanGaps();
        if (!freeRecordIds_.empty()) {
            id = freeRecordIds_.back();
            freeRecordIds_.pop_back();
        } else {
            id = ++recordCounter_;
        }
    }
    // A free-listed id may have been reoccupied by Move.
    while (Exists(id))
        id = ++recordCounter_;
    return id;
}

int KPool::NextBlobId() {
    if (!freeBlockIds_.empty()) {
        const int id = freeBlockIds_.back();
        freeBlockIds_.pop_back();
        if (!Exists(id))
            return id;
    }
    // blockCounter_ is the next id to try, whereas NextId raises recordCounter_ before using it.
    int candidate = blockCounter_;
    while (Exists(candidate))
        ++candidate;
    blockCounter_ = candidate + 1;
    return candidate;
}

void KPool::ScanGaps() {
    if (!gapScanOn_)
        return;
    const int span = recordCounter_ - idFloor_;
    if (span < kGapScanMinSpan)
        return;
    // With floor 100 and counter 500 the span is 400; a start at 250 probes 250 to 259 and lists
    // those without a buffer.
    const int start = idFloor_ + static_cast<int>(VClock::Random() % static_cast<unsigned>(span));
    for (int id = start; id < start + kGapScanProbes; ++id)
        if (!Exists(id))
            freeRecordIds_.push_back(id);
}

void KPool::Move(int sourceId, int targetId) {
    // Ids above 0 only: no buffer is ever found under another.
    if (!Exists(sourceId) || targetId <= 0) {
        VASSERT(false);
        return;
    }
    if (sourceId == targetId)
        return;
    // The nested call lists targetId as free although it is filled again right below, which is why
    // NextId tests listed ids with Exists.
    if (Exists(targetId))
        Move(targetId, NextId());
    index_.Put(targetId, index_.Take(sourceId));
    KNoteChange(*this, sourceId);
    KNoteAllocated(*this, targetId);
    freeRecordIds_.push_back(sourceId);
}

int KPool::HighestId() const { return std::max(100, index_.HighestRecordId()); }

void KPool::Renumber(const int* ids, int count) {
    gapScanOn_ = false;
    freeRecordIds_.clear();
    recordCounter_ = idFloor_;
    for (int i = 0; i < count; ++i) {
        // Occupied ids are stepped over, so Move displaces no record here: with floor 100 and ids
        // 100 and 101 taken, the first record goes to 102.
        int target = recordCounter_;
        while (Exists(target))
            ++target;
        recordCounter_ = target + 1;
        Move(ids[i], target);
    }
    gapScanOn_ = true;
    // Drops the ids the moves just vacated, so that the next new record does not land on one of
    // them straight from the list.
    freeRecordIds_.clear();
}
