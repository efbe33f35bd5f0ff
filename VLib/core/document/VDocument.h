#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KObject.h"

class KData;
class KDb;
class KStream;
class VDocumentView;
class WXDLLIMPEXP_FWD_CORE wxWindow;
class WXDLLIMPEXP_FWD_CORE wxUpdateUIEvent;

// Which views VDocument::FindView accepts; see there.
enum VViewFindFlags : int {
    VFIND_CALENDAR = 0x1,
    VFIND_PLAIN_RECORD = 0x2,
    VFIND_TABLE = 0x4,
    VFIND_RECORD = 0x8,
    VFIND_KIND = 0x10,
};

// The document base, its data side: the databases of the application under
// small ids, the registry of open views under window ids, and the undo and
// redo stacks of data commands. The application's document derives from it
// and executes the commands (ExecuteCommand); views and frames reach the
// document through it. Main thread only.
class VDocument : public KObject {
public:
    VDocument() = default;
    // Views still registered are let go; the commands on the stacks are deleted.
    ~VDocument() override;
    VDocument(const VDocument&) = delete;
    VDocument& operator=(const VDocument&) = delete;

    // --- databases -------------------------------------------------------------
    // Gives the database the next id of the process (1 first) and keeps it;
    // none is ignored. The first database registered is the document's first.
    void AddDb(KDb* db);
    KDb* GetDb(int id) const;
    KDb* GetFirstDb() const { return dbs_.empty() ? nullptr : dbs_.front(); }

    // --- views -----------------------------------------------------------------
    // Registers a view under its own id when that is above 0, else under
    // NewWindowId, and tells the view its id and document. Answers the id; 0
    // with a failed assertion for none, a view registered already or an id in
    // use.
    int AddWindow(VDocumentView* view);
    // The next window id of the process: 3901 first, never reused. The ids up
    // to 4400 double as the commands that activate a view.
    static int NewWindowId();
    // Takes the view of that id out of the registry; an unknown id is a
    // failed assertion and changes nothing.
    void RemoveWindow(int windowId);
    VDocumentView* FindWindowById(int windowId) const;
    // Registered and not being destroyed.
    bool IsWindowOpen(const VDocumentView* view) const;
    // Registered views in registration order.
    const std::vector<VDocumentView*>& GetViews() const { return views_; }
    // The first registered view (being destroyed or not) for which one of
    // these holds, tested in this order: VFIND_CALENDAR: a calendar view;
    // VFIND_PLAIN_RECORD: a plain record view of the kind; VFIND_TABLE: a
    // table view of the kind showing the list `recordId`; any flag: a preview
    // view of the kind showing `recordId`; VFIND_RECORD: a record view of the
    // kind on `recordId`; VFIND_KIND: a view of the kind. Flags 0 find nothing.
    VDocumentView* FindView(int kindId, int recordId, int flags) const;
    // Brings a view to the front (VDocumentView::Activate); false for none
    // and for a view being destroyed.
    bool ActivateWindow(VDocumentView* view);
    // FindView, then ActivateWindow of what it found; false when none matches.
    bool FindAndActivateView(int kindId, int recordId, int flags);
    // The main window, raised when a view of one of its tabs comes to the
    // front; none until the window sets itself.
    void SetHostFrame(wxWindow* frame) { hostFrame_ = frame; }
    wxWindow* GetHostFrame() const { return hostFrame_; }
    // Every view not being destroyed shows the data again (Refresh(hint)).
    void UpdateAllViews(KCommand* hint);
    // Every table view not being destroyed whose list holds records of the
    // table builds its columns again (the table's layout changed).
    void RefreshListsOfTable(int tableId);

    // --- commands --------------------------------------------------------------
    // Executes a data command and keeps it for undo: true when it ran, and
    // the document owns it from then on (the redo stack is emptied); false
    // when it did not, and the caller keeps it. A command that is none or not
    // valid (id 0) is a failed assertion.
    virtual bool Submit(KCommand* command);
    // Executes the most recent command of the undo (redo) stack again, which
    // reverses it, and moves it to the redo (undo) stack. False when the stack
    // is empty, or when the execution fails: the command is then deleted.
    bool Undo();
    bool Redo();
    // Deletes every command of the redo stack, the most recent first.
    void ClearRedo();
    // Deletes from both stacks the commands a view issued on one record (its
    // working copy, which goes with the view): undoing them later would
    // write into a record that no longer exists. Those that outlive their
    // view stay, on the record that stays (`keptRecordId`, 0 for none) and
    // no longer the view's.
    void DropCommandsOn(const VDocumentView* view, int recordId, int keptRecordId = 0);
    const std::vector<std::unique_ptr<KCommand>>& GetUndoStack() const { return undo_; }
    const std::vector<std::unique_ptr<KCommand>>& GetRedoStack() const { return redo_; }

    // --- what the application adds --------------------------------------------
    // Restarts the autosave timer; the base has none.
    virtual void ResetSaveTimer() {}
    // The first-chance router of a view's command: true when it took the
    // command (its creator no longer deletes it). The base only stores itself
    // in the command and takes nothing.
    virtual bool ProcessCommand(KCommand* command);
    // A record view closed without its command being submitted.
    virtual void OnNotify(KCommand*) {}
    // Sets the event's enabled and checked state for the command (a view
    // filled it for its current selection); true when it did. The base
    // knows no command.
    virtual bool OnUpdateCommand(KCommand*, wxUpdateUIEvent&) { return false; }
    // Writes the records of a list into a file; true only when the file was
    // written. The base writes nothing.
    virtual bool WriteFile(KData&, const wxString&) { return false; }
    // Applies a data command and leaves it in a state in which executing it
    // again reverses it, which is all that undo and redo rely on. The base
    // executes nothing.
    virtual bool ExecuteCommand(KCommand*) { return false; }
    // The writers behind the list-like tokens of report templates, which the
    // record schemas' report callbacks reach through their database's
    // document; the base writes nothing. A list into an open stream: as
    // records of foreign XML into an XML stream, else as a report table under
    // the "Label" of `captionId` (0: none).
    virtual void WriteListToStream(KStream& out, int captionId, KData& list);
    // A record, or a list of records, as foreign XML through its table's
    // export template; the declaration first when asked. False when nothing
    // was written.
    virtual bool ExportBeerXml(const KData& item, KStream& out, bool writeDeclaration);

private:
    // Runs the command of one stack and moves it to the other.
    bool Replay(std::vector<std::unique_ptr<KCommand>>& from, std::vector<std::unique_ptr<KCommand>>& to);

    std::vector<std::unique_ptr<KCommand>> undo_;
    std::vector<std::unique_ptr<KCommand>> redo_;
    std::vector<KDb*> dbs_;
    std::unordered_map<int, KDb*> dbById_;
    std::vector<VDocumentView*> views_;
    std::unordered_map<int, VDocumentView*> viewById_;
    wxWindow* hostFrame_ = nullptr;
};
