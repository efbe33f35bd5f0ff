#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The pool's buffers by id. Ids are counted up from two starting points
// (records, then blocks) and come back when freed, so each range is an array
// in pages: a lookup is two reads without hashing, an entry costs one pointer
// and no allocation of its own, and ids far apart cost only their pages.
class KPoolIndex {
public:
    explicit KPoolIndex(int firstBlockId) : firstBlockId_(firstBlockId) {}
    KPoolIndex(const KPoolIndex&) = delete;
    KPoolIndex& operator=(const KPoolIndex&) = delete;

    // nullptr for an id that holds no buffer (0 and negative ids never do).
    uint8_t* Find(int id) const {
        if (id <= 0)
            return nullptr;
        const Range& range = RangeOf(id);
        const size_t slot = Slot(id);
        const size_t page = slot >> kPageBits;
        return page < range.pages.size() && range.pages[page] ? range.pages[page][slot & kPageMask] : nullptr;
    }
    // Puts the buffer under a positive id that holds none.
    void Put(int id, uint8_t* buffer);
    // Takes the id's buffer out; nullptr when it held none.
    uint8_t* Take(int id);
    size_t Count() const { return records_.count + blocks_.count; }
    size_t RecordCount() const { return records_.count; }
    // The highest record id holding a buffer; 0 when none does.
    int HighestRecordId() const;
    // Every buffer, records first, each range in id order.
    template <class Visit>
    void ForEach(Visit visit) const {
        ForEachIn(records_, 0, visit);
        ForEachIn(blocks_, firstBlockId_, visit);
    }
    // Forgets every buffer (their owner frees them first).
    void Clear();

private:
    static constexpr int kPageBits = 12;
    static constexpr size_t kPageSize = size_t(1) << kPageBits;
    static constexpr size_t kPageMask = kPageSize - 1;
    struct Range {
        std::vector<std::unique_ptr<uint8_t*[]>> pages;
        size_t count = 0;
    };

    const Range& RangeOf(int id) const { return id < firstBlockId_ ? records_ : blocks_; }
    Range& RangeOf(int id) { return id < firstBlockId_ ? records_ : blocks_; }
    size_t Slot(int id) const { return static_cast<size_t>(id < firstBlockId_ ? id : id - firstBlockId_); }
    template <class Visit>
    static void ForEachIn(const Range& range, int base, Visit& visit) {
        for (size_t page = 0; page < range.pages.size(); ++page) {
            if (!range.pages[page])
                continue;
            for (size_t i = 0; i < kPageSize; ++i)
                if (uint8_t* buffer = range.pages[page][i])
                    visit(base + static_cast<int>((page << kPageBits) + i), buffer);
        }
    }

    int firstBlockId_;
    Range records_;
    Range blocks_;
};
