/*
 * A scrolled form that builds its controls from a dialog template or a group and edits a working
 * record beside the source record. AttachRecord sets up both records, then CreateControls builds
 * and InitDialog starts the form; ChangeForm reads the controls back before it repeats those two
 * steps. A pending rebuild waits for idle time or, in page mode, for OnActivate. Texts drawn on
 * the panel itself are kept by id in m_static_sizers and painted after the background. Scroll and
 * wheel events may be handed to an enclosing form.
 */
#include "VLib/gui/forms/VPanel.h"

#include <algorithm>

#include <wx/spinbutt.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/controls/VDateCtrl.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VStaticTextSizer.h"
#include "VLib/gui/forms/VTabOrder.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VFrame.h"
#include "VLib/gui/views/VViewList.h"

wxIMPLEMENT_DYNAMIC_CLASS(VPanel, wxPanel);

namespace {

constexpr int kScrollStep = 10;
constexpr int kBestSizeMargin = 6;

// Whether the panel's own scrolling can still move the way the wheel turns.
bool CanScrollFurther(VPanel& panel, const wxMouseEvent& event) {
    const bool vertical = event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL;
    int unitX = 0;
    int unitY = 0;
    panel.GetScrollPixelsPerUnit(&unitX, &unitY);
    const int unit = vertical ? unitY : unitX;
    if (unit <= 0)
        return false;
    int startX = 0;
    int startY = 0;
    panel.GetViewStart(&startX, &startY);
    // The view start counts scroll units, the sizes count pixels. With a unit of 10, a start of 4
    // is 40 pixels; if 300 of 340 pixels are shown, 40 + 300 < 340 is false and the panel is at
    // its end.
    const int start = (vertical ? startY : startX) * unit;
    const wxSize all = panel.GetVirtualSize();
    const wxSize shown = panel.GetClientSize();
    // A positive rotation means up on the vertical axis but right on the horizontal one, so the
    // test for moving back is reversed.
    const bool back = vertical ? event.GetWheelRotation() > 0 : event.GetWheelRotation() < 0;
    return back ? start > 0 : start + (vertical ? shown.y : shown.x) < (vertical ? all.y : all.x);
}

// The form the wheel scrolls: the nearest around the pointer that can still
// move that way, so that a page scrolls the form holding its book wherever
// the pointer is over it, and an inner form at its end passes the wheel on.
VPanel* WheelTarget(wxWindow* under, const wxMouseEvent& event) {
    // Without a rotation there is no direction to test, and wx divides by the delta when it
    // scrolls, so a zero must not get that far.
    if (event.GetWheelDelta() <= 0 || event.GetWheelRotation() == 0)
        return nullptr;
    // Stops at the top-level window, so that the wheel over a dialog does not scroll the window
    // that owns it.
    for (wxWindow* window = under; window && !window->IsTopLevel(); window = window->GetParent())
        if (auto* panel = dynamic_cast<VPanel*>(window); panel && CanScrollFurther(*panel, event))
            return panel;
    return nullptr;
}

bool TakesKeyboardFocus(const wxWindow* window) {
    return window->CanAcceptFocusFromKeyboard() && window->IsEnabled() && window->IsShown();
}

void FocusAndSelect(wxWindow* window, bool selectText) {
    window->SetFocus();
    if (selectText)
        if (auto* entry = dynamic_cast<wxTextEntry*>(window))
            entry->SelectAll();
}

// The date field that holds the focus, itself or through its inner entry.
VDateCtrl* FocusedDatePicker() {
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus)
        return nullptr;
    if (auto* picker = dynamic_cast<VDateCtrl*>(focus))
        return picker;
    return dynamic_cast<VDateCtrl*>(focus->GetParent());
}

}  // namespace

wxWindow* VGetTopLevelParent(wxWindow* window) { return window ? wxGetTopLevelParent(window) : nullptr; }

// Used by wxWidgets' dynamic creation, before a window exists: it binds the events but sets no
// background style or scroll rate.
VPanel::VPanel() { BindPanelEvents(); }

