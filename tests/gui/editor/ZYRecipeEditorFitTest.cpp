#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include <wx/listctrl.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VListColumnFit.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYRecipeEditorForms.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeCompanions.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "support/RecipeBuilder.h"
#include "support/gui/EditorPages.h"
#include "support/gui/EventPump.h"
#include "support/gui/ListCells.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ToolPageFixture.h"
#include "support/gui/UserInput.h"

namespace {

// The recipe editor as the main window opens it from the recipe list: the
// window at the size it first opens at, its sidebar beside the view.
class RecipeEditorAtFirstSize : public ToolPageFixture {
protected:
    void SetUp() override {
        InstallEditorWindows();
        ToolPageFixture::SetUp();
        frame_->SetSize(1200, 800);
        ZyRunPendingEvents();
    }

    VView* OpenRecipe(const KData& recipe) {
        KData(&Db(), Db().GetTableList(TABLE_RECIPE)).AddItem(recipe.GetId());
        auto command = std::make_unique<KCommand>();
        command->m_id = CMD_EDIT_ITEM;
        command->m_top_window = frame_;
        command->m_document = document_.get();
        command->m_db = &Db();
        command->m_record_id = recipe.GetId();
        command->m_selected_count = 1;
        EXPECT_TRUE(document_->ProcessCommand(command.get()));
        command.release();
        ZyRunPendingEvents();
        auto* view = dynamic_cast<VView*>(document_->FindView(TABLE_RECIPE, recipe.GetId(), VFIND_RECORD));
        if (!view)
            return nullptr;
        view->RebuildIfNeeded();
        ZyRunPendingEvents();
        return view;
    }

    // The editor's design page on R1, opened as the brewer opens it.
    VPanel* OpenR1() {
        RecipeBuilder recipes(Db());
        VView* view = OpenRecipe(recipes.BuildR1());
        EXPECT_NE(view, nullptr) << "no editor opened";
        return view ? view->GetRecordPanel() : nullptr;
    }

    // R1 with six more ingredients, ten in all, opened as the brewer opens it.
    VPanel* OpenTenIngredients() {
        RecipeBuilder recipes(Db());
        KData recipe = recipes.BuildR1();
        recipes.AddGrain(recipe, "Munich Malt", GRAINTYPE_GRAIN, 32, 80, 9);
        recipes.AddGrain(recipe, "Corn Sugar", GRAINTYPE_SUGAR, 8, 100, 1);
        recipes.AddHop(recipe, "Cascade", 6, 1, HOPUSE_BOIL, 15);
        recipes.AddHop(recipe, "Centennial", 10, 1, HOPUSE_BOIL, 5);
        recipes.AddHop(recipe, "Saaz", 4, 1, HOPUSE_BOIL, 0);
        recipes.AddIngredient(recipe, TABLE_MISC);
        VView* view = OpenRecipe(recipe);
        EXPECT_NE(view, nullptr) << "no editor opened";
        return view ? view->GetRecordPanel() : nullptr;
    }

    // How many of the list's rows show whole on screen without scrolling.
    static int RowsInSight(wxListCtrl* list, const wxRect& visible) {
        const wxRect listArea(list->ClientToScreen(wxPoint(0, 0)), list->GetClientSize());
        int rows = 0;
        for (long row = 0; row < list->GetItemCount(); ++row) {
            wxRect rect;
            if (!list->GetItemRect(row, rect))
                break;
            rect.SetPosition(list->ClientToScreen(rect.GetPosition()));
            if (visible.Contains(rect) && listArea.Contains(rect))
                ++rows;
        }
        return rows;
    }

    // What of the editor shows on screen without scrolling.
    static wxRect VisibleArea(wxWindow* holder) {
        return wxRect(holder->ClientToScreen(wxPoint(0, 0)), holder->GetClientSize());
    }

