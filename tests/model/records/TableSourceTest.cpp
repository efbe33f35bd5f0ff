/*
 * Tests the reading of table sources at two levels. The cell tests put one text into one field of
 * a made-up Sample table and check the stored value or the error. The file tests write small sets
 * of tab-separated files into a sandbox folder, run ReadDefaultTables over it into a new database,
 * and check the records or the reported place. The bad sets are the sound set with a file
 * replaced, added or taken away, so a change to kSoundFiles reaches nearly all the file tests.
 */
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include <wx/filename.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "buildtools/tablegen/DefaultTables.h"
#include "buildtools/tablegen/SourceValue.h"
#include "support/RecordUnitFixture.h"
#include "support/TestSandbox.h"

// How tablegen reads the sources of the shipped tables: one cell into one
// field, and whole tables from their files, stopping on bad data with the
// file and line.
namespace {

// --- cells -----------------------------------------------------------------------

enum SampleField : int {
    // The ids run on from here, one after the other, just above the sample table's own id 9900.
    SAMPLE_NAME = 9901,
    SAMPLE_CODE,
    SAMPLE_KIND,
    SAMPLE_DONE,
    SAMPLE_COUNT,
    SAMPLE_WEIGHT,
    SAMPLE_TEMP,
    SAMPLE_SHARE,
    SAMPLE_PRICE,
    SAMPLE_WHEN,
};

// A table with a field of every kind a source cell can give.
class SourceCells : public RecordUnitFixture {
protected:
    SourceCells() : schema(new KSchema(&db, 9900, "Sample")) {
        schema->AddMemo(SAMPLE_NAME, "F_T_NAME");
        schema->AddText(SAMPLE_CODE, "F_T_CODE", 5);  // four characters and the terminator
        schema->AddChoice(SAMPLE_KIND, "F_T_KIND", wxSplit("Shown One,Shown Two", ','), 0);
        // These words are accepted in a cell besides the shown texts, and an error lists both
        // sets: "ONE" and "Shown One" give the same index 0.
        schema->AddDisplayChoice(SAMPLE_KIND, "ONE");
        schema->AddDisplayChoice(SAMPLE_KIND, "TWO");
        schema->AddInt(SAMPLE_DONE, "F_T_DONE", 0, KF_BOOL);
        schema->AddInt(SAMPLE_COUNT, "F_T_COUNT", 7, 0);
        schema->AddDouble(SAMPLE_WEIGHT, "F_T_WEIGHT", 0, 1);
        // Ounces are the stored unit, so a cell with another weight unit is converted and a bare
        // number is taken as ounces.
        schema->SetUnits(SAMPLE_WEIGHT, UNITCAT_WEIGHT, UNIT_OZ, OPT_UNIT_WEIGHT, 0);
        schema->AddDouble(SAMPLE_TEMP, "F_T_TEMP", 0, 1);
        schema->SetUnits(SAMPLE_TEMP, UNITCAT_TEMPERATURE, UNIT_F, OPT_UNIT_TEMPERATURE, 0);
        schema->AddDouble(SAMPLE_SHARE, "F_T_SHARE", 0, 1);
        // A units text is only a label, not a unit that can be converted, so a cell with "5 %" is
        // refused where "5" would do.
        schema->SetUnitsText(SAMPLE_SHARE, "%", 1);
        schema->AddDouble(SAMPLE_PRICE, "F_T_PRICE", 0, 1);
        // The price is kept per ounce, so a cell may name another weight after "per" but not a
        // unit of another kind.
        schema->SetUnits(SAMPLE_PRICE, UNITKIND_PRICE_PER, UNIT_OZ, OPT_UNIT_WEIGHT, 0);
        schema->AddDate(SAMPLE_WHEN, "F_T_WHEN", 0, 0);
    }

    // The cell set into a new record: the error, empty when it fitted.
    wxString Set(KData& record, int fieldId, const wxString& text) {
        wxString error;
        const bool fitted = SetFieldFromSource(record, schema->FindField(fieldId), text, error);
        // The result and the error text must agree: an error exactly when the cell was refused.
        // Callers can then look at the text alone.
        EXPECT_EQ(fitted, error.empty()) << text;
        return error;
    }

