#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <wx/arrstr.h>

#include "Zymora2/document/storage/ZYChangeMark.h"
#include "Zymora2/document/storage/ZYSaveQueue.h"

class KDb;
class VProgress;
class ZYSaveFailures;

// The document's tables and their files in the data folder: reading every
// table at start-up, saving them (all of them, the changed ones at exit, the
// dirty ones on autosave and Save now) through the save queue, and knowing
// which tables changed since they were read or written.
class ZYTableStore {
public:
    // `busy`: whether a data command runs or a prompt is open, when no
    // autosave step and no step of bytes is taken.
    ZYTableStore(KDb& db, std::function<bool()> busy);
    ~ZYTableStore();
    ZYTableStore(const ZYTableStore&) = delete;
    ZYTableStore& operator=(const ZYTableStore&) = delete;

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
    // At exit, before Shutdown, with no save pending: puts every table that
    // changed since it was read or written in line for the stepped save, so
    // that the windows keep answering while it is written. Shutdown then
    // tells what could not be written in its one message and tries those
    // tables no second time. False when no table is to be written.
    bool StartExitSaves();

    // One step of the autosave timer while options 8215 and 8216 allow it:
    // the recipes when dirty, and on the next step every other dirty table. A
    // step is not taken while busy; the next tick takes it. A table whose save
    // fails is reported once per run.
    void Autosave();
    // Save now: every dirty table, whatever the autosave options say; the
    // tables that could not be saved are listed in one message. False when a
    // table could not be saved, as far as known on return. A request made
    // while tables are being written queues behind them.
    bool SaveNow();
    // Whether SaveNow has a table to write.
    bool HasUnsavedChanges();

    // The names of the files SaveAll writes into the data folder.
    wxArrayString FilesSaveAllWrites();

    ZYSaveQueue& Saves() { return saves_; }
    const ZYSaveQueue& Saves() const { return saves_; }

private:
    // Whether saving may write over the tables: they were read, and start-up
    // did not fail.
    bool MaySave() const;
    // Writes what SaveAll writes, or at exit only the tables that changed
    // since they were read or written; false after a start-up that failed.
    bool SaveEverything(ZYSaveFailures& failures, bool changedOnly = false);
    // Whether a table holds anything its file does not: dirty, a record
    // written since it was last read or saved, or no file at all.
    bool TableChangedSinceWritten(int listId);
    void NoteTableWritten(int listId);
    // Saves the dirty tables of one autosave half.
    void AutosaveTables(bool recipes);

    KDb& db_;
    std::function<bool()> busy_;
    // The change stamp each table's records had when it was last read or saved.
    std::map<int, ZYChangeMark> writtenMarks_;
    ZYSaveQueue saves_;
    // Set once every table was read: before, nothing may be saved over them.
    bool tablesLoaded_ = false;
    // Whether the next autosave step takes the tables other than the recipes.
    bool autosaveOthersNext_ = false;
    // Set by Shutdown, with the change stamp then.
    bool shutDown_ = false;
    uint64_t shutDownAt_ = 0;
};
