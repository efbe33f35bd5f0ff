#pragma once

// BeerXML export: the group element of a list and, for each of its records,
// the table's export template "<schema name>.xml" expanded for it.

#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

class KData;
class KStream;
class VProgress;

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

// The export of records and lists through the templates of the report
// folders, into a stream or a file.
class ZYBeerXmlExport {
public:
    // `reportFolders`: where the templates are looked for, in order; the
    // document's, which follow the data folder when it moves.
    explicit ZYBeerXmlExport(const wxArrayString& reportFolders) : reportFolders_(reportFolders) {}

    // A record, or a list of records with its group element, through its
    // table's template "<schema name>.xml" of the report folders; the
    // declaration first when asked. Checks as CanExport before it writes
    // anything; the output is made a foreign-XML stream.
    bool Export(const KData& item, KStream& out, bool writeDeclaration) const;
    // Whether the item can be exported: a table the database knows (else a
    // failed assertion), a template for it (else text 7625) and, for a list,
    // a BeerXML group (else text 7628).
    bool CanExport(const KData& item) const;
    // A BeerXML file: refused with text 7627 for an empty list and as
    // CanExport says, else written beside the target and renamed over it
    // when complete (text 7626 when that fails; the target stays as it was).
    bool ExportFile(const KData& item, const wxString& path, std::unique_ptr<VProgress> progress = nullptr) const;

private:
    // The export template of the item's table, checked as CanExport.
    bool FindTemplate(const KData& item, wxString& path) const;

    const wxArrayString& reportFolders_;
};
