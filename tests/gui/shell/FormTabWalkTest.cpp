// Tab and Shift+Tab pressed through the program's forms as a brewer types a
// record in: the focus goes from field to field in reading order, then on to
// the form's buttons, never off to the window around.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include <wx/dialog.h>

#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYRecipeEditorForms.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/gui/ZYMashStepList.h"
#include "Zymora2/shell/options/ZYOptions.h"
#include "support/RecipeBuilder.h"
#include "support/gui/EditorPages.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"
#include "support/gui/TabWalk.h"
#include "support/gui/ToolPageFixture.h"
#include "support/gui/UserInput.h"

namespace {

// Each key of a long walk waits for the program; a dialog stays open for all of them.
constexpr long kWalkTimeoutMs = 180000;

std::vector<wxWindow*> Joined(std::vector<wxWindow*> fields, const std::vector<wxWindow*>& buttons) {
    fields.insert(fields.end(), buttons.begin(), buttons.end());
    return fields;
}

class FormTabWalk : public ToolPageFixture {
protected:
    void SetUp() override {
        InstallEditorWindows();  // before the document defines the recipe's forms
        ToolPageFixture::SetUp();
        VView::SetClosePrompt(wxString(), false);
    }

    // The view of the record in the first row of a table's list, opened as
    // a brewer opens it: the list through its command, the row clicked and
    // Enter pressed (a double click may come apart on a loaded machine). A
    // table that ships no record gets one.
    VView* OpenFirstRecord(int tableId) {
        if (!ZyShowViewOf(frame_.get(), tableId))
            return nullptr;
        auto* table = dynamic_cast<VView*>(document_->FindView(tableId, Db().GetTableList(tableId), VFIND_TABLE));
        VListCtrl* list = table && table->GetTablePanel() ? table->GetTablePanel()->GetList() : nullptr;
        if (!list) {
            ADD_FAILURE() << "no list of table " << tableId;
            return nullptr;
        }
        // A list the window opened before the test added its record shows it once refreshed.
        table->Refresh(nullptr);
        ZyRunPendingEvents();
        long row = 0;
        while (row < list->GetItemCount() && KData(&Db(), list->GetRecordId(row)).IsList())
            ++row;
        if (row == list->GetItemCount()) {
            KData record(&Db(), Db().FindSchema(tableId));
            KData(&Db(), Db().GetTableList(tableId)).InsertItem(0, record.GetId());
            table->Refresh(nullptr);
            ZyRunPendingEvents();
            row = 0;
        }
        const int recordId = list->GetRecordId(row);
        if (!ZyClickListRow(list, row) || !ZyPressKey(WXK_RETURN))
            return nullptr;
        VView* view = nullptr;
        if (!ZyWaitFor("record view", [&] {
                view = dynamic_cast<VView*>(document_->FindView(tableId, recordId, VFIND_RECORD));
                return view && view->IsShownOnScreen() && view->GetRecordPanel() &&
                       !ZyTabStops(view->GetRecordPanel()).empty();
            }))
            return nullptr;
        return view;
    }

    // The fields in reading order, then Tab through them to the buttons and
    // Shift+Tab back.
    void ExpectTabWalk(wxTopLevelWindow* window, const std::vector<wxWindow*>& fields,
                       const std::vector<wxWindow*>& buttons) {
        EXPECT_EQ(ZyReadingOrderFault(fields).utf8_string(), "");
        EXPECT_FALSE(buttons.empty()) << "no buttons to reach";
        ZyWalkWithTab(window, Joined(fields, buttons));
    }

    // The dialog that `open` makes the program show, driven inside its modal
    // loop; false when none opened. A button's or a menu item's event comes a
    // moment after the click.
    bool DriveDialog(const std::function<bool()>& open, const std::function<void(wxDialog&)>& drive) {
        bool driven = false;
        const bool shown = ZyDriveNextModal(
            [&] {
                ASSERT_TRUE(open());
                ZyWaitFor("dialog", [&] { return driven; });
            },
            [&](wxDialog& dialog) {
                driven = true;
                drive(dialog);
            },
            kWalkTimeoutMs);
        ZyRunPendingEvents();
        return shown;
    }

