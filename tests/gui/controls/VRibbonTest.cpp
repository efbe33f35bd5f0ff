/*
 * Drives VRibbon, a panel that turns a list of items into a row of buttons, vertical lines and
 * stacked columns. Items go in first and Create then builds the children; MakeRibbon keeps that
 * order, and the fixture's Make also places the result in the frame's sizer. The tests find
 * buttons by command id through ButtonOf or read the layout as text through RowShape, then check
 * painting, update events and menu commands. The test that destroys its frame midway stands
 * outside the fixture and makes a frame of its own.
 */
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VRibbon.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/TestIcons.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

// The ids must be above zero, since an item with an id of zero or less becomes a line. Each id is
// also the window id of its button, and the fixture registers icons for these three.
constexpr int kOpen = 7301;
constexpr int kSave = 7302;
constexpr int kPrint = 7303;
constexpr int kNoIcon = 7399;  // a command without an image
// The tab book that holds the main window's ribbons: no close boxes, no dragging, slanted, a gradient.
constexpr long kRibbonTabBookStyle = VTB_NO_CLOSE_BUTTON | VTB_NO_DRAG | VTB_SLANTED_TABS | VTB_GRADIENT_AREA;

// The arguments of one AddItem call; flags is a combination of VRIBBON_ bits, and 0 is allowed.
struct Item {
    int id;
    const char* label;
    int flags;
};

// A ribbon made through the class registry, as the frame makes it.
VRibbon* MakeRibbon(wxWindow* parent, const std::vector<Item>& items) {
    // Gives null for an unregistered class name as well as for an object of another type, so one
    // check covers both.
    auto* ribbon = dynamic_cast<VRibbon*>(wxCreateDynamicObject("VRibbon"));
    if (!ribbon)
        return nullptr;
    // Items have to be in place before Create, because a created ribbon refuses more of them with
    // an assert.
    for (const Item& item : items)
        ribbon->AddItem(item.id, item.label, item.flags);
    // The registry only default-constructs the object; Create makes the actual window. An ASSERT
    // macro would not compile here, since it returns nothing from a function that has a result.
    EXPECT_TRUE(ribbon->Create(parent, wxID_ANY));
    parent->Layout();
    return ribbon;
}

// The ribbon's row as text: "B" a button, "|" a line, a digit a column of that many.
wxString RowShape(VRibbon* ribbon) {
    // The expected structure is an outer sizer whose single item is itself a sizer, the row.
    // Anything else gives "no row", which matches none of the expected shapes.
    wxSizer* outer = ribbon->GetSizer();
    if (!outer || outer->GetItemCount() != 1 || !outer->GetItem(size_t(0))->IsSizer())
        return "no row";
    wxString shape;
    for (wxSizerItem* item : outer->GetItem(size_t(0))->GetSizer()->GetChildren()) {
        // A column adds its item count, so five stacked items read "32": a column of three, then
        // one of two. A spacer has neither window nor sizer and ends up as "?".
        if (item->IsSizer())
            shape << item->GetSizer()->GetItemCount();
        else if (dynamic_cast<VButton*>(item->GetWindow()))
            shape << "B";
        else if (dynamic_cast<wxStaticLine*>(item->GetWindow()))
            shape << "|";
        else
            shape << "?";
    }
    return shape;
}

// Null when no child has the id and also when the child with that id is not a VButton. If several
// children share an id, the first one found is returned.
VButton* ButtonOf(VRibbon* ribbon, int id) { return dynamic_cast<VButton*>(ribbon->FindWindow(id)); }

class Ribbons : public testing::Test {
protected:
    Ribbons() {
        // Other test programs may share a display by hand: a corner of its own.
        frame = new wxFrame(nullptr, wxID_ANY, "Ribbon", wxPoint(1000, 800), wxSize(500, 200));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        // EXPECT, because an ASSERT macro cannot be used in a constructor.
        EXPECT_TRUE(ZyShowOnScreen(frame));
    }
    ~Ribbons() override {
        // Destroy only schedules a top-level window for deletion, so pending events are run here,
        // while the theme scope and icons still exist; members are destroyed after this body.
        frame->Destroy();
        ZyRunPendingEvents();
    }

