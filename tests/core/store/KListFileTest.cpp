/*
 * Tests writing a list to a stream or file and reading it back, along with the failures on the
 * way. Success clears the dirty flag of the list, while a failed save leaves both the flag and the
 * old file as they were. Misuse, such as a record that is no list, raises an assert, whereas
 * broken or missing input just answers false. The last test pins the file names that generations
 * of a list get.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/xml/KStream.h"
#include "support/ListFileHelpers.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"

using namespace listfiles;

namespace {

// Takes the list by non-const reference because writing it clears its dirty flag.
wxString WriteToString(KData& list) {
    KStream stream;
    stream.OpenString(KS_WRITE, KS_XML);
    EXPECT_TRUE(list.WriteListXML(stream));
    stream.Close();
    return stream.GetString();
}

}  // namespace

TEST(ListFile, StreamRoundTripNamesTheRootAndClearsDirty) {
    ItemTables t;
    KData list = t.NewList("Hop Table");
    t.AddItem(list, "Cascade", 2.5);
    t.AddItem(list, "Saaz & Co", 1);
    // Adding items made the list dirty. Without this check, the zero expected after writing would
    // prove nothing.
    ASSERT_EQ(list.GetInt(K_LIST_DIRTY), 1);

    const wxString xml = WriteToString(list);
    // The blank in the list's name becomes a dash in the tag, and reading turns it back into a
    // blank for the root name.
    EXPECT_TRUE(xml.StartsWith("<Hop-Table><_MOD_>")) << xml;
    EXPECT_TRUE(xml.EndsWith("</Hop-Table>\n")) << xml;
    EXPECT_EQ(list.GetInt(K_LIST_DIRTY), 0);

    KData target = t.NewList("Other");
    t.AddItem(target, "Already there");
    KStream in;
    // The declaration and the comment in front must be passed over before the root element is
    // found.
    in.OpenString(KS_READ, KS_XML, "<?xml version=\"1.0\"?><!-- saved -->\n" + xml);
    wxString root = "stale";
    ASSERT_TRUE(target.ReadListXML(in, root));
    EXPECT_EQ(root, "Hop Table");
    EXPECT_EQ(target.TGetName(), "Hop Table") << "the list's own fields come from the file";
    EXPECT_EQ(target.GetInt(K_LIST_DIRTY), 0);
    EXPECT_EQ(ItemTables::ItemNames(target), (std::vector<wxString>{"Already there", "Cascade", "Saaz & Co"}));
    EXPECT_DOUBLE_EQ(KData(&t.db, target.GetItem(1)).GetDouble(alltypes::ItemAmount), 2.5);
}

TEST(ListFile, ForeignGroupAnswersItsTagAsRootName) {
    ItemTables t;
    // The schema bears the names of the tags HOP and NAME below, which is how the element becomes
    // a record with its text in field 9501.
    auto* hop = new KSchema(&t.db, 9500, "HOP");
    hop->AddText(9501, "NAME", 40);
    KData list = t.NewList("Import");
    KStream in;
    // The records stand directly under the root, without the Data element that the program's own
    // lists have around their items.
    in.OpenString(KS_READ, KS_XML, "<?xml version=\"1.0\"?>\n<HOPS><HOP><NAME>Fuggle</NAME></HOP></HOPS>\n");
    in.SetForeignXml(true);
    wxString root;
    ASSERT_TRUE(list.ReadListXML(in, root));
    EXPECT_EQ(root, "HOPS");
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(KData(&t.db, list.GetItem(0)).GetText(9501), "Fuggle");
}

TEST(ListFile, BrokenStreamsAnswerFalse) {
    ItemTables t;
    struct Case {
        const char* name;
        const char* xml;
        size_t itemsKept;
    };
    // In the second case the text stops inside the second item: Kept was closed and stays, Lost
    // was not and is dropped.
    const Case cases[] = {
        {"no element at all", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n", 0},
        {"cut off after one item", "<Hop-Table><Data><Item><ItemName>Kept</ItemName>\n</Item>\n<Item><ItemName>Lost",
         1},
        {"mismatched end tag", "<Hop-Table><Name>x</Type></Hop-Table>", 0},
    };
    for (const Case& c : cases) {
        KData list = t.NewList();
        KStream in;
        in.OpenString(KS_READ, KS_XML, c.xml);
        wxString root = "stale";
        EXPECT_FALSE(list.ReadListXML(in, root)) << c.name;
        EXPECT_EQ(list.GetItemCount(), static_cast<int>(c.itemsKept)) << c.name << ": whole items read stay";
    }

    // Three kinds of misuse follow: a record that is no list, a stream open in the wrong direction
    // and a list without an XML name. Each raises one assert.
    ExpectReports reports;
    KData notAList = t.NewRecord();
    KStream in;
    in.OpenString(KS_READ, KS_XML, "<A></A>");
    wxString root = "stale";
    EXPECT_FALSE(notAList.ReadListXML(in, root));
    // The root name is emptied even when the record is refused, so a caller never sees an old one.
    EXPECT_TRUE(root.empty());
    KData list = t.NewList();
    EXPECT_FALSE(list.WriteListXML(in)) << "a stream open for reading";
    KData unnamed = t.NewList();
    unnamed.SetText(K_LIST_XNAME, "");
    KStream out;
    out.OpenString(KS_WRITE, KS_XML);
    EXPECT_FALSE(unnamed.WriteListXML(out)) << "no element name to write";
    EXPECT_EQ(reports.Asserts(), 3);
}

TEST(ListFile, FileRoundTripReportsProgressAndDeletesTheReporter) {
    ItemTables t;
    const wxString folder = FreshFolder("round-trip");
    const wxString path = folder + "Hops.zymx";
    KData list = t.NewList();
    ItemTables::AddItems(list, "Hop", 300);
    RecordingProgress::Log saving;
    // The save takes ownership of the reporter and has destroyed it by the time it returns. The
    // log lives outside the reporter so that it can still be read here.
    ASSERT_TRUE(list.SaveListFile(path, std::make_unique<RecordingProgress>(saving)));
    EXPECT_TRUE(saving.deleted);
    ASSERT_FALSE(saving.percents.empty());
    EXPECT_GE(saving.percents.back(), 99);
    EXPECT_EQ(list.GetInt(K_LIST_DIRTY), 0);
    EXPECT_TRUE(TemporaryFiles(folder).empty());

    KData loaded = t.NewList("Empty");
    RecordingProgress::Log loading;
    RecordingProgress reporter(loading);
    // With false the caller keeps the reporter. This one is on the stack, so the load must not
    // delete it.
    ASSERT_TRUE(loaded.LoadListFile(path, &reporter, false));
    EXPECT_FALSE(loading.deleted);
    EXPECT_FALSE(loading.percents.empty());
    EXPECT_EQ(ItemTables::ItemNames(loaded), ItemTables::ItemNames(list));
    EXPECT_EQ(loaded.GetInt(K_LIST_DIRTY), 0);
}

TEST(ListFile, MissingOrEmptyFilesAnswerFalseBeforeReading) {
    ItemTables t;
    const wxString folder = FreshFolder("missing");
    WriteBytes(folder + "Empty.zymx", "");
    KData list = t.NewList();
    RecordingProgress::Log log;
    // With true the load owns the reporter and has to delete it on the early return as well, or it
    // would leak.
    EXPECT_FALSE(list.LoadListFile(folder + "Missing.zymx", new RecordingProgress(log), true));
    EXPECT_TRUE(log.deleted) << "an owned reporter goes even when nothing is read";
    EXPECT_FALSE(list.LoadListFile(folder + "Empty.zymx"));
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(ListFile, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    ItemTables t;
    const wxString folder = FreshFolder("full-disk");
    const wxString path = folder + "Hops.zymx";
    const std::string old = "the user's file\n";
    WriteBytes(path, old);
    KData list = t.NewList();
    ItemTables::AddItems(list, "A rather long hop name", 400);
    {
        // 400 names of about 22 characters come to some 8800 bytes, more than twice the limit, so
        // the save fails partway through writing. The block lifts the limit again before the
        // checks.
        FileSizeLimit full(4096);
        EXPECT_FALSE(list.SaveListFile(path));
    }
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_TRUE(TemporaryFiles(folder).empty());
    EXPECT_EQ(list.GetInt(K_LIST_DIRTY), 1) << "the list is still unsaved";

    ExpectReports reports;
    EXPECT_FALSE(list.SaveListFile(""));
    EXPECT_FALSE(t.NewRecord().SaveListFile(path));
    EXPECT_EQ(reports.Asserts(), 2);
}

TEST(ListFile, GenerationPaths) {
    PinnedClock clock(0);
    // A fixed number makes the path of a negative generation predictable: -1 gives T-16807 in
    // front of the name.
    VClock::SetRandomSource([] { return 16807u; });
    struct Case {
        const char* folder;
        int generation;
        const char* path;
    };
    // Generation 0 adds nothing and a positive one follows the name, so 3 gives Hops3.zymx. A
    // missing separator is added after a folder, but not after an empty one, where it would turn a
    // relative path into one from the root.
    const Case cases[] = {
        {"/data/", 0, "/data/Hops.zymx"},
        {"/data/", 3, "/data/Hops3.zymx"},
        {"/data/", -1, "/data/T-16807Hops.zymx"},
        {"/data", 12, "/data/Hops12.zymx"},
        {"/", 0, "/Hops.zymx"},
        {"", 1, "Hops1.zymx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KData::MakeGenerationPath(c.folder, "Hops", c.generation, ".zymx"), c.path)
            << c.folder << " " << c.generation;
}
