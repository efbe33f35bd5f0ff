/*
 * Tests the recipe editor's book and above all its design page: page order and sizes, figures,
 * ingredient list, style bars and picture. Most checks compare what a control shows or draws with
 * the working copy that Open makes, after typing, clicking or choosing as a user would. Two tests
 * need no window and check the size calculations alone. The fixture's design, book, editor and
 * main belong to the editor last opened, so a test that opens a second one destroys the first
 * editor's windows before it does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/gui/controls/VListColumnFit.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VSlider.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VFrame.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYRecipeEditorBook.h"
#include "Zymora2/editor/gui/ZYRecipePicture.h"
#include "Zymora2/records/ZYStyle.h"
#include "support/ExpectFigures.h"
#include "support/RecipeBuilder.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/ListCells.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecipeEditorFixture.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"

namespace {

// The colour the swatch draws for R1's beer. Finding it in the rendered picture, within a
// tolerance of 3, tells that the swatch is shown; its absence tells that a chosen picture has
// taken its place.
const wxColour kR1Beer(191, 129, 58);
// The buttons that act on the selected ingredient. They are expected to be off together in an
// empty recipe and on together in R1, while adding a grain needs no selection.
constexpr int kSelectionButtons[] = {BTN_REMOVE_INGREDIENT,  BTN_EDIT_INGREDIENT, BTN_AMOUNT_UP, BTN_AMOUNT_DOWN,
                                     BTN_REPLACE_INGREDIENT, BTN_SAVE_INGREDIENT, BTN_TIME_UP,   BTN_TIME_DOWN};

// The editor with a look at its controls.
class RecipeEditor : public RecipeEditorFixture {
protected:
    // R1 with a style whose ranges hold its figures.
    KData StyledR1() {
        // R1's OG of 1.054582 lies inside 1.040 to 1.060, and so does the 1.056856 it reaches at
        // 75 percent efficiency. The gravity marker therefore has room to move in the test that
        // compares its two places.
        KData recipe = BuildR1();
        KData style = Linked(recipe, RECIPE_STYLE);
        style.SetDouble(STYLE_OG_MIN, 1.040);
        style.SetDouble(STYLE_OG_MAX, 1.060);
        return recipe;
    }

    void Type(int fieldId, const wxString& text) {
        auto* control = dynamic_cast<wxTextCtrl*>(design->FindControl(fieldId));
        ASSERT_NE(control, nullptr) << "no text control " << fieldId;
        control->SetValue(text);  // raises the text event as typing does
        ZyRunPendingEvents();
    }

    // A missing control counts as disabled but is also recorded as a failure, so a test that
    // expects a button to be off cannot pass because the button is not there.
    bool Enabled(int id) const {
        wxWindow* control = design->FindControl(id);
        EXPECT_NE(control, nullptr) << "no control " << id;
        return control && control->IsEnabled();
    }

    wxImage Picture() const {
        auto* picture = dynamic_cast<VStaticBitmap*>(design->FindControl(RECIPE_IMAGE));
        EXPECT_NE(picture, nullptr) << "no picture control";
        if (!picture)
            return wxImage();
        // Has the control draw itself into an image of its own size instead of reading the screen,
        // so other windows cannot affect the pixels.
        return ZyRender(picture->GetSize(), [&](wxDC& dc) { picture->Draw(dc); });
    }
    static wxRect All(const wxImage& image) { return wxRect(0, 0, image.GetWidth(), image.GetHeight()); }

    int MarkerOf(int barId) const {
        auto* bar = dynamic_cast<VSlider*>(design->FindControl(barId));
        EXPECT_NE(bar, nullptr) << "no bar " << barId;
        // Works out the marker's place from the bar's present size, range and value with the
        // layout function for sliders. Only places taken from the same bar at the same size can be
        // compared; -1 stands for a missing bar.
        return bar ? VLayoutSlider(wxRect(bar->GetSize()), bar->m_low, bar->m_high, bar->m_value).markerX : -1;
    }

    // A picture file of that size in the sandbox.
    static wxString PictureFile(const wxString& name, int width, int height) {
        wxImage image(width, height);
        // One plain colour stays the same when the picture is scaled down, and PNG keeps it
        // exactly, so a test can look for 200, 30, 40 in the result.
        image.SetRGB(wxRect(0, 0, width, height), 200, 30, 40);
        const wxString path = VPaths::WithSeparator(VPaths::DataFolder()) + name;
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
        return path;
    }
};

}  // namespace

TEST_F(RecipeEditor, TheBookHoldsTheSevenPagesAndOffersTheMashOnlyWithAMash) {
    KData recipe = BuildR1();
    recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    ASSERT_NE(Open(recipe), nullptr);
    std::vector<int> pages;
    for (int i = 0; i < book->GetPageCount(); ++i)
        pages.push_back(dynamic_cast<VPanel*>(book->GetPage(i))->m_form_id);
    // The order counts as well as the set, since pages are selected by their place and the design
    // page must come first. The ids also name the page in later failure messages.
    EXPECT_EQ(pages, (std::vector<int>{7443, 8168, 8054, 8811, 7475, 8359, 8222}));
    EXPECT_EQ(book->GetCurrentPage(), design);
    EXPECT_FALSE(design->m_page_mode) << "the design page is saved with the book, not when left";
    for (int i = 1; i < book->GetPageCount(); ++i)
        EXPECT_TRUE(dynamic_cast<VPanel*>(book->GetPage(i))->m_page_mode) << pages[i];
    EXPECT_EQ(editor->m_child_panels, std::vector<VPanel*>{book});

    // The whole design page is in reach, whatever this desktop's fonts make of it.
    const RecipeBookSizes sizes = RecipeBookSizesFor(design->GetBestSize());
    EXPECT_GE(book->GetSize().x, sizes.book.x);
    EXPECT_GE(book->GetSize().y, sizes.page.y);
    EXPECT_GE(design->GetSize().x, design->GetBestSize().x);
    EXPECT_GE(design->GetSize().y, design->GetBestSize().y);
    EXPECT_FALSE(book->IsPageEnabled(PAGE_RECIPE_MASH)) << "an extract recipe has no mash";
    // Changes the type through its control, so the mash page has to become available at once,
    // without the recipe being opened again.
    ZySelectChoice(design, RECIPE_TYPE, RECIPE_ALL_GRAIN);
    EXPECT_EQ(Work().GetInt(RECIPE_TYPE), RECIPE_ALL_GRAIN);
    EXPECT_TRUE(book->IsPageEnabled(PAGE_RECIPE_MASH));
}

TEST(RecipeBookSize, GrowsOnlyForADesignPageThatDoesNotFit) {
    const struct {
        // A page that fits in 900 x 877 leaves the standard sizes alone. One that is too large in
        // either direction gets a height of 935, even when it is just one pixel too wide as in 901
        // x 877, and the width grows to what it needs. In all five cases the book is 48 higher
        // than its page.
        wxSize pageBest, book, page;
    } cases[] = {
        {{900, 877}, {900, 925}, {900, 877}},    {{600, 400}, {900, 925}, {900, 877}},
        {{1380, 700}, {1380, 983}, {1380, 935}}, {{900, 900}, {900, 983}, {900, 935}},
        {{901, 877}, {901, 983}, {901, 935}},
    };
    for (const auto& c : cases) {
        const RecipeBookSizes sizes = RecipeBookSizesFor(c.pageBest);
        EXPECT_EQ(sizes.book, c.book) << c.pageBest.x << " x " << c.pageBest.y;
        EXPECT_EQ(sizes.page, c.page) << c.pageBest.x << " x " << c.pageBest.y;
    }
}

// The beer's colour reads at a glance: its glass is shown at the size it is
// drawn, 48 pixels high, each of its pixels whole, so its edges stay sharp.
TEST_F(RecipeEditor, TheColourSwatchIsAGlassAtItsDrawnSizeWithSharpEdges) {
    KData recipe = StyledR1();
    ASSERT_NE(Open(recipe), nullptr);
    auto* picture = dynamic_cast<VStaticBitmap*>(design->FindControl(RECIPE_IMAGE));
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(picture->GetSize().y, 48);
    const wxImage swatch = Picture();
    const wxRect glass = ZyShapeBounds(swatch, All(swatch));
    EXPECT_GE(glass.height, 36) << "the glass is too small to read";
    // Smooth scaling would blend neighbouring colours into new ones along the edges. A count of at
    // most four inside the glass therefore shows that its pixels were not blurred.
    EXPECT_LE(ZyColourCount(swatch, glass), 4) << "outline, foam, beer and its light only: no blur";
    ZySaveScreenshot(design, "swatch");
}

TEST_F(RecipeEditor, TheDesignPageShowsTheFiguresAndFollowsTheEfficiency) {
    KData recipe = StyledR1();
    ASSERT_NE(Open(recipe), nullptr);
    ExpectFigures({{"OG", Work().GetDouble(RECIPE_EST_OG), 1.054582},
                   {"colour", Work().GetDouble(RECIPE_EST_COLOR), 10.1491},
                   {"IBU", Work().GetDouble(RECIPE_IBU), 16.1948},
                   {"ABV", Work().GetDouble(RECIPE_EST_ABV), 5.3749}});
    for (int field : {RECIPE_EST_OG, RECIPE_EST_COLOR, RECIPE_IBU, RECIPE_EST_ABV}) {
        wxString shown;
        Work().FormatField(field, shown, 0);
        EXPECT_EQ(ZyControlText(design, field), shown) << field;
    }
    const wxImage swatch = Picture();
    EXPECT_TRUE(ZyAreaHasColour(swatch, All(swatch), kR1Beer, 3)) << "the beer's colour";

    // Noted before the typing, as the later check needs the place the marker had at the old
    // efficiency.
    const int marker = MarkerOf(BAR_GRAVITY);
    Type(RECIPE_EFFICIENCY, "75");
    // The efficiency goes from 72 to 75, and the gravity points with it: 54.582 x 75 / 72 =
    // 56.856. The stronger wort takes up less bitterness, so the IBU falls, while the colour
    // depends on the grain and stays.
    ExpectFigures({{"OG", Work().GetDouble(RECIPE_EST_OG), 1.056856},
                   {"IBU", Work().GetDouble(RECIPE_IBU), 15.9171},
                   {"ABV", Work().GetDouble(RECIPE_EST_ABV), 5.6032},
                   {"colour", Work().GetDouble(RECIPE_EST_COLOR), 10.1491}});
    wxString og;
    Work().FormatField(RECIPE_EST_OG, og, 0);
    EXPECT_EQ(ZyControlText(design, RECIPE_EST_OG), og) << "the figure shows at once";
    EXPECT_GT(MarkerOf(BAR_GRAVITY), marker) << "the gravity's marker moves right";
    EXPECT_NEAR(recipe.GetDouble(RECIPE_EFFICIENCY), 72, 1e-9) << "only the working copy changes";
}

// Every figure the design page shows, an alias of one in another unit
// included, follows the working copy as it opens and after each input.
TEST_F(RecipeEditor, EveryFigureOfTheDesignPageFollowsEachInput) {
    KData recipe = StyledR1();
    ASSERT_NE(Open(recipe), nullptr);
    const std::vector<int> figures = ZyShownFigures(Work(), design);
    // Makes sure the alias is among the figures found. Without this the loop below could pass
    // without having looked at it.
    ASSERT_NE(std::find(figures.begin(), figures.end(), RECIPE_DUP_MASH_EFFICIENCY), figures.end());
    const struct {
        int field;
        const char* text;
    } inputs[] = {{0, nullptr},
                  {RECIPE_EFFICIENCY, "75"},
                  {RECIPE_BATCH_SIZE, "6"},
                  {RECIPE_BOIL_SIZE, "7.5"},
                  {RECIPE_BOIL_TIME, "90"}};
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.text ? input.text : "as opened");
        if (input.field)
            Type(input.field, input.text);
        for (int figure : figures) {
            wxString shown;
            Work().FormatField(figure, shown, 0);
            EXPECT_EQ(ZyControlText(design, figure), shown) << "figure " << figure;
        }
    }
}

TEST_F(RecipeEditor, TheSelectionButtonsNeedAnIngredient) {
    KData empty = NewR1Base();
    ASSERT_NE(Open(empty), nullptr);
    for (int id : kSelectionButtons)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(BTN_ADD_GRAIN));
    // The first editor is removed before the second is opened, so no control of the empty recipe
    // is left to be found.
    main->DestroyChildren();

    KData r1 = BuildR1();
    ASSERT_NE(Open(r1), nullptr);
    auto* list = dynamic_cast<VListCtrl*>(design->FindControl(RECIPE_INGREDIENTS));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), 4);
    // The test selects no row itself, so the list has to open with an ingredient selected for
    // these buttons to be on.
    for (int id : kSelectionButtons)
        EXPECT_TRUE(Enabled(id)) << id;
    ZySaveScreenshot(editor, "R1");
}

// The list opens in brew order (its "#" column) whichever column it was
// sorted by last, and shows a fermentable's stock as its amount, in pounds.
TEST_F(RecipeEditor, TheIngredientListOpensInBrewOrderWithStockInTheAmountsUnit) {
    VListColumns* layout = db->GetColumns(TABLE_INGREDIENTS);
    ASSERT_NE(layout, nullptr);
    // The layout belongs to the database's ingredient table and outlives an editor, so a sort left
    // by earlier use would still be there. It is set before Open to show that opening overrides
    // it.
    layout->SetSortColumn(0);  // by the amounts, as a header click leaves it
    // The ingredients are added in reverse, so a list that merely kept the order they were added
    // in would fail as well.
    KData recipe = BuildR1(ItemOrder::Reversed);
    ASSERT_NE(Open(recipe), nullptr);
    VListCtrl* list = IngredientList();
    ASSERT_NE(list, nullptr);
    // The columns are found by their field, since their place depends on the layout. A value still
    // at -1 after the loop means that the layout lacks the column.
    int amountColumn = -1;
    int stockColumn = -1;
    for (int column = 0; column < layout->GetColumnCount(); ++column) {
        if (layout->GetFieldId(column) == COL_AMOUNT)
            amountColumn = column;
        if (layout->GetFieldId(column) == COL_STOCK_AMOUNT)
            stockColumn = column;
    }
    ASSERT_GE(amountColumn, 0);
    ASSERT_GE(stockColumn, 0);
    std::vector<wxString> names;
    for (long row = 0; row < list->GetItemCount(); ++row) {
        const KData item(db, list->GetRecordId(row));
        // The sort index counts from 1 and rows from 0, so row 0 must hold index 1.
        EXPECT_EQ(item.GetInt(COL_SORT_INDEX), row + 1) << "row " << row;
        wxString name;
        item.GetTitle(name);
        names.push_back(name);
    }
    EXPECT_EQ(names.front(), kR1Pale) << "the grain bill comes first, the largest first";
    EXPECT_EQ(list->GetItemText(0, amountColumn), "10 lbs");
    EXPECT_EQ(list->GetItemText(1, amountColumn), "1 lb");
    EXPECT_EQ(list->GetItemText(0, stockColumn), "0 lbs") << "stock in the amount's unit";
    ZySaveScreenshot(editor, "ingredients-in-brew-order");
}

// Every cell of the ingredient list reads whole: the hop's bitterness
// ("14.6 IBUs") in the percent column, amounts and stock in their units.
TEST_F(RecipeEditor, TheIngredientListShowsEveryCellWhole) {
    KData recipe = StyledR1();
    ASSERT_NE(Open(recipe), nullptr);
    VListCtrl* list = IngredientList();
    ASSERT_NE(list, nullptr);
    // An empty list has no cut cells and would pass the check below without showing anything.
    ASSERT_GT(list->GetItemCount(), 0);
    const std::vector<wxString> cut = ZyCutCells(list);
    EXPECT_TRUE(cut.empty()) << "cut: " << wxJoin(wxArrayString(cut.size(), cut.data()), '|');
    EXPECT_GE(list->GetSize().x, VWidthForColumns(*list)) << "a column hides past the list's right edge";
    ZySaveScreenshot(design, "ingredient-list");
}

TEST_F(RecipeEditor, EachStyleBarAsksTheMainWindowForItsAdjustment) {
    KData recipe = StyledR1();
    ASSERT_NE(Open(recipe), nullptr);
    std::vector<int> heard;
    // The bars send their requests as menu commands, which reach the main window. The handler
    // notes the id and does not skip the event, so handling ends here.
    main->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { heard.push_back(event.GetId()); });
    const struct {
        int bar;
        std::vector<int> commands;
    } cases[] = {
        {BAR_GRAVITY, {CMD_ADJUST_GRAVITY}},
        {BAR_BITTERNESS, {CMD_ADJUST_BITTERNESS}},
        {BAR_COLOR, {CMD_ADJUST_COLOR}},
        {BAR_ALCOHOL, {}},
    };
    for (const auto& c : cases) {
        // Emptied for each bar, so the comparison sees the commands of one click. It is exact: a
        // command sent twice fails, and so does any command from the alcohol bar, which has none.
        heard.clear();
        wxWindow* bar = design->FindControl(c.bar);
        ASSERT_NE(bar, nullptr) << c.bar;
        ASSERT_TRUE(ZyClickOnScreen(bar)) << c.bar;
        ZyRunPendingEvents();
        EXPECT_EQ(heard, c.commands) << c.bar;
    }
}

TEST(RecipePictureSize, KeepsAboutAHundredWideOrAHundredAndSeventyHigh) {
    const struct {
        int width, height, keptWidth, keptHeight;
    } cases[] = {
        {1000, 500, 100, 50}, {500, 1000, 85, 170}, {400, 400, 168, 168}, {20001, 100, 0, 0},
        {100, 17001, 0, 0},   {1000, 5, 0, 0},      {0, 10, 0, 0},        {10, -1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaledPictureSize(c.width, c.height), wxSize(c.keptWidth, c.keptHeight))
            << c.width << " x " << c.height;
}

TEST_F(RecipeEditor, AChosenPictureShowsUntilClearedAndOneThatCannotBeKeptIsRefused) {
    KData recipe = BuildR1();
    ASSERT_NE(Open(recipe), nullptr);
    {
        // The chooser opens during the click, so its answer has to be queued first. The block ends
        // this script before the next one begins.
        ScriptPrompts prompts;
        prompts.File(PictureFile("beer.png", 300, 200));
        ZyClickButton(design, BTN_CHOOSE_PICTURE);
        ASSERT_EQ(prompts.Files().size(), 1u);
        EXPECT_EQ(prompts.Files()[0].folder, VPaths::DataFolder()) << "the first chooser starts in the data folder";
    }
    // 300 x 200 is scaled to 33 percent, which gives 99 x 66. The picture is stored as three bytes
    // a pixel, 19602 in all.
    EXPECT_EQ(Work().GetInt(RECIPE_IMAGE_WIDTH), 99);
    EXPECT_EQ(Work().GetInt(RECIPE_IMAGE_HEIGHT), 66);
    EXPECT_EQ(Work().GetBlobSize(RECIPE_IMAGE), 99 * 66 * 3);
    wxImage shown = Picture();
    EXPECT_TRUE(ZyColourNear(shown, 50, 33, wxColour(200, 30, 40)));
    EXPECT_FALSE(ZyAreaHasColour(shown, All(shown), kR1Beer, 3));

    {
        ScriptPrompts prompts;
        ExpectReports reports;
        // At 20001 wide the scaled size comes to nothing, so the picture is refused with one
        // error. The size and bytes kept before must be untouched, which the checks after this
        // block confirm.
        prompts.File(PictureFile("strip.png", 20001, 2));
        ZyClickButton(design, BTN_CHOOSE_PICTURE);
        EXPECT_EQ(reports.Errors(), 1) << "a picture too wide to keep is refused";
    }
    EXPECT_EQ(Work().GetInt(RECIPE_IMAGE_WIDTH), 99) << "the recipe keeps its picture";
    EXPECT_EQ(Work().GetBlobSize(RECIPE_IMAGE), 99 * 66 * 3);

    ZyClickButton(design, BTN_CLEAR_PICTURE);
    // Clearing has to reset the width and height along with the bytes, as the three together
    // describe the picture.
    EXPECT_EQ(Work().GetInt(RECIPE_IMAGE_WIDTH), 0);
    EXPECT_EQ(Work().GetInt(RECIPE_IMAGE_HEIGHT), 0);
    EXPECT_EQ(Work().GetBlobSize(RECIPE_IMAGE), 0);
    shown = Picture();
    EXPECT_TRUE(ZyAreaHasColour(shown, All(shown), kR1Beer, 3)) << "the swatch again";
}

TEST_F(RecipeEditor, APictureShortOfItsBytesShowsTheSwatchAndStaysAsItWas) {
    const unsigned char bytes[5] = {1, 2, 3, 4, 5};
    // Two ways for size and bytes to disagree. 10 x 10 needs 300 bytes and there are 5. -3 x 1
    // would need -9, which a plain test for enough bytes would accept, so the sign has to be
    // checked too.
    for (auto [width, height] : {std::pair<int, int>{10, 10}, {-3, 1}}) {
        KData recipe = BuildR1();
        recipe.SetBlob(RECIPE_IMAGE, bytes, sizeof bytes);
        recipe.SetInt(RECIPE_IMAGE_WIDTH, width);
        recipe.SetInt(RECIPE_IMAGE_HEIGHT, height);
        ASSERT_NE(Open(recipe), nullptr);
        const wxImage shown = Picture();
        EXPECT_TRUE(ZyAreaHasColour(shown, All(shown), kR1Beer, 3)) << width;
        // Opening the recipe must not tidy the data away: the bytes and the width are still as
        // they were set, although the swatch is drawn in their place.
        EXPECT_EQ(Work().GetBlobSize(RECIPE_IMAGE), 5);
        EXPECT_EQ(Work().GetInt(RECIPE_IMAGE_WIDTH), width);
        main->DestroyChildren();
    }
}

TEST_F(RecipeEditor, ARecipesRecordViewShowsTheBook) {
    KData recipes = Table(TABLE_RECIPE);
    KData recipe = BuildR1();
    recipes.AddItem(recipe.GetId());
    // Builds the notebook, tab and view by hand instead of through Open, to show that an ordinary
    // record view given the editor's form id also produces the book. The windows are owned by
    // their parents, so the test deletes none of them.
    auto* notebook = new VNotebook(main, wxID_ANY);
    auto* tab = new VViewList(notebook, wxID_ANY);
    notebook->AddPage(tab, "recipe", 0, true);
    auto* view = new VView(tab, VDocument::NewWindowId());
    view->CreateRecordView(db, FORM_RECIPE_EDITOR, recipe.GetId(), nullptr);
    document->AddWindow(view);
    tab->AddView(view);
    ZyRunPendingEvents();
    ASSERT_NE(view->GetRecordPanel(), nullptr);
    auto* shown = dynamic_cast<VBook*>(view->GetRecordPanel()->FindWindow(EDITOR_BOOK));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetPageCount(), 7);
    // The ingredient list sits on a page inside the book, so finding it shows that the pages were
    // filled and not merely counted.
    EXPECT_NE(view->GetRecordPanel()->FindWindow(RECIPE_INGREDIENTS), nullptr);
}