    VRibbon* Make(const std::vector<Item>& items) {
        VRibbon* ribbon = MakeRibbon(frame, items);
        // Proportion 0 with wxEXPAND gives the ribbon the frame's full width and its own height.
        // The Layout inside MakeRibbon ran before the ribbon was in the sizer, so a second one is
        // needed for real sizes and positions.
        frame->GetSizer()->Add(ribbon, 0, wxEXPAND);
        frame->Layout();
        return ribbon;
    }

    // Declaration order matters: the theme scope is set up before the theme is fetched, and the
    // icons exist before the constructor body makes the frame.
    ZyScopedTheme scoped;
    const VTheme& theme = VTheme::Get();
    ZyTestIcons icons{{kOpen, kSave, kPrint}};
    wxFrame* frame;
};

}  // namespace

TEST_F(Ribbons, MadeByClassNameAsAPanelOnTheBandGradient) {
    VRibbon* ribbon = Make({{kOpen, "Open", VRIBBON_LARGE | VRIBBON_LABEL}});
    ASSERT_NE(ribbon, nullptr);
    // GetClassName gives a pointer to wide characters, so the text is compared with a wide literal
    // by content, not by address.
    EXPECT_STREQ(ribbon->GetClassInfo()->GetClassName(), L"VRibbon");
    EXPECT_TRUE(ribbon->IsKindOf(wxCLASSINFO(wxPanel)));
    EXPECT_EQ(ribbon->GetName(), "panel");
    EXPECT_TRUE(ribbon->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_TRUE(ribbon->HasFlag(wxBORDER_NONE));
    EXPECT_EQ(VTheme::GetWindowStyle(ribbon), VTHEME_BAND);
    EXPECT_EQ(ribbon->GetBackgroundColour(), theme.m_form_background);
    EXPECT_EQ(ribbon->GetForegroundColour(), theme.m_form_text);
    // With this style the system does not erase the background first, so the ribbon's own painting
    // has to cover its whole area.
    EXPECT_EQ(ribbon->GetBackgroundStyle(), wxBG_STYLE_PAINT);

    const wxImage image = ZyRender(ribbon, [ribbon](wxDC& dc) { ribbon->PaintBackground(dc); });
    const int bottom = image.GetHeight() - 1;
    // The gradient is sampled near opposite corners: its start colour at the top left, its end
    // colour at the bottom right.
    EXPECT_TRUE(ZyColourNear(image, 2, 0, theme.m_band_start));
    EXPECT_TRUE(ZyColourNear(image, image.GetWidth() - 1, bottom, theme.m_band_end));

    // A flat button shows the slice of the band behind it.
    VButton* open = ButtonOf(ribbon, kOpen);
    ASSERT_NE(open, nullptr);
    const wxImage face = ZyRender(open, [open](wxDC& dc) { open->OnPaint(dc); });
    // The button's position is relative to the ribbon, so it converts between the two images. For
    // a button at (4, 3), pixel (1, 1) of the face lies over pixel (5, 4) of the band. That image
    // was made by PaintBackground alone and holds no button.
    const wxPoint at = open->GetPosition();
    for (int y : {1, open->GetSize().y - 2}) {
        const wxColour behind(image.GetRed(at.x + 1, at.y + y), image.GetGreen(at.x + 1, at.y + y),
                              image.GetBlue(at.x + 1, at.y + y));
        EXPECT_TRUE(ZyColourNear(face, 1, y, behind)) << y;
    }
}

TEST_F(Ribbons, ItemsAddedAfterCreationAreRefused) {
    VRibbon* ribbon = Make({{kOpen, "Open", VRIBBON_SMALL}});
    {
        // The refused call must raise exactly one assert; the block keeps the counting to this
        // call.
        ExpectReports reports;
        ribbon->AddItem(kSave, "Save", VRIBBON_SMALL);
        EXPECT_EQ(reports.Asserts(), 1);
    }
    EXPECT_EQ(ribbon->GetItemCount(), 1);
    EXPECT_EQ(ButtonOf(ribbon, kSave), nullptr);
    // With one item the only valid index is 0, so -1 and 1 are the nearest on either side of it.
    EXPECT_EQ(ribbon->CreateButton(-1), nullptr);
    EXPECT_EQ(ribbon->CreateButton(1), nullptr);
}

TEST_F(Ribbons, StackedItemsShareColumnsOfAtMostThree) {
    const int S = VRIBBON_STACKED;
    const int L = VRIBBON_LARGE;
    struct Case {
        std::vector<int> flags;
        const char* shape;
    } cases[] = {
        {{S, S, S, S, S}, "32"},        {{L, S, S, S, S, S, L}, "B32B"},    {{S, S, L, S}, "2B1"},
        {{S, S, S, S, S, S, S}, "331"}, {{L, VRIBBON_SEPARATOR, L}, "B|B"},
    };
    for (const Case& c : cases) {
        std::vector<Item> items;
        // Gives ids from 7311 up: positive, so no item turns into a line by its id, and distinct
        // within the ribbon.
        for (size_t i = 0; i < c.flags.size(); ++i)
            items.push_back({kOpen + static_cast<int>(i) + 10, "", c.flags[i]});
        VRibbon* ribbon = Make(items);
        EXPECT_EQ(RowShape(ribbon), c.shape);
        // A child window is deleted at once and leaves its sizer as it goes, so the next case
        // starts with an empty frame.
        ribbon->Destroy();
    }

    // Five stacked buttons: three above each other, then two in the next column.
    std::vector<Item> five;
    for (int i = 0; i < 5; ++i)
        five.push_back({kOpen + i, "", S});
    VRibbon* ribbon = Make(five);
    ribbon->Layout();
    const wxPoint p[] = {ButtonOf(ribbon, kOpen)->GetPosition(), ButtonOf(ribbon, kOpen + 1)->GetPosition(),
                         ButtonOf(ribbon, kOpen + 2)->GetPosition(), ButtonOf(ribbon, kOpen + 3)->GetPosition(),
                         ButtonOf(ribbon, kOpen + 4)->GetPosition()};
    EXPECT_TRUE(p[0].x == p[1].x && p[1].x == p[2].x);
    EXPECT_TRUE(p[0].y < p[1].y && p[1].y < p[2].y);
    EXPECT_GT(p[3].x, p[0].x);
    EXPECT_TRUE(p[3].x == p[4].x && p[3].y == p[0].y && p[4].y > p[3].y);
}

TEST_F(Ribbons, IdsOfZeroOrLessAndTheSeparatorFlagMakeVerticalLines) {
    VRibbon* ribbon = Make({{0, "none", VRIBBON_LARGE},
                            {-4, "negative", VRIBBON_SMALL},
                            {kSave, "flagged", VRIBBON_SEPARATOR | VRIBBON_LARGE},
                            {kPrint, "Print", VRIBBON_LARGE}});
    EXPECT_EQ(RowShape(ribbon), "|||B");
    EXPECT_EQ(ButtonOf(ribbon, kSave), nullptr);
    int lines = 0;
    // The lines are direct children of the ribbon, although a sizer places them.
    for (wxWindow* child : ribbon->GetChildren())
        if (auto* line = dynamic_cast<wxStaticLine*>(child)) {
            ++lines;
            EXPECT_TRUE(line->IsVertical());
            EXPECT_EQ(line->GetName(), "staticLine");
            // ButtonOf gives null for a line too, so this separately shows that a line does not
            // take over the id of its item.
            EXPECT_NE(line->GetId(), kSave);
        }
    EXPECT_EQ(lines, 3);
}

TEST_F(Ribbons, FlagsChooseImageSizeAndButtonStyle) {
    // Zero pixels means that the button has no bitmap. In the styles, small and stacked add 2 to
    // 0x2200, medium and large add 8, and a drop-down adds 0x4000, so 0x2202 becomes 0x6202. The
    // last case shows that the style follows the flags even when no image is found.
    struct Case {
        int id;
        int flags;
        int pixels;
        long style;
        const char* label;
    } cases[] = {
        {kOpen, VRIBBON_SMALL, 16, 0x2202, ""},
        {kOpen, VRIBBON_LARGE, 32, 0x2208, ""},
        {kOpen, VRIBBON_STACKED, 16, 0x2202, ""},
        {kOpen, VRIBBON_MEDIUM, 24, 0x2208, ""},
        {kOpen, 0, 0, 0x2200, ""},
        {kOpen, VRIBBON_LABEL, 0, 0x2200, "Open"},
        {kOpen, VRIBBON_DROPDOWN, 0, 0x6200, ""},
        {kOpen, VRIBBON_DROPDOWN | VRIBBON_SMALL, 16, 0x6202, ""},
        {kOpen, VRIBBON_DROPDOWN | VRIBBON_LARGE | VRIBBON_LABEL, 32, 0x6208, "Open"},
        {kOpen, VRIBBON_LARGE | VRIBBON_MEDIUM, 24, 0x2208, ""},  // large only when nothing else says
        {kOpen, VRIBBON_LARGE | VRIBBON_SMALL, 16, 0x2202, ""},
        {kNoIcon, VRIBBON_LARGE | VRIBBON_LABEL, 0, 0x2208, "Open"},  // no image in the resources
    };
    for (const Case& c : cases) {
        // The label is "Open" in every case, so an empty expected label means that it was dropped
        // for want of VRIBBON_LABEL.
        VRibbon* ribbon = Make({{c.id, "Open", c.flags}});
        VButton* button = ButtonOf(ribbon, c.id);
        ASSERT_NE(button, nullptr) << c.flags;
        EXPECT_EQ(button->GetBitmapSize(), wxSize(c.pixels, c.pixels)) << c.flags;
        EXPECT_EQ(button->GetButtonStyle(), c.style) << c.flags;
        EXPECT_EQ(button->GetLabel(), c.label) << c.flags;
        EXPECT_EQ(button->GetName(), "VButton");
        ribbon->Destroy();
    }
}

TEST_F(Ribbons, UpdateHandlerEnablesAndGreysTheButton) {
    bool openEnabled = false;
    int printAsked = 0;
    // Bound before the ribbon is made, because creation already runs an update. The lambda holds
    // openEnabled by reference, so later changes to it count at the next update.
    frame->Bind(
        wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& event) { event.Enable(openEnabled); }, kOpen);
    // A handler that sets no enabled state leaves the button alone.
    frame->Bind(
        wxEVT_UPDATE_UI,
        [&](wxUpdateUIEvent& event) {
            ++printAsked;
            event.SetText("Print");
        },
        kPrint);

    VRibbon* ribbon = Make({{kOpen, "", VRIBBON_LARGE}, {kSave, "", VRIBBON_LARGE}, {kPrint, "", VRIBBON_LARGE}});
    VButton* open = ButtonOf(ribbon, kOpen);
    EXPECT_FALSE(open->IsEnabled()) << "creation runs an update";
    openEnabled = true;
    // A call on the ribbon is enough to update its buttons.
    ribbon->UpdateWindowUI();
    EXPECT_TRUE(open->IsEnabled());

    openEnabled = false;
    ribbon->UpdateWindowUI();
    EXPECT_FALSE(open->IsEnabled());
    const wxImage face = ZyRender(open, [open](wxDC& dc) { open->OnPaint(dc); });
    const wxRect bitmap = open->GetParts().bitmap;
    // The 32-pixel icon (40, 90, 192) in grey.
    EXPECT_TRUE(ZyColourNear(face, bitmap.x + 16, bitmap.y + 16, wxColour(87, 87, 87)));

    EXPECT_TRUE(ButtonOf(ribbon, kSave)->IsEnabled()) << "no handler";
    EXPECT_TRUE(ButtonOf(ribbon, kPrint)->IsEnabled());
    // Shows that the handler really ran, so the enabled button above is not just the result of an
    // event that never came.
    EXPECT_GT(printAsked, 0);
}

