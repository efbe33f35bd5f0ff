// Recipes leave and come back through files in the main window, driven as a
// brewer drives it: rows clicked, menus, the quick-access bar and keys.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <wx/filefn.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/ZYViewLists.h"
#include "Zymora2/shell/ZYFrame.h"
#include "support/PricedRecipe.h"
#include "support/RecipeBuilder.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"
#include "support/gui/EventPump.h"
#include "support/gui/MainWindowFixture.h"
#include "support/gui/UserInput.h"

namespace {

// The index counts from zero, so 2 picks the third entry. The open chooser is scripted with index
// 0 instead.
constexpr int kBeerXmlType = 2;  // the export chooser's third file type

// Binary mode keeps line ends as they are on disk. A file that cannot be opened yields an empty
// string, so a check that something is absent would pass on it; the tests therefore also look for
// text that must be present.
std::string ReadBytes(const wxString& path) {
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The figures a brewer reads off a recipe, as they are shown.
const int kShownFigures[] = {RECIPE_BATCH_SIZE, RECIPE_BOIL_SIZE, RECIPE_BOIL_TIME, RECIPE_EFFICIENCY, RECIPE_EST_OG,
                             RECIPE_EST_FG,     RECIPE_EST_COLOR, RECIPE_IBU,       RECIPE_EST_ABV};

wxString Shown(const KData& recipe, int field) {
    wxString text;
    recipe.FormatField(field, text, KFMT_UNITS);
    return text;
}

// Runs on a library holding two recipes built alike, "Lager" and "Pale". Input is handled through
// the event loop, so each step waits with ZyPumpUntil for its visible result before the next one
// relies on it.
class RecipeExchangeWindows : public MainWindowFixture {
protected:
    // The router flag is set before the base set-up runs, and the recipes are stored before
    // ShowMainWindow, so the window opens on a library that already holds them.
    void SetUp() override {
        programRouter_ = true;
        MainWindowFixture::SetUp();
        VSetOptionInt(OPT_CONFIRM_DELETE, 0);
        VView::SetClosePrompt(wxString(), false);

        // "Pale" with figures of odd digits: 7.594 gal before the boil shows as 7.59 gal.
        RecipeBuilder build(Db());
        KData recipes(&Db(), Db().GetTableList(TABLE_RECIPE));
        // pale_ is reassigned on each pass and ends on the last name, so "Pale" has to stay last
        // in this list.
        for (const char* name : {"Lager", "Pale"}) {
            KData recipe = build.BuildR1();
            recipe.SetText(RECIPE_NAME, name);
            recipes.InsertItem(0, recipe.GetId());
            pale_ = recipe;
        }
        // The field holds gallons times 128: 7.594 * 128 = 972.032 here, and 5.25 * 128 = 672 for
        // the batch size below.
        pale_.SetDouble(RECIPE_BOIL_SIZE, 7.594 * 128);
        // The linked equipment gets the same boil size, so the recipe and its equipment agree on
        // the odd figure.
        build.Linked(pale_, RECIPE_EQUIPMENT).SetDouble(EQUIP_BOIL_SIZE, 7.594 * 128);
        pale_.SetDouble(RECIPE_BATCH_SIZE, 5.25 * 128);
        ShowMainWindow();
        // The predicate assigns recipes_ on each try, so the member is set once the wait succeeds.
        // The view can exist before its rows do, hence the second wait.
        ASSERT_TRUE(ZyPumpUntil([&] { return (recipes_ = FindTableView(Db().GetTableList(TABLE_RECIPE))) != nullptr; }))
            << "the recipes show";
        ASSERT_TRUE(ZyPumpUntil([&] { return RowOf(recipes_, pale_) >= 0; }));
    }

    KDb& Db() { return document_->m_db; }
    VView* FindTableView(int listId) {
        return dynamic_cast<VView*>(document_->FindView(TABLE_RECIPE, listId, VFIND_TABLE));
    }
    VListCtrl* ListOf(VView* view) { return view->GetTablePanel()->GetList(); }
    // Hides the base class's RowOf, which is why that one is called by its qualified name. A null
    // view gives -1, the same as "no row" to callers testing for >= 0, so this can be polled
    // early.
    long RowOf(VView* view, const KData& record) {
        return view ? MainWindowFixture::RowOf(ListOf(view), record.GetId()) : -1;
    }
    // Clicks the recipe's row, the only one selected afterwards.
    void ClickRow(VView* view, const KData& record) {
        // A failing ASSERT in this helper returns from the helper alone; the calling test records
        // the failure and carries on.
        const long row = RowOf(view, record);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(ZyClickListRow(ListOf(view), row));
        ASSERT_TRUE(ZyPumpUntil([&] { return ListOf(view)->GetSelectedItemCount() == 1; }));
    }
    // Exports from the recipes view to a BeerXML file by the route given.
    wxString ExportTo(const std::function<void()>& route, const wxString& name) {
        const wxString path = TestSandboxDir() + name;
        // The scripted answer must be in place before the route opens the chooser, and it stays
        // until the wait below has ended.
        ScriptPrompts prompts;
        prompts.File(path, kBeerXmlType);
        route();
        // The wait ends as soon as the path exists, so each export in a test needs a file name of
        // its own. The path is returned even after a timeout, which is recorded as a failure.
        EXPECT_TRUE(ZyPumpUntil([&] { return wxFileExists(path); })) << "nothing written";
        return path;
    }

    VView* recipes_ = nullptr;
    KData pale_;
};

}  // namespace

TEST_F(RecipeExchangeWindows, ExportSelectedWritesTheClickedRecipeFromTheMenuAndTheQuickAccessBar) {
    const struct {
        const char* route;
        // The routes return void because ASSERT_TRUE contains a bare return and compiles only in
        // void functions.
        std::function<void()> send;
    } routes[] = {
        {"quick-access button", [&] { ASSERT_TRUE(ZyClickCommand(frame_, CMD_EXPORT_SELECTION)); }},
        {"File menu by its letters", [&] { ASSERT_TRUE(ZyChooseMenuByLetters(frame_, CMD_EXPORT_SELECTION)); }},
    };
    // Numbers the files selected1.xml and selected2.xml, so the second route cannot pass on the
    // file the first one wrote.
    int n = 0;
    for (const auto& route : routes) {
        SCOPED_TRACE(route.route);
        // Selecting again on each pass makes the second route independent of whatever selection
        // the first left behind.
        ClickRow(recipes_, pale_);
        const wxString written = ReadBytes(ExportTo(route.send, wxString::Format("selected%d.xml", ++n)));
        EXPECT_NE(written.find("<NAME>Pale</NAME>"), std::string::npos) << written;
        EXPECT_EQ(written.find("Lager"), std::string::npos) << "only the selected recipe";
        EXPECT_EQ(written.find('$'), std::string::npos) << written;
    }
}

// No row is clicked here: CMD_EXPORT_ITEM takes the whole list, where CMD_EXPORT_SELECTION takes
// the selected rows. Stout sits one level down, inside the folder.
TEST_F(RecipeExchangeWindows, ExportingTheListWritesTheRecipesOfItsFoldersAndNoFolder) {
    KData recipes(&Db(), Db().GetTableList(TABLE_RECIPE));
    KData ales(&Db(), NewRecipeFolder(&Db(), "Ales", recipes.GetId()));
    KData stout = RecipeBuilder(Db()).BuildR1();
    stout.SetText(RECIPE_NAME, "Stout");
    ales.AddItem(stout.GetId());
    // The folder was added straight to the records, so the views are told to update before its row
    // is awaited.
    document_->UpdateAllViews(nullptr);
    ASSERT_TRUE(ZyPumpUntil([&] { return RowOf(recipes_, ales) >= 0; })) << "the folder shows";

    const wxString written =
        ReadBytes(ExportTo([&] { ASSERT_TRUE(ZyClickCommand(frame_, CMD_EXPORT_ITEM)); }, "list.xml"));
    size_t records = 0;
    // The closing bracket in the pattern keeps "<RECIPES>" and "</RECIPE>" from matching. Stepping
    // one past each hit finds the next; Lager, Pale and Stout make three.
    for (size_t at = written.find("<RECIPE>"); at != wxString::npos; at = written.find("<RECIPE>", at + 1))
        ++records;
    EXPECT_EQ(records, 3u) << written;
    for (const char* name : {"<NAME>Lager</NAME>", "<NAME>Pale</NAME>", "<NAME>Stout</NAME>"})
        EXPECT_NE(written.find(name), wxString::npos) << name;
    EXPECT_EQ(written.find("Ales"), wxString::npos) << "no record of the folder";
    EXPECT_EQ(written.find('$'), wxString::npos) << "no template field left unfilled";
}

TEST_F(RecipeExchangeWindows, ACommandOnTheSelectionSaysSoWhenNothingIsSelected) {
    ClickRow(recipes_, pale_);
    // A second click with Control lets the row go.
    ASSERT_TRUE(ZyClickListRow(ListOf(recipes_), RowOf(recipes_, pale_), wxMOD_CONTROL));
    ASSERT_TRUE(ZyPumpUntil([&] { return ListOf(recipes_)->GetSelectedItemCount() == 0; }));
    // Counted before the key is pressed, so the last check can tell that nothing was deleted.
    const int before = KData(&Db(), Db().GetTableList(TABLE_RECIPE)).GetItemCount();
    ScriptPrompts prompts;
    // SetUp turned the delete confirmation off, so the message answered here is the notice about
    // the empty selection.
    prompts.Message(wxOK);
    ASSERT_TRUE(ZyPressKey(WXK_DELETE));
    ASSERT_TRUE(ZyPumpUntil([&] { return !prompts.Messages().empty(); }));
    EXPECT_EQ(prompts.Messages()[0].text, "No items are currently selected");
    EXPECT_EQ(KData(&Db(), Db().GetTableList(TABLE_RECIPE)).GetItemCount(), before);
}

TEST_F(RecipeExchangeWindows, AnExportedRecipeOpensAndComesIntoTheLibraryWithTheFiguresItShowed) {
    ClickRow(recipes_, pale_);
    const wxString path =
        ExportTo([&] { ASSERT_TRUE(ZyClickCommand(frame_, CMD_EXPORT_SELECTION)); }, "round-trip.xml");

    VView* file = nullptr;
    {
        // Read clean: no message about the file.
        ScriptPrompts prompts;
        prompts.File(path, 0);
        ASSERT_TRUE(ZyClickCommand(frame_, CMD_OPEN_FILE));
        // The recipes view may still be active on the first tries. A non-empty location tells the
        // file's view from it, so an active view alone does not end the wait.
        ASSERT_TRUE(ZyPumpUntil([&] {
            file = frame_->GetActiveView();
            return file && !file->GetLocation().empty();
        })) << "the file shows no view";
    }
    ASSERT_EQ(ListOf(file)->GetItemCount(), 1) << "one recipe, no placeholder";
    const KData opened(&Db(), ListOf(file)->GetRecordId(0));
    EXPECT_EQ(opened.GetText(RECIPE_NAME), "Pale");
    EXPECT_NE(file->GetTablePanel()->GetTitle()->GetCaption().find("copy and paste"), wxString::npos)
        << "the view says how its records come into the library";

    // Copied from the file, pasted into the recipes.
    ASSERT_TRUE(ZyClickListRow(ListOf(file), 0));
    ASSERT_TRUE(ZyPressKey('C', wxMOD_CONTROL));
    // The table's id doubles as the command that brings its view forward. The paste key must wait
    // until that view is active, or it would go to the file's view.
    ASSERT_TRUE(ZyClickCommand(frame_, TABLE_RECIPE));
    ASSERT_TRUE(ZyPumpUntil([&] { return frame_->GetActiveView() == recipes_; }));
    KData recipes(&Db(), Db().GetTableList(TABLE_RECIPE));
    const int before = recipes.GetItemCount();
    ClickRow(recipes_, pale_);
    ASSERT_TRUE(ZyPressKey('V', wxMOD_CONTROL));
    ASSERT_TRUE(ZyPumpUntil([&] { return recipes.GetItemCount() == before + 1; })) << "nothing pasted";
    KData pasted;
    // Both recipes are now named "Pale", so the original is ruled out by its id. Without a match,
    // pasted stays invalid and the assertion after the loop stops the test.
    for (int id : recipes.GetItemIds())
        if (id != pale_.GetId() && KData(&Db(), id).GetText(RECIPE_NAME) == "Pale")
            pasted = KData(&Db(), id);
    ASSERT_TRUE(pasted.IsValid());
    for (const int field : kShownFigures) {
        // Names the field's id in a failure, since the compared texts alone do not tell which
        // figure differs.
        SCOPED_TRACE(field);
        EXPECT_EQ(Shown(pasted, field), Shown(pale_, field));
    }
}

TEST_F(RecipeExchangeWindows, ControlSSavesTheRecordInItsEditorAndExportsTheList) {
    {
        // The block ends this script before the editor is opened, so the cancelled chooser belongs
        // to the list's Ctrl+S alone.
        ScriptPrompts prompts;
        prompts.File(wxString());  // cancelled
        ClickRow(recipes_, pale_);
        ASSERT_TRUE(ZyPressKey('S', wxMOD_CONTROL));
        ASSERT_TRUE(ZyPumpUntil([&] { return !prompts.Files().empty(); })) << "no export chooser";
    }
    ASSERT_TRUE(ZyDoubleClickListRow(ListOf(recipes_), RowOf(recipes_, pale_)));
    VView* editor = nullptr;
    ASSERT_TRUE(ZyPumpUntil([&] {
        editor = dynamic_cast<VView*>(document_->FindView(TABLE_RECIPE, pale_.GetId(), VFIND_RECORD));
        return editor != nullptr;
    }));
    // The editor's controls carry their field's id as window id, so the name box is found by
    // RECIPE_NAME.
    wxWindow* name = editor->FindWindow(RECIPE_NAME);
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(ZyClick(name));
    // Selects the old name so that typing replaces it; otherwise the text would be inserted into
    // "Pale" and never equal "Pale Two".
    ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
    ASSERT_TRUE(ZyType("Pale Two"));
    ASSERT_TRUE(ZyPressKey('S', wxMOD_CONTROL));
    // pale_ reads the stored record, so the new name appears here once the editor's copy has been
    // saved.
    EXPECT_TRUE(ZyPumpUntil([&] { return pale_.GetText(RECIPE_NAME) == "Pale Two"; })) << "not saved";
    EXPECT_NE(document_->FindView(TABLE_RECIPE, pale_.GetId(), VFIND_RECORD), nullptr) << "saving keeps it open";
}

// Every amount and price makes the trip within the program: the file read
// back in a view of its own holds the items, yeast packages and costs the
// recipe had, and the export offered the recipe's name outside the data
// folder. The trip to a program on another computer is the scenario suite's.
TEST_F(RecipeExchangeWindows, AnExportedRecipeComesBackWithItsAmountsPackagesAndCosts) {
    KData priced = BuildPricedRecipe(Db());
    priced.SetText(RECIPE_NAME, "Priced Bitter");
    KData recipes(&Db(), Db().GetTableList(TABLE_RECIPE));
    recipes.InsertItem(0, priced.GetId());
    document_->UpdateAllViews(nullptr);
    ASSERT_TRUE(ZyPumpUntil([&] { return RowOf(recipes_, priced) >= 0; })) << "the recipe shows";
    // Taken before the export, as the reference for the lines read back from the file.
    const std::vector<wxString> sent = PricedItemLines(priced);

    ClickRow(recipes_, priced);
    const wxString path = TestSandboxDir() + "priced.xml";
    {
        // The script is kept in this scope rather than using ExportTo, because the name and folder
        // the chooser was offered are examined afterwards.
        ScriptPrompts prompts;
        prompts.File(path, kBeerXmlType);
        ASSERT_TRUE(ZyChooseMenuByLetters(frame_, CMD_EXPORT_SELECTION));
        ASSERT_TRUE(ZyPumpUntil([&] { return wxFileExists(path); })) << "nothing written";
        ASSERT_EQ(prompts.Files().size(), 1u);
        EXPECT_EQ(prompts.Files()[0].name, "Priced Bitter");
        EXPECT_FALSE(prompts.Files()[0].folder.StartsWith(VPaths::DataFolder())) << prompts.Files()[0].folder;
    }

    VView* file = nullptr;
    {
        ScriptPrompts prompts;
        prompts.File(path, 0);
        ASSERT_TRUE(ZyChooseMenuByLetters(frame_, CMD_OPEN_FILE));
        ASSERT_TRUE(ZyPumpUntil([&] {
            file = frame_->GetActiveView();
            return file && !file->GetLocation().empty();
        })) << "the file shows no view";
        // The streamed Messages()[0] is evaluated only when the expectation fails, and then the
        // list has at least one entry.
        EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages()[0].text;
    }
    ASSERT_EQ(ListOf(file)->GetItemCount(), 1);
    const KData opened(&Db(), ListOf(file)->GetRecordId(0));
    EXPECT_EQ(opened.GetText(RECIPE_NAME), "Priced Bitter");
    // Comparing the vectors checks the number of lines and their order as well as their text.
    EXPECT_EQ(PricedItemLines(opened), sent);
}
