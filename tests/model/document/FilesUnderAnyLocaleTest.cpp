/*
 * Runs the same recipe work under a C library locale with a decimal point and one with a decimal
 * comma, and expects equal results. The first test imports a file and writes it out again once for
 * each locale, gathering the outcome in a Round, then compares the rounds. The second shows that
 * the decimal sign of displayed and typed numbers follows VSetDecimalPoint and not the process
 * locale.
 */
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/VNumberConventions.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYYeast.h"
#include "support/DocumentExchangeFixture.h"
#include "support/ProcessLocale.h"

namespace {

// The point locale comes first because its round is the reference for the others.
const char* const kProcessLocales[] = {"C.UTF-8", kCommaLocale};

// A recipe of another program whose yeast attenuates 66.5 %: a decimal comma
// in the C library once read it as 66.
std::string RecipeWithAttenuation() {
    std::ifstream in(SourcePath("tests/fixtures/beerxml/recipes.xml").fn_str(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string yeastForm = "<FORM>Liquid</FORM>";
    const size_t at = bytes.find(yeastForm);
    EXPECT_NE(at, std::string::npos);
    // EXPECT_NE does not end the function, so this check keeps a missing form element from leading
    // to an insert at an invalid position.
    if (at != std::string::npos)
        bytes.insert(at + yeastForm.size(), "\n        <ATTENUATION>66.5</ATTENUATION>");
    return bytes;
}

class FilesUnderAnyLocale : public DocumentExchangeFixture {
protected:
    KData FirstOfTable(const KData& list, int tableId) {
        for (const KData& item : Items(list))
            if (item.GetTableId() == tableId)
                return item;
        ADD_FAILURE() << "no record of table " << tableId;
        return KData();
    }

    // What one process locale makes of the recipe file: the import, and
    // the export and native items of what it imported.
    struct Round {
        double attenuation = 0;
        double finalGravity = 0;
        wxString exported;
        wxString nativeItems;
    };
    // Returns a value, so it cannot use ASSERT macros; after a failed import it hands back the
    // round with its zeros and empty texts, and the caller's comparisons fail too.
    Round ImportAndWrite(const wxString& path) {
        Round round;
        KImportReport report;
        bool ok = false;
        KData list = Import(path, report, ok);
        EXPECT_TRUE(ok) << report.GetText();
        if (!ok || list.GetItemCount() != 1)
            return round;
        KData recipe = Item(list, 0);
        round.attenuation =
            FirstOfTable(KData(&Db(), recipe.GetInt(RECIPE_INGREDIENTS)), TABLE_YEAST).GetDouble(YEAST_ATTENUATION);
        round.finalGravity = recipe.GetDouble(RECIPE_EST_FG);
        round.exported = ExportToString(recipe, true);
        round.nativeItems = WriteItems(list);
        // Removes what was imported, so the next locale's round does not find this one's records
        // in the database.
        list.Delete();
        return round;
    }
};

}  // namespace

TEST_F(FilesUnderAnyLocale, ARecipeImportsAndExportsAlikeUnderACommaLocale) {
    const wxString path = WriteSandboxFile("attenuation.xml", RecipeWithAttenuation());
    std::vector<Round> rounds;
    for (const char* locale : kProcessLocales) {
        // Created anew in each pass, so the import, the export and the native writing all run
        // under one locale.
        ScopedProcessLocale process(locale);
        ASSERT_TRUE(process.Ok());
        rounds.push_back(ImportAndWrite(path));
    }
    for (size_t i = 0; i < rounds.size(); ++i) {
        SCOPED_TRACE(kProcessLocales[i]);
        EXPECT_DOUBLE_EQ(rounds[i].attenuation, 66.5);
        EXPECT_NEAR(rounds[i].finalGravity, rounds[0].finalGravity, 1e-9);
        EXPECT_EQ(rounds[i].exported, rounds[0].exported);
        EXPECT_EQ(rounds[i].nativeItems, rounds[0].nativeItems);
    }
    // The rounds could agree and all be wrong, so this pins the text itself: decimal points in the
    // exported gravity range.
    EXPECT_NE(rounds[0].exported.find("<OG_RANGE>1.045-1.060 SG</OG_RANGE>"), wxString::npos) << rounds[0].exported;
}

TEST_F(FilesUnderAnyLocale, AGravityIsShownAndTypedInTheProgramsConvention) {
    // Three decimals make 1.052 appear in full; with fewer the expected texts would be rounded.
    options.SetInt(OPT_DECIMALS_GRAVITY, 3);
    KData recipe = NewItem(TABLE_RECIPE);
    for (const char* locale : kProcessLocales) {
        SCOPED_TRACE(locale);
        ScopedProcessLocale process(locale);
        ASSERT_TRUE(process.Ok());
        const struct {
            wxChar decimalPoint;
            const char* text;
        } conventions[] = {{',', "1,052"}, {'.', "1.052"}};
        // Both signs are tried under both locales, four combinations in all, so neither setting
        // can stand in for the other.
        for (const auto& c : conventions) {
            VSetDecimalPoint(c.decimalPoint);
            recipe.SetDouble(RECIPE_OG, 1.052);
            EXPECT_EQ(FieldText(recipe, RECIPE_OG), wxString(c.text));
            // The XML form keeps the point and seven decimals whatever sign is set for display.
            EXPECT_EQ(FieldText(recipe, RECIPE_OG, KFMT_XML), "1.0520000");
            // Moves the value away from 1.052 first, so that a parse that stored nothing could not
            // pass.
            recipe.SetDouble(RECIPE_OG, 1.04);
            ASSERT_TRUE(recipe.ParseField(RECIPE_OG, c.text, 0));
            EXPECT_NEAR(recipe.GetDouble(RECIPE_OG), 1.052, 1e-12);
        }
    }
    recipe.Delete();
}
