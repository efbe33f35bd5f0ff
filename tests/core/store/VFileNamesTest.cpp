/*
 * Checks, through one table of titles, how VFileNameFromTitle turns a title into a file name: each
 * character a file name cannot hold becomes one underscore, outer blanks go, and a title that
 * leaves nothing or only dots gives the fallback "report".
 */
#include <gtest/gtest.h>

#include "VLib/core/store/VFileNames.h"

TEST(FileNameFromTitle, ReplacesWhatAFileNameCannotHoldAndKeepsTheRest) {
    struct Case {
        const char* title;
        const char* expected;
    };
    const Case cases[] = {
        {"Amber Ale", "Amber Ale"},
        {"Pale/Amber Ale", "Pale_Amber Ale"},
        {"IPA 1/2/3", "IPA 1_2_3"},
        {"Stout\\Porter: \"Black\" <1> | 2? *", "Stout_Porter_ _Black_ _1_ _ 2_ _"},
        {"Tab\there", "Tab_here"},
        {"  Märzen  ", "Märzen"},
        {"Ale.v2", "Ale.v2"},
        {"/", "_"},
        {"", "report"},
        {"   ", "report"},
        {".", "report"},
        {"..", "report"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VFileNameFromTitle(wxString::FromUTF8(c.title), "report"), wxString::FromUTF8(c.expected)) << c.title;
}
