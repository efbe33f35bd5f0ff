// A command a brewer sees enabled does its work: help opens the page of the
// view shown, Choose Columns chooses the columns of the list shown, the
// preview pane's commands change the pane, and what would act on a view
// shows disabled while none is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include <wx/listbox.h>
#include <wx/menu.h>

#include "VLib/core/data/VListColumns.h"
#include "VLib/core/resources/VHelp.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/gui/boxes/VFieldChooser.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/resources/VBrowser.h"
#include "VLib/gui/resources/VHelpWindow.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "support/RouteCommand.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecipesWindowFixture.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"

namespace {

// The window id by which the ingredient column test finds the book inside the editor's record
// panel; the ingredient list is then looked up within that book.
constexpr int kEditorBook = 8029;

// Extends the recipes window with a recording browser launcher and with helpers that click
// commands and read back what they changed. The enabled state of a command is only read after
// UpdateCommands has run, and a help page only after CloseHelpWindow, since both would otherwise
// show what an earlier step left behind.
class ShownCommands : public RecipesWindowFixture {
protected:
    void SetUp() override {
        RecipesWindowFixture::SetUp();
        // The replacement starts no browser: it records the url and reports success, so HelpOf can
        // tell a page sent to the browser from one shown in the help window.
        previousLauncher_ = VSetBrowserLauncher([this](const wxString& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The recording launcher captures this fixture, so it has to be taken out before the
        // fixture goes; a later call would otherwise write to a destroyed opened_.
        VSetBrowserLauncher(previousLauncher_);
        RecipesWindowFixture::TearDown();
    }

    // The idle time's update pass over the window, its ribbon and its menus.
    void UpdateCommands() {
        frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        // Menus are not child windows, so the recursive pass over the window tree does not stand
        // in for updating each top menu here. Without a menu bar the loop does not run.
        wxMenuBar* bar = frame_->GetMenuBar();
        for (size_t menu = 0; bar && menu < bar->GetMenuCount(); ++menu)
            bar->GetMenu(menu)->UpdateUI(frame_);
        ZyRunPendingEvents();
    }

    bool MenuItemEnabled(int id) {
        wxMenuBar* bar = frame_->GetMenuBar();
        // The item is looked up first because wxMenuBar asserts when asked about an id it does not
        // hold. A command without a menu item therefore counts as not enabled.
        return bar && bar->FindItem(id) && bar->IsEnabled(id);
    }

    // The view's own title bar button of the command.
    static VButton* TitleButton(wxWindow* within, int id) {
        // Searches depth first: each child is tested before its own children, and the first match
        // ends the search. A control with the same id that is not a VButton is passed over, but
        // its children are still searched. Null means no such button at any depth.
        for (wxWindow* child : within->GetChildren()) {
            if (auto* button = dynamic_cast<VButton*>(child); button && button->GetId() == id)
                return button;
            if (VButton* found = TitleButton(child, id))
                return found;
        }
        return nullptr;
    }

    // Shows the view the command opens in the current tab.
    VView* Open(int commandId) {
        // A fatal assertion cannot be used in a function that returns a value, so a refused
        // command is only recorded and the view active at that moment is returned. Callers check
        // the pointer themselves.
        EXPECT_TRUE(ZyRouteCommand(*document_, commandId, frame_, &Db())) << commandId;
        ZyRunPendingEvents();
        return frame_->GetActiveView();
    }

    // Clicks the view's help button; the page the help window shows.
    wxString HelpOf(VView* view) {
        // The update pass comes before the click so that the button is in the state a brewer would
        // see. Failures come back as text instead of a page, so the caller's comparison with
        // PageOf prints what went wrong.
        UpdateCommands();
        VButton* help = view ? TitleButton(view, CMD_HELP) : nullptr;
        if (!help)
            return "no help button";
        // A help window left from the previous view would satisfy the wait below at once and hand
        // back its old page.
        CloseHelpWindow();
        if (!ZyClick(help) || !ZyWaitFor("the help page opened", [] { return !VHelpWindowPage().empty(); }))
            return "nothing opened";
        // opened_ is not emptied between calls, so a url recorded earlier in the same test is
        // reported here as well.
        if (!opened_.empty())
            return "the browser was sent to " + opened_.back();
        return VHelpWindowPage();
    }

    static void CloseHelpWindow() {
        // Destroying a top level window only schedules its deletion, hence the event run that
        // follows before the caller goes on.
        if (wxFrame* help = VOpenHelpWindow())
            help->Destroy();
        ZyRunPendingEvents();
    }

    static wxString PageOf(const wxString& topic) {
        // Nothing is put between the parts, so the resources folder has to end with its separator:
        // "calendar" gives that folder followed by "help/calendar.htm".
        return "file://" + VPaths::ResourcesFolder() + "help/" + topic + ".htm";
    }

    // Keeps the box's order, so an index into the result is also the row's index in the box; the
    // tests select rows that way.
    static std::vector<wxString> Rows(wxListBox* box) {
        std::vector<wxString> rows;
        for (unsigned row = 0; row < box->GetCount(); ++row)
            rows.push_back(box->GetString(row));
        return rows;
    }

    // The recipe list's column chooser opened through its command; `inside`
    // runs in it and ends it.
    void ChooseRecipeColumns(const std::function<void(VFieldChooser&)>& inside) {
        // The command acts on the view shown, so the recipe list must be the active one. A failure
        // here leaves only this helper; the caller carries on without `inside` having run.
        ASSERT_EQ(frame_->GetActiveView(), recipes_);
        // The click does not return until the dialog ends, which is why the work inside it is
        // passed along as a second callback. The cast to a reference throws if some other dialog
        // appears.
        EXPECT_TRUE(ZyDriveNextModal([&] { ASSERT_TRUE(ZyClickCommand(frame_, CMD_CHOOSE_COLUMNS)); },
                                     [&](wxDialog& dialog) { inside(dynamic_cast<VFieldChooser&>(dialog)); }));
        ZyRunPendingEvents();
    }

    // What the chooser's two lists show, all rows.
    std::vector<wxString> RecipeColumnChoices(const char* screenshot) {
        std::vector<wxString> shown;
        ChooseRecipeColumns([&](VFieldChooser& chooser) {
            shown = Rows(chooser.GetAvailableList());
            // The screenshot shows the gravities.
            const auto og =
                std::find_if(shown.begin(), shown.end(), [](const wxString& row) { return row.StartsWith("OG ("); });
            // Starts the visible part two rows above the first match: with "OG (" at row 40 the
            // list scrolls to row 38.
            if (og != shown.end())
                chooser.GetAvailableList()->SetFirstItem(static_cast<int>(og - shown.begin()) - 2);
            ZySaveScreenshot(&chooser, screenshot);
            // A field sits in one list or the other, so both are joined, the available ones first.
            // Cancel then leaves the recipe list's columns as they were.
            const std::vector<wxString> chosen = Rows(chooser.GetChosenList());
            shown.insert(shown.end(), chosen.begin(), chosen.end());
            ASSERT_TRUE(ZyClick(chooser.FindWindow(wxID_CANCEL)));
        });
        return shown;
    }

    static bool Has(const std::vector<wxString>& rows, const wxString& row) {
        // Matches the whole caption with its case, so "OG" is not found in a row that reads "OG
        // (SG)".
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }

    std::vector<wxString> opened_;
    VBrowserLauncher previousLauncher_;
};

}  // namespace

TEST_F(ShownCommands, EveryViewKindHasAHelpPage) {
    std::vector<int> kinds = {7372, 7391, 7403, 7406, 7421, 7423, 7426, 7428, 7430, 7434, 7448, 7478, 7482, 7488, 8717,
                              8890, 8903, 9057, CMD_VIEW_CALENDAR, CMD_VIEW_REPORT, CMD_VIEW_CLOUD_RECIPE,
                              // the recipe editor's topic
                              CMD_NEW_RECIPE};
    // The tools come from their own array, so an id added there is checked without touching the
    // list above.
    kinds.insert(kinds.end(), std::begin(kToolCommandIds), std::end(kToolCommandIds));
    for (int kind : kinds) {
        wxString page;
        EXPECT_TRUE(VHasHelpTopic(kind)) << kind;
        // The page is filled in by the call and printed on failure. Both checks are non-fatal, so
        // one missing page does not hide the others.
        EXPECT_TRUE(VFindHelpPage(VPaths::ResourcesFolder(), VHelpTopicOf(kind), page)) << kind << ": " << page;
    }
}

TEST_F(ShownCommands, TheHelpButtonOfEachViewKindOpensItsOwnPage) {
    struct Case {
        int command;
        const char* topic;
    };
    const Case cases[] = {
        {TABLE_RECIPE, "recipes"},        {TABLE_HOPS, "ingredients"},
        {TABLE_STYLE, "profiles"},        {TABLE_SHOP, "stock"},
        {CMD_VIEW_CALENDAR, "calendar"},  {TOOL_INFUSION, "tools"},
        {TOOL_TEMPERATURE, "converters"}, {TABLE_ARCHIVE, "archive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        VView* view = Open(c.command);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(HelpOf(view), PageOf(c.topic));
    }

    // The loop ends with the archive shown. Going back must bring up the very view the fixture
    // holds in recipes_, not a second one.
    ASSERT_EQ(Open(TABLE_RECIPE), recipes_);
    const KData recipe = AddRecipe("Help Ale");
    VView* editor = OpenEditor(recipe);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(HelpOf(editor), PageOf("recipe-editor"));
    // The help window is a window of its own that the manager may map over
    // the main window at any moment: the screenshot shows the editor alone.
    CloseHelpWindow();
    ZySaveScreenshot(frame_, "recipe-editor-help");
}

TEST_F(ShownCommands, WithNoViewOpenWhatActsOnAViewShowsDisabledAndHelpOpensTheContents) {
    ASSERT_TRUE(ZyClickCommand(frame_, CMD_CLOSE_ALL_VIEWS));
    ASSERT_TRUE(ZyWaitFor("every view closed", [this] { return frame_->GetActiveView() == nullptr; }));
    // Without this pass the menu and the ribbon could still show the states they had while a view
    // was open.
    UpdateCommands();
    ZySaveScreenshot(frame_, "no-view");
    for (int id :
         {CMD_PRINT, CMD_EXPORT_ITEM, CMD_EXPORT_SELECTION, CMD_PRINT_REPORT, CMD_SAVE_LIST_REPORT, CMD_SELECT_ALL,
          CMD_TOGGLE_PREVIEW_PANE, CMD_SPLIT_VERTICAL, CMD_SPLIT_HORIZONTAL, CMD_CHOOSE_COLUMNS}) {
        EXPECT_FALSE(MenuItemEnabled(id)) << id;
        // Not every command needs a ribbon button; one without is checked in the menu alone.
        if (VButton* button = TitleButton(frame_->GetRibbonPanel(), id)) {
            EXPECT_FALSE(button->IsEnabled()) << id << "'s button";
        }
    }
    // Guards against a menu bar that is simply disabled throughout, which would also pass the loop
    // above.
    EXPECT_TRUE(MenuItemEnabled(CMD_HELP));
    CloseHelpWindow();
    ASSERT_TRUE(ZyClickCommand(frame_, CMD_HELP));
    ASSERT_TRUE(ZyWaitFor("the help contents opened", [] { return !VHelpWindowPage().empty(); }));
    EXPECT_EQ(VHelpWindowPage(), PageOf("index"));
}

// The preview pane's commands show enabled, in the View menu and on the
// ribbon alike, exactly where they change the pane: Hide while it shows,
// Beside and Below where it is not, Set Default Report while it offers a
// report. A recipe's report view has no pane: all four show disabled there.
TEST_F(ShownCommands, ThePreviewPanesCommandsShowEnabledWhereTheyChangeThePane) {
    // The expected state of the four commands after one step; the step's text names it in a
    // failure.
    struct Shown {
        const char* step;
        bool hide, beside, below, defaultReport;
    };
    const auto expect = [this](const Shown& shown) {
        UpdateCommands();
        const std::pair<int, bool> states[] = {{CMD_TOGGLE_PREVIEW_PANE, shown.hide},
                                               {CMD_SPLIT_VERTICAL, shown.beside},
                                               {CMD_SPLIT_HORIZONTAL, shown.below},
                                               {CMD_SET_DEFAULT_REPORT, shown.defaultReport}};
        for (const auto& [id, enabled] : states) {
            EXPECT_EQ(MenuItemEnabled(id), enabled) << shown.step << ", command " << id;
            if (VButton* button = TitleButton(frame_->GetRibbonPanel(), id)) {
                EXPECT_EQ(button->IsEnabled(), enabled) << shown.step << ", command " << id << "'s button";
            }
        }
    };
    SelectRecipe(AddRecipe("Pane Ale"));
    // The steps build on each other. With the pane below, Below is the only command off; after
    // Beside is clicked the two swap; hiding the pane turns both placements on and turns Hide and
    // the default report off.
    expect({"the pane below the list", true, true, false, true});
    ASSERT_TRUE(ZyClickCommand(frame_, CMD_SPLIT_VERTICAL));
    expect({"the pane beside the list", true, false, true, true});
    ASSERT_TRUE(ZyClickCommand(frame_, CMD_TOGGLE_PREVIEW_PANE));
    expect({"the pane hidden", false, true, true, false});
    ASSERT_TRUE(ZyClickCommand(frame_, CMD_RECIPE_REPORT_VIEW));
    ASSERT_TRUE(ZyWaitFor("the recipe's report shown", [this] {
        const VView* view = frame_->GetActiveView();
        // No view may be active for a moment while the report opens, so the pointer is tested
        // before its kind.
        return view && view->GetViewKind() == VVIEW_PREVIEW;
    }));
    expect({"the recipe's report", false, false, false, false});
}

TEST_F(ShownCommands, ChooseColumnsInTheRecipeEditorChoosesTheIngredientListsColumns) {
    const KData recipe = AddRecipe("Columns Ale");
    VView* editor = OpenEditor(recipe);
    ASSERT_NE(editor, nullptr);
    auto* book = editor->GetRecordPanel() ? editor->GetRecordPanel()->FindWindow(kEditorBook) : nullptr;
    ASSERT_NE(book, nullptr);
    // The list carries the record field's id as its window id, which is how it is found in the
    // book.
    auto* list = dynamic_cast<VListCtrl*>(book->FindWindow(RECIPE_INGREDIENTS));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetColumns(), nullptr);
    const int before = list->GetColumnCount();
    std::vector<int> offered;
    EXPECT_TRUE(ZyDriveNextModal([&] { ASSERT_TRUE(ZyClickCommand(frame_, CMD_CHOOSE_COLUMNS)); },
                                 [&](wxDialog& dialog) {
                                     auto& chooser = dynamic_cast<VFieldChooser&>(dialog);
                                     ZySaveScreenshot(&dialog, "ingredient-columns");
                                     offered = chooser.GetAvailable();
                                     const auto origin = std::find(offered.begin(), offered.end(), COL_ORIGIN);
                                     ASSERT_NE(origin, offered.end()) << "the origin is offered";
                                     // Relies on the ids and the rows having the same order: an
                                     // origin found third among the ids, at index 2, selects row
                                     // 2.
                                     chooser.GetAvailableList()->SetSelection(
                                         static_cast<int>(origin - offered.begin()));
                                     ZyClickButton(&dialog, VFieldChooser::kAdd);
                                     ZyClickButton(&dialog, wxID_OK);
                                 }));
    ZyRunPendingEvents();
    EXPECT_EQ(list->GetColumnCount(), before + 1) << "the list shows the new column";
    std::vector<int> fields;
    std::vector<int> widths;
    // The count alone would accept any new column, so the stored fields are read to show that it
    // is the origin that was added.
    list->GetColumns()->GetFieldsAndWidths(fields, widths);
    EXPECT_NE(std::find(fields.begin(), fields.end(), COL_ORIGIN), fields.end());
}

TEST_F(ShownCommands, TheRecipeColumnChooserTellsApartFieldsThatShareAColumnName) {
    const std::vector<wxString> rows = RecipeColumnChoices("recipe-columns");
    // An empty or nearly empty list would pass the duplicate check below without proving anything.
    ASSERT_GT(rows.size(), 100u) << "the recipe's fields are offered";
    std::set<wxString> seen;
    for (const wxString& row : rows)
        EXPECT_TRUE(seen.insert(row).second) << "listed twice: " << row;
    // Gravities in the brewer's unit and always in Plato, a stage's days and
    // date, the carbonation as a number, the profile's name and the display
    // figure, two volumes of mash water; a caption of one field stays as it is.
    for (const char* row :
         {"OG (SG)", "OG (Plato)", "Est FG (SG)", "Est FG (Plato)", "Secondary (days)", "Secondary (date)",
          "Carbonation (vols)", "Carbonation (text)", "Carbonation (number)", "Total Mash Water (gal)",
          "Mash Water Available (gal)", "Stages (choice)", "Stages (number)", "Brewer", "IBU"})
        EXPECT_TRUE(Has(rows, row)) << row;
    // Two fields share this caption, so neither may appear under it without its unit.
    EXPECT_FALSE(Has(rows, "OG"));
}

// Each list's chooser, opened by its command's button or menu item, lists
// every field once under a caption of its own.
TEST_F(ShownCommands, EveryListsColumnChooserNamesEachFieldOnce) {
    for (int table : {TABLE_HOPS, TABLE_GRAIN, TABLE_YEAST, TABLE_MISC, TABLE_WATER, TABLE_STYLE, TABLE_EQUIPMENT,
                      TABLE_MASH, TABLE_CARBONATION, TABLE_AGE, TABLE_NOTES, TABLE_SHOP, TABLE_INVENTORY}) {
        SCOPED_TRACE(table);
        // The table's id serves as the command that opens its view.
        VView* view = Open(table);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetTablePanel(), nullptr);
        std::vector<wxString> rows;
        EXPECT_TRUE(ZyDriveNextModal([&] { ASSERT_TRUE(ZyClickCommand(frame_, CMD_CHOOSE_COLUMNS)); },
                                     [&](wxDialog& dialog) {
                                         auto& chooser = dynamic_cast<VFieldChooser&>(dialog);
                                         rows = Rows(chooser.GetAvailableList());
                                         const std::vector<wxString> chosen = Rows(chooser.GetChosenList());
                                         rows.insert(rows.end(), chosen.begin(), chosen.end());
                                         ASSERT_TRUE(ZyClick(chooser.FindWindow(wxID_CANCEL)));
                                     }));
        ZyRunPendingEvents();
        EXPECT_GT(rows.size(), 3u);
        std::set<wxString> seen;
        for (const wxString& row : rows) {
            EXPECT_FALSE(row.empty()) << "a field without a caption";
            // Compared in lower case, so captions that differ only in capitals count as the same
            // name: "Notes" and "notes" would fail.
            EXPECT_TRUE(seen.insert(row.Lower()).second) << "listed twice: " << row;
        }
    }
}

TEST_F(ShownCommands, TheRecipeColumnChooserShowsTheUnitsChosenAtTheTime) {
    // Set while the window is already open, so the captions have to be worked out when the chooser
    // opens.
    VSetOptionInt(OPT_UNIT_GRAVITY, UNIT_PLATO);
    const std::vector<wxString> rows = RecipeColumnChoices("recipe-columns-plato");
    EXPECT_TRUE(Has(rows, "OG (Plato)"));
    // With Plato as the chosen unit both gravity fields would read "OG (Plato)", so the one that
    // ignores the option gets a caption that says so.
    EXPECT_TRUE(Has(rows, "OG (always Plato)"));
    EXPECT_FALSE(Has(rows, "OG (SG)"));
}

TEST_F(ShownCommands, AFieldChosenUnderItsNewCaptionIsStoredByItsId) {
    VListCtrl* list = recipes_->GetTablePanel() ? recipes_->GetTablePanel()->GetList() : nullptr;
    ASSERT_NE(list, nullptr);
    VListColumns* columns = list->GetColumns();
    ASSERT_NE(columns, nullptr);
    std::vector<int> before;
    std::vector<int> widths;
    columns->GetFieldsAndWidths(before, widths);
    ChooseRecipeColumns([&](VFieldChooser& chooser) {
        const std::vector<wxString> available = Rows(chooser.GetAvailableList());
        // While gravities are shown in SG, this caption belongs to the field that is always in
        // Plato, the one expected in the stored columns below.
        const auto plato = std::find(available.begin(), available.end(), "OG (Plato)");
        ASSERT_NE(plato, available.end());
        // With six columns chosen this selects row 5, and the new field becomes row 6, the last.
        chooser.GetChosenList()->SetSelection(static_cast<int>(before.size()) - 1);  // added below it
        chooser.GetAvailableList()->SetSelection(static_cast<int>(plato - available.begin()));
        ASSERT_TRUE(ZyClick(chooser.FindWindow(VFieldChooser::kAdd)));
        ASSERT_TRUE(ZyWaitFor("the field was added", [&] { return chooser.GetChosen().size() == before.size() + 1; }));
        ASSERT_TRUE(ZyClick(chooser.FindWindow(wxID_OK)));
    });
    std::vector<int> after;
    // Reads the same columns object again, so the chooser's result has to arrive in it rather than
    // in a replacement.
    columns->GetFieldsAndWidths(after, widths);
    std::vector<int> expected = before;
    expected.push_back(RECIPE_OG_PLATO);
    // Compares ids in order, so a lost or moved column fails as well as a wrong new one.
    EXPECT_EQ(after, expected);
}