TEST(RibbonUpdates, NoneWhileTheFrameIsBeingDestroyed) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Going", wxPoint(1000, 800), wxSize(300, 100));
    int asked = 0;
    frame->Bind(
        wxEVT_UPDATE_UI,
        [&](wxUpdateUIEvent& event) {
            ++asked;
            event.Enable(false);
        },
        kOpen);
    VRibbon* ribbon = MakeRibbon(frame, {{kOpen, "Open", VRIBBON_LABEL}});
    EXPECT_TRUE(ZyShowOnScreen(frame));
    // Creating and showing the ribbon may already have asked, so counting starts afresh.
    asked = 0;
    // Enable returns true only on a change, so this also shows that the update during creation had
    // disabled the button. Any later update would disable it again and be noticed below.
    ASSERT_TRUE(ribbon->FindWindow(kOpen)->Enable());

    // The frame is only scheduled for deletion, so the ribbon and its button can still be used
    // until the pending events run at the end.
    frame->Destroy();
    ASSERT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    ribbon->UpdateWindowUI();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(ribbon->FindWindow(kOpen)->IsEnabled());
    ZyRunPendingEvents();
}

TEST_F(Ribbons, ClickReachesTheFrameOnceAsAMenuCommand) {
    VRibbon* ribbon = Make({{kOpen, "Open", VRIBBON_LARGE | VRIBBON_LABEL}, {kSave, "Save", VRIBBON_SMALL}});
    int menus = 0;
    int buttons = 0;
    int id = 0;
    wxObject* source = nullptr;
    // The ribbon turns the button's click into a menu command with the same id, and the button,
    // not the ribbon, stays the event object.
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        ++menus;
        id = event.GetId();
        source = event.GetEventObject();
    });
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++buttons; });
    frame->Raise();
    VButton* open = ButtonOf(ribbon, kOpen);
    ASSERT_TRUE(ZyClickOnScreen(open));
    EXPECT_TRUE(ZyPumpUntil([&] { return menus > 0; }, 2000));
    // Keeps pumping for another 300 ms to catch a second command; running into the timeout is the
    // expected result.
    EXPECT_FALSE(ZyPumpUntil([&] { return menus > 1; }, 300));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(id, kOpen);
    EXPECT_EQ(source, open);
    EXPECT_EQ(buttons, 0) << "the button command goes no further than the ribbon";
}

