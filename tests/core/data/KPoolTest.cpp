/*
 * Checks how KPool hands out, recycles, moves and renumbers ids, with its random draws scripted so
 * that the expected ids are exact. Records count up from 101 and blocks from 10000000; freed ids
 * are reused first, and now and then a scan looks for gaps among the record ids. A ScriptedRandom
 * must be in place before the allocations whose ids a test predicts, because a draw decides
 * whether that scan runs.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KPool.h"
#include "VLib/core/services/VClock.h"
#include "support/RecordingErrorSink.h"

namespace {

// Scripts the random source: each draw answers the next value, then repeats the last.
class ScriptedRandom {
public:
    // The callback keeps its own copy of the values but counts through this object, so the object
    // must stay in place while it is installed. The list must not be empty, since the last value
    // is what gets repeated.
    explicit ScriptedRandom(std::vector<unsigned> values) {
        VClock::SetRandomSource([this, values]() mutable {
            const unsigned value = values[next_ < values.size() ? next_ : values.size() - 1];
            ++next_;
            return value;
        });
    }
    ~ScriptedRandom() { VClock::SetRandomSource({}); }

private:
    size_t next_ = 0;
};

// The table id picks the range: an ordinary one gives a record id, kBlobTableId in the helper
// below gives a block id.
int AllocRecord(KPool& pool) { return pool.Allocate(16, 7403); }
int AllocBlock(KPool& pool) { return pool.Allocate(16, KPool::kBlobTableId); }

}  // namespace

TEST(KPool, FreshPoolCountsRecordsAndBlocksInSeparateRanges) {
    // A draw of 1 does not have its two low bits clear, and as the only value it repeats for good,
    // so no gap scan disturbs the counting.
    ScriptedRandom noScan({1});
    KPool pool;
    EXPECT_EQ(AllocRecord(pool), 101);
    EXPECT_EQ(AllocRecord(pool), 102);
    EXPECT_EQ(AllocRecord(pool), 103);
    EXPECT_EQ(AllocBlock(pool), 10000000);
    EXPECT_EQ(AllocBlock(pool), 10000001);
}

TEST(KPool, FreedIdsComeBackLastInFirstOut) {
    ScriptedRandom noScan({1});
    KPool pool;
    for (int i = 0; i < 8; ++i)
        AllocRecord(pool);
    ASSERT_TRUE(pool.Free(105));
    EXPECT_EQ(AllocRecord(pool), 105);
    // Freeing 105 and then 107 puts 107 on top, so it is reused first.
    ASSERT_TRUE(pool.Free(105));
    ASSERT_TRUE(pool.Free(107));
    EXPECT_EQ(AllocRecord(pool), 107);
    EXPECT_EQ(AllocRecord(pool), 105);
    EXPECT_FALSE(pool.Free(999)) << "an unknown id is not an error";
}

TEST(KPool, FreedBlockIdsStayInTheBlockRange) {
    ScriptedRandom noScan({1});
    KPool pool;
    for (int i = 0; i < 4; ++i)
        AllocBlock(pool);
    ASSERT_TRUE(pool.Free(10000003));
    // The freed block id is waiting at this point, yet the record gets 101: a freed id is reused
    // within its own range.
    EXPECT_EQ(AllocRecord(pool), 101);
    EXPECT_EQ(AllocBlock(pool), 10000003);
    EXPECT_EQ(AllocBlock(pool), 10000004);
}

TEST(KPool, GapScanPushesOneRunOfTenFreeIdsFromTheFloorUp) {
    KPool pool;
    // Puts 350 ids above the floor of 100, enough for a scan, although none of them is in use.
    pool.SetRecordCounter(450);
    // Draw 0 triggers the scan (two low bits clear); 7 gives start 100 + 7.
    ScriptedRandom draws({0, 7, 1});
    const int first = AllocRecord(pool);
    // The ten probed ids are 107 to 116. They are pushed in rising order and taken from the top,
    // so 116 comes first and 107 last.
    EXPECT_EQ(first, 116) << "the highest gap of the run is handed out first";
    for (int expected = 115; expected >= 107; --expected)
        EXPECT_EQ(AllocRecord(pool), expected);
    EXPECT_EQ(AllocRecord(pool), 451) << "after the run, counting resumes";
}

TEST(KPool, GapScanSkipsOccupiedIdsAndNeedsThreeHundredCountedIds) {
    {
        KPool pool;
        // 399 - 100 = 299, one short of the 300 needed, so the draw of 0 has no effect.
        pool.SetRecordCounter(399);
        ScriptedRandom draws({0, 7, 1});
        EXPECT_EQ(AllocRecord(pool), 400) << "counter - floor below 300: no scan";
    }
    {
        KPool pool;
        {
            // The pool is filled without scans, because one that ran after the counter reached 400
            // could hand out the holes at 112 and 118 too early.
            ScriptedRandom noScan({1});
            while (pool.RecordCounter() < 450) {
                const int next = pool.RecordCounter() + 1;
                if (next == 112 || next == 118)
                    pool.SetRecordCounter(next);  // leave a hole that no free list knows
                else
                    AllocRecord(pool);
            }
        }
        ScriptedRandom scanAt({0, 10, 1});  // probes 110..119
        // Among 110 to 119 just 112 and 118 are free, so the run has two ids and the higher one
        // comes first.
        EXPECT_EQ(AllocRecord(pool), 118);
        EXPECT_EQ(AllocRecord(pool), 112);
        EXPECT_EQ(AllocRecord(pool), 451);
    }
    {
        KPool pool;
        pool.SetGapScan(false);
        pool.SetRecordCounter(1000);
        ScriptedRandom draws({0, 7, 1});
        EXPECT_EQ(AllocRecord(pool), 1001) << "the scan can be switched off";
    }
}

TEST(KPool, MoveOntoAnOccupiedIdRelocatesTheOccupant) {
    ScriptedRandom noScan({1});
    KPool pool;
    const int a = AllocRecord(pool);  // 101
    const int b = AllocRecord(pool);  // 102
    pool.Find(a)[0] = 'A';
    pool.Find(b)[0] = 'B';
    // The target is occupied, so its record B gets the new id 103 before A takes over 102.
    pool.Move(a, b);
    EXPECT_FALSE(pool.Exists(a));
    ASSERT_TRUE(pool.Exists(b));
    EXPECT_EQ(pool.Find(b)[0], 'A');
    ASSERT_TRUE(pool.Exists(103)) << "the occupant moved to a fresh id";
    EXPECT_EQ(pool.Find(103)[0], 'B');
    EXPECT_EQ(AllocRecord(pool), 101) << "the source id went on the free list";
}

TEST(KPool, MoveFromAnUnknownIdAssertsAndChangesNothing) {
    ScriptedRandom noScan({1});
    KPool pool;
    AllocRecord(pool);
    ExpectReports reports;
    pool.Move(555, 101);
    EXPECT_EQ(reports.Asserts(), 1);
    EXPECT_TRUE(pool.Exists(101));
    EXPECT_FALSE(pool.Exists(555));
}

TEST(KPool, HighestIdIgnoresBlocksAndIdsUpToTheFloor) {
    ScriptedRandom noScan({1});
    KPool pool;
    // An empty pool answers the floor, not 0.
    EXPECT_EQ(pool.HighestId(), 100);
    pool.SetRecordCounter(100);
    AllocRecord(pool);  // 101
    pool.SetRecordCounter(249);
    AllocRecord(pool);  // 250
    for (int i = 0; i < 5; ++i)
        AllocBlock(pool);  // ..10000004
    EXPECT_EQ(pool.HighestId(), 250);
}

TEST(KPool, RenumberPacksRecordsIntoTheLowestFreeIds) {
    ScriptedRandom noScan({1});
    KPool pool;
    pool.SetRecordCounter(499);
    const int a = AllocRecord(pool);  // 500
    const int b = AllocRecord(pool);  // 501
    pool.Find(a)[0] = 'a';
    pool.Find(b)[0] = 'b';
    // The order of this array decides the new ids: b comes first and gets 100, a gets 101.
    const int ids[] = {b, a};
    pool.Renumber(ids, 2);
    EXPECT_EQ(pool.Find(100)[0], 'b') << "the floor itself is the first id assigned";
    EXPECT_EQ(pool.Find(101)[0], 'a');
    EXPECT_FALSE(pool.Exists(500));
    EXPECT_TRUE(pool.GapScanOn());
    EXPECT_EQ(AllocRecord(pool), 103) << "counting goes on past the last packed id; old ids are dropped";
}

TEST(KPool, IdsFarApartAreFoundAndCountedByRange) {
    ScriptedRandom noScan({1});
    KPool pool;
    const int record = AllocRecord(pool);
    const int block = AllocBlock(pool);
    // Gets 102 and is then moved to the top of the record range, which leaves a wide unused
    // stretch in between.
    const int moved = AllocRecord(pool);
    pool.Find(moved)[0] = 'm';
    pool.Move(moved, KPool::kHighestRecordId);
    EXPECT_EQ(pool.Find(KPool::kHighestRecordId)[0], 'm');
    EXPECT_EQ(pool.HighestId(), KPool::kHighestRecordId);
    // Records alone are counted here, 101 and the moved one; the buffer count below also includes
    // the block.
    EXPECT_EQ(pool.RecordCount(), 2u);
    EXPECT_EQ(pool.BufferCount(), 3u);
    // Tries ids outside both ranges, the id left by the move, and the neighbours of used ids.
    for (int none : {0, -1, moved, KPool::kHighestRecordId - 1, block + 1})
        EXPECT_EQ(pool.Find(none), nullptr) << none;
    EXPECT_FALSE(pool.Free(-1));
    EXPECT_TRUE(pool.Free(KPool::kHighestRecordId));
    EXPECT_TRUE(pool.Free(block));
    EXPECT_EQ(pool.HighestId(), record);
    EXPECT_EQ(pool.RecordCount(), 1u);
    EXPECT_EQ(pool.BufferCount(), 1u);
}
