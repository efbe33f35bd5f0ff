#pragma once

class KData;
class wxSizer;
class wxWindow;

// The height of a default single-line text control, measured the first time
// it is needed (0 until then) and kept for the run: read-only value labels
// and spin buttons take it.
extern int g_text_height;

// The record handle's KData::CreateFieldControl: builds the controls of one
// field as children of the window, with the ids the exchange and the panel
// look for (value control N, label N + 5000, units label N + 10000, status
// icon N + 15000, spin button N + 20000). The control fits the field and the
// flags: the field's own, and the caller's form bits (KF_NO_LABEL, KF_BUTTON,
// KF_SPIN...), read from one bit space.
//
// With a sizer (a two-column grid) the field fills one label cell and one
// control cell: the label or an empty cell, then the value control, or a row
// holding it with its units, status icon, spin and field buttons; a list
// field puts its box in the control cell. The grid is answered. Without a
// sizer everything goes into a new row (a list field: a box of its own),
// which is answered. Blob fields, links that are no list and undeclared
// fields build nothing and answer null.
wxSizer* VCreateFieldControl(KData& record, wxWindow* window, int fieldId, int flags, wxSizer* sizer);