TEST_F(Ribbons, RibbonsOnScreenAsPagesOfTheRibbonTabBook) {
    auto* book = new VTabBook(frame, wxID_ANY, wxDefaultPosition, wxSize(500, 140), kRibbonTabBookStyle);
    frame->GetSizer()->Add(book, 1, wxEXPAND);
    // These items make the row "BB|31|B": the fourth stacked item starts a second column. Some ids
    // occur twice, so looking up a button by id would be ambiguous here.
    VRibbon* home = MakeRibbon(book, {{kOpen, "Open", VRIBBON_LARGE | VRIBBON_LABEL},
                                      {kSave, "Save", VRIBBON_MEDIUM | VRIBBON_LABEL | VRIBBON_DROPDOWN},
                                      {0, "", 0},
                                      {kOpen, "Open", VRIBBON_STACKED | VRIBBON_LABEL},
                                      {kSave, "Save", VRIBBON_STACKED | VRIBBON_LABEL},
                                      {kPrint, "Print", VRIBBON_STACKED | VRIBBON_LABEL},
                                      {kPrint, "Print", VRIBBON_STACKED | VRIBBON_LABEL},
                                      {0, "", VRIBBON_SEPARATOR},
                                      {kNoIcon, "Text only", VRIBBON_LABEL}});
    VRibbon* tools = MakeRibbon(book, {{kPrint, "Print", VRIBBON_LARGE | VRIBBON_LABEL}});
    // The true selects this page, which is why the wait below is for home and not for tools.
    book->AddPage(home, "Home", true);
    book->AddPage(tools, "Tools");
    frame->Layout();
    EXPECT_TRUE(ZyPumpUntil([home] { return home->IsShownOnScreen(); }, 2000));
    const wxString path = ZySaveScreenshot(frame);
    EXPECT_TRUE(wxFileName::FileExists(path)) << path;
}
