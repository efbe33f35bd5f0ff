/*
 * Checks how a menu's labels get their shortcut letters and how the letter is read back from a
 * marked label. Labels are served in order, each trying its first letter, then later word starts,
 * then any free character, so an earlier label can push a later one to another letter.
 */
#include <gtest/gtest.h>

#include "VLib/core/text/VMnemonics.h"

TEST(VMnemonics, EachLabelOfAMenuGetsAKeyOfItsOwn) {
    // Keys already marked count as taken before any are handed out: Print comes first but gets r,
    // because &Preview further on holds p.
    const struct {
        const char* what;
        std::vector<wxString> labels;
        std::vector<wxString> marked;
    } cases[] = {
        {"first letters", {"File", "Edit", "View"}, {"&File", "&Edit", "&View"}},
        {"a later word when the first letter is taken",
         {"Export", "Export Selected Items", "Save All Changes Now"},
         {"&Export", "Export &Selected Items", "Save &All Changes Now"}},
        {"any free letter when every word start is taken", {"Open", "Options"}, {"&Open", "O&ptions"}},
        {"a marked label keeps its key and others avoid it", {"Print", "&Preview"}, {"P&rint", "&Preview"}},
        {"case is ignored", {"copy", "Cut"}, {"&copy", "C&ut"}},
        {"a plain ampersand shows as it is", {"Salts & Minerals", "Sugar"}, {"&Salts && Minerals", "S&ugar"}},
        {"an escaped ampersand is not doubled again", {"Salts && Minerals"}, {"&Salts && Minerals"}},
        {"no free letter, no key", {"A", "a"}, {"&A", "a"}},
        {"digits count", {"1", "10"}, {"&1", "1&0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VWithMnemonics(c.labels), c.marked);
    }
}

TEST(VMnemonics, TheKeyOfALabelIsTheLetterAfterItsSingleAmpersand) {
    // The key comes back in lower case, and 0 means that the label has none.
    EXPECT_EQ(VMnemonicOf("&File"), wxUniChar('f'));
    EXPECT_EQ(VMnemonicOf("Export &Selected"), wxUniChar('s'));
    EXPECT_EQ(VMnemonicOf("Salts && &Minerals"), wxUniChar('m'));
    EXPECT_EQ(VMnemonicOf("Salts && Minerals"), wxUniChar(0));
    EXPECT_EQ(VMnemonicOf("Plain"), wxUniChar(0));
}

TEST(VMnemonics, MarkingTwiceChangesNothing) {
    // Marking turns the plain ampersand into a double one, so the second pass meets both marked
    // keys and escaped ampersands and must leave each alone.
    const std::vector<wxString> once = VWithMnemonics({"Undo", "Redo", "Cut & Paste", "Delete"});
    EXPECT_EQ(VWithMnemonics(once), once);
}
