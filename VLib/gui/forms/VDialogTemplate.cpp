#include "VLib/gui/forms/VDialogTemplate.h"

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VFieldControlBuilder.h"
#include "VLib/gui/forms/VFieldExchange.h"

VDialogTemplate::VDialogTemplate(int templateId, std::initializer_list<int> fieldIds, VLayoutFn layout,
                                 VUpdateHookFn updateHook)
    : KForm(templateId, fieldIds), layout_(layout), updateHook_(updateHook) {}

wxSizer* VDialogTemplate::CreateLayout(wxWindow* window, KData& record, int argument) const {
    if (layout_)
        return layout_(window, record, argument);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    for (const int* field = GetFields(); *field != 0; ++field) {
        wxSizer* own = VCreateFieldControl(record, window, *field, grid);
        if (own && own != grid) {  // a list brings a box of its own
            grid->Add(0, 0);
            grid->Add(own, 1, wxEXPAND);
        }
    }
    return grid;
}

void VDialogTemplate::UpdateControls(wxWindow* window, KData& record, int changedId) const {
    if (!window || !record.IsValid()) {
        VASSERT(false);
        return;
    }
    if (updateHook_)
        updateHook_(window, record, changedId);
    const VDX dx(window);
    for (const int* field = GetFields(); *field != 0; ++field)
        if ((record.GetFieldFlags(*field) & KF_COMPUTED) && !record.HasFormatter(*field))
            VTransferToControl(record, dx, *field);
}

VDialogTemplate* VGetDialogTemplate(const KData& record, int templateId) {
    if (!record.IsValid()) {
        VASSERT(false);
        return nullptr;
    }
    return dynamic_cast<VDialogTemplate*>(record.GetSchema()->FindDialogTemplate(templateId));
}

wxSizer* VCreateDialogLayout(KData& record, wxWindow* window, int templateId, int argument) {
    VDialogTemplate* form = record.IsValid() ? VGetDialogTemplate(record, templateId) : nullptr;
    return form ? form->CreateLayout(window, record, argument) : nullptr;
}
