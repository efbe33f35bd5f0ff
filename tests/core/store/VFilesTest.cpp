/*
 * Exercises VCopyFolder on real folder trees and looks at three results of a copy: the returned
 * success, the errors reported and what lies on disk. The fixture prepares a source and a target
 * folder; a test fills them with Write, runs the copy and inspects the outcome with Read and
 * CountEntries. Tests that expect a failure create an ExpectReports before the call and read the
 * collected messages from it afterwards. Several problems in one copy still make a single report,
 * so those tests search inside its text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "VLib/core/store/VFiles.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"

namespace fs = std::filesystem;

namespace {

// Each test copies between two fresh folders of its own in the sandbox.
class VCopyFolderTest : public testing::Test {
protected:
    // The folder carries the name of the running test, so tests do not see each other's files.
    // create_directories accepts a folder that exists already and does not empty it.
    void SetUp() override {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        base_ = fs::path(std::string(TestSandboxDir().fn_str())) / ("copy-" + name);
        fs::create_directories(Source());
        fs::create_directories(Target());
    }

    fs::path Source() const { return base_ / "source"; }
    fs::path Target() const { return base_ / "target"; }
    static wxString Text(const fs::path& path) { return wxString(path.c_str()); }

    // Makes the parent folders first, because an ofstream creates a file but no folder. The stream
    // is a temporary, so the file is flushed and closed at the end of the statement, before a copy
    // reads it.
    static void Write(const fs::path& path, const std::string& contents) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << contents;
    }
    // A file that cannot be opened reads as an empty string, so a match with non-empty contents
    // also proves that the file exists.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }
    // Counts files and folders at every depth, but not the folder itself: one file in one
    // subfolder makes 2. A linked folder counts as one entry, since the iterator does not descend
    // into it.
    static int CountEntries(const fs::path& folder) {
        int count = 0;
        for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
            ++count;
        return count;
    }
    // rfind from position 0 can match only at the start of the name, so this is a starts-with
    // test.
    static bool HasTemporaryFiles(const fs::path& folder) {
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().filename().string().rfind(".zycopy-", 0) == 0)
                return true;
        return false;
    }

    fs::path base_;
};

}  // namespace

TEST_F(VCopyFolderTest, CopiesTheWholeTreeAndReplacesFilesOfTheSameName) {
    Write(Source() / "Hops.zymx", "new hops");
    Write(Source() / ".hidden", "dot file");
    Write(Source() / "Archive/2026/r1.zymx", "deep");
    fs::create_directories(Source() / "Updates");
    Write(Target() / "Hops.zymx", "old hops");
    Write(Target() / "keep.txt", "unrelated");
    // A time this far back cannot be the time of the copying itself, so the comparison below shows
    // that the modification time was carried over.
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(30);
    fs::last_write_time(Source() / "Hops.zymx", stamp);

    EXPECT_TRUE(VCopyFolder(Text(Source()) + "/", Text(Target()) + "/"));

    EXPECT_EQ(Read(Target() / "Hops.zymx"), "new hops");
    EXPECT_EQ(Read(Target() / ".hidden"), "dot file");
    EXPECT_EQ(Read(Target() / "Archive/2026/r1.zymx"), "deep") << "subfolders are created";
    EXPECT_TRUE(fs::is_directory(Target() / "Updates"));
    EXPECT_EQ(Read(Target() / "keep.txt"), "unrelated");
    EXPECT_EQ(fs::last_write_time(Target() / "Hops.zymx"), stamp) << "backup rotation reads the modification times";
    EXPECT_EQ(Read(Source() / "Hops.zymx"), "new hops") << "the source stays";
    EXPECT_FALSE(HasTemporaryFiles(Target()));
}

TEST_F(VCopyFolderTest, AMissingFolderIsReportedAndNothingIsCopied) {
    Write(Source() / "Hops.zymx", "hops");
    const fs::path missing = base_ / "missing";
    const struct { fs::path from, to; } cases[] = {{missing, Target()}, {Source(), missing}};
    for (const auto& c : cases) {
        // A new collector for each case, so that the count of 1 holds for each call and not for
        // both together.
        ExpectReports reports;
        EXPECT_FALSE(VCopyFolder(Text(c.from), Text(c.to)));
        EXPECT_EQ(reports.Errors(), 1);
    }
    EXPECT_EQ(CountEntries(Target()), 0);
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(VCopyFolderTest, CopyingAFolderOntoItselfIsRefused) {
    Write(Source() / "Hops.zymx", "hops");
    ExpectReports reports;
    // The second path is the same folder spelled as source/./, so comparing the two texts would
    // not notice it.
    EXPECT_FALSE(VCopyFolder(Text(Source()), Text(Source() / "." / "")));
    EXPECT_EQ(reports.Errors(), 1);
    EXPECT_EQ(Read(Source() / "Hops.zymx"), "hops");
    EXPECT_EQ(CountEntries(Source()), 1);
}

TEST_F(VCopyFolderTest, ATargetInsideTheSourceIsNotCopiedIntoItself) {
    // The target lies below the source and already holds a report. The copy has to leave it out of
    // its walk, or it would meet its own output and make moved/moved.
    const fs::path inner = Source() / "moved";
    Write(Source() / "Hops.zymx", "hops");
    Write(inner / "Reports/old.htm", "report");

    EXPECT_TRUE(VCopyFolder(Text(Source()), Text(inner)));

    EXPECT_EQ(Read(inner / "Hops.zymx"), "hops");
    EXPECT_FALSE(fs::exists(inner / "moved"));
    EXPECT_EQ(CountEntries(inner), 3) << "Hops.zymx, Reports and Reports/old.htm";
}

TEST_F(VCopyFolderTest, AnUnreadableSourceFileIsReportedAndTheRestIsCopied) {
    Write(Source() / "Hops.zymx", "hops");
    Write(Source() / "sub/Yeast.zymx", "yeast");
    // A link to nowhere is unreadable for every user; permission bits would not stop a test run by
    // root.
    fs::create_symlink(base_ / "nowhere", Source() / "sub/broken.zymx");

    ExpectReports reports;
    EXPECT_FALSE(VCopyFolder(Text(Source()), Text(Target())));

    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_NE(reports.ErrorTexts()[0].find("sub/broken.zymx"), wxString::npos) << reports.ErrorTexts()[0];
    EXPECT_EQ(Read(Target() / "Hops.zymx"), "hops");
    EXPECT_EQ(Read(Target() / "sub/Yeast.zymx"), "yeast");
    EXPECT_FALSE(fs::exists(Target() / "sub/broken.zymx"));
    EXPECT_FALSE(HasTemporaryFiles(Target()));
}

TEST_F(VCopyFolderTest, LinkedFoldersAreFollowedButALoopIsReportedAndCopiedOnce) {
    Write(Source() / "Hops.zymx", "hops");
    Write(base_ / "elsewhere/Archive.zymx", "archive");
    fs::create_directory_symlink(base_ / "elsewhere", Source() / "linked");
    fs::create_directories(Source() / "sub");
    // Read from sub, ".." is the source folder itself, so following this link would never end. It
    // costs one error and leaves sub empty in the target, while the link without a loop is
    // followed and its file copied.
    fs::create_directory_symlink("..", Source() / "sub/loop");

    ExpectReports reports;
    EXPECT_FALSE(VCopyFolder(Text(Source()), Text(Target())));

    ASSERT_EQ(reports.Errors(), 1);
    const wxString& message = reports.ErrorTexts()[0];
    EXPECT_NE(message.find("sub/loop: Too many levels of symbolic links"), wxString::npos) << message;
    EXPECT_EQ(Read(Target() / "linked/Archive.zymx"), "archive");
    EXPECT_EQ(Read(Target() / "Hops.zymx"), "hops");
    EXPECT_EQ(CountEntries(Target() / "sub"), 0);
}

TEST_F(VCopyFolderTest, AReportOfManyProblemsListsTwentyAndCountsTheRest) {
    for (int i = 0; i < 23; ++i)
        fs::create_symlink(base_ / "nowhere", Source() / ("broken" + std::to_string(i)));

    ExpectReports reports;
    EXPECT_FALSE(VCopyFolder(Text(Source()), Text(Target())));

    ASSERT_EQ(reports.Errors(), 1);
    const wxString& message = reports.ErrorTexts()[0];
    // The twenty listed problems account for 20 line breaks and the rest of the message for 2, one
    // of them before the closing count. That count is 23 - 20 = 3.
    EXPECT_EQ(message.Freq('\n'), 2 + 20) << message;
    EXPECT_TRUE(message.EndsWith("\n... and 3 more")) << message;
}

TEST_F(VCopyFolderTest, ATargetInTheWayIsReportedAndKeptAsItWas) {
    Write(Source() / "Hops.zymx", "hops");
    Write(Source() / "Reports/a.htm", "a");
    Write(Source() / "Misc.zymx", "misc");
    // Write creates Hops.zymx as the parent folder of inside.txt, which gives the first clash; the
    // next line makes the opposite one.
    Write(Target() / "Hops.zymx/inside.txt", "a folder where a file should go");
    Write(Target() / "Reports", "a file where a folder should go");

    ExpectReports reports;
    EXPECT_FALSE(VCopyFolder(Text(Source()), Text(Target())));

    ASSERT_EQ(reports.Errors(), 1);
    const wxString& message = reports.ErrorTexts()[0];
    EXPECT_NE(message.find("Hops.zymx"), wxString::npos) << message;
    // The search is for the file below the blocked folder, so a message that named Reports alone
    // would not pass.
    EXPECT_NE(message.find("Reports/a.htm"), wxString::npos) << message;
    EXPECT_EQ(Read(Target() / "Hops.zymx/inside.txt"), "a folder where a file should go");
    EXPECT_EQ(Read(Target() / "Reports"), "a file where a folder should go");
    // The file without a clash still has to arrive, in whatever order the entries are visited.
    EXPECT_EQ(Read(Target() / "Misc.zymx"), "misc");
    EXPECT_FALSE(HasTemporaryFiles(Target()));
}
