#include "Zymora2/records/ZYNotes.h"

#include "VLib/core/KData.h"
#include "VLib/core/KSchema.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/Zymora.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextNewNote = 6555;

void NoteTip(KData& note, wxString& text) { BuildTipText(note, NOTE_TYPE, NOTE_NOTES, text); }

void DeclareStoredFields(KSchema* schema) {
    schema->AddMemoRes(NOTE_NAME, GetResText(kTextNewNote));
    schema->SetControlSize(NOTE_NAME, 256, -1);
    schema->AddMemoRes(NOTE_DESCRIPTION);
    schema->SetControlSize(NOTE_DESCRIPTION, 256, -1);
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

} // namespace

void DefineNotesTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_NOTES, "Notes");
    schema->iconId = TABLE_NOTES;
    const int matchFields[] = {NOTE_NAME,     NOTE_DESCRIPTION, NOTE_TYPE,     NOTE_NOTES,
                               NOTE_PRIORITY, NOTE_START_DATE,  NOTE_END_DATE, 0};
    const int matchWeights[] = {256000, 128000, 64000, 32000, 16000, 8000, 2000};
    schema->SetMatchFields(matchFields, matchWeights, 480000);
    const int columns[] = {NOTE_NAME,       NOTE_DESCRIPTION, NOTE_TYPE, NOTE_PRIORITY,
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