    static std::vector<VButton*> ShownButtons(wxWindow* bar) {
        std::vector<VButton*> buttons;
        for (wxWindow* child : bar->GetChildren())
            if (auto* button = dynamic_cast<VButton*>(child); button && button->IsShown())
                buttons.push_back(button);
        return buttons;
    }
};

}  // namespace

TEST_F(RecipeEditorAtFirstSize, TheTitleBarsButtonsAndTheDesignPageFitTheWindow) {
    RecipeBuilder recipes(Db());
    VView* view = OpenRecipe(recipes.BuildR1());
    ASSERT_NE(view, nullptr) << "no editor opened";
    ASSERT_NE(view->GetTitleBar(), nullptr);
    VPanel* holder = view->GetRecordPanel();
    ASSERT_NE(holder, nullptr);
    VBook* book = ZyEditorBook(holder);
    ASSERT_NE(book, nullptr);

    const wxRect client(frame_->ClientToScreen(wxPoint(0, 0)), frame_->GetClientSize());
    const std::vector<VButton*> buttons = ShownButtons(view->GetTitleBar());
    ASSERT_EQ(buttons.size(), 12u) << "seven pages, Help, Save, Save As, Cancel and OK";
    EXPECT_EQ(buttons.back()->GetId(), 5100) << "OK comes last";
    for (const VButton* button : buttons) {
        const wxRect rect = button->GetScreenRect();
        EXPECT_TRUE(client.Contains(rect)) << button->GetId() << " lies outside the window";
        EXPECT_GE(rect.width, button->GetBestSize().x) << button->GetId() << " is cut";
    }

    const auto scrollsSideways = [holder] { return holder->GetVirtualSize().x > holder->GetClientSize().x; };
    EXPECT_FALSE(scrollsSideways()) << "the design page scrolls sideways";
    // A wider page widens the book while it is shown, and the design page
    // fits again after it.
    for (int page = 0; page < book->GetPageCount(); ++page) {
        book->SelectPage(page);
        ZyRunPendingEvents();
        const int need = book->GetPage(page)->GetSizer()->CalcMin().x;
        EXPECT_GE(holder->GetVirtualSize().x, need) << "page " << page << " is cut";
        ZySaveScreenshot(frame_, wxString::Format("page%d", page));
    }
    book->SelectPage(0);
    ZyRunPendingEvents();
    EXPECT_FALSE(scrollsSideways()) << "the design page scrolls sideways after a wider page";
}

// The recipe's figures, their bars and the style's ranges are in sight above
// the ingredient list at the first size, with the buttons that change the
// list: the brewer sees the figures move as the list changes, without
// scrolling.
TEST_F(RecipeEditorAtFirstSize, TheFiguresAndTheStyleBarsAreInSightAboveTheIngredients) {
    VPanel* holder = OpenR1();
    ASSERT_NE(holder, nullptr);
    const wxRect visible = VisibleArea(holder);
    ZySaveScreenshot(frame_, "design-page");
    const int figures[] = {RECIPE_STYLE_NAME, RECIPE_EST_OG,      RECIPE_OG_RANGE, RECIPE_IBU,       RECIPE_IBU_RANGE,
                           RECIPE_EST_COLOR,  RECIPE_COLOR_RANGE, RECIPE_EST_ABV,  RECIPE_ABV_RANGE, BAR_GRAVITY,
                           BAR_BITTERNESS,    BAR_COLOR,          BAR_ALCOHOL};
    const int buttons[] = {BTN_ADD_GRAIN,         BTN_ADD_HOPS,        BTN_ADD_MISC,          BTN_ADD_YEAST,
                           BTN_ADD_WATER,         BTN_EDIT_INGREDIENT, BTN_REMOVE_INGREDIENT, BTN_REPLACE_INGREDIENT,
                           BTN_ADJUST_GRAIN_BILL, BTN_AMOUNT_UP,       BTN_AMOUNT_DOWN,       BTN_TIME_UP,
                           BTN_TIME_DOWN,         BTN_SAVE_INGREDIENT, BTN_CHECK_INGREDIENTS};
    for (const int id : figures) {
        wxWindow* control = holder->FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_TRUE(visible.Contains(control->GetScreenRect())) << id << " is out of sight";
    }
    for (const int id : buttons) {
        wxWindow* button = holder->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(visible.Contains(button->GetScreenRect())) << "the list's button " << id << " is out of sight";
    }
    auto* list = dynamic_cast<wxListCtrl*>(holder->FindWindow(RECIPE_INGREDIENTS));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetItemCount(), 0);
    wxRect firstRow;
    ASSERT_TRUE(list->GetItemRect(0, firstRow));
    firstRow.SetPosition(list->ClientToScreen(firstRow.GetPosition()));
    EXPECT_TRUE(visible.Contains(firstRow)) << "the ingredient list is out of sight";
}

