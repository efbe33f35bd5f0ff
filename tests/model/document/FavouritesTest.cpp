/*
 * Checks the list of favourite ids as text, as a file in the data folder and as a list in memory.
 * ParseFavourites turns text into ids, and LoadSaveFavourites moves a list to or from the file,
 * saving when its flag is true and loading when it is false. The file helpers go round both, so
 * that the exact bytes can be written and compared.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include <wx/filename.h>

#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"
#include "Zymora2/document/ZYFavourites.h"

namespace {

class Favourites : public testing::Test {
protected:
    // The favourites file lies in the data folder, so the folder must exist before a test can
    // write there.
    void SetUp() override { ASSERT_TRUE(wxFileName::Mkdir(VPaths::DataFolder(), 0700, wxPATH_MKDIR_FULL)); }
};

void WriteFavouritesFile(const std::string& bytes) {
    std::ofstream out(std::string(FavouritesPath().fn_str()), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string FavouritesFile() {
    std::ifstream in(std::string(FavouritesPath().fn_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(Favourites, AFileWrittenByHandReadsEveryNumberInOrder) {
    // Commas and white space both separate, and empty pieces are skipped. A piece is read as far
    // as its digits go, so 12abc gives 12, while a piece without digits, such as x, gives 0.
    const struct {
        std::string text;
        std::vector<int> ids;
    } cases[] = {
        {"7372, 8890\n9057", {7372, 8890, 9057}},
        {"7372,8890,", {7372, 8890}},
        {"x", {0}},
        {"\t-5,,  12abc\n", {-5, 12}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFavourites(c.text), c.ids) << '"' << c.text << '"';
}

TEST_F(Favourites, TheFileHoldsDigitsAndCommasOnlyAndAMissingFileChangesNothing) {
    wxRemoveFile(FavouritesPath());
    std::vector<int> ids{1, 2};
    EXPECT_FALSE(LoadSaveFavourites(ids, false));
    EXPECT_EQ(ids, (std::vector<int>{1, 2})) << "no file: the caller keeps its list";

    ids = {7372, 8890};
    ASSERT_TRUE(LoadSaveFavourites(ids, true));
    EXPECT_EQ(FavouritesFile(), "7372,8890,");

    // An empty file differs from a missing one: loading succeeds and clears the list.
    WriteFavouritesFile("");
    ASSERT_TRUE(LoadSaveFavourites(ids, false));
    EXPECT_TRUE(ids.empty()) << "an empty file gives no favourites; the sidebar shows the defaults then";
    EXPECT_EQ(DefaultFavourites(), (std::vector<int>{7372, 8890, 8717, 8903}));
}

TEST_F(Favourites, AFavouriteIsHeldOnceAndAFailedWriteKeepsTheOldFile) {
    std::vector<int> ids{7372, 8890};
    // The result says whether the list changed: an id already held is refused, and so is 0.
    EXPECT_FALSE(AddFavourite(ids, 8890));
    EXPECT_TRUE(AddFavourite(ids, 9057));
    EXPECT_FALSE(AddFavourite(ids, 0));
    EXPECT_EQ(ids, (std::vector<int>{7372, 8890, 9057}));
    EXPECT_TRUE(RemoveFavourite(ids, 8890));
    EXPECT_FALSE(RemoveFavourite(ids, 8890));
    EXPECT_EQ(ids, (std::vector<int>{7372, 9057}));

    ASSERT_TRUE(LoadSaveFavourites(ids, true));
    // Makes the write fail as if the disk were full. The injector is taken out again after the
    // attempt, so later writes are not affected.
    VSafeFiles::SetFaultInjector([](const wxString&) { return ENOSPC; });
    std::vector<int> changed{1};
    EXPECT_FALSE(LoadSaveFavourites(changed, true));
    VSafeFiles::SetFaultInjector({});
    EXPECT_EQ(FavouritesFile(), "7372,9057,") << "the old file stays whole";
}
