/*
 * Checks how upper-case XML tags find their fields when a stream is marked as foreign, and what
 * changes when it is not. BeerTables builds the hop, style and recipe schemas in its own KDb; a
 * test then makes a list or record, reads text into it and looks at the values. HopTags and
 * MarkImported hang on the hop schema and run during the read. The tags HopTags saw go to one
 * static log, which the BeerTables constructor empties, so a test builds its tables before it
 * reads.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VException.h"
#include "VLib/core/xml/KImportReport.h"
#include "VLib/core/xml/KStream.h"
#include "support/FakeResources.h"
#include "support/RecordingErrorSink.h"

// BeerXML-like tables: upper-case foreign tags reach lower-case fields through
// extra names, a tag handler, tag links and the lower-cased tag.
namespace {

constexpr int kHop = 9500;
constexpr int kRecipe = 9600;
constexpr int kStyle = 9700;
enum : int {
    HopName = 9501,
    HopAlpha = 9502,
    HopUse = 9503,
    HopNotes = 9504,
    HopHarvested = 9505,
    RecipeName = 9601,
    RecipeStyle = 9602,
    RecipeHops = 9603,
    StyleName = 9701,
};

// HopTags is a free function with no object to write to, so its log is static and outlives a
// single test.
std::vector<wxString>& HandledTags() {
    static std::vector<wxString> tags;
    return tags;
}

// Sees every element of a hop: renames NAME, takes USE itself.
bool HopTags(KData& hop, wxString& tag, const wxString& value) {
    // Logged before the renaming below, so the log keeps the file's spelling, NAME and not name.
    HandledTags().push_back(tag);
    if (tag == "NAME")
        tag = "name";
    // False hands the tag, renamed or not, on to the ordinary field lookup; true says the value is
    // already stored.
    if (tag != "USE")
        return false;
    // "Dry Hop" is choice 1 in the list BeerTables sets up; other text falls to 0, "Boil".
    hop.SetInt(HopUse, value == "Dry Hop" ? 1 : 0);
    return true;
}

void MarkImported(KData& hop) { hop.SetText(HopNotes, "imported"); }

struct BeerTables {
    BeerTables() : names({{{RecipeStyle, K_RES_NAME}, "style_profile"}}) {
        HandledTags().clear();
        auto* hop = new KSchema(&db, kHop, "HOP");
        hop->AddText(HopName, "name", 50);
        hop->AddDouble(HopAlpha, "alpha", 0, 0.0);
        // ALPHA gets an extra name, while NAME and USE get none and depend on HopTags.
        hop->AddFieldName("ALPHA", HopAlpha);
        wxArrayString uses;
        uses.Add("Boil");
        uses.Add("Dry Hop");
        hop->AddChoice(HopUse, "use", uses, 0);
        hop->AddMemo(HopNotes, "notes");
        hop->AddDate(HopHarvested, "harvested", 0, 0);
        hop->AddFieldName("HARVESTED", HopHarvested);
        hop->tagHandler = HopTags;
        hop->afterLoad = MarkImported;

        // Built before the recipe schema, whose AddLink needs this pointer.
        auto* style = new KSchema(&db, kStyle, "STYLE");
        style->AddText(StyleName, "name", 50);
        style->AddFieldName("NAME", StyleName);

        auto* recipe = new KSchema(&db, kRecipe, "RECIPE");
        recipe->AddText(RecipeName, "name", 50);
        recipe->AddFieldName("NAME", RecipeName);
        recipe->AddLink(RecipeStyle, style, 0);
        // The field's resource name is style_profile, which STYLE does not match even in lower
        // case, so the tag link has to connect the two.
        recipe->AddTagLink(RecipeStyle, "style");
        recipe->AddList(RecipeHops, "hops", kHop);
    }

    // Reads the first element of the text into the list, as the BeerXML import does.
    void Read(KData& list, const wxString& xml, bool foreign = true) {
        KStream stream;
        stream.OpenString(KS_READ, KS_XML, xml);
        stream.SetForeignXml(foreign);
        wxString tag, text;
        int attributeMode = 0;
        // ReadXML goes on from behind the start tag, so that tag is taken here first; in kHopsFile
        // this passes the declaration and a comment to reach HOPS. A failed ASSERT leaves only
        // this function, so the tests check the item count themselves.
        ASSERT_EQ(stream.ReadToken(tag, text, attributeMode), KTOKEN_START_TAG);
        ASSERT_TRUE(list.ReadXML(stream, tag));
    }

    KData NewList(int itemTable) { return KData(&db, db.CreateTable(itemTable, itemTable, "Import", true, 16)); }
    KData Item(const KData& list, int index) { return KData(&db, list.GetItem(index)); }

    FakeResources names;
    KDb db;
};

// Mixes what a reader must put up with: a blank inside a start tag, comments before and between
// elements, mixed line ends, and VERSION and FORM, which have no field.
const char* const kHopsFile =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
    "<!-- exported by another brewing program -->\r\n"
    "<HOPS>\r\n"
    "\t<HOP>\r\n"
    "\t\t<NAME >Cascade</NAME>\r\n"
    "\t\t<VERSION>1</VERSION>\r\n"
    "\t\t<ALPHA>5.5</ALPHA>\r\n"
    "\t\t<USE>Dry Hop</USE>\r\n"
    "\t\t<FORM>Pellet</FORM>\r\n"
    "\t\t<!-- a comment between elements -->\r\n"
    "\t</HOP>\r\n"
    "  <HOP><NAME>Saaz</NAME><ALPHA>3.5</ALPHA>\n  </HOP>\r\n"
    "</HOPS>\r\n";

}  // namespace

TEST(XmlForeign, TagsReachFieldsThroughHandlerAndExtraNames) {
    BeerTables beer;
    KData list = beer.NewList(kHop);
    beer.Read(list, kHopsFile);
    ASSERT_EQ(list.GetItemCount(), 2);

    KData cascade = beer.Item(list, 0);
    EXPECT_EQ(cascade.GetText(HopName), "Cascade");
    EXPECT_DOUBLE_EQ(cascade.GetDouble(HopAlpha), 5.5);
    EXPECT_EQ(cascade.GetInt(HopUse), 1);
    EXPECT_EQ(cascade.GetText(HopNotes), "imported");
    KData saaz = beer.Item(list, 1);
    EXPECT_EQ(saaz.GetText(HopName), "Saaz");
    EXPECT_DOUBLE_EQ(saaz.GetDouble(HopAlpha), 3.5);
    // Saaz has no USE element, so the handler never sets the field and the default 0 stays.
    EXPECT_EQ(saaz.GetInt(HopUse), 0);
    // Five tags of Cascade, then two of Saaz. VERSION and FORM are logged though they have no
    // field; HOP and HOPS are not, being no elements inside a hop.
    EXPECT_EQ(HandledTags(), (std::vector<wxString>{"NAME", "VERSION", "ALPHA", "USE", "FORM", "NAME", "ALPHA"}));
}

TEST(XmlForeign, TagLinksAndLowerCasedNamesFillLinkedRecords) {
    BeerTables beer;
    KData list = beer.NewList(kRecipe);
    beer.Read(list,
              "<RECIPES><RECIPE><NAME>Dry Stout</NAME>"
              "<STYLE><NAME>Irish Stout</NAME><CATEGORY>Stout</CATEGORY></STYLE>"
              "<HOPS><HOP><NAME>Fuggles</NAME></HOP><HOP><NAME>Goldings</NAME></HOP></HOPS>"
              "</RECIPE></RECIPES>");
    ASSERT_EQ(list.GetItemCount(), 1);
    KData recipe = beer.Item(list, 0);
    EXPECT_EQ(recipe.GetText(RecipeName), "Dry Stout");
    EXPECT_EQ(KData(&beer.db, recipe.GetInt(RecipeStyle)).GetText(StyleName), "Irish Stout");
    KData hops(&beer.db, recipe.GetInt(RecipeHops));
    ASSERT_EQ(hops.GetItemCount(), 2);
    EXPECT_EQ(beer.Item(hops, 1).GetText(HopName), "Goldings");
    // The hop schema's afterLoad also runs for hops nested in a recipe.
    EXPECT_EQ(beer.Item(hops, 1).GetText(HopNotes), "imported");
}

TEST(XmlForeign, NativeModeLeavesForeignMappingAlone) {
    BeerTables beer;
    KData hop(&beer.db, beer.db.FindSchema(kHop));
    KStream stream;
    // SetForeignXml is not called, and the text starts inside the record, behind its start tag.
    stream.OpenString(KS_READ, KS_XML, "<NAME>Cascade</NAME><ALPHA>5.5</ALPHA><USE>Dry Hop</USE></HOP>");
    ASSERT_TRUE(hop.ReadXML(stream, ""));
    EXPECT_TRUE(HandledTags().empty());
    // Without the handler NAME stays upper-case, and field names are matched by case.
    EXPECT_EQ(hop.GetText(HopName), "");
    EXPECT_DOUBLE_EQ(hop.GetDouble(HopAlpha), 5.5) << "extra names serve native files too";
    EXPECT_EQ(hop.GetInt(HopUse), 0);
}

TEST(XmlForeign, UnknownElementInAForeignListIsSkippedWholeAndReported) {
    BeerTables beer;
    KData list = beer.NewList(kHop);
    KStream stream;
    stream.OpenString(KS_READ, KS_XML,
                      "<HOP><NAME>Cascade</NAME></HOP><MISC><NAME>Salt</NAME><HOP/></MISC>"
                      "<HOP><NAME>Saaz</NAME></HOP></HOPS>");
    stream.SetForeignXml(true);
    KImportReport report;
    // The stream is never given the report, so the scope has to be in place before the read.
    const KImportReport::Scope scope(report);
    ASSERT_TRUE(list.ReadXML(stream, "HOPS"));
    // The NAME and HOP inside MISC must not turn into a name or a third item.
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(beer.Item(list, 0).GetText(HopName), "Cascade");
    EXPECT_EQ(beer.Item(list, 1).GetText(HopName), "Saaz");
    EXPECT_EQ(report.GetText(), "the element MISC was skipped.");
}

TEST(XmlForeign, AnUnknownElementThatNeverEndsIsDamage) {
    BeerTables beer;
    KData list = beer.NewList(kHop);
    KStream stream;
    stream.OpenString(KS_READ, KS_XML, "<HOP><NAME>Cascade</NAME></HOP><MISC><NAME>Salt</NAME>");
    stream.SetForeignXml(true);
    EXPECT_THROW(list.ReadXML(stream, "HOPS"), VException);
    // ReadXML throws but leaves the hop that was already complete in the list.
    EXPECT_EQ(list.GetItemCount(), 1);
}

TEST(XmlForeign, FreeFormDatesAreReadInTheDisplayFormsOrPassedOver) {
    BeerTables beer;
    // With this setting 12/04/13 reads day first, as 12 April 2013.
    beer.db.dateFormat = 2;
    KData list = beer.NewList(kHop);
    beer.Read(list,
              "<HOPS><HOP><NAME>Fresh</NAME><HARVESTED>12/04/13</HARVESTED></HOP>"
              "<HOP><NAME>Old</NAME><HARVESTED>2011-09-01</HARVESTED><HARVESTED>last autumn</HARVESTED></HOP>"
              "</HOPS>");
    ASSERT_EQ(list.GetItemCount(), 2);
    wxString date;
    beer.Item(list, 0).FormatField(HopHarvested, date, KFMT_XML);
    EXPECT_EQ(date, "2013-04-12");
    beer.Item(list, 1).FormatField(HopHarvested, date, KFMT_XML);
    EXPECT_EQ(date, "2011-09-01") << "a text that is no date leaves the date as it was";
}
