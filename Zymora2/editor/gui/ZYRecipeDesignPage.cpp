#include "Zymora2/editor/gui/ZYRecipeDesignPage.h"

#include <iterator>

#include <wx/event.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/wrapsizer.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VListColumnFit.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VFieldControlBuilder.h"
#include "VLib/gui/forms/VFieldExchange.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VFrame.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/gui/ZYColorSwatches.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYRecipeEditorBook.h"
#include "Zymora2/editor/gui/ZYRecipePicture.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeCompanions.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

constexpr int kBarWidth = 200;
constexpr int kItemBorder = 2;
// A field shown as a raised button whose click runs the field's command.
constexpr int kButtonField = KF_BUTTON | KF_BUTTON_SPLIT;
constexpr int kNoLabelCentred = KF_NO_LABEL | KF_ALIGN_CENTRE;

struct StyleRow {
    int valueField;
    int barId;
    int lowField;
    int highField;
    int rangeField;
};

constexpr StyleRow kStyleRows[] = {
    {RECIPE_EST_OG, BAR_GRAVITY, RECIPE_OG_MIN, RECIPE_OG_MAX, RECIPE_OG_RANGE},
    {RECIPE_IBU, BAR_BITTERNESS, RECIPE_IBU_MIN, RECIPE_IBU_MAX, RECIPE_IBU_RANGE},
    {RECIPE_EST_COLOR, BAR_COLOR, RECIPE_COLOR_MIN, RECIPE_COLOR_MAX, RECIPE_COLOR_RANGE},
    {RECIPE_EST_ABV, BAR_ALCOHOL, RECIPE_ABV_MIN, RECIPE_ABV_MAX, RECIPE_ABV_RANGE},
};

// What needs a mash, and what needs more fermentation stages.
constexpr int kMashFields[] = {
    RECIPE_MASH_NAME,           RECIPE_EFFICIENCY,           BTN_EDIT_MASH,          RECIPE_EQUIP_ADJUST,
    RECIPE_DUP_MASH_EFFICIENCY, RECIPE_EST_MASH_EFFICIENCY,  RECIPE_MASH_EFFICIENCY, RECIPE_TUN_VOL,
    RECIPE_MASH_GRAIN_WEIGHT,   RECIPE_MASH_WATER_AVAILABLE, RECIPE_SPARGE_VOLUME,   RECIPE_TUN_VOL_NEEDED,
    RECIPE_TUN_DEADSPACE,       RECIPE_GRAIN_ABSORB,         RECIPE_MASH_TOTAL_WATER};
constexpr int kSecondStageFields[] = {RECIPE_OG_SECONDARY, RECIPE_SECONDARY_AGE, RECIPE_SECONDARY_TEMP,
                                      RECIPE_SECONDARY_END_TEMP};
constexpr int kThirdStageFields[] = {RECIPE_TERTIARY_AGE, RECIPE_TERTIARY_TEMP, RECIPE_TERTIARY_END_TEMP};

// The buttons that act on the selected ingredient.
constexpr int kSelectionButtons[] = {BTN_REMOVE_INGREDIENT,  BTN_EDIT_INGREDIENT, BTN_AMOUNT_UP, BTN_AMOUNT_DOWN,
                                     BTN_REPLACE_INGREDIENT, BTN_SAVE_INGREDIENT, BTN_TIME_UP,   BTN_TIME_DOWN};

