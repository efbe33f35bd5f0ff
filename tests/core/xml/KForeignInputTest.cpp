/*
 * Checks how XML from other programs is opened and how problems in it are reported. The opening
 * cases write raw bytes to a sandbox file, open it as foreign XML and compare the text of its
 * element. The report cases use static calls that go to whichever report a Scope has made current,
 * so a Scope has to stand before the notes it is meant to collect.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "VLib/core/xml/KForeignValue.h"
#include "VLib/core/xml/KForeignXmlInput.h"
#include "VLib/core/xml/KImportReport.h"
#include "VLib/core/xml/KStream.h"
#include "support/TestSandbox.h"

namespace {

// Each call replaces the same file, so a stream must be done with one case before the next is
// written. Binary mode keeps "\r\n" and bytes from 128 up exactly as given.
wxString WriteFile(const std::string& bytes) {
    const wxString path = TestSandboxDir() + "foreign.xml";
    std::FILE* file = std::fopen(path.fn_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

// The text of the first element of the file, as the foreign reader sees it.
wxString FirstText(const std::string& bytes) {
    KStream stream;
    EXPECT_TRUE(OpenForeignXml(stream, WriteFile(bytes)));
    EXPECT_TRUE(stream.IsForeignXml());
    wxString name;
    wxString text;
    int attributeMode = 0;
    int token = 0;
    // The text is the one delivered together with the end tag. Stopping at KTOKEN_END as well
    // keeps input without an end tag from looping forever.
    while ((token = stream.ReadToken(name, text, attributeMode)) != KTOKEN_END_TAG && token != KTOKEN_END)
        ;
    return text;
}

}  // namespace

TEST(OpenForeignXml, SkipsWhatStandsBeforeTheDeclarationAndChoosesTheEncoding) {
    // A declared encoding wins over the look of the bytes: C3 A9 under ISO-8859-1 gives two
    // characters, not one é. Without a declaration, bytes that are not valid UTF-8 count as
    // Windows-1252, where 80 is the euro sign.
    const struct {
        const char* what;
        std::string bytes;
        wxString text;
    } cases[] = {
        {"undeclared UTF-8", "<A>M\xC3\xA4rzen</A>", wxString::FromUTF8("M\xC3\xA4rzen")},
        {"undeclared Windows-1252", "<A>M\xE4rzen \x80</A>", wxString::FromUTF8("M\xC3\xA4rzen \xE2\x82\xAC")},
        {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?><A>\xC3\xA9</A>", wxString::FromUTF8("\xC3\xA9")},
        {"declared ISO-8859-1 holding UTF-8 bytes", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A>\xC3\xA9</A>",
         wxString::FromUTF8("\xC3\x83\xC2\xA9")},
        {"a stray line first", "Exported by a program\r\n<?xml version=\"1.0\"?>\n<A>x &#xE4;</A>",
         wxString::FromUTF8("x \xC3\xA4")},
        {"a stray line with markup", "<junk>\n<?xml version=\"1.0\"?><A>y</A>", "y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstText(c.bytes), c.text) << c.what;
}

TEST(OpenForeignXml, AFileThatCannotBeOpenedIsRefused) {
    KStream stream;
    EXPECT_FALSE(OpenForeignXml(stream, TestSandboxDir() + "missing/none.xml"));
}

TEST(KImportReport, LinesNameTheirRecordOnceEachAndStopCountingAtTheLimit) {
    KImportReport report;
    {
        const KImportReport::Scope scope(report);
        KImportReport::Note("outside any record");
        report.SetRecord("HOP", 2);
        KImportReport::Note("AMOUNT \"x\" is not a number and was not read.");
        // With true the line names only the kind of record, "HOP:", so the same message for HOP 3
        // adds nothing.
        KImportReport::Note("the element GADGET was skipped.", true);
        report.SetRecord("HOP", 3);
        KImportReport::Note("the element GADGET was skipped.", true);  // said of every hop already
        for (int i = 0; i < 60; ++i)
            KImportReport::Note(wxString::Format("line %d", i));
    }
    KImportReport::Note("no current report: nowhere");
    ASSERT_EQ(report.GetLines().size(), KImportReport::kMaxLines);
    EXPECT_EQ(report.GetLines()[0], "outside any record");
    EXPECT_EQ(report.GetLines()[1], "HOP 2: AMOUNT \"x\" is not a number and was not read.");
    EXPECT_EQ(report.GetLines()[2], "HOP: the element GADGET was skipped.");
    EXPECT_EQ(report.GetLines()[3], "HOP 3: line 0");
    // Three distinct messages and 60 numbered lines make 63, so 13 left over means 50 were kept. A
    // note made after the scope ended would have raised that to 14.
    EXPECT_TRUE(report.GetText().EndsWith("\n... and 13 more.")) << report.GetText();
}

TEST(KClampToInt, TruncatesTowardZeroWithinTheIntRange) {
    EXPECT_EQ(KClampToInt(2.9), 2);
    EXPECT_EQ(KClampToInt(-2.9), -2);
    // Casting a double outside the int range, or a NaN, is undefined in C++, so these values have
    // to be caught before the cast.
    EXPECT_EQ(KClampToInt(1e30), INT_MAX);
    EXPECT_EQ(KClampToInt(-1e30), INT_MIN);
    EXPECT_EQ(KClampToInt(std::nan("")), 0);
    EXPECT_EQ(KClampToInt(INFINITY), INT_MAX);
}

TEST(KReadForeignFlag, TrueInAnyCaseIsTrueAndAnyOtherWordIsReportedAsFalse) {
    KImportReport report;
    const KImportReport::Scope scope(report);
    EXPECT_EQ(KReadForeignFlag("mashed", " tRUe "), 1);
    EXPECT_EQ(KReadForeignFlag("mashed", "False"), 0);
    // Asked before "1" is read, which adds the one line expected below.
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_EQ(KReadForeignFlag("mashed", "1"), 0);
    EXPECT_EQ(report.GetText(), "MASHED \"1\" is neither TRUE nor FALSE and was read as FALSE.");
}
