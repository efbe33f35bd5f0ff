#pragma once

#include <functional>

#include <wx/arrstr.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "Zymora2/document/ZYListLayouts.h"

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

    std::function<void()> saveTimerReset_;
};
