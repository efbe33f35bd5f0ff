#pragma once

#include <initializer_list>

#include "VLib/core/data/KForm.h"

class KData;
class wxSizer;
class wxWindow;

// Builds the whole form of a record on a window; the argument is passed
// through from VCreateDialogLayout.
using VLayoutFn = wxSizer* (*)(wxWindow* window, KData& record, int argument);
// Refreshes dependent controls after an edit of a field or control (0: after
// the record's values were all moved into the controls).
using VUpdateHookFn = void (*)(wxWindow* window, KData& record, int changedId);

// A form of one schema: the data side (template id and exchanged fields, in
// order) with its layout builder and update hook. Registered on the schema
// with KSchema::AddDialogTemplate, which owns it.
class VDialogTemplate : public KForm {
public:
    VDialogTemplate(int templateId, std::initializer_list<int> fieldIds, VLayoutFn layout = nullptr,
                    VUpdateHookFn updateHook = nullptr);

    // The form's sizer: the layout builder's, or without one a two-column
    // grid of a label cell and a control cell per listed field.
    wxSizer* CreateLayout(wxWindow* window, KData& record, int argument) const;
    // The update pass: runs the update hook, then shows every computed field
    // of the list again (formatter fields are left as typed). A missing window
    // or an invalid record is a failed assertion.
    void UpdateControls(wxWindow* window, KData& record, int changedId) const;

private:
    VLayoutFn layout_;
    VUpdateHookFn updateHook_;
};

// The record handle's KData::GetDialogTemplate: the schema's form of that id,
// or null (an invalid handle is a failed assertion).
VDialogTemplate* VGetDialogTemplate(const KData& record, int templateId);
// The record handle's KData::CreateDialogLayout: the sizer of the schema's
// form of that id for this record on the window, or null without such a form.
wxSizer* VCreateDialogLayout(KData& record, wxWindow* window, int templateId, int argument);
