// What a brewer reads on the printed brew sheet: the shipped "Brew Steps"
// report expanded for a recipe and read as text.
#include <gtest/gtest.h>
#include <wx/regex.h>

#include "VLib/core/store/VPaths.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYSingleInfusion.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYStyle.h"
#include "support/DocumentExchangeFixture.h"
#include "support/RecipeBuilder.h"

namespace {

// Fixture that expands the shipped report into memory for a recipe. Tests that check headings,
// captions or table limits work on the markup from SheetHtml; tests that check wording work on the
// flattened text from SheetText. Between cuts one section out of either, so that a match elsewhere
// on the sheet does not count.
class BrewSheet : public DocumentExchangeFixture {
protected:
    RecipeBuilder build_{Db()};

    // Builds a new recipe on each call, so a test can hold two and change one. The style is a
    // record of its own, reached through the id stored in the recipe; renaming it through a
    // temporary KData is enough, because the sheet reads the same record from the database.
    KData Recipe() {
        KData recipe = RecipeBuilder(Db()).BuildR1();
        recipe.SetText(RECIPE_NAME, "Sheet Ale");
        KData(&Db(), recipe.GetInt(RECIPE_STYLE)).SetText(STYLE_NAME, "American Pale Ale");
        return recipe;
    }

    // Checks with EXPECT because ASSERT macros cannot be used in a function that returns a value.
    // After a failed open or expansion the test goes on with whatever reached the output.
    wxString SheetHtml(const KData& recipe) {
        KStream in;
        EXPECT_TRUE(in.Open(VPaths::WithSeparator(VPaths::ResourcesFolder()) + "NewBrewsheet.htm", KS_READ, KS_HTML));
        KStream out;
        out.OpenString(KS_WRITE, KS_HTML);
        EXPECT_TRUE(recipe.ExpandTemplate(in, out, true));
        return out.GetString();
    }

    // The sheet as a reader sees it: markup gone, entities read, blanks
    // run together.
    wxString SheetText(const KData& recipe) {
        wxString text = SheetHtml(recipe);
        // Dropping what precedes the body keeps the head's title and style rules out of the
        // searches. Without a plain body tag the whole text is kept.
        const size_t body = text.find("<body>");
        text = text.Mid(body == wxString::npos ? 0 : body);
        // Each tag becomes a blank, not nothing, so that words in neighbouring cells stay apart;
        // the last replacement then joins runs of blanks. Tags go before entities are read, so
        // that a decoded character cannot be taken for markup. The ampersand comes last, so that
        // its result is not decoded a second time.
        wxRegEx("<[^>]*>").ReplaceAll(&text, " ");
        text.Replace("&#8212;", "-");
        text.Replace("&amp;", "&");
        wxRegEx("[ \t\r\n]+").ReplaceAll(&text, " ");
        return text;
    }

    // Takes the expected text from the record's own formatter, with units, so that the tests
    // compare with what the field shows and need no fixed figures.
    static wxString Shown(const KData& record, int fieldId) {
        wxString text;
        record.FormatField(fieldId, text, KFMT_UNITS);
        return text;
    }

    // The text between two landmarks of the sheet.
    static wxString Between(const wxString& text, const wxString& from, const wxString& to) {
        const size_t start = text.find(from);
        // The end is looked for only after the start landmark, so an earlier copy of it does no
        // harm. In "a [b] c]" with "[" and "]", start is 2 and end is 4, and Mid(3, 1) gives "b".
        // If either landmark is missing the result is empty.
        const size_t end = start == wxString::npos ? wxString::npos : text.find(to, start + from.length());
        if (end == wxString::npos)
            return wxString();
        return text.Mid(start + from.length(), end - start - from.length());
    }
};

}  // namespace

TEST_F(BrewSheet, TheStyleShowsItsNumberInBracketsOnlyWhenItHasOne) {
    KData recipe = Recipe();
    const struct {
        const char* number;
        int letter;  // 0 a blank
        // The expected text runs on to the next label, "Type", so the first case also proves that
        // nothing stands between the name and that label. Letters count from 1: 1 prints A and 2
        // prints B.
        const char* shown;
    } cases[] = {{"", 0, "Style American Pale Ale Type"},
                 {"18", 2, "Style American Pale Ale (18B) Type"},
                 {"1", 1, "Style American Pale Ale (1A) Type"}};
    for (const auto& c : cases) {
        // The same style record is changed for each case, so both fields are set every time;
        // otherwise a number or letter from the case before would remain.
        KData style(&Db(), recipe.GetInt(RECIPE_STYLE));
        style.SetText(STYLE_CATEGORY_NUMBER, c.number);
        style.SetInt(STYLE_LETTER, c.letter);
        const wxString text = SheetText(recipe);
        EXPECT_NE(text.find(c.shown), wxString::npos) << "number '" << c.number << "': " << text;
        EXPECT_EQ(text.find("( )"), wxString::npos);
        EXPECT_EQ(text.find("()"), wxString::npos);
    }
}

