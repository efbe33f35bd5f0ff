/*
 * Reads records and lists from XML and checks both the values that arrive and what is left after a
 * read that fails. The helpers write files into a sandbox folder, fill a record with values away
 * from their defaults and take snapshots to compare with. Most tests go through LoadFile, which
 * answers false on broken input and takes back the records it added; others drive a KStream
 * themselves, where ReadXML throws and keeps the items already complete. Fields set before a
 * failure are not rolled back, so the snapshots compare records and items, not the target's plain
 * fields.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include <wx/filename.h>
#include <wx/stream.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VException.h"
#include "VLib/core/xml/KStream.h"
#include "support/AllTypesTable.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"

using namespace alltypes;

namespace {

// Dates without a time of day are written without one: records made at
// midnight keep their default dates through a file.
constexpr int64_t kMidnight = 1709596800;

wxString XmlPath(const wxString& name) {
    const wxString folder = TestSandboxDir() + "xml-records/";
    // The full flag creates missing parent folders and accepts a folder that already exists, so
    // repeated calls do no harm.
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder + name;
}

wxString WriteXmlFile(const wxString& name, const std::string& content) {
    const wxString path = XmlPath(name);
    // Binary mode keeps line ends and odd bytes as given. The temporary stream closes at the end
    // of this statement, so the file is complete before its path is returned, and an older file of
    // that name is replaced.
    std::ofstream(std::string(path.fn_str()), std::ios::binary) << content;
    return path;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFileBytes(const wxString& path) {
    std::ifstream file(std::string(path.fn_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Records only; memo and blob blocks come and go with the values read.
size_t RecordCount(const KDb& db) { return db.RecordCount(); }

std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// Makes the item in the list's own database, fills it and only then adds it by id.
int AddItem(KData& list, const wxString& name, double amount) {
    KData item(list.GetDb(), list.GetDb()->NewRecord(kItemTable));
    item.SetText(ItemName, name);
    item.SetDouble(ItemAmount, amount);
    list.AddItem(item.GetId());
    return item.GetId();
}

// A record whose every stored field is away from its default.
void FillEveryField(KData& record) {
    // Covers characters that markup needs escaped, and one beyond Latin-1.
    record.SetText(Name, L"Zo\u00eb <&>\u2603");
    record.SetInt(Count, -42);
    record.SetDouble(Weight, 1234.5678901);
    record.SetText(Notes, L"Line one\n\"quoted\" \u00fcn\u00efcode \u20ac\ttab");
    record.SetDate(Brewed, wxDateTime(5, wxDateTime::Mar, 2024));
    // The values run from 255 down to 0, so each byte occurs once, NUL included. 256 is 85 times 3
    // plus 1, so the Base64 text also ends in padding.
    uint8_t bytes[256];
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<uint8_t>(255 - i);
    record.SetBlob(Picture, bytes, 256);
    // The Items field holds the id of a list record, and Style below that of a linked record; both
    // are opened through that id.
    KData items(record.GetDb(), record.GetInt(Items));
    AddItem(items, "Pale", 4.5);
    AddItem(items, "Crystal & co", 0.25);
    record.SetInt(Kind, 2);
    record.SetInt(Done, 1);
    record.SetDate(Stamp, wxDateTime(6, wxDateTime::Apr, 2031, 13, 45, 10));
    record.SetText(StyleName, "Stout");
    KData(record.GetDb(), record.GetInt(Style)).SetDouble(LinkedValue, 2.25);
}

// Fills every field and saves the record under the root "Record".
wxString SaveFilledRecord(KData& record, const wxString& fileName) {
    FillEveryField(record);
    const wxString path = XmlPath(fileName);
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(record.SaveFile(path, "Record"));
    return path;
}

// What a failed load must leave alone: the pool, the target's items, other records.
struct Untouched {
    // Takes its snapshot here, so it must be built before the load and checked after it.
    Untouched(KDb& db, KData& target) : db(db), target(target), records(RecordCount(db)) {
        KData list(&db, target.GetInt(Items));
        for (int i = 0; i < list.GetItemCount(); ++i)
            items.push_back(list.GetItem(i));
    }
    void Check(const std::string& context) const {
        EXPECT_EQ(RecordCount(db), records) << context;
        KData list(&db, target.GetInt(Items));
        std::vector<int> now;
        for (int i = 0; i < list.GetItemCount(); ++i)
            now.push_back(list.GetItem(i));
        // Comparing ids and not just the count also catches an item that was replaced by another.
        EXPECT_EQ(now, items) << context;
    }
    // Both are references, so the snapshot must not outlive the database or the target.
    KDb& db;
    KData& target;
    size_t records;
    std::vector<int> items;
};

// A list file whose one item holds a note of `noteBytes` letters, made up as
// it is read rather than kept in memory or on disk.
class NoteListInput : public wxInputStream {
public:
    // The head has 30 bytes and the tail 34, so a note of 10 letters gives noteEnd_ 40 and total_
    // 74.
    explicit NoteListInput(size_t noteBytes)
        : head_("<Items><Data><AllTypes><Notes>"),
          tail_("</Notes></AllTypes></Data></Items>"),
          total_(head_.size() + noteBytes + tail_.size()),
          noteEnd_(head_.size() + noteBytes) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override {
        auto* out = static_cast<char*>(buffer);
        size_t n = 0;
        // With a note of 10, positions 0 to 29 come from the head, 30 to 39 are letters and 40 to
        // 73 come from the tail. at_ lives across calls, so the text goes on where the last buffer
        // ended.
        for (; n < size && at_ < total_; ++n, ++at_)
            out[n] = at_ < head_.size() ? head_[at_] : at_ < noteEnd_ ? 'a' : tail_[at_ - noteEnd_];
        // A last, partly filled buffer is returned as a normal read; the end is flagged on the
        // call after it, when no byte is left.
        if (n == 0)
            m_lasterror = wxSTREAM_EOF;
        return n;
    }

private:
    // Members are initialised in the order declared here, and total_ and noteEnd_ use the sizes of
    // the strings, so the strings must stay in front.
    std::string head_;
    std::string tail_;
    size_t total_;
    size_t noteEnd_;
    size_t at_ = 0;
};

}  // namespace

TEST(XmlRead, EveryStoredTypeRoundTripsThroughAFile) {
    Fixture f;
    KData record = f.NewRecord();
    const wxString path = SaveFilledRecord(record, "every-type.xml");

    // The copy starts from defaults and the saved record has none, so a field the reader passes
    // over shows up as a difference.
    KData copy = f.NewRecord();
    const int id = copy.GetId();
    const int styleId = copy.GetInt(Style);
    ASSERT_TRUE(copy.LoadFile(path, "Record"));
    EXPECT_TRUE(copy.IsEqual(record));
    // Equal contents say nothing of identity, so the ids noted before the load are compared too.
    EXPECT_EQ(copy.GetId(), id);
    EXPECT_EQ(copy.GetInt(Style), styleId) << "linked records are filled in place";
    EXPECT_EQ(KData(&f.db, copy.GetInt(Items)).GetItemCount(), 2);
    EXPECT_EQ(copy.GetText(Name), L"Zo\u00eb <&>\u2603");
    EXPECT_EQ(copy.GetBlobSize(Picture), 256);
}

TEST(XmlRead, ListsWithFoldersAndNestedRecordsRoundTrip) {
    PinnedClock clock(kMidnight);
    Fixture f;
    KData brews(&f.db, f.db.CreateTable(kTable, kTable, "Brews", true, 16));
    KData first = f.NewRecord();
    FillEveryField(first);
    brews.AddItem(first.GetId());
    // A folder is a list of the same table put into another list as an item.
    KData folder(&f.db, f.db.CreateTable(kTable, kTable, "Old brews", true, 16));
    brews.AddItem(folder.GetId());
    // This record keeps its default dates, which is why the clock is pinned to midnight.
    KData second = f.NewRecord();
    second.SetText(Name, "Second");
    KData secondItems(&f.db, second.GetInt(Items));
    AddItem(secondItems, "Wheat", 2.0);
    folder.AddItem(second.GetId());
    const wxString path = XmlPath("brews.xml");
    ASSERT_TRUE(brews.SaveFile(path, "Brews"));

    KData copy(&f.db, f.db.CreateTable(kTable, kTable, "Copy", true, 16));
    ASSERT_TRUE(copy.LoadFile(path, "Brews"));
    ASSERT_EQ(copy.GetItemCount(), 2);
    EXPECT_TRUE(KData(&f.db, copy.GetItem(0)).IsEqual(first));
    KData folderCopy(&f.db, copy.GetItem(1));
    // The folder must come back as a list with its name and item type, not as a plain record.
    ASSERT_TRUE(folderCopy.IsList());
    EXPECT_EQ(folderCopy.GetText(K_LIST_NAME), "Old brews");
    EXPECT_EQ(folderCopy.GetInt(K_LIST_TYPE), kTable);
    ASSERT_EQ(folderCopy.GetItemCount(), 1);
    EXPECT_TRUE(KData(&f.db, folderCopy.GetItem(0)).IsEqual(second));
}

TEST(XmlRead, AppendedRecordsReadBackAsItemsAfterThoseAlreadyThere) {
    PinnedClock clock(kMidnight);
    Fixture f;
    const wxString path = XmlPath("appended.xml");
    // AppendToFile adds to what is there, so a file left by an earlier run would bring extra
    // items.
    wxRemoveFile(path);
    KData first = f.NewRecord();
    FillEveryField(first);
    KData second = f.NewRecord();
    second.SetText(Name, "Second");
    ASSERT_TRUE(first.AppendToFile(path, "AllTypes"));
    ASSERT_TRUE(second.AppendToFile(path, "AllTypes"));

    KData list(&f.db, f.db.CreateTable(kTable, kTable, "Archive", true, 16));
    const int existing = f.db.NewRecord(kTable);
    list.AddItem(existing);
    KStream stream;
    ASSERT_TRUE(stream.Open(path, KS_READ, KS_XML));
    // Takes the records of the whole file as items, where LoadFile would read a single root found
    // by name.
    ASSERT_TRUE(list.ReadItemsXML(stream));
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItem(0), existing);
    EXPECT_TRUE(KData(&f.db, list.GetItem(1)).IsEqual(first));
    EXPECT_TRUE(KData(&f.db, list.GetItem(2)).IsEqual(second));
}

TEST(XmlRead, WhatTheFileDoesNotSayStaysAsItWas) {
    Fixture f;
    // Table 9300 really exists here, so the _Schema_ element in the file names a table the record
    // could wrongly be switched to.
    auto* log = new KSchema(&f.db, 9300, "Brew Log");
    log->AddDouble(9301, "Batch Size", 0, 5.0);
    KData record = f.NewRecord();
    record.SetInt(Count, 11);
    const int id = record.GetId();
    // Other stands before the wanted root and must be passed over, as must the nested Unknown.
    // Reading ends with the first R, so Name is "Read" and not "second".
    const wxString path = WriteXmlFile("partial.xml",
                                       "<?xml version=\"1.0\"?><Other><Name>not this</Name></Other>\n"
                                       "<R><_ID_>5</_ID_><_Schema_>9300</_Schema_><Name>Read</Name>\n"
                                       "<Unknown><Deeper>x</Deeper></Unknown><Weight>2.5</Weight>"
                                       "<Doubled>99</Doubled><Shown>[55]</Shown></R><R><Name>second</Name></R>");
    ASSERT_TRUE(record.LoadFile(path, "R"));
    EXPECT_EQ(record.GetText(Name), "Read");
    EXPECT_DOUBLE_EQ(record.GetDouble(Weight), 2.5);
    EXPECT_EQ(record.GetInt(Count), 11);
    EXPECT_EQ(record.GetText(Notes), "none yet");
    EXPECT_EQ(record.GetId(), id);
    // Opened afresh by its id, the record still belongs to its own table, whatever _ID_ and
    // _Schema_ said.
    EXPECT_EQ(KData(&f.db, id).GetTableId(), kTable);

    KData entry(&f.db, log);
    // An element name cannot hold a blank, so the field "Batch Size" is written with a dash.
    const wxString logPath = WriteXmlFile("blank.xml", "<Log><Batch-Size>7.5</Batch-Size></Log>");
    ASSERT_TRUE(entry.LoadFile(logPath, "Log"));
    EXPECT_DOUBLE_EQ(entry.GetDouble(9301), 7.5);
}

TEST(XmlRead, ADashReadsAsABlankWhereverTheReadBufferEnds) {
    Fixture f;
    auto* log = new KSchema(&f.db, 9300, "Brew Log");
    log->AddDouble(9301, "Batch Size", 0, 5.0);
    KData entry(&f.db, log);
    // Each character of both tags, the dash among them, comes first after a refill in turn.
    const std::string opening = "<Log>";
    const std::string element = "<Batch-Size>7.5</Batch-Size>";
    for (size_t at = 0; at < element.size(); ++at) {
        SCOPED_TRACE(::testing::Message() << "character " << at << " starts the second buffer");
        // Opening tag, padding and the first `at` characters together fill exactly one buffer, so
        // character `at` starts the next. The dashes are characters 6 and 22 of the 28.
        const size_t padding = static_cast<size_t>(KStream::kBufferSize) - opening.size() - at;
        const wxString path = WriteXmlFile("dash.xml", opening + std::string(padding, ' ') + element + "</Log>");
        // Put back to 5.0, or the 7.5 of the round before would hide a failed read.
        entry.SetDouble(9301, 5.0);
        ASSERT_TRUE(entry.LoadFile(path, "Log"));
        EXPECT_DOUBLE_EQ(entry.GetDouble(9301), 7.5);
    }
}

TEST(XmlRead, ValuesWithEntitiesAndLineEnds) {
    Fixture f;
    KData record = f.NewRecord();
    const wxString path = WriteXmlFile("values.xml",
                                       "<R><Name>A&lt;B&#8364;</Name><Notes>one\r\ntwo\r\n</Notes>"
                                       "<Picture></Picture><Kind>2</Kind><Done>1</Done></R>");
    ASSERT_TRUE(record.LoadFile(path, "R"));
    EXPECT_EQ(record.GetText(Name), L"A<B\u20ac");
    // Each CR LF pair arrives as one line feed, the last one included.
    EXPECT_EQ(record.GetText(Notes), "one\ntwo\n");
    // An empty element is a valid blob of no bytes, unlike the broken Base64 in the next test.
    EXPECT_EQ(record.GetBlobSize(Picture), 0);
    EXPECT_EQ(record.GetInt(Kind), 2);
    EXPECT_EQ(record.GetInt(Done), 1);
}

TEST(XmlRead, BrokenStructureFailsTheLoadAndTakesBackWhatItAdded) {
    Fixture f;
    KData target = f.NewRecord();
    KData items(&f.db, target.GetInt(Items));
    AddItem(items, "kept", 1.0);
    KData other = f.NewRecord();
    FillEveryField(other);
    // A duplicate made before the loads shows whether any of them reached a record that was not
    // their target.
    KData otherCopy(&f.db, other.Duplicate());
    // Two complete items with Data and Items left open, so a case can break after items were
    // already added.
    const std::string items2 = "<Items><Data><Item><ItemName>a</ItemName></Item><Item><ItemName>b</ItemName></Item>";
    // Each text breaks one rule. "AAE" has three characters where Base64 works in groups of four,
    // and 31/31/13 has no month in either order. The nine nested elements are closed correctly, so
    // only their depth is wrong.
    const struct Case {
        const char* what;
        std::string xml;
    } cases[] = {
        {"mismatched end tag", "<R><Count>1</Weight></R>"},
        {"record closed inside a field", "<R><Count>1</R>"},
        {"nine nested elements", "<R>" + Repeat("<u>", 9) + Repeat("</u>", 9) + "</R>"},
        {"no end tag", "<R><Count>1</Count>"},
        {"cut inside a tag", "<R><Count>1</Cou"},
        {"short Base64", "<R><Picture>AAE</Picture></R>"},
        {"Base64 after padding", "<R><Picture>AA==AA==</Picture></R>"},
        {"Base64 with a blank", "<R><Picture>AAEC /w==</Picture></R>"},
        {"a date that is no date", "<R><Brewed>31/31/13</Brewed></R>"},
        {"items, then a broken one", "<R>" + items2 + "<Item><ItemName>c</Oops></Item></Data></Items></R>"},
        {"items, then the end", "<R>" + items2 + "</Data>"},
        {"linked record unclosed", "<R><Style><LinkedName>x</LinkedName></R>"},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so a leftover is blamed on the case that caused it.
        const Untouched untouched(f.db, target);
        EXPECT_FALSE(target.LoadFile(WriteXmlFile("broken.xml", c.xml), "R")) << c.what;
        untouched.Check(c.what);
        EXPECT_TRUE(other.IsEqual(otherCopy)) << c.what;
    }
}

TEST(XmlRead, EightNestedElementsAreRead) {
    Fixture f;
    KData record = f.NewRecord();
    // Same shape as the failing nine, one level less. The Count behind it shows that reading goes
    // on after the skipped elements.
    const std::string xml = "<R>" + Repeat("<u>", 8) + Repeat("</u>", 8) + "<Count>3</Count></R>";
    ASSERT_TRUE(record.LoadFile(WriteXmlFile("eight.xml", xml), "R"));
    EXPECT_EQ(record.GetInt(Count), 3);
}

TEST(XmlRead, TruncatedFileNeverLoads) {
    Fixture f;
    KData source = f.NewRecord();
    const std::string whole = ReadFileBytes(SaveFilledRecord(source, "whole.xml"));
    // Makes sure the loop below has a file of real size to cut.
    ASSERT_GT(whole.size(), 1000u);

    KData target = f.NewRecord();
    KData targetItems(&f.db, target.GetInt(Items));
    AddItem(targetItems, "kept", 1.0);
    // "</Record" alone still closes the record; anything shorter does not.
    for (size_t length = 0; length + 2 < whole.size(); ++length) {
        // One target serves all the cuts, so the state is noted again before each load.
        const Untouched untouched(f.db, target);
        const std::string context = "cut at " + std::to_string(length);
        EXPECT_FALSE(target.LoadFile(WriteXmlFile("cut.xml", whole.substr(0, length)), "Record")) << context;
        untouched.Check(context);
    }
}

TEST(XmlRead, RecordsNestUpToTheLimit) {
    KDb db;
    KData list(&db, db.CreateTable(1, 1, "Folders", true, 16));
    // Each folder is a Table element inside a Data element, and L itself is the list being loaded.
    const auto nested = [](int folders) {
        return "<L>" + Repeat("<Data><Table>", folders) + Repeat("</Table></Data>", folders) + "</L>";
    };
    const size_t before = RecordCount(db);
    // The list read as L uses up one level, so as many folders as the limit is one too many, and
    // one fewer just fits.
    EXPECT_FALSE(list.LoadFile(WriteXmlFile("too-deep.xml", nested(KData::kMaxXmlNesting)), "L"));
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(RecordCount(db), before);

    ASSERT_TRUE(list.LoadFile(WriteXmlFile("deep.xml", nested(KData::kMaxXmlNesting - 1)), "L"));
    // One new record for each folder; the failed load before it left none behind.
    EXPECT_EQ(RecordCount(db), before + KData::kMaxXmlNesting - 1);
    KData level = list;
    for (int depth = 1; depth < KData::kMaxXmlNesting; ++depth) {
        ASSERT_EQ(level.GetItemCount(), 1) << depth;
        // Moves the handle one folder down, so after the loop it stands on the innermost one,
        // which is empty.
        level.Attach(&db, level.GetItem(0));
    }
    EXPECT_EQ(level.GetItemCount(), 0);
}

TEST(XmlRead, ReaderPassesErrorsOnKeepingCompleteItems) {
    Fixture f;
    KData list(&f.db, f.db.CreateTable(kItemTable, kItemTable, "Items", true, 16));
    const size_t before = RecordCount(f.db);
    KStream stream;
    // The text stops with the second item open, so the first is complete and the second is not.
    stream.OpenString(KS_READ, KS_XML, "<Data><Item><ItemName>whole</ItemName></Item><Item><ItemName>half</ItemName>");
    // Called directly, ReadXML passes the exception on, and unlike LoadFile it does not take back
    // the finished item.
    EXPECT_THROW(list.ReadXML(stream, "L"), VException);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(KData(&f.db, list.GetItem(0)).GetText(ItemName), "whole");
    EXPECT_EQ(RecordCount(f.db), before + 1) << "the half-read item is deleted";
}

TEST(XmlRead, LoadFileFindsItsRootOrAnswersFalse) {
    Fixture f;
    KData record = f.NewRecord();
    EXPECT_FALSE(record.LoadFile(XmlPath("missing.xml"), "R"));
    EXPECT_FALSE(record.LoadFile(WriteXmlFile("empty.xml", ""), "R"));
    // Root names are matched by case, so r is not R.
    EXPECT_FALSE(record.LoadFile(WriteXmlFile("other-root.xml", "<r><Count>1</Count></r>"), "R"));
    EXPECT_EQ(record.GetInt(Count), 7);

    KData none;
    KStream writing;
    writing.OpenString(KS_WRITE, KS_XML);
    // Set up after the three ordinary failures above, which are plain false answers; from here on
    // the calls are misuse.
    ExpectReports reports;
    EXPECT_FALSE(record.LoadFile("", "R"));
    EXPECT_FALSE(record.LoadFile(XmlPath("x.xml"), ""));
    EXPECT_FALSE(none.LoadFile(XmlPath("x.xml"), "R"));
    EXPECT_FALSE(record.ReadXML(writing, "R"));
    EXPECT_FALSE(record.ReadItemsXML(writing)) << "not a list either";
    EXPECT_FALSE(none.HasFieldNamed("Name"));
    EXPECT_EQ(none.FindFieldByName("Name"), nullptr);
    // One for each call since the reports began: three LoadFile, ReadXML, ReadItemsXML,
    // HasFieldNamed and FindFieldByName.
    EXPECT_EQ(reports.Asserts(), 7);
}

TEST(XmlRead, AfterLoadRunsForItemsAndLinkedRecordsOnly) {
    Fixture f;
    // Static so that the hooks reach it without a capture, and set to 0 separately because it
    // keeps its value if the test runs again.
    static int loaded;
    loaded = 0;
    // The hooks add 100, 1 and 10, so the sum tells which of them ran: 12 is two items and one
    // linked record.
    f.schema->afterLoad = [](KData&) { loaded += 100; };
    f.db.FindSchema(kItemTable)->afterLoad = [](KData& item) {
        ++loaded;
        item.SetDouble(ItemAmount, 9.0);
    };
    f.db.FindSchema(kLinkedTable)->afterLoad = [](KData&) { loaded += 10; };
    KData record = f.NewRecord();
    const wxString path = WriteXmlFile("hooks.xml",
                                       "<R><Items><Data><Item><ItemName>a</ItemName></Item><Item/>"
                                       "<Item></Item></Data></Items><Style></Style></R>");
    ASSERT_TRUE(record.LoadFile(path, "R"));
    EXPECT_EQ(loaded, 12) << "two items, one linked record, not the record read";
    KData items(&f.db, record.GetInt(Items));
    ASSERT_EQ(items.GetItemCount(), 2) << "a self-closing element is skipped";
    // The second item had no content in the file, so its amount can only come from the hook.
    EXPECT_DOUBLE_EQ(KData(&f.db, items.GetItem(1)).GetDouble(ItemAmount), 9.0);
}

TEST(XmlRead, FieldsAreFoundByNameAndExtraName) {
    Fixture f;
    // The extra name is one more way to the field; its own name goes on working.
    f.schema->AddFieldName("weight_oz", Weight);
    KData record = f.NewRecord();
    EXPECT_TRUE(record.HasFieldNamed("Weight"));
    EXPECT_TRUE(record.HasFieldNamed("weight_oz"));
    EXPECT_FALSE(record.HasFieldNamed("weight"));
    ASSERT_NE(record.FindFieldByName("weight_oz"), nullptr);
    EXPECT_EQ(record.FindFieldByName("weight_oz")->id, Weight);
    EXPECT_EQ(record.FindFieldByName("nothing"), nullptr);

    ASSERT_TRUE(record.LoadFile(WriteXmlFile("extra.xml", "<R><weight_oz>3.25</weight_oz></R>"), "R"));
    EXPECT_DOUBLE_EQ(record.GetDouble(Weight), 3.25);
}

TEST(XmlRead, Byte127IsAnOrdinaryCharacter) {
    Fixture f;
    KData record = f.NewRecord();
    record.SetText(Name, L"Del\u007Fta");
    const wxString path = XmlPath("del.xml");
    ASSERT_TRUE(record.SaveFile(path, "R"));
    // The raw byte must not appear in the file, yet the copy below gets the character back.
    EXPECT_EQ(ReadFileBytes(path).find('\x7F'), std::string::npos) << "written as a reference";
    KData copy = f.NewRecord();
    ASSERT_TRUE(copy.LoadFile(path, "R"));
    EXPECT_EQ(copy.GetText(Name), L"Del\u007Fta");

    // The hex escape ends before y, which is no hex digit, so the name has three characters.
    ASSERT_TRUE(copy.LoadFile(WriteXmlFile("raw-del.xml", "<R><Name>x\x7Fy</Name><Count>4</Count></R>"), "R"));
    EXPECT_EQ(copy.GetText(Name), L"x\u007Fy");
    EXPECT_EQ(copy.GetInt(Count), 4) << "the byte ends nothing";
}

TEST(XmlRead, ANulInsideAValueIsAReportedDataError) {
    Fixture f;
    KData record = f.NewRecord();
    record.SetText(Name, "kept");
    // The length is given because a NUL would otherwise end the text early; 44 counts the NUL as
    // one character.
    const wxString path = WriteXmlFile("nul.xml", std::string("<R><Count>3</Count><Name>cut\0here</Name></R>", 44));
    const Untouched untouched(f.db, record);
    ExpectReports reports;
    EXPECT_FALSE(record.LoadFile(path, "R"));
    // ASSERT, because the lines below index the first message.
    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_TRUE(reports.ErrorTexts()[0].Contains("NUL")) << reports.ErrorTexts()[0];
    EXPECT_TRUE(reports.ErrorTexts()[0].Contains(path)) << "names the file";
    // The value is refused whole, not stored as "cut".
    EXPECT_EQ(record.GetText(Name), "kept");
    untouched.Check("NUL");
}

TEST(XmlRead, AValueBeyondTheLimitIsRefusedWithAMessage) {
    Fixture f;
    // The limit itself must still be read, while 200 << 20, or 209715200 letters, must not.
    for (const size_t noteBytes : {KStream::kMaxTokenText, size_t(200) << 20}) {
        KData list(&f.db, f.db.CreateTable(kTable, kTable, "Items", true, 16));
        NoteListInput input(noteBytes);
        KStream stream;
        stream.OpenInput(input, KS_XML);
        wxString root;
        // Created inside the loop, so each size starts with no errors counted.
        ExpectReports reports;
        if (noteBytes == KStream::kMaxTokenText) {
            ASSERT_TRUE(list.ReadListXML(stream, root)) << "the longest value read";
            ASSERT_EQ(list.GetItemCount(), 1);
            EXPECT_EQ(KData(&f.db, list.GetItem(0)).GetText(Notes).length(), noteBytes);
            EXPECT_EQ(reports.Errors(), 0);
        } else {
            // Here the failure comes back as false with one reported error, and the list stays
            // empty.
            EXPECT_FALSE(list.ReadListXML(stream, root)) << "a 200 MB note";
            EXPECT_EQ(list.GetItemCount(), 0);
            ASSERT_EQ(reports.Errors(), 1);
            EXPECT_TRUE(reports.ErrorTexts()[0].Contains("longer than 16777216 characters")) << reports.ErrorTexts()[0];
        }
        // Deleted in each round, so the long note of the first does not stay in the database
        // during the second.
        list.Delete();
    }
}
