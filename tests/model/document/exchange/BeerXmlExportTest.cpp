/*
 * Sends records through the BeerXML exporter and checks both the text it produces and what the
 * importer makes of that text. Round-trip tests build a list, write it to a sandbox file, read it
 * into a second list and compare the two, taking the fields to compare from the export template
 * itself. Other tests provoke refusals and failed writes, then look at the reported error and at
 * the target file. Some tests place a template in the second report folder and remove it at their
 * end.
 */
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/regex.h>

#include "VLib/core/data/KField.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/VNumberConventions.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYViewLists.h"
#include "Zymora2/document/exchange/ZYBeerXmlWrite.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYStyle.h"
#include "Zymora2/records/ZYYeast.h"
#include "support/DocumentExchangeFixture.h"
#include "support/PricedRecipe.h"
#include "support/RecipeBuilder.h"
#include "support/RecordChecks.h"
#include "support/RecordingErrorSink.h"
#include "support/ScopedNumberState.h"

namespace {

constexpr int64_t kMidnight = 1577836800;  // 2020-01-01 00:00 UTC

// The tables that the table round trip runs through. Mash steps appear here as a list of their
// own, and are also tested inside a mash.
const int kBeerXmlTables[] = {TABLE_HOPS,  TABLE_GRAIN,     TABLE_YEAST, TABLE_MISC,   TABLE_WATER,
                              TABLE_STYLE, TABLE_MASH_STEP, TABLE_MASH,  TABLE_RECIPE, TABLE_EQUIPMENT};

// Opened in binary mode so that the bytes arrive with no newline translation or decoding, which
// the encoding and untouched-file checks depend on. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const wxString& path) {
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts occurrences that do not overlap, because the search resumes behind each hit: "aa" is
// found twice in "aaaa". The part must not be empty, or the search would stay at the same
// position.
size_t CountOf(const wxString& text, const wxString& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + part.length()))
        ++count;
    return count;
}

}  // namespace

class BeerXmlExport : public DocumentExchangeFixture {
protected:
    // Makes a list with the given number of new records, left as NewItem creates them; tests set
    // only the fields they care about.
    KData ListOf(int tableId, int count) {
        KData list = NewOwningList(tableId);
        for (int i = 0; i < count; ++i)
            list.AddItem(NewItem(tableId).GetId());
        return list;
    }

    // Exports the list into a file of the sandbox and imports that file into
    // a new list, which the caller deletes; a failure is reported here.
    KData ExportAndImportBack(const KData& list, const wxString& fileName) {
        // The checks here are EXPECTs, so a failed export or import still returns a list. Callers
        // therefore assert its item count before they take a record from it.
        const wxString path = TestSandboxDir() + fileName;
        EXPECT_TRUE(document.BeerXml().ExportFile(list, path));
        KImportReport report;
        bool ok = false;
        KData back = Import(path, report, ok);
        EXPECT_TRUE(ok) << report.GetText();
        return back;
    }

    // The stored fields an export template carries: every element holding a
    // token but the texts for people (DISPLAY_ elements and every value
    // written with its units label) and the format's VERSION; an alias stands
    // for the field it shares its bytes with.
    std::vector<const KField*> CarriedFields(const KSchema& schema) {
        // The template is found by the schema's name in the resources folder. Reading it here
        // means that an element added to a template is compared from then on, with no field list
        // to maintain.
        const wxString path = VPaths::WithSeparator(VPaths::ResourcesFolder()) + schema.GetName() + ".xml";
        wxString text = wxString::FromUTF8(ReadBytes(path));
        EXPECT_FALSE(text.empty()) << path;
        // Matches an element whose whole content is one token: "<NAME>$name</NAME>" gives the tag
        // NAME and the token name. An element that mixes a token with other text or a second token
        // does not match and is passed over.
        wxRegEx element("<([A-Z_]+)>\\$([a-z_]+)</");
        std::vector<const KField*> fields;
        while (element.Matches(text)) {
            const wxString tag = element.GetMatch(text, 1);
            const wxString token = element.GetMatch(text, 2);
            size_t start = 0;
            size_t length = 0;
            // The match positions refer to the text as it was searched, so tag and token are taken
            // before it is cut. The cut has to come before the checks that continue, or the loop
            // would find the same element forever.
            element.GetMatch(&start, &length, 0);
            text = text.Mid(start + length);
            const KField* field = schema.FindFieldByName(token);
            // Tested before the null check, so a token in one of these elements may lack a field
            // without failing the test.
            if (token == "version" || tag.StartsWith("DISPLAY_"))
                continue;
            // An unknown token is recorded as a failure but does not end the loop, so one run
            // names all the tokens that have no field.
            if (!field) {
                ADD_FAILURE() << schema.GetName() << ": no field " << token;
                continue;
            }
            // Asked of the field the template names, before an alias is resolved: it is that
            // field's own flag that says whether the text carries a units label.
            if (field->Has(KF_UNITS))
                continue;
            // From here on the source field stands in for the alias, so the system-or-derived test
            // below also judges the source. A source named both directly and through an alias is
            // listed twice, which only repeats its comparison.
            if (field->Has(KF_ALIAS))
                field = &schema.FindField(field->aliasSourceId);
            if (!field->IsSystemOrDerived())
                fields.push_back(field);
        }
        return fields;
    }

