/*
 * Tests the table of interface translations and the check that protects its format strings.
 * VAddTranslation enters a pair only if the translation is not empty and takes the same arguments
 * as the key; otherwise it reports an error and leaves the table as it was. VTranslate answers
 * with the entry, or with the text itself when there is none.
 */
#include <gtest/gtest.h>

#include "VLib/core/resources/VTranslate.h"
#include "support/RecordingErrorSink.h"

// The map is process-wide: each test uses keys of its own.

TEST(VTranslate, TextWithoutEntryComesBackUnchanged) {
    EXPECT_EQ(VTranslate("Enter text you want to find here"), "Enter text you want to find here");
    EXPECT_EQ(VTranslate(wxString()), "");
}

TEST(VAddTranslation, EntersAndReplacesPairs) {
    VAddTranslation("Choose Fields", "Felder waehlen");
    EXPECT_EQ(VTranslate("Choose Fields"), "Felder waehlen");
    VAddTranslation("Choose Fields", "Spalten waehlen");
    EXPECT_EQ(VTranslate("Choose Fields"), "Spalten waehlen");
    EXPECT_EQ(VTranslate("choose fields"), "choose fields") << "keys match exactly";
}

// What counts is whether both parameters are the same object, not whether the texts are equal.
// Passing key twice leaves "Nach oben" in place; passing a copy enters the pair and so turns the
// text back into its original.
TEST(VAddTranslation, TheSameStringObjectTwiceDoesNothing) {
    VAddTranslation("Move Up", "Nach oben");
    const wxString key("Move Up");
    VAddTranslation(key, key);
    EXPECT_EQ(VTranslate("Move Up"), "Nach oben");
    VAddTranslation(key, wxString(key));
    EXPECT_EQ(VTranslate("Move Up"), "Move Up") << "an equal text in another object is a pair";
}

TEST(VAddTranslation, RefusesEmptyOrMismatchedTranslationsAndKeepsTheOldOne) {
    VAddTranslation("Can't add more than %d fields", "Hoechstens %d Felder");
    struct Case {
        const char* translation;
        const char* why;
    };
    const Case refused[] = {
        {"", "empty"},
        {"Hoechstens %s Felder", "a string where the key takes an int"},
        {"Zu viele Felder", "the int argument dropped"},
        {"Hoechstens %d von %d Feldern", "an argument added"},
        {"Hoechstens 100% Felder", "a malformed placeholder"},
    };
    for (const Case& c : refused) {
        // A new recorder per case starts the count at zero, so one error is due each time.
        ExpectReports reports;
        VAddTranslation("Can't add more than %d fields", c.translation);
        ASSERT_EQ(reports.Errors(), 1) << c.why;
        EXPECT_NE(reports.ErrorTexts()[0].Find("Can't add more than %d fields"), wxNOT_FOUND);
        EXPECT_EQ(VTranslate("Can't add more than %d fields"), "Hoechstens %d Felder") << c.why;
    }
    {
        ExpectReports reports;
        // With no earlier entry to keep, a refused pair leaves the key untranslated.
        VAddTranslation("Limited Number of Fields", "");
        EXPECT_EQ(reports.Errors(), 1);
        EXPECT_EQ(VTranslate("Limited Number of Fields"), "Limited Number of Fields");
    }
}

// Formats match when they take the same arguments with the same types, whatever the order, flags,
// width or text. %d equals %i and %f equals %g, but %ld is another type. A star takes an int of
// its own, so "%*d" and "%d" differ. Numbered arguments may be swapped or repeated, but may not
// skip one ("%2$s" alone), be mixed with unnumbered ones, give one argument two types, or use
// position 0 or 99999.
TEST(VSamePlaceholders, ComparesTheArgumentsEachFormatTakes) {
    struct Case {
        const char* key;
        const char* translation;
        bool same;
    };
    const Case cases[] = {
        {"Save file '%s' before closing?", "Datei '%s' vor dem Schliessen sichern?", true},
        {"No items are currently selected", "Nichts ausgewaehlt", true},
        {"%d%%", "%d %%", true},
        {"%d fields", "%-4i Felder", true},
        {"%.1f l", "%g l", true},
        {"%*d", "%*i", true},
        {"<h2>%s</h2><h3>Folder contains %d recipes</h3>", "<h3>%2$d Rezepte</h3><h2>%1$s</h2>", true},
        {"'%s' reports to be '%s'?", "'%2$s' statt '%1$s'?", true},
        {"%s", "%1$s %1$s", true},
        {"%d fields", "%s Felder", false},
        {"%d fields", "%ld Felder", false},
        {"%d fields", "Felder", false},
        {"Fields", "%d Felder", false},
        {"%s %d", "%1$s %d", false},
        {"%s %s", "%2$s", false},
        {"%s", "%0$s", false},
        {"%*d", "%d", false},
        {"%s", "%n", false},
        {"%d", "%1$s %1$d", false},
        {"%s", "%s%", false},
        {"%s", "%99999$s", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VSamePlaceholders(c.key, c.translation), c.same) << c.key << " / " << c.translation;
}
