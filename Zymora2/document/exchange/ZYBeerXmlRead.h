#pragma once

#include <memory>

#include <wx/string.h>

class KData;
class KImportReport;
class VProgress;

// Reads a BeerXML file, as other programs write them, into an empty list:
// the records of a group element (RECIPES, HOPS...), or the one record of a
// root record element (RECIPE, HOP...). Each record is read through its
// table's BeerXML rules and after-load hook, and kept whole or not at all:
// what the reader cannot take (unknown elements, values it does not
// understand, a record broken off by damage, and everything after it) goes
// to the report. The list's table comes from the group element, else from
// the records when they are all of one table; records of another table
// than the group's are skipped. True when at least one record was read and
// the list has its table; the progress follows the file and goes with the
// stream.
bool ImportBeerXml(KData& list, const wxString& path, std::unique_ptr<VProgress> progress, KImportReport& report);
