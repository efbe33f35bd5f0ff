/*
 * Checks the templates shipped in the resources folder by expanding each of them with a record
 * whose stored fields are all filled. The fixture lists the templates, builds such a record for a
 * template's schema and expands it into a string, and the tests look in that string for tokens
 * left over, broken XML or a missing doctype. Records are made in the fixture's database, and each
 * test deletes the one it built before going on to the next. Other tests export the same records
 * without a template, look for the colour images, and check that expanding a report leaves its
 * record unchanged.
 */
#include <vector>

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/regex.h>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYReportFormats.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYMash.h"
#include "support/DocumentExchangeFixture.h"
#include "support/RecordChecks.h"

namespace {

constexpr int64_t kMidnight = 1577836800;  // 2020-01-01 00:00 UTC

// A small check of XML as a strict reader takes it: elements nest and close,
// names are names, "<" and "&" appear only as markup and references.
testing::AssertionResult IsWellFormedXml(const wxString& xml) {
    // The names of the elements still open, innermost last. For "<A><B></B></A>" it grows to A, B
    // and shrinks to nothing again, and a closing tag must match the last name.
    std::vector<wxString> open;
    size_t at = 0;
    if (xml.StartsWith("<?xml"))
        at = xml.find("?>") + 2;
    // Set once the stack runs empty after a closing tag. From then on only white space may follow,
    // so an opening tag there is reported as a second root.
    bool rootDone = false;
    while (at < xml.length()) {
        const wxUniChar character = xml[at];
        if (character == '&') {
            // A "&" with no ";" after it leaves the reference empty, which the pattern can't
            // match, so a bare ampersand fails just as an unknown name does.
            const size_t end = xml.find(';', at);
            const wxString reference = end == wxString::npos ? wxString() : xml.Mid(at, end - at + 1);
            if (!wxRegEx("^&(#[0-9]+|#x[0-9A-Fa-f]+|amp|lt|gt|quot|apos);$").Matches(reference))
                return testing::AssertionFailure() << "bad reference at " << at;
            at = end + 1;
            continue;
        }
        if (character != '<') {
            if (open.empty() && character != ' ' && character != '\n' && character != '\t' && character != '\r')
                return testing::AssertionFailure() << "text outside the root at " << at;
            ++at;
            continue;
        }
        const size_t end = xml.find('>', at);
        if (end == wxString::npos)
            return testing::AssertionFailure() << "unclosed tag at " << at;
        wxString tag = xml.Mid(at + 1, end - at - 1);
        at = end + 1;
        const bool closing = tag.StartsWith("/");
        if (closing)
            tag.Remove(0, 1);
        // The pattern takes a bare name only, so this check is narrower than XML itself: "<A/>"
        // leaves "A/" and "<A b='1'>" leaves a space, and both are refused. Templates that used
        // attributes, comments or empty-element tags would need this widened.
        if (!wxRegEx("^[A-Za-z_][A-Za-z0-9_.-]*$").Matches(tag))
            return testing::AssertionFailure() << "bad tag <" << tag << ">";
        if (closing) {
            if (open.empty() || open.back() != tag)
                return testing::AssertionFailure() << "</" << tag << "> closes nothing open";
            open.pop_back();
            rootDone = open.empty();
        } else {
            if (rootDone)
                return testing::AssertionFailure() << "a second root <" << tag << ">";
            open.push_back(tag);
        }
    }
    if (!open.empty())
        return testing::AssertionFailure() << "<" << open.back() << "> never closes";
    return testing::AssertionSuccess();
}

// One template to expand. The type is that of the output stream, not the report type the store
// returns, so AllTemplates translates between the two.
struct Template {
    wxString file;
    wxString schema;
    int type;  // KS_HTML, KS_TEXT or KS_XML
};

}  // namespace

class ShippedTemplates : public DocumentExchangeFixture {
protected:
    // Every report format registered, and every BeerXML export template.
    std::vector<Template> AllTemplates() {
        std::vector<Template> templates;
        // The fixture's store stands in for the program's, which this process has none of.
        KOpts* store = &options.Store();
        // Registration has to come before the names are asked for, since the loop below reads them
        // back from this same store.
        RegisterReportTemplates(store);
        for (const char* schema : {"Notes", "Hops", "Grain", "Misc", "Yeast", "Water", "Style", "Equipment", "Mash",
                                   "Recipe", "Carbonation", "Age", "Shop"}) {
            wxArrayString names;
            store->GetReportNames(schema, names);
            for (size_t n = 0; n < names.size(); ++n) {
                int type = 0;
                const wxString file = store->GetReportFile(schema, static_cast<int>(n), type);
                // The folder is dropped because Expand puts the resources folder in front itself.
                // A report type other than K_REPORT_HTML is treated as plain text.
                templates.push_back({wxFileNameFromPath(file), schema, type == K_REPORT_HTML ? KS_HTML : KS_TEXT});
            }
        }
        for (const char* schema :
             {"Hops", "Grain", "Yeast", "Misc", "Water", "Style", "MashStep", "Mash", "Recipe", "Equipment"})
            templates.push_back({wxString(schema) + ".xml", schema, KS_XML});
        return templates;
    }

