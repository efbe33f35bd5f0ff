// A brewer spends an evening only looking: selects recipes with their report
// shown below the list, searches, opens a recipe and closes it with OK, saves
// an editor that holds no change, finds nothing for Save All to save, looks
// the recipe up in the Recipe Search view, then exits. No table file is
// written and no backup generation moves, but for the search form's own
// table, which keeps the last search typed.
#include <sys/stat.h>

#include <map>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/regex.h>

#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "gui/scenario/BrewersEvening.h"
#include "gui/scenario/SavedTables.h"

namespace {

// Each table file and backup of the data folder, by path: its inode and when
// it was last written (a save writes a new file and renames it over the old).
using FolderFiles = std::map<wxString, std::pair<ino_t, long long>>;

void AddFile(FolderFiles& files, const wxString& path) {
    struct stat status {};
    if (stat(path.fn_str(), &status) == 0)
        files[path] = {status.st_ino, status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec};
}

FolderFiles TablesAndBackups(const wxString& dataFolder) {
    FolderFiles files;
    wxArrayString found;
    wxDir::GetAllFiles(dataFolder, &found, "*.zymx", wxDIR_FILES);
    const wxString backups = wxFileName(dataFolder, "Backup").GetFullPath();
    if (wxDirExists(backups))
        wxDir::GetAllFiles(backups, &found);
    // The search form's table and its generations: search.zymx, search1.zymx...
    const wxRegEx searchForm("^search[0-9]*\\.zymx$");
    for (const wxString& path : found)
        if (!searchForm.Matches(wxFileName(path).GetFullName()))
            AddFile(files, path);
    return files;
}

}  // namespace

TEST_F(BrewersEvening, AnEveningOfOnlyLookingExitsWithoutWritingATable) {
    wxString looked;
    std::vector<long> rows;
    {
        SavedTables saved(DataFolder(), {TABLE_RECIPE});
        ASSERT_TRUE(saved.Loaded());
        rows = ShownTopRecipeRows(saved);
        looked = SmallBatchRecipe(saved);
    }
    ASSERT_GE(rows.size(), 2u) << "too few recipes at the top of the list";
    ASSERT_FALSE(looked.empty());
    const FolderFiles before = TablesAndBackups(DataFolder());
    ASSERT_FALSE(before.empty());

    // The preview below the list shows each selected recipe's report.
    ASSERT_TRUE(ClickRow("select", kRecipeList, rows[0]));
    ASSERT_TRUE(ClickRow("select", kRecipeList, rows[1]));
    ZyPressKeyAnywhere(WXK_DOWN);
    ASSERT_TRUE(FindRecipe(looked));
    ASSERT_TRUE(OpenRecipe(looked));
    ASSERT_TRUE(CommitEditor());

    ASSERT_TRUE(OpenRecipeWithKeys(looked));
    ZyPressKeyAnywhere('S', wxMOD_CONTROL);
    // Nothing changed, so Save All has nothing to save.
    bool offered = true;
    ASSERT_TRUE(MenuBarEntryEnabled("save all", CMD_AUTOSAVE_NOW, offered));
    EXPECT_FALSE(offered) << "Save All offers to save after an evening of only looking";
    if (offered) {
        ASSERT_TRUE(ChooseMenuBarEntry("save all", CMD_AUTOSAVE_NOW));
    }
    ASSERT_TRUE(CommitEditor());

    // The Recipe Search view notes where each recipe it walks stands.
    ASSERT_TRUE(ChooseMenuBarEntry("recipe search", CMD_VIEW_SEARCH));
    ASSERT_TRUE(TypeInto("recipe search", SEARCH_TEXT, looked));
    ASSERT_TRUE(WaitUntil(
        "recipe search", [&] { return Probe().FindRow(kRecipeList, looked) >= 0; },
        "the Recipe Search view lists no " + looked));

    bool asked = false;
    ASSERT_TRUE(ExitFromFileMenu(asked));
    EXPECT_FALSE(asked) << "the exit asked something after an evening of only looking";
    if (asked) {
        ASSERT_TRUE(AnswerMessage("exit"));
    }
    EXPECT_EQ(WaitForExit("exit"), 0);

    const FolderFiles after = TablesAndBackups(DataFolder());
    for (const auto& [path, version] : after) {
        const auto was = before.find(path);
        EXPECT_TRUE(was != before.end() && was->second == version) << path << " was written";
    }
    EXPECT_EQ(after.size(), before.size()) << "a backup generation came or went";
}
