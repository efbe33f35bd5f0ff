// A brewer sends a recipe away as BeerXML and brings the file back into the
// library: the copy shows the figures the original showed.
#include <iostream>

#include <wx/ffile.h>
#include <wx/filefn.h>

#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "gui/scenario/BrewersEvening.h"
#include "gui/scenario/SavedTables.h"
#include "support/TestSandbox.h"

namespace {

// The figures a brewer compares, as the recipe editor shows them.
const int kFigures[] = {RECIPE_EST_OG,  RECIPE_EST_FG,     RECIPE_IBU,      RECIPE_EST_COLOR,
                        RECIPE_EST_ABV, RECIPE_BATCH_SIZE, RECIPE_BOIL_SIZE};

// Whether the export is whole: the writer closes the recipes' list last.
bool Written(const wxString& path) {
    if (!wxFileExists(path))
        return false;
    wxFFile file(path, "r");
    wxString text;
    return file.IsOpened() && file.ReadAll(&text) && text.Contains("</RECIPES>");
}

}  // namespace

class BrewersEveningExchange : public BrewersEvening {
protected:
    // Opens the recipe of that row with the keys, reads its figures off the
    // editor and closes it with OK.
    std::vector<wxString> FiguresOfRow(long row, const wxString& name) {
        std::vector<wxString> shown;
        if (!OpenRowWithKeys(row, name))
            return shown;
        for (const int figure : kFigures)
            shown.push_back(Shown(figure));
        if (!CommitEditor())
            shown.clear();
        return shown;
    }
};

TEST_F(BrewersEveningExchange, ARecipeExportedToBeerXmlComesBackWithTheFiguresItShowed) {
    SavedTables saved(DataFolder(), {TABLE_RECIPE});
    ASSERT_TRUE(saved.Loaded());
    const std::vector<long> rows = ShownTopRecipeRows(saved);
    ASSERT_GE(rows.size(), 2u);
    const long row = rows[1];
    const wxString name = RowNames(kRecipeList)[static_cast<size_t>(row)];
    const std::vector<wxString> original = FiguresOfRow(row, name);
    ASSERT_FALSE(original.empty());
    for (size_t figure = 0; figure < original.size(); ++figure)
        ASSERT_FALSE(original[figure].empty()) << "the editor shows no figure " << kFigures[figure];
    const wxString path = TestSandboxDir() + "exported-recipe.xml";

    ASSERT_TRUE(ClickRow("export", kRecipeList, row));
    ASSERT_TRUE(ChooseMenuBarEntry("export", CMD_EXPORT_SELECTION));
    ASSERT_TRUE(SaveInFileDialog("export", path, "BeerXML"));
    ASSERT_TRUE(WaitUntil(
        "export", [&] { return Written(path); }, "no BeerXML file " + path + " was written"));

    ASSERT_TRUE(ChooseMenuBarEntry("open file", CMD_OPEN_FILE));
    ASSERT_TRUE(OpenInFileDialog("open file", path));
    // The file's view shows its one recipe; a message about the file would
    // come before it.
    ASSERT_TRUE(WaitUntil(
        "open file", [&] { return Probe().RowCount(kRecipeList) == 1 && RowNames(kRecipeList)[0] == name; },
        "the file's view does not show the recipe " + name + " alone"));
    EXPECT_FALSE(DialogShown()) << "a message came with the file";

    // Copied from the file's view, which took the Recipes view's place, and
    // pasted into the library.
    ASSERT_TRUE(ClickRow("bring in", kRecipeList, 0));
    ZyPressKeyAnywhere('C', wxMOD_CONTROL);
    ASSERT_TRUE(ClickCommand("bring in", CMD_BACK));
    ASSERT_TRUE(WaitUntil(
        "bring in", [&] { return Probe().RowCount(kRecipeList) > 1 && Probe().FindRow(kRecipeList, name) == row; },
        "the Recipes list is not shown"));
    const std::vector<wxString> listed = RowNames(kRecipeList);
    ASSERT_TRUE(ClickRow("bring in", kRecipeList, row));
    const long count = Probe().RowCount(kRecipeList);
    ZyPressKeyAnywhere('V', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil(
        "bring in", [&] { return Probe().RowCount(kRecipeList) == count + 1; }, "nothing was pasted"));
    // The copy is the row that was not there before.
    const std::vector<wxString> after = RowNames(kRecipeList);
    long copy = 0;
    while (copy < static_cast<long>(listed.size()) &&
           after[static_cast<size_t>(copy)] == listed[static_cast<size_t>(copy)])
        ++copy;
    ASSERT_EQ(after[static_cast<size_t>(copy)], name);

    const std::vector<wxString> copied = FiguresOfRow(copy, name);
    ASSERT_EQ(copied.size(), original.size());
    std::cout << "figures of " << name << ":";
    for (size_t figure = 0; figure < original.size(); ++figure) {
        EXPECT_EQ(copied[figure], original[figure]) << "figure " << kFigures[figure];
        std::cout << " " << original[figure];
    }
    std::cout << std::endl;
}
