#pragma once

#include <wx/string.h>

class KData;
class KField;

// Values of other programs' files (BeerXML) as fields take them: what the
// foreign-XML reader stores by field name, and what the record units' import
// hooks store by their rules. A value that is not understood is reported to
// the current import report (KImportReport) with its element's name and
// leaves the field as it was; an empty element says nothing and is passed over.

// Stores the element's text into the field: a number in the field's stored
// unit (or converted from the unit written after it), a choice by its text in
// any case, a flag as TRUE or FALSE in any case, a date in the exchange or a
// display form, any other text as it stands. Whole numbers are held to the int
// range. False when the text was not taken.
bool KStoreForeignValue(KData& record, const KField& field, const wxString& element, const wxString& text);

// The element's number in `unit` (0: as written), as VParseForeignNumber
// reads it. A number with a unit not understood is taken as written and
// reported; false when there is no number.
bool KReadForeignNumber(const wxString& element, const wxString& text, int unit, double& value);

// The index of the choice the text names, ignoring case, among the field's
// choice and alternate choice texts, or a whole number of a choice; -1 when
// none (reported).
int KReadForeignChoice(const KField& field, const wxString& element, const wxString& text);

// 1 for TRUE in any case, else 0: BeerXML knows no other words, and any
// other text (reported) counts as FALSE, as it always has here.
int KReadForeignFlag(const wxString& element, const wxString& text);

// True for a text of blanks only.
bool KIsBlankText(const wxString& text);

// The value held to the int range; 0 for not a number.
int KClampToInt(double value);
