#pragma once

#include <wx/string.h>

class KField;

// The unit a number field shows its values in: the unit its display-unit
// option holds, else its fixed display unit, else the unit it is stored in.
int KFieldDisplayUnit(const KField& field);

// The units label that forms show beside a field's value, as far as the
// field's definition and the options decide it. False when the rest comes
// from another field of a record (KData::GetUnitsLabel finishes it then);
// `label` holds what the definition gives.
bool KFieldUnitsLabel(const KField& field, wxString& label);

// The unit a price-per-unit field prices, as its label names it; false when
// another field of a record names it.
bool KFieldPricedUnit(const KField& field, wxString& name);
