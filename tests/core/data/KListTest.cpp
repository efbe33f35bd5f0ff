/*
 * Tests lists, which are records that keep the ids of their items in a growing block, and the
 * database tables that hold them. Ownership decides what removal means: an owning list frees the
 * items it removes, while a list that does not own them only forgets their ids. The tests follow
 * this through adding, clearing, removing and copying, then cover sorting, filtering and
 * renumbering. The last one checks how the database registers lists and finds column layouts.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KFilter.h"
#include "VLib/core/data/KSchema.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"

namespace {

constexpr int kItems = 500;
constexpr int kScore = 501;
constexpr int kLabel = 502;

// The members are built in the order they are declared: the clock is pinned before the database
// exists, and the list handle gets its table only in the constructor body, after the schema has
// been set up.
struct ListFixture {
    ListFixture() {
        auto* schema = new KSchema(&db, kItems, "Scores");
        schema->AddText(kLabel, "Label", 16);
        schema->AddInt(kScore, "Score", 0, 0);
        list = KData(&db, db.CreateTable(kItems, kItems, "Scores", true, 16));
    }
    // Makes a record but puts it in no list, so each test decides where it goes and in what order.
    int Item(int score, const wxString& label = "x") {
        KData item(&db, db.NewRecord(kItems));
        item.SetInt(kScore, score);
        item.SetText(kLabel, label);
        return item.GetId();
    }
    // Reads slot by slot through GetItem and so does not depend on GetItemIds, which has a test of
    // its own.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (int i = 0; i < list.GetItemCount(); ++i)
            ids.push_back(list.GetItem(i));
        return ids;
    }
    std::vector<int> Scores() const {
        std::vector<int> scores;
        for (int id : Ids())
            scores.push_back(KData(const_cast<KDb*>(&db), id).GetInt(kScore));
        return scores;
    }
    PinnedClock clock{1765000000};
    KDb db;
    KData list;
};

}  // namespace

TEST(KList, ItemIdsAreReadInListOrderAndNeverPastTheBlock) {
    ListFixture f;
    EXPECT_TRUE(f.list.GetItemIds().empty());
    const std::vector<int> ids = {f.Item(3), f.Item(1), f.Item(2)};
    for (int id : ids)
        f.list.AddItem(id);
    EXPECT_EQ(f.list.GetItemIds(), ids);
    // The block has room for 16 ids, so the reading stops there whatever the stored size claims.
    f.list.SetInt(K_LIST_SIZE, 1000);  // as a damaged file may say
    EXPECT_EQ(f.list.GetItemIds().size(), 16u);
    EXPECT_TRUE(KData(&f.db, ids[0]).GetItemIds().empty());
}

TEST(KList, ItemArrayGrowsByTheAllocationStep) {
    ListFixture f;
    f.list.AddItem(f.Item(1));
    // A step of 16 ids at four bytes each gives 64 bytes. The sixteenth item still fits, and the
    // seventeenth adds another step, for 128.
    EXPECT_EQ(f.list.GetBlobSize(K_LIST_DATA), 64);
    for (int i = 0; i < 15; ++i)
        f.list.AddItem(f.Item(i));
    EXPECT_EQ(f.list.GetBlobSize(K_LIST_DATA), 64);
    f.list.AddItem(f.Item(17));
    EXPECT_EQ(f.list.GetBlobSize(K_LIST_DATA), 128);
    EXPECT_EQ(f.list.GetItemCount(), 17);

    // Steps of 0 and 1 both act as a step of two: 8 bytes hold the first two ids and the third
    // grows the block to 16. A step of 0 taken literally would never make room.
    for (int step : {0, 1}) {
        KData small(&f.db, f.db.CreateTable(1, kItems, "Small", false, step));
        // The ids 5, 6 and 7 name no records here. A list stores the numbers it is given without
        // looking them up.
        small.AddItem(5);
        EXPECT_EQ(small.GetBlobSize(K_LIST_DATA), 8);
        small.AddItem(6);
        small.AddItem(7);
        EXPECT_EQ(small.GetBlobSize(K_LIST_DATA), 16);
    }

    KData damaged(&f.db, f.db.CreateTable(1, kItems, "Damaged", false, 999999999));
    damaged.AddItem(5);
    EXPECT_EQ(damaged.GetBlobSize(K_LIST_DATA), 4096 * 4) << "a step read from a broken file is capped";
}

// Many items at once grow the list once, after the items it holds; clearing
// a list frees its items only when it owns them.
TEST(KList, AddManyAtOnceAndClearByOwnership) {
    ListFixture f;
    f.list.AddItem(f.Item(1));
    std::vector<int> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(f.Item(i));
    // Clears the flag left by the earlier add, so that the check below shows what AddItems does.
    f.list.SetDirty(false);
    f.list.AddItems(many);
    EXPECT_EQ(f.list.GetItemCount(), 41);
    EXPECT_EQ(f.list.GetItem(1), many.front());
    EXPECT_EQ(f.list.GetItem(40), many.back());
    EXPECT_EQ(f.list.GetInt(K_LIST_DIRTY), 1);
    f.list.AddItems({});
    EXPECT_EQ(f.list.GetItemCount(), 41);

    KData view(&f.db, f.db.CreateTable(1, kItems, "Shown", false, 16));
    view.AddItems(many);
    view.ClearList(false);
    EXPECT_EQ(view.GetItemCount(), 0);
    EXPECT_TRUE(f.db.Exists(many[3])) << "a list that does not own its items only forgets them";
    // Passing true only detaches, even in a list that owns its items, which is why the same
    // records can be added again below. Passing false lets ownership decide.
    f.list.ClearList(true);
    EXPECT_TRUE(f.db.Exists(many[3]));
    f.list.AddItems(many);
    f.list.ClearList(false);
    EXPECT_EQ(f.list.GetItemCount(), 0);
    EXPECT_FALSE(f.db.Exists(many[3])) << "the owner frees them";
}

TEST(KList, InsertClampsTheIndex) {
    struct Case {
        int index;
        std::vector<int> expected;
    };
    // A negative index means the front, and one at or past the size of 3 means the end, so an
    // insertion is never refused. Index 2 puts the 9 before the item that stood there.
    for (const Case& c : {Case{0, {9, 5, 6, 7}}, Case{10, {5, 6, 7, 9}}, Case{-3, {9, 5, 6, 7}}, Case{2, {5, 6, 9, 7}},
                          Case{3, {5, 6, 7, 9}}}) {
        ListFixture f;
        for (int id : {5, 6, 7})
            f.list.AddItem(id);
        f.list.SetDirty(false);
        f.list.InsertItem(c.index, 9);
        EXPECT_EQ(f.Ids(), c.expected) << "index " << c.index;
        EXPECT_EQ(f.list.GetInt(K_LIST_DIRTY), 1);
    }
    ListFixture f;
    f.list.InsertItem(-1, 4);
    EXPECT_EQ(f.Ids(), std::vector<int>{4});
}

TEST(KList, RemoveFreesOwnedItemsDetachKeepsThem) {
    ListFixture f;
    const int a = f.Item(1), b = f.Item(2), c = f.Item(3);
    for (int id : {a, b, c})
        f.list.AddItem(id);
    f.list.SetDirty(false);

    // Valid indexes run from 0 to size - 1. A refused removal must leave the list unmarked, or it
    // would seem to need saving.
    EXPECT_FALSE(f.list.RemoveItem(3)) << "index equal to the size";
    EXPECT_FALSE(f.list.RemoveItem(-1));
    EXPECT_EQ(f.list.GetInt(K_LIST_DIRTY), 0);

    EXPECT_TRUE(f.list.RemoveItem(1));
    EXPECT_EQ(f.Ids(), (std::vector<int>{a, c}));
    EXPECT_EQ(f.list.GetInt(K_LIST_DIRTY), 1);
    EXPECT_FALSE(f.db.Exists(b));

    // Detaching drops the id but keeps the record, even though the list owns its items. The caller
    // then has to look after the record.
    EXPECT_TRUE(f.list.DetachItemById(c));
    EXPECT_TRUE(f.db.Exists(c));
    EXPECT_EQ(f.list.IndexOf(a), 0);
    EXPECT_EQ(f.list.IndexOf(c), -1);
    EXPECT_FALSE(f.list.RemoveItemById(c));

    ExpectReports reports;
    // Looking for id 0 is taken as a mistake by the caller and reported, unlike looking for an id
    // that is merely absent.
    EXPECT_EQ(f.list.IndexOf(0), -1);
    EXPECT_EQ(reports.Asserts(), 1);
}

TEST(KList, OwningListsThatHoldEachOtherAreDeletedAndDuplicatedWithoutEnd) {
    ListFixture f;
    const size_t empty = f.db.BufferCount();
    // A folder moved into its own subfolder: each owns the other.
    const auto cycle = [&f](KData& outer, KData& inner) {
        outer = KData(&f.db, f.db.CreateTable(kItems, kItems, "Outer", true, 16));
        inner = KData(&f.db, f.db.CreateTable(kItems, kItems, "Inner", true, 16));
        outer.AddItem(f.Item(1));
        outer.AddItem(inner.GetId());
        inner.AddItem(f.Item(2));
        inner.AddItem(outer.GetId());
        // The inner list also holds itself, so the walk meets a loop of one list as well as a loop
        // of two.
        inner.AddItem(inner.GetId());
    };
    KData outer, inner;
    cycle(outer, inner);
    const size_t built = f.db.BufferCount();

    KData copy(&f.db, outer.Duplicate());
    ASSERT_EQ(copy.GetItemCount(), 2);
    KData innerCopy(&f.db, copy.GetItem(1));
    EXPECT_EQ(innerCopy.TGetName(), "Inner");
    // The inner list has three entries: an item, the outer list and itself. Both lists are already
    // being copied when it is walked, so only the item is left.
    ASSERT_EQ(innerCopy.GetItemCount(), 1) << "the lists being copied are left out of their copies";
    EXPECT_EQ(KData(&f.db, innerCopy.GetItem(0)).GetInt(kScore), 2);
    copy.Delete();
    // The copy goes without taking anything of the original with it, which shows that the two
    // share no record.
    EXPECT_EQ(f.db.BufferCount(), built);

    const int innerId = inner.GetId();
    outer.Delete();
    EXPECT_FALSE(f.db.Exists(innerId));
    EXPECT_EQ(f.db.BufferCount(), empty) << "every record and block of both lists freed once";

    cycle(outer, inner);
    const int heldId = inner.GetId();
    // Freeing the inner list would reach the outer one, which it owns in turn. The outer list must
    // survive its own call and keep its one remaining item.
    EXPECT_TRUE(outer.RemoveItemById(heldId));
    EXPECT_FALSE(f.db.Exists(heldId));
    EXPECT_EQ(outer.GetItemCount(), 1) << "the list removing the item stays";
    outer.Delete();
    EXPECT_EQ(f.db.BufferCount(), empty);
}

TEST(KList, GetSetAndFindItems) {
    ListFixture f;
    EXPECT_EQ(f.list.FindItemByField(kScore, 3), 0);
    const int a = f.Item(4), b = f.Item(3);
    f.list.AddItem(a);
    f.list.AddItem(b);
    EXPECT_EQ(f.list.FindItemByField(kScore, 3), b);
    EXPECT_EQ(f.list.GetItem(2), 0);
    EXPECT_EQ(f.list.GetItem(-1), 0);
    // Replacing an entry does not free the record that stood there: it still exists at the end,
    // although this list owns its items. An index past the end changes nothing.
    f.list.SetItem(0, b);
    f.list.SetItem(5, a);
    EXPECT_EQ(f.Ids(), (std::vector<int>{b, b}));
    f.list.ClearList(true);
    EXPECT_EQ(f.list.GetItemCount(), 0);
    EXPECT_TRUE(f.db.Exists(a)) << "detach-only clearing keeps the records";
}

TEST(KList, SortBySignedKeysIsStableAndKeepsFoldersApart) {
    ListFixture f;
    const int first3 = f.Item(3, "a");
    const int one = f.Item(1, "b");
    const int second3 = f.Item(3, "c");
    const int folderB = f.db.CreateTable(2, kItems, "Beta", false, 16);
    const int folderA = f.db.CreateTable(3, kItems, "Alpha", false, 16);
    for (int id : {first3, folderB, one, second3, folderA})
        f.list.AddItem(id);

    f.list.SortList({kScore});
    EXPECT_EQ(f.Ids(), (std::vector<int>{folderA, folderB, one, first3, second3}))
        << "folders first by name, equal keys keep their order";

    // The negative key turns the folders round too, by name and as a group, but records with equal
    // scores keep the order they had and are not reversed.
    f.list.SortList({-kScore});
    EXPECT_EQ(f.Ids(), (std::vector<int>{first3, second3, one, folderB, folderA})) << "descending, folders last";

    f.list.SortList({-kScore, -kLabel});
    EXPECT_EQ(f.Ids()[0], second3) << "the second key breaks ties";
}

TEST(KList, SortingAListWithoutItemsChangesNothing) {
    ListFixture f;
    f.list.SortList({kScore});
    EXPECT_EQ(f.list.GetItemCount(), 0);
}

TEST(KList, FilterChainStopsAtTheFirstRefusal) {
    ListFixture f;
    for (int score : {1, 2, 3, 4, 5, 6})
        f.list.AddItem(f.Item(score));
    const int gone = f.Item(9);
    f.list.AddItem(gone);
    KData view(&f.db, f.db.CreateTable(4, kItems, "View", false, 16));
    // Deleted directly and not through the list, so the list still holds an id that names nothing.
    KData(&f.db, gone).Delete();

    // Static, because the filter's lambda captures nothing and could not reach an ordinary local
    // variable. It is set to zero separately, since a static is initialised only once in a
    // process.
    static int secondCalls;
    secondCalls = 0;
    KFilter even([](KData& r, void*) {
        ++secondCalls;
        return r.GetInt(kScore) % 2 == 0;
    });
    KFilter aboveTwo([](KData& r, void* context) { return r.GetInt(kScore) > *static_cast<int*>(context); }, &even);
    int threshold = 2;

    // The scores 3 to 6 pass the first filter, which makes four calls of the second, and that one
    // keeps 4 and 6.
    EXPECT_EQ(view.FilterList(f.list, &aboveTwo, &threshold), 2);
    std::vector<int> scores;
    for (int i = 0; i < view.GetItemCount(); ++i)
        scores.push_back(KData(&f.db, view.GetItem(i)).GetInt(kScore));
    EXPECT_EQ(scores, (std::vector<int>{4, 6}));
    EXPECT_EQ(secondCalls, 4) << "only records the first filter passed reach the second";

    // The result is 6 and not 8, so each filtering replaces what the view held before.
    EXPECT_EQ(view.FilterList(f.list, nullptr, nullptr), 6) << "deleted items are skipped";

    // An id has meaning only within its own database, so a list from another one is refused before
    // the view is touched.
    KDb other;
    KData foreign(&other, other.CreateTable(1, kItems, "Other", false, 16));
    ExpectReports reports;
    EXPECT_EQ(view.FilterList(foreign, nullptr, nullptr), 0);
    EXPECT_EQ(reports.Asserts(), 1);
    EXPECT_EQ(view.GetItemCount(), 6) << "a refused filter leaves the list alone";
}

TEST(KList, RenumberItemsGivesTheLowestFreeIds) {
    ListFixture f;
    // Moves the ids of the new items well above the low ones, so that there are lower free ids for
    // them to take.
    f.db.SetRecordCounter(700);
    const int a = f.Item(1);
    const int b = f.Item(2);
    f.list.AddItem(b);
    f.list.AddItem(a);
    // Ids are given in list order, so the item added first, with score 2, gets the lowest. Ids
    // noted before this call are no longer valid for these items.
    f.list.RenumberItems();
    const std::vector<int> ids = f.Ids();
    EXPECT_EQ(ids[0], 100);
    EXPECT_EQ(ids[1], 102) << "101 holds the list itself";
    EXPECT_EQ(KData(&f.db, 100).GetInt(kScore), 2);
    EXPECT_EQ(KData(&f.db, 100).GetId(), 100);
    EXPECT_FALSE(f.db.Exists(a));
}

TEST(KDb, TablesListsAndColumnLayouts) {
    PinnedClock clock(1765000000);
    KDb db;
    // Table id 0 is refused before anything is set up, so not even the schema for lists exists
    // afterwards. The first real table brings that schema with it.
    EXPECT_EQ(db.CreateTable(0, 7403, "Hops", true, 16), 0);
    EXPECT_FALSE(db.HasSchema(K_TABLE_LIST));
    const int hops = db.CreateTable(7403, 7403, "Hops", true, 16);
    EXPECT_TRUE(db.HasSchema(K_TABLE_LIST));
    db.RegisterList(hops);
    EXPECT_EQ(db.GetTableList(7403), hops);
    EXPECT_TRUE(db.HasListNamed("Hops"));

    ExpectReports reports;
    // One list for each table and one table for each name: the second list of table 7403 and the
    // second "Hops" are both refused with a report. The lookup of an unknown name makes the third.
    db.RegisterList(db.CreateTable(7403, 7403, "Hops2", true, 16));
    db.RegisterList(db.CreateTable(7406, 7406, "Hops", true, 16));
    EXPECT_EQ(db.GetListByName("Nothing"), 0);
    EXPECT_EQ(reports.Asserts(), 3);
    EXPECT_EQ(db.GetTableList(7403), hops);
    EXPECT_EQ(db.GetTableOrder(), std::vector<int>{hops});

    // These addresses point to nothing and serve only as marks to compare. The test holds as long
    // as the database stores them without reading or freeing them.
    auto* a = reinterpret_cast<VListColumns*>(0x10);
    auto* b = reinterpret_cast<VListColumns*>(0x20);
    db.SetColumns(1, a);
    db.SetColumns(2, b);
    // The redirection affects only FindColumns. GetColumns still gives the layout stored under the
    // very id it is asked for.
    db.redirectFrom = 1;
    db.redirectTo = 2;
    EXPECT_EQ(db.FindColumns(1), b);
    EXPECT_EQ(db.GetColumns(1), a);
}
