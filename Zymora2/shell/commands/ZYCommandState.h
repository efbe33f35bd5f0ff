#pragma once

// What an update query knows about the command's context, gathered once per
// query from the view, its selection, the document and the main window.
struct ZYCommandFacts {
    bool view = false;             // the command's view is open
    int viewKind = 0;              // its kind id (a table id, 7501, 8948, 8956)
    bool tableView = false;        // it has a table panel
    bool recordPanel = false;      // it has a record panel
    bool previewView = false;      // it shows one record's report
    bool workIsRecipe = false;     // its record panel's working copy is a recipe
    bool editorFirstPage = false;  // a recipe editor's book shows its first page
    int selected = 0;
    bool selectionUnchosen = false;  // the list selected its rows itself, on a fill
    int recordId = 0;
    bool recordIsRecipe = false;  // the command's record is a stored recipe
    bool db = false;
    int sourceTable = 0;  // the item table of the command's source list; 0 without one
    bool cloud = false;   // the command concerns shared recipes
    bool undo = false;    // the undo stack holds a command
    bool redo = false;
    bool canPaste = false;  // the clipboard fits the source list
    int activeKind = 0;     // the main window's active view
    bool activeTable = false;
    bool activeRows = false;  // its list shows a row
    bool activeRecordPanel = false;
    bool activeCalendar = false;
    bool activePreview = false;
    bool activeEditorFirstPage = false;
    bool helpTopic = false;  // the command's view has a help page
    bool unsaved = false;    // a table has changes not yet written
    // The command's table view and its preview pane: whether it can be laid
    // out (a result list keeps its layout), shows its preview, beside the
    // list rather than below it, and offers the shown report for a default.
    bool splitter = false;
    bool layoutFixed = false;
    bool previewShown = false;
    bool previewBeside = false;
    bool reportOffered = false;
};

enum class ZYState { Leave, Enabled, Disabled };

// The enabled state of a command the router knows the rule of; Leave for the
// others (the page buttons, favourites, form-enabled ids and the rows that
// act wherever they are given are decided by the caller).
ZYState DecideCommandState(int id, const ZYCommandFacts& facts);
