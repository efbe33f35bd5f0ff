#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

class KSlabPages;

// Large blocks that the pool cuts the buffers of one table's read from, in
// place of one heap allocation per record and text: a table of many small
// records then reads in a fraction of the time, and no buffer carries an
// allocator's header. Each buffer is still its own, never shared: it can be
// written, freed or outlive the read like any other. A freed buffer only
// lowers its slab's count of live buffers; the slab goes back to the heap with
// its last one. Owned by one pool, so it needs no lock of its own.
class KSlabs {
public:
    // The largest buffer cut from a slab; a larger one is allocated alone.
    static constexpr size_t kMaxCut = size_t(64) << 10;

    KSlabs();
    KSlabs(const KSlabs&) = delete;
    KSlabs& operator=(const KSlabs&) = delete;
    ~KSlabs();

    // A buffer of `size` bytes (not cleared), 8-byte aligned, from the open
    // slab or a new one; nullptr for a size above kMaxCut.
    uint8_t* Cut(size_t size);
    // Ends the open slab: the next cut starts a new, small one. A slab whose
    // buffers were all freed goes at once.
    void Close();
    // False for a buffer no slab holds; otherwise its slab counts one live
    // buffer less and goes when it held the last (and is not open).
    bool Release(const uint8_t* buffer);
    bool Holds(const uint8_t* buffer) const { return SlabOf(buffer) != slabs_.cend(); }
    // Frees every slab, live buffers or not.
    void FreeAll();
    size_t SlabCount() const { return slabs_.size(); }

private:
    struct Slab {
        size_t size = 0;
        size_t used = 0;
        size_t live = 0;
    };
    using Slabs = std::map<const uint8_t*, Slab>;

    Slabs::const_iterator SlabOf(const uint8_t* buffer) const;
    Slabs::iterator SlabOf(const uint8_t* buffer);
    void Open(size_t atLeast);
    // Cuts no more from the open slab (its size sequence goes on).
    void Retire();
    void Drop(Slabs::iterator slab);
    static void Discard(const uint8_t* bytes, size_t size);

    // By start address, so that a buffer finds its slab.
    Slabs slabs_;
    uint8_t* open_ = nullptr;
    Slab* openSlab_ = nullptr;
    // The next slab's size: it doubles with each slab of one read, so that a
    // small table takes little and a large one few slabs.
    size_t nextSize_ = 0;
    // The huge slabs made ready ahead while a long read goes on.
    std::unique_ptr<KSlabPages> ahead_;
};