    // Compares two records of one table, field by field. The list comes from the sent record's
    // schema, and the trace names the field in any failure.
    void ExpectCarriedFieldsEqual(const KData& sent, const KData& back) {
        for (const KField* field : CarriedFields(*sent.GetSchema())) {
            SCOPED_TRACE(std::string(field->name.utf8_str()));
            if (field->type == KT_DOUBLE) {
                const double want = sent.GetDouble(field->id);
                // The tolerance is relative, leaving room for the digits lost in decimal text: a
                // sent 2 may come back up to 0.0002 off, while a sent 0 must come back as exactly
                // 0.
                EXPECT_NEAR(back.GetDouble(field->id), want, std::fabs(want) * 1e-4);
            } else {
                // Other types are compared as the text they have in XML, the form in which they
                // travelled.
                EXPECT_EQ(FieldText(back, field->id, KFMT_XML), FieldText(sent, field->id, KFMT_XML));
            }
        }
    }
};

TEST_F(BeerXmlExport, ThreeHopsAreWrittenInTheirGroupWithNumericReferences) {
    KData hops = ListOf(TABLE_HOPS, 3);
    // The two UTF-8 bytes are the single character U+00E9, decimal 233, and the ampersand is 38.
    // Both are expected as decimal references, one per character and not one per byte.
    Item(hops, 0).SetText(HOP_NAME, wxString::FromUTF8("\xC3\xA9&"));
    const wxString out = ExportToString(hops, true);
    EXPECT_TRUE(out.StartsWith(wxString(kBeerXmlDeclaration) + "<HOPS>\n")) << out;
    EXPECT_TRUE(out.EndsWith("</HOP>\n</HOPS>\n")) << out;
    EXPECT_EQ(CountOf(out, "<HOP>"), 3u);
    EXPECT_EQ(CountOf(out, "</HOP>"), 3u);
    EXPECT_NE(out.find("<NAME>&#233;&#38;</NAME>"), wxString::npos) << out;
}

// Saving a brewer's file back keeps the encoding it was written in; a new
// file is ISO-8859-1. Either way the names read back the same.
TEST_F(BeerXmlExport, AFileWrittenOverKeepsItsEncoding) {
    struct Case {
        const char* before;  // the file's first bytes; none: no file yet
        const char* declaration;
    };
    // The second case declares no encoding, which in XML without a byte order mark means UTF-8, so
    // its successor must say UTF-8 outright.
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HOPS></HOPS>\n", kBeerXmlUtf8Declaration},
        {"<?xml version=\"1.0\"?>\n<HOPS><HOP><NAME>Mittelfr\xC3\xBCh</NAME></HOP></HOPS>\n", kBeerXmlUtf8Declaration},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<HOPS></HOPS>\n", kBeerXmlDeclaration},
        {nullptr, kBeerXmlDeclaration},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "no file");
        const wxString path = TestSandboxDir() + "kept-encoding.xml";
        // The cases share one path. Without this removal the last case would find the file
        // exported by the case before it instead of none.
        wxRemoveFile(path);
        if (c.before)
            WriteSandboxFile("kept-encoding.xml", c.before);
        KData hops = ListOf(TABLE_HOPS, 1);
        Item(hops, 0).SetText(HOP_NAME, wxString::FromUTF8("Mittelfr\xC3\xBCh"));
        ASSERT_TRUE(document.BeerXml().ExportFile(hops, path));
        const std::string bytes = ReadBytes(path);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: 0 when the bytes begin with the declaration, npos otherwise.
        EXPECT_EQ(bytes.rfind(c.declaration, 0), 0u) << bytes.substr(0, 60);
        KImportReport report;
        bool ok = false;
        KData back = Import(path, report, ok);
        ASSERT_TRUE(ok) << report.GetText();
        EXPECT_EQ(Item(back, 0).GetText(HOP_NAME), wxString::FromUTF8("Mittelfr\xC3\xBCh"));
        back.Delete();
    }
}

