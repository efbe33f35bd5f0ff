/*
 * Checks the definition of TABLE_NOTES and the behaviour of its records: defaults, date validation
 * and tip text. The fixture defines the table, keeps its schema for the tests that inspect it and
 * pins the clock, so that the dates a new note receives can be compared exactly. Computed values
 * are read through the same calls as stored ones, so each test sets the fields and then asks for a
 * status or a text.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYValidation.h"
#include "Zymora2/records/ZYNotes.h"
#include "support/PinnedClock.h"
#include "support/RecordChecks.h"
#include "support/RecordUnitFixture.h"

namespace {

// A fixed moment makes the default dates predictable. The validation cases move a whole kDay away
// from it to put one date clearly after the other.
constexpr int64_t kNow = 1700000000;  // 2023-11-14 22:13:20 UTC
constexpr int64_t kDay = 86400;

class NotesTest : public RecordUnitFixture {
protected:
    // Members are initialised before this body runs, so the clock is already pinned when the table
    // is defined. The schema can be looked up only after Define.
    NotesTest() {
        Define({DefineNotesTable});
        schema = db.FindSchema(TABLE_NOTES);
    }

    const KSchema* schema = nullptr;
    PinnedClock clock{kNow};
};

}  // namespace

// Names, field counts and forms of every table: RecordTablesTest.cpp.
TEST_F(NotesTest, DefinitionSetsTheHooksAndListsFieldsInOrder) {
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(schema->iconId, TABLE_NOTES);
    EXPECT_EQ(schema->tipField, COL_TIP_TEXT);
    EXPECT_EQ(schema->tagHandler, nullptr);
    // Not an ingredient: none of the shared columns.
    for (int column : {COL_ING_NAME, COL_AMOUNT, COL_LONG_NAME, COL_PHASE, COL_PRICE})
        EXPECT_FALSE(schema->HasField(column)) << column;

    // The last id appears in the forms but neither among the default columns nor in the match key
    // below.
    const std::vector<int> formFields = {6852, 6853, 6854, 6855, 6856, 6857, 6858, 8543};
    EXPECT_EQ(FormFields(*schema, FORM_NOTE), formFields);
    EXPECT_EQ(FormFields(*schema, FORM_FOLDER_PICK), formFields);
    EXPECT_EQ(DefaultColumns(*schema), (std::vector<int>{6852, 6853, 6854, 6855, 6856, 6857, 6858}));
    EXPECT_EQ(schema->GetMatchFields(), (std::vector<int>{6852, 6853, 6854, 6858, 6855, 6856, 6857}));
    // The weights belong to the match fields by position. The first four add up to exactly 480000,
    // the threshold. Without the smallest of them, 32000, all the others reach only 474000, so the
    // last three can never make up for one of the first four.
    EXPECT_EQ(schema->GetMatchWeights(), (std::vector<int>{256000, 128000, 64000, 32000, 16000, 8000, 2000}));
    EXPECT_EQ(schema->matchThreshold, 480000);
}

TEST_F(NotesTest, NewNoteIsUndatedOfMiddlePriorityWithBothDatesNow) {
    KData note = NewRecord(TABLE_NOTES);
    EXPECT_EQ(note.GetText(NOTE_NAME), "Note");
    EXPECT_EQ(note.GetText(NOTE_DESCRIPTION), "");
    EXPECT_EQ(note.GetInt(NOTE_TYPE), NOTETYPE_UNDATED);
    EXPECT_EQ(note.GetInt(NOTE_PRIORITY), 2);
    EXPECT_EQ(FieldText(note, NOTE_PRIORITY), "Normal");
    for (int date : {NOTE_START_DATE, NOTE_END_DATE}) {
        wxDateTime made;
        note.GetDate(date, made);
        EXPECT_EQ(made.GetTicks(), kNow) << date;
    }
    // The priorities are listed from the highest resource id down.
    note.SetInt(NOTE_PRIORITY, 0);
    // The number rises with the priority, from 0 for Lowest through 2 for Normal to 4 for Highest,
    // although the texts are taken from descending resource ids.
    EXPECT_EQ(FieldText(note, NOTE_PRIORITY), "Lowest");
    note.SetInt(NOTE_PRIORITY, 4);
    EXPECT_EQ(FieldText(note, NOTE_PRIORITY), "Highest");
}

TEST_F(NotesTest, OnlyAPeriodMayNotStartAfterItEnds) {
    // The same reversed dates are used with three types, which shows that the type decides whether
    // their order matters.
    const struct {
        int type;
        int64_t start;
        int64_t end;
        int status;
        int message;
    } cases[] = {
        {NOTETYPE_PERIOD, kNow + kDay, kNow, VALIDATION_ERROR, MSG_DATES_REVERSED},
        {NOTETYPE_PERIOD, kNow, kNow + kDay, VALIDATION_OK, MSG_VALID},
        {NOTETYPE_EVENT, kNow + kDay, kNow, VALIDATION_OK, MSG_VALID},
        {NOTETYPE_UNDATED, kNow + kDay, kNow, VALIDATION_OK, MSG_VALID},
    };
    for (const auto& c : cases) {
        KData note = NewRecord(TABLE_NOTES);
        note.SetInt(NOTE_TYPE, c.type);
        note.SetDateSeconds(NOTE_START_DATE, c.start);
        note.SetDateSeconds(NOTE_END_DATE, c.end);
        // The rule concerns the pair, so both date fields must report the same status and message,
        // whichever one a form asks about.
        for (int date : {NOTE_START_DATE, NOTE_END_DATE}) {
            int message = 0;
            EXPECT_EQ(note.GetFieldIcon(date, message), c.status) << c.type << " " << date;
            EXPECT_EQ(message, c.message) << c.type << " " << date;
        }
    }
}

TEST_F(NotesTest, TipIsNameAndTypeThenFourLinesOfNotes) {
    KData note = NewRecord(TABLE_NOTES);
    note.SetText(NOTE_NAME, "Brew day");
    note.SetInt(NOTE_TYPE, NOTETYPE_EVENT);
    // Without notes the tip ends after the newline of its first line.
    EXPECT_EQ(note.GetText(COL_TIP_TEXT), "Brew day (Event)\n");
    wxString notes;
    for (int line = 0; line < 6; ++line)
        notes << "Clean the fermenter and buy ice for the chiller the evening before.\n";
    note.SetText(NOTE_NOTES, notes);
    const wxString tip = note.GetText(COL_TIP_TEXT);
    EXPECT_TRUE(tip.StartsWith("Brew day (Event)\nClean the fermenter")) << tip.ToStdString();
    // One newline closes the line with name and type and four close the lines of notes. The six
    // lines of text must therefore be cut short.
    EXPECT_EQ(tip.Freq('\n'), 1 + 4) << tip.ToStdString();
}
