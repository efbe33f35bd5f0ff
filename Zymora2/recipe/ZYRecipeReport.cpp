/*
 * Supplies what templates print for a recipe in two ways: computed fields that yield a text or
 * number, and report writers that put lists, linked profiles and headings straight into a stream.
 * A writer receives the field id of its token, and small tables turn that id into an ingredient
 * table, a link or a section title, so one writer serves many tokens. Writers look at the stream
 * type to choose between XML, HTML and plain output. Ingredient lists are built as temporary lists
 * and deleted after writing, while the mash steps are written from the mash's own list.
 */
#include "Zymora2/recipe/ZYRecipeReport.h"

#include <algorithm>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYColorSwatch.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeStages.h"
#include "Zymora2/recipe/ZYRecipeSubLists.h"
#include "Zymora2/recipe/ZYSingleInfusion.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// Ids of resource texts. The strike, mash line, no-mash-step and boil texts are used as format
// strings, so their placeholders must match the arguments passed below in number and order.
enum ReportText : int {
    TEXT_STRIKE_AT = 9469,
    TEXT_SECTION_WATER = 9470,
    TEXT_SECTION_MASH = 9471,
    TEXT_SECTION_STEEP = 9472,
    TEXT_SECTION_BOIL = 9473,
    TEXT_SECTION_FERMENT = 9474,
    TEXT_SECTION_SECONDARY = 9475,
    TEXT_SECTION_PACKAGE = 9476,
    TEXT_MASH_LINE = 9477,
    TEXT_NO_MASH_STEP = 9478,
};

// The ingredient table each sub-list token gathers.
struct SubListToken {
    int fieldId;
    int tableId;
};
constexpr SubListToken kSubListTokens[] = {
    {RECIPE_REPORT_HOPS, TABLE_HOPS},    {RECIPE_REPORT_FERMENTABLES, TABLE_GRAIN}, {RECIPE_REPORT_MISCS, TABLE_MISC},
    {RECIPE_REPORT_WATERS, TABLE_WATER}, {RECIPE_REPORT_YEASTS, TABLE_YEAST},
};

// The linked profile and the name that stands for it outside BeerXML.
struct LinkedToken {
    int fieldId;
    int linkId;
    int nameId;
};
constexpr LinkedToken kLinkedTokens[] = {
    {RECIPE_REPORT_STYLE, RECIPE_STYLE, RECIPE_STYLE_NAME},
    {RECIPE_REPORT_EQUIPMENT, RECIPE_EQUIPMENT, RECIPE_EQUIPMENT_NAME},
    {RECIPE_REPORT_MASH, RECIPE_MASH, RECIPE_MASH_NAME},
};

// These share WriteStageList, which hands the field id on as the choice of stage.
constexpr int kStageTokens[] = {
    RECIPE_STAGE_MASH,    RECIPE_STAGE_STEEP,           RECIPE_STAGE_BOIL,     RECIPE_STAGE_STEEP_HOPS,
    RECIPE_STAGE_PRIMARY, RECIPE_STAGE_SECONDARY,       RECIPE_STAGE_BOTTLING, RECIPE_STAGE_WATER_PREP,
    RECIPE_STAGE_FERMENT, RECIPE_STAGE_FIRST_WORT_HOPS,
};

// Writes a temporary list under the caption and deletes it, whatever was written.
void WriteAndDeleteTemporaryList(KStream& out, KDb* db, int listId, int captionId) {
    KData list(db, listId);
    if (db->document && list.IsList() && list.GetItemCount() > 0)
        db->document->WriteListToStream(out, captionId, list);
    // Deletion stands outside the test above, so an empty list or a database without a document
    // leaves no temporary record behind.
    if (list.IsValid())
        list.Delete();
}

// Finds the ingredient table by the token's field id and lists those items. An id that is not in
// the table writes nothing.
void WriteSubList(KStream& out, KData& recipe, int fieldId) {
    for (const SubListToken& token : kSubListTokens) {
        if (token.fieldId != fieldId)
            continue;
        // BeerXML lists its items by their own table; a report by the recipe's list layout.
        const int itemTable = out.GetType() == KS_XML ? token.tableId : static_cast<int>(TABLE_INGREDIENTS);
        WriteAndDeleteTemporaryList(out, recipe.GetDb(), BuildIngredientSubList(recipe, token.tableId, itemTable),
                                    fieldId);
        return;
    }
}

