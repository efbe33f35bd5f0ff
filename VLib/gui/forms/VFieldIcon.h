#pragma once

class KData;
class wxWindow;

// Status icons beside field controls (window id field id + 15000). The record
// handle's operations KData::HasFieldIcon and KData::UpdateFieldIcon.

// Whether the field has a status-icon callback. An invalid handle or an
// undeclared field is a failed assertion and answers false.
bool VHasFieldIcon(const KData& record, int fieldId);

// Asks the field's callback for its icon and message; when both are non-zero,
// the status icon below the window shows the icon and the message's text as
// its tooltip. Nothing happens without a callback or a status icon control.
void VUpdateFieldIcon(const KData& record, wxWindow* parent, int fieldId);

// A control whose text does not read as a value of its field is marked (a
// tint and a tip that say so) until the field's value is shown in it again
// or a text it reads is typed.
void VMarkUnreadable(wxWindow* control, bool unreadable);
bool VIsMarkedUnreadable(const wxWindow* control);