TEST_F(BrewSheet, EachHopHeadingStandsOverItsOwnHopsOnly) {
    KData recipe = Recipe();
    const wxString boilHop = RecipeBuilder::kR1Hop;
    // Checked before the first wort hop is added: the heading must depend on there being such a
    // hop.
    EXPECT_EQ(SheetText(recipe).find("First Wort Hops"), wxString::npos) << "no first wort hops, no heading";
    EXPECT_NE(Between(SheetHtml(recipe), "<caption>Boil</caption>", "</table>").find(boilHop), wxString::npos);

    // From here both kinds are present, and each table is checked both ways: it holds its own hop
    // and lacks the other one.
    RecipeBuilder(Db()).AddHop(recipe, "Hallertau", 4, 1, HOPUSE_FIRST_WORT, 60);
    const wxString html = SheetHtml(recipe);
    const wxString firstWort = Between(html, "<caption>First Wort Hops</caption>", "</table>");
    EXPECT_NE(firstWort.find("Hallertau"), wxString::npos) << html;
    EXPECT_EQ(firstWort.find(boilHop), wxString::npos) << "the boil hop under First Wort Hops: " << html;
    const wxString boil = Between(html, "<caption>Boil</caption>", "</table>");
    EXPECT_NE(boil.find(boilHop), wxString::npos) << html;
    EXPECT_EQ(boil.find("Hallertau"), wxString::npos) << html;
}

TEST_F(BrewSheet, BeforeBrewDayTheSheetShowsTheEstimatesAndAnEmptyLog) {
    KData recipe = Recipe();
    // Gravities an older file holds, which nobody measured for this brew.
    recipe.SetDouble(RECIPE_OG, 1.046);
    recipe.SetDouble(RECIPE_FG, 1.010);
    // If the measured and the estimated alcohol printed alike, the checks below could not tell
    // which of the two the sheet shows.
    ASSERT_NE(Shown(recipe, RECIPE_EST_ABV), Shown(recipe, RECIPE_ABV)) << "the prefilled measures differ";
    const wxString text = SheetText(recipe);
    const wxString figures = Between(text, "Est. OG", "1. Prepare the Water");
    EXPECT_NE(figures.find(Shown(recipe, RECIPE_EST_ABV)), wxString::npos) << figures;
    EXPECT_EQ(figures.find(Shown(recipe, RECIPE_ABV)), wxString::npos) << figures;
    EXPECT_NE(figures.find(Shown(recipe, RECIPE_EST_CALORIES)), wxString::npos) << figures;
    // The first landmark joins two neighbouring labels, so it is found only when nothing is
    // printed between them.
    const wxString log = Between(text, "Volume into Fermenter FG", "Notes");
    EXPECT_TRUE(log.Strip(wxString::both).empty()) << "the log's boxes: '" << log << "'";
}

TEST_F(BrewSheet, PrepareTheWaterAndPackageGiveWhatTheRecipeAsksFor) {
    KData recipe = Recipe();
    const KData mash(&Db(), recipe.GetInt(RECIPE_MASH));
    // Goes from the recipe to its mash, from there to the list of steps, and takes the first one.
    // The strike tokens are resolved on that step, while the sparge tokens below are resolved on
    // the recipe.
    const KData first(&Db(), KData(&Db(), mash.GetInt(MASH_STEPS)).GetItem(0));
    wxString strikeVolume;
    wxString strikeTemp;
    ASSERT_TRUE(first.ResolveTemplateToken("display_infuse_amt", strikeVolume, 0));
    ASSERT_TRUE(first.ResolveTemplateToken("infuse_temp", strikeTemp, 0));
    ASSERT_FALSE(strikeVolume.empty());
    const wxString text = SheetText(recipe);
    const wxString water = Between(text, "1. Prepare the Water", "2. Mash");
    EXPECT_NE(water.find("Strike Water " + strikeVolume + " at " + strikeTemp), wxString::npos) << water;
    wxString spargeVolume;
    wxString spargeTemp;
    ASSERT_TRUE(recipe.ResolveTemplateToken("sparge_volume", spargeVolume, 0));
    ASSERT_TRUE(recipe.ResolveTemplateToken("sparge_temp", spargeTemp, 0));
    EXPECT_NE(water.find("Sparge Water " + spargeVolume + " at " + spargeTemp), wxString::npos) << water;

    const wxString package = Between(text, "5. Package", "Brew Day Log");
    const wxString priming = Shown(recipe, RECIPE_CARB_AMOUNT);
    // A search for an empty string succeeds at once, so an empty amount would let the next check
    // pass whatever the section said.
    ASSERT_FALSE(priming.empty());
    EXPECT_NE(package.find(priming), wxString::npos) << package;
}