// At the first size a recipe of ten ingredients shows its figures, their
// bars and at least eight of its rows without scrolling either way; a larger
// window gives the page and the list its width and the list its height.
TEST_F(RecipeEditorAtFirstSize, TheFiguresAndEightIngredientRowsAreInSightTogether) {
    VPanel* holder = OpenTenIngredients();
    ASSERT_NE(holder, nullptr);
    VPanel* design = ZyEditorDesignPage(holder);
    ASSERT_NE(design, nullptr);
    auto* list = dynamic_cast<wxListCtrl*>(design->FindWindow(RECIPE_INGREDIENTS));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 10);
    ZySaveScreenshot(frame_, "ten-ingredients-1200x800");
    const wxRect visible = VisibleArea(holder);
    const wxRect page = design->GetScreenRect();
    const int figures[] = {RECIPE_EST_OG,   RECIPE_IBU,       RECIPE_EST_COLOR,   RECIPE_EST_ABV,
                           RECIPE_OG_RANGE, RECIPE_IBU_RANGE, RECIPE_COLOR_RANGE, RECIPE_ABV_RANGE,
                           BAR_GRAVITY,     BAR_BITTERNESS,   BAR_COLOR,          BAR_ALCOHOL};
    for (const int id : figures) {
        wxWindow* control = design->FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_TRUE(visible.Contains(control->GetScreenRect())) << id << " is out of sight";
        EXPECT_TRUE(page.Contains(control->GetScreenRect())) << id << " lies outside the page";
    }
    EXPECT_GE(RowsInSight(list, visible), 8);
    const auto sideways = [](wxWindow* window) { return window->GetVirtualSize().x > window->GetClientSize().x; };
    EXPECT_FALSE(sideways(holder)) << "the editor scrolls sideways";
    EXPECT_FALSE(sideways(design)) << "the design page scrolls sideways";
    EXPECT_LE(page.GetRight(), visible.GetRight()) << "the page runs past the window";

    const int listWidth = list->GetSize().x;
    const int holderWidth = holder->GetClientSize().x;
    ASSERT_TRUE(ResizeMainWindow(wxSize(1600, 1000)));
    const int gained = holder->GetClientSize().x - holderWidth;
    ASSERT_GT(gained, 300);
    EXPECT_TRUE(ZyWaitFor("the page and the list as wide as the window",
                          [&] {
                              return design->GetSize().x >= holder->GetClientSize().x - 8 &&
                                     list->GetSize().x >= listWidth + gained - 8;
                          }))
        << "window " << holder->GetClientSize().x << ", page " << design->GetSize().x << ", list " << list->GetSize().x;
    ZySaveScreenshot(frame_, "ten-ingredients-1600x1000");
    EXPECT_EQ(RowsInSight(list, VisibleArea(holder)), 10);
    EXPECT_FALSE(sideways(holder)) << "the editor scrolls sideways";
}

