#include "Zymora2/editor/gui/ZYRecipeDesignPage.h"

#include <iterator>
#include <memory>

#include <wx/event.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/resources/VResourceLookup.h"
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

VGroup* NewButtonColumn(std::initializer_list<int> buttons) {
    auto* group = new VGroup(0, wxString(), wxVERTICAL, kItemBorder, 0);
    for (int id : buttons)
        group->AddRaisedButton(id, 0);
    return group;
}

// The recipe's own fields, two groups a row, and the beer's picture beside
// them: the page then fits a main window of 1200 pixels beside its sidebar.
wxSizer* BuildTopRow(wxWindow* window, KData& recipe) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* fields = new wxFlexGridSizer(2, 0, 0);
    AddFieldGroup(fields, window, recipe, {{RECIPE_NAME}, {RECIPE_BREWER}, {RECIPE_EQUIPMENT_NAME, kButtonField}});
    AddFieldGroup(fields, window, recipe, {{RECIPE_TYPE}, {RECIPE_BATCH_SIZE}, {RECIPE_EFFICIENCY}});
    AddFieldGroup(fields, window, recipe, {{RECIPE_BOIL_TIME}, {RECIPE_BOIL_SIZE}, {RECIPE_DUP_MASH_EFFICIENCY}});
    AddFieldGroup(fields, window, recipe, {{RECIPE_DATE}, {RECIPE_VERSION, KF_SPIN}, {RECIPE_CALC_BOIL}});
    row->Add(fields, 0, wxALL, kItemBorder);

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

// The ingredient list, sorted as it opens.
void AddIngredientList(wxSizer* sizer, wxWindow* window, KData& recipe) {
    if (wxSizer* list = VCreateFieldControl(recipe, window, RECIPE_INGREDIENTS, 0, nullptr)) {
        sizer->Add(list, 0, wxALL, kItemBorder);
        SortInBrewOrder(dynamic_cast<VListCtrl*>(window->FindWindow(RECIPE_INGREDIENTS)));
    }
}

// The buttons that add and change the list's items, and those that nudge
// the selected item, in two columns side by side: one column of them all
// would reach below a main window of 800 pixels.
wxSizer* BuildIngredientButtons(wxWindow* window, KData& recipe) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    std::unique_ptr<VGroup> changes(
        NewButtonColumn({BTN_ADD_GRAIN, BTN_ADD_HOPS, BTN_ADD_MISC, BTN_ADD_YEAST, BTN_ADD_WATER, BTN_EDIT_INGREDIENT,
                         BTN_REMOVE_INGREDIENT, BTN_REPLACE_INGREDIENT, BTN_ADJUST_GRAIN_BILL}));
    AddGroup(buttons, *changes, window, recipe);
    std::unique_ptr<VGroup> nudges(NewButtonColumn(
        {BTN_AMOUNT_UP, BTN_AMOUNT_DOWN, BTN_TIME_UP, BTN_TIME_DOWN, BTN_SAVE_INGREDIENT, BTN_CHECK_INGREDIENTS}));
    AddGroup(buttons, *nudges, window, recipe);
    return buttons;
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
// custom-field table.
void AddCustomFields(wxSizer* sizer, wxWindow* window, KData& recipe) {
    VGroup custom(0, wxString(), wxVERTICAL, kItemBorder, VGROUP_TWO_COLUMNS);
    custom.AddRaisedButton(BTN_CUSTOM_FIELDS, KF_ALIGN_RIGHT);
    custom.AddItem(0, GetResText(TEXT_CUSTOM_FIELDS), 0, VGI_STATIC_TEXT);
    KDb* db = recipe.GetDb();
    const KData chosen(db, db->GetTableList(TABLE_CUST_FIELD));
    for (int i = 0; chosen.IsValid() && i < chosen.GetItemCount(); ++i) {
        const KData item(db, chosen.GetItem(i));
        if (!item.IsValid())
            continue;
        // An id the recipe does not declare has no control to show.
        const int fieldId = item.GetInt(CUSTFIELD_VALUE);
        if (recipe.HasField(fieldId))
            custom.AddItem(fieldId, wxString(), 0, VGI_FIELD);
    }
    AddGroup(sizer, custom, window, recipe);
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
    page->Add(BuildTopRow(window, recipe), 0, wxEXPAND | wxALL, kItemBorder);
    AddLine(page, window);
    // The figures and the list's buttons stand above the ingredients: at
    // the main window's first size all are in sight while the brewer
    // changes the list.
    auto* figures = new wxBoxSizer(wxHORIZONTAL);
    AddStyleGroup(figures, window, recipe);
    figures->Add(BuildIngredientButtons(window, recipe), 0, 0, 0);
    page->Add(figures, 0, 0, 0);
    AddLine(page, window);
    AddIngredientList(page, window, recipe);
    AddLine(page, window);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    AddProfileGroup(bottom, window, recipe);
    AddCustomFields(bottom, window, recipe);
    page->Add(bottom, 0, wxEXPAND | wxALL, kItemBorder);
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
