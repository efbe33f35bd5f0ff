/*
 * Checks the Style table: its schema, the texts worked out from a style's stored values, and the
 * ways a style comes in from BeerXML and native files. The display tests set fields or options and
 * read the text again from the same record, so they also show that the texts follow later changes.
 * The letter field is a choice index, and much of the file turns on how that index maps to letters
 * and digits. FixStyleLetter is tested first by a direct call and then through a save and reload.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYStyle.h"
#include "support/RecordChecks.h"
#include "support/RecordUnitFixture.h"

namespace {

class StyleTest : public RecordUnitFixture {
protected:
    StyleTest() { Define({DefineStyleTable}); }
};

// Both ends are included: 7051 to 7068 gives 18 ids. A first id above the last gives an empty
// list.
std::vector<int> IdsFromTo(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

}  // namespace

// Names, field counts and forms of every table: RecordTablesTest.cpp.
TEST_F(StyleTest, DefinitionSetsTheHooksAndMapsTheSharedColumns) {
    const KSchema* schema = db.FindSchema(TABLE_STYLE);
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(schema->tipField, COL_TIP_TEXT);
    EXPECT_EQ(schema->iconId, TABLE_STYLE);
    EXPECT_EQ(schema->tagHandler, ImportStyleXmlField);
    EXPECT_EQ(schema->afterLoad, FixStyleLetter);
    EXPECT_EQ(schema->beforeSave, nullptr);
    // Both shared columns must lead to the very field that holds the style's name, so the pointers
    // are compared and not just the texts.
    EXPECT_EQ(schema->FindFieldOrNull(COL_ING_NAME), schema->FindFieldOrNull(STYLE_NAME));
    EXPECT_EQ(schema->FindFieldOrNull(COL_LONG_NAME), schema->FindFieldOrNull(STYLE_NAME));
    // The record's layout follows the declaration: the letter before the number.
    EXPECT_EQ(schema->FieldAt(K_FIRST_FIELD_POS + 3).id, STYLE_LETTER);
    EXPECT_EQ(schema->FieldAt(K_FIRST_FIELD_POS + 4).id, STYLE_CATEGORY_NUMBER);
}

TEST_F(StyleTest, LettersRunFromABlankThroughAToZToTheDigits) {
    const KField& letter = db.FindSchema(TABLE_STYLE)->FindField(STYLE_LETTER);
    // One blank, 26 letters and 10 digits make 37. A letter is thus its place in the alphabet, and
    // a digit d is index 27 + d: "2" is 29 and "9" is 36.
    ASSERT_EQ(letter.choiceTexts.size(), 37u);
    EXPECT_EQ(letter.choiceTexts[0], " ");
    EXPECT_EQ(letter.choiceTexts[1], "A");
    EXPECT_EQ(letter.choiceTexts[26], "Z");
    EXPECT_EQ(letter.choiceTexts[27], "0");
    EXPECT_EQ(letter.choiceTexts[36], "9");
    KData style = NewRecord(TABLE_STYLE);
    style.SetInt(STYLE_TYPE, STYLE_CIDER);
    EXPECT_EQ(FieldText(style, STYLE_TYPE), "Cider");
    EXPECT_EQ(FieldText(style, STYLE_TYPE, KFMT_ALT_CHOICE), "Cider");
    style.SetInt(STYLE_TYPE, STYLE_WHEAT);
    EXPECT_EQ(FieldText(style, STYLE_TYPE, KFMT_ALT_CHOICE), "Wheat");
}

TEST_F(StyleTest, FormsColumnsAndMatchKeyListTheirFieldsInOrder) {
    const KSchema& schema = *db.FindSchema(TABLE_STYLE);
    // The order is that of the form, not of the ids: 7073 comes between 7068 and 7069.
    std::vector<int> formFields = IdsFromTo(7051, 7068);
    for (int id : {7073, 7069, 7070, 7071, 7072, 8543})
        formFields.push_back(id);
    EXPECT_EQ(FormFields(schema, FORM_STYLE), formFields);
    EXPECT_EQ(FormFields(schema, FORM_STYLE_PICK), formFields);

    // The columns start with the same 23 fields as the form, then go on with others in place of
    // 8543; here too the order is not numeric, with 7078 before 7077.
    std::vector<int> columns = IdsFromTo(7051, 7068);
    for (int id : {7073, 7069, 7070, 7071, 7072, 7074, 7075, 7076, 7078, 7077, 7079, 7242})
        columns.push_back(id);
    EXPECT_EQ(DefaultColumns(schema), columns);

    std::vector<int> matchFields = IdsFromTo(7051, 7068);
    for (int id : {7073, 7069, 7070, 7071, 7072})
        matchFields.push_back(id);
    // The six leading weights belong to the first six match fields, and resize gives the other 17
    // fields 1000 apiece. The six add up to 256000 + 5 * 64000 = 576000, exactly the threshold
    // below, while the 17 small ones together reach 17000, less than a single 64000. A changed
    // weight therefore calls for a new look at the threshold.
    std::vector<int> weights = {256000, 64000, 64000, 64000, 64000, 64000};
    weights.resize(matchFields.size(), 1000);
    EXPECT_EQ(schema.GetMatchFields(), matchFields);
    EXPECT_EQ(schema.GetMatchWeights(), weights);
    EXPECT_EQ(schema.matchThreshold, 576000);
}

TEST_F(StyleTest, RangesReadInTheDisplayUnitWithTheUnitsLabel) {
    VSetUnitOptionDecimals(OPT_UNIT_GRAVITY, OPT_DECIMALS_GRAVITY);
    options.SetInt(OPT_DECIMALS_GRAVITY, 3);
    // Made once and not touched again: the texts below change through the options alone.
    KData style = NewRecord(TABLE_STYLE);
    // A range reads as minimum, dash, maximum, space and units label. IBU and carbonation have no
    // label here, so their texts end in the space.
    const struct {
        int field;
        const char* text;
    } ranges[] = {
        {STYLE_OG_RANGE, "1.035-1.055 SG"}, {STYLE_FG_RANGE, "1.008-1.015 SG"},  {STYLE_IBU_RANGE, "10.0-30.0 "},
        {STYLE_CARB_RANGE, "2.20-2.80 "},   {STYLE_COLOR_RANGE, "2.0-10.0 SRM"}, {STYLE_ABV_RANGE, "2.00-5.00 %"},
    };
    for (const auto& r : ranges)
        EXPECT_EQ(style.GetText(r.field), r.text) << r.field;

    // SG needs its three decimals whatever fewer the option asks.
    options.SetInt(OPT_DECIMALS_GRAVITY, 2);
    EXPECT_EQ(style.GetText(STYLE_OG_RANGE), "1.035-1.055 SG");
    EXPECT_EQ(style.GetText(STYLE_FG_RANGE), "1.008-1.015 SG");
    options.SetInt(OPT_DECIMALS_GRAVITY, 4);
    EXPECT_EQ(style.GetText(STYLE_OG_RANGE), "1.0350-1.0550 SG");

    // The stored values stay in SG and SRM and are converted on reading: 1.035 SG shows as 8.8
    // Plato, and 2 to 10 SRM, times about 1.97, as 3.9 to 19.7 EBC.
    options.SetInt(OPT_UNIT_GRAVITY, UNIT_PLATO);
    options.SetInt(OPT_DECIMALS_GRAVITY, 1);
    options.SetInt(OPT_UNIT_COLOR, UNIT_EBC);
    EXPECT_EQ(style.GetText(STYLE_OG_RANGE), "8.8-13.5 Plato");
    EXPECT_EQ(style.GetText(STYLE_COLOR_RANGE), "3.9-19.7 EBC");
    EXPECT_EQ(FieldText(style, STYLE_DISPLAY_OG_MIN, KFMT_UNITS), "8.8 Plato");
}

TEST_F(StyleTest, CategoryNumberTextPadsOneDigitAndSetsOffADigitLetter) {
    KData style = NewRecord(TABLE_STYLE);
    // A one-digit number gets a leading space, so " 1A" lines up with "10C"; an empty number gets
    // none. A digit letter is set off by a point: index 29 is "2", and 3 with 2 reads " 3.2"
    // rather than 32. The last case shows the number cut to seven characters before the letter is
    // added.
    const struct {
        const char* number;
        int letter;
        const char* text;
    } cases[] = {
        {"", 0, " "},     {"1", 1, " 1A"},    {"10", 3, "10C"}, {"3", 29, " 3.2"},
        {"12", 0, "12 "}, {"12", 36, "12.9"}, {"", 2, "B"},     {"123456789", 26, "1234567Z"},
    };
    // The record is shared by the cases, so number and letter are both set anew in each round.
    for (const auto& c : cases) {
        style.SetText(STYLE_CATEGORY_NUMBER, c.number);
        style.SetInt(STYLE_LETTER, c.letter);
        EXPECT_EQ(style.GetText(STYLE_DISPLAY_CAT_NUM), c.text) << c.number << " " << c.letter;
    }
    // The number's units label is the letter.
    wxString units;
    style.GetUnitsLabel(STYLE_CATEGORY_NUMBER, units);
    // The last case above left the letter at index 26, which is "Z"; adding a case after it
    // changes this expectation.
    EXPECT_EQ(units, "Z");
}

TEST_F(StyleTest, TipShowsNameCategoryAndFiveLinesOfNotesAtSixtyColumns) {
    KData style = NewRecord(TABLE_STYLE);
    style.SetText(STYLE_NAME, "Lite American Lager");
    style.SetText(STYLE_CATEGORY_NUMBER, "1");
    style.SetInt(STYLE_LETTER, 1);
    // With no notes yet the tip is just its heading, which ends in a line break. The space inside
    // the bracket is the padding of the one-digit number.
    EXPECT_EQ(style.GetText(COL_TIP_TEXT), "Lite American Lager ( 1A)\n");
    wxString notes;
    // Eight times 66 characters is 528, more than the 300 that five lines of 60 can hold, so both
    // the wrapping and the cut come into play.
    for (int line = 0; line < 8; ++line)
        notes << "Very pale, highly carbonated and light bodied, with little aroma. ";
    style.SetText(STYLE_NOTES, notes);
    const wxString tip = style.GetText(COL_TIP_TEXT);
    // The heading is taken off first, so that its line break and length do not count towards the
    // limits of the notes.
    const wxString noteLines = tip.Mid(wxString("Lite American Lager ( 1A)\n").length());
    EXPECT_TRUE(noteLines.StartsWith("Very pale")) << tip.ToStdString();
    EXPECT_LE(noteLines.Freq('\n'), 5) << tip.ToStdString();
    for (const wxString& line : wxSplit(noteLines, '\n'))
        EXPECT_LE(line.length(), 60u) << line.ToStdString();
    EXPECT_GT(wxSplit(noteLines, '\n')[0].length(), 50u);  // not the 50 columns of the ingredients
}

TEST_F(StyleTest, SharedColumnsShowTheNameAndDashes) {
    KData style = NewRecord(TABLE_STYLE);
    // Nothing has set a name, so this is the default name of a new style, reached through the
    // shared column.
    EXPECT_EQ(style.GetText(COL_ING_NAME), "Style");
    EXPECT_EQ(style.GetText(COL_ING_TYPE), "Style");
    for (int dash : {COL_AMOUNT, COL_PERCENT, COL_IBU})
        EXPECT_EQ(style.GetText(dash), "-") << dash;
}

TEST_F(StyleTest, DigitLettersOfTheOlderBjcpGuidesBecomeLettersAfterLoading) {
    // Under the guides of 1999, 2004 and 2008 a digit index drops by 26, so "0" (27) becomes "A"
    // (1) and "9" (36) becomes "J" (10). Index 26 is "Z" already and stays. The guide has to match
    // exactly: lower case, a trailing space, another year or an empty guide leaves the letter as
    // it was.
    const struct {
        const char* guide;
        int letter;
        int fixed;
    } cases[] = {
        {"BJCP 2008", 29, 3},  {"BJCP 1999", 36, 10}, {"BJCP 2004", 27, 1},   {"BJCP 2008", 26, 26},
        {"bjcp 2008", 29, 29}, {"BJCP 2015", 29, 29}, {"BJCP 2008 ", 29, 29}, {"", 30, 30},
    };
    KData style = NewRecord(TABLE_STYLE);
    for (const auto& c : cases) {
        style.SetText(STYLE_GUIDE, c.guide);
        style.SetInt(STYLE_LETTER, c.letter);
        // Called directly, so these cases need no file; the schema names the same function as its
        // afterLoad hook.
        FixStyleLetter(style);
        EXPECT_EQ(style.GetInt(STYLE_LETTER), c.fixed) << c.guide << " " << c.letter;
    }
}

TEST_F(StyleTest, BeerXmlImportReadsTypeWordsInAnyCaseAndLettersByTheirText) {
    KData list = ImportBeerXml("styles.xml", TABLE_STYLE);
    // An assertion that stops the test, since the checks below take items 0 to 2 by index.
    ASSERT_EQ(list.GetItemCount(), 3);

    KData stout = Item(list, 0);
    EXPECT_EQ(stout.GetText(STYLE_NAME), "Dry Stout");
    EXPECT_EQ(stout.GetText(STYLE_CATEGORY), "Stout");
    EXPECT_EQ(stout.GetText(STYLE_GUIDE), "BJCP 2008");
    EXPECT_EQ(stout.GetText(STYLE_CATEGORY_NUMBER), "16");
    EXPECT_EQ(stout.GetInt(STYLE_LETTER), 1);  // "A"
    EXPECT_EQ(stout.GetText(STYLE_DISPLAY_CAT_NUM), "16A");
    EXPECT_EQ(stout.GetInt(STYLE_TYPE), STYLE_ALE);
    const struct {
        int field;
        double value;
    } ranges[] = {{STYLE_OG_MIN, 1.036}, {STYLE_OG_MAX, 1.050}, {STYLE_FG_MIN, 1.007}, {STYLE_FG_MAX, 1.011},
                  {STYLE_IBU_MIN, 30},   {STYLE_IBU_MAX, 45},   {STYLE_COLOR_MIN, 25}, {STYLE_COLOR_MAX, 40},
                  {STYLE_CARB_MIN, 1.6}, {STYLE_CARB_MAX, 2.1}, {STYLE_ABV_MIN, 4},    {STYLE_ABV_MAX, 5}};
    for (const auto& r : ranges)
        EXPECT_DOUBLE_EQ(stout.GetDouble(r.field), r.value) << r.field;  // DISPLAY_OG_MIN changes nothing
    EXPECT_EQ(stout.GetText(STYLE_PROFILE), "Coffee-like roast.");
    EXPECT_EQ(stout.GetText(STYLE_EXAMPLES), "Guinness");

    KData helles = Item(list, 1);
    EXPECT_EQ(helles.GetText(STYLE_NAME), wxString::FromUTF8("Münchner Helles"));
    EXPECT_EQ(helles.GetInt(STYLE_TYPE), STYLE_LAGER);            // "LaGeR"
    EXPECT_EQ(helles.GetText(STYLE_CATEGORY_NUMBER), "1234567");  // cut to what the field holds
    EXPECT_EQ(helles.GetInt(STYLE_LETTER), 4);
    EXPECT_DOUBLE_EQ(helles.GetDouble(STYLE_OG_MIN), 1.035);  // left out: the default

    KData kvass = Item(list, 2);
    EXPECT_EQ(kvass.GetInt(STYLE_TYPE), STYLE_ALE);  // an unknown word leaves the default
    EXPECT_EQ(kvass.GetText(STYLE_GUIDE), "Other");
}

TEST_F(StyleTest, BeerXmlHookConsumesNameVersionAndEveryTypeWord) {
    KData style = NewRecord(TABLE_STYLE);
    // The rows depend on their order, because they share one record. "Kvass" is consumed although
    // it names no type, and the type stays mead from the row before it.
    const struct {
        const char* tag;
        const char* text;
        bool consumed;
        int type;
    } elements[] = {
        {"NAME", "Dry Stout", true, STYLE_ALE},   {"Version", "1", true, STYLE_ALE},
        {"TYPE", "mead", true, STYLE_MEAD},       {"type", "Kvass", true, STYLE_MEAD},
        {"STYLE_LETTER", "A", false, STYLE_MEAD}, {"OG_MIN", "1.036", false, STYLE_MEAD},
    };
    for (const auto& e : elements) {
        // A fresh copy for each row, as the hook writes the lower-case name back into the tag it
        // is given.
        wxString tag = e.tag;
        EXPECT_EQ(ImportStyleXmlField(style, tag, e.text), e.consumed) << e.tag;
        EXPECT_EQ(tag, wxString(e.tag).Lower());  // so that the reader finds the lower-case extra names
        EXPECT_EQ(style.GetInt(STYLE_TYPE), e.type) << e.tag << " " << e.text;
    }
}

TEST_F(StyleTest, ADigitLetterUnderAnOlderBjcpGuideComesBackAsALetter) {
    KData list = TableList(TABLE_STYLE);
    // One style that has to change and two that must not: a newer guide with the same digit, and
    // an older guide whose letter is "Z", the last index before the digits.
    const struct {
        const char* guide;
        int letter;
    } styles[] = {{"BJCP 2008", 29}, {"BJCP 2015", 29}, {"BJCP 2004", 26}};
    for (const auto& s : styles) {
        KData style = AddToTable(TABLE_STYLE);
        style.SetText(STYLE_GUIDE, s.guide);
        style.SetInt(STYLE_LETTER, s.letter);
    }
    // The fix is never called here, so a changed letter shows that reloading ran it. The styles
    // come back in the order they were added.
    KData reloaded = SaveAndReload(list);
    ASSERT_EQ(reloaded.GetItemCount(), 3);
    EXPECT_EQ(Item(reloaded, 0).GetInt(STYLE_LETTER), 3);  // "2" is read as "C"
    EXPECT_EQ(Item(reloaded, 1).GetInt(STYLE_LETTER), 29);
    EXPECT_EQ(Item(reloaded, 2).GetInt(STYLE_LETTER), 26);
}
