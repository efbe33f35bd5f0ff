/*
 * Exercises the title bar of a form: its fitted caption, icon, subtitle, grouped buttons, search
 * box, gradient and focus. Most tests put a title in a box sizer on a shown frame and run the
 * pending events before they look at it, because sizing and font fitting may finish only in later
 * events. Clicks are made on the real screen, and the resulting menu commands travel up to the
 * frame, whose handler records their ids. The point size rule is a plain function and is checked
 * first, without a window.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "support/FakeResources.h"
#include "support/gui/EventPump.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/TestIcons.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

constexpr int kIcon = 7080;
constexpr int kOtherIcon = 7081;
constexpr int kBrew = 9710;
constexpr int kPrint = 9711;
constexpr int kExport = 9712;

// A preview that counts the report choices its title hands it.
class CountingPreview : public VPanelPreview {
public:
    using VPanelPreview::VPanelPreview;
    // The call is passed on to the base class, so the preview still takes over the report, which
    // the test reads back with GetReport.
    void OnReportChoice(wxCommandEvent& event) override {
        ++choices;
        VPanelPreview::OnReportChoice(event);
    }
    int choices = 0;
};

// Counts the root and its descendants at every depth. A lookup such as FindControl stops at the
// first match and could not reveal a second window with the same id.
int WindowsWithId(wxWindow* root, int id) {
    int found = root->GetId() == id ? 1 : 0;
    for (wxWindow* child : root->GetChildren())
        found += WindowsWithId(child, id);
    return found;
}

// A row of two buttons.
void AddBrewAndPrint(VGroup& group) {
    group.m_orient = wxHORIZONTAL;
    group.AddItem(kBrew, "Brew", kBrew, VGI_BUTTON);
    group.AddItem(kPrint, "Print", kPrint, VGI_BUTTON);
}

// A shown frame in a corner of the screen of its own (the clicks are real),
// counting the menu commands that reach it.
class Titles : public testing::Test {
protected:
    // The theme, resources and icons are members declared before the frame pointer, so they are in
    // place before the frame is made. kBrew and kPrint are listed with the icons because the
    // buttons use the same numbers.
    Titles() : icons({kIcon, kOtherIcon, kBrew, kPrint}) {
        frame = new wxFrame(nullptr, wxID_ANY, "Titles", wxPoint(900, 700), wxSize(640, 300));
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
        EXPECT_TRUE(ZyShowOnScreen(frame));
    }
    ~Titles() override {
        // The deletion is only queued by Destroy. Running the events now lets the frame go while
        // the command list that its handler writes to, and the theme and icons, still exist.
        frame->Destroy();
        ZyRunPendingEvents();
    }

    // A title laid out at the top of the frame's panel.
    VTitle* NewTitle(wxWindow* parent, const wxString& caption, int iconId, bool fit, int margin, int iconSize) {
        auto* title = new VTitle(parent, wxID_ANY, caption, iconId, fit, margin, iconSize);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(title, 0, wxEXPAND);
        // SetSizer deletes a sizer set earlier on the same parent, so a second call with the same
        // parent would drop the first title from the layout.
        parent->SetSizer(sizer);
        parent->Layout();
        ZyRunPendingEvents();
        return title;
    }

    void Click(wxWindow* window) { EXPECT_TRUE(ZyClickOnScreen(window)); }

    ZyScopedTheme theme;
    FakeResources resources;
    ZyTestIcons icons;
    wxFrame* frame;
    std::vector<int> commands;
};

}  // namespace

TEST(CaptionFit, PointSizeFollowsTheIconHeight) {
    struct Case {
        int textHeight, pointSize, iconSize, expected;
    };
    // Sizes outside the 4 pixel margin are scaled in whole numbers, and the result is one point
    // under. For 22 pixels at 12 points and an icon of 32, 2200 / 12 gives 183 per 100 points,
    // 3200 / 183 gives 17, and one under is 16, so a small caption grows as well. A zero height or
    // zero point size leaves nothing to divide by, and the size stays as it was.
    const Case cases[] = {
        {13, 10, 16, 10},                   // within 4 pixels: kept
        {20, 10, 16, 10},                   // 4 pixels exactly: kept
        {30, 24, 16, 11},                   // 125 per 100 points, 12 points, one under
        {22, 12, 32, 16}, {0, 10, 16, 10},  // nothing measured: kept
        {30, 0, 16, 0},                     // no point size to scale
    };
    for (const Case& c : cases)
        EXPECT_EQ(VFitCaptionPointSize(c.textHeight, c.pointSize, c.iconSize), c.expected)
            << c.textHeight << " px at " << c.pointSize << " pt, icon " << c.iconSize;
}

TEST_F(Titles, CaptionHeightFollowsTheIconAndTheFontIsFittedOnce) {
    auto* panel = new wxPanel(frame);
    VTitle* unfitted = NewTitle(panel, "Mash", 0, false, 3, 16);
    // The probe is a child of the title but lives on the stack. It is destroyed at the end of the
    // test, before the fixture destroys the frame, so it is not deleted twice.
    VStaticText probe(unfitted, wxID_ANY, "Mash", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    const int best = probe.GetBestSize().y;
    // The 6 is the margin of 3 above and below. The caption takes the larger of its own best
    // height and the icon size, even though no icon is shown.
    EXPECT_EQ(unfitted->GetCaptionControl()->GetMinSize().y, std::max(best, 16) + 6);
    EXPECT_EQ(unfitted->GetThemeStyle(), VTHEME_TITLE);
    EXPECT_EQ(unfitted->GetName(), "VTitle");
    EXPECT_EQ(unfitted->GetIconControl(), nullptr) << "no icon asked for";

    auto* large = new VTitle(panel, wxID_ANY, "Boil", kIcon, true, 2, 32);
    const wxFont before = large->GetCaptionControl()->GetFont();
    EXPECT_EQ(large->GetCaptionControl()->GetMinSize().y, 32 + 4) << "fitted: the icon's height";
    ASSERT_NE(large->GetIconControl(), nullptr);
    EXPECT_EQ(large->GetIconControl()->GetIconId(), kIcon);

    large->SetSize(400, 60);
    // The wait ends as soon as the font differs from the one before. Its result is not checked,
    // because a fit that never came shows up in the checks below.
    ZyPumpUntil([large, &before] { return large->GetCaptionControl()->GetFont() != before; }, 1000);
    const wxFont fitted = large->GetCaptionControl()->GetFont();
    EXPECT_EQ(fitted.GetStyle(), wxFONTSTYLE_SLANT);
    // The expected size is worked out from the text measured in the slanted font at the old point
    // size, since slanting can change the measured height.
    int height = 0;
    wxFont slanted = before;
    slanted.SetStyle(wxFONTSTYLE_SLANT);
    large->GetTextExtent("Boil", nullptr, &height, nullptr, nullptr, &slanted);
    EXPECT_EQ(fitted.GetPointSize(), VFitCaptionPointSize(height, before.GetPointSize(), 32));

    large->SetCaption("A much longer caption than before");
    large->SetSize(500, 70);
    ZyRunPendingEvents();
    EXPECT_EQ(large->GetCaption(), "A much longer caption than before");
    EXPECT_EQ(large->GetCaptionControl()->GetLabel(), "A much longer caption than before");
    EXPECT_EQ(large->GetCaptionControl()->GetFont().GetPointSize(), fitted.GetPointSize()) << "never refitted";
}

// A record's name is shown as written, "&" and all; a caption given less
// room than it needs ends in an ellipsis, never cut by what stands beside it.
TEST_F(Titles, ACaptionKeepsItsAmpersandAndEndsInAnEllipsisWhereItHasNoRoom) {
    auto* panel = new wxPanel(frame);
    VTitle* title = NewTitle(panel, "Fish & Chips Bitter", 0, false, 3, 16);
    VStaticText* caption = title->GetCaptionControl();
    wxClientDC dc(caption);
    // The measuring context needs the caption's own font, or the widths computed here would not
    // match what the caption decides to draw.
    dc.SetFont(caption->GetFont());
    EXPECT_EQ(caption->DrawnText(dc), "Fish & Chips Bitter");
    // Two ampersands must stay two: in ordinary control labels "&&" would stand for a single one.
    title->SetCaption("Stout && Porter & Co");
    caption->SetSize(dc.GetTextExtent("Stout && Porter & Co").x + 2, caption->GetSize().y);
    EXPECT_EQ(caption->DrawnText(dc), "Stout && Porter & Co");
    // This width ends inside the second word, so the whole text cannot fit and must be shortened.
    caption->SetSize(dc.GetTextExtent("Stout && Po").x, caption->GetSize().y);
    const wxString shown = caption->DrawnText(dc);
    EXPECT_TRUE(shown.StartsWith("Stout")) << shown;
    // The ellipsis may be drawn as one character or as three dots, and either passes.
    EXPECT_TRUE(shown.EndsWith(wxString::FromUTF8("\xE2\x80\xA6")) || shown.EndsWith("...")) << shown;
    EXPECT_LE(dc.GetTextExtent(shown).x, caption->GetClientSize().x);
}

TEST_F(Titles, CaptionTextIsCentredInTheTitlesHeight) {
    auto* panel = new wxPanel(frame);
    VTitle* title = NewTitle(panel, "Mashing", 0, false, 3, 32);
    VStaticText* caption = title->GetCaptionControl();
    // The icon size of 32 and the margins of 3 make the caption at least 38 pixels high, which
    // leaves spare height around one line of text.
    const wxImage image = ZyRender(caption, [caption](wxDC& dc) { caption->Draw(dc); });
    const wxRect text = ZyColourBounds(image, wxRect(image.GetSize()), VTheme::Get().m_title_text, 60);
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_GT(caption->GetSize().y, text.height + 10) << "room to be off centre";
    // Both sides are centres of pixel rows, hence the minus one. Text of 10 rows starting at row
    // 14 has its centre at 18.5, as has a control 38 rows high. The 2 pixels allow for letters
    // that do not fill their line evenly.
    EXPECT_NEAR(text.y + (text.height - 1) / 2.0, (caption->GetSize().y - 1) / 2.0, 2.0);
}

TEST_F(Titles, IconAndSubtitleAreMadeOnceAndThenChanged) {
    auto* panel = new wxPanel(frame);
    VTitle* title = NewTitle(panel, "Hops", 0, true, 2, 16);
    EXPECT_EQ(title->GetSubtitleControl(), nullptr);

    title->SetIcon(kIcon);
    VStaticBitmap* icon = title->GetIconControl();
    ASSERT_NE(icon, nullptr);
    // The title's sizer holds a row sizer as its first item, and the icon must be the first item
    // of that row even though it was added after the caption.
    EXPECT_EQ(title->GetSizer()->GetItem(size_t{0})->GetSizer()->GetItem(size_t{0})->GetWindow(), icon)
        << "in front of the caption";
    title->SetIcon(kOtherIcon);
    // The same pointer shows that the control was reused; a second icon would stand beside the
    // first or leave callers with a dead pointer.
    EXPECT_EQ(title->GetIconControl(), icon);
    EXPECT_EQ(icon->GetIconId(), kOtherIcon);

    title->SetSubtitle("Bittering");
    VStaticText* subtitle = title->GetSubtitleControl();
    ASSERT_NE(subtitle, nullptr);
    title->SetSubtitle("Aroma");
    EXPECT_EQ(title->GetSubtitleControl(), subtitle);
    EXPECT_EQ(subtitle->GetLabel(), "Aroma");
    EXPECT_EQ(title->GetSubtitle(), "Aroma");
}

TEST_F(Titles, GroupButtonsReachTheFrameOnceAndAreReplacedBySecondGroup) {
    auto* preview = new CountingPreview(nullptr, frame, wxFileName::GetTempDir(), true);
    VTitle* title = preview->GetTitle();
    ASSERT_NE(title, nullptr);
    VGroup first;
    AddBrewAndPrint(first);
    title->SetButtonGroup(&first, true);
    // A frame with a single child fits that child to its client area when it handles a size event.
    // The button needs its final place before the real click.
    frame->SendSizeEvent();
    ZyRunPendingEvents();

    auto* brew = dynamic_cast<VButton*>(title->FindControl(kBrew));
    ASSERT_NE(brew, nullptr);
    Click(brew);
    EXPECT_TRUE(ZyPumpUntil([this] { return !commands.empty(); }, 2000));
    // This wait is meant to run out: it gives a second command time to arrive, which would show
    // that the click was reported twice.
    EXPECT_FALSE(ZyPumpUntil([this] { return commands.size() > 1; }, 300));
    EXPECT_EQ(commands, std::vector<int>{kBrew});
    EXPECT_NE(wxWindow::FindFocus(), title) << "a click in the title never focuses it";

    VGroup second;
    second.m_orient = wxHORIZONTAL;
    second.AddItem(kExport, "Export", kExport, VGI_BUTTON);
    second.AddItem(VTitle::kReportChoice, wxString(), 0, VGI_CHOICE);
    title->SetButtonGroup(&second, true);
    EXPECT_EQ(title->FindControl(kBrew), nullptr);
    EXPECT_EQ(title->FindControl(kPrint), nullptr);
    EXPECT_NE(title->FindControl(kExport), nullptr);
    EXPECT_EQ(WindowsWithId(title, VTitle::kSearchControl), 1) << "the search box is made once";

    auto* choice = dynamic_cast<wxChoice*>(title->FindControl(VTitle::kReportChoice));
    ASSERT_NE(choice, nullptr);
    // The event is built by hand because selecting an entry from code sends none. As a command
    // event it travels from the choice up through its parents to the preview, carrying the
    // report's name as its string.
    wxCommandEvent chosen(wxEVT_CHOICE, VTitle::kReportChoice);
    chosen.SetEventObject(choice);
    chosen.SetString("Brew sheet");
    choice->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(preview->choices, 1) << "bound once although two groups were attached";
    EXPECT_EQ(preview->GetReport(), "Brew sheet");
}

TEST_F(Titles, ATitleTooNarrowDropsTheLabelsBeforeItsSpacerFirstThenAllAndGetsThemBack) {
    // Outside any sizer, so that only the test sizes it.
    auto* title = new VTitle(new wxPanel(frame), wxID_ANY, "Caption", 0, false, 2, 16);
    VGroup group;
    AddBrewAndPrint(group);
    group.AddItem(-1, wxString(), 0, VGI_SPACER);
    group.AddItem(kExport, "Export", kExport, VGI_BUTTON);
    title->SetButtonGroup(&group, false);
    // The best width is the exact limit: at this width all labels fit, and one pixel less makes
    // the first ones go.
    const int wide = title->GetBestSize().x;
    const auto labelsAt = [&](int width) {
        title->SetSize(width, 40);
        // SetSize sends no size event when the size is unchanged. The explicit event and the pump
        // make sure the title has arranged its buttons before the labels are read.
        title->SendSizeEvent();
        ZyRunPendingEvents();
        std::vector<wxString> labels;
        for (int id : {kBrew, kPrint, kExport})
            labels.push_back(title->FindControl(id)->GetLabel());
        return labels;
    };
    using Labels = std::vector<wxString>;
    EXPECT_EQ(labelsAt(wide), (Labels{"Brew", "Print", "Export"}));
    // Brew and Print stand before the spacer and lose their labels first, while Export after it
    // keeps its own.
    EXPECT_EQ(labelsAt(wide - 1), (Labels{"", "", "Export"}));
    EXPECT_TRUE(title->FindControl(kBrew)->GetToolTipText().Contains("Brew")) << "the label joins the tooltip";
    EXPECT_LE(title->FindControl(kExport)->GetRect().GetRight(), wide - 1) << "the last button stays inside";
    EXPECT_EQ(labelsAt(60), (Labels{"", "", ""}));
    EXPECT_EQ(labelsAt(wide), (Labels{"Brew", "Print", "Export"})) << "wide again";
    EXPECT_FALSE(title->FindControl(kBrew)->GetToolTipText().Contains("Brew"));
}

TEST_F(Titles, ClickingTheTitleLeavesTheFocusWhereItWas) {
    auto* panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* title = new VTitle(panel, wxID_ANY, "Styles", kIcon, true, 2, 16);
    auto* text = new wxTextCtrl(panel, wxID_ANY, "Stout");
    sizer->Add(title, 0, wxEXPAND);
    sizer->Add(text, 0, wxEXPAND);
    panel->SetSizer(sizer);
    // The frame goes first, since the panel can only share out its space once it has its own size.
    frame->Layout();
    panel->Layout();
    EXPECT_FALSE(title->AcceptsFocus());
    EXPECT_FALSE(title->AcceptsFocusFromKeyboard());
    text->SetFocus();
    ZyPumpUntil([text] { return wxWindow::FindFocus() == text; }, 1000);
    wxWindow* before = wxWindow::FindFocus();
    // Without the focus in the text control to begin with, the last check would prove nothing.
    ASSERT_EQ(before, text) << "the text control holds the focus";

    Click(title->GetCaptionControl());
    // The title should not take the focus, so this normally runs its full time, giving a late
    // focus change the chance to show.
    ZyPumpUntil([title] { return wxWindow::FindFocus() == title; }, 300);
    EXPECT_NE(wxWindow::FindFocus(), title);
    EXPECT_EQ(wxWindow::FindFocus(), before);
}

TEST_F(Titles, EscapeInTheSearchBoxClearsIt) {
    auto* panel = new wxPanel(frame);
    VTitle* title = NewTitle(panel, "Hops", 0, true, 2, 16);
    // No group is needed for the search box: the second argument alone asks for it.
    title->SetButtonGroup(nullptr, true);
    wxSearchCtrl* search = title->GetSearchControl();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->GetId(), VTitle::kSearchControl);
    EXPECT_EQ(search->GetName(), "searchCtrl");
    search->ChangeValue("cascade");

    // Key events are handed straight to the control's handler, so the test does not depend on
    // which window has the keyboard focus.
    wxKeyEvent other(wxEVT_KEY_DOWN);
    other.m_keyCode = 'x';
    other.SetEventObject(search);
    search->GetEventHandler()->ProcessEvent(other);
    EXPECT_EQ(search->GetValue(), "cascade") << "other keys pass";

    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(search);
    // A true result means the key was handled and not skipped.
    EXPECT_TRUE(search->GetEventHandler()->ProcessEvent(escape));
    EXPECT_EQ(search->GetValue(), "");
}

TEST_F(Titles, GradientEndsInTheTitleStartLine) {
    auto* panel = new wxPanel(frame);
    VTitle* title = NewTitle(panel, "Yeasts", kIcon, true, 4, 16);
    title->SetSize(300, 40);
    const wxImage image = ZyRender(title, [title](wxDC& dc) { title->OnDraw(dc); });
    const int bottom = image.GetHeight() - 1;
    // The line must span the whole width, so both edges and the middle of the bottom row are
    // looked at.
    for (int x : {0, 150, image.GetWidth() - 1})
        EXPECT_TRUE(ZyColourNear(image, x, bottom, wxColour(179, 210, 253))) << x;
    EXPECT_TRUE(ZyColourNear(image, 280, 0, VTheme::Get().m_title_start)) << "the gradient's start";
    EXPECT_TRUE(ZyColourNear(image, 280, bottom - 1, VTheme::Get().m_title_end, 6)) << "its end above the line";
}

TEST_F(Titles, CreatedByClassName) {
    // Creation by name needs the class in wxWidgets' run-time class table and a default
    // constructor. The object has no parent that would delete it, so the test does so itself.
    wxObject* made = wxCreateDynamicObject("VTitle");
    EXPECT_NE(dynamic_cast<VTitle*>(made), nullptr);
    delete made;
}

TEST_F(Titles, TitleWithButtonsAndSearchScreenshot) {
    auto* panel = new wxPanel(frame);
    VTitle* title = NewTitle(panel, "Recipes", kIcon, true, 2, 16);
    VGroup buttons;
    AddBrewAndPrint(buttons);
    title->SetButtonGroup(&buttons, true);
    title->SetSubtitle("Every recipe of the database");
    // The buttons, search box and subtitle came after the first layout and may need more room, so
    // the layout is repeated before the picture is taken.
    panel->Layout();
    frame->Layout();
    ZyRunPendingEvents();
    EXPECT_FALSE(ZySaveScreenshot(frame).empty());
}
