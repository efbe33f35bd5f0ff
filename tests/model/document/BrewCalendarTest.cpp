/*
 * Builds recipes and notes with known dates, has them turned into calendar items and compares the
 * items day by day. Some tests call AddRecipeToCalendar or AddCalendarDays for a single recipe or
 * span, while the others go through Fill, which runs FillCalendar over the whole database with its
 * notes, recipes and options. Seeing and Texts cut the items down to what a test compares. Options
 * and the default recipe are set before Fill is called, since they decide which recipes appear and
 * how notes are coloured.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Zymora2/document/ZYBrewCalendar.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYNotes.h"
#include "support/RecipeFixture.h"

// The brew calendar's items from dated notes and from the recipes' dates.
namespace {

// The hour defaults to noon, so these dates carry a time of day. Ranges built from them still have
// to work by whole days.
wxDateTime March(int day, int hour = 12) {
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Mar, 2025, hour);
}

// An item as the tests compare it: its day of the month, text and box.
struct Seen {
    // Only the day of the month is kept, so the same day in two months looks equal; a test that
    // crosses a month checks the month on its own.
    int day;
    std::string text;
    bool shown;
    bool operator==(const Seen& other) const { return day == other.day && text == other.text && shown == other.shown; }
};
// Lets a failed comparison print the items in readable form instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << seen.day << " \"" << seen.text << "\"" << (seen.shown ? " shown" : "");
}

class BrewCalendar : public RecipeFixture {
protected:
    BrewCalendar() {
        // The tables must be there before the recipe list is asked for.
        CreateTables(&db);
        recipes = TableList(TABLE_RECIPE);
    }

    // A recipe brewed on the day with the given stage days (its ageing
    // profile's type says how many stages it has).
    KData AddRecipe(KData folder, const wxString& name, const wxDateTime& brewDay, int stages = 1, double primary = 7,
                    double secondary = 0, double tertiary = 0, double ageing = 0) {
        KData recipe = NewRecipe();
        recipe.SetText(RECIPE_NAME, name);
        recipe.SetDate(RECIPE_DATE, brewDay);
        // The stage lengths live in the age profile linked to the recipe, not in the recipe
        // itself.
        KData age = Linked(recipe, RECIPE_AGE_PROFILE);
        // The type counts from zero: one stage is stored as 0, three stages as 2.
        age.SetInt(AGE_TYPE, stages - 1);
        age.SetDouble(AGE_PRIMARY_DAYS, primary);
        age.SetDouble(AGE_SECONDARY_DAYS, secondary);
        age.SetDouble(AGE_TERTIARY_DAYS, tertiary);
        age.SetDouble(AGE_AGEING_DAYS, ageing);
        folder.AddItem(recipe.GetId());
        return recipe;
    }
    // Both dates are set whatever the type is; the type then decides which of them the calendar
    // uses.
    KData AddNote(const wxString& title, int type, const wxDateTime& start, const wxDateTime& end) {
        KData note = AddToTable(TABLE_NOTES);
        note.SetText(NOTE_NAME, title);
        note.SetInt(NOTE_TYPE, type);
        note.SetDate(NOTE_START_DATE, start);
        note.SetDate(NOTE_END_DATE, end);
        return note;
    }

    VCalItems Fill(const wxDateTime& first, const wxDateTime& last) {
        VCalItems items;
        FillCalendar(&db, items, first, last);
        return items;
    }
    static std::vector<Seen> Seeing(const VCalItems& items) {
        std::vector<Seen> seen;
        for (const VCalItem& item : items)
            seen.push_back({item.date.GetDay(), item.text.ToStdString(), item.shown});
        return seen;
    }
    // The distinct texts of the items, in order.
    static std::vector<std::string> Texts(const VCalItems& items) {
        // Only neighbouring repeats are folded, so a text that comes back after another one is
        // listed again. This works because the items of one stage follow each other.
        std::vector<std::string> texts;
        for (const VCalItem& item : items)
            if (texts.empty() || texts.back() != item.text.ToStdString())
                texts.push_back(item.text.ToStdString());
        return texts;
    }

    KData recipes;
};

// The days a test's chains fall in.
ZYCalendarRange Spring() { return {March(1), wxDateTime(30, wxDateTime::Apr, 2025)}; }

// The brew day is the 1st, so seven primary days put the bottling on 1 + 7 = 8 and three days of
// ageing put the end on 8 + 3 = 11. Only the first day of each stage is shown as a box. The recipe
// is brewed at 9:00 while the range starts at noon that day, and its brew day still counts.
TEST_F(BrewCalendar, AOneStageRecipeRunsFromBrewDayToReady) {
    const KData recipe = AddRecipe(recipes, "Mild", March(1, 9), 1, 7, 0, 0, 3);
    VCalItems items;
    AddRecipeToCalendar(items, recipe, Spring());
    EXPECT_EQ(Seeing(items), (std::vector<Seen>{
                                 {1, "Brew day: Mild", true},
                                 {2, "Primary: Mild", true},
                                 {3, "Primary: Mild", false},
                                 {4, "Primary: Mild", false},
                                 {5, "Primary: Mild", false},
                                 {6, "Primary: Mild", false},
                                 {7, "Primary: Mild", false},
                                 {8, "Bottling: Mild", true},
                                 {9, "Ageing: Mild", true},
                                 {10, "Ageing: Mild", false},
                                 {11, "Ends: Mild", true},
                             }));
    for (const VCalItem& item : items) {
        // An item covers one day, even when its stage lasts longer, and both of its ids lead back
        // to the recipe.
        EXPECT_EQ(item.endDate, item.date);
        EXPECT_EQ(item.fillColour, 0x552200);
        EXPECT_EQ(item.textColour, 0xFFFFFF);
        EXPECT_EQ(item.recordId, recipe.GetId());
        EXPECT_EQ(item.sourceId, recipe.GetId());
        EXPECT_EQ(item.iconId, recipe.GetIconId());
        EXPECT_EQ(item.tipText, item.text);
    }
}

TEST_F(BrewCalendar, EachFurtherStageAddsItsDays) {
    // Both cases get the same four lengths, and the number of stages decides which count. With two
    // stages the tertiary days are ignored and bottling falls on 1 + 7 + 5 = 13; with three it
    // falls on 13 + 2 = 15.
    const struct {
        int stages;
        std::vector<std::string> texts;
    } cases[] = {
        {2, {"Brew day: Ale", "Primary: Ale", "Secondary: Ale", "Bottling: Ale", "Ends: Ale"}},
        {3, {"Brew day: Ale", "Primary: Ale", "Secondary: Ale", "Tertiary: Ale", "Bottling: Ale", "Ends: Ale"}},
    };
    for (const auto& c : cases) {
        // Primary 2nd to 7th, secondary 8th to 12th, tertiary 13th to 14th,
        // bottled on the 13th or the 15th, ready the day after.
        const KData recipe = AddRecipe(recipes, "Ale", March(1), c.stages, 7, 5, 2, 1);
        VCalItems items;
        AddRecipeToCalendar(items, recipe, Spring());
        EXPECT_EQ(Texts(items), c.texts) << c.stages;
        // There is one item for each day from the 1st on, so index 7 is the 8th. The size check
        // comes first because the lines below read up to index 12.
        ASSERT_GE(items.size(), 13u);
        EXPECT_EQ(Seeing(items)[7], (Seen{8, "Secondary: Ale", true}));
        EXPECT_EQ(Seeing(items)[11], (Seen{12, "Secondary: Ale", false}));
        EXPECT_EQ(Seeing(items)[12], (Seen{13, c.stages == 3 ? "Tertiary: Ale" : "Bottling: Ale", true}));
        EXPECT_EQ(items.back().date.GetDay(), c.stages == 3 ? 16 : 14);
    }
}

TEST_F(BrewCalendar, DaysRunFromTheFirstToTheLastDayOnly) {
    const KData recipe = AddRecipe(recipes, "Ale", March(1));
    VCalItems items;
    // The span starts at 18:00 and ends at 6:00, yet both end days get an item: the clock times do
    // not cut a day off. The first day alone is shown.
    AddCalendarDays(items, recipe, March(30, 18), wxDateTime(2, wxDateTime::Apr, 2025, 6), "X", 1, 2, Spring());
    EXPECT_EQ(Seeing(items), (std::vector<Seen>{{30, "X", true}, {31, "X", false}, {1, "X", false}, {2, "X", false}}));
    // The day number 2 alone would not tell April from March.
    EXPECT_EQ(items.back().date.GetMonth(), wxDateTime::Apr);
    items.clear();
    // An end before the start gives no items rather than a span running backwards.
    AddCalendarDays(items, recipe, March(5), March(4), "X", 1, 2, Spring());
    EXPECT_TRUE(items.empty());
}

// An undated note never appears, even with dates inside the range. A period has an item for each
// of its days, while an event or a reminder has one on its end date only, so Late, ending on 2
// April, is absent from March.
TEST_F(BrewCalendar, NotesShowByTheirTypeAndDates) {
    AddNote("Undated", NOTETYPE_UNDATED, March(10), March(10));
    // The period starts at 18:00 on 28 February, later than the midnight given as the last moment
    // of the February fetch below, and its first day must still show there.
    AddNote("Holiday", NOTETYPE_PERIOD, wxDateTime(28, wxDateTime::Feb, 2025, 18), March(3, 8));
    AddNote("Late", NOTETYPE_EVENT, March(30), wxDateTime(2, wxDateTime::Apr, 2025));
    AddNote("Order malt", NOTETYPE_REMINDER, March(2), March(20));

    EXPECT_EQ(
        Seeing(Fill(March(1), March(31))),
        (std::vector<Seen>{
            {1, "Holiday", false}, {2, "Holiday", false}, {3, "Ends: Holiday", true}, {20, "Ends: Order malt", true}}));

    // The period shows in February too, each month with its own days.
    EXPECT_EQ(Seeing(Fill(wxDateTime(1, wxDateTime::Feb, 2025), wxDateTime(28, wxDateTime::Feb, 2025))),
              (std::vector<Seen>{{28, "Starts: Holiday", true}}));
    // A dated note shows on its end date only, never from its start.
    EXPECT_TRUE(Fill(March(4), March(19)).empty());
}

// A span reaching far beyond the fetched days (a period ending a century
// later) makes items only for those days, each as the whole span has it.
TEST_F(BrewCalendar, ItemsAreMadeOnlyForTheFetchedDaysAndShowAsInTheWholeSpan) {
    // Keeper is bottled on 27 March and then ages for 3650 days, so it still has items in April
    // 2025 but none in December 2125, where only the note remains.
    const wxDateTime end(31, wxDateTime::Dec, 2125);
    AddNote("Lease", NOTETYPE_PERIOD, March(10), end);
    AddRecipe(recipes, "Keeper", March(20), 1, 7, 0, 0, 3650);
    const VCalItems whole = Fill(wxDateTime(1, wxDateTime::Jan, 2025), end);
    const ZYCalendarRange months[] = {
        {March(1), March(31)},
        {wxDateTime(1, wxDateTime::Apr, 2025), wxDateTime(30, wxDateTime::Apr, 2025)},
        {wxDateTime(1, wxDateTime::Dec, 2125), end},
    };
    for (const ZYCalendarRange& month : months) {
        SCOPED_TRACE(month.first.FormatISODate().ToStdString());
        // The expected items are picked from the whole span, with the flags they have there. A
        // fetch that starts in the middle of a span must therefore not mark its first day as a
        // start: on 1 April the Lease item is not shown as a box.
        VCalItems expected;
        for (const VCalItem& item : whole)
            if (item.date.GetDateOnly() >= month.first && item.date.GetDateOnly() <= month.last)
                expected.push_back(item);
        const VCalItems items = Fill(month.first, month.last);
        EXPECT_EQ(Seeing(items), Seeing(expected));
        EXPECT_EQ(items.size(), expected.size());
    }
}

TEST_F(BrewCalendar, NoteColoursComeFromTheOptionsAsRedGreenBlue) {
    // The fill must come back with 0x12 as red, 0xAB as green and 0xEF as blue. In the text colour
    // the top byte 0x7F is cut off, which leaves 0x102030.
    options.SetInt(OPT_CAL_COLOR_FILL, 0x12ABEF);
    options.SetInt(OPT_CAL_COLOR_TEXT, 0x7F102030);  // bits above blue, green and red are no colour
    const KData note = AddNote("Bottle", NOTETYPE_REMINDER, March(5), March(5));
    const VCalItems items = Fill(March(1), March(31));
    // A reminder that starts and ends on the same day gives a single item, which the lines below
    // read by index.
    ASSERT_EQ(items.size(), 1u);
    const int fill = items[0].fillColour;
    EXPECT_EQ(std::vector<int>({(fill >> 16) & 0xFF, (fill >> 8) & 0xFF, fill & 0xFF}),
              std::vector<int>({0x12, 0xAB, 0xEF}));
    EXPECT_EQ(items[0].textColour, 0x102030);
    EXPECT_EQ(items[0].recordId, note.GetId());
    EXPECT_EQ(items[0].sourceId, note.GetId());
    EXPECT_EQ(items[0].iconId, note.GetIconId());
}

// Into March is brewed on 25 February, bottled seven days later on 4 March and ends on 7 March, so
// its March items begin in the middle of the primary stage and the brew day is left out. Last Day
// is brewed on the last fetched day, so only its brew day fits.
TEST_F(BrewCalendar, RecipesShowWhileTheirDaysMeetTheRange) {
    AddRecipe(recipes, "Before", wxDateTime(1, wxDateTime::Feb, 2025), 1, 7, 0, 0, 3);  // ready 11 Feb
    AddRecipe(recipes, "Into March", wxDateTime(25, wxDateTime::Feb, 2025), 1, 7, 0, 0, 3);
    AddRecipe(recipes, "After", wxDateTime(1, wxDateTime::Apr, 2025));
    AddRecipe(recipes, "Last Day", March(31));
    const VCalItems items = Fill(March(1), March(31));
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"Primary: Into March", "Bottling: Into March",
                                                      "Ageing: Into March", "Ends: Into March", "Brew day: Last Day"}));
}

TEST_F(BrewCalendar, TheFolderOptionSaysWhichRecipesCount) {
    AddRecipe(recipes, "Top", March(1));
    KData log = AddRecipeFolder(recipes, "Brew Log");
    AddRecipe(log, "Logged", March(2));
    // Deep lies one folder further down, to show that the brew log's subfolders count as part of
    // it.
    AddRecipe(AddRecipeFolder(log, "Deeper"), "Deep", March(3));
    AddNote("Note", NOTETYPE_EVENT, March(4), March(4));

    // Option 0 takes all recipes, 1 those in the named folder and below it, and 2 leaves those
    // out. With 1 and a name that matches no folder the calendar has no recipes at all, instead of
    // falling back to all of them.
    const struct {
        int folders;
        const char* logName;
        std::vector<std::string> brewed;
    } cases[] = {
        {0, "Brew Log", {"Top", "Logged", "Deep"}},
        {2, "Brew Log", {"Top"}},
        {1, "Brew Log", {"Logged", "Deep"}},
        {1, "No Such Folder", {}},
    };
    for (const auto& c : cases) {
        options.SetInt(OPT_CAL_FOLDER, c.folders);
        options.SetText(OPT_BREW_LOG_FOLDER, c.logName);
        const VCalItems items = Fill(March(1), March(31));
        std::vector<std::string> brewed;
        bool noteShown = false;
        for (const VCalItem& item : items) {
            // The prefix is ten characters long, so Mid(10) leaves the recipe's name.
            if (item.text.StartsWith("Brew day: "))
                brewed.push_back(item.text.Mid(10).ToStdString());
            // The note has to show in each case, because the folder option applies to recipes
            // alone.
            noteShown = noteShown || item.text == "Ends: Note";
        }
        EXPECT_EQ(brewed, c.brewed) << c.folders << " " << c.logName;
        EXPECT_TRUE(noteShown) << c.folders << " " << c.logName;
    }
}

// The brewer of the table's default recipe says whose recipes are the user's own. The names are
// compared with their case, so Ann does not take in ann.
TEST_F(BrewCalendar, OwnRecipesOnlyFollowTheDefaultRecipesBrewer) {
    AddRecipe(recipes, "Ann's", March(1)).SetText(RECIPE_BREWER, "Ann");
    AddRecipe(recipes, "Bob's", March(2)).SetText(RECIPE_BREWER, "Bob");
    AddRecipe(recipes, "ann's", March(3)).SetText(RECIPE_BREWER, "ann");
    KData defaults = NewRecipe();
    // The default recipe is reached through the schema and never joins the recipe list, so it
    // brings no item of its own.
    db.FindSchema(TABLE_RECIPE)->defaultRecord = defaults.GetId();

    // With the option on but no brewer in the default recipe there is nothing to compare with, and
    // all recipes show. With the option off the brewer is ignored.
    const struct {
        int ownOnly;
        const char* brewer;
        std::vector<std::string> brewed;
    } cases[] = {
        {1, "", {"Ann's", "Bob's", "ann's"}},
        {1, "Ann", {"Ann's"}},
        {0, "Ann", {"Ann's", "Bob's", "ann's"}},
    };
    for (const auto& c : cases) {
        options.SetInt(OPT_CAL_OWN_RECIPES, c.ownOnly);
        defaults.SetText(RECIPE_BREWER, c.brewer);
        std::vector<std::string> brewed;
        for (const VCalItem& item : Fill(March(1), March(31)))
            if (item.text.StartsWith("Brew day: "))
                brewed.push_back(item.text.Mid(10).ToStdString());
        EXPECT_EQ(brewed, c.brewed) << c.ownOnly << " " << c.brewer;
    }
}

}  // namespace
