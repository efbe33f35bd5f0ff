#pragma once

// The Notes table (7391): the user's notes, each with a kind, a priority and,
// by its kind, a date range or one date. Dated notes are entries of the brew
// calendar. The table's second form, the folder-tree page, lets the user pick
// a folder of the recipes table and shows no field of the note.

class KData;
class KDb;

enum NoteField : int {
    NOTE_NAME = 6852,
    NOTE_DESCRIPTION = 6853,
    NOTE_TYPE = 6854,      // NoteType
    NOTE_PRIORITY = 6855,  // 0 to 4
    NOTE_START_DATE = 6856,
    NOTE_END_DATE = 6857,
    NOTE_NOTES = 6858,
};

// Which dates a note has. Zymora::CheckDateRange refuses a period that
// starts after it ends.
enum NoteType : int {
    NOTETYPE_UNDATED = 0,
    NOTETYPE_PERIOD = 1,    // from start_date to end_date
    NOTETYPE_EVENT = 2,     // on end_date
    NOTETYPE_REMINDER = 3,  // on end_date
};

constexpr int NOTE_PRIORITY_NORMAL = 2;

// The note page and the folder-tree page.
constexpr int FORM_NOTE = 7391;
constexpr int FORM_FOLDER_PICK = 9107;

void DefineNotesTable(KDb* db);

// The folder last picked on the folder-tree page (a record id of a list of
// the recipes table), shared by every such page: the page writes it when it
// is built and whenever its tree's selection changes; 0 for no selection.
int GetPickedFolderId();
void SetPickedFolderId(int folderId);

namespace Zymora {
// The validator of a note's dates: a period (type 1) whose start date is after
// its end date is an error; any other record or field is ok.
int CheckDateRange(KData& record, int fieldId, int& messageId);
}  // namespace Zymora