    // The recipe editor on the reference recipe, opened from the recipes list.
    VView* OpenRecipeEditor() {
        KData recipe = RecipeBuilder(Db()).BuildR1();
        recipe.SetText(RECIPE_NAME, "Tabbed Pale Ale");
        KData(&Db(), Db().GetTableList(TABLE_RECIPE)).InsertItem(0, recipe.GetId());
        return OpenFirstRecord(TABLE_RECIPE);
    }

    // A record form shown as a modal dialog: its fields, then Help, Cancel
    // and OK, which the form lays out below them.
    void ExpectDialogTabWalk(wxDialog& dialog) {
        VPanel* form = ZyDialogPanel(&dialog);
        ASSERT_NE(form, nullptr);
        std::vector<wxWindow*> fields;
        std::vector<wxWindow*> buttons;
        for (wxWindow* stop : ZyTabStops(form)) {
            const int id = stop->GetId();
            (id == wxID_HELP || id == wxID_CANCEL || id == wxID_OK ? buttons : fields).push_back(stop);
        }
        ExpectTabWalk(&dialog, fields, buttons);
    }
};

}  // namespace

TEST_F(FormTabWalk, TabWalksTheFieldsOfEveryRecordForm) {
    for (int table : {TABLE_HOPS, TABLE_GRAIN, TABLE_YEAST, TABLE_WATER, TABLE_EQUIPMENT, TABLE_MISC, TABLE_STYLE,
                      TABLE_MASH, TABLE_CARBONATION, TABLE_AGE, TABLE_NOTES, TABLE_SHOP}) {
        SCOPED_TRACE(table);
        VView* view = OpenFirstRecord(table);
        ASSERT_NE(view, nullptr);
        ExpectTabWalk(frame_.get(), ZyTabStops(view->GetRecordPanel()), ZyTabStops(view->GetTitleBar()));
    }
}

// A hop's page read as it is laid out: its name, the amount, the kind and
// the acids side by side, group by group, then storage and notes.
TEST_F(FormTabWalk, AHopsFieldsComeInReadingOrder) {
    VView* view = OpenFirstRecord(TABLE_HOPS);
    ASSERT_NE(view, nullptr);
    std::vector<int> ids;
    for (wxWindow* stop : ZyTabStops(view->GetRecordPanel()))
        ids.push_back(stop->GetId());
    EXPECT_EQ(ids, (std::vector<int>{HOP_NAME, HOP_ORIGIN, HOP_INVENTORY, HOP_PRICE, HOP_TYPE, HOP_FORM, HOP_ALPHA,
                                     HOP_BETA, HOP_HSI, HOP_NOTES}));
}

// Every page of the recipe editor, each chosen with its button in the
// editor's title bar: its fields in reading order, then the editor's buttons.
TEST_F(FormTabWalk, TabWalksEveryPageOfTheRecipeEditorThenItsButtons) {
    VView* editor = OpenRecipeEditor();
    ASSERT_NE(editor, nullptr);
    VBook* book = ZyEditorBook(editor->GetRecordPanel());
    ASSERT_NE(book, nullptr);
    const std::vector<wxWindow*> buttons = ZyTabStops(editor->GetTitleBar());
    const int pages[] = {PAGE_RECIPE_DESIGN,       PAGE_RECIPE_YEAST,   PAGE_RECIPE_MASH, PAGE_RECIPE_BREW_TIMERS,
                         PAGE_RECIPE_MEASUREMENTS, PAGE_RECIPE_VOLUMES, PAGE_RECIPE_NOTES};
    ASSERT_EQ(book->GetPageCount(), static_cast<int>(std::size(pages)));
    for (int page = 0; page < book->GetPageCount(); ++page) {
        SCOPED_TRACE(pages[page]);
        ASSERT_TRUE(ZyClick(editor->GetTitleBar()->FindWindow(pages[page])));
        ASSERT_TRUE(ZyWaitFor("page shown", [&] { return book->GetSelection() == page; }));
        ExpectTabWalk(frame_.get(), ZyTabStops(book->GetPage(page)), buttons);
    }
}

