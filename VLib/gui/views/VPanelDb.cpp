/*
 * Stacks a title, an optional attached panel and a record list or banner, and turns their events
 * into commands of the view. Opening a record takes three steps: the double click stores its
 * modifier in pendingModifier_, the row's activation starts a one-shot timer, and the timer's
 * firing sends the edit command and clears the modifier. Menu commands pass through OnMenuCommand,
 * where a text being typed gets the editing keys first. Positions are set by hand in OnSize, which
 * Relayout calls when a part is shown, hidden or added.
 */
#include "VLib/gui/views/VPanelDb.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "VLib/core/data/KFilter.h"
#include "VLib/core/document/VViewRules.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VRecordDrag.h"
#include "VLib/gui/views/VView.h"

namespace {

constexpr int kBannerBorder = 5;
constexpr int kBannerButtonStyle = 0x202;
constexpr int kSmallest = 40;
constexpr int kMinPart = 20;

}  // namespace

// Shared by all panels of this class; FireOpenTimer takes the value and resets it.
int VPanelDb::pendingModifier_ = VMOD_NONE;

// The title is made before the list because the list's filter is tied to it, and the handlers are
// bound once the list exists.
VPanelDb::VPanelDb(VView* view, wxWindow* parent, const KData& source, VListColumns* columns, const wxString& caption,
                   VGroup* buttons, int buttonFlags)
    : VPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "VPanel"), m_view(view), m_button_group(buttons) {
    // The item table's id is also its icon.
    m_title = new VTitle(this, wxID_ANY, caption, source.GetInt(K_LIST_TYPE), true, VTitle::kViewMargin,
                         VTitle::kViewIconSize);
    // The search box needs no buttons beside it.
    if (buttons || buttonFlags != 0)
        m_title->SetButtonGroup(buttons, buttonFlags != 0);

    m_list = new VListCtrl(source, columns, this, kListId, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL,
                           nullptr, wxDefaultValidator, "listCtrl");
    m_list->m_menus_enabled = true;
    // The title's search text filters the rows (the title rebuilds the list
    // through RebuildList when it changes).
    m_list->AddFilter(new KFilter(&VPanel::FilterBySearch), m_title);
    // Non-zero flags mean the title has a search box, so only then are the search texts prepared.
    if (buttonFlags != 0)
        m_list->PrepareSearchTextsAhead();
    BuildBanner();
    // Records dragged here from lists and trees of the same table.
    auto* dropTarget = new VDbDropTarget(new VRecordDataObject(source.GetInt(K_LIST_TYPE)));
    dropTarget->SetList(m_list);
    // The list window owns the drop target from here on.
    m_list->SetDropTarget(dropTarget);

    // Bound without an id, so menu commands of any number reach the handler; the button and the
    // timer are bound to their own ids.
    Bind(wxEVT_MENU, &VPanelDb::OnMenuCommand, this);
    Bind(wxEVT_BUTTON, &VPanelDb::OnConnectCloud, this, kConnectCloud);
    Bind(wxEVT_TIMER, &VPanelDb::OnTimer, this, kOpenTimerId);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &VPanelDb::OnRowActivated, this);
    m_list->Bind(wxEVT_LIST_BEGIN_DRAG, &VPanelDb::OnBeginDrag, this);
    // The rows are an inner window of the list, which gets their clicks.
    m_list->GetRowsWindow()->Bind(wxEVT_LEFT_DCLICK, &VPanelDb::OnRowsDoubleClick, this);

    // An empty list has no row to select or scroll to.
    if (m_list->GetItemCount() > 0) {
        m_list->SelectFirstRow();
        m_list->EnsureVisible(0);
    }
    m_list->SetFocus();
}

VPanelDb::~VPanelDb() = default;

