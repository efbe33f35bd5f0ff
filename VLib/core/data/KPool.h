#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VLib/core/data/KObject.h"
#include "VLib/core/data/KPoolIndex.h"
#include "VLib/core/data/KSlabs.h"

// The record store: raw byte buffers under 32-bit ids. Records take ids from
// 101 upward; memo and blob blocks take ids from a second range starting at
// 10,000,000 so the two never collide. The pool knows nothing of layouts.
class KPool : public KObject {
public:
    static constexpr int kFirstBlockId = 10000000;
    static constexpr int kBlobTableId = 5;  // table id that asks for a block id
    static constexpr int kHighestRecordId = 9999999;

    // While one lives, the pool cuts the buffers it allocates from slabs
    // (KSlabs) rather than allocating each alone: one table's read opens one,
    // so that its records and texts lie together and the heap is asked only
    // for a slab now and then. Scopes may nest; the outermost one's end
    // closes the slab, so that the next read starts its own.
    class SlabScope {
    public:
        explicit SlabScope(KPool& pool) : pool_(pool) { ++pool_.slabScopes_; }
        SlabScope(const SlabScope&) = delete;
        SlabScope& operator=(const SlabScope&) = delete;
        ~SlabScope();

    private:
        KPool& pool_;
    };

    // While one lives, the pool's changes are left out of CountedChanges:
    // reading a table into records of its own changes no other table, and the
    // reader notes where its table stands once it is read.
    class UncountedScope {
    public:
        explicit UncountedScope(KPool& pool) : pool_(pool) { ++pool_.uncountedScopes_; }
        UncountedScope(const UncountedScope&) = delete;
        UncountedScope& operator=(const UncountedScope&) = delete;
        ~UncountedScope() { --pool_.uncountedScopes_; }

    private:
        KPool& pool_;
    };

    KPool() : index_(kFirstBlockId) {}
    KPool(const KPool&) = delete;
    KPool& operator=(const KPool&) = delete;
    ~KPool() override;

    // A buffer of `size` bytes (not cleared) under a new id: a block id for
    // table id 5, a record id otherwise.
    int Allocate(int size, int tableId);
    bool Free(int id);
    uint8_t* Find(int id) const { return index_.Find(id); }
    bool Exists(int id) const { return index_.Find(id) != nullptr; }
    void Write(int id, const void* source, int length);
    void Release(int /*id*/) {}

    // Gives the source's buffer the target id; an occupant of the target moves first.
    void Move(int sourceId, int targetId);
    int NextId();
    int NextBlobId();
    void ScanGaps();
    int HighestId() const;
    // Packs the given records into the lowest free ids from the id floor.
    void Renumber(const int* ids, int count);

    static uint8_t* AllocBuffer(int size);
    static void FreeBuffer(uint8_t* buffer);
    // The slabs that buffers of reads were cut from and that still hold one.
    size_t SlabCount() const { return slabs_.SlabCount(); }

    int RecordCounter() const { return recordCounter_; }
    void SetRecordCounter(int counter) { recordCounter_ = counter; }
    int IdFloor() const { return idFloor_; }
    bool GapScanOn() const { return gapScanOn_; }
    void SetGapScan(bool on) { gapScanOn_ = on; }
    // Buffers held: records and blocks, or records alone.
    size_t BufferCount() const { return index_.Count(); }
    size_t RecordCount() const { return index_.RecordCount(); }
    // The changes to records (KChangeStamps.h) that may concern a stored
    // table, counted as they are stamped: while it equals the count noted
    // when a table was read or written, no record of that table changed, and
    // nobody has to walk its records to know. Records that say they concern
    // no stored table (CountsChangesOf) are left out.
    uint64_t CountedChanges() const { return countedChanges_; }

    friend uint64_t KChangeStamp(const KPool& pool, int id);
    friend void KNoteChange(const KPool& pool, int id);
    friend void KNoteAllocated(const KPool& pool, int id);
    friend void KStampRecord(const KPool& pool, int id);
    friend class KStampDeferral;

protected:
    // Whether a change to this live record may concern a stored table.
    virtual bool CountsChangesOf(const uint8_t* /*buffer*/) const { return true; }
    // Frees every buffer and empties the index and the free lists.
    void FreeAll();
    // Moves the id floor and the record counter of an empty pool, so that
    // record ids start above `floor`.
    void StartIdsAt(int floor);

private:
    // A buffer back to where it came from: its slab, or the heap.
    void ReturnBuffer(uint8_t* buffer);

    KPoolIndex index_;
    KSlabs slabs_;
    int slabScopes_ = 0;
    int recordCounter_ = 100;
    int idFloor_ = 100;
    std::vector<int> freeRecordIds_;
    int blockCounter_ = kFirstBlockId;
    std::vector<int> freeBlockIds_;
    bool gapScanOn_ = true;
    int blockRangeStart_ = kFirstBlockId;
    // The records' change stamps by id (KChangeStamps.h): bookkeeping beside
    // the records, which handles stamp as they write through a const pool.
    mutable std::vector<uint64_t> stamps_;
    // The record whose stamp the innermost KStampDeferral holds back (0 for
    // none), and whether it was written since it was last stamped.
    mutable int deferredStampId_ = 0;
    mutable bool deferredStampOwed_ = false;
    mutable uint64_t countedChanges_ = 0;
    int uncountedScopes_ = 0;
};
