/*
 * Lays out the carbonation profile page, keeps its primer fields in step with the carbonation type
 * and copies a picked profile into a recipe. The refresh asks CarbonationPrimerEnabled for the
 * switches and applies them, so the rule itself needs no window.
 */
#include "Zymora2/records/gui/ZYCarbForms.h"

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYCarb.h"

namespace {

constexpr int kTitleCarbonation = 6766;

wxSizer* BuildCarbonationProfilePage(wxWindow* window, KData& carbonation, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageHeader(page, window, carbonation, TABLE_CARBONATION, kTitleCarbonation,
                  {{CARB_NAME}, {CARB_TYPE}, {CARB_TEMPERATURE}, {CARB_PRIMER_NAME}, {CARB_RATE}, {CARB_NOTES}});
    return page;
}

void RefreshCarbonationProfilePage(wxWindow* window, KData& carbonation, int) {
    if (carbonation.IsValid())
        EnableFields(window, carbonation, CarbonationPrimerEnabled(carbonation));
}

void RefreshCarbonationPickPage(wxWindow* window, KData& carbonation, int changedId) {
    CopyChosenItem(window, carbonation, changedId, {});
}

}  // namespace

FieldSwitches CarbonationPrimerEnabled(const KData& carbonation) {
    // Tests for the one type without a primer, so a type added later counts as primed until it is
    // excluded here.
    const bool primed = carbonation.GetInt(CARB_TYPE) != CARBTYPE_FORCED;
    return {{CARB_RATE, primed}, {CARB_PRIMER_NAME, primed}};
}

// The pick form has no fields of its own, hence the empty page.
void RegisterCarbonationForms(KSchema& schema) {
    RegisterForm(schema, FORM_CARBONATION_PROFILE, BuildCarbonationProfilePage, RefreshCarbonationProfilePage);
    RegisterForm(schema, FORM_CARBONATION_PICK, BuildEmptyPage, RefreshCarbonationPickPage);
}
