/*
 * Tests the message box wrapper: the default icon, the button labels and their translation, and
 * how the pressed button becomes the answer. Each box is opened inside wxTEST_DIALOG, where an
 * expectation presses a button by its id and notes what the box showed. The wrapper takes and
 * returns style bits such as wxYES, while the expectations use ids such as wxID_YES.
 */
#include <gtest/gtest.h>

#include "VLib/core/resources/VTranslate.h"
#include "VLib/gui/boxes/VMessageBox.h"
#include "support/gui/DialogExpectations.h"

namespace {

// Each pair holds the English key and its translation. The keys must match the wrapper's labels
// letter for letter, including Ok.
const char* const kLabels[][2] = {{"Ok", "Einverstanden"}, {"Cancel", "Abbrechen"}, {"Yes", "Ja"}, {"No", "Nein"}};

// Translates the box labels for one test and puts the English back afterwards.
class TranslatedLabels {
public:
    TranslatedLabels() {
        for (const auto& label : kLabels)
            VAddTranslation(label[0], label[1]);
    }
    // The translation map outlives the test, so each key is mapped back to itself; otherwise later
    // tests would see German labels.
    ~TranslatedLabels() {
        for (const auto& label : kLabels)
            VAddTranslation(label[0], wxString(label[0]));
    }
};

// Keeps only the icon bits, so that buttons and other flags do not disturb the comparison.
long IconOf(long style) { return style & wxICON_MASK; }

}  // namespace

TEST(VMessageBox, OkCancelBoxShowsTheInformationIconAndTheEnglishLabels) {
    ZyMessageBoxSeen seen;
    int answer = 0;
    wxTEST_DIALOG(answer = VMessageBox("Replace the hop?", "Hops", wxOK | wxCANCEL),
                  ZyExpectMessageBox(wxID_CANCEL, seen));
    EXPECT_EQ(answer, wxCANCEL);
    EXPECT_EQ(seen.message, "Replace the hop?");
    EXPECT_EQ(seen.caption, "Hops");
    // The call names no icon and the box has no Yes button, which gives the information icon.
    EXPECT_EQ(IconOf(seen.style), wxICON_INFORMATION);
    EXPECT_EQ(seen.okLabel, "Ok") << "written with a lower-case k";
    EXPECT_EQ(seen.cancelLabel, "Cancel");
}

TEST(VMessageBox, ButtonLabelsPassThroughTheTranslationMap) {
    TranslatedLabels german;
    ZyMessageBoxSeen okCancel;
    ZyMessageBoxSeen yesNo;
    // Two boxes open one after the other, and the expectations answer them in the same order.
    wxTEST_DIALOG((VMessageBox("Save?", "Closing file", wxOK | wxCANCEL),
                   VMessageBox("Save?", "Closing file", wxYES_NO | wxCANCEL)),
                  ZyExpectMessageBox(wxID_OK, okCancel), ZyExpectMessageBox(wxID_YES, yesNo));
    EXPECT_EQ(okCancel.okLabel, "Einverstanden");
    EXPECT_EQ(okCancel.cancelLabel, "Abbrechen");
    EXPECT_EQ(yesNo.yesLabel, "Ja");
    EXPECT_EQ(yesNo.noLabel, "Nein");
    EXPECT_EQ(yesNo.cancelLabel, "Abbrechen");
    EXPECT_EQ(IconOf(yesNo.style), wxICON_QUESTION) << "a box with Yes asks a question";
}

TEST(VMessageBox, AnExplicitIconIsKept) {
    // wxICON_NONE counts as a choice as well: it must not be replaced by the default information
    // icon.
    const long icons[] = {wxICON_ERROR, wxICON_WARNING, wxICON_NONE, wxICON_QUESTION};
    for (long icon : icons) {
        ZyMessageBoxSeen seen;
        wxTEST_DIALOG(VMessageBox("Text", "Caption", wxOK | icon), ZyExpectMessageBox(wxID_OK, seen));
        EXPECT_EQ(IconOf(seen.style), icon);
    }
}

TEST(VMessageBox, MapsTheButtonPressedToItsAnswerBit) {
    struct Case {
        long style;
        int button;
        int answer;
    };
    // A button other than OK, Yes or No gives wxCANCEL, even if the style has no Cancel button. A
    // caller that asks with wxYES_NO must therefore be ready for a third answer.
    const Case cases[] = {
        {wxOK, wxID_OK, wxOK},
        {wxOK | wxCANCEL, wxID_OK, wxOK},
        {wxOK | wxCANCEL, wxID_CANCEL, wxCANCEL},
        {wxYES_NO, wxID_YES, wxYES},
        {wxYES_NO, wxID_NO, wxNO},
        {wxYES_NO | wxCANCEL, wxID_CANCEL, wxCANCEL},
        {wxYES_NO, wxID_CLOSE, wxCANCEL},  // closed by other means
        {wxYES_NO | wxHELP, wxID_HELP, wxCANCEL},
        {wxOK, wxID_APPLY, wxCANCEL},
    };
    for (const Case& c : cases) {
        ZyMessageBoxSeen seen;
        // Zero is none of the expected answers, so a call that never assigned one would fail.
        int answer = 0;
        wxTEST_DIALOG(answer = VMessageBox("Text", "Caption", c.style), ZyExpectMessageBox(c.button, seen));
        EXPECT_EQ(answer, c.answer) << "style " << c.style << ", button " << c.button;
    }
}
