#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include <wx/string.h>

class KData;
class KSchema;

// What a record table declares and what its stored fields hold, for the tests
// of every record unit (on RecordUnitFixture).

// --- declarations ---------------------------------------------------------------

// The user fields of a schema by kind; the three system fields are left out.
struct FieldCounts {
    int stored = 0;
    int computed = 0;  // computed, formatter and indirect fields
    int aliases = 0;
};
bool operator==(const FieldCounts& a, const FieldCounts& b);
std::ostream& operator<<(std::ostream& out, const FieldCounts& counts);
FieldCounts CountFields(const KSchema& schema);

// The field ids of a form, in order; a failure when the schema has no such form.
std::vector<int> FormFields(const KSchema& schema, int templateId);
std::vector<int> DefaultColumns(const KSchema& schema);

// --- stored fields --------------------------------------------------------------

// Gives every stored field of the record a value of its type away from its
// default: booleans and choices another value, numbers and dates by position,
// texts with characters the XML writer must escape, blobs a few bytes with a
// zero among them. Dates fall on midnight
// after `midnight`, as native files keep the day only. Linked records and
// lists are the caller's to fill.
void FillEveryStoredField(KData& record, int64_t midnight);

// Every stored field, _MOD_ included, reads the same in both records.
void ExpectSameStoredFields(const KData& expected, const KData& actual);
// The same for the records and everything they own: their linked records
// and the items of their lists, in order, all the way down.
void ExpectSameRecordTree(const KData& expected, const KData& actual);

// Every stored number of the record and of everything it owns is finite
// (no infinity, no not-a-number).
void ExpectFiniteRecordTree(const KData& record);

// --- lists ----------------------------------------------------------------------

// The titles of a list's items, in order.
std::vector<wxString> ItemTitles(const KData& list);
