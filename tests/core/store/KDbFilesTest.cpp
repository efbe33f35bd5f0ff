/*
 * Tests how a KDb writes its record counter, lists and column layouts as text and reads them back.
 * Most tests build a TwoTables, feed it XML through Read or a file and compare the item names that
 * result. The column tests use a bare KDb with layouts attached to table ids. Reading isn't undone
 * on failure: what was complete before a break stays, and the tests hold both readers to that.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/xml/KStream.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"

namespace {

constexpr int kHops = 600;
constexpr int kYeasts = 700;
constexpr int kName = 601;
constexpr int kAlpha = 602;

// A database of two registered tables, hops and yeasts, sharing a name field.
struct TwoTables {
    TwoTables() {
        auto* hops = new KSchema(&db, kHops, "Hop");
        hops->AddText(kName, "Name", 32);
        hops->AddDouble(kAlpha, "Alpha Acid", 0, 0);
        auto* yeasts = new KSchema(&db, kYeasts, "Yeast");
        yeasts->AddText(kName, "Name", 32);
        db.RegisterList(db.CreateTable(kHops, kHops, "Hops", true, 16));
        db.RegisterList(db.CreateTable(kYeasts, kYeasts, "Yeasts", true, 16));
    }
    void Add(int tableId, const wxString& name, double alpha = 0) {
        KData record(&db, db.NewRecord(tableId));
        record.SetText(kName, name);
        record.SetDouble(kAlpha, alpha);
        List(tableId).AddItem(record.GetId());
    }
    KData List(int tableId) { return KData(&db, db.GetTableList(tableId)); }
    std::vector<wxString> Names(int tableId) {
        std::vector<wxString> names;
        KData list = List(tableId);
        for (int i = 0; i < list.GetItemCount(); ++i)
            names.push_back(KData(&db, list.GetItem(i)).GetText(kName));
        return names;
    }
    // Answers what the reader answers. Items are added to those the lists already hold, so a test
    // that calls this twice sees both results.
    bool Read(const wxString& text) {
        KStream stream;
        stream.OpenString(KS_READ, KS_XML, text);
        return db.ReadDatabaseXML(stream);
    }

    // Declared before the database, so it is constructed first and destroyed last: the database
    // never exists without it.
    PinnedClock clock{1765000000};
    KDb db;
};

wxString WriteText(KDb& db) {
    KStream stream;
    stream.OpenString(KS_WRITE, KS_XML);
    EXPECT_TRUE(db.WriteDatabaseXML(stream));
    return stream.GetString();
}

wxString WriteColumns(KDb& db, bool withSortKeys) {
    KStream stream;
    stream.OpenString(KS_WRITE, KS_TEXT);
    EXPECT_TRUE(db.SerializeColumns(stream, withSortKeys));
    return stream.GetString();
}

// SerializeColumns works in both directions, and the mode the stream was opened with decides
// which. The sort key flag has to match the form of the text, because nothing in the text tells
// the two forms apart here.
bool ReadColumns(KDb& db, const wxString& text, bool withSortKeys) {
    KStream stream;
    stream.OpenString(KS_READ, KS_TEXT, text);
    return db.SerializeColumns(stream, withSortKeys);
}

std::vector<int> FieldIds(const VListColumns& layout) {
    std::vector<int> ids;
    for (int i = 0; i < layout.GetColumnCount(); ++i)
        ids.push_back(layout.GetFieldId(i));
    return ids;
}

}  // namespace

TEST(KDbFiles, ADatabaseWritesItsCounterAndListsAndReadsThemBackIntoAnotherDatabase) {
    TwoTables source;
    source.Add(kHops, "Cascade", 5.5);
    source.Add(kHops, "Saaz", 3.25);
    source.Add(kYeasts, "US-05");
    const wxString text = WriteText(source.db);
    EXPECT_TRUE(
        text.StartsWith(wxString::Format("<Database><_BaseKey>%d</_BaseKey>\n<Hops>", source.db.RecordCounter())))
        << text;
    EXPECT_TRUE(text.Contains("<Alpha-Acid>5.5")) << "field names with blanks become tags with dashes";
    EXPECT_TRUE(text.EndsWith("</Yeasts>\n</Database>\n"));

    const wxString path = TestSandboxDir() + "database.xml";
    ASSERT_TRUE(source.db.SaveFile(path));
    TwoTables target;
    // An item already in the target shows that loading appends, and gives the target a counter of
    // its own which the file's then replaces.
    target.Add(kHops, "Already there");
    ASSERT_TRUE(target.db.LoadFile(path));
    EXPECT_EQ(target.Names(kHops), (std::vector<wxString>{"Already there", "Cascade", "Saaz"})) << "items are appended";
    EXPECT_EQ(target.Names(kYeasts), (std::vector<wxString>{"US-05"}));
    // Index 2 is Saaz: the item added above has index 0 and Cascade has 1.
    EXPECT_DOUBLE_EQ(KData(&target.db, target.List(kHops).GetItem(2)).GetDouble(kAlpha), 3.25);
    EXPECT_EQ(target.List(kHops).GetItem(1), source.db.RecordCounter() + 1)
        << "_BaseKey comes first: the records read count on from it";

    // An empty path, a missing file and a missing folder are ordinary failures, answered with
    // false.
    EXPECT_FALSE(target.db.SaveFile(""));
    EXPECT_FALSE(target.db.LoadFile(""));
    EXPECT_FALSE(target.db.LoadFile(TestSandboxDir() + "missing.xml"));
    EXPECT_FALSE(target.db.SaveFile(TestSandboxDir() + "no-such-folder/database.xml"));
}

TEST(KDbFiles, TheBaseKeySetsTheRecordCounterOnlyToAnIdOfTheRecordRange) {
    struct Case {
        const char* baseKey;
        int counter;  // 0: unchanged
    };
    // Blanks around the number are accepted. Text, nothing, a negative number, 50 (too low) and
    // 10000000 (too high) leave the counter alone, and so does 99999999999, which doesn't fit a
    // 32-bit int.
    const Case cases[] = {{"5000", 5000}, {" 7300 ", 7300}, {"abc", 0},         {"-5", 0},
                          {"50", 0},      {"10000000", 0},  {"99999999999", 0}, {"", 0}};
    for (const Case& c : cases) {
        TwoTables tables;
        // With the scan off, the next id is expected directly after the counter: a base key of
        // 5000 makes the next record 5001.
        tables.db.SetGapScan(false);
        const int before = tables.db.RecordCounter();
        ASSERT_TRUE(tables.Read(wxString::Format("<Database><_BaseKey>%s</_BaseKey>\n</Database>\n", c.baseKey)));
        EXPECT_EQ(tables.db.RecordCounter(), c.counter ? c.counter : before) << c.baseKey;
        if (c.counter != 0) {
            EXPECT_EQ(tables.db.NewRecord(kHops), c.counter + 1) << c.baseKey;
        }
    }
}

TEST(KDbFiles, ListsTheDatabaseDoesNotKnowAreSkipped) {
    TwoTables tables;
    // Both lost hops are well formed and of a known type, so only their place keeps them out: the
    // first is in a list nobody registered, the second comes after the closing tag. Yeasts, which
    // follows the unknown list, must still be read.
    EXPECT_TRUE(
        tables.Read("<Database><_BaseKey>900</_BaseKey>\n"
                    "<Grains><Data><Hop><Name>lost</Name></Hop></Data></Grains>\n"
                    "<Yeasts><Data><Yeast><Name>Nottingham</Name></Yeast></Data></Yeasts>\n"
                    "</Database>\n<Hops><Data><Hop><Name>after the end</Name></Hop></Data></Hops>\n"));
    EXPECT_EQ(tables.Names(kYeasts), (std::vector<wxString>{"Nottingham"}));
    EXPECT_TRUE(tables.Names(kHops).empty()) << "an unknown list's items go nowhere; reading ends at </Database>";

    // A list named with a blank is written so, and its tag ends at the blank.
    TwoTables blank;
    blank.db.RegisterList(blank.db.CreateTable(1, kHops + 1, "Hop Store", true, 16));
    KData(&blank.db, blank.db.GetListByName("Hop Store")).AddItem(blank.db.NewRecord(kHops));
    const wxString text = WriteText(blank.db);
    EXPECT_TRUE(text.Contains("<Hop Store>")) << text;
    // Read back, the tag counts as Hop, a name no list has here. The read therefore answers true
    // while the list stays empty.
    TwoTables back;
    back.db.RegisterList(back.db.CreateTable(1, kHops + 1, "Hop Store", true, 16));
    EXPECT_TRUE(back.Read(text));
    EXPECT_EQ(KData(&back.db, back.db.GetListByName("Hop Store")).GetItemCount(), 0);
}

TEST(KDbFiles, ARegisteredListKeepsItsNamesAndItemTableWhateverTheFileSays) {
    TwoTables tables;
    EXPECT_TRUE(
        tables.Read("<Database><Hops><Name>Renamed</Name><_XName>Renamed</_XName><Type>9</Type>"
                    "<Allocinc>32</Allocinc><Data><Hop><Name>Cascade</Name></Hop></Data></Hops></Database>"));
    KData hops = tables.List(kHops);
    // The name gives the list its tag. Had Renamed been taken over, the next write would use
    // another tag and a later read would no longer find the list. In the same way the type must
    // stay 600, as it says which table the items belong to.
    EXPECT_EQ(hops.GetText(K_LIST_NAME), "Hops");
    EXPECT_EQ(hops.GetText(K_LIST_XNAME), "Hops");
    EXPECT_EQ(hops.GetInt(K_LIST_TYPE), kHops);
    EXPECT_EQ(hops.GetInt(K_LIST_ALLOCINC), 32) << "the list's other fields are read";
    EXPECT_TRUE(WriteText(tables.db).Contains("<Hops>")) << "and it is written under its name again";
}

TEST(KDbFiles, ABrokenFileAnswersFalseAndKeepsWhatWasReadBeforeTheBreak) {
    TwoTables tables;
    // The second hop closes its name with the wrong tag, so that record is dropped, while Cascade
    // was complete and stays.
    EXPECT_FALSE(
        tables.Read("<Database><Hops><Data><Hop><Name>Cascade</Name></Hop>"
                    "<Hop><Name>Saaz</Alpha-Acid></Hop></Data></Hops></Database>"));
    EXPECT_EQ(tables.Names(kHops), (std::vector<wxString>{"Cascade"}));

    EXPECT_FALSE(tables.Read("<Hops><Data><Hop><Name>x</Name></Hop></Data></Hops>")) << "no Database element";
    EXPECT_EQ(tables.Names(kHops).size(), 1u);

    // A stream open for writing and one never opened are mistakes of the caller, unlike a broken
    // file. Each raises one assert, hence the two counted below.
    KStream writing;
    writing.OpenString(KS_WRITE, KS_XML);
    ExpectReports reports;
    EXPECT_FALSE(tables.db.ReadXML(writing, "Database"));
    KStream closed;
    EXPECT_FALSE(tables.db.ReadXML(closed, "Database"));
    EXPECT_EQ(reports.Asserts(), 2);
}

TEST(KDbFiles, ColumnLayoutsRoundTripAsOneBlockPerTableInTableOrder) {
    KDb db;
    VListColumns mash;
    // Widths are given in units of 8 pixels and written in pixels, so 40 becomes 320. Without a
    // sort key the field id serves as one: 7143 is written twice, whereas 6854 below has -6854 of
    // its own.
    mash.AddColumn(7143, 40);
    mash.AddColumn(7161, 8);
    VListColumns hops;
    hops.AddColumn(6852, 25);
    hops.AddColumn(6854, 10, -6854);
    hops.SetSortColumn(1);
    // The database keeps using the layouts through these pointers: the reads below change mash
    // itself, so a layout must live as long as it is attached. Table 7434 is attached first but
    // written last, since blocks go by table id and not by the order of the calls.
    db.SetColumns(7434, &mash);
    db.SetColumns(7403, &hops);

    // A block holds the table id, the number of columns, the index of the sort column and then
    // field id, width and sort key for each column.
    const wxString mashBlock = "7434,\n2,\n0,\n7143,320,7143,7161,64,7161,\n";
    EXPECT_EQ(WriteColumns(db, true), "7403,\n2,\n1,\n6852,200,6852,6854,80,-6854,\n" + mashBlock);
    EXPECT_EQ(WriteColumns(db, false), "7403,\n2,\n1,\n6852,200,6854,80,\n7434,\n2,\n0,\n7143,320,7161,64,\n");

    // Emptied so that the columns found afterwards can only have come from the text.
    mash.Clear();
    ASSERT_TRUE(ReadColumns(db, mashBlock, true));
    EXPECT_EQ(FieldIds(mash), (std::vector<int>{7143, 7161}));
    EXPECT_EQ(WriteColumns(db, true).Right(mashBlock.length()), mashBlock);

    ASSERT_TRUE(ReadColumns(db, "\r\n 7434,\n1,\n0,\n7143,100,7143,\n", true)) << "blanks and returns before ids";
    EXPECT_EQ(mash.GetWidth(0), 96) << "100 pixels come back as 12 units of 8";
    EXPECT_EQ(FieldIds(hops), (std::vector<int>{6852, 6854})) << "a layout without a block keeps its columns";
}

TEST(KDbFiles, ColumnReadingSkipsUnknownTablesAndStopsAtTheFirstBrokenBlock) {
    KDb db;
    VListColumns first;
    VListColumns broken;
    VListColumns unreached;
    // Every layout starts with field 1. One that still shows it after a read was not touched.
    for (VListColumns* layout : {&first, &broken, &unreached})
        layout->AddColumn(1, 10);
    db.SetColumns(100, &first);
    db.SetColumns(200, &broken);
    db.SetColumns(300, &unreached);

    EXPECT_TRUE(ReadColumns(db, "999,\n1,\n0,\n5,80,5,\n100,\n1,\n0,\n11,80,11,\n", true))
        << "a block of a table without a layout is read past";
    EXPECT_EQ(FieldIds(first), (std::vector<int>{11}));

    // Table 200 announces one column but has a further number, 22, where its line should end.
    // Column 21 is already stored by then, and table 300 is never reached.
    EXPECT_FALSE(
        ReadColumns(db, "100,\n1,\n0,\n12,80,12,\n200,\n1,\n0,\n21,80,21,22,\n300,\n1,\n0,\n31,80,31,\n", true));
    EXPECT_EQ(FieldIds(first), (std::vector<int>{12})) << "blocks before the break keep their new columns";
    EXPECT_EQ(FieldIds(broken), (std::vector<int>{21})) << "the broken block keeps the columns read so far";
    EXPECT_EQ(FieldIds(unreached), (std::vector<int>{1})) << "later blocks are not read";

    // The block of 999 puts 2 and 0 on one line and then brings a single column. Its form is
    // checked although nothing of it would be stored, because the start of the next block can't be
    // relied on after a break.
    EXPECT_FALSE(ReadColumns(db, "999,\n2,0,\n5,80,5,\n300,\n1,\n0,\n31,80,31,\n", true))
        << "a broken block of an unknown table stops the reading too";
    EXPECT_EQ(FieldIds(unreached), (std::vector<int>{1}));

    // With no key in the text, the field id 31 takes its place.
    EXPECT_TRUE(ReadColumns(db, "300,\n1,\n0,\n31,80,\n", false)) << "the older form has no sort keys";
    EXPECT_EQ(FieldIds(unreached), (std::vector<int>{31}));
    EXPECT_EQ(unreached.GetSortKeys(), (std::vector<int>{31}));
}
