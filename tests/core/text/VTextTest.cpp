/*
 * Checks word wrapping and string splitting with tables of small texts whose expected results are
 * written out in full. The wrapping cases give a width and a line limit, where a limit of 0 means
 * no limit. Each test walks its table and names the running case with SCOPED_TRACE, so a failure
 * tells which row broke.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VLib/core/text/VText.h"

namespace {

// VWordWrap edits its argument in place, so the text is taken by value and the changed copy is
// returned.
wxString Wrapped(wxString text, int width, int maxLines) {
    VWordWrap(text, width, maxLines);
    return text;
}

}  // namespace

TEST(VWordWrap, BreaksAtTheLastBlankOrTabOfALongLine) {
    const struct {
        const char* text;
        int width;
        int maxLines;
        const char* wrapped;
        const char* why;
    } cases[] = {
        {"aaa bbb ccc", 5, 0, "aaa\nbbb\nccc", "three words, three lines"},
        {"abc\tdefg", 5, 0, "abc\ndefg", "a tab is a break too"},
        {"short text", 50, 4, "short text", "a short text is unchanged"},
        {"", 50, 4, "", "empty text"},
        {"a\r\nb\rc", 10, 0, "a\nbc", "carriage returns are dropped"},
        {"aaa bb cc", 5, 0, "aaa\nbb\ncc", "after a break the count is one more than the new line holds"},
        {"a b\ncdefg", 3, 0, "a b\ncdefg", "the search stops at a line feed"},
        {" abcdef", 3, 0, " abcdef", "the first character is never a break"},
        {" abcdef", 3, 2, " abcd", "a line without a blank counts a line per extra character"},
        {"one\ntwo\nthree\nfour\nfive", 50, 4, "one\ntwo\nthree\nfour\n", "line feeds count toward the limit"},
        {"aaa bbb ccc ddd eee", 5, 2, "aaa\nbbb\nc", "the rest after the limit is dropped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Wrapped(c.text, c.width, c.maxLines), c.wrapped);
    }
}

// With no blank to break at, each character past the width uses up one line of the limit: 50 + 4 =
// 54.
TEST(VWordWrap, AWordOf120CharactersIsCutAfterItsFiftyFourthUnderFourLines) {
    const wxString word(std::string(120, 'x'));
    EXPECT_EQ(Wrapped(word, 50, 4), wxString(std::string(54, 'x')));
    EXPECT_EQ(Wrapped(word, 50, 0), word) << "without a limit nothing is lost";
}

TEST(VSplitString, KeepsEmptyPiecesExceptAnEmptyLastOne) {
    const struct {
        const char* text;
        std::vector<const char*> pieces;
    } cases[] = {
        {"", {}}, {"a,,b,", {"a", "", "b"}}, {"a", {"a"}}, {",a", {"", "a"}}, {",,", {"", ""}}, {"a,b", {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        wxArrayString pieces;
        // The stale entry must be gone after the call, or every size check below would be one too
        // high.
        pieces.Add("left over");
        EXPECT_EQ(VSplitString(c.text, ',', pieces), static_cast<int>(c.pieces.size()));
        // Stops the test on a size mismatch, because the loop would otherwise index past the end
        // of the shorter list.
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i)
            EXPECT_EQ(pieces[i], c.pieces[i]);
    }
    wxArrayString lines;
    EXPECT_EQ(VSplitString("1.2.0\nhttps://example.org/x\n", '\n', lines), 2);
    EXPECT_EQ(lines[1], "https://example.org/x");
}
