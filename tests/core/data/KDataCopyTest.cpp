/*
 * Tests what copying and comparing records guarantee. A duplicate gets its own memo, blob, linked
 * record and list items, so later changes to the source, even its deletion, leave the copy as it
 * was. Comparison gives a sign for sorting and a separate yes or no for equality, and both allow
 * small differences between doubles. Each test builds its own fixture, so no record passes from
 * one test to the next.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "VLib/core/data/KData.h"
#include "support/AllTypesTable.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"

using namespace alltypes;

namespace {

// The item is first a record of its own and joins the list only by its id, through a temporary
// handle on the list that the Items field names. The returned id outlives both handles.
int AddItem(Fixture& f, KData& record, const wxString& name, double amount) {
    KData item(&f.db, f.db.NewRecord(kItemTable));
    item.SetText(ItemName, name);
    item.SetDouble(ItemAmount, amount);
    KData(&f.db, record.GetInt(Items)).AddItem(item.GetId());
    return item.GetId();
}

}  // namespace

TEST(RecordCopy, DuplicateIsDeepAndIndependent) {
    PinnedClock clock(1765000000);
    Fixture f;
    KData source = f.NewRecord();
    source.SetText(Notes, "memo text");
    const uint8_t bytes[] = {1, 2, 3};
    source.SetBlob(Picture, bytes, 3);
    source.SetText(StyleName, "Bitter");
    for (const char* name : {"Pale", "Crystal", "Black"})
        AddItem(f, source, name, 1.0);

    KData copy(&f.db, source.Duplicate());
    ASSERT_TRUE(copy.IsValid());
    EXPECT_TRUE(copy.IsEqual(source));
    // Equal content would also hold for shared blocks, so the ids must differ as well.
    EXPECT_NE(copy.GetBlobId(Notes), source.GetBlobId(Notes));
    EXPECT_NE(copy.GetBlobId(Picture), source.GetBlobId(Picture));
    EXPECT_NE(copy.GetInt(Style), source.GetInt(Style));
    KData copyList(&f.db, copy.GetInt(Items));
    KData sourceList(&f.db, source.GetInt(Items));
    ASSERT_EQ(copyList.GetItemCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(copyList.GetItem(i), sourceList.GetItem(i));

    // With a shared linked record the copy would now read "Mild", and with a shared item 9.0.
    source.SetText(StyleName, "Mild");
    KData(&f.db, sourceList.GetItem(0)).SetDouble(ItemAmount, 9.0);
    EXPECT_EQ(copy.GetText(StyleName), "Bitter");
    EXPECT_DOUBLE_EQ(KData(&f.db, copyList.GetItem(0)).GetDouble(ItemAmount), 1.0);

    // Deleting the source frees its blocks and items, so the reads below succeed only if the copy
    // holds its own.
    source.Delete();
    EXPECT_EQ(copy.GetText(Notes), "memo text");
    EXPECT_EQ(std::memcmp(copy.GetBlobBytes(Picture), bytes, 3), 0);
    EXPECT_EQ(KData(&f.db, copyList.GetItem(2)).GetText(ItemName), "Black");
}

TEST(RecordCopy, CopyBetweenDifferentTablesDoesNothing) {
    Fixture f;
    KData record = f.NewRecord();
    KData item(&f.db, f.db.NewRecord(kItemTable));
    item.SetText(ItemName, "x");
    record.CopyFrom(item);
    EXPECT_EQ(record.GetText(Name), "New");
    ExpectReports reports;
    record.CopyField(item, Name);
    record.CopyFrom(424242);
    EXPECT_EQ(reports.Asserts(), 2);
}

TEST(RecordCompare, DoublesWithinATenthOfAPercentAreEqual) {
    Fixture f;
    KData a = f.NewRecord();
    KData b = f.NewRecord();
    struct Case {
        double mine, theirs;
        int expected;
    };
    // Near 100 a tenth of a percent is about 0.1, so a gap of 0.05 is equal and 0.2 is not. Zero
    // gives no percentage to scale by, yet 0.0005 still passes and 0.002 does not.
    for (const Case& c : {Case{100.0, 100.05, 0}, Case{100.0, 100.2, -1}, Case{100.2, 100.0, 1}, Case{0.0, 0.0005, 0},
                          Case{0.0, 0.002, -1}}) {
        a.SetDouble(Weight, c.mine);
        b.SetDouble(Weight, c.theirs);
        EXPECT_EQ(a.CompareField(b, Weight), c.expected) << c.mine << " vs " << c.theirs;
        // A negative field id asks for descending order and flips the sign.
        EXPECT_EQ(a.CompareField(b, -Weight), -c.expected);
        EXPECT_EQ(a.IsEqual(b), c.expected == 0);
    }
    EXPECT_EQ(a.CompareField(b, 0), 0);
}

TEST(RecordCompare, FoldersSortApartAndChoicesByText) {
    Fixture f;
    KData record = f.NewRecord();
    KData folder(&f.db, f.db.CreateTable(5, kTable, "Folder", false, 16));
    EXPECT_LT(folder.CompareField(record, Count), 0);
    EXPECT_GT(folder.CompareField(record, -Count), 0);
    EXPECT_GT(record.CompareField(folder, Count), 0);

    KData other = f.NewRecord();
    // Here the numbers and the texts agree on the order, so the swapped texts below are needed to
    // show which of them decides.
    record.SetInt(Kind, 1);  // "Lager"
    other.SetInt(Kind, 0);   // "Ale"
    EXPECT_GT(record.CompareField(other, Kind), 0);
    f.schema->AddChoiceText(Kind, wxArrayString(2, std::initializer_list<wxString>{"Zwickel", "Ale"}.begin()));
    EXPECT_LT(record.CompareField(other, Kind), 0) << "index 1 now reads Ale, before Zwickel";
}

TEST(RecordCompare, EqualityIgnoresModificationTimeAndDerivedFields) {
    PinnedClock clock(1765000000);
    Fixture f;
    KData a = f.NewRecord();
    KData b(&f.db, a.Duplicate());
    clock.Advance(3600);
    b.Touch();
    EXPECT_TRUE(a.IsEqual(b));
    b.SetText(StyleName, "Other");  // indirect: compared through the link itself
    EXPECT_FALSE(a.IsEqual(b));
    b.SetText(StyleName, "house");
    EXPECT_TRUE(a.IsEqual(b));
    AddItem(f, b, "Pale", 1);
    EXPECT_FALSE(a.IsEqual(b)) << "lists compare by their items";
    KData list(&f.db, f.db.CreateTable(1, kItemTable, "Same", false, 16));
    KData list2(&f.db, f.db.CreateTable(2, kItemTable, "Same", false, 16));
    // One list now has an item and the other has none, so only the shared name can make them
    // equal.
    list2.AddItem(b.GetId());
    EXPECT_TRUE(list.IsEqual(list2)) << "two lists are equal by name";
}
