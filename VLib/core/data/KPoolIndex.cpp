/*
 * Keeps buffers by id in pages of 4096 pointers, each page made when an id first falls into it and
 * kept until Clear. Put and Take hold a range's count in step with its filled entries, so counting
 * needs no walk.
 */
#include "VLib/core/data/KPoolIndex.h"

void KPoolIndex::Put(int id, uint8_t* buffer) {
    if (id <= 0 || !buffer)
        return;
    Range& range = RangeOf(id);
    const size_t slot = Slot(id);
    // Record id 5000 is slot 5000: page 1, entry 904 (5000 - 4096).
    const size_t page = slot >> kPageBits;
    if (page >= range.pages.size())
        range.pages.resize(page + 1);
    if (!range.pages[page])
        range.pages[page] = std::make_unique<uint8_t*[]>(kPageSize);
    uint8_t*& entry = range.pages[page][slot & kPageMask];
    if (!entry)
        ++range.count;
    entry = buffer;
}

uint8_t* KPoolIndex::Take(int id) {
    if (id <= 0)
        return nullptr;
    Range& range = RangeOf(id);
    const size_t slot = Slot(id);
    const size_t page = slot >> kPageBits;
    if (page >= range.pages.size() || !range.pages[page])
        return nullptr;
    uint8_t* buffer = range.pages[page][slot & kPageMask];
    if (buffer) {
        range.pages[page][slot & kPageMask] = nullptr;
        --range.count;
    }
    return buffer;
}

int KPoolIndex::HighestRecordId() const {
    for (size_t page = records_.pages.size(); page > 0; --page) {
        const auto& entries = records_.pages[page - 1];
        if (!entries)
            continue;
        // A record's slot is its id, so the first filled entry from the back is the answer.
        for (size_t i = kPageSize; i > 0; --i)
            if (entries[i - 1])
                return static_cast<int>(((page - 1) << kPageBits) + i - 1);
    }
    return 0;
}

void KPoolIndex::Clear() {
    records_ = Range();
    blocks_ = Range();
}