VPanel::VPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
               const wxString& name)
    : wxScrolled<wxPanel>(parent, id, pos, size, style, name) {
    // Tells wx not to erase the background before painting, so OnDraw has to cover the whole area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (style & wxVSCROLL)
        SetScrollRate(kScrollStep, kScrollStep);
    else if (style & wxHSCROLL)
        SetScrollRate(kScrollStep, 0);
    BindPanelEvents();
}

VPanel::~VPanel() {
    // A date field must not lose the focus, and take its text, while it is being destroyed.
    if (VDateCtrl* picker = FocusedDatePicker()) {
        wxWindow* parent = picker->GetParent();
        // Matches a date field that is a child or grandchild of this panel; one nested deeper
        // keeps the focus.
        if (parent == this || (parent && parent->GetParent() == this))
            SetFocusToFirstControl(false);
    }
    // The controls go before the records they show.
    DestroyChildren();
    // Whatever was handed over is deleted, whether or not a form was attached.
    delete m_owned_object;
    m_owned_object = nullptr;
    DeleteOwnWorkingCopy();
    DeleteChooserRecord();
    // The panel owns its group, so a group given to it must not be shared or deleted elsewhere.
    delete m_group;
    m_group = nullptr;
}

void VPanel::BindPanelEvents() {
    Bind(wxEVT_SIZE, &VPanel::OnSize, this);
    Bind(wxEVT_INIT_DIALOG, &VPanel::OnInitDialog, this);
    Bind(wxEVT_KEY_DOWN, &VPanel::OnKeyDown, this);
    Bind(wxEVT_IDLE, &VPanel::OnIdle, this);
    // A form shown after its container took its Tab order would be passed over.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            VRenewTabOrder(this);
        event.Skip();
    });
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
        if (VPanel* target = WheelTarget(this, event))
            target->HandleOnMouseWheel(event);
        else
            event.Skip();
    });
    Bind(wxEVT_SPIN_UP, &VPanel::OnSpinButton, this);
    Bind(wxEVT_SPIN_DOWN, &VPanel::OnSpinButton, this);
    // Panels without a record host tab books of panels too.
    Bind(VEVT_TABBOOK_PAGE_CHANGED, &VPanel::OnNotebookPageChanged, this);
    for (const wxEventTypeTag<wxScrollWinEvent>& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
          wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &VPanel::OnScrollWin, this);
    for (int id : {wxID_OK, wxID_CANCEL, wxID_CLOSE})
        Bind(wxEVT_BUTTON, &VPanel::OnOkCancelClose, this, id);
}

// Deletes the working record only if the panel made it by duplicating. One given by id belongs to
// the caller and is merely detached. Clearing m_work_given lets the next attach decide anew.
void VPanel::DeleteOwnWorkingCopy() {
    if (m_work.IsValid() && !m_work_given)
        m_work.Delete();
    m_work.Detach();
    m_work_given = false;
}

void VPanel::AttachRecord(KDb* db, int recordId, int formId, KObject* ownedObject, int workId) {
    m_source_record.Attach(db, recordId);
    // Passing the same object again must not delete it; any other pointer, null included, replaces
    // and deletes the earlier one.
    if (ownedObject != m_owned_object) {
        delete m_owned_object;
        m_owned_object = ownedObject;
    }
    if (!HasFlag(wxTAB_TRAVERSAL))
        SetWindowStyleFlag(GetWindowStyleFlag() | wxTAB_TRAVERSAL);
    m_theme_style = VTHEME_FORM;
    VTheme::Get().ApplyThemeStyle(this, VTHEME_FORM);
    // A second attach lets the copy of the first go.
    DeleteOwnWorkingCopy();
    if (!m_source_record.IsValid()) {
        VASSERT(false);
        return;
    }
    if (workId > 0) {
        m_work.Attach(db, workId);
        m_work_given = true;
    } else {
        // The form edits this duplicate, so typing in the controls does not touch the source
        // record.
        m_work.Attach(db, m_source_record.Duplicate());
    }
    m_form_id = formId;
    CreateControls();
    InitDialog();
}

