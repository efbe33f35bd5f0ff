#pragma once

#include <functional>

#include <wx/string.h>

class KCommand;
class KData;
class KDb;
class KStream;
class VDocument;
class VDocumentView;
class VListColumns;
class ZYBeerXmlExport;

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

// The file commands: a file opened as a new folder list, lists exported in
// the three file formats, and the list report. Reads and writes go through
// the exchange formats; the open views are the document's registry.
class ZYFileCommands {
public:
    // Opens a table view of the command's list (m_view_list_id); installed by
    // the views. Without one a file is read and nothing is shown.
    using TableViewOpener = std::function<void(KCommand& command)>;
    static void SetTableViewOpener(TableViewOpener opener);

    ZYFileCommands(KDb& db, VDocument& views, ZYBeerXmlExport& beerXml) : db_(db), views_(views), beerXml_(beerXml) {}

    // Command 7362: the open dialog, then OpenFile with progress.
    void OpenFileDialog(KCommand& command);
    // Reads a native ("zymx"), BeerXML ("xml") or legacy ("zym") file into a
    // new unregistered "Folder" list and opens its table view; the extension is
    // compared in lower case. Nothing is made for any other extension; a file
    // that cannot be read, or a native list of an internal table, is refused
    // and its list deleted. True when the list was made. A file an open view
    // shows already is not read again: that view comes to the front.
    bool OpenFile(KCommand& command, const wxString& path, bool showProgress);
    // The open view of the records read from that file; none.
    VDocumentView* FindFileView(const wxString& path) const;
    // Commands 7364 (the view's whole list) and 7369 (the selection); from a
    // view of the sharing service the linked local recipes are exported.
    void ExportSelection(KCommand& command);
    // The export dialog: own XML, legacy or BeerXML, then WriteFile.
    void ExportDialog(KCommand& command, KData& list);
    // Writes the list as the path's extension says, through a temporary file
    // renamed over the target when complete: a refused or failed export leaves
    // the target as it was. False when nothing was written.
    bool WriteFile(KData& list, const wxString& path);
    // Command 8836: the list the issuing table view shows, as a
    // comma-separated report (WriteListReport).
    void SaveListReport(KCommand& command);

private:
    KDb& db_;
    VDocument& views_;
    ZYBeerXmlExport& beerXml_;
};
