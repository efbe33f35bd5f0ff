/*
 * Expands small templates against a recipe and checks the text produced together with the calls
 * made on the document. The fixture puts a recording document into the database; list and export
 * tokens reach it, and its marks in the output show where each call wrote. Each expansion also
 * compares the number of records in the pool before and after. The type of the output stream
 * decides the form of a token: an export in XML, escaped text in HTML, or the plain value.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/document/VDocument.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/records/ZYStyle.h"
#include "support/RecipeFixture.h"

// The recipe's list-like report tokens as the template expander meets them:
// what reaches the document's list and export writers, what is written in
// their place, and that no temporary list outlives its token.
namespace {

// Records what the writers hand to the document and leaves a mark in the stream.
class RecordingDocument : public VDocument {
public:
    struct ListCall {
        int captionId;
        int itemTable;
        std::vector<std::string> names;
    };
    std::vector<ListCall> lists;
    std::vector<int> exports;

    // The list may be gone once its token is expanded, so the type and the names are copied here
    // and no handle is kept.
    void WriteListToStream(KStream& out, int captionId, KData& list) override {
        ListCall call{captionId, list.GetInt(K_LIST_TYPE), {}};
        for (int i = 0; i < list.GetItemCount(); ++i)
            call.names.push_back(KData(list.GetDb(), list.GetItem(i)).GetText(COL_ING_NAME).ToStdString());
        lists.push_back(call);
        out.WriteRaw("[list]");
    }
    bool ExportBeerXml(const KData& item, KStream& out, bool writeDeclaration) override {
        // An exported profile lands in the middle of the surrounding text, where an XML
        // declaration would not be allowed.
        EXPECT_FALSE(writeDeclaration);
        exports.push_back(item.GetTableId());
        out.WriteRaw("[export]");
        return true;
    }
};

// Owns the recording document and connects it to the database for the length of a test.
class RecipeReport : public RecipeFiguresFixture {
protected:
    RecipeReport() { db.document = &document; }
    // The database belongs to the base fixture and outlives the document, so the pointer is
    // cleared before the document goes.
    ~RecipeReport() override { db.document = nullptr; }

    // The template expanded into a stream of the type; the record pool must
    // come out of it as large as it went in.
    wxString Expand(const KData& recipe, const wxString& text, int type) {
        // Counted before the expansion, so records the test itself made are not taken for
        // leftovers.
        const size_t records = db.BufferCount();
        KStream in;
        in.OpenString(KS_READ, KS_TEXT, text);
        KStream out;
        out.OpenString(KS_WRITE, type);
        recipe.ExpandTemplate(in, out, true);
        EXPECT_EQ(db.BufferCount(), records) << text << " left records behind";
        return out.GetString();
    }

    // Only the type changes; the mash and its step stay in place, so an empty result comes from
    // the type and not from missing data.
    KData BuildExtract() {
        KData recipe = BuildR1();
        recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
        return recipe;
    }

    RecordingDocument document;
};

TEST_F(RecipeReport, IngredientTokensWriteTheirSubListUnderTheirOwnCaption) {
    KData recipe = BuildR1();
    const struct {
        const char* token;
        int captionId;
        int xmlItemTable;
        std::vector<std::string> names;
    } cases[] = {
        {"$hops", RECIPE_REPORT_HOPS, TABLE_HOPS, {kR1Hop}},
        {"$fermentables", RECIPE_REPORT_FERMENTABLES, TABLE_GRAIN, {kR1Pale, kR1Crystal}},
        {"$yeasts", RECIPE_REPORT_YEASTS, TABLE_YEAST, {kR1Yeast}},
    };
    for (const auto& c : cases) {
        for (int type : {KS_XML, KS_HTML}) {
            // The recorder adds to what it has, so each pass starts empty in order to find exactly
            // one call.
            document.lists.clear();
            // The brackets are template text and pass through as they are, which also shows that
            // the list is written at the place of its token.
            EXPECT_EQ(Expand(recipe, wxString("<") + c.token + ">", type), "<[list]>") << c.token;
            ASSERT_EQ(document.lists.size(), 1u) << c.token;
            EXPECT_EQ(document.lists[0].captionId, c.captionId);
            // In XML the sub-list is typed by its own records, such as hops; in HTML it is a list
            // of general ingredients.
            EXPECT_EQ(document.lists[0].itemTable, type == KS_XML ? c.xmlItemTable : int(TABLE_INGREDIENTS));
            EXPECT_EQ(document.lists[0].names, c.names) << c.token;
        }
    }
}

TEST_F(RecipeReport, EmptyListsAndAMissingDocumentWriteNothing) {
    KData recipe = NewR1Base();
    AddR1Pale(recipe);
    // The recipe holds one grain and nothing else, so each of these tokens finds an empty sub-list
    // and must not call the document at all.
    for (const char* token : {"$hops", "$miscs", "$waters", "$yeasts", "$first_wort_hops"})
        EXPECT_EQ(Expand(recipe, token, KS_HTML), "") << token;
    EXPECT_TRUE(document.lists.empty());

    // Reports of a database without a document: nothing, and no list left over.
    db.document = nullptr;
    // A full recipe, so the empty output is due to the absent document and not to empty lists. The
    // count in Expand still applies here: a list built before the document is found missing has to
    // be removed.
    KData r1 = BuildR1();
    for (const char* token : {"$hops", "$mash_steps", "$boil_ingredients", "$style"})
        EXPECT_EQ(Expand(r1, token, KS_XML), "") << token;
}

TEST_F(RecipeReport, MashStepsOnlyOfAMashedRecipe) {
    EXPECT_EQ(Expand(BuildExtract(), "$mash_steps", KS_HTML), "");
    EXPECT_TRUE(document.lists.empty());

    // The same recipe as an all-grain one, to show that the token does write when there is a mash.
    EXPECT_EQ(Expand(BuildR1(), "$mash_steps", KS_HTML), "[list]");
    ASSERT_EQ(document.lists.size(), 1u);
    EXPECT_EQ(document.lists[0].captionId, RECIPE_REPORT_MASH_STEPS);
    EXPECT_EQ(document.lists[0].itemTable, TABLE_MASH_STEP);
    EXPECT_EQ(document.lists[0].names.size(), 1u);
}

TEST_F(RecipeReport, LinkedProfilesExportInXmlAndShowTheirNameElsewhere) {
    KData recipe = BuildR1();
    Linked(recipe, RECIPE_STYLE).SetText(STYLE_NAME, "Bock <script>x</script>");

    EXPECT_EQ(Expand(recipe, "$style $equipment $mash", KS_XML), "[export] [export] [export]");
    // The exports follow the order of the tokens in the template.
    EXPECT_EQ(document.exports, (std::vector<int>{TABLE_STYLE, TABLE_EQUIPMENT, TABLE_MASH}));

    // The name is data, so its markup is escaped in HTML, while the template's own paragraph tags
    // are kept. Plain text below needs no escaping and shows the name unchanged.
    EXPECT_EQ(Expand(recipe, "<p>$style</p>", KS_HTML), "<p>Bock &lt;script&gt;x&lt;/script&gt;</p>");
    EXPECT_EQ(Expand(recipe, "$style", KS_TEXT), "Bock <script>x</script>");
    EXPECT_EQ(Expand(recipe, "$mash", KS_TEXT), recipe.GetText(RECIPE_MASH_NAME));
}

TEST_F(RecipeReport, TheSwatchIsATableInTheColourInHtmlAndTheColourElsewhere) {
    KData recipe = BuildR1();
    // Background and font have the same colour, so the word does not show and the cell appears as
    // a plain patch.
    EXPECT_EQ(Expand(recipe, "$color_swatch", KS_HTML),
              "<TABLE><TD BGCOLOR=\"#BF813A\"><FONT COLOR=\"#BF813A\"> Color </FONT></TD></TABLE>");
    wxString color;
    recipe.FormatField(RECIPE_EST_COLOR, color, 0);
    // Without this, two empty strings would compare equal and the next check would prove nothing.
    ASSERT_FALSE(color.empty());
    EXPECT_EQ(Expand(recipe, "$color_swatch", KS_TEXT), color);
    // The picture goes by the colour rounded to a whole number, here 10.
    EXPECT_EQ(Expand(recipe, "$glass", KS_TEXT), VPaths::ResourcesFolder() + "SRM10.png");
}

// Each added hop belongs to one stage only: the dry hop is listed at bottling, and the first wort
// hop stays out of the boil list although it has 60 minutes like a boil hop.
TEST_F(RecipeReport, StageTokensWriteTheItemsOfTheirStage) {
    KData recipe = BuildR1();
    AddHop(recipe, "Citra", 12, 2, HOPUSE_DRY_HOP, 0);
    AddHop(recipe, "Hallertau", 4, 1, HOPUSE_FIRST_WORT, 60);
    const struct {
        const char* token;
        int captionId;
        std::vector<std::string> names;
    } cases[] = {
        {"$bottling_ingredients", RECIPE_STAGE_BOTTLING, {"Citra"}},
        {"$first_wort_hops", RECIPE_STAGE_FIRST_WORT_HOPS, {"Hallertau"}},
        {"$mash_ingredients", RECIPE_STAGE_MASH, {kR1Pale, kR1Crystal}},
        {"$boil_ingredients", RECIPE_STAGE_BOIL, {kR1Hop}},
    };
    for (const auto& c : cases) {
        document.lists.clear();
        EXPECT_EQ(Expand(recipe, c.token, KS_HTML), "[list]") << c.token;
        ASSERT_EQ(document.lists.size(), 1u) << c.token;
        EXPECT_EQ(document.lists[0].captionId, c.captionId);
        EXPECT_EQ(document.lists[0].names, c.names) << c.token;
    }

    KData extract = BuildExtract();
    // The hop is really there, so the empty result shows that an extract recipe has no first wort
    // stage.
    AddHop(extract, "Hallertau", 4, 1, HOPUSE_FIRST_WORT, 60);
    // Drops the list recorded by the last row above, which would otherwise fail the final check.
    document.lists.clear();
    EXPECT_EQ(Expand(extract, "$first_wort_hops", KS_HTML), "");
    EXPECT_TRUE(document.lists.empty());
}

}  // namespace
