/*
 * Pins down how a KData handle reads and writes the fields of one record in the pool, from plain
 * numbers to memos, blobs, computed, alias and linked fields. A handle works through the record's
 * id, so several handles can reach the same data and one can outlive its record. The first tests
 * cover values, defaults, resets and deletion. The later ones follow two measures that writes
 * move: a stamp for each record and a count of changes for the database. Tests that depend on the
 * current time pin the clock.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/xml/KStream.h"
#include "support/AllTypesTable.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"

using namespace alltypes;

namespace {
constexpr int64_t kNow = 1765000000;  // a fixed moment in December 2025

// The target is kept apart from the write because they can differ: a text set through a link moves
// the stamp of the linked record, not of the record that was asked to set it.
struct WriteCase {
    const char* what;
    KData target;  // the record whose stamp the write moves
    std::function<void()> write;
};

// A write of each kind of field, the same value each time it runs.
std::vector<WriteCase> FieldWrites(Fixture& f, KData& record) {
    // The lambdas hold the record by reference, so it must outlive the returned cases. The target
    // of the linked write is looked up here, once, and would go stale if the link changed
    // afterwards. Where a default is known from the tests, such as 7 for the count or "house" for
    // the style name, the value written differs from it, so that the first run is a real change.
    return {
        {"int", record, [&record] { record.SetInt(Count, 3); }},
        {"double", record, [&record] { record.SetDouble(Weight, 2.5); }},
        {"text", record, [&record] { record.SetText(Name, "Amber"); }},
        {"memo", record, [&record] { record.SetText(Notes, "a longer note than before"); }},
        {"blob", record, [&record] { record.SetBlob(Picture, "abcd", 4); }},
        {"through a link", KData(&f.db, record.GetInt(Style)), [&record] { record.SetText(StyleName, "lager"); }},
    };
}
}  // namespace

TEST(KData, NewRecordHasDefaultsOwnLinkedRecordAndEmptyList) {
    PinnedClock clock(kNow);
    Fixture f;
    KData record = f.NewRecord();
    ASSERT_TRUE(record.IsValid());
    EXPECT_EQ(record.GetTableId(), kTable);
    EXPECT_EQ(record.GetText(Name), "New");
    EXPECT_EQ(record.GetInt(Count), 7);
    EXPECT_DOUBLE_EQ(record.GetDouble(Weight), 16.0);
    EXPECT_EQ(record.GetText(Notes), "none yet");
    EXPECT_EQ(record.GetInt(Kind), 1);
    wxDateTime brewed;
    record.GetDate(Brewed, brewed);
    EXPECT_EQ(brewed.GetTicks(), kNow) << "a default of 0 is the time of creation";

    // The list is made together with the record. Its table id is the id of the field that holds
    // it, its type is the table of its items, and the ownership flag ties the life of the items to
    // the list.
    KData list(&f.db, record.GetInt(Items));
    ASSERT_TRUE(list.IsList());
    EXPECT_EQ(list.GetInt(K_LIST_TID), Items);
    EXPECT_EQ(list.GetInt(K_LIST_TYPE), kItemTable);
    EXPECT_EQ(list.GetInt(K_LIST_OWNDATA), 1);
    EXPECT_EQ(list.GetItemCount(), 0);

    EXPECT_EQ(record.GetText(StyleName), "house") << "read through the link";
    KData copy(&f.db, record.GetId());
    EXPECT_EQ(copy.GetId(), record.GetId());
    // A handle on an id that names no record can be made without harm and must be checked with
    // IsValid.
    KData unknown(&f.db, 999999);
    EXPECT_FALSE(unknown.IsValid());
}

TEST(KData, TextsAndMemoBlocks) {
    Fixture f;
    KData record = f.NewRecord();
    // A text in the record itself has a fixed room: of these 25 characters the first nine are kept
    // and the rest is cut without an error.
    record.SetText(Name, "Twenty-five characters!!!");
    EXPECT_EQ(record.GetText(Name), "Twenty-fi");

    // A block takes four bytes for each character and for the closing zero: (8 + 1) * 4 = 36 here,
    // and (3 + 1) * 4 = 16 for "abc" below.
    EXPECT_EQ(record.GetBlobSize(Notes), 36) << "default text of 8 characters";
    // Without this the block of 36 bytes would stay, because a shorter text reuses the block it
    // finds.
    record.ClearBlock(Notes);
    record.SetText(Notes, "");
    EXPECT_EQ(record.GetBlobId(Notes), 0) << "an empty text allocates nothing";
    record.SetText(Notes, "abc");
    EXPECT_EQ(record.GetBlobSize(Notes), 16);
    record.SetText(Notes, "x");
    EXPECT_EQ(record.GetBlobSize(Notes), 16) << "a memo block never shrinks";
    EXPECT_EQ(record.GetText(Notes), "x");
    // The accented letter takes two bytes in UTF-8 and the last character four, so this shows that
    // a memo keeps characters outside the basic plane whole.
    record.SetText(Notes, wxString::FromUTF8("Bière \xF0\x9F\x8D\xBA"));
    EXPECT_EQ(record.GetText(Notes), wxString::FromUTF8("Bière \xF0\x9F\x8D\xBA"));
}

TEST(KData, DatesStoreTheCurrentTimeForNoneOrBefore1970) {
    PinnedClock clock(kNow);
    Fixture f;
    KData record = f.NewRecord();
    wxDateTime read;

    const wxDateTime future(1, wxDateTime::Jan, 2100, 12, 0, 0);
    record.SetDate(Brewed, future);
    record.GetDate(Brewed, read);
    EXPECT_EQ(read, future) << "no 2038 limit";

    record.SetDateSeconds(Brewed, -1);
    record.GetDate(Brewed, read);
    EXPECT_EQ(read, future) << "-1 leaves the field unchanged";

    for (const wxDateTime& none : {wxDateTime(), wxDateTime(1, wxDateTime::Jan, 1960)}) {
        // The date is set to the future again in each round, so a setter that merely ignored the
        // bad date would leave 2100 behind and fail the check.
        record.SetDate(Brewed, future);
        record.SetDate(Brewed, none);
        record.GetDate(Brewed, read);
        EXPECT_EQ(read.GetTicks(), kNow);
    }
    record.SetDateSeconds(Brewed, 0);
    record.GetDate(Brewed, read);
    EXPECT_EQ(read.GetTicks(), kNow);

    clock.Advance(60);
    record.Touch();
    record.GetDate(K_FIELD_MOD, read);
    EXPECT_EQ(read.GetTicks(), kNow + 60);
}

TEST(KData, ComputedFieldsCallBackOnEveryReadAndIgnoreSetters) {
    Fixture f;
    KData record = f.NewRecord();
    // The counter lives outside the record, so it is set to zero here to make the numbers below
    // exact.
    ComputedCalls() = 0;
    EXPECT_EQ(record.GetInt(Calls), 1);
    EXPECT_EQ(record.GetInt(Calls), 2);
    // The setter neither stores 50 nor calls back: the next read is simply the third call.
    record.SetInt(Calls, 50);
    EXPECT_EQ(record.GetInt(Calls), 3);

    // The doubled value is worked out from the weight on each read, 4 giving 8, so it has no
    // storage of its own that a setter could change.
    record.SetDouble(Weight, 4.0);
    EXPECT_DOUBLE_EQ(record.GetDouble(Doubled), 8.0);
    record.SetDouble(Doubled, 99.0);
    EXPECT_DOUBLE_EQ(record.GetDouble(Doubled), 8.0);
    record.SetText(Name, "Stout");
    EXPECT_EQ(record.GetText(Label), "Stout!");

    record.SetInt(Count, 12);
    EXPECT_EQ(record.GetText(Shown), "[12]") << "a formatter produces the text";
    record.SetText(Shown, "[34]");
    EXPECT_EQ(record.GetInt(Count), 34) << "and parses it back into the record";
}

TEST(KData, AliasAndIndirectFieldsReachTheirSource) {
    Fixture f;
    KData record = f.NewRecord();
    // An alias is a second id for the same stored value and converts nothing at this level: 20
    // written through it reads as 20 under both ids.
    record.SetDouble(WeightLb, 20.0);
    EXPECT_DOUBLE_EQ(record.GetDouble(Weight), 20.0);
    EXPECT_DOUBLE_EQ(record.GetDouble(WeightLb), 20.0);
    EXPECT_EQ(record.GetAliasSource(WeightLb), Weight);
    EXPECT_EQ(record.GetAliasSource(Weight), 0) << "no alias";
    EXPECT_EQ(KData().GetAliasSource(WeightLb), 0) << "no record";

    record.SetText(StyleName, "Porter");
    // This handle reaches the linked record directly, so the same text is seen once through its
    // own field and once through the link.
    KData style(&f.db, record.GetInt(Style));
    EXPECT_EQ(style.GetText(LinkedName), "Porter");
    EXPECT_EQ(record.GetText(StyleName), "Porter");

    const int linkedId = record.GetInt(Style);
    // Only the link is cleared. The linked record lives on, which lets its text be checked after
    // the write that had nowhere to go.
    record.SetInt(Style, 0);
    record.SetText(StyleName, "Lost");
    EXPECT_EQ(record.GetText(StyleName), "");
    EXPECT_EQ(style.GetText(LinkedName), "Porter") << "with the link 0 nothing is written";
    // Restores the link, so that the linked record belongs to its record again.
    record.SetInt(Style, linkedId);
}

TEST(KData, BlobsRewriteInPlaceOrReallocate) {
    Fixture f;
    KData record = f.NewRecord();
    const uint8_t first[] = {1, 2, 3, 4};
    const uint8_t second[] = {9, 8, 7, 6};
    record.SetBlob(Picture, first, 4);
    const int id = record.GetBlobId(Picture);
    record.SetBlob(Picture, second, 4);
    EXPECT_EQ(record.GetBlobId(Picture), id) << "same size: in place";
    EXPECT_EQ(std::memcmp(record.GetBlobBytes(Picture), second, 4), 0);
    record.SetBlob(Picture, first, 3);
    EXPECT_EQ(record.GetBlobSize(Picture), 3);
    // A null pointer with size 0 releases the block and sets the field's id to 0, so later reads
    // give a null pointer instead of stale bytes.
    record.SetBlob(Picture, nullptr, 0);
    EXPECT_EQ(record.GetBlobId(Picture), 0);
    EXPECT_EQ(record.GetBlobBytes(Picture), nullptr);
    EXPECT_FALSE(f.db.Exists(id));
}

TEST(KData, UndeclaredFieldIdsHaveNoEffect) {
    Fixture f;
    KData record = f.NewRecord();
    // Takes the stored bytes of the whole record, so a stray write into a neighbouring field would
    // show as well. Memo and blob contents lie in blocks outside this range.
    std::vector<uint8_t> before(record.GetSchema()->GetRecordSize());
    std::memcpy(before.data(), record.GetFieldPtr(K_FIELD_SCHEMA), before.size());
    record.SetInt(4242, 5);
    record.SetDouble(4242, 5.0);
    record.SetText(4242, "x");
    record.SetDate(4242, wxDateTime::Now());
    record.Reset(4242);
    EXPECT_EQ(std::memcmp(before.data(), record.GetFieldPtr(K_FIELD_SCHEMA), before.size()), 0);
    EXPECT_EQ(record.GetInt(4242), 0);
    EXPECT_EQ(record.GetDouble(4242), 0.0);
    EXPECT_EQ(record.GetText(4242), "");
    EXPECT_EQ(record.GetFieldType(4242), KT_NONE);

    // A handle on no record answers reads with zero and lets writes and deletion pass without
    // effect, so callers need no check before each call.
    KData empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.GetInt(Count), 0);
    empty.SetInt(Count, 3);
    empty.Delete();
}

TEST(KData, ResetRestoresDefaultsAndEmptiesListsInPlace) {
    Fixture f;
    KData record = f.NewRecord();
    KData list(&f.db, record.GetInt(Items));
    list.AddItem(f.db.NewRecord(kItemTable));
    record.SetInt(Count, 1);
    record.SetText(StyleName, "Mild");
    // The id is kept to prove that a reset empties the existing list and does not replace it.
    // Handles already open on the list, such as the one here, therefore stay good.
    const int listId = list.GetId();

    record.Reset(Items);
    record.Reset(Count);
    EXPECT_EQ(record.GetInt(Items), listId);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(record.GetInt(Count), 7);

    record.ResetAllFields();
    EXPECT_EQ(record.GetText(StyleName), "house") << "the linked record is cleared to its defaults";
}

TEST(KData, DeleteFreesTheRecordItsBlocksAndWhatItOwns) {
    PinnedClock clock(kNow);
    Fixture f;
    // Counted after the fixture is built, so that its own buffers are part of the baseline and
    // only what the record brings must be gone.
    const size_t emptyPool = f.db.BufferCount();
    KData record = f.NewRecord();
    record.SetText(Notes, "a memo");
    const uint8_t bytes[] = {1};
    record.SetBlob(Picture, bytes, 1);
    KData list(&f.db, record.GetInt(Items));
    KData item(&f.db, f.db.NewRecord(kItemTable));
    list.AddItem(item.GetId());
    // Both ids must be read now, since the handle can no longer give them once the record is
    // deleted.
    const int memoBlock = record.GetBlobId(Notes);
    const int id = record.GetId();

    record.Delete();
    EXPECT_FALSE(record.IsValid());
    EXPECT_FALSE(f.db.Exists(id));
    EXPECT_FALSE(f.db.Exists(memoBlock));
    EXPECT_EQ(f.db.BufferCount(), emptyPool) << "linked records, lists, items and blocks are all gone";
    // The reused id goes to a record of another table here, so an id kept past a deletion may
    // later name something quite different.
    EXPECT_EQ(f.db.NewRecord(kItemTable), id) << "the record's own id is handed out next";
}

TEST(KData, AChangedVersionAsksWhetherToSaveUnderAnotherName) {
    Fixture f;
    KData record = f.NewRecord();
    KData other = f.NewRecord();
    f.schema->versionField = Weight;
    record.SetDouble(Weight, 1.0);
    // The versions differ by 0.04 percent, which is within the tolerance for comparing doubles and
    // so counts as no change.
    other.SetDouble(Weight, 1.0004);
    EXPECT_FALSE(record.ConfirmVersionChange(other)) << "an unscripted question would fail the test";

    other.SetDouble(Weight, 2.0);
    for (const auto& [answer, confirmed] : {std::pair<int, bool>{wxYES, true}, {wxNO, false}}) {
        // A new script for each answer keeps the count of messages at one for each round.
        ScriptPrompts script;
        script.Message(answer);
        EXPECT_EQ(record.ConfirmVersionChange(other), confirmed);
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text,
                  "You have changed the version number for this recipe - do you wish to save this under another name?");
        EXPECT_EQ(script.Messages()[0].caption, "Zymora");
        EXPECT_EQ(script.Messages()[0].buttons, wxYES_NO);
    }
    // The values still differ, 1.0 against 2.0, so only the missing version field keeps the
    // question away.
    f.schema->versionField = 0;
    EXPECT_FALSE(record.ConfirmVersionChange(other)) << "no version field";
}

TEST(KData, ResetsTheSaveTimerOfTheDocumentOfItsDatabase) {
    struct TimedDocument : VDocument {
        void ResetSaveTimer() override { ++resets; }
        int resets = 0;
    } document;
    Fixture f;
    KData record = f.NewRecord();
    record.ResetDocumentSaveTimer();  // a database of no document: nothing to restart
    f.db.document = &document;
    record.ResetDocumentSaveTimer();
    EXPECT_EQ(document.resets, 1);
    KData().ResetDocumentSaveTimer();
    EXPECT_EQ(document.resets, 1) << "a handle on no database reaches no document";
    // Unhooks the local document, so that the fixture is torn down with a database of no document,
    // as it began.
    f.db.document = nullptr;
}

TEST(KData, EveryWriteStampsItsRecordAndNoReadDoes) {
    Fixture f;
    KData record = f.NewRecord();
    KData other = f.NewRecord();
    KData list(&f.db, record.GetInt(Items));
    KData item(&f.db, f.db.NewRecord(kItemTable));
    std::vector<WriteCase> cases = FieldWrites(f, record);
    // The order of these cases matters: the item has to be added before it can be detached. For
    // the copy the stamp to watch is that of the receiving record, since the source is only read.
    cases.push_back({"date", record, [&] { record.Touch(); }});
    cases.push_back({"item added", list, [&] { list.AddItem(item.GetId()); }});
    cases.push_back({"item detached", list, [&] { list.DetachItemById(item.GetId()); }});
    cases.push_back({"copy", other, [&] { other.CopyFrom(record); }});
    for (const auto& c : cases) {
        // Taken anew for each case, because earlier cases move stamps too. The check asks only for
        // a greater stamp, as one call may take more than one.
        const uint64_t before = KChangeStamp(f.db, c.target.GetId());
        c.write();
        EXPECT_GT(KChangeStamp(f.db, c.target.GetId()), before) << c.what;
    }

    // The latest stamp covers all records, so it would also betray a read that wrote to a linked
    // record or a list.
    const uint64_t latest = KLatestStamp();
    wxString text;
    record.GetText(Name, text);
    record.GetDouble(WeightLb);
    record.GetText(StyleName, text);
    list.GetItemIds();
    EXPECT_EQ(KLatestStamp(), latest) << "reads write nothing";

    // An id freed and given out again is stamped anew.
    const int id = item.GetId();
    const uint64_t stamped = KChangeStamp(f.db, id);
    item.Delete();
    // Deletion itself moves the stamp of the id, so whoever remembers an old stamp for it notices
    // that the record is gone.
    EXPECT_GT(KChangeStamp(f.db, id), stamped);
    EXPECT_EQ(KChangeStamp(f.db, 0), 0u);
    EXPECT_EQ(KChangeStamp(f.db, KPool::kFirstBlockId), 0u) << "blocks are stamped through their records";
}

// A value written as the field holds it changes nothing: a record only read,
// or recalculated to the values it holds, keeps its stamp, and so does a list
// sorted into the order it has.
TEST(KData, AWriteOfTheValueAFieldHoldsLeavesItsStamp) {
    Fixture f;
    KData record = f.NewRecord();
    KData list(&f.db, record.GetInt(Items));
    // Added in descending order, so that the first sort really moves items and only the second
    // finds them in place.
    for (const char* name : {"b", "a"}) {
        KData item(&f.db, f.db.NewRecord(kItemTable));
        item.SetText(ItemName, name);
        list.AddItem(item.GetId());
    }
    std::vector<WriteCase> cases = FieldWrites(f, record);
    cases.push_back({"sorted", list, [&] { list.SortList({ItemName}); }});
    for (const auto& c : cases) {
        // The first run brings the field to its value and may or may not count as a change; only
        // the second, which finds that value there, is judged.
        c.write();
        const uint64_t written = KChangeStamp(f.db, c.target.GetId());
        const uint64_t latest = KLatestStamp();
        c.write();
        // The target's own stamp could stand still while another record was stamped, which the
        // latest stamp then shows.
        EXPECT_EQ(KChangeStamp(f.db, c.target.GetId()), written) << c.what;
        EXPECT_EQ(KLatestStamp(), latest) << c.what;
    }
    // A shorter text over a longer one is a change, and so is a touch within its second.
    const uint64_t before = KChangeStamp(f.db, record.GetId());
    record.SetText(Notes, "a longer note");
    EXPECT_GT(KChangeStamp(f.db, record.GetId()), before);
    const uint64_t touched = KChangeStamp(f.db, record.GetId());
    record.Touch();
    record.Touch();
    // Two touches must move the stamp by at least two, so the second one counts even when the
    // clock shows the same second.
    EXPECT_GT(KChangeStamp(f.db, record.GetId()), touched + 1);
}

// Whether a stored table changed is known from one count: every change counts,
// a change back too, but not a write of the value a field holds, nor a change
// to a list that owns nothing (a view), nor one made while a table is read.
TEST(KData, TheCountedChangesFollowEveryChangeAStoredTableCouldHold) {
    Fixture f;
    KData record = f.NewRecord();
    KData list(&f.db, record.GetInt(Items));
    KData item(&f.db, f.db.NewRecord(kItemTable));
    std::vector<WriteCase> cases = FieldWrites(f, record);
    // The count starts at 7 and the first case makes it 3, so this returns it to its first value.
    // The total must still rise, since it counts changes and does not compare contents.
    cases.push_back({"changed back", record, [&] { record.SetInt(Count, 7); }});
    for (const auto& c : cases) {
        const uint64_t before = f.db.CountedChanges();
        c.write();
        const uint64_t after = f.db.CountedChanges();
        EXPECT_GT(after, before) << c.what;
        c.write();
        EXPECT_EQ(f.db.CountedChanges(), after) << c.what << " written again as it stands";
    }

    uint64_t before = f.db.CountedChanges();
    list.AddItem(item.GetId());
    EXPECT_GT(f.db.CountedChanges(), before) << "an item added";

    before = f.db.CountedChanges();
    // The fourth argument is false, so this list does not own its items, and that alone keeps its
    // creation, filling, sorting and deletion out of the count.
    KData view(&f.db, f.db.CreateTable(1, kItemTable, "View", false, 16));
    // Both entries are the same id, since the list holds just this item. A view takes an id twice
    // without complaint.
    view.AddItems({item.GetId(), list.GetItem(0)});
    view.SortList({-ItemName});
    view.ClearList(true);
    view.Delete();
    EXPECT_EQ(f.db.CountedChanges(), before) << "a view, filled, sorted, emptied and gone";
    const uint64_t stamped = KChangeStamp(f.db, record.GetId());
    {
        // The scope ends with the block around it. While it lives, writes are stamped but not
        // counted.
        const KPool::UncountedScope reading(f.db);
        record.SetInt(Count, 99);
    }
    EXPECT_EQ(f.db.CountedChanges(), before) << "while a table is read";
    EXPECT_GT(KChangeStamp(f.db, record.GetId()), stamped) << "stamped all the same";

    // The list owns its items, so removing one also frees its record.
    list.RemoveItemById(item.GetId());
    EXPECT_GT(f.db.CountedChanges(), before) << "an item removed and freed";
}

// A new record takes its defaults under one stamp, taken after them and after
// the records made for its links; its writes afterwards stamp it as ever.
TEST(KData, ANewRecordIsStampedAfterItsDefaults) {
    Fixture f;
    const uint64_t before = KLatestStamp();
    KData record = f.NewRecord();
    const uint64_t made = KChangeStamp(f.db, record.GetId());
    EXPECT_GT(made, before);
    // The linked record and the list are made while the new record is being built, and their
    // stamps must come first for the new record's stamp to cover them.
    EXPECT_GT(made, KChangeStamp(f.db, record.GetInt(Style))) << "after its linked record";
    EXPECT_GT(made, KChangeStamp(f.db, record.GetInt(Items))) << "after its list";
    record.SetInt(Count, 12);
    EXPECT_GT(KLatestStamp(), made) << "a write after it stamps at once";
    EXPECT_GT(KChangeStamp(f.db, record.GetId()), made);
}

// A value longer than the XML reader takes back would make the saved table
// unreadable: the longest that reads is stored, one character more is refused.
TEST(KData, AValueNoFileCouldReadBackIsRefused) {
    Fixture f;
    KData list(&f.db, f.db.CreateTable(kTable, kTable, "All", true, 16));
    KData record = f.NewRecord();
    list.AddItem(record.GetId());
    record.SetText(Notes, "kept");
    // A text that is too long is refused whole and not cut, so the earlier one remains.
    record.SetText(Notes, wxString('n', KStream::kMaxTokenText + 1));
    EXPECT_EQ(record.GetText(Notes), "kept");
    // Base64 turns three bytes into four characters. With a limit of 8 characters, 8 / 4 * 3 = 6
    // bytes would just fit, and a seventh would start another group and need 12.
    std::vector<uint8_t> bytes(KStream::kMaxTokenText / 4 * 3 + 1, 7);
    record.SetBlob(Picture, bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(record.GetBlobSize(Picture), 0) << "a blob whose Base64 passes the limit";

    record.SetText(Notes, wxString('n', KStream::kMaxTokenText));
    // One byte less makes this the largest blob that still fits.
    bytes.pop_back();
    record.SetBlob(Picture, bytes.data(), static_cast<int>(bytes.size()));
    const wxString path = TestSandboxDir() + "longest.xml";
    // Both fields now sit exactly at the limit, so the file proves that the writer's limit and the
    // reader's agree.
    ASSERT_TRUE(list.SaveListFile(path));
    KData reread(&f.db, f.db.CreateTable(kTable, kTable, "All", true, 16));
    ASSERT_TRUE(reread.LoadListFile(path));
    ASSERT_EQ(reread.GetItemCount(), 1);
    const KData back(&f.db, reread.GetItem(0));
    EXPECT_EQ(back.GetText(Notes).length(), KStream::kMaxTokenText);
    EXPECT_EQ(back.GetBlobSize(Picture), static_cast<int>(bytes.size()));
}
