/*
 * Supplies the building blocks that the record forms share: page boxes, field groups, headers,
 * field switches and the handling of a chosen item. Layout functions start from NewPageBox and add
 * groups that create the controls of a record's fields; RegisterForm stores the layout with its
 * update hook in the form's template. The hooks then use EnableFields, ChosenItem or
 * CopyChosenItem to bring record and controls together. The chosen record itself belongs to the
 * panel, which is why several functions work only when the window is a VPanel.
 */
#include "Zymora2/records/gui/ZYPageKit.h"

#include <new>

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/forms/VControlIds.h"
#include "VLib/gui/forms/VFieldControls.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VStaticTextSizer.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kItemBorder = 2;
constexpr int kIconGap = 2;

bool HasControl(wxWindow* window, int fieldId) { return window && window->FindWindow(fieldId) != nullptr; }

}  // namespace

// A failed allocation gives null instead of an exception and is reported with the file and line
// passed in. Layout functions have to test the result before they add to it.
wxBoxSizer* NewPageBox(int orient, const char* file, int line) {
    auto* box = new (std::nothrow) wxBoxSizer(orient);
    if (!box)
        VAssert(false, file, line, __DATE__);
    return box;
}

void AddPageGroup(wxSizer* parent, wxWindow* window, KData& record, int titleId,
                  std::initializer_list<PageField> fields, int border) {
    AddIconPageGroup(parent, window, record, 0, titleId, fields, border);
}

void AddIconPageGroup(wxSizer* parent, wxWindow* window, KData& record, int iconId, int titleId,
                      std::initializer_list<PageField> fields, int border) {
    // Title id 0 means no title; it is not looked up as a text.
    VGroup group(iconId, titleId ? GetResText(titleId) : wxString(), wxVERTICAL, kItemBorder, VGROUP_TWO_COLUMNS);
    for (const PageField& field : fields)
        group.AddItem(field.id, wxString(), 0, VGI_FIELD, field.flags);
    // The group is gone after this call, while the sizer it created passes to the parent.
    parent->Add(group.CreateSizer(window, &record, 0), 0, wxEXPAND | wxALL, border);
}

wxSizer* GroupAndColumnPage(wxWindow* window, KData& record, const PageGroup& left,
                            std::initializer_list<PageGroup> column, const char* file, int line) {
    wxBoxSizer* row = NewPageBox(wxHORIZONTAL, file, line);
    wxBoxSizer* right = NewPageBox(wxVERTICAL, file, line);
    // Both boxes are tested before any group creates controls in the window, so a failure leaves
    // none behind. Deleting the one that is null does no harm.
    if (!row || !right) {
        delete row;
        delete right;
        return nullptr;
    }
    AddPageGroup(row, window, record, left.titleId, left.fields);
    for (const PageGroup& group : column)
        AddPageGroup(right, window, record, group.titleId, group.fields);
    // Until this call the right box has no owner; from here on the row deletes it.
    row->Add(right, 0, wxEXPAND);
    return row;
}

wxSizer* OneGroupPage(int orient, wxWindow* window, KData& record, int titleId, std::initializer_list<PageField> fields,
                      const char* file, int line) {
    wxBoxSizer* page = NewPageBox(orient, file, line);
    if (page)
        AddPageGroup(page, window, record, titleId, fields);
    return page;
}

// Even a page without fields returns a box, since null is what the layouts return for a failure.
wxSizer* BuildEmptyPage(wxWindow*, KData&, int) { return NewPageBox(wxVERTICAL); }

// The page owns the returned row; a caller may add to it but must not delete it.
wxBoxSizer* AddPageHeader(wxSizer* page, wxWindow* window, KData& record, int iconId, int titleId,
                          std::initializer_list<PageField> fields) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxBitmap icon;
    const VResourceImages* images = VGetResourceImages();
    // A missing or unusable icon also drops the gap, so the group then starts at the left edge.
    if (images && images->LoadIcon(iconId, icon) && icon.IsOk()) {
        row->Add(new VStaticBitmap(window, wxID_ANY, icon), 0, wxALIGN_CENTER_VERTICAL, 0);
        row->AddSpacer(kIconGap);
    }
    AddPageGroup(row, window, record, titleId, fields);
    page->Add(row, 0, wxEXPAND | wxALL, kPageGroupBorder);
    return row;
}

// Fields without a control in the window are skipped, so one set of switches can serve pages that
// show different fields.
void EnableFields(wxWindow* window, const KData& record, const FieldSwitches& switches) {
    for (const auto& [fieldId, on] : switches)
        if (HasControl(window, fieldId))
            VEnableFieldControls(record, window, fieldId, on);
}

void ShowFields(wxWindow* window, const KData& record, const FieldSwitches& switches) {
    for (const auto& [fieldId, on] : switches)
        VShowFieldControls(record, window, fieldId, on);
}

void SetFieldLabel(wxWindow* window, int fieldId, const wxString& text) {
    if (!window)
        return;
    const int labelId = KData::GetLabelId(fieldId);
    // A caption may be a sizer of the panel or a label window of its own. The sizer is tried
    // first, and the panel has to be repainted to show its new text.
    if (auto* panel = dynamic_cast<VPanel*>(window))
        if (VStaticTextSizer* caption = panel->FindStaticSizer(labelId)) {
            caption->SetText(text);
            panel->Refresh();
            return;
        }
    if (auto* label = dynamic_cast<VStaticText*>(window->FindWindow(labelId)))
        label->SetLabel(text);
}

// A null update is accepted and leaves the form without a hook. If no template can be made,
// nothing is registered.
void RegisterForm(KSchema& schema, int formId, VLayoutFn layout, VUpdateHookFn update) {
    VDialogTemplate* form = VMakeDialogTemplate(schema, formId);
    VASSERT(form != nullptr);
    if (!form)
        return;
    form->SetLayout(layout);
    form->SetUpdateHook(update);
}

// The pointer leads into the panel's own member, so it must not be kept beyond the panel's life or
// across another choice.
const KData* ChosenItem(wxWindow* window, int changedId) {
    if (changedId != VID_CHOOSER_LIST)
        return nullptr;
    const auto* panel = dynamic_cast<VPanel*>(window);
    return panel && panel->m_chooser_record.IsValid() ? &panel->m_chooser_record : nullptr;
}

// False is the direction from the record to the controls, so what the controls hold is replaced by
// the record's values.
void ShowRecordAgain(wxWindow* window) {
    if (auto* panel = dynamic_cast<VPanel*>(window))
        panel->TransferData(false);
}

bool CopyChosenItem(wxWindow* window, KData& record, int changedId, std::initializer_list<int> keptFields) {
    const KData* chosen = ChosenItem(window, changedId);
    if (!chosen || !record.IsValid())
        return false;
    // What the form keeps waits in a copy, which goes with all it owns.
    KData kept(record.GetDb(), record.Duplicate());
    // The duplicate has to be taken before this line, which overwrites the whole record. Only then
    // can the kept fields be put back, and the duplicate is deleted last, once it has been read.
    record.CopyFrom(*chosen);
    for (const int fieldId : keptFields)
        record.CopyField(kept, fieldId);
    kept.Delete();
    ShowRecordAgain(window);
    return true;
}
