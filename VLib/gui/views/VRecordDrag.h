#pragma once

#include <wx/dataobj.h>
#include <wx/dnd.h>

class KCommand;
class KDb;
class VDocument;
class VListCtrl;
class VTreeCtrl;

// Dragging records between lists and folders. A drag carries no data of its
// own: the dragging side prepares a move command holding the dragged records
// in a "Selections" list (the pending drag command), the drop target writes
// where they go, and the dragging side submits the command when the drag ends
// as a move or a copy. Only lists and trees of the same item table accept
// the drag: its format is named after that table's short name.

// The command id of a record drag (its kind says what it does).
constexpr int kRecordDragCommand = 5;
// The command kinds a drag ends as.
constexpr int kDragMoveKind = 5;
constexpr int kDragCopyKind = 6;

wxDataFormat VRecordDragFormat(int itemTableId);

// What a drop does with the keys held: a drag copies with Ctrl (or Meta),
// the toolkit's copy key here, and moves otherwise; a refused or cancelled
// drop stays so.
wxDragResult VRecordDropResult(bool control, bool meta, wxDragResult suggested);

// The data of a record drag: the format alone.
class VRecordDataObject : public wxDataObjectSimple {
public:
    explicit VRecordDataObject(int itemTableId);
    size_t GetDataSize() const override;
    bool GetDataHere(void* buffer) const override;
    bool SetData(size_t size, const void* buffer) override;
};

// The command of the drag that is running, shared by list and tree drags;
// null outside a drag. The dragging side owns it.
KCommand* VGetPendingDrag();
void VSetPendingDrag(KCommand* command);

// A new, non-owning "Selections" list of the item table for a drag's records.
int VNewDragSelection(KDb* db, int itemTableId);

// What the end of a drag does with its command: a copy (kind 6) or a move
// (kind 5) goes to the document; any other result, or a command the
// document refuses, is deleted with its "Selections" list. The pending drag
// is cleared either way. True when the document took the command.
bool VFinishRecordDrag(VDocument* document, KCommand* command, wxDragResult result);

// Runs a record drag from the window with the command pending (the drop
// target chooses move or copy), then VFinishRecordDrag; a drop taken on a
// list selects there what it dropped (the folder row it went into, else the
// records themselves).
bool VRunRecordDrag(wxWindow* source, VDocument* document, KCommand* command, int itemTableId);

// The drop target of a record list or a folder tree: while a drag hovers,
// the folder row or tree item a drop would go into is drawn highlighted
// (the selection stays as it is) and a drop is offered only where it would
// change something; a drop writes its target into the pending drag command.
// A drop of files on it is no record drop: the files open (VFileDrop.h).
class VDbDropTarget : public wxDropTarget {
public:
    // Takes over the data object.
    explicit VDbDropTarget(VRecordDataObject* data);

    void SetList(VListCtrl* list) { list_ = list; }
    void SetTree(VTreeCtrl* tree) { tree_ = tree; }

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult suggested) override;
    void OnLeave() override;
    // Always accepted: OnData decides.
    bool OnDrop(wxCoord, wxCoord) override { return true; }
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult suggested) override;

    // The format the served list or tree takes.
    wxDataFormat ExpectedFormat() const;
    // What a drop of data in the `carried` format at a position does: on a
    // list, a folder row is the target, an ordinary record's row none, the
    // empty area the list itself; on a tree, the folder under the pointer,
    // else the tree's list. None where the drop would change nothing (no
    // target, the list the records are in, a folder into itself); cancel
    // for another format or without a pending drag.
    wxDragResult DropAt(wxCoord x, wxCoord y, wxDragResult suggested, const wxDataFormat& carried);
    // Hover feedback at a position: the highlight on the row or item a drop
    // there would go into, when it would change something.
    void HoverAt(wxCoord x, wxCoord y);

private:
    bool CarriesFiles() const;
    void TargetOnList(KCommand& command, wxCoord x, wxCoord y) const;
    void TargetOnTree(KCommand& command, wxCoord x, wxCoord y) const;
    void Highlight(wxCoord x, wxCoord y, bool dropsThere);
    void EndHover();

    wxFileDataObject* files_;
    VListCtrl* list_ = nullptr;
    VTreeCtrl* tree_ = nullptr;
};
