#pragma once

#include <functional>
#include <utility>
#include <vector>

class KCommand;
class KData;
class KDb;
class VDocument;
class VDocumentView;
class ZYClipboard;

// Sets Dirty of the top-level recipes list when the record is a recipe.
void MarkRecipesDirty(const KData& record);
// Sets Dirty of the table's top-level list, which autosave looks at.
void MarkTableDirty(KDb* db, int tableId);

// The data commands the document applies: they change the database, leave
// in each command what undo needs, and keep the open views (the document's
// registry of them) in step with what changed.
class ZYDataCommands {
public:
    ZYDataCommands(KDb& db, VDocument& views, ZYClipboard& clipboard);

    // Applies a data command (add, remove, replace, move, copy, cut, copy to
    // the clipboard, rename, the sharing service's commands, and the stock,
    // shopping-list and price commands of ZYShopping.h) and leaves in it
    // what its next execution needs to reverse it. True: it ran and may be
    // undone; false: nothing to undo.
    bool Execute(KCommand* command);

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

    // --- the recipe archive (ZYArchiveCommands.cpp) ---------------------------------
    // Puts the snapshots of the command's archive entries on the clipboard as
    // recipes; an entry whose snapshot cannot be read adds nothing. False
    // when nothing was written.
    bool RestoreFromArchive(const KCommand& command);
    // Asks once, then deletes the command's archive entries (the one record,
    // or its selection) with their snapshots and rewrites the index once.
    // False when declined.
    bool DeleteArchiveEntries(const KCommand& command);

    // The registry of the open views the commands keep in step.
    VDocument& Views() const { return views_; }

private:
    KDb& db_;
    VDocument& views_;
    ZYClipboard& clipboard_;
    std::function<void()> folderTreeReload_;
};
