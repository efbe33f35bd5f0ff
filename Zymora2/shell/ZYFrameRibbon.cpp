// The ribbon at the top of every window: the view tab with the active view's
// button group, in the main window the section tabs and the quick-access bar.
#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/shell/ZYCommandLayout.h"
#include "Zymora2/shell/ZYFrame.h"

namespace {

constexpr long kRibbonTabsStyle = VTB_NO_CLOSE_BUTTON | VTB_NO_DRAG | VTB_SLANTED_TABS | VTB_GRADIENT_AREA;

// Styled panel that the ribbon's windows start from. With forwarding on, the panel is set to pass
// commands on. The outer band is made without it, and BuildRibbon turns it on later where that
// band itself holds the buttons.
VPanel* NewPanel(wxWindow* parent, int themeStyle, bool forwarding, long style = 0) {
    auto* panel = new VPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, "VPanel");
    panel->m_theme_style = themeStyle;
    VTheme::Get().ApplyThemeStyle(panel, themeStyle);
    if (forwarding)
        panel->SetCommandForwarding(true);
    return panel;
}

// A page that lays out a group it owns. A group wider than the window (the
// tools' section) scrolls sideways rather than losing its last buttons.
VPanel* NewGroupPage(wxWindow* parent, std::unique_ptr<VGroup> group) {
    VPanel* page = NewPanel(parent, VTHEME_TITLE, true, wxHSCROLL);
    // The page takes over the group here, and it must have it before CreateControls is called.
    // FitInside comes last because it takes the scrollable size from the finished layout.
    page->m_group = group.release();
    page->CreateControls();
    page->FitInside();
    return page;
}

// The panel's windows one above the other, full width.
void StackVertically(wxWindow* panel, std::initializer_list<wxWindow*> windows) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* window : windows)
        sizer->Add(window, 0, wxEXPAND);
    panel->SetSizer(sizer);
}

}  // namespace

// Runs for the first build and again from RebuildRibbon, so the stored option is read afresh each
// time and decides which layout BuildRibbon gets.
bool ZYFrame::OnInitRibbon() {
    if (VOptionInt(OPT_COMPACT_RIBBON) != 0)
        return CreateCompactRibbon();
    return BuildRibbon(false);
}

bool ZYFrame::CreateCompactRibbon() { return BuildRibbon(true); }

// Builds a new ribbon and overwrites the member pointers without destroying the windows they
// pointed to. A caller that replaces a ribbon must keep the old panel first, as RebuildRibbon
// does.
bool ZYFrame::BuildRibbon(bool compact) {
    // Not every branch below creates these two: a pop-out window gets neither, and a ribbon
    // without section tabs gets no notebook. Null tells ApplyRibbonColours and AddViewTab that
    // there are no tabs.
    ribbonNotebook_ = nullptr;
    quickAccess_ = nullptr;
    ribbonPanel_ = NewPanel(this, VTHEME_BAND, false);
    ribbonPanel_->SetSize(16, 16);
    const std::vector<ZYRibbonTabLayout>& tabs = ZYRibbonTabsLayout();
    // The layout list must not be empty, and its first entry must stay the view's tab: index 0
    // below gets the exchangeable page, the others fixed groups.
    const ZYRibbonTabLayout& viewTab = tabs.front();
    printOnlyGroup_ = ZYBuildRibbonGroup(compact ? viewTab.compact : viewTab.normal,
                                         compact ? viewTab.compactItemFlags : viewTab.normalItemFlags);

    // Here panel and page are one window, so the band made above is restyled as a title and starts
    // forwarding commands. ShowRibbonGroup compares the two pointers for this case.
    if (!IsMainWindow()) {
        // A pop-out window's ribbon is its view's group alone.
        ribbonPage_ = ribbonPanel_;
        ribbonPage_->m_theme_style = VTHEME_TITLE;
        VTheme::Get().ApplyThemeStyle(ribbonPage_, VTHEME_TITLE);
        ribbonPage_->SetCommandForwarding(true);
        VView* view = GetView();
        // Id 0 means that the view names no group. That, a missing view and an id without a group
        // all end at the print-only group.
        VGroup* group = view && view->GetRibbonGroupId() != 0 ? GetRibbonGroup(view->GetRibbonGroupId()) : nullptr;
        ShowRibbonGroup(group ? group : printOnlyGroup_.get());
        return true;
    }

    if (VOptionInt(OPT_RIBBON_SECTION_TABS) != 0) {
        CreateQuickAccessPanel();
        ribbonNotebook_ =
            new VTabBook(ribbonPanel_, wxID_ANY, wxDefaultPosition, wxDefaultSize, kRibbonTabsStyle, "Flat Notebook");
        ApplyRibbonColours();
        ribbonNotebook_->SetActiveTabTextColour(VTheme::Get().m_title_text);
        if (VResourceImages* images = VGetResourceImages())
            ribbonNotebook_->SetImageList(images->GetImageList(VResourceImages::kSmall));
        for (size_t index = 0; index < tabs.size(); ++index) {
            const ZYRibbonTabLayout& tab = tabs[index];
            VPanel* page = nullptr;
            if (index == 0) {
                // This page owns no group, unlike those from NewGroupPage. ShowRibbonGroup only
                // borrows one to make the buttons, so groups can be exchanged here without being
                // freed.
                page = ribbonPage_ = NewPanel(ribbonNotebook_, VTHEME_TITLE, true);
                ShowRibbonGroup(printOnlyGroup_.get());
            } else {
                page = NewGroupPage(ribbonNotebook_,
                                    ZYBuildRibbonGroup(compact ? tab.compact : tab.normal,
                                                       compact ? tab.compactItemFlags : tab.normalItemFlags));
            }
            ribbonNotebook_->AddPage(page, VResourceText(tab.captionId, tab.captionField), index == 0,
                                     VResourceImageIndex(tab.imageId));
        }
        // The order in this list sets the order on screen, tabs above quick access, although the
        // quick-access panel was created first.
        StackVertically(ribbonPanel_, {ribbonNotebook_, quickAccess_});
    } else {
        ribbonPage_ = NewPanel(ribbonPanel_, VTHEME_TITLE, true);
        ShowRibbonGroup(printOnlyGroup_.get());
        CreateQuickAccessPanel();
        StackVertically(ribbonPanel_, {ribbonPage_, quickAccess_});
    }
    // ShowRibbonGroup has just set this to the print-only group. It is cleared so that the
    // placeholder does not count as the current group.
    currentGroup_ = nullptr;
    ribbonPanel_->Layout();
    return true;
}

