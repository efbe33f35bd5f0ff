/*
 * Declares the beer style table: its stored ranges and texts, the computed texts that join them
 * for display, and the names used for BeerXML and reports. The sub-style letter is stored as an
 * index into the list built by StyleLetters, and the display, export and load steps all depend on
 * that order. Import goes through a short rule table, and once a record is loaded FixStyleLetter
 * may correct its letter according to the guide. The definer declares fields first, then the forms
 * and names that refer to them.
 */
#include "Zymora2/records/ZYStyle.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYBeerXmlImport.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// The name of a new style, and the kind shown in ingredient lists.
constexpr int kTextStyle = 6666;

constexpr int kCategoryNumberChars = 8;  // 7 held
constexpr int kLettersAToZ = 26;
// Index 0 is the blank, 1 to 26 are A to Z, so the digits start at 27.
constexpr int kFirstDigitLetter = 1 + kLettersAToZ;
constexpr int kTipWrapWidth = 60;
constexpr int kTipNoteLines = 5;

// The guides whose sub-styles are lettered A to Z only.
const char* const kLetterOnlyGuides[] = {"BJCP 2008", "BJCP 1999", "BJCP 2004"};

// The position in this list is the stored value: 0 blank, 1 "A", 26 "Z", 27 "0", 36 "9". Inserting
// or reordering entries would change the letter of every stored style and break the arithmetic in
// FixStyleLetter.
wxArrayString StyleLetters() {
    wxArrayString letters;
    letters.Add(" ");
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        letters.Add(wxString(letter));
    for (char digit = '0'; digit <= '9'; ++digit)
        letters.Add(wxString(digit));
    return letters;
}

// One end of a range as its field shows it, but a gravity in SG never with
// fewer decimals than SG needs: "1.04-1.05" cannot tell 1.040 from 1.044.
wxString RangeEnd(KData& style, int fieldId) {
    wxString text;
    const int sgDecimals = VUnitDecimals(UNIT_SG);
    // Only SG with too few decimals is formatted here; every other unit, and SG with enough
    // decimals, keeps the field's own format. The flags of 0 leave out the units, which RangeText
    // adds once for both ends.
    if (style.GetDisplayUnit(fieldId) == UNIT_SG && style.GetDecimals(fieldId) < sgDecimals)
        VFormatNumber(text, sgDecimals, 0, style.GetDisplayDouble(fieldId));
    else
        style.FormatField(fieldId, text, 0);
    return text;
}

// "min-max units", both numbers in the display unit of the range; the blank
// before the units stays when there are none.
template <int MinId, int MaxId>
void RangeText(KData& style, wxString& text) {
    // The units label comes from the lower end alone, so both fields of a range must have the same
    // unit binding. The field ids are template arguments because the callback receives only the
    // record and the text.
    wxString units;
    style.GetUnitsLabel(MinId, units);
    text = RangeEnd(style, MinId) + "-" + RangeEnd(style, MaxId) + " " + units;
}

// A one-character number is padded so that " 1A" lines up with "10C"; a
// digit letter is set off by a point ("3.2").
void CategoryNumberText(KData& style, wxString& text) {
    const wxString number = style.GetText(STYLE_CATEGORY_NUMBER);
    // Number "3" with letter "2" gives " 3.2", number "10" with letter "C" gives "10C". Without
    // the point, "3" and "2" would read as category 32. Only a length of exactly 1 is padded, so
    // an empty number stays empty.
    text = number.length() == 1 ? " " + number : number;
    wxString letter;
    style.FormatField(STYLE_LETTER, letter, 0);
    if (!letter.empty() && letter[0] >= '0' && letter[0] <= '9')
        text << ".";
    text << letter;
}

// The same word for every style; the record is not consulted.
void IngType(KData&, wxString& text) { text = GetResText(kTextStyle); }

// Asks for the choice's alternate text, the form meant for exchange, where CategoryNumberText
// takes the display text.
void LetterText(KData& style, wxString& text) { style.FormatField(STYLE_LETTER, text, KFMT_ALT_CHOICE); }

// A blank letter is no letter: a file leaves the element out rather than
// holding a blank another program takes for one.
void WriteLetterElement(KStream& out, KData& style, int) {
    if (style.GetInt(STYLE_LETTER) == 0)
        return;
    wxString letter;
    LetterText(style, letter);
    // The callback writes the whole element with its line break and indent, so a blank letter
    // leaves no empty line behind. The letter goes through the escaping call, while the tags must
    // not.
    out.WriteRaw("\n  <STYLE_LETTER>");
    out.WriteEscaped(letter);
    out.WriteRaw("</STYLE_LETTER>");
}