TEST_F(BeerXmlExport, EveryTableComesBackThroughAFileWithEveryFieldItCarries) {
    for (const int table : kBeerXmlTables) {
        SCOPED_TRACE(table);
        KData list = ListOf(table, 1);
        KData sent = Item(list, 0);
        FillEveryStoredField(sent, kMidnight);
        // A mash keeps its steps in a separate list and refers to it by id, so filling the mash
        // gives it no steps. The assertion confirms that the id still leads to a list after the
        // fill.
        if (table == TABLE_MASH) {
            KData steps(&Db(), sent.GetInt(MASH_STEPS));
            ASSERT_TRUE(steps.IsList());
            for (int i = 0; i < 2; ++i) {
                KData step = NewItem(TABLE_MASH_STEP);
                FillEveryStoredField(step, kMidnight);
                steps.AddItem(step.GetId());
            }
        }
        KData back = ExportAndImportBack(list, "round-trip.xml");
        ASSERT_EQ(back.GetItemCount(), 1);
        // The importer has to work out the table from the file, as it is given only the path and
        // the report.
        EXPECT_EQ(back.GetInt(K_LIST_TYPE), table);
        ExpectCarriedFieldsEqual(sent, Item(back, 0));
        if (table == TABLE_MASH) {
            const KData sentSteps(&Db(), sent.GetInt(MASH_STEPS));
            const KData backSteps(&Db(), Item(back, 0).GetInt(MASH_STEPS));
            ASSERT_EQ(backSteps.GetItemCount(), 2);
            // Steps are paired by position, so this also requires that they come back in the order
            // they were added.
            for (int i = 0; i < 2; ++i)
                ExpectCarriedFieldsEqual(Item(sentSteps, i), Item(backSteps, i));
        }
        back.Delete();
        list.Delete();
    }
}

TEST_F(BeerXmlExport, ARecipeComesBackWithItsCountsAndSmallAmounts) {
    // A count, a weight and a volume measure. Each must come back in its own unit, not as an equal
    // amount in another one.
    const struct {
        const char* name;
        double amount;
        int amountUnit;
    } miscs[] = {{"Whirlfloc", 2, MISCUNIT_ITEMS}, {"Zinc", 1.4, MISCUNIT_MG}, {"Gypsum", 2, MISCUNIT_TSP}};
    KData recipes = ListOf(TABLE_RECIPE, 1);
    KData ingredients(&Db(), Item(recipes, 0).GetInt(RECIPE_INGREDIENTS));
    for (const auto& m : miscs) {
        KData misc = NewItem(TABLE_MISC);
        misc.SetText(MISC_NAME, m.name);
        misc.SetDouble(MISC_AMOUNT, m.amount);
        misc.SetInt(MISC_AMOUNT_UNIT, m.amountUnit);
        ingredients.AddItem(misc.GetId());
    }
    KData yeast = NewItem(TABLE_YEAST);
    yeast.SetDouble(YEAST_PACKAGE_COUNT, 2);
    ingredients.AddItem(yeast.GetId());
    KData back = ExportAndImportBack(recipes, "counts.xml");
    ASSERT_EQ(back.GetItemCount(), 1);
    const KData backIngredients(&Db(), Item(back, 0).GetInt(RECIPE_INGREDIENTS));
    // The three miscs and the yeast.
    ASSERT_EQ(backIngredients.GetItemCount(), 4);
    int miscsBack = 0;
    for (int i = 0; i < backIngredients.GetItemCount(); ++i) {
        const KData item = Item(backIngredients, i);
        if (item.GetTableId() == TABLE_YEAST) {
            EXPECT_DOUBLE_EQ(item.GetDouble(YEAST_PACKAGE_COUNT), 2);
            continue;
        }
        // Records are matched by name, so their order does not matter here. A misc whose name was
        // lost would match nothing and pass unnoticed in this loop, which is why the matches are
        // counted and checked afterwards.
        for (const auto& m : miscs)
            if (item.GetText(MISC_NAME) == m.name) {
                SCOPED_TRACE(m.name);
                ++miscsBack;
                EXPECT_EQ(item.GetInt(MISC_AMOUNT_UNIT), m.amountUnit);
                EXPECT_NEAR(item.GetDouble(MISC_AMOUNT), m.amount, m.amount * 1e-4);
            }
    }
    EXPECT_EQ(miscsBack, 3);
    back.Delete();
    recipes.Delete();
}

