/*
 * Covers the reporting helpers, one-time library initialisation and the search for a file along a
 * list of folders. An ExpectReports object stands at the start of each reporting test and collects
 * asserts and errors, so it has to exist before the call that reports. VThrowIf raises a
 * VException instead, whose fields are checked in the handler.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VException.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"

TEST(VAssert, TrueConditionReportsNothing) {
    ExpectReports reports;
    VAssert(true, "a.cpp", 1, "Jan 1 2026");
    EXPECT_EQ(reports.Asserts() + reports.Errors(), 0);
}

TEST(VAssert, FalseConditionReportsThePlaceAndContinues) {
    ExpectReports reports;
    VAssert(false, "/src/KData.cpp", 860, "Dec 14 2026");
    ASSERT_EQ(reports.Asserts(), 1);
    EXPECT_EQ(reports.AssertTexts()[0], "Assertion Failed! - [File /src/KData.cpp:860 compiled Dec 14 2026]");
}

TEST(VLibError, JoinsTextAndDetailWithAnEmptyLine) {
    ExpectReports reports;
    VLibError("Cannot read", "file.zymx");
    VLibError(wxString());
    ASSERT_EQ(reports.Errors(), 2);
    EXPECT_EQ(reports.ErrorTexts()[0], "Cannot read\n\nfile.zymx");
    EXPECT_EQ(reports.ErrorTexts()[1], "");
}

TEST(VThrowIf, ThrowsOnlyWhenTheConditionIsFalse) {
    EXPECT_NO_THROW(VThrowIf(true, 1, "ASSERT_E", wxString(), "f.cpp", 3, "d"));
    try {
        // The macro supplies code 1 and the text ASSERT_E itself. Line and build date vary with
        // the source and the compilation, so only their presence is checked.
        VCHECK_DATA(false);
        FAIL() << "no exception";
    } catch (const VException& e) {
        EXPECT_EQ(e.code, 1);
        EXPECT_EQ(e.message, "ASSERT_E");
        EXPECT_TRUE(e.detail.empty());
        EXPECT_GT(e.line, 0);
        EXPECT_FALSE(e.buildDate.empty());
    }
}

TEST(VLibRoot, SecondInitChangesNothing) {
    VLib::Init("First");
    VLib::Init("Second");
    EXPECT_TRUE(VLib::IsInitialised());
    EXPECT_EQ(VLib::GetAppName(), "First");
}

TEST(VFindFile, SearchesTheFolderPartOfEachEntryInOrder) {
    const wxString base = TestSandboxDir() + "find/";
    wxFileName::Mkdir(base + "one", 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(base + "two", 0700, wxPATH_MKDIR_FULL);
    std::ofstream(std::string((base + "two/report.htm").mb_str())) << "x";

    // Only two/ holds the report, so a hit proves that the search goes on past a folder without
    // it.
    wxArrayString folders;
    folders.Add(base + "one/");
    folders.Add(base + "two/");
    wxString path;
    EXPECT_TRUE(VFindFile(folders, "report.htm", path));
    EXPECT_EQ(path, base + "two/report.htm");

    wxArrayString withoutSeparator;
    withoutSeparator.Add(base + "two");  // names a file "two" inside base
    // Still filled from the search above; emptied so that the check below can show a failed search
    // leaves it empty.
    path.clear();
    EXPECT_FALSE(VFindFile(withoutSeparator, "report.htm", path));
    EXPECT_TRUE(path.empty());

    // With no folders at all, a full path to an existing file is still found.
    EXPECT_TRUE(VFindFile(wxArrayString(), base + "two/report.htm", path));
    EXPECT_FALSE(VFindFile(folders, base + "one/report.htm", path));
}