void VPanelDb::BuildBanner() {
    m_banner = new VPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "VPanel");
    // Starts hidden, with the list in its place, until ShowCloudBanner swaps them.
    m_banner->Hide();
    m_banner->m_theme_style = VTHEME_FORM;
    VTheme::Get().ApplyThemeStyle(m_banner, VTHEME_FORM);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // This stretching space and the one at the end share the free height, which keeps label and
    // button in the middle.
    sizer->AddStretchSpacer();
    auto* label = new VStaticText(m_banner, wxID_ANY, VTranslate("Not Connected to Cloud Service"), wxDefaultPosition,
                                  wxDefaultSize, 0, "KStaticText");
    sizer->Add(label, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBannerBorder);
    // The button's event climbs from the banner to this panel, where the constructor bound
    // OnConnectCloud to the same id.
    auto* connect = new VButton(m_banner, kConnectCloud, VTranslate("Connect To Cloud"), wxDefaultPosition,
                                wxDefaultSize, kBannerButtonStyle, wxDefaultValidator, "VButton");
    sizer->Add(connect, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBannerBorder);
    sizer->AddStretchSpacer();
    m_banner->SetSizer(sizer);
}

VListColumns* VPanelDb::GetColumns() const { return m_list ? m_list->GetColumns() : nullptr; }

void VPanelDb::RebuildList() {
    if (!m_list)
        return;
    m_list->Rebuild();
    m_list->SelectFirstRow();
}

// Without a list the command keeps the values it came with.
void VPanelDb::FillCommand(KCommand& command) const {
    if (!m_list)
        return;
    command.m_record_id = m_list->GetSelectedId();
    command.m_selected_count = m_list->GetSelectedItemCount();
    command.m_list_ctrl = m_list;
    command.m_working_list_id = m_list->GetWorkingListId();
    command.m_source_list_id = m_list->GetSourceListId();
}

int VPanelDb::GetSelectedId() const { return m_list ? m_list->GetSelectedId() : 0; }

void VPanelDb::Reload() {
    if (m_list)
        m_list->Reload();
}

void VPanelDb::AttachPanel(VPanel* panel) {
    if (!panel)
        return;
    // The panel must be a child of this one, since OnSize places it in this panel's coordinates.
    if (panel->GetParent() != this)
        panel->Reparent(this);
    m_attached = panel;
    panel->Show();
    Relayout();
}

// Shows exactly one of the two. The new layout is needed because OnSize sizes only the visible
// one, so the other may still have an old size.
void VPanelDb::ShowCloudBanner(bool show) {
    m_list->Show(!show);
    m_banner->Show(show);
    Relayout();
}

void VPanelDb::DisableLabelEditing() {
    // Clears just this one bit and keeps the list's other styles.
    if (m_list)
        m_list->SetWindowStyleFlag(m_list->GetWindowStyleFlag() & ~wxLC_EDIT_LABELS);
}

wxWindow* VPanelDb::FindTitleButton(int id) const { return m_title ? m_title->FindControl(id) : nullptr; }

// Showing or hiding a child sends this panel no size event, so one is made by hand.
void VPanelDb::Relayout() {
    wxSizeEvent event(GetClientSize(), GetId());
    OnSize(event);
    Refresh();
}

// Works from the current client size, not from the event. In 600 by 400 with a title of 30 and an
// attached panel of 80, the body starts at 110 and gets 290.
void VPanelDb::OnSize(wxSizeEvent&) {
    const wxSize size = GetClientSize();
    if (size.x < kSmallest || size.y < kSmallest)
        return;
    const int titleHeight = m_title->GetBestSize().y;
    m_title->SetSize(0, 0, size.x, titleHeight);
    int top = titleHeight;
    if (m_attached) {
        const int height = std::max(m_attached->GetBestSize().y, kMinPart);
        m_attached->SetSize(0, top, size.x, height);
        top += height;
    }
    // The list goes first if both are shown; with neither shown there is no body to place.
    wxWindow* body = m_list->IsShown() ? static_cast<wxWindow*>(m_list) : m_banner->IsShown() ? m_banner : nullptr;
    if (body) {
        // The minimum keeps the height positive when title and attached panel use up the space: 60
        // - 110 would be -50 and becomes 20.
        body->SetSize(0, top, size.x, std::max(size.y - top, kMinPart));
        body->Layout();
    }
}

// --- opening records ----------------------------------------------------------------