// Yeasts go out as what their packages hold (dry yeast weighed, the rest
// measured) and come back as packages; prices travel beside the standard
// elements; a style without a letter writes no STYLE_LETTER.
TEST_F(BeerXmlExport, ARecipeComesBackWithEveryAmountPackageAndCost) {
    KData recipes = NewOwningList(TABLE_RECIPE);
    const KData sent = BuildPricedRecipe(Db());
    recipes.AddItem(sent.GetId());
    const wxString out = ExportToString(recipes, true);
    // BeerXML weighs in kilograms: 2 packages of 11.5 g are 23 g, written as 0.0230000. The flag
    // on the next line tells a reader that the amount is a weight.
    EXPECT_NE(out.find("<AMOUNT>0.0230000</AMOUNT>\n  <AMOUNT_IS_WEIGHT>TRUE</AMOUNT_IS_WEIGHT>"), wxString::npos)
        << "two 11.5 g packages of dry yeast: " << out;
    // BeerXML measures volume in litres, so this package holds 125 ml. With the flag FALSE the
    // same element is read as a volume.
    EXPECT_NE(out.find("<AMOUNT>0.1250000</AMOUNT>\n  <AMOUNT_IS_WEIGHT>FALSE</AMOUNT_IS_WEIGHT>"), wxString::npos)
        << "a liquid package: " << out;
    EXPECT_EQ(out.find("STYLE_LETTER"), wxString::npos) << out;
    const size_t yeasts = out.find("<YEASTS>");
    ASSERT_NE(yeasts, wxString::npos) << out;
    // The search is limited to the text between the YEASTS tags, because a zero amount elsewhere
    // in the recipe is not what this check is about.
    EXPECT_EQ(out.Mid(yeasts, out.find("</YEASTS>") - yeasts).find("<AMOUNT>0.0000000</AMOUNT>"), wxString::npos)
        << "no yeast without an amount: " << out;

    KData back = ExportAndImportBack(recipes, "priced.xml");
    ASSERT_EQ(back.GetItemCount(), 1);
    const std::vector<wxString> lines = PricedItemLines(sent);
    EXPECT_EQ(PricedItemLines(Item(back, 0)), lines);
    wxString all;
    for (const wxString& line : lines)
        all << line << "\n";
    // The comparison above would also hold if both sides were wrong in the same way. This fixed
    // line ties the result to known figures: 9 lb for $16.20, which is $1.80 a pound.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Pale Malt | 9.00 lb | $16.20"), lines.end())
        << "the priced pale malt as the brewer sees it in:\n"
        << all;

    // A letter that is one goes out and comes back.
    KData(&Db(), sent.GetInt(RECIPE_STYLE)).SetInt(STYLE_LETTER, 2);
    const wxString lettered = ExportToString(recipes, true);
    // Letters are stored as numbers and written as characters: 2 becomes B, and the import has to
    // turn B back into 2.
    EXPECT_NE(lettered.find("<STYLE_LETTER>B</STYLE_LETTER>"), wxString::npos) << lettered;
    KData backLettered = ExportAndImportBack(recipes, "lettered.xml");
    ASSERT_EQ(backLettered.GetItemCount(), 1);
    EXPECT_EQ(KData(&Db(), Item(backLettered, 0).GetInt(RECIPE_STYLE)).GetInt(STYLE_LETTER), 2);
    backLettered.Delete();
    back.Delete();
    recipes.Delete();
}

TEST_F(BeerXmlExport, ARecordAloneIsItsElementAndImportsAsAFileOfOneRecord) {
    KData hop = NewItem(TABLE_HOPS);
    hop.SetText(HOP_NAME, "Alone");
    const wxString out = ExportToString(hop, true);
    // The record's element follows the declaration directly; the group element belongs to lists
    // only.
    EXPECT_TRUE(out.StartsWith(wxString(kBeerXmlDeclaration) + "<HOP>")) << out;
    EXPECT_EQ(out.find("<HOPS>"), wxString::npos);
}

