/*
 * Takes one recipe with a named style and one hop through two kinds of output: BeerXML, which is
 * imported again, and an expanded HTML template. RecipeWithHop builds the linked records in the
 * fixture's database, and both tests then look for the nested parts in the text produced. The
 * style's name contains angle brackets, so the XML test covers escaping on the way out and its
 * reversal on the way in.
 */
#include <gtest/gtest.h>

#include "VLib/core/xml/KImportReport.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYStyle.h"
#include "support/DocumentExchangeFixture.h"

// A recipe's nested parts through the application document: BeerXML export
// nests the linked profiles and ingredient groups, and imports back.
class RecipeReportTokens : public DocumentExchangeFixture {
protected:
    // The new recipe already links to an ingredient list and a style record. The hop is added to
    // that list by its id, and the style is named in its own record, not through the recipe.
    KData RecipeWithHop() {
        KData recipe = NewItem(TABLE_RECIPE);
        recipe.SetText(RECIPE_NAME, "Tokens");
        KData hop = NewItem(TABLE_HOPS);
        hop.SetText(HOP_NAME, "Saaz");
        KData(&Db(), recipe.GetInt(RECIPE_INGREDIENTS)).AddItem(hop.GetId());
        KData(&Db(), recipe.GetInt(RECIPE_STYLE)).SetText(STYLE_NAME, "Bock <b>");
        return recipe;
    }

    // Both streams work on strings: the template is read as plain text, and type sets the kind of
    // the output stream. The result is taken from the output stream after the expansion.
    wxString Expand(const KData& recipe, const wxString& text, int type) {
        KStream in;
        in.OpenString(KS_READ, KS_TEXT, text);
        KStream out;
        out.OpenString(KS_WRITE, type);
        recipe.ExpandTemplate(in, out, true);
        return out.GetString();
    }
};

TEST_F(RecipeReportTokens, ARecipeExportNestsItsStyleAndHopsAndImportsBack) {
    KData recipe = RecipeWithHop();
    const wxString xml = ExportToString(recipe, true);
    EXPECT_NE(xml.find("<STYLE>"), wxString::npos) << xml;
    // The angle brackets must leave as the character numbers 60 and 62, since raw ones would be
    // read as an element inside the name.
    EXPECT_NE(xml.find("<NAME>Bock &#60;b&#62;</NAME>"), wxString::npos) << xml;
    EXPECT_NE(xml.find("<HOPS>"), wxString::npos) << xml;
    EXPECT_NE(xml.find("<NAME>Saaz</NAME>"), wxString::npos) << xml;
    EXPECT_NE(xml.find("<EQUIPMENT>"), wxString::npos) << xml;
    EXPECT_NE(xml.find("<MASH>"), wxString::npos) << xml;

    KImportReport report;
    bool ok = false;
    KData list = Import(WriteSandboxFile("tokens.xml", std::string(xml.utf8_str())), report, ok);
    ASSERT_TRUE(ok) << report.GetText();
    ASSERT_EQ(list.GetItemCount(), 1);
    const KData back(&Db(), list.GetItem(0));
    // Read through the recipe's own style field, which shows that the imported style is linked to
    // the recipe and its name is unescaped.
    EXPECT_EQ(back.GetText(RECIPE_STYLE_NAME), "Bock <b>");
    const KData ingredients(&Db(), back.GetInt(RECIPE_INGREDIENTS));
    ASSERT_EQ(ingredients.GetItemCount(), 1);
    EXPECT_EQ(KData(&Db(), ingredients.GetItem(0)).GetText(HOP_NAME), "Saaz");
}

TEST_F(RecipeReportTokens, AnHtmlReportShowsTheHopsAsACaptionedTable) {
    KData recipe = RecipeWithHop();
    // Taken after the recipe is built, so an equal count at the end means that the expansion left
    // no extra records in the database.
    const size_t records = Db().BufferCount();
    const wxString html = Expand(recipe, "$hops", KS_HTML);
    EXPECT_NE(html.find("<caption>Hops</caption>"), wxString::npos) << html;
    EXPECT_NE(html.find("Saaz"), wxString::npos) << html;
    EXPECT_EQ(Db().BufferCount(), records);
}
