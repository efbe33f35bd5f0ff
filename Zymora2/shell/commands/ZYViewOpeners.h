#pragma once

class KCommand;
class KData;
class KDb;
class VView;
class ZYDocument;
class ZYFrame;

// The openers turn a command into a view on screen: an open view showing the
// same thing comes to the front instead; a new one is made hidden in the
// main window's current tab, set up, and placed by ShowView. Each answers
// whether it took the command, which it then owns (deleted, or kept as the
// view's command). Missing parts (no window, list, columns or record) are
// failed assertions and open nothing.

// The table set-up the main window's first view shares: list, preview pane,
// title buttons, report source, keys, filters and refresh callbacks.
bool SetUpTableView(ZYDocument& document, ZYFrame& frame, VView* view, KDb* db, int kindId, int listId);
// A new hidden view in the main window's current tab (else the window).
VView* NewHiddenView(ZYFrame& frame);

bool OpenTableView(ZYDocument& document, KCommand* command);
bool OpenToolView(ZYDocument& document, KCommand* command);
bool OpenCalendarView(ZYDocument& document, KCommand* command);
void NavigateCalendar(ZYDocument& document, KCommand& command);
bool NewRecord(ZYDocument& document, KCommand* command);
bool OpenItemView(ZYDocument& document, KCommand* command);
bool OpenSelectedItem(ZYDocument& document, KCommand* command);

// The record's report with that selector printed, through one hidden preview
// the document keeps for printing.
void ShowRecordPreview(ZYDocument& document, const KData& record, int selector);
// Opens the record's report view (command 8948) from the active view.
void PostViewReportCommand(ZYDocument& document, const KData& record, int selector);
