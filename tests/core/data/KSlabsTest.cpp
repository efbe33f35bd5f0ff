#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <sys/mman.h>

#include "VLib/core/data/KPool.h"
#include "VLib/core/data/KSlabPages.h"
#include "VLib/core/data/KSlabs.h"

namespace {

struct Cut {
    uint8_t* bytes;
    size_t size;
};

// Fills each buffer with a byte of its own, so that any overlap shows.
void Fill(const std::vector<Cut>& cuts) {
    for (size_t i = 0; i < cuts.size(); ++i)
        std::memset(cuts[i].bytes, static_cast<int>(i % 251), cuts[i].size);
}

bool Holds(const Cut& cut, size_t index) {
    for (size_t k = 0; k < cut.size; ++k)
        if (cut.bytes[k] != static_cast<uint8_t>(index % 251))
            return false;
    return true;
}

}  // namespace

TEST(KSlabs, CutsAreOwnAlignedBuffersAndSlabsGoWithTheirLastOne) {
    KSlabs slabs;
    std::vector<Cut> cuts;
    // Sizes from 0 up to the largest cut, over several slabs.
    for (size_t i = 0; i < 3000; ++i) {
        const size_t size = i % 97 == 0 ? KSlabs::kMaxCut : (i * 37) % 700;
        cuts.push_back({slabs.Cut(size), size});
        ASSERT_NE(cuts.back().bytes, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(cuts.back().bytes) % 8, 0u) << i;
        EXPECT_TRUE(slabs.Holds(cuts.back().bytes));
    }
    Fill(cuts);
    for (size_t i = 0; i < cuts.size(); ++i)
        ASSERT_TRUE(Holds(cuts[i], i)) << "buffer " << i << " was written by another";
    slabs.Close();
    const size_t slabCount = slabs.SlabCount();
    EXPECT_GT(slabCount, 2u);

    // Every other buffer first: a slab goes only with its last buffer, so the
    // others stay readable (under the address sanitizer a freed slab would show).
    for (size_t i = 0; i < cuts.size(); i += 2)
        EXPECT_TRUE(slabs.Release(cuts[i].bytes));
    EXPECT_GT(slabs.SlabCount(), 0u);
    EXPECT_LE(slabs.SlabCount(), slabCount);
    for (size_t i = 1; i < cuts.size(); i += 2) {
        ASSERT_TRUE(Holds(cuts[i], i)) << "buffer " << i << " changed as its neighbours went";
        EXPECT_TRUE(slabs.Release(cuts[i].bytes));
    }
    EXPECT_EQ(slabs.SlabCount(), 0u);
}

TEST(KSlabs, TakesOnlyItsOwnBuffersAndNoneTooLarge) {
    KSlabs slabs;
    EXPECT_EQ(slabs.Cut(KSlabs::kMaxCut + 1), nullptr) << "a larger buffer is allocated alone";
    uint8_t* cut = slabs.Cut(16);
    std::vector<uint8_t> other(16);
    EXPECT_FALSE(slabs.Holds(other.data()));
    EXPECT_FALSE(slabs.Release(other.data()));
    EXPECT_TRUE(slabs.Release(cut));
    EXPECT_EQ(slabs.SlabCount(), 1u) << "the open slab stays for the next cut";
    slabs.Close();
    EXPECT_EQ(slabs.SlabCount(), 0u) << "closed with nothing live in it";
}

// More slabs than the worker keeps ready: some come from it, the rest are
// mapped at the call; either way each is whole, aligned and nobody else's.
TEST(KSlabPages, SlabsTakenReadyOrMappedAtOnceAreWholeAlignedAndDistinct) {
    constexpr size_t kSize = size_t(2) << 20;
    std::vector<Cut> slabs;
    {
        KSlabPages pages(kSize);
        for (size_t i = 0; i < 3 * KSlabPages::kReadyAhead; ++i) {
            slabs.push_back({pages.Take(), kSize});
            ASSERT_NE(slabs.back().bytes, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(slabs.back().bytes) % kSize, 0u) << i;
        }
    }
    Fill(slabs);
    for (size_t i = 0; i < slabs.size(); ++i) {
        EXPECT_TRUE(Holds(slabs[i], i)) << "slab " << i << " was written by another";
        munmap(slabs[i].bytes, kSize);
    }
}

TEST(KPool, BuffersOfASlabScopeOutliveItAndGoWithTheirRecords) {
    KPool pool;
    std::vector<int> inScope;
    {
        const KPool::SlabScope scope(pool);
        {
            const KPool::SlabScope nested(pool);
            inScope.push_back(pool.Allocate(64, 7403));
        }
        for (int i = 0; i < 200; ++i)
            inScope.push_back(pool.Allocate(i % 2 ? 300 : 24, i % 3 ? 7403 : KPool::kBlobTableId));
        // Too large for a slab: allocated alone, freed alone.
        inScope.push_back(pool.Allocate(static_cast<int>(KSlabs::kMaxCut) + 1, KPool::kBlobTableId));
    }
    const int outside = pool.Allocate(40, 7403);
    ASSERT_GE(pool.SlabCount(), 1u);
    for (int id : inScope)
        std::memset(pool.Find(id), 0x5A, 24);
    std::memset(pool.Find(outside), 0x33, 40);

    // A record moved to another id keeps its buffer, and its slab with it.
    pool.Move(inScope.front(), 9000);
    inScope.front() = 9000;
    for (size_t i = 1; i < inScope.size(); ++i)
        EXPECT_TRUE(pool.Free(inScope[i]));
    EXPECT_GE(pool.SlabCount(), 1u);
    EXPECT_EQ(pool.Find(9000)[23], 0x5A);
    EXPECT_TRUE(pool.Free(9000));
    EXPECT_EQ(pool.SlabCount(), 0u) << "no slab outlives its buffers";
    EXPECT_EQ(pool.Find(outside)[39], 0x33);
}
