/*
 * Saves and loads the column layouts of lists as text, and checks the exact bytes, the fallback to
 * an older file, damaged input, failed writes and unchanged saves. Each layout is a block: table
 * id, column count, sort column, then a line with field id, width and signed sort key for each
 * column. The database refers to the fixture's two layouts, so what a load changes is read
 * straight from mash and hops.
 */
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "Zymora2/document/storage/ZYListColumnsFile.h"
#include "support/ListFileHelpers.h"
#include "support/TestSandbox.h"

namespace {

// Two built-in layouts, as the document registers them before reading the file.
class ListColumnsFile : public testing::Test {
protected:
    ListColumnsFile() {
        mash.AddColumn(7143, 40);
        mash.AddColumn(7161, 8);
        hops.AddColumn(6852, 25);
        db.SetColumns(7434, &mash);
        db.SetColumns(7403, &hops);
        // Each test gets a folder of its own name, so files left by one cannot be found by
        // another. The last slash is needed because Write and Read simply append the file name.
        folder = TestSandboxDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    }

    // The temporary wxFFile closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    void Write(const char* name, const wxString& text) { wxFFile(folder + name, "w").Write(text); }
    wxString Read(const char* name) {
        wxString text;
        wxFFile(folder + name).ReadAll(&text);
        return text;
    }
    static std::vector<int> FieldIds(const VListColumns& layout) {
        std::vector<int> ids;
        for (int i = 0; i < layout.GetColumnCount(); ++i)
            ids.push_back(layout.GetFieldId(i));
        return ids;
    }

    // Declared before db so that they are destroyed after it, as db holds pointers to both.
    VListColumns mash;
    VListColumns hops;
    KDb db;
    wxString folder;
};

}  // namespace

TEST_F(ListColumnsFile, TheLayoutsGoIntoTheNewerFileAndComeBack) {
    hops.SetSortColumn(0);
    ASSERT_TRUE(SaveListColumnsFile(db, folder));
    // Widths given in characters are written times 8: 25 becomes 200, 40 becomes 320 and 8 becomes
    // 64. The blocks follow the table ids, not the order of registration, so 7403 comes before
    // 7434.
    EXPECT_EQ(Read(kListColumnsFile), "7403,\n1,\n0,\n6852,200,6852,\n7434,\n2,\n0,\n7143,320,7143,7161,64,7161,\n");
    wxArrayString written;
    wxDir::GetAllFiles(folder, &written);
    EXPECT_EQ(written.size(), 1u) << "no temporary file left";

    // The width 100 is no multiple of 8 and comes back as 96, which is 12 times 8. Sort column 1
    // is field 7143, so its key leads and -7161 follows, though the file names them the other way
    // round.
    Write(kListColumnsFile, "7434,\n2,\n1,\n7161,100,-7161,7143,64,7143,\n");
    ASSERT_TRUE(LoadListColumnsFile(db, folder.BeforeLast('/')));
    EXPECT_EQ(FieldIds(mash), (std::vector<int>{7161, 7143}));
    EXPECT_EQ(mash.GetWidth(0), 96);
    EXPECT_EQ(mash.GetSortKeys(), (std::vector<int>{7143, -7161}));
    EXPECT_EQ(FieldIds(hops), (std::vector<int>{6852})) << "a layout without a block keeps its columns";
}

TEST_F(ListColumnsFile, TheOlderFileIsReadOnlyWithoutTheNewerOneAndHasNoSortKeys) {
    // The older format has two numbers for a column, id and width, without a key. The field's own
    // positive id then serves as its sort key.
    Write(kOlderListColumnsFile, "7434,\n1,\n0,\n7161,80,\n");
    ASSERT_TRUE(LoadListColumnsFile(db, folder));
    EXPECT_EQ(FieldIds(mash), (std::vector<int>{7161}));
    EXPECT_EQ(mash.GetSortKeys(), (std::vector<int>{7161}));

    Write(kListColumnsFile, "7403,\n1,\n0,\n6854,80,-6854,\n");
    ASSERT_TRUE(LoadListColumnsFile(db, folder));
    EXPECT_EQ(FieldIds(hops), (std::vector<int>{6854}));
    EXPECT_EQ(FieldIds(mash), (std::vector<int>{7161})) << "the older file was not read again";
    ASSERT_TRUE(SaveListColumnsFile(db, folder));
    EXPECT_EQ(Read(kOlderListColumnsFile), "7434,\n1,\n0,\n7161,80,\n") << "the older file is never written";
}

