/*
 * Lays out the step editor and keeps its amount, ratio and infusion temperature in line with each
 * other and with the step type. The layout reads the step once, when the page is built. After that
 * the update hook shows the dependent fields again, recalculates the step and switches the fields
 * that its type allows.
 */
#include "Zymora2/records/gui/ZYMashStepForms.h"

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VFieldControls.h"
#include "VLib/gui/forms/VFieldExchange.h"
#include "Zymora2/records/ZYMashCalc.h"
#include "Zymora2/records/ZYMashStep.h"

namespace {

constexpr int kTitleWater = 6701;
constexpr int kTitleStep = 6702;
constexpr int kTitleTimes = 6703;

wxSizer* BuildMashStepPage(wxWindow* window, KData& step, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageGroup(page, window, step, kTitleStep, {{MASHSTEP_NAME}, {MASHSTEP_TYPE}});
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    AddPageGroup(row, window, step, kTitleTimes, {{MASHSTEP_STEP_TEMP}, {MASHSTEP_STEP_TIME}, {MASHSTEP_RAMP_TIME}});
    // The deadspace shows only on the step that was given some.
    if (VIsZero(step.GetDouble(MASHSTEP_CTX_DEADSPACE)))
        AddPageGroup(row, window, step, kTitleWater,
                     {{MASHSTEP_INFUSE_AMOUNT}, {MASHSTEP_WATER_GRAIN, KF_ALIGN_RIGHT}, {MASHSTEP_INFUSE_TEMP}});
    else
        AddPageGroup(row, window, step, kTitleWater,
                     {{MASHSTEP_INFUSE_AMOUNT},
                      {MASHSTEP_WATER_GRAIN, KF_ALIGN_RIGHT},
                      {MASHSTEP_INFUSE_TEMP},
                      {MASHSTEP_CTX_DEADSPACE}});
    page->Add(row, 0, wxEXPAND | wxALL, kPageGroupBorder);
    AddPageGroup(page, window, step, 0, {{MASHSTEP_ERROR, KF_ALIGN_CENTRE}});
    return page;
}

// The amount and the ratio are two views of one value: each edit of one
// shows the other again. The field being typed into is never shown again.
void UpdateMashStepPage(wxWindow* window, KData& step, int changedId) {
    if (!window || !step.IsValid())
        return;
    const VDX toControls(window);
    // An edit of the ratio shows the amount again. Any other change, an edit of the amount or the
    // type among them, shows the ratio again.
    if (changedId == MASHSTEP_WATER_GRAIN)
        VTransferToControl(step, toControls, MASHSTEP_INFUSE_AMOUNT);
    else
        VTransferToControl(step, toControls, MASHSTEP_WATER_GRAIN);
    // Set on each update, because the type can change while the page is open.
    VSetFieldReadOnly(step, window, MASHSTEP_INFUSE_AMOUNT, MashStepAmountReadOnly(step));
    // The calculation runs before the infusion temperature is shown below, so the control gets the
    // value as it stands afterwards.
    CalcMashStep(step);
    EnableFields(window, step, MashStepEnabled(step));
    if (changedId != MASHSTEP_INFUSE_TEMP)
        VTransferToControl(step, toControls, MASHSTEP_INFUSE_TEMP);
}

}  // namespace

bool MashStepAmountReadOnly(const KData& step) { return step.GetInt(MASHSTEP_TYPE) == MASHSTEP_DECOCTION; }

// Together with MashStepAmountReadOnly this gives three cases: an infusion has both amount and
// temperature open, a decoction has neither, and any other type has only the amount.
FieldSwitches MashStepEnabled(const KData& step) {
    return {{MASHSTEP_INFUSE_TEMP, step.GetInt(MASHSTEP_TYPE) == MASHSTEP_INFUSION}};
}

void RegisterMashStepForms(KSchema& schema) {
    RegisterForm(schema, FORM_MASH_STEP, BuildMashStepPage, UpdateMashStepPage);
}
