#pragma once

#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "VLib/core/data/KForm.h"

class KData;
class KSchema;
class wxSizer;
class wxWindow;

// Builds the whole form of a record on a window; the argument is passed
// through from VCreateDialogLayout.
using VLayoutFn = wxSizer* (*)(wxWindow* window, KData& record, int argument);
// Prepares the controls of a form before its first update pass.
using VInitHookFn = void (*)(wxWindow* window, KData& record);
// Refreshes dependent controls after an edit of a field or control (0: after
// the record's values were all moved into the controls).
using VUpdateHookFn = void (*)(wxWindow* window, KData& record, int changedId);
// A command of a form's button, link or list (true: handled), or the enabled
// state of a command (true: enabled).
using VDialogTemplateFn = bool (*)(int id, wxWindow* panel, KData& record);
using VDialogTemplateFuncMap = std::unordered_map<int, VDialogTemplateFn>;

// A form of one schema: the data side (template id and exchanged fields, in
// order) with its layout builder, hooks and the functions of its commands.
// Registered on the schema with KSchema::AddDialogTemplate, which owns it.
class VDialogTemplate : public KForm {
public:
    VDialogTemplate(int templateId, std::initializer_list<int> fieldIds, VLayoutFn layout = nullptr,
                    VUpdateHookFn updateHook = nullptr);
    VDialogTemplate(int templateId, std::vector<int> fieldIds);

    void SetLayout(VLayoutFn layout) { layout_ = layout; }
    void SetInitHook(VInitHookFn initHook) { initHook_ = initHook; }
    void SetUpdateHook(VUpdateHookFn updateHook) { updateHook_ = updateHook; }

    // The form's sizer: the layout builder's, or without one the default
    // grid of the listed fields.
    wxSizer* CreateLayout(wxWindow* window, KData& record, int argument) const;
    // The default layout of any form: a two-column grid, both columns
    // growable, of a label cell and a control cell per listed field.
    static wxSizer* CreateDefaultLayout(const KForm& form, wxWindow* window, KData& record);

    // Runs the init hook, then the update pass for every field (0).
    void InitControls(wxWindow* window, KData& record) const;
    // The update pass: runs the update hook, then shows every computed field
    // of the list again (formatter fields are left as typed). A missing window
    // or an invalid record is a failed assertion.
    void UpdateControls(wxWindow* window, KData& record, int changedId) const;

    // A new function for an id replaces the old one. Calling an id without a
    // function answers false.
    void SetCommandFunction(int id, VDialogTemplateFn function) { m_commands[id] = function; }
    bool HasCommandFunction(int id) const { return m_commands.count(id) != 0; }
    bool CallCommandFunction(int id, wxWindow* panel, KData& record) const;
    void SetUpdateFunction(int id, VDialogTemplateFn function) { m_updates[id] = function; }
    bool HasUpdateFunction(int id) const { return m_updates.count(id) != 0; }
    bool CallUpdateFunction(int id, wxWindow* panel, KData& record) const;

private:
    static bool Call(const VDialogTemplateFuncMap& functions, int id, wxWindow* panel, KData& record);

    VLayoutFn layout_ = nullptr;
    VInitHookFn initHook_ = nullptr;
    VUpdateHookFn updateHook_ = nullptr;
    VDialogTemplateFuncMap m_commands;
    VDialogTemplateFuncMap m_updates;
};

// The record handle's KData::GetDialogTemplate: the schema's form of that id
// when it is a dialog template, or null (an invalid handle is a failed
// assertion).
VDialogTemplate* VGetDialogTemplate(const KData& record, int templateId);
// The record handle's KData::CreateDialogLayout: the sizer of the schema's
// form of that id for this record on the window; a form declared with its
// fields only lays out as the default grid. Null without such a form.
wxSizer* VCreateDialogLayout(KData& record, wxWindow* window, int templateId, int argument);
// The schema's form of that id as a dialog template, so that hooks and
// functions can be set on it: a form declared with its fields only is
// replaced by a template of the same id and fields. Null without such a form.
VDialogTemplate* VMakeDialogTemplate(KSchema& schema, int templateId);