    KSchema* schema;
};

// The result is a double for all kinds of field here, so that one table can serve numbers, choices
// and bools.
struct GoodCell {
    int fieldId;
    const char* text;
    double stored;  // a choice's index, a bool's 0 or 1
};

// The expected values are in stored units: 100 g / 28.3495 is 3.5274 oz, and 67 C * 1.8 + 32 is
// 152.6 F. A price is divided by the ounces in its unit: 1.60 per lb / 16 is 0.1, and 4.40 per kg
// / 35.274 is 0.12474.
const GoodCell kGoodCells[] = {
    {SAMPLE_WEIGHT, "2.5", 2.5},  // stored unit: ounces
    {SAMPLE_WEIGHT, "1 lb", 16},        {SAMPLE_WEIGHT, "100 g", 3.5274},
    {SAMPLE_TEMP, "67 C", 152.6},       {SAMPLE_TEMP, "-40 C", -40},
    {SAMPLE_SHARE, "12.5", 12.5},       {SAMPLE_PRICE, "3", 3},
    {SAMPLE_PRICE, "1.60 per lb", 0.1}, {SAMPLE_PRICE, "4.40 per kg", 0.12474},
    {SAMPLE_KIND, "Shown Two", 1},      {SAMPLE_KIND, "ONE", 0},  // shown text or exchange word
    {SAMPLE_DONE, "TRUE", 1},           {SAMPLE_DONE, "false", 0},
    {SAMPLE_COUNT, "-3", -3},
};

// The error is a part of the expected message, not all of it.
struct BadCell {
    int fieldId;
    const char* text;
    const char* error;
};

// Refusals by kind: a unit known but of the wrong kind ("gal" for a weight) gets a fuller message
// than an unknown one. Choices are matched with their case, so "shown two" fails. Of the two
// dates, 2024-02-30 has the right form but no such day, while the other has the wrong form.
const BadCell kBadCells[] = {
    {SAMPLE_WEIGHT, "1,5", "is not a number"},
    {SAMPLE_WEIGHT, "nan", "is not a number"},
    {SAMPLE_WEIGHT, "2 gal", "\"gal\" is no unit of this field's kind (such as oz)"},
    {SAMPLE_WEIGHT, "2 furlongs", "\"furlongs\" is no unit"},
    {SAMPLE_SHARE, "5 %", "this field takes a plain number"},
    {SAMPLE_PRICE, "3 lb", "this field takes a plain number"},
    {SAMPLE_PRICE, "3 per C", "no price per an amount this field is kept in"},
    {SAMPLE_SHARE, "3 per lb", "this field takes a plain number"},
    {SAMPLE_KIND, "shown two", "is not one of: Shown One|Shown Two|ONE|TWO"},
    {SAMPLE_DONE, "yes", "neither TRUE nor FALSE"},
    {SAMPLE_COUNT, "2.5", "is not a whole number"},
    {SAMPLE_CODE, "ABCDE", "longer than the 4 characters"},
    {SAMPLE_WHEN, "2024-02-30", "is no date of the form YYYY-MM-DD"},
    {SAMPLE_WHEN, "29.02.2024", "is no date"},
};

// --- files -----------------------------------------------------------------------

// File name and contents; no contents: the file is not there.
using SourceFiles = std::map<wxString, const char*>;

// The double backslash puts the two characters \n into the file, and the reader must turn them
// into a line break. "Second" is a short row with an empty origin. The steps of "Stepped" stand on
// both sides of the one for "Single", so the reader has to sort them out by the mash column.
const SourceFiles kSoundFiles = {
    {"Hops.tsv",
     "# two hops\n"
     "name\torigin\ttype\tform\talpha\tnotes\n"
     "First\tHere\tBoth\tLeaf\t7.25\tLine one\\nLine two\n"
     "\n"
     "Second\t\tAroma\n"},
    {"Mash.tsv", "name\tsparge_temp\nSingle\t76 C\nStepped\t\n"},
    {"Mash.steps.tsv",
     "mash\tname\ttype\tstep_temp\tinfuse_amount\n"
     "Stepped\tRest\tInfusion\t122 F\t10 qt\n"
     "Single\tSugar\tInfusion\t67 C\t12 l\n"
     "Stepped\tHeat\tTemperature\t154 F\n"},
};

// Each change replaces the sound file of that name, or adds a file if there is none; a null text
// takes the file away.
struct BadFiles {
    SourceFiles changes;  // over the sound files
    const char* error;    // the place and the message
};

const BadFiles kBadFiles[] = {
    {{{"Hops.tsv", "name\talpah\nA\t5\n"}}, "Hops.tsv:1: \"alpah\" is no stored field of Hops"},
    {{{"Hops.tsv", "name\tname\nA\tA\n"}}, "Hops.tsv:1: the column \"name\" is named twice"},
    {{{"Hops.tsv", "alpha\n5\n"}}, "Hops.tsv:1: the column \"name\" is missing"},
    {{{"Hops.tsv", "name\talpha\nA\t5,5\n"}}, "Hops.tsv:2: alpha: \"5,5\" is not a number"},
    {{{"Hops.tsv", "# hops\nname\nA\n\nA\n"}}, "Hops.tsv:5: \"A\" is named twice"},
    {{{"Hops.tsv", "name\talpha\n\t5\n"}}, "Hops.tsv:2: the name is empty"},
    {{{"Hops.tsv", "name\nA\tB\n"}}, "Hops.tsv:2: more cells than columns"},
    {{{"Hops.tsv", "# nothing\n"}}, "Hops.tsv: there is no header line"},
    {{{"Hops.tsv", nullptr}}, "Hops.tsv: missing"},
    {{{"Hop.tsv", "name\nA\n"}}, "Hop.tsv: belongs to no table"},
    {{{"Mash.tsv", "name\tsteps\nM\tx\n"}}, "Mash.tsv:1: \"steps\" is a list: its items come from Mash.steps.tsv"},
    {{{"Mash.steps.tsv", "name\tmash\n"}}, "Mash.steps.tsv:1: the first column must be \"mash\""},
    {{{"Mash.steps.tsv", "mash\tname\nNone\tS\n"}}, "Mash.steps.tsv:2: no mash is named \"None\""},
    {{{"Mash.steps.tsv", "mash\tstep_temp\nSingle\t5 gal\n"}}, "Mash.steps.tsv:2: step_temp: \"gal\" is no unit"},
    {{{"Mash.step.tsv", "mash\nSingle\n"}}, "Mash.step.tsv: belongs to no table"},
};

// Tables of hops and of mash profiles with their steps, created as the
// document creates its tables.
struct SmallDatabase {
    // The list schema and the record schemas come before the tables made from them. Steps get no
    // table list here: the steps of a mash are reached through its own MASH_STEPS field.
    SmallDatabase() {
        db.EnsureListSchema();
        DefineHopsTable(&db);
        DefineMashStepTable(&db);
        DefineMashTable(&db);
        for (int table : {TABLE_HOPS, TABLE_MASH})
            db.RegisterList(db.CreateTable(table, table, wxString(), true, 16));
    }
    KData Table(int tableId) { return KData(&db, db.GetTableList(tableId)); }
    KData Item(int tableId, int index) { return KData(&db, Table(tableId).GetItem(index)); }
    KData Step(int mashIndex, int stepIndex) {
        // The field's integer is the handle of the mash's list of steps, which is why it can be
        // wrapped as a record of its own.
        const KData steps(&db, Item(TABLE_MASH, mashIndex).GetInt(MASH_STEPS));
        return KData(&db, steps.GetItem(stepIndex));
    }

