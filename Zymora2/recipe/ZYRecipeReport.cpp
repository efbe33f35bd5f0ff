#include "Zymora2/recipe/ZYRecipeReport.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYColorSwatch.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeStages.h"
#include "Zymora2/recipe/ZYRecipeSubLists.h"
#include "Zymora2/records/ZYMash.h"

namespace {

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
    if (list.IsValid())
        list.Delete();
}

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

void WriteStageList(KStream& out, KData& recipe, int fieldId) {
    WriteAndDeleteTemporaryList(out, recipe.GetDb(), BuildStageIngredientList(recipe, fieldId), fieldId);
}

void RecipeGlass(KData& recipe, wxString& text) { GetSrmSwatchName(text, recipe.GetDouble(RECIPE_EST_COLOR)); }

// "Name (number)", or the name alone when the style has no number.
void StyleLabel(KData& recipe, wxString& text) {
    text = recipe.GetText(RECIPE_STYLE_NAME);
    const wxString number = recipe.GetText(RECIPE_STYLE_DISPLAY_NUMBER).Strip(wxString::both);
    if (!number.empty())
        text << " (" << number << ")";
}

// The water of the first mash step "at" its temperature, in the units shown;
// empty for an extract recipe or a mash without steps.
void StrikeWater(KData& recipe, wxString& text) {
    text.clear();
    if (recipe.GetInt(RECIPE_TYPE) == RECIPE_EXTRACT)
        return;
    const KData mash(recipe.GetDb(), recipe.GetInt(RECIPE_MASH));
    const KData steps(recipe.GetDb(), mash.GetInt(MASH_STEPS));
    if (!steps.IsList() || steps.GetItemCount() == 0)
        return;
    const KData first(recipe.GetDb(), steps.GetItem(0));
    wxString volume;
    wxString temperature;
    if (first.ResolveTemplateToken("display_infuse_amt", volume, 0) &&
        first.ResolveTemplateToken("infuse_temp", temperature, 0))
        text << volume << " at " << temperature;
}

}  // namespace

void DeclareRecipeReportFields(KSchema* recipe) {
    recipe->AddComputedText(RECIPE_GLASS, "glass", RecipeGlass, KF_READONLY);
    recipe->AddComputedText(RECIPE_STYLE_LABEL, "style_label", StyleLabel, KF_READONLY);
    recipe->AddComputedText(RECIPE_STRIKE_WATER, "strike_water", StrikeWater, KF_READONLY);
}

void AttachRecipeReportWriters(KSchema* recipe) {
    for (const SubListToken& token : kSubListTokens)
        recipe->SetReportCallback(token.fieldId, WriteSubList);
    for (const LinkedToken& token : kLinkedTokens)
        recipe->SetReportCallback(token.fieldId, WriteLinkedRecord);
    recipe->SetReportCallback(RECIPE_REPORT_MASH_STEPS, WriteMashSteps);
    recipe->SetReportCallback(RECIPE_REPORT_COLOR_SWATCH, WriteColorSwatch);
    for (int fieldId : kStageTokens)
        recipe->SetReportCallback(fieldId, WriteStageList);
}