    // A record of the table with every stored field filled; a mash has steps
    // and a recipe ingredients of every kind.
    KData FullRecord(const wxString& schemaName) {
        // The record stays in the database after this returns, so the caller has to delete it.
        const int table = Db().FindSchemaByName(schemaName)->GetTableId();
        KData record = NewItem(table);
        FillEveryStoredField(record, kMidnight);
        // The steps field holds the id of a list record, so a KData made over that id is enough to
        // add to the list. Two steps make a template's loop over them run more than once.
        if (table == TABLE_MASH)
            for (int i = 0; i < 2; ++i)
                KData(&Db(), record.GetInt(MASH_STEPS)).AddItem(Filled(TABLE_MASH_STEP).GetId());
        if (table == TABLE_RECIPE)
            for (const int kind : {TABLE_GRAIN, TABLE_HOPS, TABLE_MISC, TABLE_YEAST, TABLE_WATER})
                KData(&Db(), record.GetInt(RECIPE_INGREDIENTS)).AddItem(Filled(kind).GetId());
        return record;
    }

    // Used for the children of a mash or a recipe. Nothing here deletes the record, and FullRecord
    // hands its id to the parent's list.
    KData Filled(int table) {
        KData record = NewItem(table);
        FillEveryStoredField(record, kMidnight);
        return record;
    }

    // The template is read as KS_HTML whatever it produces, and only the output stream carries the
    // template's own type. For XML the output is also marked as foreign before the expansion
    // starts, and the last argument of ExpandTemplate is false.
    wxString Expand(const Template& shipped, const KData& record) {
        KStream in;
        EXPECT_TRUE(in.Open(VPaths::WithSeparator(VPaths::ResourcesFolder()) + shipped.file, KS_READ, KS_HTML));
        KStream out;
        out.OpenString(KS_WRITE, shipped.type);
        if (shipped.type == KS_XML)
            out.SetForeignXml(true);
        record.ExpandTemplate(in, out, shipped.type != KS_XML);
        return out.GetString();
    }
};

TEST_F(ShippedTemplates, EveryTemplateShipsAndExpandsEveryToken) {
    const std::vector<Template> templates = AllTemplates();
    // The ten BeerXML templates listed by hand and 31 registered report formats. A format added or
    // dropped has to change this number.
    EXPECT_EQ(templates.size(), 41u);
    // A dollar sign followed by a letter counts as a token, so a price such as "$5" in a text does
    // not.
    wxRegEx leftOver("\\$[A-Za-z]");
    for (const Template& shipped : templates) {
        SCOPED_TRACE(std::string(shipped.file.utf8_str()));
        ASSERT_TRUE(wxFileExists(VPaths::WithSeparator(VPaths::ResourcesFolder()) + shipped.file));
        KData record = FullRecord(shipped.schema);
        const wxString out = Expand(shipped, record);
        EXPECT_FALSE(out.empty());
        if (leftOver.Matches(out)) {
            size_t start = 0;
            size_t length = 0;
            leftOver.GetMatch(&start, &length);
            ADD_FAILURE() << "unexpanded token: " << out.Mid(start, 30);
        }
        if (shipped.type == KS_XML) {
            EXPECT_TRUE(IsWellFormedXml(out)) << out;
        }
        // Without a doctype the web engine lays a page out in quirks mode,
        // where tables take the browser's font size instead of the body's.
        if (shipped.type == KS_HTML) {
            EXPECT_TRUE(out.StartsWith("<!DOCTYPE html>\n")) << out.Left(40);
        }
        record.Delete();
    }
}

// Goes through the fixture's export instead of Expand, so it covers the program's export path with
// the same ten schemas.
TEST_F(ShippedTemplates, EveryFullRecordExportsAsWellFormedBeerXml) {
    for (const char* schema :
         {"Hops", "Grain", "Yeast", "Misc", "Water", "Style", "MashStep", "Mash", "Recipe", "Equipment"}) {
        SCOPED_TRACE(schema);
        KData record = FullRecord(schema);
        const wxString out = ExportToString(record, true);
        EXPECT_TRUE(IsWellFormedXml(out)) << out;
        record.Delete();
    }
}

TEST_F(ShippedTemplates, TheColourSwatchesShipForEveryWholeSrm) {
    for (int srm = 0; srm <= 36; ++srm)
        EXPECT_TRUE(wxFileExists(VPaths::WithSeparator(VPaths::ResourcesFolder()) + wxString::Format("SRM%d.png", srm)))
            << srm;
}

TEST_F(ShippedTemplates, ShowingAReportChangesNoRecord) {
    for (const Template& shipped : AllTemplates()) {
        SCOPED_TRACE(std::string(shipped.file.utf8_str()));
        KData record = FullRecord(shipped.schema);
        Expand(shipped, record);
        // The stamp is taken after a first expansion, so only what the second one changes can fail
        // the test. Values that a first showing might work out and store are settled by then.
        const uint64_t before = KLatestStamp();
        Expand(shipped, record);
        EXPECT_FALSE(record.ChangedSince(before));
        record.Delete();
    }
}
