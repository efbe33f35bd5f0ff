/*
 * Checks how VTempFiles::CreateExclusive finds a free name and creates the file under it. A name
 * is made of the prefix, a number from the random source and the suffix. ScriptedRandom replaces
 * that process-wide source, so the names tried are known in advance.
 */
#include <gtest/gtest.h>

#include <deque>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include "VLib/core/services/VClock.h"
#include "VLib/core/store/VTempFiles.h"
#include "support/TestSandbox.h"

namespace {

// The random source answers the numbers given, in order.
class ScriptedRandom {
public:
    // The source captures this, so it may be called only while the object lives; the destructor
    // therefore resets it. When the script has run out, each further call answers 99.
    explicit ScriptedRandom(std::deque<unsigned> numbers) : numbers_(std::move(numbers)) {
        VClock::SetRandomSource([this] {
            const unsigned next = numbers_.empty() ? 99u : numbers_.front();
            if (!numbers_.empty())
                numbers_.pop_front();
            return next;
        });
    }
    ~ScriptedRandom() { VClock::SetRandomSource({}); }

private:
    std::deque<unsigned> numbers_;
};

class TempFiles : public testing::Test {
protected:
    void SetUp() override {
        folder = TestSandboxDir() + "/tempfiles";
        ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    }
    void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    static wxString Read(const wxString& path) {
        wxString text;
        wxFFile file(path);
        file.ReadAll(&text);
        return text;
    }

    wxString folder;
};

TEST_F(TempFiles, ATakenNameOrALinkIsPassedOverAndNothingExistingIsTouched) {
    const wxString taken = folder + "/zyxtmpx_1";
    wxFFile(taken, "w").Write("the user's");
    const wxString target = folder + "/target";
    wxFFile(target, "w").Write("kept");
    // Opening this name for writing in the ordinary way would follow the link and empty the
    // target, so a link has to count as taken.
    ASSERT_EQ(::symlink(target.fn_str(), (folder + "/zyxtmpx_2").fn_str()), 0);

    // 1 meets the user's file and 2 the link, so the third number gives the name.
    ScriptedRandom random({1, 2, 3});
    wxString path;
    wxString error;
    ASSERT_TRUE(VTempFiles::CreateExclusive(folder, "zyxtmpx_", wxString(), path, error)) << error;
    EXPECT_EQ(path, folder + "/zyxtmpx_3");
    EXPECT_EQ(Read(taken), "the user's");
    EXPECT_EQ(Read(target), "kept");
    struct stat info {};
    ASSERT_EQ(::stat(path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the user's alone";
    EXPECT_EQ(info.st_size, 0);

    VTempFiles::Discard(path);
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(wxFileExists(folder + "/zyxtmpx_3"));
}

TEST_F(TempFiles, AFolderThatCannotTakeTheFileGivesTheReason) {
    wxString path = "left";
    wxString error;
    EXPECT_FALSE(VTempFiles::CreateExclusive(folder + "/missing/", "zyxtmp_", ".htm", path, error));
    EXPECT_TRUE(path.empty());
    // A star stands for the number, and the folder's final slash is not doubled.
    EXPECT_TRUE(error.StartsWith(folder + "/missing/zyxtmp_*.htm: ")) << error;
    EXPECT_TRUE(error.Contains("No such file")) << error;
}

}  // namespace