void AddLine(wxSizer* sizer, wxWindow* window) {
    sizer->Add(new wxStaticLine(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
               wxEXPAND, 0);
}

void AddGroup(wxSizer* sizer, VGroup& group, wxWindow* window, KData& recipe, int sizerFlags = wxEXPAND | wxALL) {
    sizer->Add(group.CreateSizer(window, &recipe, 0), 0, sizerFlags, kItemBorder);
}

void AddFieldGroup(wxSizer* row, wxWindow* window, KData& recipe, std::initializer_list<PageField> fields) {
    AddPageGroup(row, window, recipe, 0, fields);
}

// The recipe's own fields in two rows of groups, the beer's picture beside
// the first and the figures beside the second: with the ingredient list below
// them all stay in sight in a main window of 1200 x 800 beside its sidebar.
wxSizer* BuildNameRow(wxWindow* window, KData& recipe) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    AddFieldGroup(row, window, recipe, {{RECIPE_NAME}, {RECIPE_BREWER}, {RECIPE_EQUIPMENT_NAME, kButtonField}});
    AddFieldGroup(row, window, recipe, {{RECIPE_TYPE}, {RECIPE_BATCH_SIZE}, {RECIPE_EFFICIENCY}});
    if (const wxBitmap* swatch = GetSrmSwatch(recipe.GetDouble(RECIPE_EST_COLOR))) {
        row->Add(new VStaticBitmap(window, RECIPE_IMAGE, *swatch, true), 0, wxALL, kItemBorder);
        row->AddSpacer(2);
    }
    VGroup pictureButtons(0, wxString(), wxVERTICAL, kItemBorder, 0);
    for (int id : {BTN_CHOOSE_PICTURE, BTN_CLEAR_PICTURE})
        pictureButtons.AddItem(id, VResourceText(id, K_RES_SHORT_NAME), id, VGI_BUTTON);
    AddGroup(row, pictureButtons, window, recipe);
    return row;
}

wxSizer* BuildBoilAndDateColumn(wxWindow* window, KData& recipe) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    AddFieldGroup(column, window, recipe, {{RECIPE_BOIL_TIME}, {RECIPE_BOIL_SIZE}, {RECIPE_DUP_MASH_EFFICIENCY}});
    AddFieldGroup(column, window, recipe, {{RECIPE_DATE}, {RECIPE_VERSION, KF_SPIN}, {RECIPE_CALC_BOIL}});
    return column;
}

// The list opens in brew order, its "#" column, whichever column the
// brewer sorted it by last: amounts of different units do not compare.
void SortInBrewOrder(VListCtrl* list) {
    VListColumns* columns = list ? list->GetColumns() : nullptr;
    if (!columns)
        return;
    for (int column = 0; column < columns->GetColumnCount(); ++column) {
        if (columns->GetFieldId(column) != COL_SORT_INDEX)
            continue;
        list->SetSortArrow(columns->GetSortColumn(), -1);
        columns->SetSortColumn(column);
        if (!columns->IsSortAscending())
            columns->ToggleSortDirection();
        columns->RebuildSortKeys();
        list->SetSortArrow(column, 0);
        list->Reload();  // which fits the columns to the rows
        return;
    }
}

// The buttons that add and change the list's items, two to a row, the long
// ones alone: the block is no taller than the eight rows of the list it
// stands beside, and no wider than the page leaves it at 1200 pixels.
constexpr int kWholeRow = 0;
constexpr int kIngredientButtonRows[][2] = {
    {BTN_ADD_GRAIN, kWholeRow},
    {BTN_ADD_HOPS, BTN_ADD_YEAST},
    {BTN_ADD_MISC, kWholeRow},
    {BTN_ADD_WATER, BTN_ADJUST_GRAIN_BILL},
    {BTN_EDIT_INGREDIENT, BTN_REMOVE_INGREDIENT},
    {BTN_REPLACE_INGREDIENT, BTN_CHECK_INGREDIENTS},
    {BTN_AMOUNT_UP, BTN_AMOUNT_DOWN},
    {BTN_TIME_UP, BTN_TIME_DOWN},
    {BTN_SAVE_INGREDIENT, kWholeRow},
};

wxSizer* BuildIngredientButtons(wxWindow* window) {
    auto* grid = new wxGridBagSizer(0, kItemBorder);
    int row = 0;
    for (const auto& [first, second] : kIngredientButtonRows) {
        const int span = second == kWholeRow ? 2 : 1;
        grid->Add(VCreateRaisedButton(window, first), wxGBPosition(row, 0), wxGBSpan(1, span), wxEXPAND);
        if (second != kWholeRow)
            grid->Add(VCreateRaisedButton(window, second), wxGBPosition(row, 1), wxGBSpan(1, 1), wxEXPAND);
        ++row;
    }
    return grid;
}

