// A record read from XML is stamped once as its read ends, not per field: it
// must still end newer than whatever was built from it before its last write.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VException.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/core/xml/KXmlRecordReader.h"
#include "support/AllTypesTable.h"
#include "support/TestSandbox.h"

using namespace alltypes;

namespace {

// What the hooks below saw as the last record of their table ended its read.
struct Seen {
    // The counter just before and just after the hook's own write: the
    // record's last write came no earlier, so its final stamp must be newer.
    uint64_t beforeHookWrite = 0;
    uint64_t afterLastWrite = 0;
    // The record's stamp asked for by the hook just after that write.
    uint64_t askedMidRead = 0;
};
Seen seenItem;
Seen seenLinked;

void NoteHookWrite(Seen& seen, KData& record, int fieldId, double value) {
    seen.beforeHookWrite = KLatestStamp();
    record.SetDouble(fieldId, value);
    seen.afterLastWrite = KLatestStamp();
    seen.askedMidRead = KChangeStamp(*record.GetDb(), record.GetId());
}

struct StampFixture : Fixture {
    StampFixture() {
        seenItem = Seen{};
        seenLinked = Seen{};
        db.FindSchema(kItemTable)->afterLoad = [](KData& item) { NoteHookWrite(seenItem, item, ItemAmount, 3.0); };
        db.FindSchema(kLinkedTable)->afterLoad = [](KData& linked) {
            NoteHookWrite(seenLinked, linked, LinkedValue, 4.0);
        };
    }
};

uint64_t StampOf(const KData& record) { return KChangeStamp(*record.GetDb(), record.GetId()); }

// ReadXML reads on from the record's start tag.
void ReadFromText(KData& record, const std::string& xml) {
    KStream stream;
    stream.OpenString(KS_READ, KS_XML, xml);
    wxString root;
    ASSERT_TRUE(KXmlRecordReader::ReadToStartTag(stream, root));
    record.ReadXML(stream, root);
}

// A write after the read stamps at once: no deferral outlived the read.
void ExpectWritesStampAgain(KData& record, const std::function<void()>& write, const std::string& what) {
    const uint64_t latest = KLatestStamp();
    write();
    EXPECT_GT(KLatestStamp(), latest) << what << ": the write took a stamp of its own";
    EXPECT_GT(StampOf(record), latest) << what;
}

}  // namespace

TEST(XmlReadStamps, ARecordItsNewItemsAndItsLinkedRecordEndNewerThanTheirLastWrite) {
    StampFixture f;
    KData record = f.NewRecord();
    KData linked(&f.db, record.GetInt(Style));
    KData items(&f.db, record.GetInt(Items));
    const uint64_t before = KLatestStamp();
    // The record's own fields come after its nested records, so its last
    // write follows the hooks' snapshots.
    ReadFromText(record,
                 "<R><Style><LinkedName>stout</LinkedName></Style>"
                 "<Items><Data><Item><ItemName>pale</ItemName></Item></Data></Items>"
                 "<Name>read</Name><Count>5</Count><Weight>2.5</Weight></R>");
    ASSERT_EQ(record.GetInt(Count), 5);
    ASSERT_EQ(linked.GetText(LinkedName), "stout");
    ASSERT_EQ(items.GetItemCount(), 1);
    KData item(&f.db, items.GetItem(0));
    ASSERT_DOUBLE_EQ(item.GetDouble(ItemAmount), 3.0);

    EXPECT_GT(StampOf(item), seenItem.afterLastWrite) << "a new item is stamped as its read ends";
    EXPECT_GT(StampOf(linked), seenLinked.afterLastWrite) << "an existing linked record too";
    EXPECT_GT(StampOf(record), seenLinked.afterLastWrite);
    EXPECT_GT(StampOf(record), seenItem.afterLastWrite) << "the record, after its own fields";
    EXPECT_GT(StampOf(items), seenItem.afterLastWrite) << "the list its item was added to";
    for (const uint64_t stamp : {StampOf(record), StampOf(linked), StampOf(items), StampOf(item)})
        EXPECT_GT(stamp, before);
    // Asked in the middle of its read, a record written since answers a new stamp.
    EXPECT_GT(seenItem.askedMidRead, seenItem.beforeHookWrite);
    EXPECT_GT(seenLinked.askedMidRead, seenLinked.beforeHookWrite);

    ExpectWritesStampAgain(
        record, [&] { record.SetInt(Count, 6); }, "record");
    ExpectWritesStampAgain(
        linked, [&] { linked.SetText(LinkedName, "porter"); }, "linked");
    ExpectWritesStampAgain(
        item, [&] { item.SetText(ItemName, "amber"); }, "item");
}

TEST(XmlReadStamps, ItemsReadIntoAListStampItOnce) {
    StampFixture f;
    KData list(&f.db, f.db.CreateTable(kItemTable, kItemTable, "Items", true, 16));
    KStream stream;
    stream.OpenString(KS_READ, KS_XML, "<Data><Item><ItemName>a</ItemName></Item><Item><ItemName>b</ItemName></Item>");
    ASSERT_TRUE(list.ReadItemsXML(stream));
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_GT(StampOf(list), seenItem.afterLastWrite) << "the last item is added after its hook ran";
    ExpectWritesStampAgain(
        list, [&] { list.DetachItem(0); }, "list");
}

// However a read fails, thrown through ReadXML or taken back by LoadFile,
// what it changed ends newer than before and every record's writes stamp
// again at once.
TEST(XmlReadStamps, AFailedReadLeavesNothingHeldBack) {
    const struct Case {
        const char* what;
        std::string xml;
    } cases[] = {
        {"broken inside the linked record", "<R><Count>5</Count><Style><LinkedName>x</LinkedName></R>"},
        {"a broken item", "<R><Count>5</Count><Items><Data><Item><ItemName>a</Oops></Item></Data></Items></R>"},
        {"an unclosed record", "<R><Count>5</Count><Name>x</Name>"},
    };
    const std::function<bool(KData&, const std::string&)> readers[] = {
        [](KData& record, const std::string& xml) {
            try {
                ReadFromText(record, xml);
            } catch (const VException&) {
                return false;
            }
            return true;
        },
        [](KData& record, const std::string& xml) {
            const wxString path = TestSandboxDir() + "stamps-broken.xml";
            std::ofstream(std::string(path.fn_str()), std::ios::binary) << xml;
            return record.LoadFile(path, "R");
        },
    };
    for (const Case& c : cases) {
        for (const auto& read : readers) {
            StampFixture f;
            KData record = f.NewRecord();
            KData linked(&f.db, record.GetInt(Style));
            KData items(&f.db, record.GetInt(Items));
            const uint64_t before = KLatestStamp();
            EXPECT_FALSE(read(record, c.xml)) << c.what;
            EXPECT_EQ(record.GetInt(Count), 5) << c.what << ": the field read before the failure";
            EXPECT_GT(StampOf(record), before) << c.what;
            EXPECT_EQ(items.GetItemCount(), 0) << c.what << ": the broken item is taken back";
            ExpectWritesStampAgain(
                record, [&] { record.SetInt(Count, 6); }, c.what);
            ExpectWritesStampAgain(
                linked, [&] { linked.SetText(LinkedName, "y"); }, c.what);
            ExpectWritesStampAgain(
                items, [&] { items.AddItem(f.db.NewRecord(kItemTable)); }, c.what);
            KData fresh = f.NewRecord();
            ExpectWritesStampAgain(
                fresh, [&] { fresh.SetDouble(Weight, 1.0); }, c.what);
        }
    }
}
