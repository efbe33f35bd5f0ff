/*
 * Checks VPanel as a live form on a database record: the working copy it edits, the building and
 * rebuilding of its controls, the exchange of values with the record, and its focus, scrolling and
 * painting. Tests set public fields such as m_page_mode and m_rebuild_pending directly, then call
 * a method or run the pending events to see what follows. Pool counts taken before and after show
 * whether record copies are left behind. Where a failure is expected, an ExpectReports object is
 * in scope and counts the asserts raised.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <wx/textctrl.h>

#include "VLib/core/document/VDocument.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VStaticTextSizer.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VFrame.h"
#include "VLib/gui/views/VViewList.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/PanelForm.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ThemedTestPanel.h"

using namespace panelform;

namespace {

// Counts its deletions.
struct Owned : KObject {
    // Keeps a reference to the caller's counter, so the counter must outlive the object.
    explicit Owned(int& deletions) : deletions_(deletions) {}
    ~Owned() override { ++deletions_; }
    int& deletions_;
};

// Counts its builds.
class CountingPanel : public VPanel {
public:
    using VPanel::VPanel;
    // Also counts the builds VPanel starts itself, as after AttachRecord, because they come
    // through this override.
    void CreateControls() override {
        ++builds;
        VPanel::CreateControls();
    }
    int builds = 0;
};

// Counts the root and all its descendants. A search by id would stop at the first match and hide a
// second control left over from an earlier build.
int WindowsWithId(wxWindow* root, int id) {
    int found = root->GetId() == id ? 1 : 0;
    for (wxWindow* child : root->GetChildren())
        found += WindowsWithId(child, id);
    return found;
}

class Panel : public testing::Test, protected Fixture {
protected:
    // Returns a copy of the record's bytes, so that a state taken before a test can be compared
    // with the buffer afterwards.
    std::vector<uint8_t> SourceBytes() const {
        const uint8_t* buffer = db.Find(sourceId);
        return std::vector<uint8_t>(buffer, buffer + schema->GetRecordSize());
    }
};

}  // namespace

TEST_F(Panel, OwnWorkingCopyIsOneDuplicateDeletedWithThePanel) {
    const std::vector<uint8_t> sourceBefore = SourceBytes();
    // Taken before the panel exists, so that everything it adds to the pool has to be gone again
    // at the end.
    const int before = PoolCount();
    VPanel* panel = NewPanel();
    panel->AttachRecord(&db, sourceId, kForm);
    ASSERT_TRUE(panel->IsDialog());
    const int workId = panel->m_work.GetId();
    EXPECT_NE(workId, sourceId);
    EXPECT_EQ(panel->m_source_record.GetId(), sourceId);
    EXPECT_FALSE(panel->m_work_given);
    const int withCopy = PoolCount();
    EXPECT_GT(withCopy, before);

    panel->Destroy();
    ZyRunPendingEvents();
    EXPECT_EQ(PoolCount(), before) << "the copy goes with its memo block";
    EXPECT_FALSE(db.Exists(workId));
    EXPECT_EQ(SourceBytes(), sourceBefore) << "the record itself is never touched";
}

TEST_F(Panel, GivenWorkingCopyIsSharedAndKept) {
    VPanel* editor = NewPanel();
    editor->AttachRecord(&db, sourceId, kForm);
    const int shared = editor->m_work.GetId();
    const int before = PoolCount();
    VPanel* page = NewPanel();
    // The last argument names an existing working copy. The page then edits the same record as the
    // editor and must leave it alone when it is destroyed, since the editor still uses it.
    page->AttachRecord(&db, sourceId, kForm, nullptr, shared);
    EXPECT_TRUE(page->m_work_given);
    EXPECT_EQ(page->m_work.GetId(), shared);
    EXPECT_EQ(PoolCount(), before) << "no duplicate of its own";

    page->Destroy();
    ZyRunPendingEvents();
    EXPECT_TRUE(db.Exists(shared));
    EXPECT_EQ(PoolCount(), before);
}

TEST_F(Panel, UnknownRecordReportsOnceAndLeavesAnEmptyUsablePanel) {
    int deletions = 0;
    const int before = PoolCount();
    VPanel* panel = NewPanel();
    {
        ExpectReports reports;
        // The panel takes over the object with the call, even though the record is not found. A
        // caller must not delete it after a failure; the count of 1 at the end would then be
        // wrong.
        panel->AttachRecord(&db, 424242, kForm, new Owned(deletions));
        EXPECT_EQ(reports.Asserts(), 1);
    }
    EXPECT_FALSE(panel->IsDialog());
    EXPECT_EQ(panel->GetChildren().GetCount(), 0u);
    EXPECT_EQ(panel->GetThemeStyle(), VTHEME_FORM);
    EXPECT_TRUE(panel->HasFlag(wxTAB_TRAVERSAL));
    // Without a record both calls must come back without touching anything, so callers need not
    // check first whether a form is attached.
    EXPECT_TRUE(panel->TransferData(true)) << "nothing to exchange";
    panel->UpdateControls(0);
    EXPECT_EQ(PoolCount(), before);

    panel->Destroy();
    ZyRunPendingEvents();
    EXPECT_EQ(deletions, 1) << "the handed-over object goes although no form was attached";
}

TEST_F(Panel, RebuildLeavesOnlyTheNewControlOfEachField) {
    VPanel* panel = NewPanel();
    panel->AttachRecord(&db, sourceId, kForm);
    wxWindow* first = panel->FindControl(Amount);
    ASSERT_NE(first, nullptr);
    // Has the same id as a field of the form but lies in no sizer. A rebuild that cleared only
    // what the sizer holds would leave it, and two windows would answer to Count.
    new wxTextCtrl(panel, Count, "stray");  // outside every sizer

    panel->CreateControls();
    EXPECT_EQ(WindowsWithId(panel, Amount), 1);
    EXPECT_EQ(WindowsWithId(panel, Count), 1) << "a window outside the sizer goes too";
    EXPECT_NE(panel->FindControl(Amount), nullptr);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(panel->FindControl(Count))->GetName(), "text");
}

TEST_F(Panel, ChangeFormSavesTheControlsFirst) {
    constexpr int kShortForm = 9601;
    // Leaves out Count, so the value typed into that field can survive the change of form only in
    // the working copy.
    schema->AddDialogTemplate(new VDialogTemplate(kShortForm, {Title, Amount}));
    VPanel* panel = NewPanel();
    panel->AttachRecord(&db, sourceId, kForm);
    // No event announces this edit. The 12 gets into the record only if ChangeForm reads the
    // controls before it replaces them.
    dynamic_cast<wxTextCtrl*>(panel->FindControl(Count))->ChangeValue("12");

    EXPECT_TRUE(panel->ChangeForm(kShortForm));
    EXPECT_EQ(panel->m_form_id, kShortForm);
    EXPECT_EQ(panel->m_work.GetInt(Count), 12);
    EXPECT_EQ(panel->FindControl(Count), nullptr);
    EXPECT_NE(panel->FindControl(Amount), nullptr);

    VPanel* empty = NewPanel();
    ExpectReports reports;
    // A panel without a record refuses the change, reports it once and keeps its form id at 0.
    EXPECT_FALSE(empty->ChangeForm(kShortForm));
    EXPECT_EQ(reports.Asserts(), 1);
    EXPECT_EQ(empty->m_form_id, 0);
}

TEST_F(Panel, UnknownFormBuildsNothingAndAGroupBuildsWithoutRecord) {
    VPanel* panel = NewPanel();
    {
        ExpectReports reports;
        panel->AttachRecord(&db, sourceId, 4711);
        EXPECT_EQ(reports.Asserts(), 2) << "the field icons of each update pass of the reload";
    }
    EXPECT_EQ(panel->FindControl(Title), nullptr);
    EXPECT_EQ(panel->GetSizer(), nullptr);

    VPanel* grouped = NewPanel();
    // With a group set, the controls come from its items, so CreateControls needs neither a record
    // nor a form id.
    grouped->m_group = new VGroup();
    grouped->m_group->AddItem(7001, "Go", 0, VGI_STATIC_TEXT);
    grouped->CreateControls();
    EXPECT_NE(grouped->FindControl(7001), nullptr);
    EXPECT_NE(grouped->GetSizer(), nullptr);
}

TEST_F(Panel, PendingRebuildHappensOnceAtIdleUnlessThePanelIsAPage) {
    auto* panel = new CountingPanel(frame, wxID_ANY);
    panel->AttachRecord(&db, sourceId, kForm);
    ASSERT_EQ(panel->builds, 1);
    panel->m_rebuild_pending = true;
    ZyRunPendingEvents();
    // The second run shows that the rebuild cleared its flag; otherwise each idle time would build
    // the form again.
    ZyRunPendingEvents();
    EXPECT_EQ(panel->builds, 2);
    EXPECT_FALSE(panel->m_rebuild_pending);
    const wxSize minimum = panel->GetSizer()->GetMinSize();
    // The best size is the sizer's minimum plus 6 pixels in each direction, so a minimum of 200 x
    // 100 gives 206 x 106.
    EXPECT_EQ(panel->GetBestSize(), minimum + wxSize(6, 6));
    EXPECT_NE(panel->FindControl(Title), nullptr) << "reloaded";

    auto* page = new CountingPanel(frame, wxID_ANY);
    // Set before the record is attached. In page mode idle time leaves the pending flag alone, and
    // the rebuild is done by OnActivate(true), once for each time the flag is set.
    page->m_page_mode = true;
    page->AttachRecord(&db, sourceId, kForm);
    page->m_rebuild_pending = true;
    ZyRunPendingEvents();
    EXPECT_EQ(page->builds, 1) << "a page waits for its activation";
    page->OnActivate(true);
    EXPECT_EQ(page->builds, 2);
    page->OnActivate(true);
    EXPECT_EQ(page->builds, 2);
}

TEST_F(Panel, PageSavesWhenLeftAndReloadsWhenShown) {
    VPanel* page = NewPanel();
    page->m_page_mode = true;
    page->AttachRecord(&db, sourceId, kForm);
    auto* count = dynamic_cast<wxTextCtrl*>(page->FindControl(Count));
    count->ChangeValue("21");
    page->OnActivate(false);
    EXPECT_EQ(page->m_work.GetInt(Count), 21);
    // Changes the record behind the control's back. The field still shows 21, so the 5 found after
    // activation must have been loaded from the record.
    page->m_work.SetInt(Count, 5);
    page->OnActivate(true);
    EXPECT_EQ(count->GetValue(), "5");

    VPanel* ordinary = NewPanel();
    ordinary->AttachRecord(&db, sourceId, kForm);
    dynamic_cast<wxTextCtrl*>(ordinary->FindControl(Count))->ChangeValue("30");
    ordinary->OnActivate(false);
    // The record keeps the 7 it started with although the field says 30: leaving a panel that is
    // not a page saves nothing.
    EXPECT_EQ(ordinary->m_work.GetInt(Count), 7) << "only pages exchange on activation";
}

TEST_F(Panel, FirstTextFieldGetsItsWholeTextSelected) {
    VPanel* panel = NewPanel();
    panel->AttachRecord(&db, sourceId, kForm);
    auto* title = dynamic_cast<wxTextCtrl*>(panel->FindControl(Title));
    ASSERT_NE(title, nullptr);
    // Clears the selection first, so that the whole text can be selected afterwards only by the
    // call under test.
    title->SetSelection(0, 0);
    EXPECT_TRUE(panel->SetFocusToFirstControl(false));
    long from = -1, to = -1;
    title->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, static_cast<long>(title->GetValue().length()));

    title->SetSelection(0, 0);
    // Passing true starts from the last control, so the title field keeps its empty selection.
    EXPECT_TRUE(panel->SetFocusToFirstControl(true));
    title->GetSelection(&from, &to);
    EXPECT_EQ(from, to) << "the last control takes the focus without a selection";

    VPanel* empty = NewPanel();
    EXPECT_FALSE(empty->SetFocusToFirstControl(false));
}

TEST_F(Panel, ScrollRateComesWithTheVerticalScrollStyle) {
    int x = -1, y = -1;
    NewPanel(wxVSCROLL)->GetScrollPixelsPerUnit(&x, &y);
    EXPECT_EQ(wxSize(x, y), wxSize(10, 10));
    NewPanel()->GetScrollPixelsPerUnit(&x, &y);
    EXPECT_EQ(wxSize(x, y), wxSize(0, 0));
    EXPECT_EQ(NewPanel()->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    // Creation by name works only while the class is registered with wxWidgets and can be
    // constructed without arguments.
    wxObject* made = wxCreateDynamicObject("VPanel");
    EXPECT_NE(dynamic_cast<VPanel*>(made), nullptr);
    delete made;
}

TEST_F(Panel, ScrolledTitlePanelPaintsItsGradientFromTheVisibleTop) {
    ZyScopedTheme theme;
    auto* panel = new VPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200), wxVSCROLL);
    panel->m_theme_style = VTHEME_TITLE;
    panel->SetVirtualSize(300, 1000);
    // Scroll counts in units of 10 pixels, the rate that comes with wxVSCROLL, so 5 units move the
    // view to y 50.
    panel->Scroll(0, 5);
    ZyRunPendingEvents();
    ASSERT_EQ(panel->CalcUnscrolledPosition(wxPoint(0, 0)).y, 50);

    const wxImage image = ZyRender(panel, [panel](wxDC& dc) {
        // Shifts the DC by the scroll position, as for a normal paint. A gradient drawn from the
        // top of the virtual area would then begin 50 pixels above the image, and its first row
        // would not have the start colour.
        panel->DoPrepareDC(dc);
        panel->OnDraw(dc);
    });
    EXPECT_TRUE(ZyColourNear(image, 10, 0, wxColour(179, 210, 253)));
    EXPECT_TRUE(ZyColourNear(image, 10, image.GetHeight() - 1, VTheme::Get().m_title_end, 6));
}

TEST_F(Panel, ScrollingWithTheParentMovesTheEnclosingPanel) {
    auto* outer = new VPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200), wxVSCROLL);
    outer->SetVirtualSize(300, 2000);
    auto* inner = new VPanel(outer, wxID_ANY, wxPoint(0, 0), wxSize(300, 100));
    inner->m_scroll_with_parent = true;
    ZyRunPendingEvents();

    wxScrollWinEvent down(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    // The event is sent to the inner panel, but the outer one has to move, by one line.
    down.SetEventObject(inner);
    inner->GetEventHandler()->ProcessEvent(down);
    EXPECT_EQ(outer->GetViewStart().y, 1);

    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    inner->ScrollByWheel(wheel);
    // A rotation of -120 with a delta of 120 is one notch down, at 3 lines a notch: the view goes
    // from 1 to 4.
    EXPECT_EQ(outer->GetViewStart().y, 4) << "the wheel scrolls the form under the pointer";

    // Without a panel to hand it to, a panel scrolls itself.
    auto* alone = new VPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200), wxVSCROLL);
    alone->SetVirtualSize(300, 2000);
    alone->m_scroll_with_parent = true;
    wxScrollWinEvent own(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    own.SetEventObject(alone);
    alone->GetEventHandler()->ProcessEvent(own);
    EXPECT_EQ(alone->GetViewStart().y, 1);
}

TEST_F(Panel, FrameDocumentAndViewListAreFoundAmongTheAncestors) {
    VPanel* loose = NewPanel();
    EXPECT_EQ(loose->GetFrameDocument(), nullptr);
    EXPECT_EQ(loose->FindViewList(), nullptr);
    EXPECT_EQ(VGetTopLevelParent(loose), frame);
    EXPECT_EQ(VGetTopLevelParent(nullptr), nullptr);

    // Declared before the frame that points to it, and the frame is destroyed before the test
    // ends, so the document outlives its user.
    VDocument document;
    auto* vframe = new VFrame(nullptr, "Main", &document);
    EXPECT_EQ(VFrame::GetMainFrame(), vframe);
    auto* list = new VViewList(vframe, wxID_ANY);
    auto* view = new wxPanel(list);
    auto* panel = new VPanel(view, wxID_ANY);
    EXPECT_EQ(panel->GetFrameDocument(), &document);
    EXPECT_EQ(panel->FindViewList(), list);
    vframe->Destroy();
    // Destroy() on a frame only queues it for deletion. The pending events have to run before the
    // main frame can be expected to be gone.
    ZyRunPendingEvents();
    EXPECT_EQ(VFrame::GetMainFrame(), nullptr) << "a destroyed main frame is not answered";
}

TEST_F(Panel, GroupCaptionsAreRegisteredOnceAndDrawnInTheFormColours) {
    ZyScopedTheme theme;
    auto* panel = new VPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    panel->m_theme_style = VTHEME_FORM;
    auto* caption = new VStaticTextSizer(panel, 12, "Mash", wxALIGN_LEFT);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Hands the caption over to the sizer, and so to the panel. The twin below is never added to a
    // sizer and is therefore deleted by hand.
    sizer->Add(caption);
    panel->SetSizer(sizer);
    panel->Layout();
    EXPECT_EQ(panel->FindStaticSizer(12), caption);
    EXPECT_EQ(panel->FindStaticSizer(13), nullptr);
    {
        ExpectReports reports;
        // A second caption with an id already in use is reported, and the id goes on finding the
        // first one.
        auto* twin = new VStaticTextSizer(panel, 12, "Boil", wxALIGN_LEFT);
        EXPECT_EQ(reports.Asserts(), 1);
        EXPECT_EQ(panel->FindStaticSizer(12), caption) << "the first registration stays";
        delete twin;
    }
    const wxRect rect = caption->GetRect();
    EXPECT_GT(rect.width, 1);

    auto render = [panel] { return ZyRender(panel, [panel](wxDC& dc) { panel->OnDraw(dc); }); };
    // Both checks look at the same rectangle, so the change from the form text colour to the dim
    // one comes from disabling the caption alone.
    EXPECT_TRUE(ZyAreaHasColour(render(), rect, VTheme::Get().m_form_text, 40));
    panel->EnableStaticSizer(12, false);
    EXPECT_FALSE(caption->IsEnabled());
    EXPECT_TRUE(ZyAreaHasColour(render(), rect, VTheme::Get().m_dim_text, 40));

    panel->ClearStaticSizers();
    EXPECT_EQ(panel->FindStaticSizer(12), nullptr);
    // Without a window there is nothing to measure a text with, so the minimum size must be zero.
    VStaticTextSizer windowless;
    EXPECT_EQ(windowless.CalcMin(), wxSize(0, 0));
}

TEST_F(Panel, FixtureFormScreenshot) {
    auto* panel = new VPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxVSCROLL);
    panel->AttachRecord(&db, sourceId, kForm);
    frame->Layout();
    ZyRunPendingEvents();
    EXPECT_EQ(panel->GetBackgroundColour(), VTheme::Get().m_form_background);
    // The picture is not compared with anything; the test only asks that saving it gives a name
    // that is not empty.
    EXPECT_FALSE(ZySaveScreenshot(frame).empty());
}