bool VPanel::ChangeForm(int formId) {
    if (!IsDialog()) {
        VASSERT(false);
        return false;
    }
    // A value that fails validation stays in its control for the user to mend.
    if (!TransferData(true))
        return false;
    // The old controls have been read into the working record by now. Rebuilding destroys them,
    // and input not read before that would be lost.
    m_form_id = formId;
    CreateControls();
    InitDialog();
    return true;
}

bool VPanel::IsDialog() const { return m_form_id != 0 && m_work.IsValid(); }

// Must run before DestroyChildren: IsDescendant follows the parent links of each listed panel,
// which cannot be read once that panel is deleted. Panels outside this one stay in the list.
void VPanel::DropDestroyedChildPanels() {
    auto destroyed = [this](VPanel* child) { return IsDescendant(child); };
    m_child_panels.erase(std::remove_if(m_child_panels.begin(), m_child_panels.end(), destroyed), m_child_panels.end());
}

void VPanel::CreateControls() {
    // The panel is hidden while it is half built. Its former state comes back at the end, so a
    // panel that was hidden does not appear through a rebuild.
    const bool wasShown = IsShown();
    Hide();
    ClearStaticSizers();
    // Every child goes, not only those of the sizer: a window left over would
    // keep a field's id for the exchange to find.
    DropDestroyedChildPanels();
    DestroyChildren();

    wxSizer* sizer = nullptr;
    if (IsDialog() && m_work.HasTemplate(m_form_id)) {
        sizer = new wxBoxSizer(wxVERTICAL);
        if (m_chooser_list)
            CreateChooser(sizer);
        if (wxSizer* form = VCreateDialogLayout(m_work, this, m_form_id, 0))
            sizer->Add(form, m_form_fills ? 1 : 0, (m_form_fills ? wxEXPAND : 0) | wxALL, 2);
        if (m_button_bar)
            AddButtonBar(sizer);
    } else if (m_group) {
        // The group gets null instead of an invalid record, which makes it leave out its fields
        // and build the rest.
        sizer = m_group->CreateSizer(this, m_work.IsValid() ? &m_work : nullptr, 0);
    }
    // Also deletes the previous sizer. With neither a template nor a group the new one is null and
    // the panel is left without a layout.
    SetSizer(sizer);
    Layout();
    Show(wasShown);
    VRenewTabOrder(this);
    Refresh();
}

bool VPanel::RebuildIfNeeded() {
    if (!m_rebuild_pending)
        return false;
    // Cleared before the work, so that a request raised during the rebuild survives for the next
    // pass and a nested call does not start over.
    m_rebuild_pending = false;
    CreateControls();
    Layout();
    ReloadControls();
    FitToControls();
    return true;
}

void VPanel::FitToControls() {
    const wxSize minimum = GetSizer() ? GetSizer()->GetMinSize() : wxSize(0, 0);
    // A sizer minimum of 200 by 100 gives a best size of 206 by 106. wx caches the best size,
    // hence the invalidation that follows.
    m_best_size = minimum + wxSize(kBestSizeMargin, kBestSizeMargin);
    InvalidateBestSize();
    SetVirtualSize(m_best_size);
    Layout();
    // Posted rather than sent, so the parent lays itself out after the current event and not in
    // the middle of this call.
    if (wxWindow* parent = GetParent())
        parent->SendSizeEvent(wxSEND_EVENT_POST);
}

wxSize VPanel::DoGetBestSize() const {
    // A negative width counts as not set; the scrolled window then measures itself.
    if (m_best_size.x >= 0)
        return m_best_size;
    return wxScrolled<wxPanel>::DoGetBestSize();
}

