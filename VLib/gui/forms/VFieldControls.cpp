/*
 * Works on the group of controls that belong to one field, finding each by an id derived from the
 * field id. Companions that do not exist are skipped, since a field may well have no units, icon
 * or spin button. The two size functions touch no control: they convert between wxSize and the
 * record's KSize.
 */
#include "VLib/gui/forms/VFieldControls.h"

#include <initializer_list>

#include <wx/textctrl.h>
#include <wx/window.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/forms/VControlText.h"

void VUpdateUnitsLabel(const KData& record, wxWindow* window, int fieldId) {
    wxWindow* units = VFindControl(window, KData::GetUnitsLabelId(fieldId));
    if (!units)
        return;
    wxString label;
    record.GetUnitsLabel(fieldId, label);
    // An equal text ends here, so that repeated transfers of an unchanged unit cost no new layout
    // of the parent.
    if (VGetControlText(units) == label)
        return;
    VSetControlText(units, label);
    // The label of another unit takes the room its own text needs, and the
    // controls beside it make way: "kg" after "L" would show as "k".
    units->InvalidateBestSize();
    units->SetSize(units->GetBestSize());
    if (wxWindow* parent = units->GetParent())
        parent->Layout();
}

void VEnableFieldControls(const KData& record, wxWindow* window, int fieldId, bool enable) {
    wxWindow* control = VFindControl(window, fieldId);
    if (!control || !record.IsValid()) {
        VASSERT(false);
        return;
    }
    control->Enable(enable);
    control->Refresh();
    // An id that is no field of the record stands for a single control, so no companion ids are
    // derived from it.
    if (!record.HasField(fieldId))
        return;
    for (int id : {KData::GetLabelId(fieldId), KData::GetUnitsLabelId(fieldId)})
        if (wxWindow* companion = VFindControl(window, id))
            companion->Enable(enable);
}

void VShowFieldControls(const KData&, wxWindow* window, int fieldId, bool show) {
    // Field 120, for example, covers the controls 120, 5120, 10120, 15120 and 20120.
    for (int id : {fieldId, KData::GetLabelId(fieldId), KData::GetUnitsLabelId(fieldId),
                   KData::GetStatusIconId(fieldId), KData::GetSpinButtonId(fieldId)})
        if (wxWindow* control = VFindControl(window, id))
            control->Show(show);
}

void VSetFieldReadOnly(const KData&, wxWindow* window, int fieldId, bool readOnly) {
    if (!window || fieldId == 0) {
        VASSERT(false);
        return;
    }
    wxWindow* control = VFindControl(window, fieldId);
    if (!control)
        return;
    const long style = control->GetWindowStyleFlag();
    // Only the read-only bit is touched; alignment, border and other style bits stay as they were.
    control->SetWindowStyleFlag(readOnly ? style | wxTE_READONLY : style & ~wxTE_READONLY);
    // GTK takes no read-only style after creation: the entry is told directly.
    if (auto* entry = dynamic_cast<wxTextEntry*>(control))
        entry->SetEditable(!readOnly);
    control->Refresh();
}

wxSize VGetControlSize(const KData& record, int fieldId) {
    const KSize size = record.GetControlSize(fieldId);
    return wxSize(size.width, size.height);
}

wxSize VSetControlSize(KData& record, int fieldId, const wxSize& size) {
    // Only the record's declaration is set; no control is resized here.
    const KSize old = record.SetControlSize(fieldId, KSize{size.x, size.y});
    return wxSize(old.width, old.height);
}
