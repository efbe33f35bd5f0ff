/*
 * Checks the cell texts that a row search keeps per record: a search text must lie within one
 * shown cell, whatever its case, and a record's cells are formatted again only after the record or
 * the columns change. SearchBox holds the columns and the kept texts that the searches share. The
 * Calls column is a computed field, so ComputedCalls() counts how often a row is formatted. Tests
 * that count set it to 0 once their records are made.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KRowSearchTexts.h"
#include "VLib/core/data/VListColumns.h"
#include "support/AllTypesTable.h"
#include "support/PinnedClock.h"

namespace {

using namespace alltypes;

struct SearchBox : Fixture {
    SearchBox() {
        for (int field : {Name, Count, Kind, Calls})
            columns.AddColumn(field, 10);
    }
    KData Row(const wxString& name, int count, int kind) {
        KData record = NewRecord();
        record.SetText(Name, name);
        record.SetInt(Count, count);
        record.SetInt(Kind, kind);
        return record;
    }
    PinnedClock clock{1765000000};
    VListColumns columns;
    KRowSearchTexts texts;
};

}  // namespace

TEST(KRowSearchTexts, FindsTheTextWithinOneShownCellCaseIgnored) {
    SearchBox box;
    KData record = box.Row(wxString::FromUTF8("Märzen"), 42, 2);
    // The misses guard the cell borders: "zen42" would match only across the end of the name and
    // the start of the count. "none yet" is the text of Notes, which is no column here.
    const struct {
        const char* search;
        bool found;
    } cases[] = {
        {"ZEN", true},  {"42", true},       {"cider", true},  {"März", true},
        {"ale", false}, {"zen\x1f", false}, {"zen42", false}, {"none yet", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box.texts.AnyCellHolds(record, box.columns, wxString::FromUTF8(c.search)), c.found) << c.search;
}

TEST(KRowSearchTexts, FormatsEachCellOnceUntilItsRecordOrTheColumnsChange) {
    SearchBox box;
    KData first = box.Row("Alt", 1, 0);
    KData second = box.Row("Bock", 2, 1);
    ComputedCalls() = 0;
    const auto search = [&box](KData& record, const char* text) {
        return box.texts.AnyCellHolds(record, box.columns, text);
    };
    // Six searches over two records, yet each record is formatted at its first search only.
    for (const char* key : {"b", "bo", "boc"}) {
        EXPECT_FALSE(search(first, key)) << key;
        EXPECT_TRUE(search(second, key)) << key;
    }
    EXPECT_EQ(ComputedCalls(), 2) << "one formatting per record for three keys";

    // The edit outdates the texts of this one record, so the count goes from 2 to 3 though both
    // are searched again.
    second.SetText(Name, "Dunkel");
    EXPECT_FALSE(search(second, "bock"));
    EXPECT_TRUE(search(second, "dunk"));
    EXPECT_TRUE(search(first, "alt"));
    EXPECT_EQ(ComputedCalls(), 3) << "only the changed record again";

    // New columns outdate the texts of a record that did not change itself. Only the first record
    // is searched, so the count rises by one.
    box.columns.Clear();
    box.columns.AddColumn(Notes, 10);
    box.columns.AddColumn(Calls, 10);
    EXPECT_TRUE(search(first, "none yet"));
    EXPECT_FALSE(search(first, "alt")) << "the name is no column any more";
    EXPECT_EQ(ComputedCalls(), 4);

    // Neither record nor columns changed here, so the fifth formatting comes from Forget alone.
    box.texts.Forget();
    EXPECT_TRUE(search(first, "none"));
    EXPECT_EQ(ComputedCalls(), 5);
}

// Texts made ahead serve the first key without formatting a cell.
TEST(KRowSearchTexts, TextsMadeAheadServeTheFirstKey) {
    SearchBox box;
    KData first = box.Row("Alt", 1, 0);
    KData second = box.Row("Bock", 2, 1);
    ComputedCalls() = 0;
    box.texts.Prepare(first, box.columns);
    box.texts.Prepare(second, box.columns);
    EXPECT_EQ(ComputedCalls(), 2);
    EXPECT_TRUE(box.texts.AnyCellHolds(second, box.columns, "BO"));
    EXPECT_FALSE(box.texts.AnyCellHolds(first, box.columns, "bo"));
    EXPECT_EQ(ComputedCalls(), 2) << "nothing formatted at the key";
    EXPECT_EQ(box.texts.Size(), 2u);
}