TEST_F(ListColumnsFile, ADamagedOrMissingFileLeavesTheLayoutsItDidNotReach) {
    EXPECT_FALSE(LoadListColumnsFile(db, folder)) << "no file at all";
    EXPECT_EQ(FieldIds(mash), (std::vector<int>{7143, 7161}));

    // The carriage return after the count 2 breaks the first block. By then the hops layout has
    // been emptied, and the load stops before the mash block, which would have left only 7161.
    Write(kListColumnsFile, "7403,\n2,\r\n0,\n1,80,1,2,80,2,\n7434,\n1,\n0,\n7161,80,7161,\n");
    EXPECT_FALSE(LoadListColumnsFile(db, folder));
    EXPECT_TRUE(FieldIds(hops).empty()) << "a count line ending in a carriage return is broken";
    EXPECT_EQ(FieldIds(mash), (std::vector<int>{7143, 7161})) << "the rest of the file is not read";

    EXPECT_FALSE(SaveListColumnsFile(db, folder + "missing/"));
    wxArrayString left;
    wxDir::GetAllFiles(folder, &left);
    EXPECT_EQ(left.size(), 1u) << "nothing but the damaged file";
}

// Written as the tables are: a temporary file, synced, renamed into place.
TEST_F(ListColumnsFile, AFailureAtAnyStepKeepsTheLastFileAndStaleTemporariesGoAtTheNextLoad) {
    ASSERT_TRUE(SaveListColumnsFile(db, folder));
    const wxString last = Read(kListColumnsFile);
    // Makes the layouts differ from the file; an unchanged save would skip the write and there
    // would be no steps to count.
    hops.AddColumn(6854, 30);
    int steps = 0;
    {
        // Step -1 is never reached, so nothing fails and the object only counts the steps.
        listfiles::FaultAtStep none(-1);
        ASSERT_TRUE(SaveListColumnsFile(db, folder));
        steps = none.Steps();
    }
    EXPECT_EQ(steps, 3) << "written, synced, renamed";
    // Puts the earlier text back after the successful save, so each failing save below has a
    // change to write and an old file to keep.
    Write(kListColumnsFile, last);
    for (int failing = 0; failing < steps; ++failing) {
        listfiles::FaultAtStep fault(failing);
        EXPECT_FALSE(SaveListColumnsFile(db, folder)) << failing;
        EXPECT_EQ(Read(kListColumnsFile), last) << failing;
        EXPECT_TRUE(listfiles::TemporaryFiles(folder).empty()) << failing;
    }

    // A failed save removes its own temporary file; this one stands for a save that was cut off,
    // and the next load clears it away.
    Write("T-42ZYCols.KX2", "7403,\n");
    ASSERT_TRUE(LoadListColumnsFile(db, folder));
    EXPECT_TRUE(listfiles::TemporaryFiles(folder).empty());
}

// The layouts seldom change between exits: an unchanged file keeps its inode
// and time, and a changed layout is written as ever.
TEST_F(ListColumnsFile, OnlyAChangedLayoutRewritesTheFile) {
    ASSERT_TRUE(SaveListColumnsFile(db, folder));
    const std::string saved = listfiles::FileVersion(folder + kListColumnsFile);
    ASSERT_FALSE(saved.empty());
    ASSERT_TRUE(SaveListColumnsFile(db, folder));
    EXPECT_EQ(listfiles::FileVersion(folder + kListColumnsFile), saved) << "the same layouts written again";

    // Only the first width changes in the expected text, from 200 to 120.
    hops.SetWidth(0, 120);
    ASSERT_TRUE(SaveListColumnsFile(db, folder));
    EXPECT_NE(listfiles::FileVersion(folder + kListColumnsFile), saved);
    EXPECT_EQ(Read(kListColumnsFile), "7403,\n1,\n0,\n6852,120,6852,\n7434,\n2,\n0,\n7143,320,7143,7161,64,7161,\n");
    EXPECT_TRUE(listfiles::TemporaryFiles(folder).empty());
}