VPanel* ZYFrame::CreateQuickAccessPanel() {
    quickAccess_ = NewGroupPage(ribbonPanel_, ZYBuildRibbonGroup(kQuickAccessLine, kQuickAccessItemFlags));
    return quickAccess_;
}

// Swaps the buttons on the view's page for those of the given group, which stays with its owner. A
// null group leaves the page as it is.
void ZYFrame::ShowRibbonGroup(VGroup* group) {
    if (!ribbonPage_ || !group)
        return;
    currentGroup_ = group;
    ribbonPage_->SetSizer(nullptr);
    // SetSizer(nullptr) has deleted the old sizer, and this destroys the old buttons at once, so
    // the new sizer is filled on an empty page.
    ribbonPage_->DestroyChildren();
    ribbonPage_->SetSizer(group->CreateSizer(ribbonPage_, nullptr, 0));
    ribbonPage_->InvalidateBestSize();
    ribbonPage_->Layout();
    ribbonPage_->Refresh();
    // The buttons may be taller or shorter than the last group's.
    for (wxWindow* window = ribbonPage_->GetParent(); window && window != this; window = window->GetParent())
        window->InvalidateBestSize();
    // In a pop-out window the panel is the page, which has been laid out already.
    if (ribbonPanel_ && ribbonPanel_ != ribbonPage_)
        ribbonPanel_->Layout();
    // The ribbon can be built before the frame has a sizer, since LayoutRibbonAndContent needs the
    // panel to exist first.
    if (GetSizer())
        Layout();
}

void ZYFrame::RebuildRibbon() {
    VPanel* old = ribbonPanel_;
    if (old)
        old->Hide();
    // Overwrites ribbonPanel_, which is why the old panel was saved and hidden before.
    OnInitRibbon();
    if (old) {
        if (GetSizer())
            GetSizer()->Replace(old, ribbonPanel_);
        // Its own buttons may have asked for the rebuild: it goes once their
        // handlers have returned.
        if (wxTheApp)
            wxTheApp->ScheduleForDestruction(old);
        else
            old->Destroy();
    }
    // BuildRibbon leaves the group set in a pop-out window. Clearing it here gives both kinds of
    // window the same state before the update handlers run.
    currentGroup_ = nullptr;
    UpdateWindowUI();
    ribbonPanel_->Layout();
    Layout();
    PostSizeEvent();
    PostSizeEvent();
}

// The option is stored before the rebuild because OnInitRibbon reads it back. Any value other than
// 0 counts as on and turns to 0.
void ZYFrame::ToggleCompactRibbon() {
    VSetOptionInt(OPT_COMPACT_RIBBON, VOptionInt(OPT_COMPACT_RIBBON) == 0 ? 1 : 0);
    RebuildRibbon();
}

// BuildRibbon reads this option for the main window only, so a pop-out window is rebuilt with the
// same content.
void ZYFrame::ToggleSectionTabs() {
    VSetOptionInt(OPT_RIBBON_SECTION_TABS, VOptionInt(OPT_RIBBON_SECTION_TABS) == 0 ? 1 : 0);
    RebuildRibbon();
}

void ZYFrame::ApplyRibbonColours() {
    if (ribbonNotebook_) {
        VNotebook::ApplyThemeTabColours(*ribbonNotebook_);
        ribbonNotebook_->Refresh();
    }
}

// The ribbon keeps its own height (proportion 0) and the content takes the rest (proportion 1).
// SetSizer deletes an earlier sizer but not the windows in it.
void ZYFrame::LayoutRibbonAndContent() {
    wxWindow* content = IsMainWindow() ? static_cast<wxWindow*>(sidebarSplitter_) : GetView();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (ribbonPanel_)
        sizer->Add(ribbonPanel_, 0, wxEXPAND);
    if (content)
        sizer->Add(content, 1, wxEXPAND);
    SetSizer(sizer);
}