TEST_F(BeerXmlExport, ATemplateOfTheDataFolderIsUsedWhenTheResourcesHaveNone) {
    ASSERT_EQ(document.m_report_folders.size(), 2u);
    const wxString reports = document.m_report_folders[1];
    // The resources folder ships Hops.xml; a copy in Reports/ is not used.
    std::ofstream(wxString(reports + "Hops.xml").fn_str()) << "<MINE>$name</MINE>\n";
    // The unnamed stream is destroyed at the end of the statement, which closes the file, so the
    // template is complete on disk before the exports below read it.
    std::ofstream(wxString(reports + "Notes.xml").fn_str()) << "<NOTE>$name</NOTE>\n";
    KData hop = NewItem(TABLE_HOPS);
    hop.SetText(HOP_NAME, "Saaz");
    EXPECT_TRUE(ExportToString(hop, false).StartsWith("<HOP>\n  <NAME>Saaz</NAME>"));
    KData note = NewItem(TABLE_NOTES);
    note.SetText(document.m_db.FindSchema(TABLE_NOTES)->FindFieldByName("name")->id, "Brew day");
    // With the second argument false the output has no declaration, so it is just the template
    // with its token replaced.
    EXPECT_EQ(ExportToString(note, false), "<NOTE>Brew day</NOTE>\n");
    // A Notes.xml left behind would give notes a template in any test that uses the same folder
    // and expects none.
    wxRemoveFile(reports + "Hops.xml");
    wxRemoveFile(reports + "Notes.xml");
}

