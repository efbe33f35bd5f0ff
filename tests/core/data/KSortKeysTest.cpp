#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSortKeys.h"
#include "support/AllTypesTable.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"

namespace {

using namespace alltypes;

struct SortFixture : Fixture {
    SortFixture() {
        list = KData(&db, db.CreateTable(kTable, kTable, "All", true, 16));
        style = KData(&db, db.NewRecord(kLinkedTable));
        style.SetText(LinkedName, "Bock");
        otherStyle = KData(&db, db.NewRecord(kLinkedTable));
        otherStyle.SetText(LinkedName, "Alt");
    }
    void Add(const wxString& name, int count, double weight, int day, int kind, const std::vector<char>& picture,
             bool bock) {
        KData record = NewRecord();
        record.SetText(Name, name);
        record.SetInt(Count, count);
        record.SetDouble(Weight, weight);
        record.SetDate(Brewed, wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Mar, 2024));
        record.SetInt(Kind, kind);
        record.SetBlob(Picture, picture.data(), static_cast<int>(picture.size()));
        record.SetInt(Style, (bock ? style : otherStyle).GetId());
        list.AddItem(record.GetId());
    }
    void AddFolder(const wxString& name) { list.AddItem(db.CreateTable(kTable, kTable, name, true, 16)); }
    std::vector<int> Ids() const { return list.GetItemIds(); }

    PinnedClock clock{1765000000};
    KData list, style, otherStyle;
};

// Rows that differ and tie in every field, with two folders among them.
void Fill(SortFixture& f) {
    f.Add("Märzen", 3, 10.0, 5, 2, {1, 2}, true);
    f.AddFolder("Lagers");
    f.Add("Stout", 3, 2.5, 9, 0, {1}, false);
    f.Add("amber", 8, 10.0, 5, 1, {}, true);
    f.Add("Stout", 1, 40.0, 1, 0, {3}, true);
    f.AddFolder("Ales");
    f.Add("Zwickel", 8, 0.25, 9, 1, {1, 2}, false);
    f.Add("Amber", 5, 7.0, 20, 2, {0, 9}, false);
}

}  // namespace

// The order by values read once per row must be the order that comparing the
// records pair by pair gives, for every kind of field and direction.
TEST(KSortKeys, OrdersAsComparingTheRecordsDoes) {
    const std::vector<std::vector<int>> specs = {
        {Name},        {-Name},   {Count, Name}, {-Count, -Weight},  {Weight},   {-Brewed, Name},
        {Kind, -Name}, {Picture}, {Label},       {StyleName, Count}, {-Doubled}, {Done, Notes, -Count},
    };
    for (const std::vector<int>& spec : specs) {
        SortFixture f;
        Fill(f);
        std::vector<int> expected = f.Ids();
        std::stable_sort(expected.begin(), expected.end(), [&f, &spec](int a, int b) {
            return KData(&f.db, a).CompareBySpec(KData(&f.db, b), spec) < 0;
        });
        f.list.SortList(spec);
        EXPECT_EQ(f.Ids(), expected) << "first key " << spec[0];
    }
}

TEST(KSortKeys, ReadsEachRowOnce) {
    SortFixture f;
    constexpr int kRows = 64;
    for (int i = 0; i < kRows; ++i)
        f.Add("Row", i, 1.0, 1, 0, {}, true);
    ComputedCalls() = 0;
    f.list.SortList({-Calls});
    EXPECT_EQ(ComputedCalls(), kRows);
    // Each row read a later count than the one before it: descending, the list turns round.
    std::vector<int> counts;
    for (int id : f.Ids())
        counts.push_back(KData(&f.db, id).GetInt(Count));
    EXPECT_EQ(counts.front(), kRows - 1);
    EXPECT_EQ(counts.back(), 0);
}

