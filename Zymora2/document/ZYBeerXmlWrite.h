#pragma once

// BeerXML export: the group element of a list and, for each of its records,
// the table's export template "<schema name>.xml" expanded for it. The
// document's side (finding the template, the declaration, files) is
// ZYDocument::ExportBeerXml and its neighbours (ZYDocument.h).

class KData;
class KStream;

// The declaration written before a file's group element, without a line end.
inline const char* const kBeerXmlDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
// The same for a file written as UTF-8 (the output's UTF-8 switch on).
inline const char* const kBeerXmlUtf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Writes the list's group element, a line end, the template expanded for each
// valid record (a folder's records in its place; the template rewound after
// each) and the group's end tag with a line end; the output's progress follows
// the records. For a table without a BeerXML group: text 7628, and nothing is
// written; a record leaving a template token unfilled is an error that stops
// the export (false).
bool ExportBeerXmlList(KData& list, KStream& templateIn, KStream& out);
