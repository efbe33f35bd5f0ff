/*
 * Expands report templates against a small recipe database and compares the output character by
 * character. The fixture builds schemas, one recipe with linked records and two lists, then feeds
 * template text through an input stream and collects the result from an output stream. The type of
 * the output stream decides escaping, number format and table layout, while the template's own
 * text passes through unchanged. List tokens become tables laid out by the columns registered in
 * the database, and expanding them can reorder the list itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/core/xml/KStream.h"
#include "support/FakeResources.h"
#include "support/RecordingErrorSink.h"
#include "support/ScopedNumberState.h"
#include "support/TestSandbox.h"

namespace {

// The tables and link fields that report templates know by id.
enum TableId : int { kRecipe = 7372, kStyle = 7428, kMash = 7434, kHop = 7403, kMashStep = 7432 };
enum LinkId : int { kStyleLink = 7185, kMashLink = 7184 };

// Only the first value is set and the rest count up, so inserting a field shifts the ids after it.
// The ranges of the record types are kept apart: 101 to 110 here, and 201, 301, 401 to 403 and 501
// below.
enum RecipeField : int {
    kName = 101,
    kBatchSize,
    kBoilSize,
    kDone,
    kFiltered,
    kKind,
    kNotes,
    kHops,
    kSteps,
    kSignature,
};
enum ItemField : int { kStyleName = 201, kMashName = 301, kHopName = 401, kHopAmount, kHopAlpha, kStepName = 501 };

// Writes past the escaping on purpose, so that the <hr> arrives as markup. The expected output is
// "<hr>Pale Ale".
void WriteSignature(KStream& out, KData& record, int) { out.WriteRaw("<hr>" + record.GetText(kName)); }

// The field's ordinary computed value. Its text must not turn up in any expansion, because the
// report callback takes over there.
void SignatureText(KData&, wxString& text) { text = "shown only outside reports"; }

// A recipe that links a style and a mash (which links a style of its own)
// and holds a list of hops and a list of mash steps.
struct ReportFixture {
    // Builds from the inside out: AddLink needs a pointer to the target schema, so style comes
    // before mash and both before recipe. Lists name their item table by id instead. The record is
    // created once the recipe schema is complete, and the column layouts are registered last.
    ReportFixture() {
        auto* style = new KSchema(&db, kStyle, "Style");
        style->AddText(kStyleName, "name", 30);

        auto* mash = new KSchema(&db, kMash, "Mash");
        mash->AddText(kMashName, "name", 30);
        mash->AddLink(kStyleLink, style, 0);

        auto* hop = new KSchema(&db, kHop, "Hop");
        hop->AddText(kHopName, "name", 30);
        hop->AddDouble(kHopAmount, "amount", 0, 0);
        // Amounts are stored and shown in ounces with two decimals, so 2.25 prints as "2.25 oz".
        hop->SetFixedUnits(kHopAmount, UNITCAT_WEIGHT, UNIT_OZ, UNIT_OZ, 2);
        hop->AddDouble(kHopAlpha, "alpha", 0, 0);

        auto* step = new KSchema(&db, kMashStep, "MashStep");
        step->AddText(kStepName, "name", 30);

        auto* recipe = new KSchema(&db, kRecipe, "Recipe");
        recipe->AddText(kName, "name", 40);
        // Batch size and boil size hold the same 88 ounces and are both shown in pounds, 88 / 16 =
        // 5.50. Only this one has KF_UNITS, so it alone prints the unit name in a template.
        recipe->AddDouble(kBatchSize, "batch_size", KF_UNITS, 0);
        recipe->SetFixedUnits(kBatchSize, UNITCAT_WEIGHT, UNIT_OZ, UNIT_LB, 2);
        recipe->AddDouble(kBoilSize, "boil_size", 0, 0);
        recipe->SetFixedUnits(kBoilSize, UNITCAT_WEIGHT, UNIT_OZ, UNIT_LB, 2);
        recipe->AddInt(kDone, "done", 0, KF_BOOL);
        recipe->AddInt(kFiltered, "filtered", 0, KF_BOOL);
        recipe->SetBoolTexts(kFiltered, "yes", "no");
        wxArrayString kinds;
        kinds.Add("All Grain");
        kinds.Add("Extract");
        recipe->AddChoice(kKind, "kind", kinds, 0);
        // The alternate texts match the choices by position: the stored index 1 is "Extract" in
        // ordinary output and "EXTRACT" in XML.
        recipe->AddDisplayChoice(kKind, "ALL_GRAIN");
        recipe->AddDisplayChoice(kKind, "EXTRACT");
        recipe->AddMemo(kNotes, "notes");
        recipe->AddList(kHops, "hops", kHop);
        recipe->AddList(kSteps, "steps", kMashStep);
        recipe->AddComputedText(kSignature, "signature", SignatureText, 0);
        recipe->SetReportCallback(kSignature, WriteSignature);
        recipe->AddLink(kStyleLink, style, 0);
        recipe->AddLink(kMashLink, mash, 0);

        record = KData(&db, recipe);
        record.SetText(kName, "Pale Ale");
        record.SetDouble(kBatchSize, 88);
        record.SetDouble(kBoilSize, 88);
        record.SetInt(kDone, 1);
        record.SetInt(kFiltered, 1);
        record.SetInt(kKind, 1);
        // A new record already has its linked records, so the link field holds a usable id and the
        // name can be set through a temporary KData.
        KData(&db, record.GetInt(kStyleLink)).SetText(kStyleName, "Bitter");
        KData mashRecord(&db, record.GetInt(kMashLink));
        mashRecord.SetText(kMashName, "Single Infusion");
        // The mash has a style record of its own. Its different name lets a test see whether a
        // path of two links ends at the mash's style or stops at the recipe's.
        KData(&db, mashRecord.GetInt(kStyleLink)).SetText(kStyleName, "Mash Style");

        hopColumns.AddColumn(kHopName, 10);
        hopColumns.AddColumn(kHopAmount, 10);
        hopColumns.AddColumn(kHopAlpha, 1);
        // These widths replace the ones AddColumn would give. Their uneven sizes test the sharing
        // of space, down to a column of width 2 that must still be readable.
        hopColumns.SetWidth(0, 100);
        hopColumns.SetWidth(1, 50);
        hopColumns.SetWidth(2, 2);
        hopColumns.SetAlignment(1, VListColumns::kAlignRight);
        db.SetColumns(kHop, &hopColumns);
        stepColumns.AddColumn(kStepName, 10);
        db.SetColumns(kMashStep, &stepColumns);
    }

    // Adds a hop to the database and puts its id in the recipe's list. The KData object is just a
    // handle, so the record remains when it goes out of scope. The amount is in ounces, the stored
    // unit of the field.
    void AddHop(const wxString& name, double amount, double alpha) {
        KData hop(&db, db.FindSchema(kHop));
        hop.SetText(kHopName, name);
        hop.SetDouble(kHopAmount, amount);
        hop.SetDouble(kHopAlpha, alpha);
        List(kHops).AddItem(hop.GetId());
    }

    void AddStep(const wxString& name) {
        KData step(&db, db.FindSchema(kMashStep));
        step.SetText(kStepName, name);
        List(kSteps).AddItem(step.GetId());
    }

    // A list field holds the id of a list record. The returned handle works on that record in the
    // database, so adding an item through a temporary is kept.
    KData List(int listField) { return KData(&db, record.GetInt(listField)); }

    // Joins the names in stored order, which lets a test see whether an expansion has sorted the
    // list.
    wxString ItemNames(int listField, int nameField) {
        wxString names;
        const KData list = List(listField);
        for (int i = 0; i < list.GetItemCount(); ++i)
            names << KData(list.GetDb(), list.GetItem(i)).GetText(nameField) << ";";
        return names;
    }

    wxString Expand(const wxString& text, int type = KS_HTML, bool withTables = true) const {
        return ExpandWith(record, text, type, withTables);
    }

    // Static, so that it can also run on a record that isn't the fixture's, such as an invalid
    // one. The template is always opened as plain text, and only the output stream gets the type,
    // which alone decides escaping and format. Expansion must report success even when tokens stay
    // unresolved.
    static wxString ExpandWith(const KData& record, const wxString& text, int type, bool withTables) {
        KStream in;
        in.OpenString(KS_READ, KS_TEXT, text);
        KStream out;
        out.OpenString(KS_WRITE, type);
        EXPECT_TRUE(record.ExpandTemplate(in, out, withTables));
        return out.GetString();
    }

    ScopedNumberState numbers;
    // The names given to the link fields are the words a template uses before the dot, as in
    // "$style.name". The label and column names become the caption and headings of tables.
    FakeResources resources{{
        {{kStyleLink, K_RES_NAME}, "style"},
        {{kMashLink, K_RES_NAME}, "mash"},
        {{kHops, K_RES_LABEL}, "Hops & Co"},
        {{kHopName, K_RES_COLUMN_NAME}, "Hop"},
        {{kHopAmount, K_RES_COLUMN_NAME}, "Amount"},
        {{kHopAlpha, K_RES_COLUMN_NAME}, "Alpha"},
        {{kStepName, K_RES_COLUMN_NAME}, "Step"},
    }};
    KDb db;
    VListColumns hopColumns;
    VListColumns stepColumns;
    // Members are destroyed in reverse order, so the record goes before the database it points to.
    // It starts empty, as no schema exists until the constructor body runs.
    KData record;
};

}  // namespace

// A token runs over letters, underscores and dots, and the character that ends it is kept. An
// unknown plain name is written back in lower case. A dotted one disappears if its first word
// leads nowhere, which is why "$batch_size." gives nothing, but is written back if the link works
// and only the last field is unknown.
TEST(ReportTemplate, TokensExpandToFieldValuesLinkedRecordsOrThemselves) {
    ReportFixture f;
    struct Case {
        const char* templateText;
        const char* expected;
    };
    const Case cases[] = {
        {"$version<", "1<"},
        {"$VERSION ", "1 "},
        {"Size: $batch_size,", "Size: 5.50 lb,"},  // the field's units flag adds the units
        {"$Batch_Size,", "5.50 lb,"},
        {"($boil_size)", "(5.50)"},
        {"Batch: $batch_size.", "Batch: "},  // "batch_size." is a dotted token of no link word
        {"$name$boil_size", "Pale Ale5.50"},
        {"to $name", "to Pale Ale"},
        {"$kind", "Extract"},
        {"$done $filtered", "TRUE YES"},
        {"[$nosuchfield]", "[$nosuchfield]"},
        {"$NoSuchField", "$nosuchfield"},
        {"$style.name/", "Bitter/"},
        {"$STYLE.Name", "Bitter"},
        {"$mash.style.name ", "Mash Style "},
        {"$style.version", "1"},
        {"$style.nosuch", "$style.nosuch"},
        {"$foo.name!", "!"},
        {"$fermentation.name", ""},  // a link word whose field the record lacks
        {"$style", "$style"},        // a link is no value
        {"$.name", "$.name"},
        {"$signature!", "<hr>Pale Ale!"},  // the report callback writes what it likes
        {"$$", "$$"},
        {"$ 5", "$ 5"},
        {"US$$name", "US$Pale Ale"},
        {"a$", "a$"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.Expand(c.templateText), c.expected) << c.templateText;

    // Both flags print in capitals. kDone has no texts of its own and falls back to TRUE and
    // FALSE, while kFiltered uses its "yes" and "no".
    f.record.SetInt(kDone, 0);
    f.record.SetInt(kFiltered, 0);
    EXPECT_EQ(f.Expand("$done $filtered"), "FALSE NO");
    // A link of 0 means that nothing is linked, and the token expands to nothing without a report.
    // This differs from an id whose record is gone.
    f.record.SetInt(kStyleLink, 0);
    EXPECT_EQ(f.Expand("[$style.name]"), "[]") << "no style linked";
}

// Field text is escaped for HTML and XML, and the tags of the template around it are not. A line
// feed in a memo becomes <br> in HTML only. Plain text output gets the characters as they are.
TEST(ReportTemplate, RecordTextIsEscapedForTheOutputType) {
    ReportFixture f;
    f.record.SetText(kName, "<script>alert('x')</script> & \"Co\"");
    f.record.SetText(kNotes, "one\ntwo");
    const wxString escaped = "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;Co&quot;";
    EXPECT_EQ(f.Expand("<h1>$name</h1>"), "<h1>" + escaped + "</h1>");
    EXPECT_EQ(f.Expand("<NAME>$name</NAME>", KS_XML), "<NAME>" + escaped + "</NAME>");
    EXPECT_EQ(f.Expand("$notes"), "one<br>two");
    EXPECT_EQ(f.Expand("$notes", KS_XML), "one\ntwo");
    EXPECT_EQ(f.Expand("$name", KS_TEXT), "<script>alert('x')</script> & \"Co\"") << "plain text is not markup";

    KData(&f.db, f.record.GetInt(kStyleLink)).SetText(kStyleName, "A<b>");
    EXPECT_EQ(f.Expand("$style.name"), "A&lt;b&gt;") << "linked records too";
}

// XML is read by programs, so a number is written with seven decimals, and a choice uses its
// alternate text. A field that prints its units keeps the readable form, "5.50 lb".
TEST(ReportTemplate, XmlOutputUsesTheAlternateChoicesAndExchangeNumbers) {
    ReportFixture f;
    EXPECT_EQ(f.Expand("<TYPE>$kind</TYPE><BOIL>$boil_size</BOIL>", KS_XML),
              "<TYPE>EXTRACT</TYPE><BOIL>5.5000000</BOIL>");
    EXPECT_EQ(f.Expand("$batch_size", KS_XML), "5.50 lb");
}

TEST(ReportTemplate, TemplateTextPassesThroughUnchanged) {
    ReportFixture f;
    EXPECT_EQ(f.Expand("\xe2\x82\xac $name"), "\xe2\x82\xac Pale Ale") << "characters of a string template";

    // A file template is copied byte by byte, also in a token that is written back.
    const std::string bytes =
        "Gr\xc3\xb6\xc3\x9f"
        "e: $gr\xc3\xb6\xc3\x9f"
        "e caf\xc3\xa9 $name\n";
    const wxString inPath = TestSandboxDir() + "template.htm";
    const wxString outPath = TestSandboxDir() + "report.htm";
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before the template is opened from it. Binary mode keeps the line feed a single byte on
    // every platform.
    std::ofstream(inPath.ToStdString(), std::ios::binary) << bytes;
    KStream in;
    ASSERT_TRUE(in.Open(inPath, KS_READ, KS_HTML));
    KStream out;
    ASSERT_TRUE(out.Open(outPath, KS_WRITE, KS_HTML));
    EXPECT_TRUE(f.record.ExpandTemplate(in, out, true));
    // The report must be closed before it is read back, or bytes still buffered in the stream
    // would be absent from the comparison.
    ASSERT_TRUE(out.Close());
    std::ifstream written(outPath.ToStdString(), std::ios::binary);
    const std::string result{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    EXPECT_EQ(result,
              "Gr\xc3\xb6\xc3\x9f"
              "e: $gr\xc3\xb6\xc3\x9f"
              "e caf\xc3\xa9 Pale Ale\n");
}

// With tables switched off, a list token is removed together with the character that ends it, so
// "A$hops\nB" leaves no empty line. A "$" is the exception, since it starts the next token and has
// to be read again. With tables on but no column layout, only the token itself disappears.
TEST(ReportTemplate, ListTokensWriteTablesOnlyWhenWantedAndWhenTheyHaveALayout) {
    ReportFixture f;
    f.AddHop("Saaz", 1, 3.5);
    EXPECT_EQ(f.Expand("A$hops\nB", KS_HTML, false), "AB") << "the token goes with its terminator";
    EXPECT_EQ(f.Expand("A$hops", KS_HTML, false), "A");
    EXPECT_EQ(f.Expand("A$hops$name", KS_HTML, false), "APale Ale") << "a following token still expands";

    f.db.SetColumns(kHop, nullptr);
    EXPECT_EQ(f.Expand("A$hops\nB"), "A\nB") << "no layout, no table; the terminator stays";
    EXPECT_EQ(f.Expand("A$hops\nB", KS_TEXT), "A\nB");
}

// The second hop comes out first because the table is sorted by name when no other column is
// chosen, and "<" sorts before "S". The caption and the cells are both escaped. The last line feed
// belongs to the template and follows the one after </table>.
TEST(ReportTemplate, HtmlTableSharesTheWidthInPercentAndEscapesEveryText) {
    ReportFixture f;
    f.AddHop("Saaz", 1, 3.5);
    f.AddHop("<Cascade>", 2.25, 5.5);
    EXPECT_EQ(f.Expand("$hops\n"),
              "<table class=\"ZymoraTable\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">\n"
              "<caption>Hops &amp; Co</caption>\n"
              "<thead>\n"
              "<tr>\n"
              "<th width=\"64%\" align=\"left\"><b>\nHop</b></th>\n"
              "<th width=\"32%\" align=\"right\"><b>\nAmount</b></th>\n"
              "<th width=\"2%\" align=\"left\"><b>\nAlpha</b></th>\n"
              "</tr>\n"
              "</thead>\n"
              "<tr>\n"
              "<td align=\"left\">\n&lt;Cascade&gt;</td>\n"
              "<td align=\"right\">\n2.25 oz</td>\n"
              "<td align=\"left\">\n5.50</td>\n"
              "</tr>\n"
              "<tr>\n"
              "<td align=\"left\">\nSaaz</td>\n"
              "<td align=\"right\">\n1.00 oz</td>\n"
              "<td align=\"left\">\n3.50</td>\n"
              "</tr>\n"
              "</table>\n"
              "\n");
}

// Width 100 gives 100 / 8 = 12, plus 5 is 17 characters; 50 gives 11, and 2 gives 0 + 5 = 5. One
// blank follows each cell. The long hop name is cut at 17, "Hallertauer Mitte", and the
// right-aligned amount is padded in front instead.
TEST(ReportTemplate, TextTableColumnsAreWidthOverEightPlusFiveCharacters) {
    ReportFixture f;
    f.AddHop("Hallertauer Mittelfrueh", 1, 3.5);
    const wxString expected =
        "Hop               "
        "     Amount "
        "Alpha "
        "\n"
        "Hallertauer Mitte "
        "    1.00 oz "
        "3.50  "
        "\n"
        "\n--";
    EXPECT_EQ(f.Expand("$hops\n--", KS_TEXT), expected);
}

TEST(ReportTemplate, TablesSortByTheLayoutExceptMashSteps) {
    ReportFixture f;
    f.AddHop("Saaz", 1, 3.5);
    f.AddHop("Cascade", 1, 5.5);
    f.AddHop("Tettnang", 1, 4.5);
    f.AddStep("Sparge");
    f.AddStep("Mash In");

    KStream out;
    out.OpenString(KS_WRITE, KS_TEXT);
    KData hops = f.List(kHops);
    // Called directly with sorting off, the table writer must leave the list as the hops were
    // added. The layout alone doesn't cause a sort.
    KData::WriteReportTable(out, hops, wxString(), f.hopColumns, false);
    EXPECT_EQ(f.ItemNames(kHops, kHopName), "Saaz;Cascade;Tettnang;") << "no sort asked";

    // Expanding a template does sort, and it reorders the stored list, not a copy. Mash steps are
    // spared because their order is the order of work: sorted by name, "Mash In" would come before
    // "Sparge".
    f.Expand("$hops $steps");
    EXPECT_EQ(f.ItemNames(kHops, kHopName), "Cascade;Saaz;Tettnang;") << "the list keeps the sorted order";
    EXPECT_EQ(f.ItemNames(kSteps, kStepName), "Sparge;Mash In;");

    // The argument is a column index, not a field id: column 2 is alpha, with 3.5, 4.5 and 5.5 for
    // Saaz, Tettnang and Cascade.
    f.hopColumns.SetSortColumn(2);
    f.Expand("$hops");
    EXPECT_EQ(f.ItemNames(kHops, kHopName), "Saaz;Tettnang;Cascade;") << "by alpha";

    VListColumns descending;
    // A negative field id as the sort field asks for descending order, so the names run from T to
    // C.
    descending.AddColumn(kHopName, 10, -kHopName);
    f.db.SetColumns(kHop, &descending);
    // Each row is one cell of 15 characters, the blank after it and a line feed. The heading row
    // comes first and takes no part in the sort.
    wxString expected;
    for (const char* cell : {"Hop", "Tettnang", "Saaz", "Cascade"})
        expected << wxString::Format("%-15s \n", cell);
    EXPECT_EQ(f.Expand("$hops", KS_TEXT), expected);
}

// Bad streams are refused, whereas bad records are not: expansion then goes on and writes back the
// tokens it can't resolve. Both are reported, and the running count shows that each problem is
// reported exactly once.
TEST(ReportTemplate, StreamsInTheWrongModeAndInvalidRecordsAreReported) {
    ReportFixture f;
    ExpectReports reports;
    KStream writeOnly;
    writeOnly.OpenString(KS_WRITE, KS_HTML);
    KStream in;
    in.OpenString(KS_READ, KS_TEXT, "$name");
    KStream readOnly;
    readOnly.OpenString(KS_READ, KS_HTML, "");
    KStream closed;
    // Four ways to get it wrong: an input that only writes, an output that only reads, and a
    // closed stream on either side. Each call must fail with one report of its own.
    EXPECT_FALSE(f.record.ExpandTemplate(writeOnly, writeOnly, true));
    EXPECT_FALSE(f.record.ExpandTemplate(in, readOnly, true));
    EXPECT_FALSE(f.record.ExpandTemplate(in, closed, true));
    EXPECT_FALSE(f.record.ExpandTemplate(closed, writeOnly, true));
    EXPECT_EQ(reports.Asserts(), 4);
    // The streams are checked before anything is written, so the refused calls leave no partial
    // output.
    EXPECT_TRUE(writeOnly.GetString().empty());

    // $version needs no record and still expands to 1, while $name has nowhere to look and stays.
    // The whole template gives a single report.
    EXPECT_EQ(ReportFixture::ExpandWith(KData(), "$version $name", KS_HTML, true), "1 $name");
    EXPECT_EQ(reports.Asserts(), 5) << "an invalid record";

    // An id that isn't 0 but has no record is treated as an error: the token is written back and a
    // report is made, unlike the silent empty result for a link of 0.
    f.record.SetInt(kStyleLink, 999999);
    EXPECT_EQ(f.Expand("$style.name"), "$style.name") << "a link to a record that is gone";
    EXPECT_EQ(reports.Asserts(), 6);
}
