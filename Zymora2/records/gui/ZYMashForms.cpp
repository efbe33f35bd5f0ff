/*
 * Builds the mash profile page, keeps its chart, sparge fields and step buttons in line with the
 * record, and copies a chosen mash when one is picked into a recipe. The layout function creates
 * the controls once. After that both the update hook and the step button handler end in
 * RefreshMashProfilePage, so an edit and a button press leave the page in the same state. No
 * pointer to a control is kept: the list, the chart and the buttons are looked up by id in the
 * window on each call.
 */
#include "Zymora2/records/gui/ZYMashForms.h"

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VGraph.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VGroup.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashChart.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/gui/ZYMashStepList.h"

namespace {

constexpr int kTitleName = 6705;
constexpr int kTitleGrain = 6706;
constexpr int kTitleTemperatures = 6707;
constexpr int kTitleBatchSparge = 6708;
constexpr int kTitleNotes = 6709;
constexpr int kTitleBiab = 8194;
const wxSize kChartSize(350, 225);
constexpr int kButtonBorder = 1;

// Null for a null window, a page without the list or a control of another class, so callers have
// to test the result.
VListCtrl* StepListControl(wxWindow* window) {
    return window ? dynamic_cast<VListCtrl*>(VFindControl(window, MASH_STEPS)) : nullptr;
}

void AddGridGroup(wxSizer* page, wxWindow* window, KData& mash, int rows, int columns, int titleId,
                  std::initializer_list<int> fields) {
    // The group lives only for this call. The sizer it creates goes to the page, which owns it
    // from then on.
    VGroup group(rows, columns, GetResText(titleId), 0);
    for (const int field : fields)
        group.AddItem(field, wxString(), 0, VGI_FIELD);
    page->Add(group.CreateSizer(window, &mash, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
}

wxSizer* BuildMashProfilePage(wxWindow* window, KData& mash, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageHeader(page, window, mash, TABLE_MASH, kTitleName, {{MASH_NAME}});

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    AddPageGroup(column, window, mash, kTitleTemperatures, {{MASH_GRAIN_TEMP}, {MASH_TUN_TEMP}, {MASH_SPARGE_TEMP}});
    AddPageGroup(column, window, mash, kTitleGrain, {{MASH_GRAIN_WEIGHT}, {MASH_BOIL_TEMP}, {MASH_PH}});
    row->Add(column, 0, wxEXPAND, 0);
    // The chart starts without data; RefreshMashProfilePage finds it by this id and fills it.
    row->Add(new VGraph(window, kMashChartId, wxDefaultPosition, kChartSize), 0, wxALL, kPageGroupBorder);
    page->Add(row, 0, wxEXPAND | wxALL, kPageGroupBorder);

    AddPageGroup(page, window, mash, 0, {{MASH_STEPS}});
    // The rows keep the order the brewer gave the steps.
    if (VListCtrl* steps = StepListControl(window)) {
        // Sorting goes off before the rebuild, so that the rows are filled in step order.
        // MoveMashStep relies on it: it moves the selection by the same offset as the step, which
        // fits only while rows and steps run in parallel.
        steps->m_sort_enabled = false;
        steps->Rebuild();
    }

    VGroup buttons(0, wxString(), wxHORIZONTAL, 0, 0);
    for (const int command :
         {CMD_ADD_MASH_STEP, CMD_EDIT_MASH_STEP, CMD_DELETE_MASH_STEP, CMD_MASH_STEP_UP, CMD_MASH_STEP_DOWN})
        buttons.AddItem(command, VResourceText(command, K_RES_SHORT_NAME), command, VGI_BUTTON);
    // Buttons show no field, so their group is created without a record.
    page->Add(buttons.CreateSizer(window, nullptr, 0), 0, wxALL, kButtonBorder);

    AddGridGroup(page, window, mash, 2, 2, kTitleBatchSparge,
                 {MASH_BATCH_SPARGE, MASH_BATCH_SPARGE_PCT, MASH_EVEN_BATCH_SPARGE, MASH_BATCH_DRAIN_FIRST});
    AddGridGroup(page, window, mash, 1, 2, kTitleBiab, {MASH_BIAB, MASH_BIAB_MASH_VOL});
    AddPageGroup(page, window, mash, kTitleNotes, {{MASH_NOTES}});
    return page;
}

void UpdateMashProfilePage(wxWindow* window, KData& mash, int) { RefreshMashProfilePage(window, mash); }

// The step buttons: each needs the step list control of the page.
bool OnMashProfileStepCommand(int id, wxWindow* window, KData& mash) {
    VListCtrl* list = StepListControl(window);
    // Without the list or a valid mash no step is touched, and only the add command is answered
    // with true.
    if (!list || !mash.IsValid())
        return id == CMD_ADD_MASH_STEP;
    // True here means that the id was a step command, not that a step changed, so the page is
    // refreshed after a cancelled edit too.
    if (!RunMashStepCommand(id, MASH_STEPS, window, mash, *list))
        return false;
    RefreshMashProfilePage(window, mash);
    return true;
}

// A mash comes with copies of its steps; nothing of the prepared record stays.
void UpdateMashPickPage(wxWindow* window, KData& mash, int changedId) { CopyChosenItem(window, mash, changedId, {}); }

}  // namespace

// Units, points and colours are taken from one chart built in this call, so the axes match the
// values drawn on them.
void DrawMashChart(const KData& mash, VGraph& graph) {
    const MashChart chart = BuildMashChart(mash);
    graph.SetAxisUnits(chart.timeUnits, chart.temperatureUnits);
    graph.m_x_step = MashChart::kTimeTick;
    graph.m_y_step = MashChart::kTemperatureTick;
    graph.SetData(chart.minutes, chart.temperatures, chart.colors);
}

// With only batch sparging set, its four fields stay on and the two BIAB fields go off; with only
// BIAB set it is the reverse. With neither set all six are on, so either can be chosen. If a
// record holds both, BIAB wins: its fields stay on and the batch sparge fields go off, which
// leaves BIAB free to be cleared.
FieldSwitches MashSpargeEnabled(const KData& mash) {
    const bool biab = mash.GetInt(MASH_BIAB) != 0;
    const bool batchSparge = mash.GetInt(MASH_BATCH_SPARGE) != 0;
    const bool biabAllowed = biab || !batchSparge;
    return {{MASH_BATCH_SPARGE, !biab},      {MASH_BATCH_SPARGE_PCT, !biab}, {MASH_EVEN_BATCH_SPARGE, !biab},
            {MASH_BATCH_DRAIN_FIRST, !biab}, {MASH_BIAB, biabAllowed},       {MASH_BIAB_MASH_VOL, biabAllowed}};
}

void RefreshMashProfilePage(wxWindow* window, KData& mash) {
    if (!window || !mash.IsValid())
        return;
    VListCtrl* list = StepListControl(window);
    if (list) {
        // Only edit and delete follow the selection. The up and down buttons are not switched
        // here, since MoveMashStep itself turns down a missing selection.
        const bool selected = list->GetFirstSelectedIndex() >= 0;
        for (const int command : {CMD_EDIT_MASH_STEP, CMD_DELETE_MASH_STEP})
            if (wxWindow* button = VFindControl(window, command)) {
                button->Enable(selected);
                button->Refresh();
            }
    }
    EnableFields(window, mash, MashSpargeEnabled(mash));
    // The value is not used: the field is read to have the steps calculated. It must come before
    // the chart is drawn and the list repainted, or both would show the results of the previous
    // state.
    mash.GetDouble(MASH_RECALC);
    if (auto* chart = dynamic_cast<VGraph*>(VFindControl(window, kMashChartId)))
        DrawMashChart(mash, *chart);
    // A repaint is enough, because the step commands have already rebuilt the rows when steps were
    // added, removed or moved.
    if (list)
        list->Refresh();
}

void RegisterMashForms(KSchema& schema) {
    RegisterForm(schema, FORM_MASH_PROFILE, BuildMashProfilePage, UpdateMashProfilePage);
    // The list's own id is among the commands, so activating a row reaches the same handler as the
    // edit button. The int conversions give the braced list the single element type that the loop
    // has to deduce.
    if (VDialogTemplate* page = VMakeDialogTemplate(schema, FORM_MASH_PROFILE))
        for (const int command : {int{CMD_ADD_MASH_STEP}, int{CMD_EDIT_MASH_STEP}, int{MASH_STEPS},
                                  int{CMD_DELETE_MASH_STEP}, int{CMD_MASH_STEP_UP}, int{CMD_MASH_STEP_DOWN}})
            page->SetCommandFunction(command, OnMashProfileStepCommand);
    RegisterForm(schema, FORM_MASH_PICK, BuildEmptyPage, UpdateMashPickPage);
}
