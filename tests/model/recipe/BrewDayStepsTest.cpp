/*
 * Checks the HTML step lists of the boil and the mash, their alarm, and the sparge, fermentation
 * and step-time texts. A list is obtained by setting the elapsed seconds in a timer field and then
 * reading the matching steps field; the next-step time and the number of alarms are checked after
 * that. The order of the reads matters, because the alarm count runs through the whole test and a
 * ring depends on the clock values before it. Expectations are pieces of raw markup, so tag order,
 * quotes and even the letter case of a colour count.
 */
#include <string>

#include <gtest/gtest.h>

#include "Zymora2/recipe/ZYBrewDayAlarm.h"
#include "Zymora2/recipe/ZYBrewDaySteps.h"
#include "Zymora2/records/ZYAge.h"
#include "support/ProcessLocale.h"
#include "support/RecipeFixture.h"
#include "support/ScopedNumberState.h"

// The brew-day step lists as the stopwatches move, the alarm they sound,
// and the sparge and fermentation texts.
namespace {

class BrewDaySteps : public RecipeFiguresFixture {
protected:
    BrewDaySteps() {
        // The setter hands back the player it replaces, and the destructor puts that one in again.
        // The lambda holds a pointer to this fixture, so it must not stay installed once the
        // fixture is gone.
        previous_ = SetStepAlarmPlayer([this] { ++alarms; });
    }
    ~BrewDaySteps() override { SetStepAlarmPlayer(previous_); }

    // A 60-minute boil of the given hops (name, use, minutes), no mash hops.
    KData BoilOf(std::initializer_list<std::tuple<const char*, int, double>> hops) {
        KData recipe = NewR1Base();
        for (const auto& [name, use, minutes] : hops)
            AddHop(recipe, name, 5, 1, use, minutes);
        return recipe;
    }
    // The clock is in seconds while hop times are in minutes: 45 minutes into the boil is 2700.
    std::string Boil(KData& recipe, int elapsed) {
        recipe.SetInt(RECIPE_BOIL_TIMER, elapsed);
        return recipe.GetText(RECIPE_BOIL_STEPS_HTML).ToStdString();
    }
    std::string Mash(KData& recipe, int elapsed) {
        recipe.SetInt(RECIPE_MASH_TIMER, elapsed);
        return recipe.GetText(RECIPE_MASH_STEPS_HTML).ToStdString();
    }
    // Each pair is the ramp and the rest of one step in minutes. The steps are named Rest 1, Rest
    // 2 and so on, in the order given, so a test can look for them in the text.
    KData MashOf(std::initializer_list<std::pair<double, double>> steps) {
        KData recipe = NewRecipe();
        // The type matters: an extract recipe gets a steeping text in place of mash steps.
        recipe.SetInt(RECIPE_TYPE, RECIPE_ALL_GRAIN);
        int number = 0;
        for (const auto& [ramp, rest] : steps) {
            KData step = AddMashStep(recipe, MASHSTEP_INFUSION, 152);
            step.SetText(MASHSTEP_NAME, wxString::Format("Rest %d", ++number));
            step.SetDouble(MASHSTEP_RAMP_TIME, ramp);
            step.SetDouble(MASHSTEP_STEP_TIME, rest);
        }
        return recipe;
    }
    // The text of the coloured line that holds `part`, from its font tag on.
    static std::string LineWith(const std::string& html, const std::string& part) {
        // Takes the first match, so a short part can also hit inside a longer one: "0 min - Add"
        // is contained in "40 min - Add".
        const size_t at = html.find(part);
        // Returned as text so that a failed expectation prints what was sought, and substr is not
        // called with npos.
        if (at == std::string::npos)
            return "(missing: " + part + ")";
        // Searches backwards from the match for the nearest font tag. The 7 below is the length of
        // the closing tag, which is kept in the result.
        const size_t begin = html.rfind("<font", at);
        return html.substr(begin, html.find("</font>", at) + 7 - begin);
    }
    static bool Has(const std::string& html, const std::string& part) { return html.find(part) != std::string::npos; }

    int alarms = 0;

private:
    StepAlarmPlayer previous_;
};

}  // namespace

