/*
 * Checks how a list is saved while older copies of its file are kept as numbered generations. Most
 * tests fill a folder with small marker files of chosen ages, save a list over them and read the
 * markers back to see where each old file went. Others make the save fail, through permissions, a
 * size limit, a folder in the way or an injected fault, and check that nothing already saved is
 * lost, no temporary file stays, one error is reported and the list remains marked as changed. The
 * rest cover permission bits, progress, refused lists and a backup folder on another file system.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/store/VSafeFiles.h"
#include "support/ListFileHelpers.h"
#include "support/RecordingErrorSink.h"

using namespace listfiles;

namespace {

// Ages are counted in seconds, like the times from std::time that they are subtracted from.
constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;
// Stands for "no such file" in the tables below.
constexpr int64_t kAbsent = -1;

// Generation files named after the "Item" table in one folder.
struct Folder {
    explicit Folder(const wxString& name) : path(FreshFolder(name)) {}
    wxString Generation(int k) const { return KData::MakeGenerationPath(path, "Item", k, kExtension); }
    // Each present generation k holds the text "g<k>" and is `ages[k]` old.
    void Fill(const std::vector<int64_t>& ages, int64_t now) const {
        // The index in ages is the generation number, so {kMinute, kAbsent, kAbsent} creates
        // generation 0 only. The time is set after the bytes, since writing them would set it to
        // the present.
        for (size_t k = 0; k < ages.size(); ++k) {
            if (ages[k] == kAbsent)
                continue;
            WriteBytes(Generation(static_cast<int>(k)), "g" + std::to_string(k));
            SetModified(Generation(static_cast<int>(k)), now - ages[k]);
        }
    }
    // Every generation 0 to `top` as its bytes; "" for a missing one or a folder.
    std::vector<std::string> Contents(int top) const {
        std::vector<std::string> contents;
        for (int k = 0; k <= top; ++k)
            contents.push_back(wxFileName::FileExists(Generation(k)) ? ReadBytes(Generation(k)) : "");
        return contents;
    }
    wxString path;
};

// Inspect answers in milliseconds; whole seconds are what Fill can set and the tests can compare.
int64_t ModifiedSeconds(const wxString& path) { return VSafeFiles::Inspect(path).modifiedMs / 1000; }

struct RotationCase {
    const char* name;
    int generations;
    // Its length also decides how many generations are compared after the save, so afterwards
    // needs one entry for each age.
    std::vector<int64_t> ages;            // of generations 0, 1, ... before the save
    std::vector<const char*> afterwards;  // "new", the old text that moved there, or "" for none
};

// A backup slot is overwritten only if the gap to the file below it is large enough. At level 1,
// g0 takes the slot at 5 h, while at 4 h 59 min g1 stays and g0 is simply replaced. A slot that
// was emptied is filled whatever the gap: in "1 d 1 h apart at level 2" g1 moves up, and g0
// follows although the two are only 1 h apart. In the three-generation case levels 2 and 3 are 10
// d - 2 d 5 h = 7 d 19 h apart, so g3 is dropped and the others each move up one.
const RotationCase kRotationCases[] = {
    {"no backups kept", 0, {kHour, 2 * kDay}, {"new", "g1"}},
    {"a first backup", 2, {kMinute, kAbsent, kAbsent}, {"new", "g0", ""}},
    {"4 h 59 min apart", 1, {kMinute, kMinute + 4 * kHour + 59 * kMinute}, {"new", "g1"}},
    {"5 h apart", 1, {kMinute, kMinute + 5 * kHour}, {"new", "g0"}},
    {"1 d 2 h apart: the hours after whole days count", 1, {0, kDay + 2 * kHour}, {"new", "g1"}},
    {"1 d 30 min apart at level 2", 2, {kHour, 2 * kHour, 2 * kHour + kDay + 30 * kMinute}, {"new", "g1", "g2"}},
    {"1 d 1 h apart at level 2", 2, {kHour, 2 * kHour, 2 * kHour + kDay + kHour}, {"new", "g0", "g1"}},
    {"the worked three-generation case",
     3,
     {2 * kHour, kDay, 2 * kDay + 5 * kHour, 10 * kDay},
     {"new", "g0", "g1", "g2"}},
    {"a gap is filled from below", 3, {kMinute, 2 * kMinute, kAbsent, 50 * kDay}, {"new", "g0", "g1", "g3"}},
};

}  // namespace

TEST(ListSafeSave, RotatesGenerationsByAge) {
    ItemTables t;
    KData list = t.NewList();
    t.AddItem(list, "Cascade");
    // Read once for all cases, so the gaps between files are exactly those in the table.
    const int64_t now = std::time(nullptr);
    for (const RotationCase& c : kRotationCases) {
        const Folder folder("rotation");
        folder.Fill(c.ages, now);
        // The same list serves every case. A successful save clears its dirty mark, so from the
        // second case on this also shows that an unchanged list is still written and rotated.
        ASSERT_TRUE(list.SaveListFileSafe(folder.path, folder.path, kExtension, c.generations)) << c.name;
        const std::vector<std::string> contents = folder.Contents(static_cast<int>(c.ages.size()) - 1);
        // Generation 0 now holds a real list file instead of a marker, so only its beginning is
        // compared, and the loop below starts at 1.
        ASSERT_EQ(contents[0].rfind("<Hop-Table>", 0), 0u) << c.name << ": the new file is generation 0";
        for (size_t k = 1; k < c.ages.size(); ++k)
            EXPECT_EQ(contents[k], c.afterwards[k]) << c.name << ", generation " << k;
        EXPECT_TRUE(TemporaryFiles(folder.path).empty()) << c.name;
    }
}

TEST(ListSafeSave, BackupsKeepTheirTimesAndTheDroppedOneIsGone) {
    ItemTables t;
    KData list = t.NewList();
    const Folder folder("times");
    const int64_t now = std::time(nullptr);
    folder.Fill({2 * kHour, kDay, 2 * kDay + 5 * kHour, 10 * kDay}, now);
    ASSERT_TRUE(list.SaveListFileSafe(folder.path, folder.path, kExtension, 3));
    // A file takes its time along when it moves up. Later saves measure the gaps from these times,
    // so a backup stamped with the time of the save would look too young to move on.
    EXPECT_EQ(ModifiedSeconds(folder.Generation(1)), now - 2 * kHour);
    EXPECT_EQ(ModifiedSeconds(folder.Generation(2)), now - kDay);
    EXPECT_EQ(ModifiedSeconds(folder.Generation(3)), now - 2 * kDay - 5 * kHour);
    // The 10-day-old file was pushed out of generation 3 and must not turn up one number higher.
    EXPECT_FALSE(Exists(folder.Generation(4)));
}

// Saves that fail before anything moves: the disk is full, a folder stands
// where generation 0 belongs, the folder is read-only, or the file itself is.
// Each is reported with the file's name and the system's reason.
TEST(ListSafeSave, FailedSaveChangesNoGenerationAndIsReported) {
    enum Fault { DiskFull, FolderInTheWay, ReadOnly, ReadOnlyFile };
    struct Case {
        const char* name;
        std::vector<int64_t> ages;
        Fault fault;
        const char* reason;
    };
    // The extra hour puts backups 1 and 2 a distance of 9 d 1 h apart, past the 1 d 1 h at which
    // the rotation table moves level 2. A rotation is thus due in those cases, and an unchanged
    // folder shows that it did not start.
    const Case cases[] = {
        {"disk full", {kHour, kDay, 10 * kDay + kHour}, DiskFull, "File too large"},
        {"folder in the way", {kAbsent, kDay, 10 * kDay}, FolderInTheWay, "It is not a file."},
        {"read-only folder", {kHour, kDay, 10 * kDay + kHour}, ReadOnly, "Permission denied"},
        {"read-only file", {kHour, kDay, 10 * kDay + kHour}, ReadOnlyFile, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemTables t;
        KData list = t.NewList();
        // The names alone take 400 x 22 = 8800 bytes, well over the 4096 the disk-full case
        // allows, so the write has to break off midway.
        ItemTables::AddItems(list, "A rather long hop name", 400);
        const Folder folder("failed-save");
        folder.Fill(c.ages, std::time(nullptr));
        // Creating "inside" with its parents turns the path of generation 0 into a folder that is
        // not empty. Contents shows it as "", the same as a missing file.
        if (c.fault == FolderInTheWay)
            wxFileName::Mkdir(folder.Generation(0) + "/inside", 0700, wxPATH_MKDIR_FULL);
        const std::vector<std::string> before = folder.Contents(2);
        ExpectReports reports;
        {
            // Both limits live in optionals, so a case switches on only what it needs, and both
            // end with this block, before the folder is examined.
            std::optional<FileSizeLimit> full;
            if (c.fault == DiskFull)
                full.emplace(4096);
            std::optional<ObeyPermissions> obey;
            if (c.fault == ReadOnlyFile)
                chmod(folder.Generation(0).fn_str(), 0444);
            if (c.fault == ReadOnly || c.fault == ReadOnlyFile) {
                if (c.fault == ReadOnly)
                    chmod(folder.path.fn_str(), 0500);
                // Root is not held back by permission bits, so the save could succeed there. If
                // the helper cannot change that, the test is skipped from here on; the two cases
                // before have already run.
                obey.emplace();
                if (!obey->Works())
                    GTEST_SKIP() << "permission bits cannot be obeyed here";
            }
            EXPECT_FALSE(list.SaveListFileSafe(folder.path, folder.path, kExtension, 2));
        }
        // Files in a folder without write permission could not be removed afterwards.
        chmod(folder.path.fn_str(), 0700);
        EXPECT_EQ(folder.Contents(2), before);
        EXPECT_TRUE(TemporaryFiles(folder.path).empty());
        EXPECT_EQ(list.GetInt(K_LIST_DIRTY), 1);
        // A fatal check, because the lines below read the first error text.
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains("\"" + folder.Generation(0) + "\" could not be saved"))
            << reports.ErrorTexts()[0];
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains(c.reason)) << reports.ErrorTexts()[0];
    }
}

// A table kept private stays private: the new file, and the backup the old
// one becomes, have the permission bits of the file they replace.
TEST(ListSafeSave, TheNewFileKeepsThePermissionsOfTheFileItReplaces) {
    ItemTables t;
    KData list = t.NewList();
    t.AddItem(list, "Cascade");
    const int64_t now = std::time(nullptr);
    // Neither mode is what a new file gets under the common umask 022, which is 0644. 0664 even
    // has a group write bit that this umask takes away, so the bits must be set explicitly to
    // survive.
    for (const mode_t mode : {0600, 0664}) {
        SCOPED_TRACE(mode);
        const Folder folder("modes");
        folder.Fill({kDay}, now);
        chmod(folder.Generation(0).fn_str(), mode);
        ASSERT_TRUE(list.SaveListFileSafe(folder.path, folder.path, kExtension, 1));
        // A plain SaveListFile replaces a file without any generations and has to keep the bits as
        // well.
        const wxString side = folder.path + "Clipboard.zymx";
        WriteBytes(side, "old");
        chmod(side.fn_str(), mode);
        ASSERT_TRUE(list.SaveListFile(side));
        for (const wxString& path : {folder.Generation(0), folder.Generation(1), side}) {
            struct stat status {};
            ASSERT_EQ(stat(path.fn_str(), &status), 0) << path;
            // The mask drops the file type from st_mode and leaves the permission bits with
            // setuid, setgid and sticky.
            EXPECT_EQ(status.st_mode & 07777, mode) << path;
        }
        EXPECT_NE(ReadBytes(folder.Generation(0)).find("Cascade"), std::string::npos);
        EXPECT_NE(ReadBytes(side).find("Cascade"), std::string::npos);
    }
}

// A whole file written anew takes what the user's umask leaves; one it
// replaces keeps its own bits; a secret's file asks for 0600 and has it.
TEST(ListSafeSave, AWholeFileTakesTheUmasksBitsUnlessItsModeIsGiven) {
    struct Case {
        mode_t umask;
        int mode;
        mode_t expected;
    };
    // The umask's bits are removed from 0666: 022 leaves 0644, 027 leaves 0640 and 002 leaves
    // 0664. The explicit 0600 has no bits that 022 could remove.
    for (const Case& c : {Case{022, VSafeFiles::kDefaultMode, 0644}, Case{027, VSafeFiles::kDefaultMode, 0640},
                          Case{002, VSafeFiles::kDefaultMode, 0664}, Case{022, 0600, 0600}}) {
        SCOPED_TRACE(testing::Message() << std::oct << c.umask << " " << c.mode);
        const Folder folder("whole");
        const wxString path = folder.path + "report.html";
        // The umask belongs to the whole process. It is put back before the first assertion, since
        // a failed ASSERT leaves the function and would carry the changed mask into later tests.
        const mode_t previous = umask(c.umask);
        const bool written = VSafeFiles::WriteWholeFile(path, "<html></html>", c.mode);
        umask(previous);
        ASSERT_TRUE(written);
        struct stat status {};
        ASSERT_EQ(stat(path.fn_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.expected);
        EXPECT_EQ(ReadBytes(path), "<html></html>");
    }
}

TEST(ListSafeSave, ABackupThatCannotMoveUpStopsTheSaveAndIsReplacedByNothing) {
    ItemTables t;
    KData list = t.NewList();
    t.AddItem(list, "Cascade");
    const int64_t now = std::time(nullptr);
    const Folder folder("stuck-rotation");
    folder.Fill({kDay, 2 * kDay + kHour}, now);
    // A folder with something in it cannot be replaced by a file, so generation 1 has nowhere to
    // go.
    wxFileName::Mkdir(folder.Generation(2) + "/inside", 0700, wxPATH_MKDIR_FULL);
    // Set after the inner folder is made, which changes the outer one's time. At 30 days it is 27
    // d 23 h older than generation 1, so the move is due and its failure stops the save.
    SetModified(folder.Generation(2), now - 30 * kDay);
    ExpectReports reports;
    EXPECT_FALSE(list.SaveListFileSafe(folder.path, folder.path, kExtension, 2));
    EXPECT_EQ(reports.Errors(), 1);
    EXPECT_EQ(ReadBytes(folder.Generation(0)), "g0") << "the previous file stays, since it could not become backup 1";
    EXPECT_EQ(ReadBytes(folder.Generation(1)), "g1");
    EXPECT_TRUE(TemporaryFiles(folder.path).empty());
    EXPECT_EQ(list.GetInt(K_LIST_DIRTY), 1) << "saved again next time";
}

// Every step that changes the disk fails in turn, in every rotation. The
// previous file is then still generation 0, and every backup the rotation
// would keep is still one of the generations.
TEST(ListSafeSave, AFailureAtAnyStepLosesNothingSavedBefore) {
    ItemTables t;
    KData list = t.NewList();
    t.AddItem(list, "Cascade");
    const int64_t now = std::time(nullptr);
    for (const RotationCase& c : kRotationCases) {
        const int top = static_cast<int>(c.ages.size()) - 1;
        int steps = 0;
        {
            const Folder folder("count-steps");
            folder.Fill(c.ages, now);
            // No step has the number -1, so nothing fails and the object only counts the steps.
            // The count differs between cases, as each moves different files.
            FaultAtStep none(-1);
            ASSERT_TRUE(list.SaveListFileSafe(folder.path, folder.path, kExtension, c.generations));
            steps = none.Steps();
        }
        for (int failing = 0; failing < steps; ++failing) {
            SCOPED_TRACE(wxString::Format("%s, step %d of %d", c.name, failing, steps).ToStdString());
            const Folder folder("failing-step");
            folder.Fill(c.ages, now);
            const std::vector<std::string> before = folder.Contents(top);
            // The counting run saved successfully and cleared the mark; it has to be set again to
            // show that a failed save leaves it alone.
            list.SetDirty(true);
            ExpectReports reports;
            {
                // The fault ends with this block, so reading the folder afterwards is not
                // disturbed by it.
                FaultAtStep fault(failing);
                EXPECT_FALSE(list.SaveListFileSafe(folder.path, folder.path, kExtension, c.generations));
            }
            const std::vector<std::string> after = folder.Contents(top);
            EXPECT_EQ(after[0], before[0]) << "generation 0 is the previous file";
            for (const char* kept : c.afterwards)
                if (std::string(kept) != "new" && *kept) {
                    // Any generation will do, since the rotation may have stopped halfway. For "5
                    // h apart" g0 must be found, while g1, which a complete save drops, may be
                    // there or not.
                    EXPECT_NE(std::find(after.begin(), after.end(), kept), after.end()) << kept << " is lost";
                }
            EXPECT_TRUE(TemporaryFiles(folder.path).empty());
            EXPECT_EQ(list.GetInt(K_LIST_DIRTY), 1);
            ASSERT_EQ(reports.Errors(), 1);
            EXPECT_TRUE(reports.ErrorTexts()[0].Contains(folder.Generation(0))) << reports.ErrorTexts()[0];
            EXPECT_TRUE(reports.ErrorTexts()[0].Contains("Input/output error")) << reports.ErrorTexts()[0];
        }
    }
}

TEST(ListSafeSave, SavesAndClearsDirtyWithProgress) {
    ItemTables t;
    KData list = t.NewList();
    ItemTables::AddItems(list, "Hop", 50);
    const Folder folder("progress");
    // The log lives outside the progress object, which is handed over to the save and destroyed
    // there; only so can its deletion be checked afterwards.
    RecordingProgress::Log log;
    ASSERT_TRUE(
        list.SaveListFileSafe(folder.path, folder.path, kExtension, 5, std::make_unique<RecordingProgress>(log)));
    EXPECT_TRUE(log.deleted);
    EXPECT_FALSE(log.percents.empty());
    EXPECT_EQ(list.GetInt(K_LIST_DIRTY), 0);
    EXPECT_TRUE(Exists(folder.Generation(0)));
    EXPECT_FALSE(Exists(folder.Generation(1)));

    ExpectReports reports;
    // A record that is not a list trips an assertion and answers false, where a failed write would
    // report an error.
    EXPECT_FALSE(t.NewRecord().SaveListFileSafe(folder.path, folder.path, kExtension, 5));
    EXPECT_EQ(reports.Asserts(), 1);
}

TEST(ListSafeSave, RefusedListTouchesNothing) {
    ItemTables t;
    KData list = t.NewList();
    const Folder folder("refused");
    folder.Fill({kDay, 2 * kDay}, std::time(nullptr));
    const std::vector<std::string> before = folder.Contents(1);
    t.db.SetSaveRefused(list.GetId(), true);
    {
        ExpectReports reports;
        EXPECT_FALSE(list.SaveListFileSafe(folder.path, folder.path, kExtension, 1));
        EXPECT_EQ(reports.Errors(), 1);
    }
    EXPECT_EQ(folder.Contents(1), before);
    t.db.SetSaveRefused(list.GetId(), false);
    EXPECT_TRUE(list.SaveListFileSafe(folder.path, folder.path, kExtension, 1));
}

// Backups on another file system than the current file: no hard link can hold
// the old file, so a copy with its time takes its place.
TEST(ListSafeSave, BackupFolderOnAnotherFileSystem) {
    const wxString sandbox = TestSandboxDir();
    struct stat here {
    }, there{};
    // Different device numbers mean different file systems. With a single one the hard link would
    // work and the copy would never be tried.
    if (stat(sandbox.fn_str(), &here) != 0 || stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at hand";
    char pattern[] = "/dev/shm/zylist-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The slash is needed because file names are appended directly to folder paths.
    const wxString backups = wxString(pattern) + "/";

    ItemTables t;
    KData list = t.NewList();
    const Folder folder("current");
    const int64_t now = std::time(nullptr);
    folder.Fill({kDay}, now);
    // The first folder holds the current file and the second the backups; the other tests pass the
    // same one twice.
    EXPECT_TRUE(list.SaveListFileSafe(folder.path, backups, kExtension, 2));
    const wxString backup = KData::MakeGenerationPath(backups, "Item", 1, kExtension);
    EXPECT_EQ(ReadBytes(backup), "g0");
    EXPECT_EQ(ModifiedSeconds(backup), now - kDay);
    EXPECT_TRUE(TemporaryFiles(backups).empty());
    // This folder lies outside the sandbox, so the test removes it itself.
    wxFileName::Rmdir(backups, wxPATH_RMDIR_RECURSIVE);
}
