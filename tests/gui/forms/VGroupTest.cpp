/*
 * Checks how a VGroup turns its list of items into sizers and controls. A test adds items to a
 * group, has CreateSizer build them on a panel, often through the fixture's Build, and then reads
 * back the sizer tree, its flags and borders and the controls' own properties. Two settings are
 * global and outlast a test: g_field_row_height, which the fixture's constructor zeroes, and the
 * title factory, which the test that replaces it puts back. A sizer handed to a panel belongs to
 * that panel; one that is not has to be freed by the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include "VLib/core/data/VListColumns.h"
#include "VLib/gui/controls/VAnimation.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VSlider.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/forms/VTitleFactory.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/FormRecord.h"
#include "support/gui/Screenshot.h"
#include "support/gui/TestIcons.h"
#include "support/gui/ThemedTestPanel.h"

using namespace formrecord;

namespace {

constexpr int kIcon = 7080;  // a resource with icons of every size
// Base of the ids given to the items. Tests add small offsets to it, so that Find can fetch a
// control by the id it was added with.
constexpr int kFirstId = 9700;

// The item box of a group without title: the one sizer in its outer box.
wxSizer* ItemSizer(wxSizer* outer) { return outer->GetItem(size_t{0})->GetSizer(); }

// Specs seen by RecordingTitle, in the order of its calls. They sit outside the fixture because a
// plain function has no object to keep them in, so a test clears the list before it installs the
// factory.
std::vector<VTitleSpec> titlesMade;

// A title factory that keeps a copy of the spec and answers with a plain 50 x 20 panel, so a test
// can check what a group asks for without a VTitle being built.
wxWindow* RecordingTitle(wxWindow* parent, const VTitleSpec& spec) {
    titlesMade.push_back(spec);
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(50, 20), 0, "title");
}

class Groups : public testing::Test, protected Fixture {
protected:
    // Building a field row sets this global. A height left by an earlier test would make the case
    // of no row built yet depend on the order of the tests.
    Groups() { g_field_row_height = 0; }

    template <typename Control>
    Control* Find(int id) {
        // Null both when no window has the id and when the window is of another class, so a
        // non-null answer also proves the type of the control.
        return dynamic_cast<Control*>(panel->FindWindow(id));
    }
    // SetSizer makes the panel the owner, so the caller must not delete the sizer returned. A
    // second call on the same panel deletes the sizer of the first.
    wxSizer* Build(VGroup& group) {
        wxSizer* outer = group.CreateSizer(panel, &record, 0);
        panel->SetSizer(outer);
        panel->Layout();
        return outer;
    }
};

}  // namespace

TEST_F(Groups, ButtonStyleAndIconFollowTheKindWord) {
    ZyTestIcons icons({kIcon});
    resources.Set(kIcon, K_RES_TIP, "Brews it");
    struct Case {
        int kind;
        long style;
        int iconPixels;
        const char* label;
    };
    // The second row is the base: kind 0x1 gives style 0x2202. Adding 0x400 to the kind, as in the
    // first row, takes 0x2000 out of the style, and adding 0x8000, as in the fourth, replaces
    // 0x200 by 0x400. The last row expects an empty label although the item is added with the text
    // "Brew".
    const Case cases[] = {
        {0x401, 0x202, 16, "Brew"},   {0x1, 0x2202, 16, "Brew"},     {0x10101, 0x6208, 16, "Brew"},
        {0x8001, 0x2402, 16, "Brew"}, {0x11001, 0x2208, 32, "Brew"}, {0xA01, 0x2202, 24, ""},
    };
    VGroup group;
    // The item count is read before the item is added, so the ids run from kFirstId to kFirstId +
    // 5 in table order, and the check below can use the row number as the offset.
    for (const Case& c : cases)
        group.AddItem(kFirstId + group.GetItemCount(), "Brew", kIcon, c.kind);
    group.AddItem(kFirstId + 10, wxString(), kIcon, VGI_BITMAP_BUTTON | VGI_RAISED, 4321);
    // Takes the second id without a kind word. The style expected is 0x6202, which is the 0x4202
    // of the raised button above plus 0x2000.
    group.AddBitmapButton(kFirstId + 11, 4322);
    group.AddItem(kFirstId + 12, wxString(), 0, VGI_ANIMATION | VGI_MEDIUM | VGI_LARGE);
    group.AddItem(kFirstId + 13, "Big", kIcon, VGI_BUTTON | VGI_MEDIUM | VGI_LARGE);
    Build(group);

    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        auto* button = Find<VButton>(kFirstId + i);
        // Ends the test here on a missing button, since the lines below dereference it.
        ASSERT_NE(button, nullptr) << cases[i].kind;
        EXPECT_EQ(button->GetButtonStyle(), cases[i].style) << std::hex << cases[i].kind;
        EXPECT_EQ(button->GetBitmap().GetWidth(), cases[i].iconPixels) << std::hex << cases[i].kind;
        EXPECT_EQ(button->GetLabel(), cases[i].label) << std::hex << cases[i].kind;
        EXPECT_EQ(button->GetToolTipText(), "Brews it") << "no tip of its own: the resource's";
    }
    EXPECT_EQ(Find<VButton>(kFirstId + 10)->GetButtonStyle(), 0x4202);
    EXPECT_EQ(Find<VButton>(kFirstId + 10)->GetSecondId(), 4321);
    EXPECT_EQ(Find<VButton>(kFirstId + 11)->GetButtonStyle(), 0x6202);
    EXPECT_EQ(Find<VButton>(kFirstId + 11)->GetSecondId(), 4322);
    EXPECT_EQ(Find<VAnimation>(kFirstId + 12)->GetSize(), wxSize(24, 24)) << "for animations medium comes first";
    EXPECT_EQ(Find<VButton>(kFirstId + 13)->GetBitmap().GetWidth(), 32) << "for icons large comes first";
}

TEST_F(Groups, DefaultGroupIsAVerticalBoxOfItemsInAVerticalOuterBox) {
    auto* nested = new VGroup;
    nested->AddItem(kFirstId + 5, "Inside", 0, VGI_STATIC_TEXT);
    VGroup group;
    group.m_item_sizer_flags = wxEXPAND;
    group.AddItem(-1, wxString(), 0, VGI_SPACER);
    // A spacer's id is its length: 10 becomes wxSize(0, 10), ten pixels down the vertical box.
    group.AddItem(10, wxString(), 0, VGI_SPACER);
    // The last argument is the width wanted: 0 falls back to a minimum of 80 pixels, while the 150
    // of the next choice is taken as it is.
    group.AddItem(kFirstId, wxString(), 0, VGI_CHOICE, 0);
    group.AddItem(kFirstId + 1, wxString(), 0, VGI_CHOICE, 150);
    // The five can share one id because no control is expected from them. The count of 5 checked
    // below is made up of two spacers, two choices and the nested group.
    for (int kind : {3, 4, 6, 0, 18})
        group.AddItem(kFirstId + 2, "Nothing", 0, kind);
    group.AddGroup(nested, wxEXPAND);
    wxSizer* outer = Build(group);

    // From here the tree is walked from the outside in: outer box, its one sizer item, the item
    // box, then the items. The counts are asserted before the items are fetched by index.
    auto* outerBox = dynamic_cast<wxBoxSizer*>(outer);
    ASSERT_NE(outerBox, nullptr);
    EXPECT_EQ(outerBox->GetOrientation(), wxVERTICAL);
    ASSERT_EQ(outer->GetItemCount(), 1u);
    const wxSizerItem* boxItem = outer->GetItem(size_t{0});
    EXPECT_EQ(boxItem->GetFlag(), wxEXPAND | wxALL);
    EXPECT_EQ(boxItem->GetBorder(), 2);
    auto* box = dynamic_cast<wxBoxSizer*>(boxItem->GetSizer());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetOrientation(), wxVERTICAL);

    ASSERT_EQ(box->GetItemCount(), 5u) << "kinds 3, 4, 6, 0 and 18 build nothing";
    EXPECT_TRUE(box->GetItem(size_t{0})->IsSpacer());
    EXPECT_EQ(box->GetItem(size_t{0})->GetProportion(), 1) << "id -1 stretches";
    EXPECT_EQ(box->GetItem(size_t{1})->GetSpacer(), wxSize(0, 10));
    EXPECT_EQ(box->GetItem(size_t{1})->GetProportion(), 0);
    EXPECT_EQ(Find<wxChoice>(kFirstId)->GetMinSize().x, 80);
    EXPECT_EQ(Find<wxChoice>(kFirstId + 1)->GetMinSize().x, 150);
    EXPECT_EQ(Find<wxChoice>(kFirstId)->GetName(), "choice");
    EXPECT_EQ(box->GetItem(size_t{2})->GetFlag(), wxEXPAND) << "the item flags of the group come on top";
    // The width is stored although the flags name no side, so this border adds no space around the
    // choice.
    EXPECT_EQ(box->GetItem(size_t{2})->GetBorder(), 2);
    EXPECT_EQ(box->GetItem(size_t{4})->GetFlag(), wxEXPAND | wxALL) << "the nested group";
    EXPECT_NE(Find<VStaticText>(kFirstId + 5), nullptr);
    // Two choices and the text of the nested group. Spacers and sizers are not windows, so a
    // control made by one of the five empty kinds would raise this count.
    EXPECT_EQ(panel->GetChildren().GetCount(), 3u);
}

TEST_F(Groups, MissingWindowOrSizerIsReportedOnceAndBuildsNothing) {
    // A title and two items, so that one report instead of three shows that the missing window is
    // not reported again for each part.
    VGroup group(0, "Titled", wxVERTICAL, 2, 0);
    group.AddItem(kFirstId, "One", 0, VGI_STATIC_TEXT);
    group.AddItem(kFirstId + 1, "Two", 0, VGI_STATIC_TEXT);
    ExpectReports reports;
    // Deleting null does nothing, so this line works whether the call answers null or a sizer.
    delete group.CreateSizer(nullptr, &record, 0);
    EXPECT_EQ(reports.Asserts(), 1);
    // Now the window is there and the sizer is missing. The count goes on from the first call, so
    // 2 means one more report.
    group.CreateItem(panel, nullptr, &record, 0, 0);
    EXPECT_EQ(reports.Asserts(), 2);
    EXPECT_EQ(panel->GetChildren().GetCount(), 0u);
}

TEST_F(Groups, SpacersOfATwoColumnGroupTakeTheFirstFieldRowsHeight) {
    VGroup early(0, wxString(), wxVERTICAL, 2, VGROUP_TWO_COLUMNS);
    EXPECT_EQ(early.AddSpacer(), 0);
    ASSERT_EQ(early.GetItemCount(), 2) << "one spacer a column";
    EXPECT_EQ(early.GetItem(1).id, 0) << "no field row was built yet";

    VGroup fields(0, wxString(), wxVERTICAL, 2, VGROUP_TWO_COLUMNS);
    fields.AddItem(Title, wxString(), 0, VGI_FIELD);
    wxSizer* grid = ItemSizer(Build(fields));
    EXPECT_GT(g_field_row_height, 0);
    // With a single field the grid's least height is that of its one row, which makes it the
    // measure for the global.
    EXPECT_EQ(g_field_row_height, grid->GetMinSize().y);

    VGroup later(0, wxString(), wxVERTICAL, 2, VGROUP_TWO_COLUMNS);
    later.AddSpacer();
    const int height = g_field_row_height;
    // CreateSizer is called directly because Build would hand this sizer to the panel and delete
    // the one built from the fields. It therefore has to be deleted at the end of the test.
    wxSizer* laterOuter = later.CreateSizer(panel, &record, 0);
    wxSizer* spacers = ItemSizer(laterOuter);
    ASSERT_EQ(spacers->GetItemCount(), 2u);
    // In the grid the spacer is as wide as it is high, unlike the wxSize(0, 10) of a spacer in a
    // plain vertical group.
    EXPECT_EQ(spacers->GetItem(size_t{1})->GetSpacer(), wxSize(height, height));
    delete laterOuter;
}

TEST_F(Groups, TwoColumnGridKeepsEveryValueInTheSecondColumn) {
    ZyScopedTheme theme;
    VListColumns columns;  // outlives the list, which reads it while painting
    ZyThemedFrame form(VTHEME_FORM, wxSize(520, 360));
    columns.SetSchema(db.FindSchema(kItemTable));
    columns.AddColumn(alltypes::ItemName, 20);
    columns.AddColumn(alltypes::ItemAmount, 10);
    db.SetColumns(kItemTable, &columns);
    KData items(&db, record.GetInt(Items));
    items.AddItem(NewItem("Cascade"));
    items.AddItem(NewItem("Amarillo"));

    VGroup group(0, "Hops", wxVERTICAL, 2, VGROUP_TWO_COLUMNS);
    // A field without a label still has to fill two cells. With just one, the fields after it
    // would slip a column and their labels would land where the values belong.
    group.AddItem(Title, wxString(), 0, VGI_FIELD, KF_NO_LABEL);
    group.AddItem(Items, wxString(), 0, VGI_FIELD);
    group.AddItem(Count, wxString(), 0, VGI_FIELD);
    group.AddItem(Weight, wxString(), 0, VGI_FIELD);
    wxSizer* outer = group.CreateSizer(form.panel, &record, 0);
    form.panel->SetSizer(outer);
    form.panel->Layout();

    ASSERT_EQ(outer->GetItemCount(), 2u) << "the title row and the grid";
    auto* grid = dynamic_cast<wxFlexGridSizer*>(outer->GetItem(size_t{1})->GetSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 2);
    ASSERT_EQ(grid->GetItemCount(), 8u) << "two cells a field";
    // The value of field n, counted from 0, is in cell 2n + 1: the title in 1, the list in 3, the
    // count in 5. The list's cell holds a sizer with the list inside it, not the list itself.
    EXPECT_EQ(grid->GetItem(size_t{1})->GetWindow(), form.panel->FindWindow(Title));
    ASSERT_NE(grid->GetItem(size_t{3})->GetSizer(), nullptr);
    EXPECT_NE(grid->GetItem(size_t{3})->GetSizer()->GetItem(form.panel->FindWindow(Items)), nullptr);
    EXPECT_EQ(dynamic_cast<VListCtrl*>(form.panel->FindWindow(Items))->GetColumnCount(), 2)
        << "the layout of the list's item table";
    EXPECT_EQ(grid->GetItem(size_t{5})->GetWindow(), form.panel->FindWindow(Count));
    // The controls share one parent, so their x positions can be compared directly.
    const int column = form.panel->FindWindow(Title)->GetPosition().x;
    for (int id : {Items, Count, Weight})
        EXPECT_EQ(form.panel->FindWindow(id)->GetPosition().x, column) << id;
    // Layout places just what is in a sizer. A child left out would stay where it was created and
    // could cover the others.
    for (wxWindow* child : form.panel->GetChildren())
        EXPECT_NE(child->GetContainingSizer(), nullptr) << child->GetName() << " " << child->GetId();
    ZySaveScreenshot(form.frame);
}

TEST_F(Groups, TitlesComeFromTheInstalledFactory) {
    // The title item is added with an id and no text, so its caption and subtitle have to come
    // from these two entries.
    resources.Set(kFirstId + 1, K_RES_MENU_NAME, "Mash");
    resources.Set(kFirstId + 1, K_RES_TIP, "Steps of the mash");
    VGroup plain(0, "Water", wxVERTICAL, 2, 0);
    plain.AddItem(kFirstId, "Text", 0, VGI_STATIC_TEXT);
    plain.AddTitle(kFirstId + 1);
    wxSizer* outer = Build(plain);
    ASSERT_EQ(outer->GetItemCount(), 2u);
    auto* bar = dynamic_cast<VTitle*>(outer->GetItem(size_t{0})->GetWindow());
    ASSERT_NE(bar, nullptr) << "a title bar";
    EXPECT_EQ(bar->GetCaption(), "Water");
    EXPECT_EQ(bar->GetThemeStyle(), VTHEME_BAND);
    EXPECT_EQ(bar->GetBackgroundColour(), VTheme::Get().m_form_background) << "the band's colours";
    EXPECT_EQ(bar->GetSubtitleControl(), nullptr);
    EXPECT_EQ(outer->GetItem(size_t{0})->GetFlag(), wxEXPAND | wxALL);
    wxSizer* items = outer->GetItem(size_t{1})->GetSizer();
    auto* item = dynamic_cast<VTitle*>(items->GetItem(size_t{1})->GetWindow());
    ASSERT_NE(item, nullptr) << "the title item";
    EXPECT_EQ(item->GetCaption(), "Mash");
    EXPECT_EQ(item->GetSubtitle(), "Steps of the mash");
    EXPECT_EQ(item->GetThemeStyle(), VTHEME_TITLE);

    // The caption goes into the frame of the static box, so there is no title row in front and the
    // item box is at index 0.
    VGroup boxed(0, "Salts", wxVERTICAL, 2, VGROUP_STATIC_BOX);
    std::unique_ptr<wxSizer> boxedOuter(boxed.CreateSizer(panel, &record, 0));
    auto* box = dynamic_cast<wxStaticBoxSizer*>(boxedOuter->GetItem(size_t{0})->GetSizer());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetStaticBox()->GetLabel(), "Salts");

    titlesMade.clear();
    const VTitleFactory previous = VSetTitleFactory(RecordingTitle);
    VGroup titled(kIcon, "Hops", wxVERTICAL, 2, 0);
    titled.AddTitle(kFirstId + 1);
    delete titled.CreateSizer(panel, &record, 0);
    // Put back before the first assertion, since a failing ASSERT leaves the test at once and
    // would keep the recording factory installed for the tests that follow.
    VSetTitleFactory(previous);
    // The group's own title is made first, then the title item among its items.
    ASSERT_EQ(titlesMade.size(), 2u);
    EXPECT_EQ(titlesMade[0].caption, "Hops");
    EXPECT_EQ(titlesMade[0].iconId, kIcon);
    EXPECT_TRUE(titlesMade[0].fitCaption) << "an icon: the caption is fitted";
    EXPECT_EQ(titlesMade[0].margin, 1);
    EXPECT_EQ(titlesMade[0].themeStyle, VTHEME_BAND);
    EXPECT_EQ(titlesMade[1].caption, "Mash");
    EXPECT_EQ(titlesMade[1].subtitle, "Steps of the mash");
    EXPECT_EQ(titlesMade[1].iconId, kFirstId + 1);
    EXPECT_EQ(titlesMade[1].margin, 2);
}

TEST_F(Groups, EveryOtherKindBuildsItsControl) {
    // The help link is added with an empty text and is expected to take its label from this entry.
    resources.Set(kFirstId + 3, K_RES_SHORT_NAME, "Help on hops");
    resources.Set(kFirstId + 4, K_RES_LABEL, "Brew site");
    VGroup group(0, wxString(), wxHORIZONTAL, 4, 0);
    group.AddItem(0, wxString(), 0, VGI_LINE);
    group.AddItem(kFirstId, "Say", 0, VGI_STATIC_TEXT, KF_ALIGN_CENTRE);
    group.AddItem(kFirstId + 1, "Read me", 0, VGI_TEXT);
    // 120 is the width, followed by the fields for the value, the low end and the high end. The
    // slider keeps the field ids and also reads the numbers from the record while it is built.
    group.AddSlider(kFirstId + 2, 120, Weight, Locked, Checked);
    group.AddItem(kFirstId + 3, wxString(), 0, VGI_HELP_LINK);
    group.AddItem(kFirstId + 4, "https://example.org/", 0, VGI_BITMAP_LINK);
    group.AddItem(kFirstId + 5, wxString(), 0, VGI_ANIMATION);
    group.AddItem(kFirstId + 6, "Yeast", 0, VGI_CHOICE);
    wxSizer* box = ItemSizer(Build(group));

    EXPECT_EQ(box->GetItem(size_t{0})->GetWindow()->GetName(), "staticLine");
    EXPECT_EQ(box->GetItem(size_t{1})->GetFlag(), wxTOP | wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALL)
        << "a horizontal group borders its items at the top";
    EXPECT_EQ(Find<VStaticText>(kFirstId)->GetName(), "KStaticText");
    ASSERT_NE(Find<wxTextCtrl>(kFirstId + 1), nullptr);
    EXPECT_EQ(Find<wxTextCtrl>(kFirstId + 1)->GetValue(), "Read me");
    EXPECT_FALSE(Find<wxTextCtrl>(kFirstId + 1)->IsEditable());
    auto* slider = Find<VSlider>(kFirstId + 2);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetSize(), wxSize(120, 24));
    EXPECT_EQ(slider->m_value_field, Weight);
    EXPECT_EQ(slider->m_low_field, Locked);
    EXPECT_EQ(slider->m_high_field, Checked);
    EXPECT_DOUBLE_EQ(slider->m_low, 1.5) << "read from the record";
    ASSERT_NE(Find<wxHyperlinkCtrl>(kFirstId + 3), nullptr);
    EXPECT_EQ(Find<wxHyperlinkCtrl>(kFirstId + 3)->GetLabel(), "Help on hops");
    ASSERT_NE(Find<wxHyperlinkCtrl>(kFirstId + 4), nullptr);
    EXPECT_EQ(Find<wxHyperlinkCtrl>(kFirstId + 4)->GetURL(), "https://example.org/");
    EXPECT_EQ(Find<VAnimation>(kFirstId + 5)->GetSize(), wxSize(16, 16));
    EXPECT_EQ(Find<VAnimation>(kFirstId + 5)->GetName(), "animationctrl");
    ASSERT_NE(Find<wxChoice>(kFirstId + 6), nullptr);
    // The labelled choice is not a direct item of the group's box. It shares a sizer with its
    // label, which is reached here from the choice.
    wxSizer* labelled = Find<wxChoice>(kFirstId + 6)->GetContainingSizer();
    ASSERT_EQ(labelled->GetItemCount(), 2u) << "a labelled choice: label and choice in a row";
    EXPECT_EQ(dynamic_cast<VStaticText*>(labelled->GetItem(size_t{0})->GetWindow())->GetLabel(), "Yeast");
}

TEST_F(Groups, FieldRowsOfADefaultGroupAndAOneFieldGroup) {
    VGroup group(0, wxString(), wxVERTICAL, 3, 0);
    group.AddItem(Weight, wxString(), 0, VGI_FIELD, KF_ALIGN_RIGHT);
    group.AddItem(Picture, wxString(), 0, VGI_FIELD);  // a blob: nothing
    wxSizer* box = ItemSizer(Build(group));
    ASSERT_EQ(box->GetItemCount(), 1u);
    const wxSizerItem* row = box->GetItem(size_t{0});
    ASSERT_TRUE(row->IsSizer());
    // A vertical group puts its border, here 3, on the left of an item, and KF_ALIGN_RIGHT arrives
    // as wxALIGN_RIGHT.
    EXPECT_EQ(row->GetFlag(), wxLEFT | wxALIGN_RIGHT);
    EXPECT_EQ(row->GetBorder(), 3);
    // A plain group sets the global row height as well, not just one with two columns.
    EXPECT_EQ(g_field_row_height, row->GetSizer()->GetMinSize().y);

    auto* column = new wxBoxSizer(wxVERTICAL);
    // The 1 and wxEXPAND become the proportion and the flags of the new item, which gets no
    // border, unlike the row of the group above.
    VInsertFieldGroup(record, panel, column, Count, 1, wxEXPAND);
    VInsertFieldGroup(record, panel, column, 4242, 1, wxEXPAND);  // undeclared: nothing
    ASSERT_EQ(column->GetItemCount(), 1u);
    EXPECT_EQ(column->GetItem(size_t{0})->GetProportion(), 1);
    EXPECT_EQ(column->GetItem(size_t{0})->GetFlag(), wxEXPAND);
    EXPECT_EQ(column->GetItem(size_t{0})->GetBorder(), 0);
    EXPECT_NE(Find<wxTextCtrl>(Count), nullptr);
    // The column was not given to the panel, so it is freed here. The text control stays behind,
    // because the panel owns it.
    delete column;
}