// A list sorted again at each key keeps the values it read: after edits
// between two sorts (a name, a number, a linked record's name that the row
// shows through an indirect field, a new row) the kept order is the order a
// fresh read gives, ties in their list order.
TEST(KSortKeys, KeptValuesOrderAsReadingAnewAfterEdits) {
    const std::vector<std::vector<int>> specs = {
        {Name}, {-Name, Count}, {Count, Name}, {-Weight, Kind}, {StyleName, -Count}, {Kind, Calls}, {-Brewed},
    };
    for (const std::vector<int>& spec : specs) {
        SortFixture f;
        Fill(f);
        KKeptSortValues kept;
        const auto expectFreshOrder = [&](const char* step) {
            std::vector<int> expected = f.Ids();
            KSortIdsBySpec(&f.db, expected, spec);
            f.list.SortList(spec, &kept);
            EXPECT_EQ(f.Ids(), expected) << step << ", first key " << spec[0];
        };
        expectFreshOrder("first sort");
        const std::vector<int> ids = f.Ids();
        KData(&f.db, ids[0]).SetText(Name, "aaa");
        KData(&f.db, ids[2]).SetInt(Count, 100);
        KData(&f.db, ids.back()).SetDouble(Weight, 99);
        expectFreshOrder("after edits");
        f.style.SetText(LinkedName, "Zoigl");
        expectFreshOrder("after a linked record's edit");
        f.Add("Stout", 3, 2.5, 9, 0, {1}, false);
        f.Add("Bock", 3, 2.5, 9, 0, {1}, true);
        expectFreshOrder("after new rows");
    }
}

// The second sort reads only the rows changed since the first, and a later
// key only where the earlier ones tie; a computed value is read at every sort.
TEST(KSortKeys, KeptValuesAreReadOnlyForChangedRowsAndTies) {
    SortFixture f;
    constexpr int kRows = 32;
    for (int i = 0; i < kRows; ++i)
        f.Add(wxString::Format("Row %02d", i % (kRows - 2)), i, 1.0, 1, 0, {}, true);  // two names twice
    KKeptSortValues kept;
    ComputedCalls() = 0;
    f.list.SortList({Name, Calls}, &kept);
    EXPECT_EQ(ComputedCalls(), 4) << "only the rows of the two tied names read the computed key";
    const size_t firstReads = kept.ReadCount();
    EXPECT_EQ(firstReads, static_cast<size_t>(kRows + 4));

    KData(&f.db, f.Ids()[5]).SetText(Name, "Row 99");
    ComputedCalls() = 0;
    f.list.SortList({Name, Calls}, &kept);
    EXPECT_EQ(kept.ReadCount() - firstReads, 1u + 4u) << "the changed name, and the tied rows' computed key again";
    EXPECT_EQ(ComputedCalls(), 4);
    EXPECT_EQ(KData(&f.db, f.Ids().back()).GetText(Name), "Row 99");

    f.list.SortList({-Count}, &kept);
    EXPECT_EQ(KData(&f.db, f.Ids().front()).GetInt(Count), kRows - 1) << "other keys read anew";
}

// Each key that narrows a search sorts some of the last sort's rows again.
// Their order, taken from the last answer or sorted anew, must be the one a
// fresh sort gives: ties in the order the rows come, an edit or a computed
// value read anew, rows in another order than before sorted as they come.
TEST(KSortKeys, SomeOfTheLastSortsRowsOrderAsAFreshSort) {
    const std::vector<std::vector<int>> specs = {{Name}, {-Count, Name}, {Weight}, {StyleName}, {Kind, Calls}};
    for (const std::vector<int>& spec : specs) {
        SortFixture f;
        Fill(f);
        for (int i = 0; i < 6; ++i)
            f.Add(i % 2 ? "Stout" : "Amber", i % 3, 1.5 * i, i + 1, i % 3, {}, i % 2 == 0);
        const std::vector<int> input = f.Ids();
        KKeptSortValues kept;
        std::vector<int> all = input;
        KSortIdsBySpec(&f.db, all, spec, &kept);
        const auto expectFreshOrder = [&](std::vector<int> rows, const char* step) {
            std::vector<int> expected = rows;
            KSortIdsBySpec(&f.db, expected, spec);
            KSortIdsBySpec(&f.db, rows, spec, &kept);
            EXPECT_EQ(rows, expected) << step << ", first key " << spec[0];
        };
        std::vector<int> everyOther;
        for (size_t i = 0; i < input.size(); i += 2)
            everyOther.push_back(input[i]);
        expectFreshOrder(everyOther, "every other row");
        KData(&f.db, everyOther[1]).SetText(Name, "aaa");
        KData(&f.db, everyOther[1]).SetInt(Count, 100);
        KData(&f.db, everyOther[1]).SetDouble(Weight, -1);
        expectFreshOrder(everyOther, "after an edit");
        expectFreshOrder({everyOther.begin(), everyOther.begin() + 3}, "fewer still");
        expectFreshOrder({everyOther.rbegin(), everyOther.rend()}, "the rows in turned order");
    }
}
