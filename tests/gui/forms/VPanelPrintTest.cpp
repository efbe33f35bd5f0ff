/*
 * Checks how VPanel::DrawFormToDC prints a form, by placing controls on a panel and examining the
 * result in two ways. Print() draws into a bitmap, in which tests look for ink at coordinates
 * worked out from the controls' rectangles. PrintedTexts() draws into an SVG file and reads the
 * strings back in drawing order. Both print the controls as they stand at that moment, so a test
 * must fill and lay them out before it calls either. Tests that run several cases on one panel
 * destroy its children between cases, or the earlier controls would print too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcsvg.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include "VLib/core/data/VListColumns.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VDateCtrl.h"
#include "VLib/gui/controls/VGraph.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VSlider.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VStaticTextSizer.h"
#include "VLib/gui/forms/VTitle.h"
#include "support/gui/EventPump.h"
#include "support/gui/PanelForm.h"
#include "support/gui/Render.h"
#include "support/gui/ThemedTestPanel.h"

using namespace panelform;

namespace {

const wxColour kInk(0, 0, 0);
constexpr int kInkTolerance = 120;  // text and lines are antialiased
// The expected print of the password "abc": three bullets for three characters.
const wxString kBullets = wxString::FromUTF8("\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");

// Splits at line breaks and keeps empty lines, so "a\n\nb" gives "a", "" and "b". In its default
// mode the tokenizer would drop the empty one, and a comparison of lines would miss a lost or
// added blank line.
std::vector<wxString> Lines(const wxString& text) {
    std::vector<wxString> lines;
    wxStringTokenizer tokens(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens())
        lines.push_back(tokens.GetNextToken());
    return lines;
}

// A form panel on the fixture's frame, printed into a memory DC (pixels) or
// an SVG file (texts).
class FormPrint : public testing::Test, protected Fixture {
protected:
    // The size is fixed because Print() makes its bitmap as large as the panel: a control has to
    // lie within 860 x 700 for its pixels to be found.
    FormPrint() {
        panel = NewPanel();
        panel->SetSize(0, 0, 860, 700);
    }
    // This body runs before the Fixture base is destroyed, so the controls go while what they were
    // given from the fixture still exists.
    ~FormPrint() override { frame->DestroyChildren(); }

    // Origin is where the panel's top left corner lands in the image. With the default, a
    // control's position on the panel is also its pixel position, which the tests rely on. The
    // expectation inside the callback makes a refused print fail the test by itself, not only
    // through missing ink.
    wxImage Print(const wxPoint& origin = wxPoint()) {
        return ZyRender(panel->GetSize(),
                        [&](wxDC& dc) { EXPECT_TRUE(VPanel::DrawFormToDC(panel, dc, origin, &font)); });
    }
    // The texts a print writes, in drawing order.
    std::vector<wxString> PrintedTexts() {
        // This call also creates the file, so it has to be removed below.
        const wxString path = wxFileName::CreateTempFileName("zyprint");
        {
            // The block ends the DC's life before the file is read: wxSVGFileDC completes the
            // document in its destructor, and reading earlier could find it cut short.
            wxSVGFileDC dc(path, panel->GetSize().x, panel->GetSize().y);
            VPanel::DrawFormToDC(panel, dc, wxPoint(), &font);
        }
        wxString svg;
        wxFFile file(path);
        EXPECT_TRUE(file.IsOpened() && file.ReadAll(&svg, wxConvUTF8));
        // Closed before removal, since Windows does not delete a file that is still open.
        file.Close();
        wxRemoveFile(path);
        std::vector<wxString> texts;
        // Takes only text elements without nested markup. The content is returned as it stands in
        // the SVG, with entities left undecoded, so a test text containing an ampersand or an
        // angle bracket would not compare equal.
        wxRegEx text("<text[^>]*>([^<]*)</text>", wxRE_ADVANCED);
        for (wxString rest = svg; text.Matches(rest);) {
            size_t start = 0;
            size_t length = 0;
            text.GetMatch(&start, &length, 0);
            texts.push_back(text.GetMatch(rest, 1));
            // Match positions count from the start of rest, so cutting off everything up to the
            // end of the match leaves the next search just behind it. A match at 20 of length 30
            // drops the first 50 characters. A match is never empty, so the loop ends.
            rest = rest.Mid(start + length);
        }
        return texts;
    }
    // Compares whole strings: "Lager" is not found in "Lager beer". Use AnyContains when a
    // fragment within a longer text must be noticed as well.
    static bool Printed(const std::vector<wxString>& texts, const wxString& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static bool AnyContains(const std::vector<wxString>& texts, const wxString& part) {
        return std::any_of(texts.begin(), texts.end(), [&](const wxString& text) { return text.Contains(part); });
    }

    // Handed to DrawFormToDC by address and changed by it: after a print it has the print size,
    // not the size it started with.
    wxFont font = *wxNORMAL_FONT;
    // Belongs to the frame as its child window, so nothing here deletes it directly.
    VPanel* panel;
};

}  // namespace

TEST_F(FormPrint, CheckBoxPrintsASquareCrossedOnlyWhenChecked) {
    for (bool checked : {true, false}) {
        SCOPED_TRACE(checked ? "checked" : "unchecked");
        // Without this the crossed box of the first round would still be on the panel and print
        // its diagonals under the unchecked one.
        panel->DestroyChildren();
        auto* box = new wxCheckBox(panel, wxID_ANY, "Dry hopped", wxPoint(10, 10), wxSize(150, 24));
        box->SetValue(checked);
        const wxImage image = Print();
        const wxRect r = box->GetRect();
        // Worked out from the height the control really has, as a platform may not keep the
        // requested 24. With 24 the side is 20 and the square runs from 12 to 31 both ways; the
        // two probes for its sides cover x 11 to 13 and 30 to 32.
        const int side = r.height - 4;  // the square inset by 2 at the left
        const int left = r.x + 2;
        const int top = r.y + 2;
        const int mid = top + side / 2;
        EXPECT_TRUE(ZyAreaHasColour(image, wxRect(left - 1, mid, 3, 3), kInk, kInkTolerance)) << "left side";
        EXPECT_TRUE(ZyAreaHasColour(image, wxRect(left + side - 2, mid, 3, 3), kInk, kInkTolerance)) << "right side";
        const int near = 4;
        // Two points on each diagonal, 4 pixels in from the corners. For a side of 20 far is 15,
        // so the probes centre on 16 and 27 in both directions: away from the outline, and hit
        // only by a cross.
        const int far = side - 1 - near;
        const wxPoint diagonals[] = {{near, near}, {far, far}, {far, near}, {near, far}};
        for (const wxPoint& point : diagonals)
            EXPECT_EQ(ZyAreaHasColour(image, wxRect(left + point.x - 1, top + point.y - 1, 3, 3), kInk, kInkTolerance),
                      checked)
                << point.x << "," << point.y;
        // Starts just right of the column the square takes up, at x 35 for a box 24 high, so the
        // outline cannot pass for the label.
        EXPECT_TRUE(ZyAreaHasColour(image, wxRect(r.x + r.height + 1, r.y, 100, r.height), kInk, kInkTolerance))
            << "the label beside it";
    }
}

TEST_F(FormPrint, HiddenControlsPrintNothingAndTheFontEndsUnderTheScreenFont) {
    auto* hidden = new wxTextCtrl(panel, wxID_ANY, "secret", wxPoint(10, 10), wxSize(150, 24));
    hidden->Hide();
    auto* shown = new wxTextCtrl(panel, wxID_ANY, "IPA", wxPoint(10, 60), wxSize(150, 24));
    const int height = shown->GetSize().y;
    const double screenSize = panel->GetFont().GetFractionalPointSize();
    // The print font is one point smaller than the screen font, so the screen size must leave
    // something to print with.
    ASSERT_GT(screenSize, 2);

    double selected = 0;
    const wxImage image = ZyRender(panel->GetSize(), [&](wxDC& dc) {
        VPanel::DrawFormToDC(panel, dc, wxPoint(100, 200), &font);
        // Read inside the callback, while the DC that was printed to is still there.
        selected = dc.GetFont().GetFractionalPointSize();
    });
    EXPECT_DOUBLE_EQ(font.GetFractionalPointSize(), screenSize - 1);
    EXPECT_DOUBLE_EQ(selected, screenSize - 1) << "the print font is selected into the DC";
    // With the origin (100, 200) added the hidden field would start at (110, 210), inside this
    // area. The visible one starts at (110, 260), below it, so ink here can only come from the
    // hidden field.
    EXPECT_FALSE(ZyAreaHasColour(image, wxRect(100, 200, 700, 55), kInk, kInkTolerance)) << "the hidden field";
    EXPECT_FALSE(ZyAreaHasColour(image, wxRect(0, 0, 860, 200), kInk, kInkTolerance)) << "origin is added";
    EXPECT_TRUE(ZyColourNear(image, 110, 260 + height / 2, kInk, kInkTolerance)) << "the box's left side";
    EXPECT_TRUE(ZyAreaHasColour(image, wxRect(115, 262, 60, height - 4), kInk, kInkTolerance)) << "its text";

    ZyRender(panel->GetSize(), [&](wxDC& dc) {
        // A null font is allowed: the print then has to find a font itself, and the same rule of
        // one point below the screen size holds.
        VPanel::DrawFormToDC(panel, dc, wxPoint(), nullptr);
        EXPECT_DOUBLE_EQ(dc.GetFont().GetFractionalPointSize(), screenSize - 1) << "no font given";
    });
}

TEST_F(FormPrint, UnsavedEditsPrintAsTheFormShowsThem) {
    panel->AttachRecord(&db, sourceId, kForm);
    auto* title = dynamic_cast<wxTextCtrl*>(panel->FindControl(Title));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(Printed(PrintedTexts(), "Pale Ale"));
    // ChangeValue sends no change event, so nothing else is told of the edit. The new text can
    // reach the print only if it is read from the control.
    title->ChangeValue("Dunkel");
    const auto texts = PrintedTexts();
    EXPECT_TRUE(Printed(texts, "Dunkel"));
    EXPECT_FALSE(Printed(texts, "Pale Ale"));
    EXPECT_TRUE(Printed(texts, "Lager")) << "the chosen kind";
}

TEST_F(FormPrint, EachKindOfControlPrintsWhatItShows) {
    new wxTextCtrl(panel, wxID_ANY, "abc", wxPoint(10, 10), wxSize(150, 24), wxTE_PASSWORD);
    auto* kind = new wxChoice(panel, wxID_ANY, wxPoint(10, 40), wxSize(150, 28));
    kind->Append("Ale");
    kind->Append("Lager");
    kind->SetSelection(1);
    // Set before the date controls are made. With this setting 14 March 2026 is expected as
    // "2026-03-14".
    db.dateFormat = 3;
    new VDateCtrl(panel, wxID_ANY, &db, wxDateTime(14, wxDateTime::Mar, 2026), wxPoint(10, 80), wxSize(150, 28));
    new wxSearchCtrl(panel, wxID_ANY, "Citra", wxPoint(200, 10), wxSize(150, 28));
    new VDateCtrl(panel, wxID_ANY, &db, wxDefaultDateTime, wxPoint(10, 120), wxSize(150, 28));
    new VButton(panel, wxID_ANY, "Brew", wxPoint(10, 160), wxSize(80, 26));
    new wxCheckBox(panel, wxID_ANY, "Dry hopped", wxPoint(10, 200), wxSize(150, 24));
    new VTitle(panel, wxID_ANY, "Water", 0, false, 4, 16);
    auto* caption = new VStaticTextSizer(panel, 40, "Mash steps", wxALIGN_LEFT);
    auto* hiddenCaption = new VStaticTextSizer(panel, 41, "Sparge", wxALIGN_LEFT);
    hiddenCaption->Show(false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The captions are sizers and get their place only from Layout(). The spacer puts them below
    // the controls positioned by hand, the lowest of which starts at y 200.
    sizer->AddSpacer(400);
    sizer->Add(caption);
    sizer->Add(hiddenCaption);
    panel->SetSizer(sizer);
    panel->Layout();

    const auto texts = PrintedTexts();
    EXPECT_TRUE(Printed(texts, kBullets)) << "one bullet per character";
    // Looks for a fragment, so the password would also be caught within a longer text.
    EXPECT_FALSE(AnyContains(texts, "abc")) << "never the password";
    EXPECT_TRUE(Printed(texts, "Lager"));
    EXPECT_TRUE(Printed(texts, "Citra")) << "a search field prints as a text field";
    EXPECT_TRUE(Printed(texts, "2026-03-14")) << "a date as the field shows it";
    EXPECT_TRUE(Printed(texts, "Brew"));
    EXPECT_TRUE(Printed(texts, "Dry hopped"));
    EXPECT_TRUE(Printed(texts, "Water")) << "a title's caption";
    EXPECT_TRUE(Printed(texts, "Mash steps")) << "a group caption";
    EXPECT_FALSE(Printed(texts, "Sparge")) << "a hidden caption";
    // The eight are the bullets, the choice, the search text, the one date set, the button, the
    // check box label, the title and the visible caption. The count catches a text printed twice
    // or an empty one for the unset date.
    EXPECT_EQ(texts.size(), 8u) << "nothing else, no text for the empty date";
}

TEST_F(FormPrint, ASearchFieldAsWideAsATextFieldPrintsItsTextInItsBox) {
    panel->AttachRecord(&db, sourceId, kForm);
    auto* search = dynamic_cast<wxSearchCtrl*>(panel->FindControl(Search));
    ASSERT_NE(search, nullptr);
    EXPECT_GE(search->GetSize().x, panel->FindControl(Title)->GetSize().x) << "no declared width: a text field's";
    search->ChangeValue("Citra");
    const wxRect box = search->GetRect();
    const wxImage image = Print();
    // Deflated by 2 so that the outline of the box does not count as its text.
    EXPECT_TRUE(ZyAreaHasColour(image, wxRect(box).Deflate(2), kInk, kInkTolerance)) << "the search text prints";
    // The strip right of the box, starting 2 pixels beyond its edge. It would show a search text
    // printed without regard to the box's width.
    const wxRect beyond(box.GetRight() + 2, box.y + 2, panel->GetSize().x, box.height - 4);
    EXPECT_FALSE(ZyAreaHasColour(image, beyond, kInk, kInkTolerance)) << "and stays in its box";
}

TEST_F(FormPrint, TitleAndButtonAreRuled) {
    auto* title = new VTitle(panel, wxID_ANY, "Water", 0, false, 4, 16);
    // Rows 10 to 39, so the line under the title is expected in row 39 and the middle of the
    // caption near x 160. The button's outline is probed the same way at the middle of its first
    // row, 100, and its last, 125.
    title->SetSize(10, 10, 300, 30);
    new VButton(panel, wxID_ANY, "Brew", wxPoint(10, 100), wxSize(80, 26));
    const wxImage image = Print();
    EXPECT_TRUE(ZyColourNear(image, 160, 39, kInk, kInkTolerance)) << "the line under the title";
    EXPECT_FALSE(ZyAreaHasColour(image, wxRect(10, 10, 300, 2), kInk, kInkTolerance)) << "no line over it";
    EXPECT_TRUE(ZyAreaHasColour(image, wxRect(130, 10, 40, 28), kInk, kInkTolerance)) << "the caption centred";
    EXPECT_TRUE(ZyColourNear(image, 50, 100, kInk, kInkTolerance)) << "the button's outline";
    EXPECT_TRUE(ZyColourNear(image, 50, 125, kInk, kInkTolerance));
}

TEST_F(FormPrint, TextsAlignByStyleAndUnitsLabelsToTheRight) {
    enum Kind { Themed, Native, Field, Box };
    enum Where { Left, Centre, Right };
    // Without an alignment style a label goes to the right if its id lies from 10001 to 14999; the
    // rows for 10000 and 15000 pin both ends of that range. A style for the right wins over
    // vertical centring, which on its own centres the text across as well. A text field follows
    // its style alone, as its row with id 10001 shows.
    const struct {
        Kind kind;
        int id;
        long style;
        Where where;
    } cases[] = {
        {Themed, 100, 0, Left},
        {Themed, 10000, 0, Left},
        {Themed, 10001, 0, Right},
        {Themed, 14999, 0, Right},
        {Themed, 15000, 0, Left},
        {Themed, 100, wxALIGN_RIGHT, Right},
        {Themed, 100, wxALIGN_CENTRE_HORIZONTAL, Centre},
        {Themed, 100, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, Right},  // a read-only number
        {Themed, 100, wxALIGN_CENTER_VERTICAL, Centre},
        {Native, 10001, 0, Right},
        {Native, 100, wxALIGN_RIGHT, Right},
        {Native, 100, 0, Left},
        {Field, 100, 0, Left},
        {Field, 100, wxTE_RIGHT, Right},
        {Field, 100, wxTE_CENTRE, Centre},
        {Field, 10001, 0, Left},
        {Box, 100, 0, Left},
        {Box, 100, wxALIGN_RIGHT, Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " id " << c.id << " style " << c.style);
        panel->DestroyChildren();
        const wxPoint at(10, 10);
        const wxSize size(300, 24);
        wxWindow* window = nullptr;
        int textStart = at.x;
        switch (c.kind) {
        case Themed:
            // Without wxST_NO_AUTORESIZE the label could shrink to the width of "lb", and left,
            // centre and right would fall on the same pixels.
            window = new VStaticText(panel, c.id, "lb", at, size, c.style | wxST_NO_AUTORESIZE);
            break;
        case Native:
            window = new wxStaticText(panel, c.id, "lb", at, size, c.style | wxST_NO_AUTORESIZE);
            break;
        case Field:
            window = new wxTextCtrl(panel, c.id, "lb", at, size, c.style);
            // A field's text is inset by 5 pixels, here on the left and below on the right.
            textStart += 5;
            break;
        case Box:
            window = new wxCheckBox(panel, c.id, "lb", at, size, c.style);
            // The label of a check box starts behind its square, which takes a column as wide as
            // the box is high: for a height of 24 at x 35.
            textStart += window->GetSize().y + 1;
            break;
        }
        const wxRect r = window->GetRect();
        const int textEnd = c.kind == Field ? r.GetRight() - 5 : r.GetRight();
        // For a field 300 wide at x 10 the text runs from 15 to 304 and the middle is 159. The
        // three probes then cover 15 to 44, 139 to 178 and 274 to 303, far enough apart that the
        // short "lb" shows in one of them only.
        const int middle = (textStart + textEnd) / 2;
        const wxImage image = Print();
        // Inside the outline of a field: clear of its sides and edges.
        auto inkIn = [&](int left, int right) {
            return ZyAreaHasColour(image, wxRect(left, r.y + 3, right - left, r.height - 6), kInk, kInkTolerance);
        };
        // Each probe is compared with the expected place, so ink in a wrong place fails as well as
        // none in the right one.
        EXPECT_EQ(inkIn(textStart, textStart + 30), c.where == Left);
        EXPECT_EQ(inkIn(middle - 20, middle + 20), c.where == Centre);
        EXPECT_EQ(inkIn(textEnd - 30, textEnd), c.where == Right);
    }
}

TEST_F(FormPrint, WrapTextBreaksAtWordsKeepsBreaksAndLongWords) {
    const wxString text = "Mash at sixty seven degrees for an hour, then sparge slowly with hot water";
    // Just wide enough for the first four words, with 2 pixels to spare, so the first break is
    // known beforehand: after "seven".
    const int width = panel->GetTextExtent("Mash at sixty seven").x + 2;
    const std::vector<wxString> lines = Lines(VPanel::WrapText(panel, text, width));
    ASSERT_GT(lines.size(), 2u);
    wxString joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(panel->GetTextExtent(lines[i]).x, width) << lines[i];
        if (i + 1 < lines.size()) {
            // Lines must be filled as far as they go: a line plus the first word of the next has
            // to be too wide. The last line has no next word and is left out.
            EXPECT_GT(panel->GetTextExtent(lines[i] + " " + lines[i + 1].BeforeFirst(' ')).x, width)
                << "the next word would have fitted: " << lines[i];
        }
        joined << (i ? " " : "") << lines[i];
    }
    // Putting a space back for each break must restore the text, which shows that a break replaces
    // one space and neither loses nor splits a word.
    EXPECT_EQ(joined, text) << "breaks only between words";
    EXPECT_EQ(lines[0], "Mash at sixty seven");

    EXPECT_EQ(VPanel::WrapText(panel, text, -1), text) << "no width: no wrapping";
    EXPECT_EQ(VPanel::WrapText(panel, "Boil\nCool", 1000), "Boil\nCool") << "breaks stay";
    // The width holds "a b" but not the middle word. That word is neither cut nor left out; it
    // runs over the width on its own line, and the short ones go before and after it.
    EXPECT_EQ(VPanel::WrapText(panel, "a Hallertauer b", panel->GetTextExtent("a b").x), "a\nHallertauer\nb")
        << "a long word on a line of its own";
}

TEST_F(FormPrint, NoteWrapsToItsBoxLessTenPixelsFromTheTopLeft) {
    const wxString text = "Mash at sixty seven degrees for an hour, then sparge slowly";
    auto* note = new wxTextCtrl(panel, wxID_ANY, text, wxPoint(20, 20), wxSize(140, 200), wxTE_MULTILINE);
    // The box is 140 wide and keeps 5 pixels free on each side, which leaves 130 to wrap to.
    // Comparing the whole list below also shows that each line is printed as one text, in order,
    // with nothing added.
    const std::vector<wxString> expected = Lines(VPanel::WrapText(note, text, 130));
    ASSERT_GT(expected.size(), 1u);
    EXPECT_EQ(PrintedTexts(), expected);

    const wxImage image = Print();
    EXPECT_TRUE(ZyAreaHasColour(image, wxRect(25, 21, 30, 14), kInk, kInkTolerance)) << "the first line at the top";
    // The gap between the outline at x 20 and the text, which starts at x 25.
    EXPECT_FALSE(ZyAreaHasColour(image, wxRect(21, 21, 4, 198), kInk, kInkTolerance)) << "inset 5 on the left";
    // A block of lines centred in the 200 pixel box would lie around y 120 and reach into this
    // area; one starting at the top leaves it empty.
    EXPECT_FALSE(ZyAreaHasColour(image, wxRect(22, 130, 136, 88), kInk, kInkTolerance)) << "not centred";
}

TEST_F(FormPrint, BookPrintsOnlyItsCurrentPage) {
    constexpr int kMash = 9730;
    constexpr int kBoil = 9731;
    resources.Set(kMash, K_RES_SHORT_NAME, "Mash");
    resources.Set(kBoil, K_RES_SHORT_NAME, "Boil");
    auto* book = new VBook(panel, wxID_ANY, wxPoint(200, 100), wxSize(400, 300));
    auto* mash = new VPanel(panel);
    new wxTextCtrl(mash, wxID_ANY, "67 C", wxPoint(10, 10), wxSize(100, 24));
    auto* boil = new VPanel(panel);
    new wxTextCtrl(boil, wxID_ANY, "60 min", wxPoint(10, 100), wxSize(100, 24));
    book->AddPage(mash, kMash);
    book->AddPage(boil, kBoil);
    book->BuildButtonBar();
    book->SelectPageById(kBoil);
    ASSERT_EQ(book->GetCurrentPage(), boil);
    // The page itself has no offset, so only the book's place (200, 100) can move its contents.
    // The field at (10, 100) on the page must then print from (210, 200), and the probe at y 212
    // meets its left side. The mash field would print from (210, 110).
    ASSERT_EQ(boil->GetPosition(), wxPoint(0, 0));

    const wxImage image = Print();
    EXPECT_TRUE(ZyColourNear(image, 210, 212, kInk, kInkTolerance)) << "the boil page's field at the book's place";
    EXPECT_FALSE(ZyAreaHasColour(image, wxRect(205, 105, 110, 30), kInk, kInkTolerance)) << "no mash page";
    const auto texts = PrintedTexts();
    EXPECT_TRUE(Printed(texts, "60 min"));
    EXPECT_FALSE(Printed(texts, "67 C"));
}

TEST_F(FormPrint, ListPrintsItsHeaderAndTheRowsThatFitInItsBox) {
    KData hops(&db, db.CreateTable(alltypes::kItemTable, alltypes::kItemTable, "Hops", true, 16));
    // Shares the first two records with the longer source, so the two cases differ only in the
    // number of rows.
    KData few(&db, db.CreateTable(alltypes::kItemTable, alltypes::kItemTable, "Few", true, 16));
    for (int i = 0; i < 10; ++i) {
        KData hop(&db, db.NewRecord(alltypes::kItemTable));
        hop.SetText(alltypes::ItemName, wxString::Format("Hop%d", i));
        hop.SetDouble(alltypes::ItemAmount, i);
        hops.AddItem(hop.GetId());
        if (i < 2)
            few.AddItem(hop.GetId());
    }
    VListColumns columns;
    columns.SetSchema(db.FindSchema(alltypes::kItemTable));
    columns.AddColumn(alltypes::ItemName, 15, 0, "Variety");
    columns.AddColumn(alltypes::ItemAmount, 10, 0, "Amount");
    columns.SetAlignment(1, VListColumns::kAlignRight);

    // A print font whose "X" is 14 pixels high, the case of the rule.
    wxFont screen = panel->GetFont();
    int textHeight = 0;
    // DrawFormToDC prints one point below the panel's font, so each step measures the size that
    // will be printed and keeps the font one point larger for the panel. The search stops at the
    // first size whose "X" is 14 pixels high, since the row heights and rule positions below are
    // worked out from that.
    for (double size = 6; size <= 24 && textHeight != 14; size += 0.5) {
        screen.SetFractionalPointSize(size + 1);
        ZyRender(wxSize(10, 10), [&](wxDC& dc) {
            wxFont print = screen;
            print.SetFractionalPointSize(size);
            dc.SetFont(print);
            textHeight = dc.GetTextExtent("X").y;
        });
    }
    ASSERT_EQ(textHeight, 14) << "no font size gives an X 14 pixels high";
    panel->SetFont(screen);

    const struct {
        KData* source;
        // A row is 14 + 4 = 18 pixels high. The box of 100 holds five whole rows, and the header
        // takes one, which leaves four of the ten hops; the short source ends after its two.
        size_t rows;
    } cases[] = {{&hops, 4}, {&few, 2}};  // 100 / (14 + 4) rows, less the header's
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows");
        panel->DestroyChildren();
        auto* list = new VListCtrl(*c.source, &columns, panel, wxID_ANY, wxPoint(10, 10), wxSize(300, 100));
        ASSERT_EQ(list->GetColumnCount(), 2);

        const auto texts = PrintedTexts();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0], "Variety");
        size_t names = 0;
        for (const wxString& text : texts)
            names += text.StartsWith("Hop") ? 1 : 0;
        EXPECT_EQ(names, c.rows);
        EXPECT_TRUE(Printed(texts, "Amount"));
        // The expected amount is asked of the list, so the test does not depend on how numbers are
        // formatted.
        EXPECT_TRUE(Printed(texts, list->GetCellText(1, 1)));

        const wxImage image = Print();
        EXPECT_FALSE(ZyAreaHasColour(image, wxRect(0, 110, 860, 60), kInk, kInkTolerance)) << "nothing below the box";
        // The header row covers y 10 to 27 and its rule is the last of these lines. The first
        // record's row therefore starts at y 28, where the amounts are looked for next.
        EXPECT_TRUE(ZyColourNear(image, 150, 10 + 17, kInk, kInkTolerance)) << "the header rule";
        const int firstWidth = list->GetColumnWidth(0);
        EXPECT_TRUE(ZyColourNear(image, 10 + firstWidth - 1, 100, kInk, kInkTolerance)) << "the column rule";
        EXPECT_TRUE(
            ZyAreaHasColour(image, wxRect(10 + firstWidth + 60, 28, 300 - firstWidth - 62, 18), kInk, kInkTolerance))
            << "amounts to the right";
        // The left end of the amount column stays empty, so the ink found further right comes from
        // alignment and not from a text that fills the cell.
        EXPECT_FALSE(ZyAreaHasColour(image, wxRect(10 + firstWidth + 2, 28, 20, 18), kInk, kInkTolerance));
    }
}

TEST_F(FormPrint, RangeBarPrintsInStockColoursAndAChartInItsSegmentColours) {
    ZyScopedTheme theme;
    new VSlider(panel, wxID_ANY, wxPoint(10, 200), wxSize(200, 24));
    auto* graph = new VGraph(panel, wxID_ANY, wxPoint(300, 10), wxSize(400, 300));
    // Four points make three segments with a colour each. The middle one goes from x 15 to x 15,
    // so it has no width and its green must not appear, while the first and last fill areas.
    graph->SetData(KArrayDouble{0, 15, 15, 75}, KArrayDouble{150, 150, 154, 154},
                   KArrayColor{KRgb(200, 60, 60), KRgb(60, 200, 60), KRgb(60, 60, 200)});

    const wxImage image = Print();
    EXPECT_TRUE(ZyColourNear(image, 30, 212, wxColour(255, 0, 0), 0));
    EXPECT_TRUE(ZyColourNear(image, 58, 212, wxColour(255, 255, 0), 0));
    EXPECT_TRUE(ZyColourNear(image, 90, 212, wxColour(0, 255, 0), 0));
    // The bar runs from x 10 to 209, so its middle is about x 110, where the marker of this
    // untouched slider is expected.
    EXPECT_TRUE(ZyAreaHasColour(image, wxRect(109, 208, 3, 8), *wxBLACK, 0)) << "the marker";
    const wxRect chart(300, 10, 400, 300);
    EXPECT_TRUE(ZyAreaHasColour(image, chart, wxColour(200, 60, 60), 0));
    EXPECT_TRUE(ZyAreaHasColour(image, chart, wxColour(60, 60, 200), 0));
    EXPECT_FALSE(ZyAreaHasColour(image, chart, wxColour(60, 200, 60), 0)) << "a vertical step fills nothing";
}