// In XML the whole linked profile is exported, and nothing is written when the link leads to no
// record. Other stream types get the name the recipe itself holds, so they need no linked record.
void WriteLinkedRecord(KStream& out, KData& recipe, int fieldId) {
    for (const LinkedToken& token : kLinkedTokens) {
        if (token.fieldId != fieldId)
            continue;
        if (out.GetType() == KS_XML) {
            const KData linked(recipe.GetDb(), recipe.GetInt(token.linkId));
            if (VDocument* document = recipe.GetDb()->document; document && linked.IsValid())
                document->ExportBeerXml(linked, out, false);
            return;
        }
        // Names come from imported files and shared recipes: escaped, their markup never runs.
        out.WriteEscaped(recipe.GetText(token.nameId));
        return;
    }
}

// The steps belong to the mash, so unlike the ingredient lists this one is not deleted after
// writing.
void WriteMashSteps(KStream& out, KData& recipe, int fieldId) {
    if (recipe.GetInt(RECIPE_TYPE) == RECIPE_EXTRACT)
        return;
    VDocument* document = recipe.GetDb()->document;
    const KData mash(recipe.GetDb(), recipe.GetInt(RECIPE_MASH));
    KData steps(recipe.GetDb(), mash.GetInt(MASH_STEPS));
    if (document && steps.IsList() && steps.GetItemCount() > 0)
        document->WriteListToStream(out, fieldId, steps);
}

// HTML: a one-cell table in the colour, its word written in that colour too.
void WriteColorSwatch(KStream& out, KData& recipe, int) {
    if (out.GetType() == KS_HTML) {
        const wxString color = recipe.GetText(RECIPE_RGB_COLOR);
        out.WriteRaw("<TABLE><TD BGCOLOR=\"");
        out.WriteRaw(color);
        out.WriteRaw("\"><FONT COLOR=\"");
        out.WriteRaw(color);
        out.WriteRaw("\"> Color </FONT></TD></TABLE>");
        return;
    }
    wxString text;
    recipe.FormatField(RECIPE_EST_COLOR, text, out.GetType() == KS_XML ? KFMT_ALT_CHOICE : 0);
    out.WriteEscaped(text);
}

// The field id does double duty: it picks the stage whose items are gathered and serves as the
// list's caption.
void WriteStageList(KStream& out, KData& recipe, int fieldId) {
    WriteAndDeleteTemporaryList(out, recipe.GetDb(), BuildStageIngredientList(recipe, fieldId), fieldId);
}

void RecipeGlass(KData& recipe, wxString& text) { GetSrmSwatchName(text, recipe.GetDouble(RECIPE_EST_COLOR)); }

// "Name (number)", or the name alone when the style has no number.
void StyleLabel(KData& recipe, wxString& text) {
    text = recipe.GetText(RECIPE_STYLE_NAME);
    // Stripping first makes a number of blanks count as none, which avoids empty brackets. Dry
    // Stout with the number 15B gives Dry Stout (15B).
    const wxString number = recipe.GetText(RECIPE_STYLE_DISPLAY_NUMBER).Strip(wxString::both);
    if (!number.empty())
        text << " (" << number << ")";
}

// Goes by the recipe's type alone. A recipe that should mash but has no mash record still answers
// true, so MashOf may hand back an invalid record.
bool Mashes(const KData& recipe) { return recipe.GetInt(RECIPE_TYPE) != RECIPE_EXTRACT; }

KData MashOf(const KData& recipe) { return KData(recipe.GetDb(), recipe.GetInt(RECIPE_MASH)); }

// The water of the first mash step "at" its temperature, in the units shown;
// for a mash without steps that of one infusion; empty for an extract recipe.
void StrikeWater(KData& recipe, wxString& text) {
    text.clear();
    if (!Mashes(recipe))
        return;
    const KData mash = MashOf(recipe);
    const KData steps(recipe.GetDb(), mash.GetInt(MASH_STEPS));
    SingleInfusionWater water;
    if (steps.IsList() && steps.GetItemCount() > 0) {
        const KData first(recipe.GetDb(), steps.GetItem(0));
        // Both texts must resolve, otherwise the result stays empty instead of giving a volume
        // without a temperature. A mash that has steps does not fall back on the single infusion.
        if (!first.ResolveTemplateToken("display_infuse_amt", water.volume, 0) ||
            !first.ResolveTemplateToken("infuse_temp", water.temperature, 0))
            return;
    } else if (!SingleInfusionStrike(mash, water)) {
        return;
    }
    text = wxString::Format(VResourceText(TEXT_STRIKE_AT, K_RES_VALUE), water.volume, water.temperature);
}

