#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "VLib/core/data/KObject.h"

// The record store: raw byte buffers under 32-bit ids. Records take ids from
// 101 upward; memo and blob blocks take ids from a second range starting at
// 10,000,000 so the two never collide. The pool knows nothing of layouts.
class KPool : public KObject {
public:
    static constexpr int kFirstBlockId = 10000000;
    static constexpr int kBlobTableId = 5;  // table id that asks for a block id
    static constexpr int kHighestRecordId = 9999999;

    KPool() = default;
    KPool(const KPool&) = delete;
    KPool& operator=(const KPool&) = delete;
    ~KPool() override;

    // A buffer of `size` bytes (not cleared) under a new id: a block id for
    // table id 5, a record id otherwise.
    int Allocate(int size, int tableId);
    bool Free(int id);
    uint8_t* Find(int id) const;
    bool Exists(int id) const { return map_.count(id) != 0; }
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

    int RecordCounter() const { return recordCounter_; }
    void SetRecordCounter(int counter) { recordCounter_ = counter; }
    int IdFloor() const { return idFloor_; }
    bool GapScanOn() const { return gapScanOn_; }
    void SetGapScan(bool on) { gapScanOn_ = on; }
    const std::unordered_map<int32_t, uint8_t*>& Buffers() const { return map_; }

protected:
    // Frees every buffer and empties the map and the free lists.
    void FreeAll();
    // Moves the id floor and the record counter of an empty pool, so that
    // record ids start above `floor`.
    void StartIdsAt(int floor);

private:
    std::unordered_map<int32_t, uint8_t*> map_;
    int recordCounter_ = 100;
    int idFloor_ = 100;
    std::vector<int> freeRecordIds_;
    int blockCounter_ = kFirstBlockId;
    std::vector<int> freeBlockIds_;
    bool gapScanOn_ = true;
    int blockRangeStart_ = kFirstBlockId;
};
