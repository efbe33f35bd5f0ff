/*
 * Tests that a VErrorCollector takes over errors for its lifetime and lets asserts and questions
 * through.
 */
#include <gtest/gtest.h>

#include "VLib/core/services/VErrorCollector.h"
#include "support/RecordingErrorSink.h"

TEST(VErrorCollector, KeepsErrorsWhileItLivesAndPassesEveryOtherPromptOn) {
    ExpectReports reports;
    ScriptPrompts script;
    script.Message(wxYES);
    {
        VErrorCollector outer;
        VLibError("First", "a.zymx");
        {
            // Collectors nest: the inner one gets "Second" alone, and the outer one takes over
            // again when it ends.
            VErrorCollector inner;
            VLibError("Second");
            EXPECT_EQ(inner.Text(), "Second");
        }
        VLibError("Third");
        VASSERT(false);
        EXPECT_EQ(VShowMessage("Go on?", wxYES_NO), wxYES);
        EXPECT_EQ(outer.Errors().size(), 2u);
        // Blank lines separate the errors, and also an error from its detail.
        EXPECT_EQ(outer.Text(), "First\n\na.zymx\n\nThird");
    }
    EXPECT_EQ(reports.Errors(), 0);
    EXPECT_EQ(reports.Asserts(), 1);
    VLibError("After");
    EXPECT_EQ(reports.ErrorTexts(), (std::vector<wxString>{"After"})) << "the sink before is back";
}
