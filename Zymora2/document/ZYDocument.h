#pragma once

#include <functional>
#include <memory>

#include <wx/arrstr.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "Zymora2/document/ZYListLayouts.h"

class KStream;
class VProgress;

// Set when start-up could not make a usable data folder or its "Reports"
// folder: the main window closes itself, and nothing is saved.
extern bool g_startup_failed;

// The application's one document: it owns every record of the program
// through one database, defines that database at start-up and settles the
// data folder before anything is read from it. Constructing it runs the
// whole start-up; afterwards the document is complete, or g_startup_failed
// is set (an unusable data folder leaves the database defined and empty).
class ZYDocument : public VDocument {
public:
    // The start-up steps that need windows: the views' class-wide settings,
    // the colour swatches, the chooser's search texts. The GUI half installs
    // it before the document is made; without one they are skipped.
    using StartupHook = void (*)(ZYDocument& document);
    static void SetStartupHook(StartupHook hook);

    ZYDocument();
    ~ZYDocument() override;

    // Calls what the main window installed to restart its autosave timer.
    void ResetSaveTimer() override;
    void SetSaveTimerReset(std::function<void()> reset) { saveTimerReset_ = std::move(reset); }

    // --- BeerXML export (ZYBeerXmlWrite.cpp) and sub-lists (ZYListStreams.cpp) ---
    // A record, or a list of records with its group element, through its
    // table's template "<schema name>.xml" of the report folders; the
    // declaration first when asked. Checks as CanExportBeerXml before it
    // writes anything; the output is made a foreign-XML stream.
    bool ExportBeerXml(const KData& item, KStream& out, bool writeDeclaration) override;
    // Whether the item can be exported: a table the database knows (else a
    // failed assertion), a template for it (else text 7625) and, for a list,
    // a BeerXML group (else text 7628).
    bool CanExportBeerXml(const KData& item) const;
    // A BeerXML file: refused with text 7627 for an empty list and as
    // CanExportBeerXml says, else written beside the target and renamed over
    // it when complete (text 7626 when that fails; the target stays as it was).
    bool ExportBeerXmlFile(const KData& item, const wxString& path, std::unique_ptr<VProgress> progress = nullptr);
    // A list without items writes nothing. Into an XML stream the list is
    // exported as BeerXML without declaration; into any other a report table
    // of its table's column layout (KDb::FindColumns), captioned by the
    // "Label" of `captionId` (0: none) and sorted by the layout's keys, but
    // for mash steps, which keep their order.
    void WriteListToStream(KStream& out, int captionId, KData& list) override;

    // Declared before the database, which points to them.
    ZYColumnLayouts m_list_columns;
    KDb m_db;
    // The item table of the list last written to the clipboard file; 0 for none.
    int m_clipboard_table = 0;
    // Where reports are looked for, in order: the resources folder, then
    // the data folder's "Reports/".
    wxArrayString m_report_folders;

private:
    void Init();
    // Registers the database, then defines units, schemas, tables, list
    // columns and report formats, in that order.
    void DefineDatabase();
    // The template of new recipes: the defaults, with "DefRecipe.zyopt" of
    // the data folder, else of the resources folder, read over them.
    void LoadDefaultRecipe(const wxString& dataFolder);
    // The export template of the item's table, checked as CanExportBeerXml.
    bool FindBeerXmlTemplate(const KData& item, wxString& path) const;

    std::function<void()> saveTimerReset_;
};
