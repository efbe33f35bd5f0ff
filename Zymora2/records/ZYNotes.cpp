/*
 * Declares the notes table with its forms, checks the dates of a note and keeps the folder last
 * picked. DefineNotesTable gives both date fields the same callback, Zymora::CheckDateRange, so a
 * change at either end is tested by one rule. The picked folder is a single value shared by the
 * whole program and separate from the table's records; it is 0 until SetPickedFolderId is called.
 */
#include "Zymora2/records/ZYNotes.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/KTypes.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYValidation.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextNewNote = 6555;
int g_picked_folder_id = 0;

void NoteTip(KData& note, wxString& text) { BuildTipText(note, NOTE_TYPE, NOTE_NOTES, text); }

void DeclareStoredFields(KSchema* schema) {
    schema->AddMemoRes(NOTE_NAME, GetResText(kTextNewNote));
    schema->SetControlSize(NOTE_NAME, 256, -1);
    schema->AddMemoRes(NOTE_DESCRIPTION);
    schema->SetControlSize(NOTE_DESCRIPTION, 256, -1);
    // The position is the stored value, so the texts must keep the order of NoteType, on which
    // CheckDateRange relies.
    AddResChoice(schema, NOTE_TYPE, {6546, 6547, 6548, 6549}, {});
    // Listed from the highest id down: the middle text is the default.
    AddResChoice(schema, NOTE_PRIORITY, {6554, 6553, 6552, 6551, 6550}, {}, NOTE_PRIORITY_NORMAL);
    for (int date : {NOTE_START_DATE, NOTE_END_DATE}) {
        schema->AddDateRes(date);  // the moment the note is made
        schema->SetIconCallback(date, Zymora::CheckDateRange);
    }
    schema->AddMemoRes(NOTE_NOTES);
    schema->SetControlSize(NOTE_NOTES, 400, 224);
}

}  // namespace

void DefineNotesTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_NOTES, "Notes");
    schema->iconId = TABLE_NOTES;
    // The first four weights add up to exactly the threshold of 480000. If one of these fields is
    // missing, the remaining weights reach at most 474000, so priority and dates cannot replace
    // it.
    SetMatchKey(schema,
                {{NOTE_NAME, 256000},
                 {NOTE_DESCRIPTION, 128000},
                 {NOTE_TYPE, 64000},
                 {NOTE_NOTES, 32000},
                 {NOTE_PRIORITY, 16000},
                 {NOTE_START_DATE, 8000},
                 {NOTE_END_DATE, 2000}},
                480000);
    const int columns[] = {NOTE_NAME,       NOTE_DESCRIPTION, NOTE_TYPE,  NOTE_PRIORITY,
                           NOTE_START_DATE, NOTE_END_DATE,    NOTE_NOTES, 0};
    schema->SetColumns(columns);

    DeclareStoredFields(schema);
    AddTipTextField(schema, NoteTip);
    AddForms(schema, {FORM_NOTE, FORM_FOLDER_PICK},
             {NOTE_NAME, NOTE_DESCRIPTION, NOTE_TYPE, NOTE_PRIORITY, NOTE_START_DATE, NOTE_END_DATE, NOTE_NOTES,
              COL_TIP_TEXT});
    AddFieldNames(schema, {{"name", NOTE_NAME},
                           {"description", NOTE_DESCRIPTION},
                           {"type", NOTE_TYPE},
                           {"priority", NOTE_PRIORITY},
                           {"start_date", NOTE_START_DATE},
                           {"end_date", NOTE_END_DATE},
                           {"notes", NOTE_NOTES}});
}

int GetPickedFolderId() { return g_picked_folder_id; }

void SetPickedFolderId(int folderId) { g_picked_folder_id = folderId; }

namespace Zymora {

int CheckDateRange(KData& record, int fieldId, int& messageId) {
    // Set before the early return, so that each path returning VALIDATION_OK also leaves a valid
    // message id.
    messageId = MSG_VALID;
    // Only the dates of a note: any other record or field has nothing to compare.
    if (record.GetFieldType(fieldId) != KT_DATE || !record.HasField(NOTE_TYPE) ||
        record.GetFieldType(NOTE_START_DATE) != KT_DATE || record.GetFieldType(NOTE_END_DATE) != KT_DATE ||
        record.GetInt(NOTE_TYPE) != NOTETYPE_PERIOD)
        return VALIDATION_OK;
    // Both dates are read whichever field is being checked, since either one can reverse the
    // range.
    wxDateTime start, end;
    record.GetDate(NOTE_START_DATE, start);
    record.GetDate(NOTE_END_DATE, end);
    // Equal dates pass, so a period may start and end at the same moment.
    if (start.IsLaterThan(end)) {
        messageId = MSG_DATES_REVERSED;
        return VALIDATION_ERROR;
    }
    return VALIDATION_OK;
}

}  // namespace Zymora