    KDb db;
};

class TableSources : public RecordUnitFixture {
protected:
    // The files in a fresh folder of their own; answers the folder.
    static wxString WriteFolder(const wxString& name, const SourceFiles& files) {
        const wxString folder = TestSandboxDir() + "sources/" + name + "/";
        // Files of an earlier run must go first: a leftover "Hop.tsv" would be reported again, and
        // a file meant to be missing would still be there.
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        // A null text writes nothing. The stream is a temporary, closed at the end of its
        // statement, so the files are complete when the folder is returned.
        for (const auto& [file, text] : files)
            if (text)
                std::ofstream(std::string((folder + file).utf8_str())) << text;
        return folder;
    }
};

}  // namespace

TEST_F(SourceCells, CellsAreReadIntoTheStoredUnitAndKind) {
    for (const GoodCell& cell : kGoodCells) {
        SCOPED_TRACE(cell.text);
        KData record(&db, schema);
        EXPECT_EQ(Set(record, cell.fieldId, cell.text), "");
        // Choices, bools and counts are stored as integers, and the rest of the table's fields as
        // doubles.
        const double stored =
            record.GetFieldType(cell.fieldId) == KT_INT ? record.GetInt(cell.fieldId) : record.GetDouble(cell.fieldId);
        EXPECT_NEAR(stored, cell.stored, 0.0001);
    }
    // Text and dates have no number to compare, so they are checked here: four characters just fit
    // the code field, and 29 February exists in 2024.
    KData record(&db, schema);
    EXPECT_EQ(Set(record, SAMPLE_CODE, "ABCD"), "");
    EXPECT_EQ(record.GetText(SAMPLE_CODE), "ABCD");
    EXPECT_EQ(Set(record, SAMPLE_NAME, "Any length, any text: \"<&>\""), "");
    EXPECT_EQ(record.GetText(SAMPLE_NAME), "Any length, any text: \"<&>\"");
    EXPECT_EQ(Set(record, SAMPLE_WHEN, "2024-02-29"), "");
    wxDateTime date;
    record.GetDate(SAMPLE_WHEN, date);
    EXPECT_EQ(date.FormatISODate(), "2024-02-29");
}

