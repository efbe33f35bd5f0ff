/*
 * Checks the XML that KData records and lists write through a KStream, and that a written list can
 * be read back. WriteToString returns what a record writes to a string stream, and the tests
 * compare it with a complete layout or search it for single elements. A pinned clock fixes the
 * dates where the whole text is compared, because _MOD_ and the default dates follow it. Further
 * tests cover save hooks, progress, refused calls and a list that holds itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/xml/KStream.h"
#include "support/AllTypesTable.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"

using namespace alltypes;

namespace {

// Midnight UTC at the start of 2013-12-04: 16043 days of 86400 seconds.
constexpr int64_t kDecember4th2013 = 1386115200;
constexpr int kInventory = 7488;

// The record's elements in a string stream, framed by `frame` when one is given.
wxString WriteToString(KData& record, bool withSchemaElement, const wxString& frame = wxString()) {
    // Without a schema element or a frame the result is a run of sibling elements with no root,
    // which is enough for the searches below.
    KStream stream;
    stream.OpenString(KS_WRITE, KS_XML);
    if (!frame.empty())
        stream.BeginElement(frame);
    EXPECT_TRUE(record.WriteXML(stream, withSchemaElement, false));
    if (!frame.empty())
        stream.EndElement(frame);
    stream.Close();
    return stream.GetString();
}

class RecordingProgress : public VProgress {
public:
    void SetPercent(int percent) override { percents.push_back(percent); }
    std::vector<int> percents;
};

}  // namespace

TEST(XmlWrite, InventoryListHasTheReferenceLayout) {
    PinnedClock clock(kDecember4th2013);
    KDb db;
    KData inventory(&db, db.CreateTable(kInventory, kInventory, "Inventory", false, 16));
    const int folder = db.CreateTable(kInventory, kInventory, "Spare & used", true, 16);
    // Adding the item gives the outer list Size 1 and Dirty 1, while the untouched folder keeps 0
    // for both. The folder is written in full inside Data, under a Table element.
    inventory.AddItem(folder);

    EXPECT_EQ(WriteToString(inventory, false, inventory.TGetXMLName()),
              "<Inventory><_MOD_>2013-12-04</_MOD_>\n"
              "<Name>Inventory</Name>\n"
              "<Type>7488</Type>\n"
              "<Dirty>1</Dirty>\n"
              "<Owndata>0</Owndata>\n"
              "<TID>7488</TID>\n"
              "<Size>1</Size>\n"
              "<_XName>Inventory</_XName>\n"
              "<Allocinc>16</Allocinc>\n"
              "<Data><Table><_MOD_>2013-12-04</_MOD_>\n"
              "<Name>Spare &amp; used</Name>\n"
              "<Type>7488</Type>\n"
              "<Dirty>0</Dirty>\n"
              "<Owndata>1</Owndata>\n"
              "<TID>7488</TID>\n"
              "<Size>0</Size>\n"
              "<_XName>Spare &amp; used</_XName>\n"
              "<Allocinc>16</Allocinc>\n"
              "<Data></Data>\n"
              "<_TExpanded>1</_TExpanded>\n"
              "</Table>\n"
              "</Data>\n"
              "<_TExpanded>1</_TExpanded>\n"
              "</Inventory>\n");
}

TEST(XmlWrite, ReferenceInventoryReadsBack) {
    PinnedClock clock(kDecember4th2013);
    KDb db;
    KData inventory(&db, db.CreateTable(kInventory, kInventory, "Inventory", false, 16));
    inventory.AddItem(db.CreateTable(kInventory, kInventory, "Spare & used", true, 16));
    const wxString xml = WriteToString(inventory, false, inventory.TGetXMLName());

    // Moves the clock on by 400 days, so the later check for 2013-12-04 can pass only if _MOD_ was
    // taken from the XML and not from the current time.
    clock.Set(kDecember4th2013 + 86400 * 400);
    // The target starts out different in name, type, ownership, increment and expanded state, so
    // the values found afterwards must have come from the XML.
    KData target(&db, db.CreateTable(42, 1, "Other", true, 8));
    target.SetInt(K_LIST_EXPANDED, 0);
    KStream stream;
    stream.OpenString(KS_READ, KS_XML, xml);
    wxString name, text;
    int attributeMode = 0;
    // ReadXML starts inside the element: the caller reads the start tag first and passes on its
    // name.
    ASSERT_EQ(stream.ReadToken(name, text, attributeMode), KTOKEN_START_TAG);
    ASSERT_TRUE(target.ReadXML(stream, name));

    EXPECT_EQ(target.GetText(K_LIST_NAME), "Inventory");
    EXPECT_EQ(target.GetText(K_LIST_XNAME), "Inventory");
    EXPECT_EQ(target.GetInt(K_LIST_TYPE), kInventory);
    EXPECT_EQ(target.GetInt(K_LIST_DIRTY), 1);
    EXPECT_EQ(target.GetInt(K_LIST_OWNDATA), 0);
    EXPECT_EQ(target.GetInt(K_LIST_ALLOCINC), 16);
    EXPECT_EQ(target.GetInt(K_LIST_EXPANDED), 1);
    wxString modified;
    target.FormatField(K_FIELD_MOD, modified, KFMT_XML);
    EXPECT_EQ(modified, "2013-12-04");
    EXPECT_EQ(target.GetInt(K_LIST_TID), 42) << "TID is not read";
    ASSERT_EQ(target.GetItemCount(), 1) << "Size follows the items, not the file";

    KData folder(&db, target.GetItem(0));
    EXPECT_TRUE(folder.IsList());
    // The new folder gets 1, a value target was created with, and not the 7488 that its own TID
    // element holds.
    EXPECT_EQ(folder.GetInt(K_LIST_TID), 1);
    EXPECT_EQ(folder.GetInt(K_LIST_TYPE), kInventory);
    EXPECT_EQ(folder.GetText(K_LIST_NAME), "Spare & used");
    EXPECT_EQ(folder.GetItemCount(), 0);
}

TEST(XmlWrite, RecordWritesStoredFieldsInDeclarationOrderWithLinksNested) {
    PinnedClock clock(kDecember4th2013);
    Fixture f;
    KData record = f.NewRecord();
    // The schema element gives the outer AllTypes pair. Linked data is written in place: Items as
    // a whole list with its header fields, Style as a nested record. Floating-point values have
    // seven decimals.
    EXPECT_EQ(WriteToString(record, true),
              "<AllTypes><_MOD_>2013-12-04</_MOD_>\n"
              "<Name>New</Name>\n"
              "<Count>7</Count>\n"
              "<Weight>16.0000000</Weight>\n"
              "<Notes>none yet</Notes>\n"
              "<Brewed>2013-12-04</Brewed>\n"
              "<Picture></Picture>\n"
              "<Items><_MOD_>2013-12-04</_MOD_>\n"
              "<Name>Items</Name>\n"
              "<Type>9100</Type>\n"
              "<Dirty>0</Dirty>\n"
              "<Owndata>1</Owndata>\n"
              "<TID>9008</TID>\n"
              "<Size>0</Size>\n"
              "<_XName>Items</_XName>\n"
              "<Allocinc>16</Allocinc>\n"
              "<Data></Data>\n"
              "<_TExpanded>1</_TExpanded>\n"
              "</Items>\n"
              "<Kind>1</Kind>\n"
              "<Done>0</Done>\n"
              "<Stamp>2013-12-04 00:00:00</Stamp>\n"
              "<Style><_MOD_>2013-12-04</_MOD_>\n"
              "<LinkedName>house</LinkedName>\n"
              "<LinkedValue>1.5000000</LinkedValue>\n"
              "</Style>\n"
              "</AllTypes>\n");
}

TEST(XmlWrite, ValuesTakeTheirExchangeForm) {
    Fixture f;
    const wxDateTime when(5, wxDateTime::Mar, 2024, 13, 45, 10);
    struct Case {
        std::function<void(KData&)> set;
        const char* element;
    };
    // Each case sets one field and names the element it must produce. Text is escaped and loses
    // its carriage returns. The blob is Base64: bytes 0, 1, 2 give AAEC and the single 255 gives
    // /w==. Setting StyleName changes the linked record, so the value shows up as LinkedName.
    const Case cases[] = {
        {[](KData& r) { r.SetDouble(Weight, 1.5); }, "<Weight>1.5000000</Weight>\n"},
        {[](KData& r) { r.SetDouble(Weight, -0.125); }, "<Weight>-0.1250000</Weight>\n"},
        {[](KData& r) { r.SetInt(Count, -3); }, "<Count>-3</Count>\n"},
        {[](KData& r) { r.SetText(Name, "A<B"); }, "<Name>A&lt;B</Name>\n"},
        {[](KData& r) { r.SetText(Name, L"\"Zo\u00eb\"&'"); }, "<Name>&quot;Zo&euml;&quot;&amp;&#39;</Name>\n"},
        {[](KData& r) { r.SetText(Notes, "one\r\ntwo"); }, "<Notes>one\ntwo</Notes>\n"},
        {[&](KData& r) { r.SetDate(Brewed, when); }, "<Brewed>2024-03-05</Brewed>\n"},
        {[&](KData& r) { r.SetDate(Stamp, when); }, "<Stamp>2024-03-05 13:45:10</Stamp>\n"},
        {[](KData& r) {
             const uint8_t bytes[] = {0, 1, 2, 255};
             r.SetBlob(Picture, bytes, 4);
         },
         "<Picture>AAEC/w==</Picture>\n"},
        {[](KData& r) { r.SetInt(Kind, 2); }, "<Kind>2</Kind>\n"},
        {[](KData& r) { r.SetInt(Done, 1); }, "<Done>1</Done>\n"},
        {[](KData& r) { r.SetText(StyleName, "Porter"); }, "<LinkedName>Porter</LinkedName>\n"},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps one setting from affecting the result of another.
        KData record = f.NewRecord();
        c.set(record);
        const wxString xml = WriteToString(record, false);
        EXPECT_NE(xml.Find(c.element), wxNOT_FOUND) << c.element << " in\n" << xml;
        // None of these may appear, whichever field was set. StyleName is among them although one
        // case sets it, because only the linked record's own element carries the value.
        for (const char* derived :
             {"<Doubled>", "<Label>", "<WeightLb>", "<StyleName>", "<Shown>", "<Calls>", "<_ID_>", "<_Schema_>"})
            EXPECT_EQ(xml.Find(derived), wxNOT_FOUND) << derived;
    }
}

TEST(XmlWrite, BlanksInNamesBecomeDashes) {
    Fixture f;
    auto* log = new KSchema(&f.db, 9300, "Brew Log");
    log->AddDouble(9301, "Batch Size", 0, 5.0);
    KData record(&f.db, log);
    wxString tag;
    // The tag asked for by field id must match the one that WriteXML writes, so both have to
    // replace blanks alike. The schema name is treated the same way.
    record.GetXMLTag(9301, tag);
    EXPECT_EQ(tag, "Batch-Size");
    const wxString xml = WriteToString(record, true);
    EXPECT_TRUE(xml.StartsWith("<Brew-Log><_MOD_>"));
    EXPECT_NE(xml.Find("<Batch-Size>5.0000000</Batch-Size>\n</Brew-Log>\n"), wxNOT_FOUND) << xml;
}

TEST(XmlWrite, BeforeSaveRunsFirstForEveryWrittenRecord) {
    Fixture f;
    // A new record starts with Count 7, so 107 shows that the hook ran before the field was
    // written, and exactly once; a second run would give 207.
    f.schema->beforeSave = [](KData& record) { record.SetInt(Count, record.GetInt(Count) + 100); };
    f.db.FindSchema(kItemTable)->beforeSave = [](KData& item) { item.SetText(ItemName, "saved"); };
    KData record = f.NewRecord();
    // The Items field holds the id of a list, so an item added through this KData belongs to the
    // record being written, and the hook of the item's schema must run too.
    KData list(&f.db, record.GetInt(Items));
    list.AddItem(f.db.NewRecord(kItemTable));
    const wxString xml = WriteToString(record, false);
    EXPECT_NE(xml.Find("<Count>107</Count>"), wxNOT_FOUND);
    EXPECT_NE(xml.Find("<Item><_MOD_>"), wxNOT_FOUND);
    EXPECT_NE(xml.Find("<ItemName>saved</ItemName>"), wxNOT_FOUND);
}

TEST(XmlWrite, ItemsWithoutFrameAndWithProgress) {
    Fixture f;
    KData list(&f.db, f.db.CreateTable(kItemTable, kItemTable, "Items", true, 16));
    for (const char* name : {"a", "b", "c", "d"}) {
        KData item(&f.db, f.db.NewRecord(kItemTable));
        item.SetText(ItemName, name);
        list.AddItem(item.GetId());
    }
    KStream stream;
    stream.OpenString(KS_WRITE, KS_XML);
    auto* progress = new RecordingProgress;
    stream.SetProgress(progress, true);
    ASSERT_TRUE(list.WriteItemsXML(stream, true));
    // Four items give steps of 25; neither 0 nor 100 is reported.
    EXPECT_EQ(progress->percents, (std::vector<int>{25, 50, 75}));
    const wxString xml = stream.GetString();
    EXPECT_TRUE(xml.StartsWith("<Item><_MOD_>"));
    EXPECT_TRUE(xml.EndsWith("<ItemName>d</ItemName>\n<ItemAmount>0.0000000</ItemAmount>\n</Item>\n"));
    // Each item has four line ends, after _MOD_, ItemName, ItemAmount and the closing tag, which
    // makes 16 for four items and leaves none for a frame.
    EXPECT_EQ(xml.Freq('\n'), 16);
}

TEST(XmlWrite, MisuseIsReportedAndWritesNothing) {
    Fixture f;
    KData record = f.NewRecord();
    KData none;
    KStream reading;
    reading.OpenString(KS_READ, KS_XML, "<x/>");
    KStream closed;
    KStream writing;
    writing.OpenString(KS_WRITE, KS_XML);
    const wxString folder = TestSandboxDir() + "no-such-folder/";

    ExpectReports reports;
    // Seven refused calls follow, and together they must raise seven asserts: a stream open for
    // reading, one never opened, an empty KData twice, a record used as a list, an empty path and
    // an empty root name.
    EXPECT_FALSE(record.WriteXML(reading, true, false));
    EXPECT_FALSE(record.WriteXML(closed, true, false));
    EXPECT_FALSE(none.WriteXML(writing, true, false));
    EXPECT_FALSE(record.WriteItemsXML(writing, false)) << "not a list";
    EXPECT_FALSE(record.SaveFile("", "Root"));
    EXPECT_FALSE(record.SaveFile(TestSandboxDir() + "x.xml", ""));
    EXPECT_FALSE(none.AppendToFile(TestSandboxDir() + "x.xml", "Root"));
    EXPECT_EQ(reports.Asserts(), 7);
    EXPECT_TRUE(writing.GetString().empty());

    // A failed open is not misuse: the call returns false, but the count of asserts stays at 7.
    EXPECT_FALSE(record.SaveFile(folder + "x.xml", "Root")) << "a file that cannot be opened";
    EXPECT_EQ(reports.Asserts(), 7);
}

TEST(XmlWrite, ListHoldingItselfIsRefusedNotOverflowed) {
    KDb db;
    KData list(&db, db.CreateTable(1, 1, "Loop", false, 16));
    // The list now contains its own id, so a plain walk through nested items would never end.
    // Writing has to stop with a single assert, and the outermost call must still return false.
    list.AddItem(list.GetId());
    KStream stream;
    stream.OpenString(KS_WRITE, KS_XML);
    ExpectReports reports;
    EXPECT_FALSE(list.WriteXML(stream, true, false));
    EXPECT_EQ(reports.Asserts(), 1);
    // Breaks the loop again before list and db are destroyed.
    list.DetachItem(0);
}