TEST_F(BrewDaySteps, BoilGroupsFollowTheClockAndRingOncePerStart) {
    KData recipe = BoilOf({{"Magnum", HOPUSE_BOIL, 60}, {"Saaz", HOPUSE_BOIL, 15}});
    std::string html = Boil(recipe, 0);
    // If the first group were not blue and bold, the right side would come back as a "missing"
    // text and the two would differ.
    EXPECT_EQ(LineWith(html, "0 min - Add"), LineWith(html, "<font color='#0000ff'><b>0 min - Add Ingredients<ul>"));
    EXPECT_TRUE(Has(LineWith(html, "0 min - Add"), "Magnum"));
    EXPECT_FALSE(Has(LineWith(html, "0 min - Add"), "Saaz"));
    // A 15-minute hop goes in 60 - 15 = 45 minutes after the start, and 45 * 60 gives the 2700
    // seconds expected below.
    EXPECT_TRUE(Has(html, "<font color='#000000'>45 min - Add Ingredients<ul><li>"));
    EXPECT_TRUE(Has(LineWith(html, "45 min - Add"), "Saaz"));
    EXPECT_TRUE(Has(html, "<font color='#000000'>1:00 hour - End of Boil<br></font>"));
    EXPECT_EQ(recipe.GetInt(RECIPE_BOIL_NEXT_STEP_TIME), 2700);
    EXPECT_EQ(alarms, 0);

    // The clock stands exactly at the start of the second group: the first one drops out, the
    // second turns bold, and the end of the boil at 3600 is next.
    html = Boil(recipe, 2700);
    EXPECT_FALSE(Has(html, "Magnum"));
    EXPECT_TRUE(Has(html, "<font color='#0000ff'><b>45 min - Add Ingredients<ul>"));
    EXPECT_EQ(recipe.GetInt(RECIPE_BOIL_NEXT_STEP_TIME), 3600);
    EXPECT_EQ(alarms, 1);
    Boil(recipe, 2700);
    EXPECT_EQ(alarms, 1) << "a second read in the same second";
    Boil(recipe, 2701);
    Boil(recipe, 2700);
    EXPECT_EQ(alarms, 2) << "a clock set back to the start rings again";
}

TEST_F(BrewDaySteps, AdditionsLongerThanTheBoilGoInAtTheStart) {
    // An addition starts at 60 minus its own minutes, so 20 gives 40. For 61 and 62 the result
    // would be negative and is held at 0; one minute too long passes without a word, two bring the
    // error line.
    const struct {
        double minutes;
        const char* group;
        bool error;
    } cases[] = {{20, "40 min - Add Ingredients", false},
                 {61, "0 min - Add Ingredients", false},
                 {62, "0 min - Add Ingredients", true}};
    for (const auto& c : cases) {
        KData recipe = BoilOf({{"Citra", HOPUSE_BOIL, c.minutes}});
        const std::string html = Boil(recipe, 0);
        EXPECT_TRUE(Has(html, c.group)) << c.minutes;
        // The first and last match coincide when there is one group. A list with none would also
        // pass, but the check above rules that out.
        EXPECT_EQ(html.find(" - Add Ingredients"), html.rfind(" - Add Ingredients")) << "one group: " << html;
        EXPECT_EQ(Has(html,
                      "<font color='#ff0000'>Error: Ingredient 'Citra' has boil time longer than recipe boil "
                      "time</font><br>"),
                  c.error)
            << c.minutes;
    }
}

TEST_F(BrewDaySteps, FirstWortAndAromaHopsFrameTheBoil) {
    KData recipe = BoilOf({{"Hallertau", HOPUSE_FIRST_WORT, 60},
                           {"Cascade", HOPUSE_AROMA, 10},
                           {"Amarillo", HOPUSE_AROMA, 20},
                           {"Mosaic", HOPUSE_AROMA, 10}});
    const std::string html = Boil(recipe, 0);
    EXPECT_TRUE(Has(LineWith(html, "Hallertau"), "First Wort"));
    // The longest steep goes in at the end of the boil, the shorter ones
    // together ten minutes later, and the steep ends after the longest.
    EXPECT_TRUE(Has(LineWith(html, "1:00 hour - Steep Aroma Hops"), "Amarillo"));
    // The steep ends at 60 + 20 = 80 minutes, so hops that need 10 start at 80 - 10 = 70, shown as
    // 1:10.
    const std::string later = LineWith(html, "1:10 hours - Steep Aroma Hops");
    EXPECT_TRUE(Has(later, "Cascade") && Has(later, "Mosaic")) << later;
    EXPECT_TRUE(Has(html, "1:20 hours - End of Steep/Aroma Phase<br>"));

    Boil(recipe, 70 * 60);
    EXPECT_EQ(alarms, 1) << "two hops starting together ring once";
    EXPECT_EQ(recipe.GetInt(RECIPE_BOIL_NEXT_STEP_TIME), 80 * 60);
}

