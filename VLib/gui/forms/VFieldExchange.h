#pragma once

class KData;
class VDX;

// The value exchange between a record and the controls of its form. The value
// control of field N is the window with id N below the context's window; its
// toolkit class decides how the value goes in and out (choice, check box, date
// picker, text or search control, HTML window, stopwatch, record list, and
// any other window by its label). These are the record handle's operations of
// the same names without the V (KData::TransferToControl ...), which the
// headless core cannot hold. A missing control or an undeclared field is no
// error: the exchange answers false and changes nothing.

// Shows the field in its control, and for plain values also its status icon
// and units label. True when a control was found and filled.
bool VTransferToControl(const KData& record, const VDX& dx, int fieldId);

// Reads the control back into the field. Read-only fields, computed fields
// without a formatter and HTML windows are left alone (true). Otherwise
// answers whether the control's value was taken.
bool VTransferFromControl(KData& record, const VDX& dx, int fieldId);

// Shows a numeric or formatter field again in the form it is stored in after
// the user typed into its control («5 lb 8 oz» becomes «5.50»). False for
// other fields.
bool VRefreshControl(KData& record, const VDX& dx, int fieldId);

// After a change of a field that has aliases: shows every alias of it except
// `leaveOutId` again, and the field itself unless it is the one left out.
// False for an invalid handle or a field without aliases.
bool VRefreshAliasControls(const KData& record, const VDX& dx, int fieldId, int leaveOutId);

// Moves every field of a form template between the record and its controls,
// in the context's direction. Nothing for an invalid handle or an unknown template.
void VTransfer(KData& record, const VDX& dx, int templateId);