// The sheet numbers the sections the recipe has, one after the other, and
// has no heading over nothing.
TEST_F(BrewSheet, TheSectionsARecipeHasAreNumberedWithoutGapsAndTheOthersLeftOut) {
    KData allGrain = Recipe();
    KData extract = Recipe();
    extract.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    RecipeBuilder build(Db());
    build.AddGrain(extract, "Steeped Crystal", GRAINTYPE_GRAIN, 8, 74, 60);
    // Two stages and an ingredient used in the secondary give this recipe its Secondary section.
    build.Linked(extract, RECIPE_AGE_PROFILE).SetInt(AGE_TYPE, 1);  // two stages
    KData dryHop = build.AddIngredient(extract, TABLE_MISC);
    dryHop.SetText(MISC_NAME, "Oak Chips");
    dryHop.SetInt(MISC_USE, MISCUSE_SECONDARY);
    const struct {
        const char* what;
        KData recipe;
        std::vector<wxString> headings;
        std::vector<wxString> absent;
    } cases[] = {
        {"all grain without steeping or a secondary",
         allGrain,
         {"1. Prepare the Water", "2. Mash", "3. Boil (60 min)", "4. Ferment", "5. Package"},
         {"Steep</h2>", "Secondary</h2>"}},
        {"extract with steeped grain and a secondary",
         extract,
         {"1. Prepare the Water", "2. Steep", "3. Boil (60 min)", "4. Ferment", "5. Secondary", "6. Package"},
         {"Mash</h2>", "grain weight"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString html = SheetHtml(c.recipe);
        size_t from = 0;
        for (const wxString& heading : c.headings) {
            const size_t at = html.find("<h2>" + heading + "</h2>", from);
            EXPECT_NE(at, wxString::npos) << heading << " in order: " << html;
            // Searching on from the last heading found proves the order. A missing heading leaves
            // the position alone, so it is reported once and the later ones are still looked for.
            from = at == wxString::npos ? from : at;
        }
        wxRegEx headings("<h2>[0-9]+\\. ");
        size_t count = 0;
        // Counts the numbered headings by cutting the text after each match, as a match finds only
        // the first one. The total must equal the expected number, which rules out a numbered
        // section that the list does not name.
        for (wxString rest = html; headings.Matches(rest); ++count) {
            size_t start = 0;
            size_t length = 0;
            headings.GetMatch(&start, &length);
            rest = rest.Mid(start + length);
        }
        EXPECT_EQ(count, c.headings.size()) << html;
        for (const wxString& absent : c.absent)
            EXPECT_EQ(html.find(absent), wxString::npos) << absent << ": " << html;
    }
}

// A profile without a step still has its strike water: that of one infusion
// at the single-infusion temperature, and the sheet says why; its other
// water lines agree with it.
TEST_F(BrewSheet, AMashWithoutAStepPrintsTheStrikeWaterOfOneInfusionAndSaysSo) {
    KData recipe = Recipe();
    KData steps(&Db(), KData(&Db(), recipe.GetInt(RECIPE_MASH)).GetInt(MASH_STEPS));
    // Empties the step list but leaves the mash and its list in place. The handle is kept so that
    // the count can be read again after the sheet is expanded, which must not add a step to the
    // recipe.
    steps.ClearList(false);
    ASSERT_EQ(steps.GetItemCount(), 0);
    const wxString text = SheetText(recipe);
    const wxString water = Between(text, "1. Prepare the Water", "2. Mash");
    wxString strike;
    ASSERT_TRUE(recipe.ResolveTemplateToken("strike_water", strike, 0));
    EXPECT_TRUE(strike.EndsWith(" F")) << strike;
    // The strike_water token holds amount and temperature together, so the next label must follow
    // it directly.
    EXPECT_NE(water.find("Strike Water " + strike + " Sparge Water"), wxString::npos) << water;
    EXPECT_NE(water.find("The mash profile has no step: the strike water is for one infusion at 152.00 F."),
              wxString::npos)
        << water;
    EXPECT_EQ(steps.GetItemCount(), 0) << "the recipe's mash is left as it was";

    // The mash line gives the water the water section gives.
    wxString total;
    ASSERT_TRUE(recipe.ResolveTemplateToken("total_water", total, 0));
    EXPECT_NE(water.find("Total Water " + total), wxString::npos) << water;
    EXPECT_NE(Between(text, "2. Mash", "3. Boil").find("total water " + total), wxString::npos) << text;

    // The sparge water is what the strike water leaves of the total, not all of it.
    SingleInfusionWater infusion;
    ASSERT_TRUE(SingleInfusionStrike(KData(&Db(), recipe.GetInt(RECIPE_MASH)), infusion));
    ASSERT_GT(infusion.amount, 0);
    const double topUps = recipe.GetDouble(RECIPE_TOP_UP_KETTLE) + recipe.GetDouble(RECIPE_TOP_UP);
    // For example, with a total of 30, top-ups of 2 and a strike of 12, 16 is left for the sparge.
    // The tolerance allows for rounding in the subtractions.
    EXPECT_NEAR(recipe.GetDouble(RECIPE_SPARGE_WATER), recipe.GetDouble(RECIPE_TOTAL_WATER) - topUps - infusion.amount,
                1e-6);
    wxString sparge;
    wxString spargeTemp;
    ASSERT_TRUE(recipe.ResolveTemplateToken("sparge_water", sparge, 0));
    ASSERT_TRUE(recipe.ResolveTemplateToken("sparge_temp", spargeTemp, 0));
    EXPECT_NE(water.find("Sparge Water " + sparge + " at " + spargeTemp), wxString::npos) << water;
    EXPECT_NE(sparge, Shown(recipe, RECIPE_SPARGE_VOLUME)) << "all the water counted as sparge water";

    // A profile with its step says nothing of the kind, and spares all the
    // water its steps leave.
    build_.AddMashStep(recipe, MASHSTEP_INFUSION, 154);
    EXPECT_EQ(SheetText(recipe).find("has no step"), wxString::npos);
    EXPECT_DOUBLE_EQ(recipe.GetDouble(RECIPE_SPARGE_WATER), recipe.GetDouble(RECIPE_SPARGE_VOLUME));
}

TEST_F(BrewSheet, ANewRecipeThatMashesStartsWithASingleInfusion) {
    for (const int type : {RECIPE_ALL_GRAIN, RECIPE_PARTIAL_MASH, RECIPE_EXTRACT}) {
        SCOPED_TRACE(type);
        KData recipe = build_.NewRecipe();
        // The type has to be set before the call, because it decides whether the recipe gets a
        // step: all grain and partial mash do, extract does not.
        recipe.SetInt(RECIPE_TYPE, type);
        GiveNewRecipeItsMash(recipe);
        const KData mash(&Db(), recipe.GetInt(RECIPE_MASH));
        const KData steps(&Db(), mash.GetInt(MASH_STEPS));
        if (type == RECIPE_EXTRACT) {
            EXPECT_EQ(steps.GetItemCount(), 0);
            continue;
        }
        ASSERT_EQ(steps.GetItemCount(), 1);
        const KData step(&Db(), steps.GetItem(0));
        EXPECT_EQ(step.GetInt(MASHSTEP_TYPE), MASHSTEP_INFUSION);
        EXPECT_DOUBLE_EQ(step.GetDouble(MASHSTEP_STEP_TEMP), kSingleInfusionTemp);
        EXPECT_GT(step.GetDouble(MASHSTEP_INFUSE_AMOUNT), 0);
        EXPECT_EQ(mash.GetText(MASH_NAME), "Single Infusion");
        wxString strike;
        ASSERT_TRUE(recipe.ResolveTemplateToken("strike_water", strike, 0));
        EXPECT_FALSE(strike.empty());
        // A second call must leave the list alone; the handle reads the count afresh, so an added
        // step would show as 2.
        GiveNewRecipeItsMash(recipe);
        EXPECT_EQ(steps.GetItemCount(), 1) << "a mash with its step keeps it";
    }
}