// However many custom fields the brewer chose, they stand below the figures
// and wrap at the page's right edge instead of running past it.
TEST_F(RecipeEditorAtFirstSize, ManyCustomFieldsWrapBelowTheFigures) {
    const int chosen[] = {7181, 7200, 7205, 7210, 7213, 7214, 7216, 7217, 7272, 7273, 7274, 8356};
    KData custom(&Db(), Db().GetTableList(TABLE_CUST_FIELD));
    for (const int fieldId : chosen) {
        KData item(&Db(), Db().NewRecord(TABLE_CUST_FIELD));
        item.SetInt(CUSTFIELD_VALUE, fieldId);
        custom.AddItem(item.GetId());
    }
    VPanel* holder = OpenR1();
    ASSERT_NE(holder, nullptr);
    VPanel* design = ZyEditorDesignPage(holder);
    ASSERT_NE(design, nullptr);
    wxWindow* lowestFigure = design->FindWindow(BAR_ALCOHOL);
    ASSERT_NE(lowestFigure, nullptr);
    const int figuresEnd = lowestFigure->GetScreenRect().GetBottom();
    const int pageRight = VisibleArea(holder).GetRight();
    int shown = 0;
    std::set<int> rows;
    for (const int fieldId : chosen) {
        wxWindow* control = design->FindWindow(fieldId);
        if (!control)
            continue;
        ++shown;
        const wxRect rect = control->GetScreenRect();
        rows.insert(rect.y);
        EXPECT_GT(rect.y, figuresEnd) << fieldId << " is not below the figures";
        EXPECT_LE(rect.GetRight(), pageRight) << fieldId << " runs past the page";
    }
    EXPECT_GE(shown, 8) << "too few of the chosen fields have a control to tell";
    EXPECT_GT(rows.size(), 1u) << "the fields never wrapped";
    EXPECT_LE(holder->GetVirtualSize().x, holder->GetClientSize().x) << "the editor scrolls sideways";
    holder->Scroll(0, holder->GetVirtualSize().y);
    ZyRunPendingEvents();
    ZySaveScreenshot(frame_, "custom-fields");
}

// Wheel notches over blank space of the design page, over its figures and
// over a greyed control scroll the page a line at a time, down to its
// bottom and back to its top.
TEST_F(RecipeEditorAtFirstSize, TheWheelScrollsTheDesignPageWhereverThePointerIs) {
    VPanel* holder = OpenTenIngredients();
    ASSERT_NE(holder, nullptr);
    VPanel* design = ZyEditorDesignPage(holder);
    ASSERT_NE(design, nullptr);
    ASSERT_GT(holder->GetVirtualSize().y, holder->GetClientSize().y) << "nothing to scroll at this size";
    const auto top = [holder] { return holder->GetViewStart().y; };
    // Blank space: the page's own margin, halfway down the window.
    wxWindow* figure = design->FindWindow(RECIPE_EST_OG);
    ASSERT_NE(figure, nullptr);
    const auto blank = [&] {
        const wxRect shown = VisibleArea(holder);
        return wxPoint(1, design->ScreenToClient(wxPoint(0, shown.y + shown.height / 2)).y);
    };
    ASSERT_TRUE(ZyTurnWheel(design, blank(), 1));
    EXPECT_TRUE(ZyWaitFor("the page scrolled a notch", [&] { return top() > 0; }));
    const int notch = top();
    ASSERT_TRUE(ZyTurnWheel(design, blank(), 1));
    EXPECT_TRUE(ZyWaitFor("the page scrolled another notch", [&] { return top() == 2 * notch; }));
    ASSERT_TRUE(ZyTurnWheel(figure, wxDefaultPosition, -1));
    EXPECT_TRUE(ZyWaitFor("back a notch over a figure", [&] { return top() == notch; }));

    const int bottom = holder->GetVirtualSize().y - holder->GetClientSize().y;
    int unitX = 0;
    int unitY = 0;
    holder->GetScrollPixelsPerUnit(&unitX, &unitY);
    ASSERT_GT(unitY, 0);
    for (int turns = 0; turns < 200 && top() * unitY + unitY <= bottom; ++turns)
        ASSERT_TRUE(ZyTurnWheel(design, blank(), 1));
    EXPECT_GT(top() * unitY + unitY, bottom) << "the wheel stopped short of the bottom";
    ZySaveScreenshot(frame_, "design-page-bottom");
}

