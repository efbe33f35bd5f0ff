#pragma once

class KData;
class wxSizer;
class wxWindow;

// The record handle's KData::CreateFieldControl, as the default form layout
// uses it: builds the controls of one field as children of the window, with
// the ids the value exchange looks for (value control N, label N + 5000,
// units label N + 10000, status icon N + 15000). The control fits the field:
// a record list for a list field, a check box (labelled with the field's
// label) for a boolean, a date picker, a choice, a read-only value label, a
// stopwatch, an HTML window, a search control, or a text control.
//
// With a sizer (a two-column grid) the label fills one cell and the value
// control, or a row holding it with its units label and status icon, the
// next; the grid is answered. Without one everything goes into a new row,
// which is answered. A list field always answers a box of its own and leaves
// the given sizer alone. Blob fields, links that are no list and undeclared
// fields make nothing and answer null.
//
// The item options of declarative form groups (no label, no units, buttons,
// spin buttons, alignment), field buttons and themed colours are not
// handled here.
wxSizer* VCreateFieldControl(KData& record, wxWindow* window, int fieldId, wxSizer* sizer);