void VPanelDb::StartOpenTimer() {
    if (!m_timer)
        m_timer = std::make_unique<wxTimer>(this, kOpenTimerId);
    m_timer->StartOnce(kOpenDelayMs);
}

void VPanelDb::FireOpenTimer() {
    // Keeps a waiting timer from sending the command a second time when this is called directly.
    if (m_timer)
        m_timer->Stop();
    // Copied and cleared before sending, so a later open without keys doesn't inherit this one's
    // modifier.
    const int modifier = pendingModifier_;
    pendingModifier_ = VMOD_NONE;
    if (m_view)
        m_view->SendCommand(kEditItem, modifier, nullptr);
}

void VPanelDb::OnTimer(wxTimerEvent&) { FireOpenTimer(); }

// The row's activation carries no keys on this platform: the modifier of the
// double click that led to it stays, unless keys are held now.
void VPanelDb::OnRowActivated(wxListEvent&) {
    const wxMouseState keys = wxGetMouseState();
    const int modifier = VModifierCode(keys.RawControlDown(), keys.MetaDown(), keys.ShiftDown());
    if (modifier != VMOD_NONE)
        pendingModifier_ = modifier;
    StartOpenTimer();
}

void VPanelDb::OnRowsDoubleClick(wxMouseEvent& event) {
    // Written even when no key is held, which replaces a modifier left from an earlier click.
    // Skipping the event lets the list go on to activate the row.
    pendingModifier_ = VModifierCode(event.RawControlDown(), event.MetaDown(), event.ShiftDown());
    event.Skip();
}

namespace {

void EditText(wxTextEntry& text, int commandId) {
    switch (commandId) {
    case VPanelDb::kCut:
        text.Cut();
        break;
    case VPanelDb::kCopy:
        text.Copy();
        break;
    case VPanelDb::kPaste:
        text.Paste();
        break;
    case VPanelDb::kSelectAll:
        text.SelectAll();
        break;
    case VPanelDb::kDelete: {
        long from = 0;
        long to = 0;
        text.GetSelection(&from, &to);
        // Equal ends mean no selection, and Delete then takes the character after the cursor. In
        // "abcd" with the cursor at 1 the range becomes 1 to 2 and "b" goes; at the end of the
        // text nothing is removed.
        if (from == to && to < text.GetLastPosition())
            ++to;
        if (from != to)
            text.Remove(from, to);
        break;
    }
    default:
        break;
    }
}

}  // namespace

// A row's label editor comes first. Otherwise the search climbs from the focused window towards
// this panel and stops at the first text entry.
wxTextEntry* VPanelDb::TypingIn() const {
    if (wxTextCtrl* editor = m_list ? m_list->GetEditControl() : nullptr)
        return editor;
    for (wxWindow* focus = wxWindow::FindFocus(); focus && focus != this; focus = focus->GetParent())
        if (auto* text = dynamic_cast<wxTextEntry*>(focus))
            return IsDescendant(focus) ? text : nullptr;
    return nullptr;
}

// Commands go on to the view, which routes them; a few act here first.
void VPanelDb::OnMenuCommand(wxCommandEvent& event) {
    switch (event.GetId()) {
    case kCut:
    case kCopy:
    case kPaste:
    case kDelete:
    case kSelectAll:
        // The keys of a text being typed (a row's label, the search box)
        // edit that text, never the records.
        if (wxTextEntry* text = TypingIn()) {
            EditText(*text, event.GetId());
            return;
        }
        break;
    case kHidePreview:
        if (m_view)
            m_view->ShowPreviewPane(false);
        break;
    case VCMD_CLOSE:
        if (m_view)
            m_view->Close();
        return;
    case kOpenSelected:
        StartOpenTimer();
        break;
    default:
        break;
    }
    event.Skip();
}

void VPanelDb::OnConnectCloud(wxCommandEvent& event) {
    // The cast gives null when the event's source isn't a window.
    if (m_view)
        m_view->SendCommand(kConnectCloud, VMOD_NONE, dynamic_cast<wxWindow*>(event.GetEventObject()));
}
