#pragma once

#include <wx/gdicmn.h>

class KData;
class wxWindow;

// The controls of a record field on a form, found below a window by their ids:
// field N has its value control N, its label N + 5000, its units label
// N + 10000, its status icon N + 15000 and its spin button N + 20000
// (KData::GetLabelId, GetUnitsLabelId, GetStatusIconId, GetSpinButtonId).
// These are the record handle's operations of the same names without the V
// (KData::UpdateUnitsLabel ...), which the headless core cannot hold.

// Puts the field's units label into its units label control; nothing when
// there is no such control.
void VUpdateUnitsLabel(const KData& record, wxWindow* window, int fieldId);

// Enables or disables the value control and, for a declared field, its label
// and units label. A missing window or value control, or an invalid handle,
// is a failed assertion.
void VEnableFieldControls(const KData& record, wxWindow* window, int fieldId, bool enable);

// Shows or hides the value control, label, units label, status icon and spin
// button, each when it exists.
void VShowFieldControls(const KData& record, wxWindow* window, int fieldId, bool show);

// Sets or clears the read-only style of the value control; a text or search
// control also stops or starts taking input. A missing window or a field id
// of 0 is a failed assertion.
void VSetFieldReadOnly(const KData& record, wxWindow* window, int fieldId, bool readOnly);

// The field's declared control size; the toolkit's default size when none.
wxSize VGetControlSize(const KData& record, int fieldId);
// Declares a new size and answers the old one.
wxSize VSetControlSize(KData& record, int fieldId, const wxSize& size);