// Looks at direct children only, in the order of the child list. Without `last` it stops at the
// first that takes the focus and selects its text; with it the scan runs to the end, keeps the
// final match and selects nothing.
bool VPanel::SetFocusToFirstControl(bool last) {
    const wxWindowList& children = GetChildren();
    wxWindow* found = nullptr;
    for (wxWindow* child : children) {
        if (!TakesKeyboardFocus(child))
            continue;
        found = child;
        if (!last)
            break;
    }
    if (!found)
        return false;
    FocusAndSelect(found, !last);
    return true;
}

VDocument* VPanel::GetFrameDocument() const {
    auto* frame = dynamic_cast<VFrame*>(VGetTopLevelParent(const_cast<VPanel*>(this)));
    return frame ? frame->GetDocument() : nullptr;
}

VViewList* VPanel::FindViewList() const {
    for (wxWindow* window = GetParent(); window; window = window->GetParent())
        if (auto* list = dynamic_cast<VViewList*>(window))
            return list;
    return nullptr;
}

wxWindow* VPanel::FindControl(int id) const { return VFindControl(const_cast<VPanel*>(this), id); }

void VPanel::AddStaticSizer(VStaticTextSizer* sizer) {
    if (!sizer)
        return;
    // A second sizer with the same id is not stored: the first one stays and the assertion fails.
    const bool added = m_static_sizers.emplace(sizer->GetId(), sizer).second;
    VASSERT(added);
}

VStaticTextSizer* VPanel::FindStaticSizer(int id) const {
    const auto found = m_static_sizers.find(id);
    return found == m_static_sizers.end() ? nullptr : found->second;
}

void VPanel::EnableStaticSizer(int id, bool enable) {
    if (VStaticTextSizer* sizer = FindStaticSizer(id))
        sizer->Enable(enable);
}

void VPanel::DrawStaticSizers(wxDC& dc) {
    for (auto& entry : m_static_sizers)
        entry.second->Draw(dc);
}

void VPanel::OnSize(wxSizeEvent& event) {
    event.Skip();
    // The background may be a gradient over the whole client area.
    Refresh();
}

void VPanel::OnDraw(wxDC& dc) {
    // The background comes first, since it would cover the texts drawn after it.
    VTheme::Get().PaintThemeBackground(this, dc, m_theme_style, wxDOWN);
    if (!m_static_sizers.empty())
        DrawStaticSizers(dc);
}

void VPanel::OnIdle(wxIdleEvent& event) {
    event.Skip();
    // A page keeps its pending rebuild until OnActivate.
    if (!m_page_mode)
        RebuildIfNeeded();
}

void VPanel::OnActivate(bool activated) {
    if (!m_page_mode)
        return;
    RebuildIfNeeded();
    // The argument is the direction: true reads the controls. Leaving a page therefore stores its
    // values and entering it fills the controls, after any rebuild has replaced them.
    TransferData(!activated);
}

// Climbs while each panel is set to scroll with its parent, and ends at the first that is not or
// whose parent is no panel. A page in a book inside a form thus answers the form, if only the page
// has the setting.
VPanel* VPanel::ScrollTarget() {
    VPanel* target = this;
    while (target->m_scroll_with_parent) {
        wxWindow* parent = target->GetParent();
        // A page scrolls the form that holds its book.
        if (dynamic_cast<VBook*>(parent))
            parent = parent->GetParent();
        auto* panel = dynamic_cast<VPanel*>(parent);
        if (!panel)
            break;
        target = panel;
    }
    return target;
}

void VPanel::OnScrollWin(wxScrollWinEvent& event) {
    VPanel* target = ScrollTarget();
    if (target == this) {
        event.Skip();  // the panel's own scrolling handles it
        return;
    }
    target->HandleOnScroll(event);
    target->Refresh();
}

// Unlike the panel's own wheel handler, this does not skip the event when no form can move.
void VPanel::ScrollByWheel(wxMouseEvent& event) {
    if (VPanel* target = WheelTarget(this, event))
        target->HandleOnMouseWheel(event);
}
