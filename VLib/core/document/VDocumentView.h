#pragma once

#include <wx/string.h>

class KCommand;
class KData;
class VDocument;
class VListColumns;

// The set-up of a view: what kind of page it is.
enum VViewKind : int {
    VVIEW_NONE = 0,
    VVIEW_RECORD = 1,    // a record form panel on one record
    VVIEW_TABLE = 2,     // a list of records
    VVIEW_CALENDAR = 3,  // a month calendar
    VVIEW_PREVIEW = 4,   // an HTML report of one record
};

// A document view as the document sees it: the facts by which the registry
// finds it and the few things the document asks of it. The window that
// implements it (VLib/gui/views/VView.h) sets the facts when it is set up.
// A view leaves its document's registry when it is destroyed.
class VDocumentView {
public:
    VDocumentView() = default;
    virtual ~VDocumentView();
    VDocumentView(const VDocumentView&) = delete;
    VDocumentView& operator=(const VDocumentView&) = delete;

    void SetOwnId(int id) { ownId_ = id; }
    // Set by VDocument::AddWindow.
    int GetViewId() const { return viewId_; }
    VDocument* GetDocument() const { return document_; }

    VViewKind GetViewKind() const { return viewKind_; }
    void SetViewKind(VViewKind kind) { viewKind_ = kind; }
    // What the view shows: a table id, tool id, command id or resource id.
    int GetKindId() const { return kindId_; }
    void SetKindId(int kindId) { kindId_ = kindId; }
    // A record view set up with a form id (the tools).
    bool IsPlainRecordView() const { return plainRecordView_; }
    void SetPlainRecordView(bool plain) { plainRecordView_ = plain; }
    // A table view: the list it shows.
    int GetListId() const { return listId_; }
    void SetListId(int listId) { listId_ = listId; }
    // A record view: the stored record behind its panel; a preview view: the
    // record it shows.
    int GetRecordId() const { return recordId_; }
    void SetRecordId(int recordId) { recordId_ = recordId; }
    // Where the records came from, as the opening command said.
    const wxString& GetLocation() const { return location_; }
    void SetLocation(const wxString& location) { location_ = location; }

    // Whether the toolkit is destroying the view.
    virtual bool IsBeingDeleted() const { return false; }
    // Shows the data again after a change; `hint` is the command that made
    // it, or none.
    virtual void Refresh(KCommand* hint) = 0;
    // Closes the view without committing its record.
    virtual void CloseWithoutCommit() = 0;
    // A record editor puts its unsaved edits into its record and stays open;
    // any other view has none.
    virtual void CommitChanges() {}
    // A table view selects one record, or the records held in a list.
    virtual void SelectRecord(int recordId) = 0;
    virtual void SetSelection(const KData& list) = 0;
    // A table view builds its list's columns again from the table's layout.
    virtual void RefreshColumns() = 0;
    // A table view: the columns its list control shows (GetListId is the
    // list); none for any other view.
    virtual const VListColumns* GetShownColumns() const { return nullptr; }
    // Brings the view to the front where it lives (its window, its tab);
    // false when it cannot be. Called through VDocument::ActivateWindow.
    virtual bool Activate() { return false; }

private:
    friend class VDocument;

    int ownId_ = 0;
    int viewId_ = 0;
    VDocument* document_ = nullptr;
    VViewKind viewKind_ = VVIEW_NONE;
    int kindId_ = 0;
    bool plainRecordView_ = false;
    int listId_ = 0;
    int recordId_ = 0;
    wxString location_;
};
