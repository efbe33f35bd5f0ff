#include "Zymora2/tools/gui/ZYBrewDayPages.h"

#include <initializer_list>

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/gui/forms/VGroup.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/gui/ZYPageKit.h"
#include "Zymora2/tools/ZYFinishedBeerTools.h"
#include "Zymora2/tools/ZYMashTools.h"

namespace {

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
constexpr int kItemBorder = 2;
// In a column of results: a row left empty, so that each result stands
// beside the input it follows from.
constexpr int kGap = 0;

struct TitledFields {
    int titleId;
    std::initializer_list<PageField> fields;
};

// Groups one under the other.
wxSizer* GroupsPage(wxWindow* window, KData& tool, std::initializer_list<TitledFields> groups) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    for (const TitledFields& group : groups)
        AddPageGroup(page, window, tool, group.titleId, group.fields);
    return page;
}

// Groups side by side, as a row of the page.
void AddGroupRow(wxSizer* page, wxWindow* window, KData& tool, std::initializer_list<TitledFields> groups) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (const TitledFields& group : groups)
        AddPageGroup(row, window, tool, group.titleId, group.fields);
    page->Add(row, 0, wxEXPAND, 0);
}

VGroup* NewColumn(std::initializer_list<int> fieldIds) {
    auto* column = new VGroup(0, wxString(), wxVERTICAL, kItemBorder, VGROUP_TWO_COLUMNS);
    for (int id : fieldIds) {
        if (id == kGap)
            column->AddSpacer();
        else
            column->AddItem(id, wxString(), 0, VGI_FIELD, 0);
    }
    return column;
}

// A titled group of the inputs on the left and, on the right, the results
// each level with the input it follows from.
void AddTwoColumnGroup(wxSizer* page, wxWindow* window, KData& tool, int titleId, std::initializer_list<int> inputs,
                       std::initializer_list<int> results) {
    VGroup group(0, GetResText(titleId), wxHORIZONTAL, kItemBorder, 0);
    group.AddGroup(NewColumn(inputs), 0);
    group.AddGroup(NewColumn(results), 0);
    page->Add(group.CreateSizer(window, &tool, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
}

}  // namespace

wxSizer* BuildWaterNeededPage(wxWindow* window, KData& tool, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageGroup(page, window, tool, kTitleWaterTotal, {{WN_BREW_TYPE}, {WN_TOTAL}});
    AddTwoColumnGroup(page, window, tool, kTitleWaterMash,
                      {WN_MASH_WATER, WN_GRAIN_WEIGHT, WN_TUN_LOSS, WN_KETTLE_ADDED},
                      {kGap, WN_ABSORBED, kGap, WN_SPARGE});
    AddTwoColumnGroup(page, window, tool, kTitleWaterBoil,
                      {WN_PRE_BOIL, WN_BOIL_OFF, WN_KETTLE_LOSS, WN_SHRINKAGE_PERCENT, WN_FERMENTER_ADDED, WN_BATCH,
                       WN_FERMENTER_LOSS},
                      {kGap, WN_BOIL_OFF_PERCENT, kGap, WN_SHRINKAGE, kGap, kGap, WN_FINAL});
    return page;
}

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
    wxBoxSizer* row = NewPageBox(wxHORIZONTAL);
    wxBoxSizer* right = NewPageBox(wxVERTICAL);
    if (!row || !right) {
        delete row;
        delete right;
        return nullptr;
    }
    AddPageGroup(
        row, window, tool, kTitleBoil,
        {{BOIL_VOLUME}, {BOIL_GRAVITY}, {BOIL_PERCENT_PER_HOUR}, {BOIL_PER_HOUR}, {BOIL_MINUTES}, {BOIL_EVAPORATED}});
    AddPageGroup(right, window, tool, kTitleBoilCooling, {{BOIL_SHRINKAGE_PERCENT}, {BOIL_SHRINKAGE}});
    AddPageGroup(right, window, tool, kTitleBoilResult, {{BOIL_FINAL_VOLUME}, {BOIL_FINAL_GRAVITY}});
    row->Add(right, 0, wxEXPAND);
    return row;
}

wxSizer* BuildAttenuationPage(wxWindow* window, KData& tool, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddGroupRow(page, window, tool,
                {{kTitleGravity, {{ATTEN_OG}, {ATTEN_FG}}},
                 {kTitleExtract, {{ATTEN_ORIGINAL_EXTRACT}, {ATTEN_APPARENT_EXTRACT}, {ATTEN_REAL_EXTRACT}}}});
    AddGroupRow(page, window, tool,
                {{kTitleAlcohol, {{ATTEN_ABV}, {ATTEN_ABW}}}, {kTitleAttenuation, {{ATTEN_APPARENT}, {ATTEN_REAL}}}});
    AddPageGroup(page, window, tool, kTitleCalories, {{ATTEN_CALORIES}, {ATTEN_ALCOHOL_CALORIES}});
    return page;
}

wxSizer* BuildCarbonationPage(wxWindow* window, KData& tool, int) {
    return GroupsPage(window, tool,
                      {{kTitleCarbBeer, {{CARBTOOL_VOLUMES}, {CARBTOOL_TEMP}, {CARBTOOL_BEER}}},
                       {kTitleCarbKeg, {{CARBTOOL_PRESSURE}, {CARBTOOL_HALF_SUGAR}}},
                       {kTitleCarbBottles, {{CARBTOOL_CORN_SUGAR}, {CARBTOOL_DRY_EXTRACT}}}});
}

void UpdateWaterNeededPage(wxWindow* window, KData& tool, int) {
    const bool mashed = tool.GetInt(WN_BREW_TYPE) != 0;
    EnableFields(window, tool,
                 {{WN_MASH_WATER, mashed},
                  {WN_GRAIN_WEIGHT, mashed},
                  {WN_ABSORBED, mashed},
                  {WN_TUN_LOSS, mashed},
                  {WN_KETTLE_ADDED, mashed},
                  {WN_SPARGE, mashed}});
}

void UpdateInfusionPage(wxWindow* window, KData& tool, int) {
    EnableFields(window, tool, {{INFUSION_MASH_WATER, tool.GetInt(INFUSION_MODE) == INFUSION_INTO_MASH}});
}
