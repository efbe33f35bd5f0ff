/*
 * Builds the page from two groups side by side on top and three stacked below, then keeps its
 * viability fields in step with the tool's data. Building only lays out controls bound to field
 * ids; the update function decides from the by-date switch which of them can be edited. The
 * settings button's function hands over to the shared tool settings.
 */
#include "Zymora2/tools/gui/ZYYeastStarterPage.h"

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VFieldExchange.h"
#include "Zymora2/records/gui/ZYPageKit.h"
#include "Zymora2/tools/ZYYeastStarterTool.h"
#include "Zymora2/tools/gui/ZYToolPageKit.h"

namespace {

constexpr int kTitleWort = 7719;
constexpr int kTitleViability = 7720;
constexpr int kTitleLiquidYeast = 7721;
constexpr int kTitleDryYeast = 7722;
constexpr int kTitleSlurry = 7723;
constexpr int kGroupGap = 15;

}  // namespace

wxSizer* BuildYeastStarterPage(wxWindow* window, KData& tool, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    wxBoxSizer* top = NewPageBox(wxHORIZONTAL);
    // Deleting a null pointer does nothing, so whichever box was made is freed.
    if (!page || !top) {
        delete page;
        delete top;
        return nullptr;
    }
    AddPageGroup(top, window, tool, kTitleWort,
                 {{STARTER_BEER_TYPE}, {STARTER_WORT_VOLUME}, {STARTER_WORT_GRAVITY}, {STARTER_CELLS_NEEDED}});
    top->AddSpacer(kGroupGap);
    AddPageGroup(
        top, window, tool, kTitleViability,
        {{STARTER_VIABILITY_BY_DATE}, {STARTER_YEAST_FORM}, {STARTER_PRODUCTION_DATE}, {STARTER_VIABILITY_TYPED}});
    // The page's sizer owns the top row from here on, so freeing the page frees both.
    page->Add(top, 0, wxEXPAND);
    AddToolGroupOfTwo(page, window, tool, kTitleLiquidYeast, {STARTER_STIR_PLATE, STARTER_PACK_CELLS, STARTER_VOLUME},
                      {STARTER_PACKS, STARTER_RAW_PACKS});
    AddToolGroupOfTwo(page, window, tool, kTitleDryYeast, {STARTER_DRY_GRAMS, STARTER_DRY_HYDRATE},
                      {STARTER_DRY_5, STARTER_DRY_11});
    AddToolGroupWithButton(page, window, tool, kTitleSlurry, {STARTER_SLURRY}, BTN_STARTER_SETTINGS);
    return page;
}

void UpdateYeastStarterPage(wxWindow* window, KData& tool, int) {
    const bool byDate = tool.GetInt(STARTER_VIABILITY_BY_DATE) != 0;
    // The two sources exclude each other: with the switch on, the date and yeast form are open and
    // the typed value is locked; with it off, the reverse.
    EnableFields(window, tool,
                 {{STARTER_PRODUCTION_DATE, byDate}, {STARTER_YEAST_FORM, byDate}, {STARTER_VIABILITY_TYPED, !byDate}});
    if (!byDate)
        return;
    tool.SetDouble(STARTER_VIABILITY_TYPED, tool.GetDouble(STARTER_VIABILITY));
    // The value is stored even without a window; only the control's refresh needs one.
    if (window)
        VTransferToControl(tool, VDX(window, false), STARTER_VIABILITY_TYPED);
}

bool ShowYeastStarterSettings(int, wxWindow* window, KData& tool) {
    return ShowToolSettings(window, tool, OPTIONS_PAGE_YEAST_STARTER);
}
