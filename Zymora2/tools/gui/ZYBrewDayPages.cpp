/*
 * Lays out the pages of the brew-day calculators as titled groups of field ids, and switches off
 * fields that a choice makes irrelevant. Each build function passes its groups to a layout helper,
 * which creates the controls bound to the tool's data and returns the finished sizer to the
 * caller. Nothing is calculated here: inputs and results are both fields of the tool, placed by
 * id. The two update functions change only whether controls are enabled, not the values behind
 * them.
 */
#include "Zymora2/tools/gui/ZYBrewDayPages.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/gui/forms/VGroup.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/gui/ZYPageKit.h"
#include "Zymora2/tools/ZYFinishedBeerTools.h"
#include "Zymora2/tools/ZYMashTools.h"

namespace {

// Titles are text resource ids, looked up when a group is made.
constexpr int kTitleWaterTotal = 7762;
constexpr int kTitleWaterMash = 7763;
constexpr int kTitleWaterBoil = 7764;
constexpr int kTitleInfusionWater = 6527;
constexpr int kTitleInfusionMash = 6528;
constexpr int kTitleInfusionResult = 6529;
constexpr int kTitleAdjustTarget = 7771;
constexpr int kTitleAdjustMash = 7772;
constexpr int kTitleAdjustHotWater = 7773;
constexpr int kTitleDecoctionTarget = 7768;
constexpr int kTitleDecoctionMash = 7769;
constexpr int kTitleDecoctionResult = 7770;
constexpr int kTitleBoil = 6586;
constexpr int kTitleBoilCooling = 6587;
constexpr int kTitleBoilResult = 6588;
constexpr int kTitleGravity = 6589;
constexpr int kTitleExtract = 8228;
constexpr int kTitleAlcohol = 6590;
constexpr int kTitleAttenuation = 6591;
constexpr int kTitleCalories = 6592;
constexpr int kTitleCarbBeer = 6543;
constexpr int kTitleCarbKeg = 6544;
constexpr int kTitleCarbBottles = 6545;
// In a column of results: a row left empty, so that each result stands
// beside the input it follows from.
constexpr int kGap = 0;

// Groups one under the other.
wxSizer* GroupsPage(wxWindow* window, KData& tool, std::initializer_list<PageGroup> groups) {
    // Without a page box there is nothing to fill, and the null goes back to the caller, which has
    // to expect it.
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    // The order of the list is the order on the page, from top to bottom.
    for (const PageGroup& group : groups)
        AddPageGroup(page, window, tool, group.titleId, group.fields);
    return page;
}

// Groups side by side, as a row of the page.
void AddGroupRow(wxSizer* page, wxWindow* window, KData& tool, std::initializer_list<PageGroup> groups) {
    // The row becomes the page's property once added, so it is not deleted here.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (const PageGroup& group : groups)
        AddPageGroup(row, window, tool, group.titleId, group.fields);
    // Proportion 0 keeps the row at its natural height, while wxEXPAND stretches it across the
    // vertical page.
    page->Add(row, 0, wxEXPAND, 0);
}

// A field's label and control as two cells of a grid row; an empty pair for a gap.
void AddGridField(VGroup& grid, int fieldId) {
    // A gap takes two spacers because a field takes two cells, label and control. With a single
    // one, each later item would slip one cell to the left and labels would part from their
    // controls.
    if (fieldId == kGap) {
        grid.AddItem(0, wxString(), 0, VGI_SPACER);
        grid.AddItem(0, wxString(), 0, VGI_SPACER);
    } else {
        grid.AddItem(fieldId, wxString(), 0, VGI_FIELD, 0);
    }
}

// A titled group of the inputs on the left and, on the right, the results
// each level with the input it follows from: one grid of four columns, so
// that a row is as tall as its tallest control on either side.
void AddTwoColumnGroup(wxSizer* page, wxWindow* window, KData& tool, int titleId, std::vector<int> inputs,
                       std::vector<int> results) {
    // Label and control of the input, then label and control of the result.
    constexpr int kGridColumns = 4;
    VGroup group(0, kGridColumns, GetResText(titleId), VGROUP_TWO_COLUMNS);
    // Pads the shorter list with gaps so that both can be read by one index: three inputs and one
    // result make three rows, the last two empty on the right.
    inputs.resize(std::max(inputs.size(), results.size()), kGap);
    // Never cuts off a result, as the inputs are at least as long by now.
    results.resize(inputs.size(), kGap);
    for (size_t row = 0; row < inputs.size(); ++row) {
        // Input before result, since the items fill the grid row by row; the other order would
        // swap the two sides.
        AddGridField(group, inputs[row]);
        AddGridField(group, results[row]);
    }
    page->Add(group.CreateSizer(window, &tool, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
}

}  // namespace

// The brew type stands in the first group, apart from the mash fields that UpdateWaterNeededPage
// switches by it.
wxSizer* BuildWaterNeededPage(wxWindow* window, KData& tool, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageGroup(page, window, tool, kTitleWaterTotal, {{WN_BREW_TYPE}, {WN_TOTAL}});
    // Position pairs the lists: absorbed water stands beside the grain weight, sparge water beside
    // the water added to the kettle. Moving an input means moving its result or gap with it.
    AddTwoColumnGroup(page, window, tool, kTitleWaterMash,
                      {WN_MASH_WATER, WN_GRAIN_WEIGHT, WN_TUN_LOSS, WN_KETTLE_ADDED},
                      {kGap, WN_ABSORBED, kGap, WN_SPARGE});
    // Seven rows on each side. The boil-off and shrinkage rows pair a quantity with its
    // percentage, and the final volume stands beside the last loss that reduces it.
    AddTwoColumnGroup(page, window, tool, kTitleWaterBoil,
                      {WN_PRE_BOIL, WN_BOIL_OFF, WN_KETTLE_LOSS, WN_SHRINKAGE_PERCENT, WN_FERMENTER_ADDED, WN_BATCH,
                       WN_FERMENTER_LOSS},
                      {kGap, WN_BOIL_OFF_PERCENT, kGap, WN_SHRINKAGE, kGap, kGap, WN_FINAL});
    return page;
}

// Choices and target come first, the state of mash and tun next, results last. INFUSION_MASH_WATER
// is always created, even when the mode doesn't use it; UpdateInfusionPage then enables or
// disables it.
wxSizer* BuildInfusionPage(wxWindow* window, KData& tool, int) {
    return GroupsPage(window, tool,
                      {{kTitleInfusionWater, {{INFUSION_MODE}, {INFUSION_TARGET_TEMP}, {INFUSION_WATER}}},
                       {kTitleInfusionMash,
                        {{INFUSION_MASH_WATER},
                         {INFUSION_GRAIN_TEMP},
                         {INFUSION_GRAIN_WEIGHT},
                         {INFUSION_TUN_WEIGHT},
                         {INFUSION_TUN_SPECIFIC_HEAT}}},
                       {kTitleInfusionResult, {{INFUSION_WATER_TEMP}, {INFUSION_MASH_VOLUME}, {INFUSION_RATIO}}}});
}

// The group titled for the hot water mixes its temperature with the amount and the ratio, so that
// they can be read together.
wxSizer* BuildMashAdjustPage(wxWindow* window, KData& tool, int) {
    return GroupsPage(window, tool,
                      {{kTitleAdjustTarget, {{MASHADJ_TARGET_TEMP}}},
                       {kTitleAdjustMash,
                        {{MASHADJ_WATER},
                         {MASHADJ_GRAIN_WEIGHT},
                         {MASHADJ_MASH_TEMP},
                         {MASHADJ_TUN_WEIGHT},
                         {MASHADJ_TUN_SPECIFIC_HEAT}}},
                       {kTitleAdjustHotWater, {{MASHADJ_HOT_WATER_TEMP}, {MASHADJ_HOT_WATER}, {MASHADJ_RATIO}}}});
}

wxSizer* BuildDecoctionPage(wxWindow* window, KData& tool, int) {
    // The ratio's units label comes from its computation: one before the
    // controls are made gives the page a place for it.
    tool.GetDouble(DECOCT_RATIO);
    // Target, mash and result from top to bottom, as on the mash adjustment page, with the boil
    // temperature as a further input.
    return GroupsPage(window, tool,
                      {{kTitleDecoctionTarget, {{DECOCT_TARGET_TEMP}}},
                       {kTitleDecoctionMash,
                        {{DECOCT_WATER},
                         {DECOCT_GRAIN_WEIGHT},
                         {DECOCT_MASH_TEMP},
                         {DECOCT_TUN_WEIGHT},
                         {DECOCT_TUN_SPECIFIC_HEAT},
                         {DECOCT_BOIL_TEMP}}},
                       {kTitleDecoctionResult, {{DECOCT_VOLUME}, {DECOCT_RATIO}}}});
}

// The boil on the left; cooling and what is left on the right.
wxSizer* BuildBoilOffPage(wxWindow* window, KData& tool, int) {
    // The first group fills the left side, and the list after it is stacked in the right column.
    return GroupAndColumnPage(
        window, tool,
        {kTitleBoil,
         {{BOIL_VOLUME}, {BOIL_GRAVITY}, {BOIL_PERCENT_PER_HOUR}, {BOIL_PER_HOUR}, {BOIL_MINUTES}, {BOIL_EVAPORATED}}},
        {{kTitleBoilCooling, {{BOIL_SHRINKAGE_PERCENT}, {BOIL_SHRINKAGE}}},
         {kTitleBoilResult, {{BOIL_FINAL_VOLUME}, {BOIL_FINAL_GRAVITY}}}});
}

// Two rows of paired groups with the calories below them. It builds its own page box, because
// GroupsPage can only stack groups vertically.
wxSizer* BuildAttenuationPage(wxWindow* window, KData& tool, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    // The measured gravities stand beside the extracts, above the alcohol and attenuation row.
    AddGroupRow(page, window, tool,
                {{kTitleGravity, {{ATTEN_OG}, {ATTEN_FG}}},
                 {kTitleExtract, {{ATTEN_ORIGINAL_EXTRACT}, {ATTEN_APPARENT_EXTRACT}, {ATTEN_REAL_EXTRACT}}}});
    AddGroupRow(page, window, tool,
                {{kTitleAlcohol, {{ATTEN_ABV}, {ATTEN_ABW}}}, {kTitleAttenuation, {{ATTEN_APPARENT}, {ATTEN_REAL}}}});
    AddPageGroup(page, window, tool, kTitleCalories, {{ATTEN_CALORIES}, {ATTEN_ALCOHOL_CALORIES}});
    return page;
}

// Beer, keg and bottles from top to bottom: the first group describes the beer that both ways of
// carbonating share.
wxSizer* BuildCarbonationPage(wxWindow* window, KData& tool, int) {
    return GroupsPage(window, tool,
                      {{kTitleCarbBeer, {{CARBTOOL_VOLUMES}, {CARBTOOL_TEMP}, {CARBTOOL_BEER}}},
                       {kTitleCarbKeg, {{CARBTOOL_PRESSURE}, {CARBTOOL_HALF_SUGAR}}},
                       {kTitleCarbBottles, {{CARBTOOL_CORN_SUGAR}, {CARBTOOL_DRY_EXTRACT}}}});
}

void UpdateWaterNeededPage(wxWindow* window, KData& tool, int) {
    // Brew type 0 is the extract brew; any other value counts as mashed.
    const bool mashed = tool.GetInt(WN_BREW_TYPE) != 0;
    // Passes the flag for each field in both cases, so that switching back from extract enables
    // them again. Absorbed and sparge water are switched too, being results of the mash inputs.
    // Total and boil fields are left alone, as they apply to either kind of brew.
    EnableFields(window, tool,
                 {{WN_MASH_WATER, mashed},
                  {WN_GRAIN_WEIGHT, mashed},
                  {WN_ABSORBED, mashed},
                  {WN_TUN_LOSS, mashed},
                  {WN_KETTLE_ADDED, mashed},
                  {WN_SPARGE, mashed}});
}

// Compares with the one mode that uses the field, so it is off in every other mode.
void UpdateInfusionPage(wxWindow* window, KData& tool, int) {
    EnableFields(window, tool, {{INFUSION_MASH_WATER, tool.GetInt(INFUSION_MODE) == INFUSION_INTO_MASH}});
}