TEST_F(BeerXmlExport, WhatCannotBeExportedIsRefusedBeforeAnythingIsWritten) {
    const wxString target = TestSandboxDir() + "refused.xml";
    // The target exists beforehand with known content, so the test can tell a refusal that came
    // before opening the file from one that had already emptied it.
    WriteSandboxFile("refused.xml", "keep me");
    struct Case {
        const char* what;
        KData item;
        const char* message;
    };
    KData emptyHops = NewOwningList(TABLE_HOPS);
    KData shopping = ListOf(TABLE_SHOP, 1);  // no BeerXML group (and no template)
    KData notes = ListOf(TABLE_NOTES, 1);
    const Case cases[] = {
        {"empty list", emptyHops, "There are no records to export."},
        {"no template", shopping,
         "The export template for this kind of record could not be found or opened. Nothing was written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case, so the single error expected below belongs to that case
        // alone.
        ExpectReports reports;
        EXPECT_FALSE(document.BeerXml().ExportFile(c.item, target));
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_NE(reports.ErrorTexts()[0].find(c.message), wxString::npos) << reports.ErrorTexts()[0];
        EXPECT_EQ(ReadBytes(target), "keep me");
    }
    // A template of its own does not make a list of notes BeerXML.
    const wxString reportsFolder = document.m_report_folders[1];
    std::ofstream(wxString(reportsFolder + "Notes.xml").fn_str()) << "<NOTE>$name</NOTE>\n";
    {
        ExpectReports reports;
        // The question itself reports the reason when the answer is no; no export has to be
        // attempted.
        EXPECT_FALSE(document.BeerXml().CanExport(notes));
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_NE(reports.ErrorTexts()[0].find("cannot be exported as BeerXML"), wxString::npos);
    }
    wxRemoveFile(reportsFolder + "Notes.xml");
}

TEST_F(BeerXmlExport, FoldersAreWalkedForTheirRecipesAndNeverWrittenAsRecords) {
    // Lager at the top; Pale in "Ales", Stout in "Ales/Dark".
    KData recipes = NewOwningList(TABLE_RECIPE);
    const auto addRecipe = [&](KData& list, const char* name) {
        KData recipe = NewItem(TABLE_RECIPE);
        recipe.SetText(RECIPE_NAME, name);
        list.AddItem(recipe.GetId());
    };
    // The folder is created before Lager is added and so comes first in the top list. Likewise
    // Pale enters "Ales" ahead of "Dark". A walk in list order that enters each folder as it meets
    // it gives Pale, Stout, Lager.
    KData ales(&Db(), NewRecipeFolder(&Db(), "Ales", recipes.GetId()));
    addRecipe(ales, "Pale");
    KData dark(&Db(), NewRecipeFolder(&Db(), "Dark", ales.GetId()));
    addRecipe(dark, "Stout");
    addRecipe(recipes, "Lager");

    const wxString out = ExportToString(recipes, true);
    EXPECT_EQ(CountOf(out, "<RECIPE>"), 3u) << out;
    // A dollar sign would mean that a token was left unfilled, or that a folder had been put
    // through the template.
    EXPECT_EQ(out.find('$'), wxString::npos) << out;
    const size_t pale = out.find("<NAME>Pale</NAME>");
    const size_t stout = out.find("<NAME>Stout</NAME>");
    const size_t lager = out.find("<NAME>Lager</NAME>");
    // These assertions guard the comparisons below: npos is the largest size_t, so a missing Lager
    // would otherwise count as coming after Stout.
    ASSERT_NE(pale, wxString::npos);
    ASSERT_NE(stout, wxString::npos);
    ASSERT_NE(lager, wxString::npos);
    EXPECT_LT(pale, stout);
    EXPECT_LT(stout, lager);

    KData back = ExportAndImportBack(recipes, "folders.xml");
    // The recipes come back as one flat list in the order they were written; the folders do not
    // travel with them.
    EXPECT_EQ(ItemTitles(back), (std::vector<wxString>{"Pale", "Stout", "Lager"}));
    back.Delete();
    recipes.Delete();
}

TEST_F(BeerXmlExport, ARecipeComesBackWithEveryFigureAsItIsShown) {
    RecipeBuilder builder(Db());
    KData recipes = NewOwningList(TABLE_RECIPE);
    KData recipe = builder.BuildR1();
    // 7.594 gal before the boil shows as 7.59 gal; so must its copy.
    for (KData owner : {recipe, builder.Linked(recipe, RECIPE_EQUIPMENT)})
        owner.SetDouble(owner.GetTableId() == TABLE_RECIPE ? static_cast<int>(RECIPE_BOIL_SIZE) : EQUIP_BOIL_SIZE,
                        7.594 * 128);
    // Volumes are held in US fluid ounces, 128 to the gallon, so 5.25 gal is stored as 672.
    recipe.SetDouble(RECIPE_BATCH_SIZE, 5.25 * 128);
    recipes.AddItem(recipe.GetId());
    KData back = ExportAndImportBack(recipes, "figures.xml");
    ASSERT_EQ(back.GetItemCount(), 1);
    const KData copy = Item(back, 0);
    // Compared as displayed text with units, so a difference too small to show is accepted and one
    // that changes a shown digit is not.
    for (const int field : {RECIPE_BATCH_SIZE, RECIPE_BOIL_SIZE, RECIPE_BOIL_TIME, RECIPE_EFFICIENCY, RECIPE_EST_OG,
                            RECIPE_EST_FG, RECIPE_EST_COLOR, RECIPE_IBU, RECIPE_EST_ABV}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(FieldText(copy, field, KFMT_UNITS), FieldText(recipe, field, KFMT_UNITS));
    }
    back.Delete();
    recipes.Delete();
}

TEST_F(BeerXmlExport, ATokenNoFieldAnswersStopsTheExportAndWritesNothing) {
    const wxString reports = document.m_report_folders[1];
    // The first token can be filled and the second cannot, so the failure comes when part of the
    // record's text could already have been produced.
    std::ofstream(wxString(reports + "Notes.xml").fn_str()) << "<NOTE><NAME>$name</NAME><X>$no_such_field</X></NOTE>\n";
    KData note = NewItem(TABLE_NOTES);
    note.SetText(document.m_db.FindSchema(TABLE_NOTES)->FindFieldByName("name")->id, "Brew day");
    const wxString target = WriteSandboxFile("unfilled.xml", "keep me");
    {
        ExpectReports reports;
        EXPECT_FALSE(document.BeerXml().ExportFile(note, target));
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_NE(reports.ErrorTexts()[0].find("\"Brew day\" cannot be exported as BeerXML"), wxString::npos)
            << reports.ErrorTexts()[0];
        EXPECT_NE(reports.ErrorTexts()[0].find("$no_such_field"), wxString::npos) << reports.ErrorTexts()[0];
    }
    // The old content can survive only if the unknown token is noticed before the target is opened
    // for writing.
    EXPECT_EQ(ReadBytes(target), "keep me");
    wxRemoveFile(reports + "Notes.xml");
}

TEST_F(BeerXmlExport, AFailedWriteLeavesTheTargetAsItWas) {
    KData hops = ListOf(TABLE_HOPS, 1);
    // The parent folder does not exist, so the record is exportable and it is the creation of the
    // file that fails.
    const wxString target = TestSandboxDir() + "no-such-folder/hops.xml";
    ExpectReports reports;
    EXPECT_FALSE(document.BeerXml().ExportFile(hops, target));
    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_NE(reports.ErrorTexts()[0].find("The export file could not be created."), wxString::npos);
    EXPECT_FALSE(wxFileExists(target));
}

TEST_F(BeerXmlExport, SubListsGoToXmlAsBeerXmlAndToTextAsATableInStepOrder) {
    KData mash = NewItem(TABLE_MASH);
    KData steps(&Db(), mash.GetInt(MASH_STEPS));
    ASSERT_TRUE(steps.IsList());
    const KField* stepName = Db().FindSchema(TABLE_MASH_STEP)->FindFieldByName("name");
    // The names are in reverse alphabetical order on purpose: output sorted by name would put Acid
    // first and fail the order checks below.
    for (const char* name : {"Rest", "Acid"}) {
        KData step = NewItem(TABLE_MASH_STEP);
        step.SetText(stepName->id, name);
        steps.AddItem(step.GetId());
    }
    KStream xml;
    xml.OpenString(KS_WRITE, KS_XML);
    document.WriteListToStream(xml, 0, steps);
    const wxString written = xml.GetString();
    EXPECT_TRUE(written.StartsWith("<MASH_STEPS>\n<MASH_STEP>")) << written;
    EXPECT_LT(written.find("Rest"), written.find("Acid"));

    KStream text;
    text.OpenString(KS_WRITE, KS_TEXT);
    document.WriteListToStream(text, MASH_STEPS, steps);
    const wxString table = text.GetString();
    EXPECT_NE(table.find("Rest"), wxString::npos) << table;
    EXPECT_LT(table.find("Rest"), table.find("Acid"));  // mash steps keep their order

    // An empty list writes nothing at all, not even an empty pair of group tags.
    KData none = NewOwningList(TABLE_HOPS);
    KStream empty;
    empty.OpenString(KS_WRITE, KS_XML);
    document.WriteListToStream(empty, 0, none);
    EXPECT_TRUE(empty.GetString().empty());
}

// The style's ranges are texts for people, but a file's: points whatever the
// user's decimal mark and the C library's locale.
TEST_F(BeerXmlExport, AStylesRangesAreWrittenWithPoints) {
    ScopedNumberState numbers;
    // With a comma as the user's mark, any number formatted for the user would show up in the
    // export as a comma.
    VSetDecimalPoint(',');
    KData recipes = ListOf(TABLE_RECIPE, 1);
    const KData recipe = Item(recipes, 0);
    KData style(&Db(), recipe.GetInt(RECIPE_STYLE));
    ASSERT_TRUE(style.IsValid());
    // The values include ones that need padding, so the number of decimals is checked too: 1.040
    // keeps three, 25 becomes 25.0 and 6 becomes 6.00.
    const std::pair<int, double> ranges[] = {{STYLE_OG_MIN, 1.040}, {STYLE_OG_MAX, 1.050}, {STYLE_IBU_MIN, 25},
                                             {STYLE_IBU_MAX, 45},   {STYLE_ABV_MIN, 4.8},  {STYLE_ABV_MAX, 6}};
    for (const auto& [field, value] : ranges)
        style.SetDouble(field, value);
    const wxString out = ExportToString(recipe, false);
    for (const char* element : {"<OG_RANGE>1.040-1.050 SG</OG_RANGE>", "<IBU_RANGE>25.0-45.0 </IBU_RANGE>",
                                "<ABV_RANGE>4.80-6.00 %</ABV_RANGE>"})
        EXPECT_NE(out.find(element), wxString::npos) << element << " in\n" << out;
    // Covers the whole recipe and not just the three ranges, since no other text in this output
    // contains a comma either.
    EXPECT_EQ(out.find(','), wxString::npos) << out;
    wxString shown;
    // The counter-check: the same field formatted for the user does show commas, which proves that
    // the setting was in force while the export wrote points.
    style.FormatField(STYLE_IBU_RANGE, shown, 0);
    EXPECT_EQ(shown, "25,0-45,0 ") << "the user's own texts keep the user's mark";
    recipes.Delete();
}
