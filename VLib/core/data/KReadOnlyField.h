#pragma once

class KData;

// Whether the record's value of the field is one no one types: a read-only
// field, a computed one without a formatter to read a text, or an alias of
// such a field. Forms show it without a place to type and never read it back.
bool KIsReadOnlyField(const KData& record, int fieldId);
