#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <wx/arrstr.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "Zymora2/document/ZYListLayouts.h"
#include "Zymora2/document/commands/ZYDataCommands.h"
#include "Zymora2/document/commands/ZYFileCommands.h"
#include "Zymora2/document/commands/ZYShopping.h"
#include "Zymora2/document/exchange/ZYBeerXmlWrite.h"
#include "Zymora2/document/exchange/ZYClipboard.h"
#include "Zymora2/document/storage/ZYStartupFolders.h"
#include "Zymora2/document/storage/ZYTableStore.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/recipe/ZYRecipe.h"

class KCommand;
class KData;
class KStream;
class VProgress;
class ZYCommandRouter;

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
    // Attaches a windows' half of the forms (layouts, update hooks) to the
    // schemas just defined: each GUI library adds its own once, before the
    // document is made, and they run in the order added; a headless document
    // has none.
    using FormRegistration = void (*)(KDb* db);
    static void AddFormRegistration(FormRegistration registration);
    // The recipe editor's forms, attached while the recipe is defined (the
    // Recipe schema's registrar); none headless.
    static void SetRecipeFormRegistrar(RecipeFormRegistrar registrar);

    ZYDocument();
    ~ZYDocument() override;

    // Calls what the main window installed to restart its autosave timer.
    void ResetSaveTimer() override;
    void SetSaveTimerReset(std::function<void()> reset) { saveTimerReset_ = std::move(reset); }
    // What the main window installed to close itself and end the program.
    void SetQuitRequest(std::function<void()> quit) { quitRequest_ = std::move(quit); }

    // --- commands no window took ------------------------------------------------
    // The router the shell installs; without one no command is taken and no
    // state decided.
    void SetRouter(std::unique_ptr<ZYCommandRouter> router);
    ZYCommandRouter* GetRouter() const { return router_.get(); }
    // Hands the command to the router; a null command is never taken.
    bool ProcessCommand(KCommand* command) override;
    bool OnUpdateCommand(KCommand* command, wxUpdateUIEvent& event) override;
    // A view of a shared recipe closed without saving: its edit lock ends.
    void OnNotify(KCommand* command) override;

    // Its tables and their files: loading, saving, autosave and the exit's save.
    ZYTableStore& Storage() { return *storage_; }
    const ZYTableStore& Storage() const { return *storage_; }

    // Busy while a data command runs or a prompt is open: no autosave step.
    bool IsBusy() const;
    // Marks the document busy while it lives (a data command executing).
    class BusyScope {
    public:
        explicit BusyScope(ZYDocument& document) : document_(document) { ++document_.busyDepth_; }
        ~BusyScope() { --document_.busyDepth_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        ZYDocument& document_;
    };

    // The clipboard file that cut, copy and paste go through.
    ZYClipboard& Clipboard() { return clipboard_; }
    const ZYClipboard& Clipboard() const { return clipboard_; }

    // --- data commands (commands/) ------------------------------------------------
    // The data commands with the views they keep in step, and the archive's
    // commands (commands/ZYDataCommands.h).
    ZYDataCommands& DataCommands() { return dataCommands_; }
    const ZYDataCommands& DataCommands() const { return dataCommands_; }
    // The view interface's command execution: ZYDataCommands::Execute with
    // the document busy.
    bool ExecuteCommand(KCommand* command) override;
    // The user's changes to stock and the shopping list (commands/ZYShopping.h).
    ZYStock& Stock() { return stock_; }
    const ZYStock& Stock() const { return stock_; }

    // --- the data folder (storage/ZYDataFolderMove.cpp) ---------------------------
    // Moves the data to a folder the user chooses (MoveDataFolder of
    // storage/ZYDataFolderMove.h), with the report folders, offering to quit.
    void MoveDataFolder();

    // --- BeerXML export (exchange/ZYBeerXmlWrite.h) and sub-lists --------------
    ZYBeerXmlExport& BeerXml() { return beerXml_; }
    const ZYBeerXmlExport& BeerXml() const { return beerXml_; }
    // The view interface's export and sub-list writer: ZYBeerXmlExport::Export
    // and WriteListToStream (exchange/ZYListStreams.h).
    bool ExportBeerXml(const KData& item, KStream& out, bool writeDeclaration) override;
    void WriteListToStream(KStream& out, int captionId, KData& list) override;

    // --- file commands (commands/ZYFileCommands.h) -----------------------------
    ZYFileCommands& Files() { return files_; }
    const ZYFileCommands& Files() const { return files_; }
    // The view interface's file writer: ZYFileCommands::WriteFile.
    bool WriteFile(KData& list, const wxString& path) override;

    // Declared before the database, which points to them.
    ZYColumnLayouts m_list_columns;
    KDb m_db;
    // Where reports are looked for, in order: the resources folder, then
    // the data folder's "Reports/".
    wxArrayString m_report_folders;

private:
    void Init();
    // Registers the database, then defines units, schemas (with the forms'
    // windows when installed), tables, list columns (with the layouts saved
    // in the folder) and report formats, in that order.
    void DefineDatabase(const wxString& layoutFolder);
    // The template of new recipes: the defaults, with "DefRecipe.zyopt" of
    // the data folder, else of the resources folder, read over them.
    void LoadDefaultRecipe(const wxString& dataFolder);

    std::unique_ptr<ZYCommandRouter> router_;
    std::function<void()> saveTimerReset_;
    std::function<void()> quitRequest_;
    // Declared after the database they work on.
    std::unique_ptr<ZYTableStore> storage_;
    ZYClipboard clipboard_{m_db};
    ZYBeerXmlExport beerXml_{m_report_folders};
    ZYDataCommands dataCommands_{m_db, *this, clipboard_};
    ZYStock stock_{m_db, *this};
    ZYFileCommands files_{m_db, *this, beerXml_};
    int busyDepth_ = 0;
};
