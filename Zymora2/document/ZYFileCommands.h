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

// The folder the open dialog starts in: the one last shown, else option
// 8242, else the data folder.
wxString FileDialogStartFolder();
// The open dialog keeps the folder it showed, on OK and Cancel alike: for
// this run and, through option 8242, the next.
void RememberFileFolder(const wxString& folder);
// The folder the export and report dialogs start in: the one an export last
// showed, else the user's documents folder; never the data folder or one
// inside it, where an export would sit among the program's own files.
wxString ExportDialogStartFolder();
// Kept like the open dialog's, through its own option.
void RememberExportFolder(const wxString& folder);
// Forgets the folders of this run (the options stay).
void ResetLastFileFolder();
// The name an export offers: the title (or folder name) of the one record
// exported, else the name of the list it was chosen in; what a file name
// cannot hold is replaced.
wxString ExportFileName(const KData& exported, const KData& shownIn);

// The path with the chosen type's extension appended, unless the path is
// shorter than five characters, holds the extension anywhere, or ends in it
// in any case.
wxString WithExportExtension(const wxString& path, int type);

// The rows of the list as the columns show them, each value quoted and
// followed by a comma (quotes inside doubled), a header of the captions
// first; every line ends in a line feed.
void WriteListReport(const VListColumns& columns, const KData& list, KStream& out);
