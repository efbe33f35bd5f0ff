#include "VLib/core/data/KSlabs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>

#include "VLib/core/data/KSlabPages.h"

#if defined(__SANITIZE_ADDRESS__)
#define KSLABS_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KSLABS_POISON 1
#endif
#endif

#ifdef KSLABS_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace {

// A read's first slab holds a small table's records whole; later ones double
// up to the size of one huge page, which the system may then map at once.
constexpr size_t kFirstSlab = size_t(16) << 10;
constexpr size_t kLargestSlab = size_t(2) << 20;
constexpr size_t kAlignment = 8;

#ifdef KSLABS_POISON
// Under the address sanitizer a buffer's size goes before it, so that a freed
// buffer is poisoned whole and a stale pointer into a slab still in use is
// caught like one into the heap. The bytes no buffer was cut from stay poisoned.
constexpr size_t kHeader = kAlignment;
void Poison(const uint8_t* bytes, size_t size) { ASAN_POISON_MEMORY_REGION(bytes, size); }
void Unpoison(const uint8_t* bytes, size_t size) { ASAN_UNPOISON_MEMORY_REGION(bytes, size); }
#else
constexpr size_t kHeader = 0;
void Poison(const uint8_t*, size_t) {}
void Unpoison(const uint8_t*, size_t) {}
#endif

// The largest slabs are mapped on their own, on a huge page's boundary, and
// ask for huge pages (KSlabPages::Map): the system then clears and maps each
// at once rather than page by page, and takes the memory back whole when the
// slab goes.
bool IsHuge(size_t size) { return size == kLargestSlab; }

size_t Aligned(size_t size) { return (std::max<size_t>(size, 1) + kAlignment - 1) & ~(kAlignment - 1); }

uintptr_t Address(const uint8_t* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

}  // namespace

uint8_t* KSlabs::Cut(size_t size) {
    if (size > kMaxCut)
        return nullptr;
    const size_t taken = kHeader + Aligned(size);
    if (!openSlab_ || openSlab_->used + taken > openSlab_->size)
        Open(taken);
    uint8_t* start = open_ + openSlab_->used;
    openSlab_->used += taken;
    ++openSlab_->live;
    Unpoison(start, taken);
    if (kHeader > 0)
        std::memcpy(start, &taken, sizeof taken);
    Poison(start, kHeader);
    return start + kHeader;
}

void KSlabs::Open(size_t atLeast) {
    Retire();
    const size_t size = std::max(nextSize_ ? nextSize_ : kFirstSlab, atLeast);
    uint8_t* bytes = nullptr;
    if (IsHuge(size)) {
        // A read that came this far is a long one: its next slabs are made
        // ready beside it until it ends.
        if (!ahead_)
            ahead_ = std::make_unique<KSlabPages>(kLargestSlab);
        bytes = ahead_->Take();
    } else {
        bytes = static_cast<uint8_t*>(std::malloc(size));
    }
    // Out of memory throws, as for a buffer allocated alone.
    if (!bytes)
        throw std::bad_alloc();
    Poison(bytes, size);
    open_ = bytes;
    openSlab_ = &slabs_.emplace(bytes, Slab{size, 0, 0}).first->second;
    nextSize_ = std::min(size * 2, kLargestSlab);
}

void KSlabs::Close() {
    Retire();
    nextSize_ = 0;
    ahead_.reset();
}

void KSlabs::Retire() {
    if (openSlab_ && openSlab_->live == 0)
        Drop(slabs_.find(open_));
    open_ = nullptr;
    openSlab_ = nullptr;
}

bool KSlabs::Release(const uint8_t* buffer) {
    const auto slab = SlabOf(buffer);
    if (slab == slabs_.end())
        return false;
    if (kHeader > 0) {
        const uint8_t* start = buffer - kHeader;
        size_t taken = 0;
        Unpoison(start, kHeader);
        std::memcpy(&taken, start, sizeof taken);
        Poison(start, taken);
    }
    if (--slab->second.live == 0 && slab->first != open_)
        Drop(slab);
    return true;
}

KSlabs::KSlabs() = default;
KSlabs::~KSlabs() { FreeAll(); }

void KSlabs::FreeAll() {
    for (auto& slab : slabs_)
        Discard(slab.first, slab.second.size);
    slabs_.clear();
    open_ = nullptr;
    openSlab_ = nullptr;
    nextSize_ = 0;
    ahead_.reset();
}

void KSlabs::Drop(Slabs::iterator slab) {
    Discard(slab->first, slab->second.size);
    slabs_.erase(slab);
}

void KSlabs::Discard(const uint8_t* bytes, size_t size) {
    Unpoison(bytes, size);
    if (IsHuge(size))
        munmap(const_cast<uint8_t*>(bytes), size);
    else
        std::free(const_cast<uint8_t*>(bytes));
}

KSlabs::Slabs::const_iterator KSlabs::SlabOf(const uint8_t* buffer) const {
    auto slab = slabs_.upper_bound(buffer);
    if (slab == slabs_.begin())
        return slabs_.end();
    --slab;
    return Address(buffer) < Address(slab->first) + slab->second.size ? slab : slabs_.end();
}

KSlabs::Slabs::iterator KSlabs::SlabOf(const uint8_t* buffer) {
    // The const lookup's answer as a mutable iterator: erasing an empty range changes nothing.
    const auto found = std::as_const(*this).SlabOf(buffer);
    return slabs_.erase(found, found);
}