// The ingredient list, sorted as it opens, with its buttons on its left,
// where a list of long names cannot push them out of sight; the list takes
// what width and height the page has to spare.
wxSizer* BuildIngredientRow(wxWindow* window, KData& recipe) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(BuildIngredientButtons(window), 0, wxALL, kItemBorder);
    if (wxSizer* list = VCreateFieldControl(recipe, window, RECIPE_INGREDIENTS, 0, nullptr)) {
        row->Add(list, 1, wxEXPAND | wxALL, kItemBorder);
        SortInBrewOrder(dynamic_cast<VListCtrl*>(window->FindWindow(RECIPE_INGREDIENTS)));
    }
    return row;
}

// The recipe's figures against its style, each row a figure, its bar and
// the style's range. The range takes an empty label cell, so a row is five
// cells wide.
void AddStyleGroup(wxSizer* sizer, wxWindow* window, KData& recipe) {
    VGroup style(0, GetResText(TITLE_STYLE_GROUP), wxVERTICAL, kItemBorder, 0);
    style.AddItem(RECIPE_STYLE_NAME, wxString(), 0, VGI_FIELD, kButtonField);
    auto* figures = new VGroup(static_cast<int>(std::size(kStyleRows)), 5, wxString(), VGROUP_TWO_COLUMNS);
    for (const StyleRow& row : kStyleRows) {
        figures->AddItem(row.valueField, wxString(), 0, VGI_FIELD);
        figures->AddSlider(row.barId, kBarWidth, row.valueField, row.lowField, row.highField);
        figures->AddItem(row.rangeField, wxString(), 0, VGI_FIELD, kNoLabelCentred);
    }
    style.AddGroup(figures, wxEXPAND);
    AddGroup(sizer, style, window, recipe, wxALL);
}

// The profiles the recipe is brewed, carbonated and aged with.
void AddProfileGroup(wxSizer* sizer, wxWindow* window, KData& recipe) {
    VGroup profiles(3, 4, GetResText(TITLE_PROFILE_GROUP), VGROUP_TWO_COLUMNS);
    profiles.AddItem(RECIPE_MASH_NAME, wxString(), 0, VGI_FIELD, kButtonField | KF_ALIGN_RIGHT);
    profiles.AddItem(RECIPE_EQUIP_ADJUST, wxString(), 0, VGI_FIELD);
    profiles.AddItem(RECIPE_CARB_NAME, wxString(), 0, VGI_FIELD, kButtonField | KF_ALIGN_RIGHT);
    profiles.AddItem(RECIPE_CARBONATION, wxString(), 0, VGI_FIELD);
    profiles.AddItem(RECIPE_AGE_NAME, wxString(), 0, VGI_FIELD, kButtonField | KF_ALIGN_RIGHT);
    AddGroup(sizer, profiles, window, recipe, wxALL);
}

// The recipe fields the brewer chose to see here, in the order of the
// custom-field table, after the button that chooses them: however many there
// are, they wrap onto the next line where the page ends.
wxSizer* BuildCustomFields(wxWindow* window, KData& recipe) {
    auto* fields = new wxWrapSizer(wxHORIZONTAL);
    VGroup head(0, wxString(), wxHORIZONTAL, kItemBorder, 0);
    head.AddRaisedButton(BTN_CUSTOM_FIELDS, 0);
    head.AddItem(0, GetResText(TEXT_CUSTOM_FIELDS), 0, VGI_STATIC_TEXT, KF_ALIGN_CENTRE);
    AddGroup(fields, head, window, recipe, wxALL);
    KDb* db = recipe.GetDb();
    const KData chosen(db, db->GetTableList(TABLE_CUST_FIELD));
    for (int i = 0; chosen.IsValid() && i < chosen.GetItemCount(); ++i) {
        const KData item(db, chosen.GetItem(i));
        if (!item.IsValid())
            continue;
        // An id the recipe does not declare has no control to show.
        const int fieldId = item.GetInt(CUSTFIELD_VALUE);
        if (!recipe.HasField(fieldId))
            continue;
        if (wxSizer* field = VCreateFieldControl(recipe, window, fieldId, 0, nullptr))
            fields->Add(field, 0, wxALL, kItemBorder);
    }
    return fields;
}

