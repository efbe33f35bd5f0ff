#pragma once

// BeerXML 1.0, the exchange format of brewing programs. Its front door:
//   reading a file      ZYBeerXmlRead.h (ImportBeerXml), through the
//                       foreign-XML reader of VLib/core/xml;
//   writing             ZYBeerXmlWrite.h (ZYBeerXmlExport: a record, a list,
//                       a file), sub-lists in reports ZYListStreams.h;
//   per-table handlers  on import each record unit's tag handler in records/
//                       (ZYHops.cpp, ZYGrain.cpp, ... over the rules of
//                       records/ZYBeerXmlImport.h) and the recipe's in
//                       recipe/ZYRecipeImport.cpp; on export the table's
//                       template "<schema name>.xml" in resources/templates/.
//
// The BeerXML 1.0 tables: which group element holds the records of which
// table. A file's root group element selects the table on import (its name
// compared as written); an export writes the group of the list's table.

#include <wx/string.h>

class KDb;
class KSchema;

// The table of a group element ("HOPS" 7403, "RECIPES" 7372...); 0 for any other name.
int BeerXmlGroupTable(const wxString& group);
// The group element of a table, upper-cased; empty for a table BeerXML has none for.
wxString BeerXmlGroupName(int tableId);
// The schema a record element names ("HOP", "RECIPE"...) when it is one of
// the BeerXML tables; null otherwise.
KSchema* BeerXmlRecordSchema(const KDb& db, const wxString& element);