TEST_F(BrewDaySteps, MashStepsStartInWholeMinutesAndFade) {
    // The first step takes 2 + 60 minutes, so the second starts at 62, or 3720 seconds. That one
    // takes 20 more, which puts the end at 82 minutes, shown as 1:22.
    KData recipe = MashOf({{2, 60}, {10, 10}});
    std::string html = Mash(recipe, 0);
    EXPECT_TRUE(Has(html, "<font color='#0000FF'><b>0 min - Rest 1")) << html;
    EXPECT_TRUE(Has(html, "<font color='#0000FF'>1:02 hours - Rest 2")) << html;
    EXPECT_TRUE(Has(html, "</font><br>1:22 hours - Mash Complete<br>")) << html;
    EXPECT_EQ(recipe.GetInt(RECIPE_MASH_NEXT_STEP_TIME), 3720);

    // A step that has begun turns grey before it leaves the list: it is still there at 200 seconds
    // and gone at 301.
    html = Mash(recipe, 200);
    EXPECT_TRUE(Has(html, "<font color='#808080'>0 min - Rest 1")) << html;
    EXPECT_TRUE(Has(html, "<font color='#0000FF'>1:02 hours - Rest 2")) << "blue, not bold, while far off";
    html = Mash(recipe, 301);
    EXPECT_FALSE(Has(html, "Rest 1"));

    html = Mash(recipe, 82 * 60);
    EXPECT_TRUE(Has(html, "<b><font color='#0000ff'>1:22 hours - Mash Complete<br></font></b>")) << html;
    // Nothing follows the end of the mash, so the next-step time is that of the end itself.
    EXPECT_EQ(recipe.GetInt(RECIPE_MASH_NEXT_STEP_TIME), 82 * 60);
    // The jump from 301 to 4920 seconds passed the start of Rest 2 without a ring; the one alarm
    // is for the end. Setting the clock to 3720 itself brings the second.
    EXPECT_EQ(alarms, 1);
    Mash(recipe, 3720);
    EXPECT_EQ(alarms, 2);
}

TEST_F(BrewDaySteps, ExtractRecipesSteepTheirGrains) {
    KData recipe = NewRecipe();
    recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    EXPECT_EQ(Mash(recipe, 0), "<font color='#0000ff'><b>No grains to mash or steep<br></b></font>");

    AddGrain(recipe, "Crystal 60", GRAINTYPE_GRAIN, 8, 74, 60);
    recipe.SetInt(RECIPE_GRAIN_STEEP_TIME, 30);
    recipe.SetDouble(RECIPE_GRAIN_STEEP_TEMP, 155);
    std::string html = Mash(recipe, 0);
    EXPECT_TRUE(Has(html, "0 min - Steep grains for 30 min at 155.0 F (68.3 C)<ul><li>")) << html;
    EXPECT_TRUE(Has(LineWith(html, "Steep grains"), "Crystal 60"));
    // The temperatures take the user's decimal mark, whatever the C library's locale.
    const struct {
        const char* processLocale;
        wxChar decimalPoint;
        const char* shown;
    } marks[] = {{kCommaLocale, '.', "at 155.0 F (68.3 C)"},
                 {"C.UTF-8", ',', "at 155,0 F (68,3 C)"},
                 {kCommaLocale, ',', "at 155,0 F (68,3 C)"}};
    for (const auto& m : marks) {
        SCOPED_TRACE(m.processLocale);
        ScopedNumberState numbers;
        ScopedProcessLocale process(m.processLocale);
        // A locale that is not installed stops the test here, so the comma cases cannot pass
        // unchecked.
        ASSERT_TRUE(process.Ok());
        VSetDecimalPoint(m.decimalPoint);
        html = Mash(recipe, 0);
        EXPECT_TRUE(Has(html, m.shown)) << html;
    }
    // Looks at the list from the last pass of the loop. Steeping ends after 30 minutes, hence 1800
    // seconds below.
    EXPECT_TRUE(Has(html, "<font color='#000000'>30 min - End of steeping - remove grains and begin boil<br>"));
    EXPECT_EQ(recipe.GetInt(RECIPE_MASH_NEXT_STEP_TIME), 1800);
}

