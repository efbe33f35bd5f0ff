#pragma once

// The BeerXML import hook of a record unit. The foreign-XML reader calls the
// schema's tagHandler for every element inside a record before its own
// handling; a unit's handler lower-cases the tag and looks it up in a table of
// rules, handles its few special tags itself, and answers false for the rest,
// so that the reader stores them into the field whose name or extra name
// equals the (now lower-case) tag, as plain numbers in stored units.
//
//   const ImportRule kHopImport[] = {
//       {"name", ImportAs::Text, HOP_NAME},       {"version", ImportAs::Ignored, 0},
//       {"amount", ImportAs::Kilograms, HOP_AMOUNT}, {"use", ImportAs::Choice, HOP_USE},
//   };
//   bool ImportHopXmlField(KData& record, wxString& tag, const wxString& text) {
//       if (ImportByRules(record, tag, text, kHopImport))
//           return true;
//       if (tag == "time") { ...; return true; }
//       return false;
//   }
//
// What BeerXML leaves unsaid is settled in the handler and the after-load hook
// through marker fields, never by changing a stored field's default: a native
// reload then finds nothing left to convert (the after-load hook puts the
// markers back to their defaults).

#include <cstddef>

#include <wx/string.h>

class KData;

// How a rule stores the text of its element.
enum class ImportAs {
    Ignored,    // consumed, nothing stored
    Text,       // the text as it stands
    Number,     // a number with "." as decimal point, in the field's unit
    Kilograms,  // a weight in kg, stored in oz
    Litres,     // a volume in litres, stored in fl oz
    Celsius,    // a temperature in C, stored in F
    Choice,     // the choice whose text it names, ignoring case
    Bool,       // 1 for TRUE in any case, else 0
    Price,      // the price an export carries (AddExchangePriceField), stored in the field's unit
};
// A number may carry its unit ("2.5 lb"): a unit of the same kind is
// converted. A value not understood is consumed, reported to the current
// import report and changes nothing (KForeignValue.h).

struct ImportRule {
    const char* tag;  // lower case
    ImportAs as;
    int fieldId;
};

// Lower-cases the tag in place and applies the rule for it; false when no
// rule names it. Numbers stored into int fields are held to the int range
// (KClampToInt).
bool ImportByRules(KData& record, wxString& tag, const wxString& text, const ImportRule* rules, size_t count);

template <size_t N>
bool ImportByRules(KData& record, wxString& tag, const wxString& text, const ImportRule (&rules)[N]) {
    return ImportByRules(record, tag, text, rules, N);
}

// A number of a foreign file: "." as decimal point; 0 when unreadable.
double ImportNumber(const wxString& text);
