#pragma once

#include <wx/string.h>

class KData;

// Values a server sends, held to what the user could have typed before they
// enter a record: numbers finite and in range, texts one line of bounded length.

// A number from a server that a record may take: finite, at most a million
// in size, and negative only for a temperature.
bool IsSoundServerNumber(const KData& record, int fieldId, double value);

// Stores one field's line of a reply into the record; false, storing
// nothing, for a number that is no number or out of range. Texts are cut to
// one line of at most 200 characters, and to the field's width.
bool StoreServerField(KData& record, int fieldId, const wxString& text);

// Whether every number of the record, its linked records and its lists' items
// (a downloaded recipe) is a sound server number.
bool HasSoundNumbers(const KData& record);