void EnableAll(wxWindow* window, const KData& recipe, const int* begin, const int* end, bool on) {
    FieldSwitches switches;
    for (const int* id = begin; id != end; ++id)
        switches.emplace_back(*id, on);
    EnableFields(window, recipe, switches);
}

}  // namespace

wxSizer* BuildRecipeDesignPage(wxWindow* window, KData& recipe, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page || !recipe.IsValid())
        return page;
    AddLine(page, window);
    page->Add(BuildNameRow(window, recipe), 0, wxEXPAND | wxALL, kItemBorder);
    auto* figures = new wxBoxSizer(wxHORIZONTAL);
    figures->Add(BuildBoilAndDateColumn(window, recipe), 0, 0, 0);
    AddStyleGroup(figures, window, recipe);
    page->Add(figures, 0, wxEXPAND | wxALL, kItemBorder);
    AddLine(page, window);
    page->Add(BuildIngredientRow(window, recipe), 1, wxEXPAND, 0);
    AddLine(page, window);
    AddProfileGroup(page, window, recipe);
    page->Add(BuildCustomFields(window, recipe), 0, wxEXPAND | wxALL, kItemBorder);
    return page;
}

void RefreshRecipePage(wxWindow* window, KData& recipe, int changedId) {
    if (!window || !recipe.IsValid())
        return;
    const bool mashed = recipe.GetInt(RECIPE_TYPE) != RECIPE_EXTRACT;
    EnableAll(window, recipe, std::begin(kMashFields), std::end(kMashFields), mashed);
    const int stages = recipe.GetInt(RECIPE_FERMENTATION_STAGES);
    EnableAll(window, recipe, std::begin(kSecondStageFields), std::end(kSecondStageFields), stages > 1);
    EnableAll(window, recipe, std::begin(kThirdStageFields), std::end(kThirdStageFields), stages > 2);

    recipe.GetDouble(RECIPE_RECALC);
    auto* ingredients = dynamic_cast<VListCtrl*>(window->FindWindow(RECIPE_INGREDIENTS));
    if (!ingredients) {
        ShowRecipeBoilSize(window, recipe);
        return;
    }
    if (changedId != RECIPE_INGREDIENTS)
        ingredients->Reload();
    // Amounts, bitterness and stock show whole, whatever their units, and
    // the list is wide enough for every column.
    VFitColumnsToContent(*ingredients);
    if (VWidenListToColumns(*ingredients))
        if (auto* page = dynamic_cast<VPanel*>(window))
            page->FitToControls();
    ShowRecipeBoilSize(window, recipe);
    if (auto* book = dynamic_cast<VBook*>(window->GetParent()))
        book->EnablePage(PAGE_RECIPE_MASH, mashed);
    UpdateRecipePicture(window, recipe, RECIPE_EST_COLOR);
    for (const StyleRow& row : kStyleRows)
        RefreshRecipeSlider(window, row.barId);
    const bool anyRow = ingredients->GetItemCount() > 0;
    for (int id : kSelectionButtons)
        if (wxWindow* button = window->FindWindow(id))
            button->Enable(anyRow);
}

bool OnStyleBarClick(int id, wxWindow* window, KData&) {
    int command = 0;
    switch (id) {
    case BAR_GRAVITY:
        command = CMD_ADJUST_GRAVITY;
        break;
    case BAR_BITTERNESS:
        command = CMD_ADJUST_BITTERNESS;
        break;
    case BAR_COLOR:
        command = CMD_ADJUST_COLOR;
        break;
    default:
        return true;
    }
    wxWindow* top = VGetTopLevelParent(window);
    // Only the main window routes the recipe adjustments; posted, so that the
    // tool opens after the bar's click is done with.
    if (top && top == VFrame::GetMainFrame())
        wxPostEvent(top, wxCommandEvent(wxEVT_MENU, command));
    return true;
}
