#pragma once

class KData;
class KSchema;
class wxSizer;
class wxWindow;

// The grain bill by percentages: the recipe's fermentables (the first 30)
// offered as rows of name, percent and amount, their amounts set from the
// percentages on OK.

// Grain Bill: shows the form over the recipe's fermentables. A recipe with
// no grain weight is refused with a message. OK with the percentages as
// offered changes nothing. True.
bool OnAdjustGrainBill(int id, wxWindow* window, KData& recipe);

// The form: a grid of a head row, one row per fermentable in use and the
// totals row.
wxSizer* BuildGrainBillForm(wxWindow* window, KData& record, int argument);

// Attaches the form to the GrainAdj schema; any other schema is left alone.
void RegisterGrainBillForm(KSchema& schema);
