#pragma once

class KCommand;

// The command record's KCommand::MakeSelectionList, which needs the issuing
// windows: builds a new "Selections" list in the command's database holding
// the records the command concerns, and makes it the command's selection list.
// From a report preview view that is the one previewed record (selected count
// 1, the list's "Type" its table); from a command that names one valid record
// and no list control, that record; otherwise the selected rows of the command's
// list control. A command without database, without a previewed record, or
// (from a list) without list control or selected count is a failed assertion
// and gets no list. A list built before stays in the database.
void VMakeSelectionList(KCommand& command);

// Whether the command's view has records selected: the previewed record, the
// one record the command names without a list, or selected rows of its list
// control.
bool VHasSelection(const KCommand& command);
// The same, where a list's rows count only when the brewer chose them (a
// click, a key that moved to them, Select All, or a delete that left them
// current): a row the list selected by itself when it was filled does not.
// What the keys and buttons that take records away (Delete, Cut, Copy) act on.
bool VHasChosenSelection(const KCommand& command);
// "No items are currently selected", from a view that lists or previews
// records (any other has no selection to speak of).
void VTellNothingSelected(const KCommand& command);
// What every command of "the selected records" starts with: the selection list
// built as above; with nothing selected the user is told so, no list is built
// and the answer is false.
bool VMakeSelectionListOrTell(KCommand& command);
