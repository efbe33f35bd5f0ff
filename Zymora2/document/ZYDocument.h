#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <wx/arrstr.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "Zymora2/document/ZYChangeMark.h"
#include "Zymora2/document/ZYListLayouts.h"
#include "Zymora2/recipe/ZYRecipe.h"

class KCommand;
class KData;
class KListBytes;
class KStream;
class VProgress;
class ZYCommandRouter;
class ZYSaveFailures;
class ZYSaveWorker;
struct ZYTableWritten;

// How far the table files being written are: the table being written (its
// list id, 0 between tables) and the bytes written of all queued.
struct ZYSaveProgress {
    bool writing = false;
    int listId = 0;
    int64_t done = 0;
    int64_t total = 0;
};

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

    // --- table files (ZYTableStorage.cpp) ---------------------------------------
    // Reads every registered table in registration order, behind the splash
    // window and its gauge when the resources hold "Splash.png".
    void LoadAllTables();
    // Reads one table from its file in the data folder, else from its newest
    // readable backup, else from the copy shipped with the program. A table
    // read from anything but its own file is announced, and its unreadable
    // file kept as "<file>.bad"; a file nothing could be read for is reported
    // and never saved over. Run-time lists are never read; each search form
    // gets one record with its defaults when its file gives none.
    void LoadTable(int listId, VProgress* progress);
    // Writes the column layouts, the template of new recipes and every saved
    // table, changed or not; what could not be saved is listed in one message
    // and the rest still saved. Nothing at all after a start-up that failed.
    // False when anything failed.
    bool SaveAll();
    // At exit: waits for the table files being written, then writes the
    // tables that changed since they were read or written, the options and
    // the report lists, with one message listing every file that could not be
    // saved, those the exit's stepped save could not write among them (which
    // it does not try again). Called again with no record changed since, it
    // does nothing.
    void Shutdown();

    // --- writing table files on a worker (ZYBackgroundSave.cpp) -------------------
    // A table is saved in two halves: on the main thread its records become the
    // bytes of its file, a few records at a time (a change to the table between
    // two steps starts it again), which in the end clears its Dirty flag; a
    // worker thread writes them through the safe save (temporary file, sync,
    // backup rotation). The main thread then takes the result: the table counts
    // as written as of its bytes, so a change made meanwhile is saved next
    // time, and a failed write makes the table dirty again and is reported as
    // the request that asked for it reports failures.
    //
    // In the background (the windows), a request returns after the first
    // step; ContinueSaves takes the next steps and the results. Otherwise
    // every request waits for its writes and reports before it returns.
    void SetSavesInBackground(bool background) { savesInBackground_ = background; }
    // Whether a table is waiting for its bytes or its write.
    bool SavesPending() const;
    // On the main thread: the results of the writes that ended, then a step of
    // bytes (none while the document is busy). The requests whose tables are
    // all done are reported: those of autosave (`autosave`) or those of Save
    // now, each as it always reports.
    void ContinueSaves();
    void ReportFinishedSaves(bool autosave);
    // How long a step of bytes may take; at least a few records are made at
    // each step, however short.
    void SetSaveStepMilliseconds(int milliseconds) { saveStepMilliseconds_ = milliseconds; }
    static constexpr int kSaveStepMilliseconds = 40;
    // Makes every pending table's bytes, waits for every write, then collects
    // and reports.
    void FinishSaves();
    // At exit, before Shutdown, with no save pending: puts every table that
    // changed since it was read or written in line for the stepped save, so
    // that the windows keep answering while it is written. Shutdown then
    // tells what could not be written in its one message and tries those
    // tables no second time. False when no table is to be written.
    bool StartExitSaves();
    ZYSaveProgress SaveProgress() const;
    // The worker, for what waits on it.
    const ZYSaveWorker& SaveWorker() const { return *saveWorker_; }

    // --- autosave (ZYAutosave.cpp) ------------------------------------------------
    // One step of the autosave timer while options 8215 and 8216 allow it:
    // the recipes when dirty, and on the next step every other dirty table. A
    // step is not taken while the document is busy; the next tick takes it.
    // A table whose save fails is reported once per run.
    void Autosave();
    // Save now: every dirty table, whatever the autosave options say; the
    // tables that could not be saved are listed in one message. False when a
    // table could not be saved, as far as known on return. A request made
    // while tables are being written queues behind them.
    bool SaveNow();
    // Whether SaveNow has a table to write.
    bool HasUnsavedChanges();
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

    // --- the clipboard file (ZYClipboard.cpp) -------------------------------------
    // Replaces the clipboard file by the list's records (search results as
    // recipes); m_clipboard_table becomes the list's item table. A failure is
    // reported, and the clipboard stays as it was: false then.
    bool WriteClipboard(KData& list);
    // Whether records on the clipboard of that table may be pasted into a list
    // of the target table: the same table, or recipes into the sharing
    // service's list (which uploads them). Never without the file.
    bool CanPaste(int clipboardTable, int targetTable) const;
    // Appends copies of the clipboard's records, new records with new ids, to
    // the list; answers its item count (0 without a clipboard file). Only
    // records and folders of m_clipboard_table are taken: a file of another
    // table is refused, other items left out, each with a message.
    int ReadClipboard(KData& list);
    // Deletes the clipboard file; nothing is on the clipboard afterwards.
    void RemoveClipboardFile();

    // --- the recipe archive (ZYArchive.cpp) -----------------------------------------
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

    // --- the data folder (ZYDataFolderMove.cpp) -----------------------------------
    // Moves the data to a folder the user chooses: every table is saved first,
    // then the data folder's files are copied there and checked; only then
    // does the new folder become the data folder, of this run and the next.
    void MoveDataFolder();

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
    // The item table of the list last written to the clipboard file; 0 for none.
    int m_clipboard_table = 0;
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
    // The export template of the item's table, checked as CanExportBeerXml.
    bool FindBeerXmlTemplate(const KData& item, wxString& path) const;
    // Saves one table (none of the run-time lists or the archive) and waits for
    // it; false with the reasons in `failure`, which nothing has shown to the
    // user.
    bool SaveTable(int listId, wxString& failure);
    // Who asked for a group of table writes: one who waits for them, Save now,
    // an autosave step, or the exit, whose failures Shutdown reports.
    enum class SaveRequest { Waited, SaveNow, Autosave, Exit };
    struct SaveBatch {
        SaveRequest request = SaveRequest::Waited;
        int writing = 0;
        // Each table that could not be saved, with the reasons for the user.
        std::vector<std::pair<int, wxString>> failures;
    };
    int StartSaveBatch(SaveRequest request);
    // Puts the table in line for its bytes and its write, under the batch.
    void QueueTableSave(int batch, int listId);
    // Makes the bytes of the tables in line: one step's worth, or all of them.
    void MakeSaveBytes(bool all);
    // Starts the bytes of the next table in line; false when none is left.
    bool StartNextTableBytes();
    // The table whose bytes are being made is done (its bytes go to the worker)
    // or failed with the reason.
    void EndTableBytes(bool made, const wxString& failure);
    // Without the background: makes every table's bytes, waits for the writes
    // and takes them.
    void WaitUnlessInBackground();
    // Takes the results of the writes that ended.
    void CollectSaves();
    void TakeWritten(const ZYTableWritten& written);
    void ReportBatch(const SaveBatch& batch);
    // The failures of the exit's stepped save, which then ends; the tables
    // it could not write.
    std::set<int> TakeExitSaves(ZYSaveFailures& failures);
    // Writes what SaveAll writes, or at exit only the tables that changed
    // since they were read or written; false after a start-up that failed.
    bool SaveEverything(ZYSaveFailures& failures, bool changedOnly = false);
    // Whether a table holds anything its file does not: dirty, a record
    // written since it was last read or saved, or no file at all.
    bool TableChangedSinceWritten(int listId);
    void NoteTableWritten(int listId);
    ZYChangeMark ChangeMarkNow() const;
    // The names of the files SaveAll writes into the data folder.
    wxArrayString FilesSaveAllWrites();
    // A table's name for the user: the list's Name.
    wxString TableName(int listId);
    // Saves the dirty tables of one autosave half.
    void AutosaveTables(bool recipes);

    std::unique_ptr<ZYCommandRouter> router_;
    std::function<void()> saveTimerReset_;
    std::function<void()> quitRequest_;
    std::function<void()> folderTreeReload_;
    // Set once every table was read: before, nothing may be saved over them.
    bool tablesLoaded_ = false;
    // Whether the next autosave step takes the tables other than the recipes.
    bool autosaveOthersNext_ = false;
    // The change stamp each table's records had when it was last read or saved.
    std::map<int, ZYChangeMark> writtenMarks_;
    // Tables whose failed autosave was reported in this run.
    std::set<int> autosaveFailuresReported_;
    // Set by Shutdown, with the change stamp then.
    bool shutDown_ = false;
    uint64_t shutDownAt_ = 0;
    std::unique_ptr<ZYSaveWorker> saveWorker_;
    bool savesInBackground_ = false;
    int saveStepMilliseconds_ = kSaveStepMilliseconds;
    struct TableInLine {
        int batch = 0;
        int listId = 0;
    };
    std::deque<TableInLine> tablesInLine_;
    // The table whose bytes are being made, and the change stamp after its last step.
    TableInLine tableInBytes_;
    std::unique_ptr<KListBytes> tableBytes_;
    ZYChangeMark tableBytesCheckedAt_;
    std::map<int, SaveBatch> saveBatches_;
    int lastSaveBatch_ = 0;
    int busyDepth_ = 0;
};

// Sets Dirty of the top-level recipes list when the record is a recipe.
void MarkRecipesDirty(const KData& record);
// Sets Dirty of the table's top-level list, which autosave looks at.
void MarkTableDirty(KDb* db, int tableId);

// Whether the record is a list whose Dirty flag is set.
bool IsListDirty(const KData& list);

// The clipboard file: "Clipboard.zymx" in the data folder.
wxString GetClipboardPath();

// Tidies a list just read: every folder in it (at any depth) takes the list's
// item table as its own, and a recipe list keeps only recipes and folders.
void StampFolderTableIds(KData& list);
