#pragma once

#include <initializer_list>

#include <wx/string.h>

class KData;

// One expected value of a record field: a number for int, link and double
// fields, a text for text and memo fields.
struct ExpectedField {
    ExpectedField(int id, double number) : fieldId(id), number(number) {}
    ExpectedField(int id, int number) : fieldId(id), number(number) {}
    ExpectedField(int id, const char* text) : fieldId(id), isText(true), text(wxString::FromUTF8(text)) {}
    ExpectedField(int id, const wchar_t* text) : fieldId(id), isText(true), text(text) {}
    ExpectedField(int id, const wxString& text) : fieldId(id), isText(true), text(text) {}

    int fieldId;
    double number = 0;
    bool isText = false;
    wxString text;
};

// Checks many fields of a record at once: numbers within `tolerance` (exact at
// 0), texts exactly. Each failure names the record's table and the field, so
// a row table of expectations reads like the record it describes:
//   ExpectFields(hop, {{HOP_NAME, "Saaz"}, {HOP_ALPHA, 3.5}, {HOP_USE, HOPUSE_BOIL}}, 1e-9);
void ExpectFields(const KData& record, std::initializer_list<ExpectedField> expected, double tolerance = 0);
