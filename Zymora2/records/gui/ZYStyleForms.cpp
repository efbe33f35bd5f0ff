/*
 * Builds the style editor page and handles the choice of a style in the pick form. The editor puts
 * its minimum and maximum fields into small grids made by one shared helper, so a range is
 * described just by its pair of field ids. The pick form has no fields of its own: its work
 * happens in the update function, which copies the chosen style into the record.
 */
#include "Zymora2/records/gui/ZYStyleForms.h"

#include <utility>

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/gui/forms/VGroup.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYStyle.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

constexpr int kTitleBitterness = 6673;
constexpr int kTitleGravity = 6674;
constexpr int kTitleColor = 6675;
constexpr int kTitleCategory = 6676;
constexpr int kTitleAlcohol = 6677;
constexpr int kTitleDescription = 6678;
constexpr int kTitleStyle = 6679;
constexpr int kHeadingMin = 6680;
constexpr int kHeadingMax = 6681;
constexpr int kRangeColumns = 3;
constexpr int kGridGap = 2;

using Range = std::pair<int, int>;  // the minimum and maximum fields

// A grid of ranges under a heading row: each row names the range by its
// minimum's label, then the minimum bare and the maximum with its units.
void AddRangeGroup(wxSizer* grid, wxWindow* window, KData& style, int titleId, std::initializer_list<Range> ranges) {
    // One row more than there are ranges, for the headings. Gravity has two ranges, so it gets 3
    // rows of 3 columns, and the 3 heading cells plus 2 times 3 range cells fill all 9.
    VGroup group(static_cast<int>(ranges.size()) + 1, kRangeColumns, GetResText(titleId), 0);
    // Fills the corner above the range names; without it the two headings would move one column to
    // the left, away from their fields.
    group.AddItem(1, wxString(), 0, VGI_SPACER);
    group.AddItem(0, GetResText(kHeadingMin), 0, VGI_STATIC_TEXT);
    group.AddItem(0, GetResText(kHeadingMax), 0, VGI_STATIC_TEXT);
    for (const auto& [minId, maxId] : ranges) {
        wxString label;
        style.GetFieldLabel(minId, label);
        group.AddItem(0, label, 0, VGI_STATIC_TEXT);
        // The minimum drops its label, already shown in the first column, and its units, which the
        // maximum beside it shows for both.
        group.AddItem(minId, wxString(), 0, VGI_FIELD, KF_NO_LABEL | KF_NO_UNITS);
        group.AddItem(maxId, wxString(), 0, VGI_FIELD, KF_NO_LABEL);
    }
    grid->Add(group.CreateSizer(window, &style, 0), 0, wxEXPAND, 0);
}

wxSizer* BuildStylePage(wxWindow* window, KData& style, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    wxBoxSizer* head =
        AddPageHeader(page, window, style, TABLE_STYLE, kTitleStyle, {{STYLE_NAME}, {STYLE_CATEGORY}, {STYLE_GUIDE}});
    // The letter's choice stands where the category number's units would.
    AddPageGroup(head, window, style, kTitleCategory, {{STYLE_CATEGORY_NUMBER}, {STYLE_TYPE}});
    // The grid fills row by row, so the order of the calls sets the places: gravity and bitterness
    // on top, color and alcohol below. These four use up its 2 by 2 cells; a fifth group needs a
    // larger grid.
    auto* ranges = new wxFlexGridSizer(2, 2, kGridGap, kGridGap);
    AddRangeGroup(ranges, window, style, kTitleGravity, {{STYLE_OG_MIN, STYLE_OG_MAX}, {STYLE_FG_MIN, STYLE_FG_MAX}});
    AddRangeGroup(ranges, window, style, kTitleBitterness,
                  {{STYLE_IBU_MIN, STYLE_IBU_MAX}, {STYLE_CARB_MIN, STYLE_CARB_MAX}});
    AddRangeGroup(ranges, window, style, kTitleColor, {{STYLE_COLOR_MIN, STYLE_COLOR_MAX}});
    AddRangeGroup(ranges, window, style, kTitleAlcohol, {{STYLE_ABV_MIN, STYLE_ABV_MAX}});
    page->Add(ranges, 0, wxEXPAND | wxALL, kPageGroupBorder);
    AddPageGroup(page, window, style, kTitleDescription,
                 {{STYLE_NOTES}, {STYLE_PROFILE}, {STYLE_INGREDIENTS}, {STYLE_EXAMPLES}, {STYLE_EXTRA_TEXT}});
    return page;
}

void UpdateStylePickPage(wxWindow* window, KData& style, int changedId) {
    // The empty list keeps back no field of the record, unlike a pick that holds an amount of its
    // own.
    CopyChosenItem(window, style, changedId, {});
}

}  // namespace

void RegisterStyleForms(KSchema& schema) {
    RegisterForm(schema, FORM_STYLE, BuildStylePage, nullptr);
    RegisterForm(schema, FORM_STYLE_PICK, BuildEmptyPage, UpdateStylePickPage);
}
