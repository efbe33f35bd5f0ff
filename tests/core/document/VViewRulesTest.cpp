/*
 * Checks three small rules for views: the code for the modifier keys held, the shortening of tab
 * captions, and the conversion of sash positions to thousandths of an extent and back.
 */
#include <gtest/gtest.h>

#include "VLib/core/document/VViewRules.h"

TEST(ViewRules, TheCommandKeyWinsOverShift) {
    struct Case {
        const char* keys;
        bool control, meta, shift;
        int code;
    };
    for (const Case& c : {Case{"Ctrl", true, false, false, 952}, Case{"Meta", false, true, false, 952},
                          Case{"Shift", false, false, true, 951}, Case{"Ctrl+Shift", true, false, true, 952},
                          Case{"none", false, false, false, 0}}) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(VModifierCode(c.control, c.meta, c.shift), c.code);
    }
}

TEST(ViewRules, ATabTextKeepsThirteenCharacters) {
    // Fourteen characters are one too many, so twelve are kept and three dots follow; thirteen
    // stay as they are.
    EXPECT_EQ(VShortCaption("Pale Ale Recip"), "Pale Ale Rec...");
    EXPECT_EQ(VShortCaption("Pale Ale Reci"), "Pale Ale Reci");
    EXPECT_EQ(VShortCaption(wxString()), wxString());
    EXPECT_EQ(VShortCaption(wxString::FromUTF8("Märzen Oktoberfest")), wxString::FromUTF8("Märzen Oktob..."))
        << "characters, not bytes";
}

TEST(ViewRules, SashPositionsAsPerMille) {
    EXPECT_EQ(VPerMille(300, 600), 500);
    EXPECT_EQ(VPerMille(150, 450), 333) << "integer division";
    EXPECT_EQ(VPerMille(10, 0), 0) << "no extent";
    // 333 * 450 / 1000 is 149.85 and is cut to 149, so position 150 comes back one pixel short.
    EXPECT_EQ(VFromPerMille(333, 450), 149);
    EXPECT_EQ(VFromPerMille(500, 600), 300);
}
