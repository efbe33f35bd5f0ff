/*
 * Checks how a list is read back when some of its files are missing, empty, cut off or written for
 * another table. A shared fixture puts the current file, the numbered backups and a shipped copy
 * in place; a test then loads a list and compares the load report, the items and the refusal mark
 * kept in the database. That mark ties loading to saving: it is set when a current file exists but
 * cannot be read, and it blocks saves until it is cleared. Some tests therefore save after the
 * load to see which files change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/store/VPaths.h"
#include "support/ListFileHelpers.h"
#include "support/RecordingErrorSink.h"
#include "support/ScopedEnv.h"

using namespace listfiles;

namespace {

using Source = KListLoadReport::Source;

// Data and shipped copies of the "Item" table; every backup in the data folder.
struct Files : ItemTables {
    // Members are built in the order of their declaration, so resources already holds its path
    // when useResources puts it into the environment. Declaring useResources above the folders
    // would hand it an unbuilt string.
    explicit Files(const char* name)
        : data(FreshFolder(wxString(name) + "/data")),
          resources(FreshFolder(wxString(name) + "/resources")),
          useResources(VPaths::kResourcesEnv, resources) {}

    wxString Generation(int k) const { return KData::MakeGenerationPath(data, "Item", k, kExtension); }
    wxString Shipped() const { return KData::MakeGenerationPath(resources, "Item", 0, kExtension); }
    // A complete list file of `count` items named "<prefix> <i>".
    void Good(const wxString& path, const wxString& prefix, int count) {
        WriteBytes(path, ListFileBytes(prefix, count));
    }
    // The same file cut off after its first half: whole items, then a broken one.
    void Truncated(const wxString& path, const wxString& prefix, int count) {
        const std::string bytes = ListFileBytes(prefix, count);
        // Half the bytes still contain readable items, which lets a test see whether a failed read
        // leaves any of them in the list.
        WriteBytes(path, bytes.substr(0, bytes.size() / 2));
    }
    // Fills a throwaway list through AddItems and takes the names before deleting it, so a test
    // compares against names in the same form as the loaded ones.
    std::vector<wxString> Expected(const wxString& prefix, int count) {
        KData list = NewList();
        AddItems(list, prefix, count);
        std::vector<wxString> names = ItemNames(list);
        list.Delete();
        return names;
    }
    // The data folder is passed twice, as the place of the current file and as that of the
    // backups. With the default count, generations 1 to 3 may be tried after the current file.
    bool Load(KData& list, KListLoadReport& report, int generations = 3) {
        return list.LoadListFileSafe(data, data, kExtension, generations, nullptr, &report);
    }

    wxString data;
    wxString resources;
    ScopedEnv useResources;
};

}  // namespace

TEST(ListSafeLoad, TruncatedNewestFallsBackToTheNewestReadableBackup) {
    Files f("truncated");
    // Two unreadable files precede the good one, so the load has to get past a failed backup as
    // well as a failed current file.
    f.Truncated(f.Generation(0), "Newest", 40);
    f.Truncated(f.Generation(1), "Older", 40);
    f.Good(f.Generation(2), "Oldest", 5);
    f.Good(f.Shipped(), "Shipped", 3);
    // Taken before the load, to show after the refused save that neither the load nor the save
    // touched the file.
    const std::string unreadable = ReadBytes(f.Generation(0));

    KData list = f.NewList("Hop Table");
    KListLoadReport report;
    ASSERT_TRUE(f.Load(list, report));
    EXPECT_EQ(report.source, Source::Backup);
    EXPECT_EQ(report.generation, 2);
    EXPECT_EQ(report.path, f.Generation(2));
    EXPECT_TRUE(report.currentUnreadable);
    EXPECT_EQ(ItemTables::ItemNames(list), f.Expected("Oldest", 5)) << "nothing left of the two failed attempts";
    EXPECT_EQ(list.GetInt(K_LIST_DIRTY), 0);

    // The unreadable file is the user's: no save may replace it until the caller says so.
    EXPECT_TRUE(f.db.IsSaveRefused(list.GetId()));
    {
        ExpectReports reports;
        EXPECT_FALSE(list.SaveListFileSafe(f.data, f.data, kExtension, 3));
        EXPECT_EQ(reports.Errors(), 1);
    }
    EXPECT_EQ(ReadBytes(f.Generation(0)), unreadable);
    // Reading a backup did not lift the mark; the caller has to, and from then on the same save
    // goes through.
    f.db.SetSaveRefused(list.GetId(), false);
    EXPECT_TRUE(list.SaveListFileSafe(f.data, f.data, kExtension, 3));
}

TEST(ListSafeLoad, TriesCurrentThenBackupsInOrderThenTheShippedCopy) {
    enum Kind { Missing, Empty, Broken, Readable };
    struct Case {
        const char* name;
        std::vector<Kind> generations;  // 0 to 3
        Kind shipped;
        Source source;
        // Number of the backup that was read. It stays 0 for the current file, for the shipped
        // copy and when nothing was read.
        int generation;
        bool currentUnreadable;
    };
    // An empty file counts as unreadable, a missing one does not. So "never saved" and "shipped
    // copy last" both end at the shipped copy, but only the second reports an unreadable current
    // file.
    const Case cases[] = {
        {"current", {Readable, Readable, Readable, Readable}, Readable, Source::Current, 0, false},
        {"empty current", {Empty, Readable, Readable, Missing}, Readable, Source::Backup, 1, true},
        {"backup 3 last", {Broken, Empty, Missing, Readable}, Readable, Source::Backup, 3, true},
        {"never saved", {Missing, Missing, Missing, Missing}, Readable, Source::Shipped, 0, false},
        {"shipped copy last", {Broken, Broken, Broken, Broken}, Readable, Source::Shipped, 0, true},
        {"backups beyond the count are not read",
         {Missing, Missing, Missing, Readable},
         Missing,
         Source::None,
         0,
         false},
    };
    for (const Case& c : cases) {
        // Each case needs a folder without files of the case before, because a Missing generation
        // is simply not written.
        Files f("order");
        for (int k = 0; k < 4; ++k) {
            const wxString path = f.Generation(k);
            // Prefix and item count both follow from k: generation 3 holds 5 items named after
            // "Generation 3", so items taken from another file cannot match.
            const wxString prefix = wxString::Format("Generation %d", k);
            if (c.generations[k] == Empty)
                WriteBytes(path, "");
            else if (c.generations[k] == Broken)
                f.Truncated(path, prefix, 6);
            else if (c.generations[k] == Readable)
                f.Good(path, prefix, k + 2);
        }
        if (c.shipped == Readable)
            f.Good(f.Shipped(), "Shipped", 1);

        KData list = f.NewList();
        KListLoadReport report;
        // The case that finds nothing has a readable generation 3. With a count of 2 the load has
        // to stop before it; with 3 it would be found.
        const int generations = c.source == Source::None ? 2 : 3;
        EXPECT_EQ(f.Load(list, report, generations), c.source != Source::None) << c.name;
        EXPECT_EQ(report.source, c.source) << c.name;
        EXPECT_EQ(report.generation, c.generation) << c.name;
        EXPECT_EQ(report.currentUnreadable, c.currentUnreadable) << c.name;
        // The refusal depends on the current file alone, not on where the items came from: loading
        // the shipped copy over a missing current file leaves saving allowed.
        EXPECT_EQ(f.db.IsSaveRefused(list.GetId()), c.currentUnreadable) << c.name;
        const std::vector<wxString> expected =
            c.source == Source::None ? std::vector<wxString>{}
            : c.source == Source::Shipped
                ? f.Expected("Shipped", 1)
                : f.Expected(wxString::Format("Generation %d", c.generation), c.generation + 2);
        EXPECT_EQ(ItemTables::ItemNames(list), expected) << c.name;
    }
}

TEST(ListSafeLoad, NothingReadableLeavesTheListAsItWas) {
    Files f("nothing");
    f.Truncated(f.Generation(0), "Broken", 20);
    f.Truncated(f.Shipped(), "Broken", 20);
    // Unlike the files, this list has another name and does not own its items.
    KData list(&f.db, f.db.CreateTable(alltypes::kItemTable, alltypes::kItemTable, "My Table", false, 16));
    ItemTables::AddItem(list, "Kept");
    // Cleared so that the 0 expected after the load shows that the failed reads did not mark the
    // list as changed.
    list.SetDirty(false);
    // Counted once the list and its item exist, so a higher number later could only be records the
    // failed reads left behind.
    const int records = static_cast<int>(f.db.BufferCount());

    KListLoadReport report;
    EXPECT_FALSE(f.Load(list, report));
    EXPECT_EQ(report.source, Source::None);
    EXPECT_TRUE(report.path.empty());
    EXPECT_TRUE(report.currentUnreadable);
    EXPECT_EQ(ItemTables::ItemNames(list), std::vector<wxString>{"Kept"});
    EXPECT_EQ(list.TGetName(), "My Table");
    EXPECT_EQ(list.TGetXMLName(), "My Table");
    EXPECT_EQ(list.GetInt(K_LIST_OWNDATA), 0);
    EXPECT_EQ(list.GetInt(K_LIST_DIRTY), 0);
    EXPECT_EQ(static_cast<int>(f.db.BufferCount()), records) << "the records of the failed reads are deleted";
}

TEST(ListSafeLoad, ReadableCurrentClearsAnEarlierRefusal) {
    Files f("cleared");
    f.Good(f.Generation(0), "Current", 2);
    KData list = f.NewList();
    // Set by hand in place of an earlier load that met an unreadable file; the good load has to
    // take it back.
    f.db.SetSaveRefused(list.GetId(), true);
    KListLoadReport report;
    ASSERT_TRUE(f.Load(list, report));
    EXPECT_FALSE(f.db.IsSaveRefused(list.GetId()));
}

// A table file is data: it cannot make the list another table, rename it,
// or change whether it owns its items.
TEST(ListSafeLoad, AFileKeepsTheListItWasCreatedAsAndOneOfAnotherTableIsRefused) {
    Files f("identity");
    const std::string items = f.ListFileBytes("Mine", 3);
    // Applies the changes in order, each to the first occurrence of its text. The text has to
    // occur, since replacing at npos throws; the check before it names the text that was not
    // found.
    auto replaced = [&](const std::vector<std::pair<std::string, std::string>>& changes) {
        std::string bytes = items;
        for (const auto& [from, to] : changes) {
            const size_t at = bytes.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            bytes.replace(at, from.size(), to);
        }
        return bytes;
    };
    // A list of the other item table ("Linked"), saved in its own file.
    KData linked(&f.db, f.db.CreateTable(alltypes::kLinkedTable, alltypes::kLinkedTable, "Linked Table", true, 16));
    KData other(&f.db, f.db.NewRecord(alltypes::kLinkedTable));
    other.SetText(alltypes::LinkedName, "Other");
    linked.AddItem(other.GetId());
    ASSERT_TRUE(linked.SaveListFileSafe(f.data, f.data, kExtension, 3));
    const wxString linkedFile = KData::MakeGenerationPath(f.data, "Linked", 0, kExtension);
    // Kept for the end of each round, where the save of the Item list must have left this file
    // byte for byte the same.
    const std::string linkedBytes = ReadBytes(linkedFile);

    const struct {
        const char* name;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"names the other table", replaced({{"<Type>9100</Type>", "<Type>9200</Type>"}}), true},
        {"is the other table's file", linkedBytes, true},
        {"another name, an empty XML name, not owning",
         replaced({{"<Name>Hop Table</Name>", "<Name>Linked Table</Name>"},
                   {"<Owndata>1</Owndata>", "<Owndata>0</Owndata>"},
                   {"<_XName>Hop Table</_XName>", "<_XName></_XName>"}}),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are written anew in each round, because the save that ends a round replaces
        // generation 0 and may move the backups.
        WriteBytes(f.Generation(0), c.bytes);
        f.Good(f.Generation(1), "Backup", 2);
        KData list = f.NewList("Hop Table");
        KListLoadReport report;
        ASSERT_TRUE(f.Load(list, report));
        EXPECT_EQ(report.currentUnreadable, c.refused);
        EXPECT_EQ(ItemTables::ItemNames(list), c.refused ? f.Expected("Backup", 2) : f.Expected("Mine", 3));
        EXPECT_EQ(list.TGetName(), "Hop Table");
        EXPECT_EQ(list.TGetXMLName(), "Hop Table");
        EXPECT_EQ(list.GetInt(K_LIST_TYPE), alltypes::kItemTable);
        EXPECT_EQ(list.GetInt(K_LIST_OWNDATA), 1);

        // Saved again (once the caller has dealt with a refused file), the
        // list goes to its own file and the other table's stays as it was.
        f.db.SetSaveRefused(list.GetId(), false);
        ASSERT_TRUE(list.SaveListFileSafe(f.data, f.data, kExtension, 3));
        // The root tag comes from the list's own name with the space turned into a hyphen: "Hop
        // Table" gives "<Hop-Table>". In the last case the file said "Linked Table", so the tag
        // also shows that this name was not taken over.
        EXPECT_EQ(ReadBytes(f.Generation(0)).rfind("<Hop-Table>", 0), 0u);
        EXPECT_EQ(ReadBytes(linkedFile), linkedBytes);
        list.Delete();
    }
}

TEST(ListSafeLoad, TemporaryFilesOfUnfinishedSavesGoOnceTheTableHasLoaded) {
    Files f("stale");
    // Names that must go are "T-", digits, the table's file name, an optional generation number
    // and the extension. Each name in the second list breaks one part of this: a letter after
    // "Item", another table, no digits, another extension.
    const std::vector<wxString> stale = {"T-123Item.zymx", "T-9Item2.zymx"};
    const std::vector<wxString> others = {"T-123Items.zymx", "T-12Linked.zymx", "T-Item.zymx", "T-1Item.xml"};
    for (const wxString& name : stale)
        WriteBytes(f.data + name, "<Hop");
    for (const wxString& name : others)
        WriteBytes(f.data + name, "other");
    KListLoadReport report;
    KData list = f.NewList();
    ASSERT_FALSE(f.Load(list, report)) << "nothing to load";
    EXPECT_EQ(TemporaryFiles(f.data).size(), stale.size() + others.size()) << "kept while nothing loaded";

    f.Good(f.Generation(0), "Current", 1);
    ASSERT_TRUE(f.Load(list, report));
    std::vector<wxString> left = TemporaryFiles(f.data);
    // Both sides are sorted because a folder listing has no fixed order.
    std::sort(left.begin(), left.end());
    std::vector<wxString> expected = others;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}
