/*
 * Looks up grain names and compares the extract paired with each, or null where there is no pair.
 */
#include <gtest/gtest.h>

#include "Zymora2/records/ZYGrainExtractPairs.h"

namespace {

TEST(GrainExtractPairs, LookupIsExactAndFirstPairWins) {
    struct Case {
        const char* grain;
        const char* extract;  // null: no pair
    };
    const Case cases[] = {
        {"Acid Malt", "Pale Liquid Extract"},
        {"Wheat, Roasted", "Wheat Liquid Extract"},
        {"Melanoidin (Weyermann)", "Carared"},
        {"Wheat Malt, Malt Craft (Joe White)", "Wheat Liquid Extract"},
        {"acid malt", nullptr},  // case matters
        {"Acid Malt ", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const char* found = FindExtractForGrain(wxString::FromUTF8(c.grain));
        // Only a case that expects a pair stops here on null. EXPECT_STREQ takes two null pointers
        // as equal, so it covers the cases without a pair too.
        if (c.extract) {
            ASSERT_NE(found, nullptr) << c.grain;
        }
        EXPECT_STREQ(found, c.extract) << c.grain;
    }
}

}  // namespace