// The category number stands where other tables show a characteristic value, with wider and longer
// notes than the default of 50 columns and 4 lines.
void TipText(KData& style, wxString& text) {
    BuildTipText(style, STYLE_DISPLAY_CAT_NUM, STYLE_NOTES, text, kTipWrapWidth, kTipNoteLines);
}

// Declares the lower end directly before the upper one, with defaults in stored units. Units and
// decimals are left to the caller.
void AddRange(KSchema* schema, int minId, double minDefault, int maxId, double maxDefault) {
    schema->AddDoubleRes(minId, minDefault);
    schema->AddDoubleRes(maxId, maxDefault);
}

// The order of these calls is the order of the fields in the record, so a field cannot be moved
// without changing the record's layout.
void DeclareStoredFields(KSchema* schema) {
    schema->AddMemoRes(STYLE_NAME, GetResText(kTextStyle));
    schema->AddMemoRes(STYLE_CATEGORY);
    schema->AddMemoRes(STYLE_GUIDE);
    for (int text : {STYLE_NAME, STYLE_CATEGORY, STYLE_GUIDE})
        schema->SetControlSize(text, 240, -1);
    // The letters are the same in every language, so the list is built in code and only the
    // field's name comes from resources. A new style starts at index 0, the blank.
    schema->AddChoice(STYLE_LETTER, GetResName(STYLE_LETTER), StyleLetters(), 0);
    schema->AddTextRes(STYLE_CATEGORY_NUMBER, kCategoryNumberChars);
    schema->SetControlSize(STYLE_CATEGORY_NUMBER, 32, -1);
    schema->SetUnitsField(STYLE_CATEGORY_NUMBER, STYLE_LETTER);
    // The exchange texts pair with the resource texts by position: 6667 with "Ale", 6672 with
    // "Wheat". They are fixed words, so a file reads the same whatever language the display texts
    // are in.
    AddResChoice(schema, STYLE_TYPE, {6667, 6668, 6669, 6670, 6671, 6672},
                 {"Ale", "Lager", "Mixed", "Mead", "Cider", "Wheat"});

    AddRange(schema, STYLE_OG_MIN, 1.035, STYLE_OG_MAX, 1.055);
    AddRange(schema, STYLE_FG_MIN, 1.008, STYLE_FG_MAX, 1.015);
    // The defaults above are SG values; this binding changes only how they are shown, for instance
    // in Plato, and not what is stored. Both ends of each range are bound, as RangeText requires.
    for (int gravity : {STYLE_OG_MIN, STYLE_OG_MAX, STYLE_FG_MIN, STYLE_FG_MAX})
        SetGravityUnits(schema, gravity);
    AddRange(schema, STYLE_IBU_MIN, 10, STYLE_IBU_MAX, 30);
    schema->SetDecimals(STYLE_IBU_MIN, 1);
    schema->SetDecimals(STYLE_IBU_MAX, 1);
    AddRange(schema, STYLE_CARB_MIN, 2.2, STYLE_CARB_MAX, 2.8);
    AddRange(schema, STYLE_COLOR_MIN, 2, STYLE_COLOR_MAX, 10);
    // Colour is stored in SRM, so the defaults 2 and 10 are SRM values whatever unit is displayed.
    SetColorUnits(schema, STYLE_COLOR_MIN);
    SetColorUnits(schema, STYLE_COLOR_MAX);
    AddLabelledDoubleRes(schema, STYLE_ABV_MIN, 2, "%", 2);
    AddLabelledDoubleRes(schema, STYLE_ABV_MAX, 5, "%", 2);

    for (int text : {STYLE_NOTES, STYLE_PROFILE, STYLE_INGREDIENTS, STYLE_EXAMPLES}) {
        schema->AddMemoRes(text);
        schema->SetControlSize(text, 520, 64);
    }
    schema->AddMemoRes(STYLE_EXTRA_TEXT);
    schema->SetControlSize(STYLE_EXTRA_TEXT, 520, -1);
}