TEST_F(SourceCells, ACellThatDoesNotFitItsFieldIsRefusedAndChangesNothing) {
    for (const BadCell& cell : kBadCells) {
        SCOPED_TRACE(cell.text);
        KData record(&db, schema);
        // An untouched record to compare with: after a refusal the field must still read as its
        // default.
        const KData fresh(&db, schema);
        // The second Set runs only if the check fails, as the message is not built otherwise.
        EXPECT_TRUE(Set(record, cell.fieldId, cell.text).Contains(cell.error)) << Set(record, cell.fieldId, cell.text);
        EXPECT_EQ(FieldText(record, cell.fieldId, KFMT_XML), FieldText(fresh, cell.fieldId, KFMT_XML));
    }
}

TEST(SourceColumns, AStoredFieldIsItsNameWithoutTheTablesPrefixInLowerCase) {
    // Only the leading F_ and the table's letters go, so "F_EQ_TUN_VOLUME" keeps its inner
    // underscore. A name without that prefix comes through unchanged.
    const std::pair<const char*, const char*> names[] = {{"F_H_ALPHA", "alpha"},
                                                         {"F_EQ_TUN_VOLUME", "tun_volume"},
                                                         {"F_AG_AGE", "age"},
                                                         {"sort_index", "sort_index"},
                                                         {"steps", "steps"}};
    for (const auto& [name, column] : names) {
        KField field;
        field.name = name;
        EXPECT_EQ(SourceColumnName(field), column);
    }
}

