/*
 * Checks how replies from a server are cut down to short text and strict numbers. Excerpts lose
 * their markup and may skip blank lines, single values end at the first line break, and numbers
 * must be digits from start to end.
 */
#include <gtest/gtest.h>

#include "VLib/core/text/VServerText.h"

TEST(VServerText, AnExcerptIsTheFirstLineOfTextWithoutMarkupAndCut) {
    // A line holding only tags is empty once they are removed, so the HTML page yields its title
    // from the second line. Cut text keeps 300 characters and gains three dots.
    const struct {
        wxString reply;
        wxString excerpt;
    } cases[] = {
        {"Quota exceeded\nsecond line\n", "Quota exceeded"},
        {"  spaced  \r\n", "spaced"},
        {"<html>\n<head><title>502 Bad Gateway</title></head>\n<body>x</body>", "502 Bad Gateway"},
        {"<p>a <b>bold</b> word</p>", "a bold word"},
        {wxString('x', 400), wxString('x', 300) + "..."},
        {"\n\n<br/>\n", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VServerExcerpt(c.reply), c.excerpt) << c.reply.Left(40);
}

TEST(VServerText, AOneLineValueEndsAtItsLineAndAtTwoHundredCharacters) {
    EXPECT_EQ(VServerLine("name\nrest"), "name");
    EXPECT_EQ(VServerLine("name\r\n"), "name");
    // The cut at 200 adds no dots, unlike the excerpt.
    EXPECT_EQ(VServerLine(wxString('n', 100000)), wxString('n', 200));
    EXPECT_EQ(VServerLine(""), "");
}

TEST(VServerText, ServerNumbersAreDigitsWithinTheIntRange) {
    const struct {
        const char* text;
        bool parses;
        int value;
    } cases[] = {
        {"0", true, 0},           {"250", true, 250},        {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"99999999999", false, 0}, {"-5", false, 0},
        {"+5", false, 0},         {"5 ", false, 0},          {"", false, 0},
        {"12abc", false, 0},      {"1e3", false, 0},
    };
    for (const auto& c : cases) {
        int value = -1;
        EXPECT_EQ(VParseServerInt(c.text, value), c.parses) << c.text;
        // The value is compared only after a successful parse, so this test sets no rule for what
        // a failed one leaves behind.
        if (c.parses) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}
