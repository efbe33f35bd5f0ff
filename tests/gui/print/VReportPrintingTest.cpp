/*
 * Checks which way a finished report is printed and what the user is told about it. Text goes to a
 * print command as an argument list, while HTML and XML go to the HTML printer or, when the
 * rendered file is on show, to the web view. Most tests put a recording printing object in place,
 * script its answer and then read back the runs and paths it collected. The last one uses the
 * system runner and starts real programs.
 */
#include <gtest/gtest.h>

#include "VLib/core/xml/KStream.h"
#include "VLib/gui/print/VPrinting.h"
#include "VLib/gui/print/VReportPrinting.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/RecordingPrinting.h"

namespace {

// The path holds a space and an apostrophe, so splitting or quoting it anywhere on the way would
// change the last element.
const std::vector<wxString> kLpArguments = {"lp",           "-o", "cpi=17",         "-o",
                                            "page-left=25", "-o", "page-right=25",  "-o",
                                            "page-top=25",  "-o", "page-bottom=25", "/reports/zyxtmp_7 it's.txt"};

TEST(ReportPrinting, ATextReportGoesToLpAndOnlyAStartedSuccessfulPrintSaysSo) {
    RecordingPrinting printing;
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        EXPECT_TRUE(VPrintReportFile("/reports/zyxtmp_7 it's.txt", KS_TEXT, nullptr));
        ASSERT_EQ(printing.runs.size(), 1u);
        EXPECT_EQ(printing.runs[0], kLpArguments) << "the path is one argument, no shell";
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, "Printing text file to default printer");
        EXPECT_EQ(prompts.Messages()[0].caption, "Message");
    }
    struct Case {
        VCommandOutcome outcome;
    };
    // One command never started and the other ended with status 1. Both must return false and
    // raise one error containing the outcome's reason.
    const Case cases[] = {
        {{false, -1, "lp: No such file or directory"}},
        {{true, 1, "lp ended with status 1"}},
    };
    for (const Case& c : cases) {
        printing.outcome = c.outcome;
        ExpectReports reports;
        EXPECT_FALSE(VPrintTextFile("/reports/r.txt", nullptr));
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains(c.outcome.reason)) << reports.ErrorTexts()[0];
    }
    EXPECT_TRUE(printing.htmlPaths.empty());
}

TEST(ReportPrinting, AnHtmlReportGoesToTheSharedPrinterAndACancelIsSilent) {
    RecordingPrinting printing;
    EXPECT_TRUE(VPrintReportFile("/reports/zyxtmp_3.htm", KS_HTML, nullptr));
    printing.answer = VPrintResult::Cancelled;
    ScriptPrompts prompts;
    // The cancelled print still reaches the printer, so its path is recorded, but the result is
    // false and no message appears.
    EXPECT_FALSE(VPrintReportFile("/reports/zyxtmp_4.xml", KS_XML, nullptr));
    EXPECT_EQ(printing.htmlPaths, (std::vector<wxString>{"/reports/zyxtmp_3.htm", "/reports/zyxtmp_4.xml"}));
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_TRUE(printing.runs.empty());
}

TEST(ReportPrinting, OnlyAShownWebViewHoldingTheRenderedFilePrintsIt) {
    // Text keeps the print command even when the web view flag is set.
    EXPECT_EQ(VChooseReportPrinter(KS_TEXT, true), VReportPrinter::PrintCommand);
    EXPECT_EQ(VChooseReportPrinter(KS_HTML, true), VReportPrinter::WebView);
    EXPECT_EQ(VChooseReportPrinter(KS_HTML, false), VReportPrinter::HtmlPrinter);
    EXPECT_EQ(VChooseReportPrinter(KS_XML, false), VReportPrinter::HtmlPrinter);
}

TEST(ReportPrinting, TheSystemRunnerTellsAProgramThatDidNotStartFromOneThatFailed) {
    VPrinting& system = VGetPrinting();
    const VCommandOutcome missing = system.Run({"/nonexistent/zymora-lp"});
    EXPECT_FALSE(missing.started);
    EXPECT_TRUE(missing.reason.Contains("/nonexistent/zymora-lp")) << missing.reason;

    // With sh -c, the argument after the script becomes $0, so the last one here has no effect on
    // the exit status.
    const VCommandOutcome failed = system.Run({"sh", "-c", "exit 3", "ignored"});
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitStatus, 3);
    EXPECT_FALSE(failed.Succeeded());
    EXPECT_FALSE(failed.reason.empty());

    // The script compares $0 with the full text. If a shell had parsed the argument, the space and
    // semicolon would have split it and the test would fail.
    const VCommandOutcome succeeded = system.Run({"sh", "-c", "test \"$0\" = \"a b;c\"", "a b;c"});
    EXPECT_TRUE(succeeded.Succeeded()) << "arguments reach the program as they are: " << succeeded.reason;
}

}  // namespace