// The later pages with many figures fit the first size as well: no page
// scrolls sideways and no control lies right of what is in sight.
TEST_F(RecipeEditorAtFirstSize, TheYeastMashAndMeasurementsPagesFitWithoutSidewaysScrolling) {
    VPanel* holder = OpenR1();
    ASSERT_NE(holder, nullptr);
    VBook* book = ZyEditorBook(holder);
    ASSERT_NE(book, nullptr);
    for (const int pageId : {PAGE_RECIPE_YEAST, PAGE_RECIPE_MASH, PAGE_RECIPE_MEASUREMENTS}) {
        SCOPED_TRACE(pageId);
        ASSERT_TRUE(book->SelectPageById(pageId));
        ZyRunPendingEvents();
        ZySaveScreenshot(frame_, wxString::Format("page-%d", pageId));
        EXPECT_LE(holder->GetVirtualSize().x, holder->GetClientSize().x) << "the page scrolls sideways";
        const int right = VisibleArea(holder).GetRight();
        wxWindow* page = book->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        for (wxWindow* control : page->GetChildren()) {
            if (control->IsShown()) {
                EXPECT_LE(control->GetScreenRect().GetRight(), right) << control->GetId() << " is cut";
            }
        }
    }
}

// The lists of the yeast and mash pages, each page chosen by its button in
// the editor's title bar, show every caption and value whole, and every
// column inside the list and the list inside what is in sight: a long step
// name included.
TEST_F(RecipeEditorAtFirstSize, TheYeastAndMashListsShowEveryCaptionAndValueWhole) {
    RecipeBuilder recipes(Db());
    KData recipe = recipes.BuildR1();
    const KData mash(&Db(), recipe.GetInt(RECIPE_MASH));
    KData(&Db(), KData(&Db(), mash.GetInt(MASH_STEPS)).GetItem(0))
        .SetText(MASHSTEP_NAME, "Saccharification Rest with Decoction");
    VView* view = OpenRecipe(recipe);
    ASSERT_NE(view, nullptr) << "no editor opened";
    VPanel* holder = view->GetRecordPanel();
    VBook* book = ZyEditorBook(holder);
    ASSERT_NE(book, nullptr);
    const struct {
        int page;
        int list;
    } cases[] = {{PAGE_RECIPE_YEAST, RECIPE_INGREDIENTS}, {PAGE_RECIPE_MASH, RECIPE_MASH_STEP_LIST}};
    for (const auto& shown : cases) {
        SCOPED_TRACE(shown.page);
        wxWindow* button = view->GetTitleBar()->FindWindow(shown.page);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(ZyClick(button));
        ASSERT_TRUE(ZyWaitFor("page shown", [&] {
            auto* page = dynamic_cast<VPanel*>(book->GetCurrentPage());
            return page && page->m_form_id == shown.page;
        }));
        auto* list = dynamic_cast<wxListCtrl*>(book->GetCurrentPage()->FindWindow(shown.list));
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->GetItemCount(), 0);
        ZySaveScreenshot(frame_, wxString::Format("list-%d", shown.page));
        const std::vector<wxString> cut = ZyCutCells(list);
        EXPECT_TRUE(cut.empty()) << cut.front();
        EXPECT_LE(VWidthForColumns(*list), list->GetSize().x) << "a column hides past the list's right edge";
        EXPECT_TRUE(VisibleArea(holder).Contains(list->GetScreenRect())) << "the list is out of sight";
    }
}
