/*
 * Turns the forms of a schema into laid-out windows and keeps their computed figures current. The
 * free functions look a form up in the schema by its template id: a plain KForm gets the default
 * grid, while a VDialogTemplate can bring its own layout, hooks and command functions.
 * InitControls runs the init hook and then enters UpdateControls with id 0, the same pass that
 * later edits take.
 */
#include "VLib/gui/forms/VDialogTemplate.h"

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VFieldControlBuilder.h"
#include "VLib/gui/forms/VFieldExchange.h"

namespace {

// A figure computed on every read, or an alias showing one in a unit of its
// own: both must be shown again after every change.
bool ShowsComputedFigure(const KData& record, int fieldId) {
    // The schema is used without a check, so a caller must have tested record.IsValid() first, as
    // UpdateControls does.
    const KSchema& schema = *record.GetSchema();
    const KField* field = schema.FindFieldOrNull(fieldId);
    // One step only is followed: an alias is judged by the flags of its source, and an alias whose
    // source is not declared answers false.
    if (field && field->Has(KF_ALIAS))
        field = schema.FindFieldOrNull(field->aliasSourceId);
    return field && field->Has(KF_COMPUTED) && !field->Has(KF_FORMATTER);
}

}  // namespace

VDialogTemplate::VDialogTemplate(int templateId, std::initializer_list<int> fieldIds, VLayoutFn layout,
                                 VUpdateHookFn updateHook)
    : KForm(templateId, fieldIds), layout_(layout), updateHook_(updateHook) {}

VDialogTemplate::VDialogTemplate(int templateId, std::vector<int> fieldIds) : KForm(templateId, std::move(fieldIds)) {}

wxSizer* VDialogTemplate::CreateLayout(wxWindow* window, KData& record, int argument) const {
    if (layout_)
        return layout_(window, record, argument);
    return CreateDefaultLayout(*this, window, record);
}

wxSizer* VDialogTemplate::CreateDefaultLayout(const KForm& form, wxWindow* window, KData& record) {
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    // The id list ends at 0. A field that builds nothing, such as a blob, adds no cell at all, so
    // the label and control pairs around it stay intact.
    for (const int* field = form.GetFields(); *field != 0; ++field)
        VCreateFieldControl(record, window, *field, 0, grid);
    return grid;
}

void VDialogTemplate::InitControls(wxWindow* window, KData& record) const {
    // Without a window or a valid record the hook is skipped, and UpdateControls then raises the
    // assertion for both cases.
    if (initHook_ && window && record.IsValid())
        initHook_(window, record);
    UpdateControls(window, record, 0);
}

void VDialogTemplate::UpdateControls(wxWindow* window, KData& record, int changedId) const {
    if (!window || !record.IsValid()) {
        VASSERT(false);
        return;
    }
    // The hook goes first, so that the figures shown below already take in whatever it changed in
    // the record.
    if (updateHook_)
        updateHook_(window, record, changedId);
    const VDX dx(window);
    // changedId does not narrow this loop, since nothing here knows which fields a figure depends
    // on.
    for (const int* field = GetFields(); *field != 0; ++field)
        if (ShowsComputedFigure(record, *field))
            VTransferToControl(record, dx, *field);
}

bool VDialogTemplate::CallCommandFunction(int id, wxWindow* panel, KData& record) const {
    return Call(m_commands, id, panel, record);
}

bool VDialogTemplate::CallUpdateFunction(int id, wxWindow* panel, KData& record) const {
    return Call(m_updates, id, panel, record);
}

bool VDialogTemplate::Call(const VDialogTemplateFuncMap& functions, int id, wxWindow* panel, KData& record) {
    const auto found = functions.find(id);
    // An id registered with a null function counts as present in HasCommandFunction but answers
    // false here, because the pointer is tested before the call.
    return found != functions.end() && found->second && found->second(id, panel, record);
}

VDialogTemplate* VGetDialogTemplate(const KData& record, int templateId) {
    if (!record.IsValid()) {
        VASSERT(false);
        return nullptr;
    }
    // The cast also answers null for a form declared with its fields only; VMakeDialogTemplate has
    // to convert such a form before it can be found here.
    return dynamic_cast<VDialogTemplate*>(record.GetSchema()->FindDialogTemplate(templateId));
}

wxSizer* VCreateDialogLayout(KData& record, wxWindow* window, int templateId, int argument) {
    const KForm* form = record.IsValid() ? record.GetSchema()->FindDialogTemplate(templateId) : nullptr;
    if (!form)
        return nullptr;
    if (const auto* dialog = dynamic_cast<const VDialogTemplate*>(form))
        return dialog->CreateLayout(window, record, argument);
    return VDialogTemplate::CreateDefaultLayout(*form, window, record);
}

VDialogTemplate* VMakeDialogTemplate(KSchema& schema, int templateId) {
    KForm* form = schema.FindDialogTemplate(templateId);
    if (!form)
        return nullptr;
    if (auto* dialog = dynamic_cast<VDialogTemplate*>(form))
        return dialog;
    // The ids are copied before AddDialogTemplate replaces the form, so the new template does not
    // lean on the old one's array. The old form must not be used after that call.
    std::vector<int> fields;
    for (const int* field = form->GetFields(); *field != 0; ++field)
        fields.push_back(*field);
    auto* dialog = new VDialogTemplate(templateId, std::move(fields));
    schema.AddDialogTemplate(dialog);  // replaces the form
    return dialog;
}
