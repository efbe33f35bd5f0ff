/*
 * Exercises how a KData list finds the item closest to a given record, and how appending, merging,
 * removing and the lookup index behave around that search. Each scenario builds a fresh
 * MatchFixture, so records, lists and thresholds do not carry over between cases. Kits agree in
 * their key fields unless a test gives another name or lists fields as differing, so an expected
 * score can be worked out by subtracting the weights of the differing fields from 520000. The
 * tests then compare returned ids, counts, item order and field values. Where asserts are counted,
 * an ExpectReports is opened just before the calls that raise them.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KMatchIndex.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VYield.h"
#include "support/PinnedClock.h"
#include "support/RecordChecks.h"
#include "support/RecordingErrorSink.h"

namespace {

// Zero point for modification times: tests stamp records some seconds before or after it, so
// newer, older and equal are exact and do not depend on the real time.
constexpr int64_t kNow = 1765000000;

// A table keyed like the equipment profiles: weights halving from 256000 down
// to 16000, then 8000 for each further field, threshold 496000.
constexpr int kKit = 9300;
// Gets the same fields and key as kKit through DefineKit, so a kit of this table could score the
// full 520000 against one of kKit. That makes it the right decoy for the rule that tables must
// agree.
constexpr int kOtherKit = 9320;
constexpr int kNote = 9340;

enum KitField : int {
    Name = 9301,
    Final = 9302,
    Boil = 9303,
    Time = 9304,
    Tun = 9305,
    Loss = 9306,
    Top = 9307,
    Trub = 9308,
    Stock = 9309,  // not in the key
    Price = 9310,  // not in the key
    Notes = 9311,  // not in the key
};
enum NoteField : int { NoteTitle = 9341, NoteText = 9342 };

// The trailing 0 ends the field list, while the weights below have no terminator. Both arrays run
// in parallel, so a field inserted in one needs its weight at the same position in the other.
const int kKeyFields[] = {Name, Final, Boil, Time, Tun, Loss, Top, Trub, 0};
// The weights add up to 520000. Without the name at most 264000 is left, so kits with different
// names cannot match at 496000. The first four fields give 480000 and need 16000 more: either Tun
// alone or two of the last three.
const int kKeyWeights[] = {256000, 128000, 64000, 32000, 16000, 8000, 8000, 8000};
// The order fixes the values that Kit() hands out: Final 10, Boil 20, Time 30, Tun 40, Loss 50,
// Top 60, Trub 70. Tests that expect 70 or 105 for Trub rely on it standing seventh.
const std::vector<int> kKeyDoubles = {Final, Boil, Time, Tun, Loss, Top, Trub};

KSchema* DefineKit(KDb& db, int tableId, const wxString& name) {
    auto* schema = new KSchema(&db, tableId, name);
    schema->AddText(Name, "Name", 30);
    for (int id : kKeyDoubles)
        schema->AddDouble(id, wxString::Format("F%d", id), 0, 0.0);
    // These last three fields stay out of the key, so tests can change them without moving the
    // score. They still count when two records are compared for equality.
    schema->AddDouble(Stock, "Stock", 0, 0.0);
    schema->AddDouble(Price, "Price", 0, 0.0);
    schema->AddMemo(Notes, "Notes");
    schema->SetMatchFields(kKeyFields, kKeyWeights, 496000);
    return schema;
}

// The members are built in the order clock, db, list, so time is pinned before the database exists
// and the handle is destroyed before the database it refers to. The list is assigned in the
// constructor body, after the schemas for its item table are defined.
struct MatchFixture {
    MatchFixture() {
        DefineKit(db, kKit, "Kit");
        DefineKit(db, kOtherKit, "OtherKit");
        auto* note = new KSchema(&db, kNote, "Note");  // no match key
        note->AddText(NoteTitle, "Title", 30);
        note->AddMemo(NoteText, "Text");
        list = NewList("Kits");
    }

    // A kit whose key doubles hold 10, 20, ...; the fields named differ by half.
    int Kit(const wxString& name, const std::vector<int>& differing = {}, int table = kKit) {
        // The new record belongs to no list yet; the caller adds it or just uses it as the record
        // to look up.
        KData kit(&db, db.NewRecord(table));
        kit.SetText(Name, name);
        double value = 10;
        for (int id : kKeyDoubles) {
            kit.SetDouble(id, value);
            value += 10;
        }
        // Scaling instead of randomizing keeps the result predictable: Trub goes from 70 to 105.
        // Two kits that name the same field as differing therefore hold the same changed value and
        // agree in it.
        for (int id : differing)
            kit.SetDouble(id, kit.GetDouble(id) * 1.5);
        return kit.GetId();
    }
    int Note(const wxString& title, const wxString& text) {
        KData note(&db, db.NewRecord(kNote));
        note.SetText(NoteTitle, title);
        note.SetText(NoteText, text);
        return note.GetId();
    }
    // Lists own their records unless told otherwise, which means that removing an item also frees
    // it. Pass false for a list that is to share records with another one.
    KData NewList(const wxString& name, int itemTable = kKit, bool owning = true) {
        return KData(&db, db.CreateTable(itemTable, itemTable, name, owning, 16));
    }
    // The folder takes its item table from the parent and becomes an ordinary item of it, so it
    // has an index there like a record. The returned handle refers to that same folder, and items
    // added through it show up under the parent.
    KData Folder(KData& parent, const wxString& name) {
        KData folder = NewList(name, parent.GetInt(K_LIST_TYPE));
        parent.AddItem(folder.GetId());
        return folder;
    }
    KData Rec(int id) { return KData(&db, id); }

    PinnedClock clock{kNow};
    KDb db;
    KData list;
};

// Counts the yields while it lives.
struct YieldCounter {
    // The callback holds a pointer to this object, so the counter must stay where it was built.
    // The function it replaces is kept and goes back in the destructor, otherwise later yields
    // would write to a dead object.
    YieldCounter() : previous(VSetYieldFunction([this] { ++calls; })) {}
    ~YieldCounter() { VSetYieldFunction(previous); }
    int calls = 0;
    VYieldFunction previous;
};

}  // namespace

// --- scores and best match -----------------------------------------------------------

TEST(KMatch, ThresholdBarIsThresholdMinusOne) {
    struct Case {
        const char* what;
        std::vector<int> differing;
        int threshold;
        int score;
        bool matches;
    };
    // An item qualifies when its score reaches the threshold minus one. With a score of 496000, a
    // threshold of 496001 gives a bar of 496000 and matches, while 496002 gives 496001 and does
    // not.
    const Case cases[] = {
        {"first four fields only", {Tun, Loss, Top, Trub}, 496000, 480000, false},
        {"first four and two further", {Tun, Trub}, 496000, 496000, true},
        {"first four and the fifth", {Loss, Top, Trub}, 496000, 496000, true},
        {"score is threshold - 1", {Tun, Trub}, 496001, 496000, true},
        {"score is threshold - 2", {Tun, Trub}, 496002, 496000, false},
        {"everything but the name", {}, 496000, 264000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchFixture f;
        // An empty list of differing fields marks the case where the name is what differs: all
        // seven doubles agree, which gives 520000 - 256000 = 264000.
        const int candidate = f.Kit(c.differing.empty() ? "Other" : "Pilot", c.differing);
        f.list.AddItem(candidate);
        const KData record = f.Rec(f.Kit("Pilot"));
        const KData stored = f.Rec(candidate);
        EXPECT_EQ(stored.MatchScore(record, record.GetMatchFields(), record.GetMatchWeights()), c.score);
        EXPECT_EQ(f.list.FindBestMatch(record, record.GetMatchFields(), record.GetMatchWeights(), c.threshold),
                  c.matches ? candidate : 0);
    }
}

TEST(KMatch, KeyAccessorsAnswerTheSchemaKey) {
    MatchFixture f;
    const KData kit = f.Rec(f.Kit("Pilot"));
    // Eight entries are compared, so the terminating 0 of the field array must not appear in the
    // answer.
    EXPECT_EQ(kit.GetMatchFields(), std::vector<int>(kKeyFields, kKeyFields + 8));
    EXPECT_EQ(kit.GetMatchWeights(), std::vector<int>(kKeyWeights, kKeyWeights + 8));
    EXPECT_EQ(kit.GetMatchThreshold(), 496000);
    EXPECT_TRUE(f.list.GetMatchFields().empty()) << "the list schema has no key";
    EXPECT_EQ(f.list.GetMatchThreshold(), 1);

    // A handle without a record raises one assert per accessor but still gives the answers of a
    // table without a key: empty arrays and threshold 1.
    ExpectReports reports;
    const KData none;
    EXPECT_TRUE(none.GetMatchFields().empty());
    EXPECT_TRUE(none.GetMatchWeights().empty());
    EXPECT_EQ(none.GetMatchThreshold(), 1);
    EXPECT_EQ(reports.Asserts(), 3);
}

TEST(KMatch, ScoreOfArraysOfDifferentLengthAsserts) {
    MatchFixture f;
    const KData a = f.Rec(f.Kit("Pilot"));
    const KData b = f.Rec(f.Kit("Pilot"));
    // Two empty arrays have equal length, so this is a valid call with nothing to add up. It
    // stands before ExpectReports and is not part of the count below.
    EXPECT_EQ(a.MatchScore(b, {}, {}), 0);
    ExpectReports reports;
    EXPECT_EQ(a.MatchScore(b, {Name, Final}, {256000}), 0);
    // The item equals the record looked up and would otherwise win outright, so the 0 below shows
    // that mismatched arrays end the search before any item is accepted.
    f.list.AddItem(b.GetId());
    EXPECT_EQ(f.list.FindBestMatch(a, {Name, Final}, {256000}, 1), 0);
    EXPECT_EQ(a.FindBestMatch(b), 0) << "a record is no list";
    EXPECT_EQ(reports.Asserts(), 3);
}

TEST(KMatch, HighestScoreWinsAndTiesGoToTheLaterItem) {
    MatchFixture f;
    const int tieFirst = f.Kit("Pilot", {Tun, Top});    // 496000
    const int best = f.Kit("Pilot", {Trub});            // 512000
    const int lower = f.Kit("Pilot", {Tun, Loss});      // 496000, after a better one
    const int tieSecond = f.Kit("Pilot", {Tun, Trub});  // 496000
    const KData record = f.Rec(f.Kit("Pilot"));

    f.list.AddItem(tieFirst);
    f.list.AddItem(tieSecond);
    // Both items score 496000, so the one added last is returned.
    EXPECT_EQ(f.list.FindBestMatch(record), tieSecond);

    f.list.AddItem(best);
    // This item reaches the bar and comes after the best one, yet must not replace it: 496000 is
    // below 512000, and a later item takes over only with an equal or higher score.
    f.list.AddItem(lower);
    EXPECT_EQ(f.list.FindBestMatch(record), best);
}

TEST(KMatch, EqualRecordWinsOutright) {
    MatchFixture f;
    const KData record = f.Rec(f.Kit("Pilot"));
    const int equal = record.Duplicate();
    // Scores 520000 just like the duplicate, since Notes is not in the key, and is added after it.
    // The tie rule alone would choose this one, so the test fails if equality is not given
    // priority over the score.
    const int sameKeyOtherNotes = f.Kit("Pilot");
    f.Rec(sameKeyOtherNotes).SetText(Notes, "mine");
    f.Rec(equal).SetDateSeconds(K_FIELD_MOD, kNow - 1000);  // _MOD_ is not compared
    f.list.AddItem(equal);
    f.list.AddItem(sameKeyOtherNotes);
    EXPECT_EQ(f.list.FindBestMatch(record), equal) << "even though a later item scores as high";
}

TEST(KMatch, OnlyItemsOfTheRecordsTableQualify) {
    MatchFixture f;
    const KData record = f.Rec(f.Kit("Pilot"));
    // Both decoys carry the right title: a kit from the other table with an identical key, and a
    // folder named like the record. Neither is of the record's table, so the search comes back
    // with 0.
    f.list.AddItem(f.Kit("Pilot", {}, kOtherKit));
    f.Folder(f.list, "Pilot");
    EXPECT_EQ(f.list.FindBestMatch(record), 0);

    KData empty = f.NewList("Empty");
    EXPECT_EQ(empty.FindBestMatch(record), 0);
}

// Without a key the score is 0 and the threshold 1, so the bar is 0 and any note reaches it. Ties
// go to the later item, which makes the last note the answer unless an equal one exists. The equal
// note sits in the middle to tell the two rules apart.
TEST(KMatch, WithoutKeyAnEqualItemOrElseTheLastQualifies) {
    MatchFixture f;
    KData notes = f.NewList("Notes", kNote);
    const int first = f.Note("a", "x");
    const int equal = f.Note("b", "y");
    const int last = f.Note("c", "z");
    for (int id : {first, equal, last})
        notes.AddItem(id);
    EXPECT_EQ(notes.FindBestMatch(f.Rec(f.Note("b", "y"))), equal);
    EXPECT_EQ(notes.FindBestMatch(f.Rec(f.Note("q", "q"))), last);
}

// --- appending --------------------------------------------------------------------------

TEST(KMatch, AppendSharesOrDuplicatesByOwnershipAndFlag) {
    struct Case {
        bool targetOwns;
        int flags;
        bool shared;
    };
    // Only an owning target with flags 0 gets copies. Flag 1 makes an owning target take the
    // records themselves, and a target that does not own shares them with either flag.
    for (const Case& c : {Case{true, 0, false}, Case{true, 1, true}, Case{false, 0, true}, Case{false, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "owning " << c.targetOwns << " flags " << c.flags);
        MatchFixture f;
        // The source does not own its kits, so when an owning target takes over the same records
        // they still have a single owning list.
        KData source = f.NewList("Source", kKit, false);
        const std::vector<int> ids = {f.Kit("A"), f.Kit("B")};
        for (int id : ids)
            source.AddItem(id);
        KData target = f.NewList("Target", kKit, c.targetOwns);
        target.AddItem(f.Kit("Mine"));

        EXPECT_EQ(target.AppendItems(source, c.flags), 2);
        ASSERT_EQ(target.GetItemCount(), 3);
        EXPECT_EQ(ItemTitles(target), (std::vector<wxString>{"Mine", "A", "B"}));
        for (int i = 0; i < 2; ++i) {
            // Index 0 holds the target's own kit, so the appended items start at 1 and keep the
            // order of the source.
            const int appended = target.GetItem(i + 1);
            EXPECT_EQ(appended == ids[static_cast<size_t>(i)], c.shared);
            EXPECT_TRUE(f.Rec(appended).IsEqual(f.Rec(ids[static_cast<size_t>(i)])));
        }
    }
}

TEST(KMatch, AppendNeedsTwoListsOfOneDatabase) {
    MatchFixture f;
    KDb otherDb;
    // Has the same item table id as the fixture's list, so the different database is what makes
    // the call fail.
    KData foreign(&otherDb, otherDb.CreateTable(kKit, kKit, "Foreign", false, 16));
    const KData record = f.Rec(f.Kit("A"));
    ExpectReports reports;
    EXPECT_EQ(f.list.AppendItems(record), 0);
    EXPECT_EQ(f.list.AppendItems(foreign), 0);
    EXPECT_EQ(reports.Asserts(), 2);
}

// --- merging --------------------------------------------------------------------------------

TEST(KMatch, MergeWithoutFieldsTakesOnlyNewerRecords) {
    struct Case {
        int64_t sourceMod;
        int count;
        const char* notesAfter;
    };
    // The stored kit dates from the pinned time. A source stamp 60 seconds later replaces it,
    // while an older or an equal stamp leaves it alone and counts 0.
    for (const Case& c : {Case{kNow + 60, 1, "new"}, Case{kNow - 60, 0, "mine"}, Case{kNow, 0, "mine"}}) {
        SCOPED_TRACE(c.sourceMod - kNow);
        MatchFixture f;
        // Differs from the incoming kit in Trub alone, so the two match with 512000. Trub then
        // tells whose record survived: 70 if the incoming one was taken over, 105 if the stored
        // one stayed.
        KData stored = f.Rec(f.Kit("Pilot", {Trub}));
        stored.SetText(Notes, "mine");
        stored.SetDouble(Stock, 7);
        f.list.AddItem(stored.GetId());

        KData source = f.NewList("Add-on");
        KData incoming = f.Rec(f.Kit("Pilot"));
        incoming.SetText(Notes, "new");
        incoming.SetDateSeconds(K_FIELD_MOD, c.sourceMod);
        source.AddItem(incoming.GetId());

        EXPECT_EQ(f.list.MergeList(source, {}, true, false), c.count);
        ASSERT_EQ(f.list.GetItemCount(), 1);
        // The handle was taken before the merge and still reads the result, so a match is updated
        // in place under its old id.
        EXPECT_EQ(stored.GetText(Notes), c.notesAfter);
        EXPECT_DOUBLE_EQ(stored.GetDouble(Trub), c.count ? 70.0 : 105.0);
        EXPECT_EQ(source.GetItemCount(), 1) << "the source is left alone";
    }
}

TEST(KMatch, MergeWithFieldsCopiesOnlyThoseFieldsAndCountsEachMatchOnce) {
    MatchFixture f;
    KData stored = f.Rec(f.Kit("Pilot"));
    stored.SetText(Notes, "mine");
    stored.SetDouble(Stock, 1);
    stored.SetDouble(Price, 2);
    // Makes the stored record an hour newer than the incoming one. A merge without fields would
    // skip it; with fields the stamps do not decide.
    stored.SetDateSeconds(K_FIELD_MOD, kNow + 3600);
    f.list.AddItem(stored.GetId());
    const int untouched = f.Kit("Other", {Final, Boil, Time});
    f.Rec(untouched).SetDouble(Stock, 9);
    f.list.AddItem(untouched);

    KData source = f.NewList("Inventory");
    KData incoming = f.Rec(f.Kit("Pilot", {Trub}));
    incoming.SetText(Notes, "theirs");
    incoming.SetDouble(Stock, 5);
    incoming.SetDouble(Price, 3);
    source.AddItem(incoming.GetId());

    // Two fields are copied into one record, and the result is 1 because records are counted, not
    // fields.
    EXPECT_EQ(f.list.MergeList(source, {Stock, Price}, true, false), 1) << "an older source still gives its fields";
    EXPECT_DOUBLE_EQ(stored.GetDouble(Stock), 5);
    EXPECT_DOUBLE_EQ(stored.GetDouble(Price), 3);
    EXPECT_EQ(stored.GetText(Notes), "mine");
    // Still 70, not the incoming 105: a key field that differs within the limits of a match is not
    // carried over unless it is among the merged fields.
    EXPECT_DOUBLE_EQ(stored.GetDouble(Trub), 70.0);
    EXPECT_DOUBLE_EQ(f.Rec(untouched).GetDouble(Stock), 9);
    EXPECT_EQ(f.list.GetItemCount(), 2);
}

TEST(KMatch, MergeAddsUnmatchedRecordsOnlyWhenAllowedAndCountsThem) {
    struct Case {
        bool addUnmatched;
        int count;
        int itemsAfter;
    };
    // One source kit matches and two do not. With adding allowed that counts 1 + 2 = 3 and leaves
    // 2 + 2 = 4 items; without it, the match alone counts and the list keeps its two.
    for (const Case& c : {Case{true, 3, 4}, Case{false, 1, 2}}) {
        SCOPED_TRACE(c.addUnmatched);
        MatchFixture f;
        const int mine = f.Kit("Mine", {Final, Boil});
        const int stored = f.Kit("Pilot");
        f.list.AddItem(mine);
        f.list.AddItem(stored);

        KData source = f.NewList("Inventory");
        const int matched = f.Kit("Pilot");
        const int stocked = f.Kit("New", {Final, Boil, Time});
        // Its Stock stays at the default 0. It is therefore added like any other unmatched kit but
        // left out of the unmatched counter.
        const int empty = f.Kit("Empty", {Boil, Time, Tun});
        f.Rec(matched).SetDouble(Stock, 4);
        f.Rec(stocked).SetDouble(Stock, 2);
        for (int id : {matched, stocked, empty})
            source.AddItem(id);

        // Starts at a value no count can have, so the check also proves that the call writes it.
        int unmatched = -1;
        EXPECT_EQ(f.list.MergeList(source, {Stock}, c.addUnmatched, false, &unmatched), c.count);
        EXPECT_EQ(unmatched, 1) << "only the unmatched record with a non-zero first field, added or not";
        ASSERT_EQ(f.list.GetItemCount(), c.itemsAfter);
        EXPECT_EQ(f.list.GetItem(0), mine);
        EXPECT_EQ(f.list.GetItem(1), stored);
        EXPECT_DOUBLE_EQ(f.Rec(stored).GetDouble(Stock), 4);
        if (c.addUnmatched) {
            EXPECT_EQ(ItemTitles(f.list), (std::vector<wxString>{"Mine", "Pilot", "New", "Empty"}));
            EXPECT_NE(f.list.GetItem(2), stocked) << "a copy is added, the source keeps its record";
            EXPECT_TRUE(f.Rec(f.list.GetItem(2)).IsEqual(f.Rec(stocked)));
        }
    }
}

TEST(KMatch, SkipZeroDropsRecordsWhoseFirstFieldIsZero) {
    struct Case {
        bool skipZero;
        double stock;
        bool storedMatchesFirst;
        int count;
        int itemsAfter;
        double storedStockAfter;
    };
    // A stock of 0.0005 is treated as zero and 0.002 is not. With skipping on, the near-zero
    // record has no effect at all; with it off, the same record overwrites the stored 8 or is
    // added as a second item.
    const Case cases[] = {
        {true, 0.0005, true, 0, 1, 8},   // neither matched...
        {true, 0.0005, false, 0, 1, 8},  // ...nor added
        {true, 0.002, true, 1, 1, 0.002}, {false, 0.0005, true, 1, 1, 0.0005}, {false, 0.0005, false, 1, 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skipZero << " " << c.stock << " " << c.storedMatchesFirst);
        MatchFixture f;
        KData stored = f.Rec(f.Kit("Pilot"));
        stored.SetDouble(Stock, 8);
        f.list.AddItem(stored.GetId());
        KData source = f.NewList("Inventory");
        KData incoming = f.Rec(f.Kit(c.storedMatchesFirst ? "Pilot" : "Elsewhere", {Trub}));
        incoming.SetDouble(Stock, c.stock);
        source.AddItem(incoming.GetId());

        int unmatched = -1;
        EXPECT_EQ(f.list.MergeList(source, {Stock, Notes}, true, c.skipZero, &unmatched), c.count);
        // Stays 0 even when the unmatched kit is added, because its stock of 0.0005 counts as zero
        // here too.
        EXPECT_EQ(unmatched, 0);
        EXPECT_EQ(f.list.GetItemCount(), c.itemsAfter);
        EXPECT_DOUBLE_EQ(stored.GetDouble(Stock), c.storedStockAfter);
    }
}

TEST(KMatch, SkipZeroLooksOnlyAtADoubleFirstField) {
    MatchFixture f;
    KData source = f.NewList("Inventory");
    // Stock is 0 and Notes is empty, so this kit would be dropped if the check looked beyond the
    // first field or treated an empty memo as zero.
    source.AddItem(f.Kit("New"));
    EXPECT_EQ(f.list.MergeList(source, {Notes, Stock}, true, true), 1) << "first field is a memo: never skipped";
    EXPECT_EQ(f.list.MergeList(source, {}, true, true), 0) << "without fields nothing is skipped; it matches now";
}

TEST(KMatch, MergeFoldersByTitleOnly) {
    MatchFixture f;
    KData alpha = f.Folder(f.list, "Alpha");
    const int alphaKit = f.Kit("Pilot");
    alpha.AddItem(alphaKit);
    KData belgian = f.Folder(f.list, "Belgian");
    belgian.AddItem(f.Kit("Mine", {Final, Boil}));
    // Matches the incoming kit in its whole key and is older, so it would be overwritten if the
    // search left the Belgian folder. The kit in Alpha is a second trap of the same kind.
    const int topKit = f.Kit("Pilot");
    f.list.AddItem(topKit);

    KData source = f.NewList("Add-on");
    KData sourceBelgian = f.Folder(source, "Belgian");
    KData incoming = f.Rec(f.Kit("Pilot"));
    incoming.SetText(Notes, "from the add-on");
    incoming.SetDateSeconds(K_FIELD_MOD, kNow + 60);
    sourceBelgian.AddItem(incoming.GetId());
    KData czech = f.Folder(source, "Czech");
    czech.AddItem(f.Kit("Pils"));

    // The run without adding works on a copy, so the original list is still unmerged for the
    // second half of the test.
    KData copy = f.NewList("Copy");
    copy.CopyFrom(f.list);
    EXPECT_EQ(copy.MergeList(source, {}, false, false), 0);
    EXPECT_EQ(ItemTitles(copy), (std::vector<wxString>{"Alpha", "Belgian", "Pilot"}))
        << "a folder without counterpart is not added, nor merged into another folder";
    // The incoming kit does not match the one in Belgian, and with adding off it must not appear
    // there either. Alpha is checked as the wrong folder it might have landed in.
    EXPECT_EQ(KData(&f.db, copy.GetItem(0)).GetItemCount(), 1);
    EXPECT_EQ(KData(&f.db, copy.GetItem(1)).GetItemCount(), 1);

    // Two things are added, the folder Czech at the top and a kit inside Belgian. The result
    // covers the level the call was made on, so it is 1.
    EXPECT_EQ(f.list.MergeList(source, {}, true, false), 1) << "the new folder counts, the nested addition not";
    EXPECT_EQ(ItemTitles(f.list), (std::vector<wxString>{"Alpha", "Belgian", "Pilot", "Czech"}));
    EXPECT_EQ(ItemTitles(belgian), (std::vector<wxString>{"Mine", "Pilot"}));
    EXPECT_EQ(KData(&f.db, belgian.GetItem(1)).GetText(Notes), "from the add-on");
    EXPECT_EQ(alpha.GetItemCount(), 1);
    EXPECT_EQ(f.Rec(alphaKit).GetText(Notes), "");
    EXPECT_EQ(f.Rec(topKit).GetText(Notes), "") << "records match within their own folder only";

    KData newCzech(&f.db, f.list.GetItem(3));
    ASSERT_TRUE(newCzech.IsList());
    EXPECT_EQ(newCzech.GetInt(K_LIST_TYPE), kKit);
    EXPECT_EQ(newCzech.GetInt(K_LIST_OWNDATA), 1);
    EXPECT_EQ(ItemTitles(newCzech), (std::vector<wxString>{"Pils"}));
    EXPECT_NE(newCzech.GetItem(0), czech.GetItem(0)) << "a deep copy";
}

TEST(KMatch, FolderCopiedFromANonOwningSourceOwnsItsCopies) {
    MatchFixture f;
    KData source = f.NewList("Add-on");
    KData shared = f.NewList("Shared", kKit, false);
    source.AddItem(shared.GetId());
    shared.AddItem(f.Kit("Pils"));
    EXPECT_EQ(f.list.MergeList(source, {}, true, false), 1);
    KData copy(&f.db, f.list.GetItem(0));
    EXPECT_EQ(copy.GetInt(K_LIST_OWNDATA), 1);
    // Read the id before removing: afterwards the folder is gone and its items can no longer be
    // asked for.
    const int copiedItem = copy.GetItem(0);
    // The copied folder must own its records, otherwise removing it here would leave the copied
    // kit behind with no list to free it. The source keeps its own kit.
    f.list.RemoveItem(0);
    EXPECT_FALSE(f.db.Exists(copiedItem)) << "freed with its folder";
    EXPECT_TRUE(f.db.Exists(shared.GetItem(0)));
}

TEST(KMatch, MergeRejectsWrongArguments) {
    MatchFixture f;
    KData notes = f.NewList("Notes", kNote);
    notes.AddItem(f.Note("a", "b"));
    const KData record = f.Rec(f.Kit("A"));
    KData empty = f.NewList("Empty");
    int unmatched = 5;
    // An empty source is a normal case: nothing is merged, no assert is expected, and the counter
    // is still reset from 5 to 0.
    EXPECT_EQ(f.list.MergeList(empty, {}, true, false, &unmatched), 0);
    EXPECT_EQ(unmatched, 0);

    ExpectReports reports;
    unmatched = 5;
    // Notes cannot be merged into a list of kits. The counter is reset on this path too, so a
    // caller never reads a stale value.
    EXPECT_EQ(f.list.MergeList(notes, {}, true, false, &unmatched), 0);
    EXPECT_EQ(unmatched, 0);
    // Wraps the const record in a fresh handle so that the list call can be made on it at all. A
    // record fails as target here and as source in the next line, one assert each.
    EXPECT_EQ(KData(record).MergeList(f.list, {}, true, false), 0);
    EXPECT_EQ(f.list.MergeList(record, {}, true, false), 0);
    EXPECT_EQ(reports.Asserts(), 3);
    EXPECT_EQ(f.list.GetItemCount(), 0);
}

// --- removing ----------------------------------------------------------------------------------

TEST(KMatch, RemoveTakesTheBestMatchOfEveryRecord) {
    MatchFixture f;
    const int keep = f.Kit("Mine", {Final, Boil});
    const int weaker = f.Kit("Pilot", {Tun, Trub});
    const int stronger = f.Kit("Pilot", {Trub});
    const int other = f.Kit("Pils");
    for (int id : {keep, weaker, stronger, other})
        f.list.AddItem(id);

    KData addOn = f.NewList("Add-on");
    addOn.AddItem(f.Kit("Pilot"));
    addOn.AddItem(f.Kit("Pils", {}, kOtherKit));
    // The add-on's Pilot matches two items, 496000 for the weaker and 512000 for the stronger, and
    // takes away just the stronger. The Pils comes from the other table and removes nothing, hence
    // 1.
    EXPECT_EQ(f.list.RemoveMatchingItems(addOn), 1);
    EXPECT_EQ(ItemTitles(f.list), (std::vector<wxString>{"Mine", "Pilot", "Pils"}));
    EXPECT_EQ(f.list.GetItem(1), weaker);
    EXPECT_FALSE(f.db.Exists(stronger)) << "the owning list frees what it removes";
    EXPECT_EQ(addOn.GetItemCount(), 2);
}

TEST(KMatch, RemoveFromFoldersByTitleOnly) {
    MatchFixture f;
    KData alpha = f.Folder(f.list, "Alpha");
    alpha.AddItem(f.Kit("Pilot"));
    KData belgian = f.Folder(f.list, "Belgian");
    belgian.AddItem(f.Kit("Pilot"));
    belgian.AddItem(f.Kit("Mine", {Final, Boil}));
    // Holds a kit equal to the one in the add-on's Czech folder, and stands last. Since this list
    // has no Czech folder, that kit must stay.
    KData last = f.Folder(f.list, "Last");
    last.AddItem(f.Kit("Dubbel"));

    KData addOn = f.NewList("Add-on");
    f.Folder(addOn, "Belgian").AddItem(f.Kit("Pilot"));
    f.Folder(addOn, "Czech").AddItem(f.Kit("Dubbel"));
    EXPECT_EQ(f.list.RemoveMatchingItems(addOn), 0) << "removals inside folders do not count";
    EXPECT_EQ(ItemTitles(belgian), (std::vector<wxString>{"Mine"}));
    EXPECT_EQ(ItemTitles(alpha), (std::vector<wxString>{"Pilot"}));
    EXPECT_EQ(ItemTitles(last), (std::vector<wxString>{"Dubbel"})) << "no fallback to an unrelated folder";

    KData mineOnly = f.NewList("Add-on 2");
    f.Folder(mineOnly, "Belgian").AddItem(f.Kit("Mine", {Final, Boil}));
    // Kept because the folder itself is freed by the next call, once its last kit has been
    // removed.
    const int belgianId = belgian.GetId();
    EXPECT_EQ(f.list.RemoveMatchingItems(mineOnly), 1) << "the emptied folder goes";
    EXPECT_EQ(ItemTitles(f.list), (std::vector<wxString>{"Alpha", "Last"}));
    EXPECT_FALSE(f.db.Exists(belgianId));
}

TEST(KMatch, RemoveWithNoListAnswersZero) {
    MatchFixture f;
    f.list.AddItem(f.Kit("Pilot"));
    const KData record = f.Rec(f.Kit("Pilot"));
    KData empty = f.NewList("Empty");
    // A record on either side, or an empty source, gives 0 and leaves the single kit in place,
    // although it would match the record.
    EXPECT_EQ(f.list.RemoveMatchingItems(record), 0);
    EXPECT_EQ(KData(record).RemoveMatchingItems(f.list), 0);
    EXPECT_EQ(f.list.RemoveMatchingItems(empty), 0);
    EXPECT_EQ(f.list.GetItemCount(), 1);
}

TEST(KMatch, MergeAndRemoveYieldOncePerSourceItem) {
    MatchFixture f;
    KData source = f.NewList("Add-on");
    source.AddItem(f.Kit("A"));
    KData folder = f.Folder(source, "Folder");
    folder.AddItem(f.Kit("B"));
    folder.AddItem(f.Kit("C"));
    // The target needs a folder of the same title, otherwise the source folder would be copied as
    // a whole instead of being merged item by item.
    f.Folder(f.list, "Folder");

    // Created after the lists are filled, so it counts the yields of merging and removing and not
    // those of the setup.
    YieldCounter yields;
    f.list.MergeList(source, {}, true, false);
    EXPECT_EQ(yields.calls, 4) << "two items here, two in the merged folder";
    yields.calls = 0;
    f.list.RemoveMatchingItems(source);
    EXPECT_EQ(yields.calls, 4);
    // The merge brought in the kit A and put B and C in the folder. Removing the same source takes
    // them out again, and the emptied folder goes with them.
    EXPECT_EQ(f.list.GetItemCount(), 0);
}

// --- finding by title --------------------------------------------------------------------------

// A list may hold itself, directly or through folders: merging and removing
// walk each list once instead of without end.
TEST(KMatch, ListsThatHoldThemselvesAreWalkedOnce) {
    MatchFixture f;
    KData source = f.NewList("Add-on");
    for (KData* list : {&f.list, &source}) {
        KData loop = f.Folder(*list, "Loop");
        loop.AddItem(loop.GetId());
    }
    // Index 0 is the source's Loop folder. It now holds itself and a kit, so the walk must get
    // past the self-reference to reach the kit.
    KData(&f.db, source.GetItem(0)).AddItem(f.Kit("Pils"));
    KData loop(&f.db, f.list.GetItem(0));
    EXPECT_EQ(f.list.MergeList(source, {}, true, false), 0) << "additions inside folders do not count";
    EXPECT_EQ(ItemTitles(loop), (std::vector<wxString>{"Loop", "Pils"}));
    EXPECT_EQ(f.list.RemoveMatchingItems(source), 0);
    // The folder survives because it still contains itself and so is not empty; removing no item
    // at the top level gives the 0 above.
    EXPECT_EQ(ItemTitles(loop), (std::vector<wxString>{"Loop"}));
}

TEST(KMatch, FindByTitle) {
    MatchFixture f;
    const int firstPils = f.Kit("Pils");
    f.list.AddItem(firstPils);
    f.list.AddItem(f.Kit("Pils"));
    const int folder = f.Folder(f.list, "Pils").GetId();
    f.list.AddItem(f.Kit("Bock"));
    EXPECT_EQ(f.list.FindItemByTitle("Pils"), firstPils);
    EXPECT_EQ(f.list.FindItemByTitle("pils"), 0) << "case-sensitive";
    EXPECT_EQ(f.list.FindItemByTitle("Porter"), 0);
    // Two kits with this title come before the folder, so the lookup has to pass over records.
    // Bock exists only as a kit and gives 0.
    EXPECT_EQ(f.list.FindChildListByTitle("Pils"), folder);
    EXPECT_EQ(f.list.FindChildListByTitle("Bock"), 0);
    EXPECT_EQ(f.Rec(firstPils).FindItemByTitle("Pils"), 0) << "a record is no list";
}

// --- the index for many lookups --------------------------------------------------------

TEST(KMatch, AnIndexAnswersAsTheListDoesForEveryRecord) {
    // 496000: every match needs the name, so the index groups by it; 1: any
    // shared field matches, and every item stays a candidate.
    for (int threshold : {496000, 1}) {
        SCOPED_TRACE(threshold);
        MatchFixture f;
        // Changed before the index is built and before the first lookup, so the index and the list
        // work with the same threshold.
        f.db.FindSchema(kKit)->matchThreshold = threshold;
        for (const auto& kit : std::vector<std::pair<wxString, std::vector<int>>>{
                 {"Pilot", {Tun, Trub}}, {"Pilot", {}}, {"Pilot", {Boil}}, {"Other", {}}, {"Brew", {Final, Boil}}})
            f.list.AddItem(f.Kit(kit.first, kit.second));
        // This kit and the note below stand last and carry a name that is looked up. With the bar
        // at 0 they would win ties if the index did not filter by table.
        f.list.AddItem(f.Kit("Pilot", {}, kOtherKit));
        f.list.AddItem(f.Note("Pilot", "a note"));
        KMatchIndex index(f.list, kKit);
        // Covers exact and partial matches, a name no item has and an empty name. The expected id
        // is not written out: the list's own search is the reference, including its tie rule.
        const std::vector<std::pair<wxString, std::vector<int>>> lookups = {
            {"Pilot", {}},     {"Pilot", {Tun, Trub}}, {"Pilot", {Final, Boil, Time}},
            {"Other", {Loss}}, {"Brew", {}},           {"Nobody", {}},
            {"", {}},
        };
        for (const auto& lookup : lookups) {
            const KData record = f.Rec(f.Kit(lookup.first, lookup.second));
            EXPECT_EQ(index.FindBestMatch(record), f.list.FindBestMatch(record)) << lookup.first;
        }
        // A record added later is found as the list would find it.
        const int added = f.Kit("Late", {Loss});
        f.list.AddItem(added);
        // The list and the index are each told about the new item. The kit looked up next equals
        // it, so both must return it at either threshold.
        index.Add(added);
        const KData late = f.Rec(f.Kit("Late", {Loss}));
        EXPECT_EQ(index.FindBestMatch(late), added);
        EXPECT_EQ(f.list.FindBestMatch(late), added);
    }
}
