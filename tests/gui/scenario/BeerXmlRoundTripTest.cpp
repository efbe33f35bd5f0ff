// A brewer sends a recipe away as BeerXML and brings the file back into the
// library, of the same program or of one on another computer: the copy shows
// the figures, amounts and costs the original showed.
#include <iostream>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "VLib/VLib.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "datagen/AppDatabase.h"
#include "gui/scenario/BrewersEvening.h"
#include "gui/scenario/SavedTables.h"
#include "support/PricedRecipe.h"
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

// A recipe of every ingredient kind, yeasts in packages and every item at a
// price, sent away from one computer and opened on another, whose program
// starts without a data folder: each item comes back with its amount,
// packages and cost.
class PricedRecipeExchange : public BrewersEvening {
protected:
    static constexpr const char* kName = "Priced Bitter";

    // The first program's data folder holds the priced recipe alone.
    void SetUp() override {
        ASSERT_TRUE(wxFileName::Mkdir(GeneratedData(), 0700, wxPATH_MKDIR_FULL));
        // The schemas take their field names from the resources.
        VLib::Init("Zymora2");
        AppDatabase app;
        KData recipe = BuildPricedRecipe(app.Db());
        recipe.SetText(RECIPE_NAME, kName);
        KData recipes = app.Table(TABLE_RECIPE);
        recipes.AddItem(recipe.GetId());
        sent_ = PricedItemLines(recipe);
        ASSERT_TRUE(SaveTable(recipes, GeneratedData()));
        BrewersEvening::SetUp();
    }
    wxString GeneratedData() const override { return TestSandboxDir() + "priced-data/"; }

    std::vector<wxString> sent_;
};

TEST_F(PricedRecipeExchange, ARecipeOpenedInAFreshDataFolderHasItsAmountsPackagesAndCosts) {
    const wxString path = TestSandboxDir() + "priced.xml";
    ASSERT_TRUE(FindRecipe(kName));
    ASSERT_TRUE(ClickRow("export", kRecipeList, Probe().FindRow(kRecipeList, kName)));
    ASSERT_TRUE(ChooseMenuBarEntry("export", CMD_EXPORT_SELECTION));
    ASSERT_TRUE(SaveInFileDialog("export", path, "BeerXML"));
    ASSERT_TRUE(WaitUntil(
        "export", [&] { return Written(path); }, "no BeerXML file " + path + " was written"));

    ASSERT_TRUE(StartAnotherProgram(HomeData::None));
    ASSERT_TRUE(CloseStartPage());
    ASSERT_EQ(Probe().RowCount(kRecipeList), 0) << "the new data folder holds recipes";
    ASSERT_TRUE(ChooseMenuBarEntry("open file", CMD_OPEN_FILE));
    ASSERT_TRUE(OpenInFileDialog("open file", path));
    ASSERT_TRUE(WaitUntil(
        "open file", [&] { return Probe().RowCount(kRecipeList) == 1 && RowNames(kRecipeList)[0] == kName; },
        wxString("the file's view does not show the recipe ") + kName + " alone"));
    EXPECT_FALSE(DialogShown()) << "a message came with the file";

    // Brought into the new library and saved there, where its items are read.
    ASSERT_TRUE(ClickRow("bring in", kRecipeList, 0));
    ZyPressKeyAnywhere('C', wxMOD_CONTROL);
    ASSERT_TRUE(ClickCommand("bring in", CMD_BACK));
    ASSERT_TRUE(WaitUntil(
        "bring in", [&] { return Probe().RowCount(kRecipeList) == 0; }, "the empty Recipes list is not shown"));
    ASSERT_TRUE(ClickControl("bring in", kRecipeList));
    ZyPressKeyAnywhere('V', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil(
        "bring in", [&] { return Probe().RowCount(kRecipeList) == 1; }, "nothing was pasted"));
    ASSERT_TRUE(SaveAllChanges());
    SavedTables saved(DataFolder(), {TABLE_RECIPE});
    ASSERT_TRUE(saved.Loaded());
    const KData received = saved.Named(TABLE_RECIPE, kName);
    ASSERT_TRUE(received.IsValid());
    EXPECT_EQ(PricedItemLines(received), sent_);
    std::cout << "items of " << kName << ":";
    for (const wxString& line : sent_)
        std::cout << " " << line << ";";
    std::cout << std::endl;
}