TEST_F(BrewDaySteps, RecordTextsShowAsTextNeverAsMarkup) {
    KData recipe = BoilOf({{"Bock <b>&", HOPUSE_BOIL, 40}});
    const std::string html = Boil(recipe, 0);
    EXPECT_TRUE(Has(html, "Bock &lt;b&gt;&amp;")) << html;
    // The name is part of the search because the list uses bold tags of its own.
    EXPECT_FALSE(Has(html, "Bock <b>"));
    KData mash = MashOf({{0, 30}});
    FirstMashStep(mash).SetText(MASHSTEP_NAME, "<i>Rest</i>");
    EXPECT_TRUE(Has(Mash(mash, 0), "&lt;i&gt;Rest&lt;/i&gt;"));
}

TEST_F(BrewDaySteps, StageTextsFollowTheFermentationStages) {
    KData recipe = NewR1Base();
    // With this type the profile has a secondary stage but no tertiary one, whose text is then
    // empty.
    Linked(recipe, RECIPE_AGE_PROFILE).SetInt(AGE_TYPE, 1);
    EXPECT_FALSE(recipe.GetText(RECIPE_PRIMARY_STEP).empty());
    EXPECT_TRUE(recipe.GetText(RECIPE_SECONDARY_STEP).StartsWith("Secondary: from "));
    EXPECT_EQ(recipe.GetText(RECIPE_TERTIARY_STEP), "");

    EXPECT_TRUE(recipe.GetText(RECIPE_SPARGE_STEPS).StartsWith("Fly sparge with "))
        << recipe.GetText(RECIPE_SPARGE_STEPS);
    Linked(recipe, RECIPE_MASH).SetInt(MASH_BATCH_SPARGE, 1);
    EXPECT_TRUE(recipe.GetText(RECIPE_SPARGE_STEPS).StartsWith("Batch sparge in "))
        << recipe.GetText(RECIPE_SPARGE_STEPS);
    // The batch sparge flag is still set here, so the recipe type has to win over it.
    recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    EXPECT_EQ(recipe.GetText(RECIPE_SPARGE_STEPS), "No sparge.");
}

TEST_F(BrewDaySteps, StepTimesReadAsMinutesOrHours) {
    // The singular is for 60 minutes exactly. Minutes after the colon take two digits, so 61 reads
    // 1:01.
    const std::pair<int, const char*> cases[] = {
        {0, "0 min"}, {59, "59 min"}, {60, "1:00 hour"}, {61, "1:01 hours"}, {90, "1:30 hours"}};
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(FormatStepTime(minutes), text);
}

TEST_F(BrewDaySteps, IngredientLinesNameTheirTypeAsTheTableShowsIt) {
    KData extract = NewRecipe();
    extract.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    AddGrain(extract, "Crystal 60", GRAINTYPE_GRAIN, 8, 74, 60);
    AddGrain(extract, "Chocolate", GRAINTYPE_ADJUNCT, 2, 60, 350);
    extract.SetInt(RECIPE_GRAIN_STEEP_TIME, 30);
    const std::string steep = Mash(extract, 0);
    EXPECT_TRUE(Has(steep, "Crystal 60 (60.0 SRM) - [Grain]")) << steep;
    EXPECT_TRUE(Has(steep, "Chocolate (350.0 SRM) - [Adjunct]")) << steep;

    KData boil = BoilOf({{"Cascade", HOPUSE_BOIL, 40}});
    const std::string additions = Boil(boil, 0);
    EXPECT_TRUE(Has(additions, "Boil 40.0 min - [Hop]")) << additions;
    // Empty brackets would mean that a type was found to have no text; both lists are searched at
    // once.
    EXPECT_FALSE(Has(steep + additions, "[]")) << steep << additions;
}