// There is no look at the steps here: the note appears exactly when SingleInfusionStrike accepts
// the mash, the same answer SpargeWater goes by, so the note and the reduced sparge water belong
// together.
void StrikeWaterNote(KData& recipe, wxString& text) {
    text.clear();
    SingleInfusionWater water;
    if (Mashes(recipe) && SingleInfusionStrike(MashOf(recipe), water))
        text = wxString::Format(VResourceText(TEXT_NO_MASH_STEP, K_RES_VALUE), water.restTemperature);
}

// The recipe's sparge water, less the one infusion the sheet gives a mash
// without a step, whose water the recipe's figures do not count as mash water.
double SpargeWater(KData& recipe) {
    const double sparge = recipe.GetDouble(RECIPE_SPARGE_VOLUME);
    SingleInfusionWater water;
    if (!Mashes(recipe) || !SingleInfusionStrike(MashOf(recipe), water))
        return sparge;
    // With 640 of sparge water and an infusion of 256, 384 remain. An infusion larger than the
    // sparge gives 0 instead of a negative volume.
    return std::max(sparge - water.amount, 0.0);
}

// Fetches a field by its template name as formatted text. The name is a plain string, so renaming
// a field in the schema breaks its callers here without an error from the compiler.
wxString Token(const KData& record, const char* token) {
    wxString text;
    record.ResolveTemplateToken(token, text, 0);
    return text;
}

// The mash in a line, with the water the sheet's water section gives.
void MashLine(KData& recipe, wxString& text) {
    text.clear();
    if (!Mashes(recipe))
        return;
    // The five texts fill the format in this order, so a changed resource text has to keep name,
    // grain temperature, sparge temperature, grain weight and total water in their places.
    text = wxString::Format(VResourceText(TEXT_MASH_LINE, K_RES_VALUE), Token(recipe, "mash_name"),
                            Token(recipe, "grain_temp"), Token(recipe, "sparge_temp"),
                            Token(recipe, "mash_grain_weight"), Token(recipe, "total_water"));
}

void WriteParagraph(KStream& out, KData& recipe, int fieldId) {
    wxString text;
    recipe.FormatField(fieldId, text, 0);
    // An empty text writes nothing at all, which keeps blank paragraphs out of a sheet for recipes
    // the line does not apply to.
    if (text.empty())
        return;
    const bool html = out.GetType() == KS_HTML;
    out.WriteRaw(html ? "<p>" : "");
    out.WriteEscaped(text);
    out.WriteRaw(html ? "</p>\n" : "\n");
}

// --- the brew sheet's sections -------------------------------------------------

struct Section {
    int fieldId;
    int titleId;
};
// The order of the rows is the order of the numbering, so moving a row renumbers the sections
// after it.
constexpr Section kSections[] = {
    {RECIPE_SECTION_WATER, TEXT_SECTION_WATER},     {RECIPE_SECTION_MASH, TEXT_SECTION_MASH},
    {RECIPE_SECTION_STEEP, TEXT_SECTION_STEEP},     {RECIPE_SECTION_BOIL, TEXT_SECTION_BOIL},
    {RECIPE_SECTION_FERMENT, TEXT_SECTION_FERMENT}, {RECIPE_SECTION_SECONDARY, TEXT_SECTION_SECONDARY},
    {RECIPE_SECTION_PACKAGE, TEXT_SECTION_PACKAGE},
};

// Takes the id of a stage, not of a section; the items are gathered afresh on each call.
bool HasStageItems(const KData& recipe, int stageFieldId) { return !TakeStageItems(recipe, stageFieldId).empty(); }

// Steeping and a secondary are what some recipes have; the rest every recipe
// has, the mash every recipe that mashes.
bool HasSection(const KData& recipe, int fieldId) {
    // Water, boil, fermentation and packaging fall to the default and so are present in every
    // recipe.
    switch (fieldId) {
    case RECIPE_SECTION_MASH:
        return Mashes(recipe);
    case RECIPE_SECTION_STEEP:
        return HasStageItems(recipe, RECIPE_STAGE_STEEP);
    case RECIPE_SECTION_SECONDARY:
        return HasStageItems(recipe, RECIPE_STAGE_SECONDARY);
    default:
        return true;
    }
}

// "3. Boil (60 min)": numbered among the sections the recipe has; empty for
// a section it lacks.
void SectionHeading(KData& recipe, int fieldId, wxString& text) {
    text.clear();
    int number = 0;
    for (const Section& section : kSections) {
        const bool has = HasSection(recipe, section.fieldId);
        // Counted before the id is compared, so the section asked for includes itself. With a mash
        // and no steeping the boil is number 3; with both it is 4, and in an extract recipe
        // without steeping it is 2.
        number += has ? 1 : 0;
        if (section.fieldId != fieldId)
            continue;
        if (!has)
            return;
        wxString title = VResourceText(section.titleId, K_RES_VALUE);
        // Only the boil's title takes an argument. The other titles are used as they are, so a
        // percent sign in them needs no doubling.
        if (fieldId == RECIPE_SECTION_BOIL)
            title = wxString::Format(title, Token(recipe, "boil_time"));
        text << number << ". " << title;
        return;
    }
}

