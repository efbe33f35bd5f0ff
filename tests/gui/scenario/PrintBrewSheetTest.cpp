// A brewer prints a recipe's brew sheet from the File menu into a PDF file
// through GTK's print dialog, and reads every section of it.
#include <iostream>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "gui/scenario/BrewersEvening.h"
#include "gui/scenario/SavedTables.h"
#include "support/TestSandbox.h"
#include "support/gui/BrewSheetSections.h"
#include "support/gui/PdfPrinting.h"
#include "support/gui/ScreenCapture.h"

namespace {

// The text with each run of white space as one space: a printed line may
// break where the record's text did not.
wxString OneSpaced(const wxString& text) {
    wxString spaced;
    for (const wxString& word : wxStringTokenize(text, " \t\r\n\f"))
        spaced << (spaced.empty() ? "" : " ") << word;
    return spaced;
}

// The last words of the text, as many as given.
wxString LastWords(const wxString& text, size_t count) {
    const wxArrayString words = wxStringTokenize(text, " \t\r\n");
    wxString last;
    for (size_t i = words.size() > count ? words.size() - count : 0; i < words.size(); ++i)
        last << (last.empty() ? "" : " ") << words[i];
    return last;
}

// Whether the PDF file is whole: a printer writes its trailer last.
bool Finished(const wxString& path) {
    if (!wxFileExists(path))
        return false;
    wxFFile file(path, "rb");
    if (!file.IsOpened() || file.Length() < 16)
        return false;
    char tail[16] = {};
    file.Seek(-static_cast<wxFileOffset>(sizeof tail), wxFromEnd);
    const size_t read = file.Read(tail, sizeof tail);
    return wxString::From8BitData(tail, read).Contains("%%EOF");
}

// The program's print dialog is answered inside it, into this file.
class BrewersEveningPrinting : public BrewersEvening {
protected:
    void SetUp() override {
        pdf_ = TestSandboxDir() + "brew-sheet.pdf";
        programEnvironment_ = {std::string("GTK_MODULES=") + ZY_PRINT_ANSWER_MODULE,
                               "ZY_PRINT_INTO=" + std::string(pdf_.fn_str())};
        BrewersEvening::SetUp();
    }
    void TearDown() override {
        // Kept beside the screenshots, for a look at the pages.
        wxFileName kept(ZyScreenshotPath("brew-sheet"));
        kept.SetExt("pdf");
        if (wxFileExists(pdf_))
            wxCopyFile(pdf_, kept.GetFullPath());
        BrewersEvening::TearDown();
    }
    // What the answer inside the program could not do.
    wxString Problems() const {
        wxString problems;
        if (!wxFileExists(pdf_ + ".problems"))
            return problems;
        wxFFile file(pdf_ + ".problems", "r");
        if (file.IsOpened())
            file.ReadAll(&problems);
        return problems;
    }

    wxString pdf_;
};

}  // namespace

// Print comes right after the click on the row, as a brewer's hands give
// it: the sheet printed is the row's, whether or not its page had loaded.
TEST_F(BrewersEveningPrinting, TheSelectedRecipesBrewSheetPrintsWholeToAFile) {
    SavedTables saved(DataFolder(), {TABLE_RECIPE});
    ASSERT_TRUE(saved.Loaded());
    const std::vector<long> rows = ShownTopRecipeRows(saved);
    ASSERT_GE(rows.size(), 2u);
    // Not the first row: the one the brewer picks is printed.
    const long row = rows[1];
    const wxString name = RowNames(kRecipeList)[static_cast<size_t>(row)];
    const KData recipe = saved.Named(TABLE_RECIPE, name);
    ASSERT_TRUE(recipe.IsValid());

    ASSERT_TRUE(ClickRow("print", kRecipeList, row));
    ASSERT_TRUE(ChooseMenuBarEntry("print", CMD_PRINT));
    ASSERT_TRUE(WaitUntil(
        "print", [&] { return Finished(pdf_) || !Problems().empty(); }, "no brew sheet was printed"));
    EXPECT_TRUE(Problems().empty()) << Problems();
    const ZyPdf pdf = ZyReadPdf(pdf_);
    EXPECT_EQ(ZyMissingSections(pdf.text), std::vector<wxString>()) << pdf.text;
    const wxString text = OneSpaced(pdf.text);
    EXPECT_TRUE(text.Contains(name)) << pdf.text;
    // The notes come near the end: their last words show that no page was left out.
    const wxString notesEnd = LastWords(recipe.GetText(RECIPE_NOTES), 3);
    ASSERT_FALSE(notesEnd.empty());
    EXPECT_TRUE(text.Contains(notesEnd)) << "the notes end \"" << notesEnd << "\"\n" << pdf.text;
    std::cout << "the brew sheet of " << name << " printed on " << pdf.pages << " pages" << std::endl;
}