TEST_F(TableSources, SoundSourcesFillTheTablesAndTheItemListsOfTheirRecords) {
    SmallDatabase small;
    wxArrayString errors;
    EXPECT_TRUE(ReadDefaultTables(small.db, WriteFolder("sound", kSoundFiles), errors)) << wxJoin(errors, '\n');

    ASSERT_EQ(small.Table(TABLE_HOPS).GetItemCount(), 2);
    const KData first = small.Item(TABLE_HOPS, 0);
    EXPECT_EQ(first.GetText(HOP_NAME), "First");
    EXPECT_EQ(first.GetText(HOP_ORIGIN), "Here");
    EXPECT_EQ(first.GetInt(HOP_TYPE), HOPTYPE_BOTH);
    EXPECT_EQ(first.GetInt(HOP_FORM), HOPFORM_LEAF);
    EXPECT_DOUBLE_EQ(first.GetDouble(HOP_ALPHA), 7.25);
    EXPECT_EQ(first.GetText(HOP_NOTES), "Line one\nLine two");
    // A short row and empty cells keep the defaults of a new record.
    const KData second = small.Item(TABLE_HOPS, 1);
    // The expected defaults are read from a new record, so this test need not change when the
    // schema's defaults do.
    const KData fresh(&small.db, small.db.FindSchema(TABLE_HOPS));
    EXPECT_EQ(second.GetInt(HOP_TYPE), HOPTYPE_AROMA);
    EXPECT_EQ(second.GetText(HOP_ORIGIN), fresh.GetText(HOP_ORIGIN));
    EXPECT_EQ(second.GetDouble(HOP_ALPHA), fresh.GetDouble(HOP_ALPHA));

    ASSERT_EQ(small.Table(TABLE_MASH).GetItemCount(), 2);
    // 76 C * 1.8 + 32 = 168.8 F, the stored unit.
    EXPECT_NEAR(small.Item(TABLE_MASH, 0).GetDouble(MASH_SPARGE_TEMP), 168.8, 0.001);
    EXPECT_EQ(KData(&small.db, small.Item(TABLE_MASH, 0).GetInt(MASH_STEPS)).GetItemCount(), 1);
    EXPECT_EQ(small.Step(0, 0).GetText(MASHSTEP_NAME), "Sugar");
    // Volumes are stored in fluid ounces; the 10 qt of "Rest" below are 10 * 32 = 320.
    EXPECT_NEAR(small.Step(0, 0).GetDouble(MASHSTEP_INFUSE_AMOUNT), VConvertVolume(UNIT_L, UNIT_FL_OZ, 12), 0.001);
    // The steps of a profile keep the file's order.
    EXPECT_EQ(KData(&small.db, small.Item(TABLE_MASH, 1).GetInt(MASH_STEPS)).GetItemCount(), 2);
    EXPECT_EQ(small.Step(1, 0).GetText(MASHSTEP_NAME), "Rest");
    EXPECT_NEAR(small.Step(1, 0).GetDouble(MASHSTEP_INFUSE_AMOUNT), 320, 0.001);
    EXPECT_EQ(small.Step(1, 1).GetText(MASHSTEP_NAME), "Heat");
    EXPECT_EQ(small.Step(1, 1).GetInt(MASHSTEP_TYPE), MASHSTEP_TEMPERATURE);
}

TEST_F(TableSources, BadSourcesAreReportedWithTheirFileAndLine) {
    // Numbers the folders bad1, bad2 and so on, so that no case sees the files of another.
    int caseNo = 0;
    for (const BadFiles& bad : kBadFiles) {
        SCOPED_TRACE(bad.error);
        SourceFiles files = kSoundFiles;
        for (const auto& [name, text] : bad.changes)
            files[name] = text;
        const wxString folder = WriteFolder(wxString::Format("bad%d", ++caseNo), files);
        // A new database for each case, as a failed read may leave records behind.
        SmallDatabase small;
        wxArrayString errors;
        EXPECT_FALSE(ReadDefaultTables(small.db, folder, errors));
        ASSERT_FALSE(errors.empty());
        // Messages begin with the full path, so the folder is put before the expected text. Only
        // the first error is compared, and others may follow it.
        EXPECT_TRUE(errors[0].StartsWith(folder + bad.error)) << errors[0];
    }
}

TEST_F(TableSources, ARowThatDoesNotFitIsLeftOutAndTheOthersAreStillRead) {
    SourceFiles files = kSoundFiles;
    files["Hops.tsv"] = "name\talpha\nA\t5\nB\tfive\nC\t6\n";
    SmallDatabase small;
    wxArrayString errors;
    // The result is false although two rows were read, so a caller cannot take false to mean empty
    // tables.
    EXPECT_FALSE(ReadDefaultTables(small.db, WriteFolder("partly", files), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].Contains("Hops.tsv:3: alpha:")) << errors[0];
    ASSERT_EQ(small.Table(TABLE_HOPS).GetItemCount(), 2);
    EXPECT_EQ(small.Item(TABLE_HOPS, 1).GetText(HOP_NAME), "C");
}
