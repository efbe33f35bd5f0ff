#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <wx/arrstr.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "Zymora2/document/ZYListLayouts.h"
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

    // --- the recipe archive (ZYArchiveCommands.cpp) ---------------------------------
    // Puts the snapshots of the command's archive entries on the clipboard as
    // recipes; an entry whose snapshot cannot be read adds nothing. False
    // when nothing was written.
    bool RestoreFromArchive(const KCommand& command);
    // Asks once, then deletes the command's archive entries (the one record,
    // or its selection) with their snapshots and rewrites the index once.
    // False when declined.
    bool DeleteArchiveEntries(const KCommand& command);

    // --- data commands (ZYCommandExecutor.cpp) -------------------------------------
    // Applies a data command (add, remove, replace, move, copy, cut, copy to
    // the clipboard, rename, the sharing service's commands, and the stock,
    // shopping-list and price commands of ZYShopping.h) and leaves in it
    // what its next execution needs to reverse it. True: it ran and may be
    // undone; false: nothing to undo.
    bool ExecuteCommand(KCommand* command) override;
    // Every open view shows the data again, then the main window's folder tree.
    void RefreshViews(KCommand* hint);
    void SetFolderTreeReload(std::function<void()> reload) { folderTreeReload_ = std::move(reload); }
    // The open views that show a record (its editors and reports, a
    // folder's list), for a folder also those of everything in it.
    std::vector<VDocumentView*> ItemViews(KDb* db, int recordId) const;
    // Closes them without committing: the record is about to be removed.
    void CloseItemViews(KDb* db, int recordId);
    // Their unsaved edits go into their records, the views stay open: the
    // record is about to be moved to the clipboard.
    void CommitItemViews(KDb* db, int recordId);

    // --- stock and shopping list (ZYShopping.cpp) ------------------------------------
    // Commands 7490 to 7493: the user picks an item of the table and enters an
    // amount; a matching stored item gets it added to its stock (a stock too
    // small to matter counts as none) by an undoable replace. A cancelled pick
    // or an item that matches no stored one changes nothing.
    void AddToInventory(KCommand& command, int tableId);
    // Commands 7503 to 7506: the user picks an item and an amount to buy; a
    // new shopping-list entry is added, or the amount joins the item's entry,
    // undoably either way.
    void AddToShoppingList(KCommand& command, int tableId);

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

    // --- file commands (ZYFileCommands.cpp) -------------------------------------------
    // Opens a table view of the command's list (m_view_list_id); installed by
    // the views. Without one a file is read and nothing is shown.
    using TableViewOpener = std::function<void(KCommand& command)>;
    static void SetTableViewOpener(TableViewOpener opener);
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
    bool WriteFile(KData& list, const wxString& path) override;
    // Command 8836: the list the issuing table view shows, as a
    // comma-separated report (WriteListReport).
    void SaveListReport(KCommand& command);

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
    std::function<void()> folderTreeReload_;
    // Declared after the database they work on.
    std::unique_ptr<ZYTableStore> storage_;
    ZYClipboard clipboard_{m_db};
    ZYBeerXmlExport beerXml_{m_report_folders};
    int busyDepth_ = 0;
};

// Sets Dirty of the top-level recipes list when the record is a recipe.
void MarkRecipesDirty(const KData& record);
// Sets Dirty of the table's top-level list, which autosave looks at.
void MarkTableDirty(KDb* db, int tableId);