void DeclareComputedFields(KSchema* schema) {
    AddTipTextField(schema, TipText);
    schema->AddComputedText(COL_ING_TYPE, "Ing Type", IngType, KF_READONLY);
    // A style has no amount or percentage, and a range of bitterness but no single value, so these
    // shared columns show a dash.
    for (int column : {COL_AMOUNT, COL_PERCENT, COL_IBU})
        AddDashField(schema, column);
    const struct {
        int id;
        const char* name;
        KComputedTextFn text;
    } ranges[] = {
        {STYLE_OG_RANGE, "og_range", RangeText<STYLE_OG_MIN, STYLE_OG_MAX>},
        {STYLE_FG_RANGE, "fg_range", RangeText<STYLE_FG_MIN, STYLE_FG_MAX>},
        {STYLE_IBU_RANGE, "ibu_range", RangeText<STYLE_IBU_MIN, STYLE_IBU_MAX>},
        {STYLE_CARB_RANGE, "carb_range", RangeText<STYLE_CARB_MIN, STYLE_CARB_MAX>},
        {STYLE_COLOR_RANGE, "color_range", RangeText<STYLE_COLOR_MIN, STYLE_COLOR_MAX>},
        {STYLE_ABV_RANGE, "abv_range", RangeText<STYLE_ABV_MIN, STYLE_ABV_MAX>},
    };
    // Each entry ties a column to the RangeText made for its two fields. A new range needs its id,
    // name and field pair here, and a place in the column list of DefineStyleTable if it is to be
    // offered there.
    for (const auto& range : ranges)
        schema->AddComputedText(range.id, range.name, range.text, KF_READONLY);
    schema->AddComputedText(STYLE_DISPLAY_CAT_NUM, "display_cat_num", CategoryNumberText, KF_READONLY);
    schema->AddComputedText(STYLE_LETTER_ELEMENT, "style_letter_element", LetterText, KF_READONLY);
    // As a column this field yields the letter's text; in a report the callback writes the
    // complete element instead, or nothing.
    schema->SetReportCallback(STYLE_LETTER_ELEMENT, WriteLetterElement);
}

void DeclareForms(KSchema* schema) {
    // Both forms work with one field list, so a field added here is available to the two of them.
    AddForms(schema, {FORM_STYLE, FORM_STYLE_PICK},
             {STYLE_NAME,       STYLE_CATEGORY, STYLE_GUIDE,     STYLE_CATEGORY_NUMBER, STYLE_LETTER,   STYLE_TYPE,
              STYLE_OG_MIN,     STYLE_OG_MAX,   STYLE_FG_MIN,    STYLE_FG_MAX,          STYLE_IBU_MIN,  STYLE_IBU_MAX,
              STYLE_CARB_MIN,   STYLE_CARB_MAX, STYLE_COLOR_MIN, STYLE_COLOR_MAX,       STYLE_ABV_MIN,  STYLE_ABV_MAX,
              STYLE_EXTRA_TEXT, STYLE_NOTES,    STYLE_PROFILE,   STYLE_INGREDIENTS,     STYLE_EXAMPLES, COL_TIP_TEXT});
}

void DeclareBeerXmlNames(KSchema* schema) {
    const struct {
        int id;
        const char* name;
        int sourceId;
    } displayAliases[] = {
        {STYLE_DISPLAY_OG_MIN, "display_og_min", STYLE_OG_MIN},
        {STYLE_DISPLAY_OG_MAX, "display_og_max", STYLE_OG_MAX},
        {STYLE_DISPLAY_FG_MIN, "display_fg_min", STYLE_FG_MIN},
        {STYLE_DISPLAY_FG_MAX, "display_fg_max", STYLE_FG_MAX},
        {STYLE_DISPLAY_COLOR_MIN, "display_color_min", STYLE_COLOR_MIN},
        {STYLE_DISPLAY_COLOR_MAX, "display_color_max", STYLE_COLOR_MAX},
    };
    // The aliases show the same values with their units. Gravity and colour have them because
    // their display unit depends on an option, so a bare number would not tell which scale it is
    // in.
    for (const auto& alias : displayAliases)
        schema->AddAlias(alias.id, alias.name, alias.sourceId, KF_UNITS, 0);

    // Every stored field answers to its lower-case name in BeerXML and report templates.
    AddFieldNames(schema, {{"name", STYLE_NAME},
                           {"category", STYLE_CATEGORY},
                           {"style_guide", STYLE_GUIDE},
                           {"style_letter", STYLE_LETTER},
                           {"category_number", STYLE_CATEGORY_NUMBER},
                           {"type", STYLE_TYPE},
                           {"og_min", STYLE_OG_MIN},
                           {"og_max", STYLE_OG_MAX},
                           {"fg_min", STYLE_FG_MIN},
                           {"fg_max", STYLE_FG_MAX},
                           {"ibu_min", STYLE_IBU_MIN},
                           {"ibu_max", STYLE_IBU_MAX},
                           {"carb_min", STYLE_CARB_MIN},
                           {"carb_max", STYLE_CARB_MAX},
                           {"color_min", STYLE_COLOR_MIN},
                           {"color_max", STYLE_COLOR_MAX},
                           {"abv_min", STYLE_ABV_MIN},
                           {"abv_max", STYLE_ABV_MAX},
                           {"notes", STYLE_NOTES},
                           {"profile", STYLE_PROFILE},
                           {"ingredients", STYLE_INGREDIENTS},
                           {"examples", STYLE_EXAMPLES},
                           {"extra_text", STYLE_EXTRA_TEXT}});
}

