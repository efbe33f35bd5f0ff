#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class KField;

// A schema's fields by id. Every typed access of a record handle looks its
// field up here, many times per record as a table reads, so the lookup is a
// multiply and, nearly always, one compare: open addressing over a table at
// most half full, whose size is a power of two.
class KFieldIdIndex {
public:
    // Files the field under the id, replacing what the id named before.
    void Put(int id, KField* field);
    KField* Find(int id) const {
        if (slots_.empty())
            return nullptr;
        for (size_t slot = SlotOf(id);; slot = (slot + 1) & mask_) {
            const Slot& entry = slots_[slot];
            if (entry.field == nullptr || entry.id == id)
                return entry.field;
        }
    }
    size_t Count() const { return count_; }

private:
    struct Slot {
        int id = 0;
        KField* field = nullptr;
    };

    // Fibonacci hashing: the top bits of the id times 2^32 / phi.
    size_t SlotOf(int id) const { return (static_cast<uint32_t>(id) * 2654435769u) >> shift_; }
    void Resize(size_t slots);

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    unsigned shift_ = 32;
    size_t count_ = 0;
};