TEST_F(FormTabWalk, TabWalksTheOptionsPageThenItsButtons) {
    const bool shown = ZyDriveNextModal(
        [&] { ASSERT_TRUE(ZyChooseMenuByLetters(frame_.get(), wxID_PREFERENCES)); },
        [&](wxDialog& dialog) {
            auto* options = dynamic_cast<ZYOptions*>(&dialog);
            ASSERT_NE(options, nullptr);
            ASSERT_TRUE(ZyWaitFor("options page", [&] { return options->GetCurrentPage() != nullptr; }));
            std::vector<wxWindow*> buttons;
            for (int button : {wxID_HELP, wxID_CANCEL, wxID_OK})
                buttons.push_back(dialog.FindWindow(button));
            ExpectTabWalk(options, ZyTabStops(options->GetCurrentPage()), buttons);
            ASSERT_TRUE(ZyClick(dialog.FindWindow(wxID_CANCEL)));
        },
        kWalkTimeoutMs);
    EXPECT_TRUE(shown);
}

// The step editor, opened by the mash profile's Add Step button: Tab walks
// its fields and buttons; Enter in a field presses OK, which adds the step,
// and Escape cancels.
TEST_F(FormTabWalk, TabWalksTheMashStepDialogThenItsButtons) {
    VView* view = OpenFirstRecord(TABLE_MASH);
    ASSERT_NE(view, nullptr);
    wxWindow* add = view->GetRecordPanel()->FindWindow(CMD_ADD_MASH_STEP);
    auto* steps = dynamic_cast<VListCtrl*>(VFindControl(view->GetRecordPanel(), MASH_STEPS));
    ASSERT_TRUE(add && steps);
    const struct {
        bool walk;
        int key;
        int added;
    } ends[] = {{true, WXK_RETURN, 1}, {false, WXK_ESCAPE, 0}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.key);
        const int before = steps->GetItemCount();
        EXPECT_TRUE(DriveDialog([&] { return ZyClick(add); },
                                [&](wxDialog& dialog) {
                                    if (end.walk)
                                        ExpectDialogTabWalk(dialog);
                                    ASSERT_TRUE(ZyClick(VFindControl(&dialog, MASHSTEP_NAME)));
                                    ASSERT_TRUE(ZyPressKey(end.key));
                                    ASSERT_TRUE(ZyWaitFor("dialog ended", [&] { return !dialog.IsModal(); }));
                                }));
        EXPECT_EQ(steps->GetItemCount(), before + end.added);
    }
}

// The chooser that adds a fermentable to a recipe, from the editor's button,
// and the one that adds a fermentable to the stock, from its command: the
// list and the fields, then the buttons.
TEST_F(FormTabWalk, TabWalksThePickAndAddToStockDialogsThenTheirButtons) {
    VView* editor = OpenRecipeEditor();
    ASSERT_NE(editor, nullptr);
    wxWindow* addGrain = editor->GetRecordPanel()->FindWindow(BTN_ADD_GRAIN);
    ASSERT_NE(addGrain, nullptr);
    const struct {
        const char* what;
        std::function<bool()> open;
    } dialogs[] = {
        {"pick", [&] { return ZyClick(addGrain); }},
        {"add to stock",
         [&] {
             // The inventory's ribbon holds the command.
             return ZyClickCommand(frame_.get(), CMD_VIEW_INVENTORY) &&
                    ZyWaitFor("stock buttons",
                              [&] {
                                  wxWindow* button = frame_->FindWindow(CMD_ADD_GRAIN_TO_INVENTORY);
                                  return button && button->IsShownOnScreen();
                              }) &&
                    ZyClickCommand(frame_.get(), CMD_ADD_GRAIN_TO_INVENTORY);
         }},
    };
    for (const auto& opened : dialogs) {
        SCOPED_TRACE(opened.what);
        EXPECT_TRUE(DriveDialog(opened.open, [&](wxDialog& dialog) {
            ExpectDialogTabWalk(dialog);
            ASSERT_TRUE(ZyPressKey(WXK_ESCAPE));
            ASSERT_TRUE(ZyWaitFor("dialog ended", [&] { return !dialog.IsModal(); }));
        }));
    }
}