// "type" is matched against the choice's texts and stored as an index. "version" is listed only to
// be dropped, as no field of the table holds it.
const ImportRule kStyleImport[] = {
    {"name", ImportAs::Text, STYLE_NAME},
    {"version", ImportAs::Ignored, 0},
    {"type", ImportAs::Choice, STYLE_TYPE},
};

}  // namespace

bool ImportStyleXmlField(KData& style, wxString& tag, const wxString& text) {
    return ImportByRules(style, tag, text, kStyleImport);
}

// Turns a digit into a letter for guides that have no digit sub-styles. Index 27 ("0") becomes 1
// ("A"), 28 ("1") becomes 2 ("B"), and 36 ("9") becomes 10 ("J"). The result is always below 27,
// so a second run changes nothing.
void FixStyleLetter(KData& style) {
    const int letter = style.GetInt(STYLE_LETTER);
    // The blank and A to Z are valid under any guide, so the guide is not even read for them.
    if (letter < kFirstDigitLetter)
        return;
    const wxString guide = style.GetText(STYLE_GUIDE);
    // The guide's name must match exactly; under any other name the digit is kept.
    for (const char* letterOnly : kLetterOnlyGuides)
        if (guide == letterOnly) {
            style.SetInt(STYLE_LETTER, letter - kLettersAToZ);
            return;
        }
}

void DefineStyleTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_STYLE, "Style");
    db->AddSchemaName(schema, "STYLE");
    schema->tagHandler = ImportStyleXmlField;
    // The correction needs both guide and letter, so it runs after the record is loaded and not
    // while single tags are read.
    schema->afterLoad = FixStyleLetter;
    schema->iconId = TABLE_STYLE;

    // Name, category, guide, number, letter and type together reach the
    // threshold: styles differing in any of them never match by score alone.
    SetMatchKey(
        schema,
        {{STYLE_NAME, 256000},   {STYLE_CATEGORY, 64000},   {STYLE_GUIDE, 64000},     {STYLE_CATEGORY_NUMBER, 64000},
         {STYLE_LETTER, 64000},  {STYLE_TYPE, 64000},       {STYLE_OG_MIN, 1000},     {STYLE_OG_MAX, 1000},
         {STYLE_FG_MIN, 1000},   {STYLE_FG_MAX, 1000},      {STYLE_IBU_MIN, 1000},    {STYLE_IBU_MAX, 1000},
         {STYLE_CARB_MIN, 1000}, {STYLE_CARB_MAX, 1000},    {STYLE_COLOR_MIN, 1000},  {STYLE_COLOR_MAX, 1000},
         {STYLE_ABV_MIN, 1000},  {STYLE_ABV_MAX, 1000},     {STYLE_EXTRA_TEXT, 1000}, {STYLE_NOTES, 1000},
         {STYLE_PROFILE, 1000},  {STYLE_INGREDIENTS, 1000}, {STYLE_EXAMPLES, 1000}},
        576000);
    // The colour range comes before the carbonation range.
    const int columns[] = {STYLE_NAME,
                           STYLE_CATEGORY,
                           STYLE_GUIDE,
                           STYLE_CATEGORY_NUMBER,
                           STYLE_LETTER,
                           STYLE_TYPE,
                           STYLE_OG_MIN,
                           STYLE_OG_MAX,
                           STYLE_FG_MIN,
                           STYLE_FG_MAX,
                           STYLE_IBU_MIN,
                           STYLE_IBU_MAX,
                           STYLE_CARB_MIN,
                           STYLE_CARB_MAX,
                           STYLE_COLOR_MIN,
                           STYLE_COLOR_MAX,
                           STYLE_ABV_MIN,
                           STYLE_ABV_MAX,
                           STYLE_EXTRA_TEXT,
                           STYLE_NOTES,
                           STYLE_PROFILE,
                           STYLE_INGREDIENTS,
                           STYLE_EXAMPLES,
                           STYLE_OG_RANGE,
                           STYLE_FG_RANGE,
                           STYLE_IBU_RANGE,
                           STYLE_COLOR_RANGE,
                           STYLE_CARB_RANGE,
                           STYLE_ABV_RANGE,
                           STYLE_DISPLAY_CAT_NUM,
                           0};
    // The 0 at the end closes the list, so new columns go before it.
    schema->SetColumns(columns);

    DeclareStoredFields(schema);
    DeclareComputedFields(schema);
    DeclareForms(schema);
    // Both shared name columns lead to the stored name, so a style needs no computed description
    // of its own.
    schema->AddFieldId(COL_ING_NAME, STYLE_NAME);
    schema->AddFieldId(COL_LONG_NAME, STYLE_NAME);
    DeclareBeerXmlNames(schema);
}
