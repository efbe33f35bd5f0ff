#pragma once

#include <wx/string.h>

class KData;
class KStream;
class VListColumns;

// The export dialog's file types, in the order of text 8499.
enum ExportFileType : int {
    EXPORT_NATIVE = 0,   // ".zymx"
    EXPORT_LEGACY = 1,   // ".zym"
    EXPORT_BEERXML = 2,  // ".xml"
};

// The folder the open, export and report dialogs start in: the one last
// shown, else option 8242, else the data folder.
wxString FileDialogStartFolder();
// The open and export dialogs keep the folder they showed, on OK and Cancel
// alike: for this run and, through option 8242, the next.
void RememberFileFolder(const wxString& folder);
// Forgets the folder of this run (option 8242 stays).
void ResetLastFileFolder();

// The path with the chosen type's extension appended, unless the path is
// shorter than five characters, holds the extension anywhere, or ends in it
// in any case.
wxString WithExportExtension(const wxString& path, int type);

// The rows of the list as the columns show them, each value quoted and
// followed by a comma (quotes inside doubled), a header of the captions
// first; every line ends in a line feed.
void WriteListReport(const VListColumns& columns, const KData& list, KStream& out);
