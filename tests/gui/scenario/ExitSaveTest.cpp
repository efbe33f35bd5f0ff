// A brewer renames a recipe in a folder whose recipes take a while to write
// and ends the evening with File, Exit: the window stays up and answers while
// the recipes are written, takes no input meanwhile, and the program ends
// with the new name in the file.
#include <sys/stat.h>

#include <optional>
#include <vector>

#include <wx/regex.h>

#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "gui/scenario/BrewersEvening.h"
#include "gui/scenario/SavedTables.h"

namespace {

// The file as it stands: a save writes a new file and renames it over the old.
struct FileVersion {
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const FileVersion& other) const {
        return inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<FileVersion> VersionOf(const wxString& file) {
    struct stat status {};
    if (stat(file.fn_str(), &status) != 0)
        return std::nullopt;
    return FileVersion{status.st_ino, status.st_mtim};
}

class BrewersEveningExit : public BrewersEvening {
protected:
    // Recipes enough that writing them takes many steps.
    wxString GeneratedData() const override { return ManyRecipesData(); }
};

}  // namespace

TEST_F(BrewersEveningExit, TheWindowAnswersWhileTheRecipesAreWrittenAtExitAndTheFileHoldsTheEdit) {
    wxString name;
    {
        SavedTables before(DataFolder(), {TABLE_RECIPE});
        ASSERT_TRUE(before.Loaded());
        name = SmallBatchRecipe(before);
    }
    ASSERT_FALSE(name.empty());
    const wxString renamed = name.Left(40) + " Last Of The Evening";
    ASSERT_TRUE(FindRecipe(name));
    ASSERT_TRUE(OpenRecipeWithKeys(name));
    ASSERT_TRUE(TypeInto("rename", RECIPE_NAME, renamed));
    ASSERT_TRUE(CommitEditor());

    const wxString recipes = TableFile("Recipe");
    const std::optional<FileVersion> unsaved = VersionOf(recipes);
    ASSERT_TRUE(unsaved);
    ASSERT_TRUE(ChooseMenuBarEntry("exit", wxID_EXIT));

    // What the status line showed in answers that came before the file was
    // replaced: the window answered while the recipes were being written.
    const wxString closing = wxString::FromUTF8("Saving your changes before closing\u2026");
    const wxRegEx progress(wxString::FromUTF8("^Saving (.+\u2026 )?[0-9]+%$"));
    ASSERT_TRUE(progress.IsValid());
    std::vector<wxString> answeredWhileWriting;
    bool tookInput = false;
    ASSERT_TRUE(WaitUntil(
        "exit",
        [&] {
            const ZyProgramProbe::Control status = Probe().Window("statusline");
            const bool answered = status.found && (status.text == closing || progress.Matches(status.text));
            // Asked only once the answer is in: an answer before the new file is one given during the save.
            if (answered && VersionOf(recipes) == unsaved && !Program().Ended()) {
                answeredWhileWriting.push_back(status.text);
                tookInput = tookInput || status.enabled;
            }
            return Program().Ended();
        },
        "the program did not end", std::chrono::seconds(300)));
    EXPECT_EQ(Program().ExitStatus(), 0);
    EXPECT_FALSE(answeredWhileWriting.empty())
        << "the window gave no answer between the exit and the end of the recipes' write";
    EXPECT_FALSE(tookInput) << "the window took input while the recipes were written";

    SavedTables after(DataFolder(), {TABLE_RECIPE});
    ASSERT_TRUE(after.Loaded());
    EXPECT_TRUE(after.Named(TABLE_RECIPE, renamed).IsValid()) << "the renamed recipe is not in the file";
    EXPECT_FALSE(after.Named(TABLE_RECIPE, name).IsValid()) << "the file still holds the old name";
}