// The callback of a computed text is given the recipe and the text but no field id, so the id is
// fixed as a template argument and each section gets its own instance.
template <int FieldId>
void SectionText(KData& recipe, wxString& text) {
    SectionHeading(recipe, FieldId, text);
}

// The same field ids are also declared as computed texts; this writer adds the heading tags in
// HTML and writes nothing for a section the recipe lacks.
void WriteSectionHeading(KStream& out, KData& recipe, int fieldId) {
    wxString text;
    SectionHeading(recipe, fieldId, text);
    if (text.empty())
        return;
    const bool html = out.GetType() == KS_HTML;
    out.WriteRaw(html ? "<h2>" : "");
    out.WriteEscaped(text);
    out.WriteRaw(html ? "</h2>" : "");
}

}  // namespace

void DeclareRecipeReportFields(KSchema* recipe) {
    recipe->AddComputedText(RECIPE_GLASS, "glass", RecipeGlass, KF_READONLY);
    recipe->AddComputedText(RECIPE_STYLE_LABEL, "style_label", StyleLabel, KF_READONLY);
    recipe->AddComputedText(RECIPE_STRIKE_WATER, "strike_water", StrikeWater, KF_READONLY);
    recipe->AddComputedText(RECIPE_STRIKE_WATER_NOTE, "strike_water_note", StrikeWaterNote, KF_READONLY);
    recipe->AddComputedDouble(RECIPE_SPARGE_WATER, "sparge_water", SpargeWater, KF_UNITS);
    // The unit is set on a field that must already exist, so this follows the declaration above.
    // Sparge water is kept as a number with units, unlike the strike water, which is finished
    // text.
    SetVolumeUnits(recipe, RECIPE_SPARGE_WATER, OPT_UNIT_VOLUME);
    recipe->AddComputedText(RECIPE_MASH_LINE, "mash_line", MashLine, KF_READONLY);
    recipe->AddComputedText(RECIPE_SECTION_WATER, "section_water", SectionText<RECIPE_SECTION_WATER>, KF_READONLY);
    recipe->AddComputedText(RECIPE_SECTION_MASH, "section_mash", SectionText<RECIPE_SECTION_MASH>, KF_READONLY);
    recipe->AddComputedText(RECIPE_SECTION_STEEP, "section_steep", SectionText<RECIPE_SECTION_STEEP>, KF_READONLY);
    recipe->AddComputedText(RECIPE_SECTION_BOIL, "section_boil", SectionText<RECIPE_SECTION_BOIL>, KF_READONLY);
    recipe->AddComputedText(RECIPE_SECTION_FERMENT, "section_ferment", SectionText<RECIPE_SECTION_FERMENT>,
                            KF_READONLY);
    recipe->AddComputedText(RECIPE_SECTION_SECONDARY, "section_secondary", SectionText<RECIPE_SECTION_SECONDARY>,
                            KF_READONLY);
    recipe->AddComputedText(RECIPE_SECTION_PACKAGE, "section_package", SectionText<RECIPE_SECTION_PACKAGE>,
                            KF_READONLY);
}

// Ties each token to its writer by walking the same tables the writers search, so a new row in a
// table is registered and handled without further code here.
void AttachRecipeReportWriters(KSchema* recipe) {
    for (const SubListToken& token : kSubListTokens)
        recipe->SetReportCallback(token.fieldId, WriteSubList);
    for (const LinkedToken& token : kLinkedTokens)
        recipe->SetReportCallback(token.fieldId, WriteLinkedRecord);
    recipe->SetReportCallback(RECIPE_REPORT_MASH_STEPS, WriteMashSteps);
    recipe->SetReportCallback(RECIPE_REPORT_COLOR_SWATCH, WriteColorSwatch);
    for (int fieldId : kStageTokens)
        recipe->SetReportCallback(fieldId, WriteStageList);
    for (const Section& section : kSections)
        recipe->SetReportCallback(section.fieldId, WriteSectionHeading);
    // Of the computed texts these two are written as paragraphs; the section fields have their
    // heading writer, and the glass, style label and strike water get no writer here.
    recipe->SetReportCallback(RECIPE_MASH_LINE, WriteParagraph);
    recipe->SetReportCallback(RECIPE_STRIKE_WATER_NOTE, WriteParagraph);
}
