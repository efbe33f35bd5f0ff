/*
 * Fills and grows the table that Find probes.
 */
#include "VLib/core/data/KFieldIdIndex.h"

namespace {

constexpr size_t kFirstSlots = 16;

}  // namespace

void KFieldIdIndex::Put(int id, KField* field) {
    if (field == nullptr)
        return;
    // With 8 ids in 16 slots, the next Put doubles the table, as 18 is over 16. The empty slots
    // this guarantees are what end the probing here and in Find.
    if ((count_ + 1) * 2 > slots_.size())
        Resize(slots_.empty() ? kFirstSlots : slots_.size() * 2);
    for (size_t slot = SlotOf(id);; slot = (slot + 1) & mask_) {
        Slot& entry = slots_[slot];
        if (entry.field == nullptr) {
            entry = Slot{id, field};
            ++count_;
            return;
        }
        if (entry.id == id) {
            entry.field = field;
            return;
        }
    }
}

void KFieldIdIndex::Resize(size_t slots) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(slots);
    mask_ = slots - 1;
    // For 16 slots the loop leaves 28, so SlotOf keeps the top 4 bits, 0 to 15.
    shift_ = 32;
    for (size_t size = slots; size > 1; size >>= 1)
        --shift_;
    count_ = 0;
    for (const Slot& entry : old)
        if (entry.field != nullptr)
            Put(entry.id, entry.field);
}
