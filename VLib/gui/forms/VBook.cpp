/*
 * Keeps parallel lists of windows, ids and enabled flags, in which one index means one page;
 * m_current is the index of the page that switching leaves. AddPage fills the lists and a button
 * group, BuildButtonBar turns the group into buttons, and a click comes back as a menu command
 * through OnPageButton to SelectPage. The size event posted there makes OnSize fit the new page to
 * the book. AddPage hides each page while m_current starts at 0, so the first page is brought up
 * with SelectPage(0): SelectPageById takes it for current already.
 */
#include "VLib/gui/forms/VBook.h"

#include <algorithm>

#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/forms/VCloseWatch.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/theme/VTheme.h"

wxIMPLEMENT_DYNAMIC_CLASS(VBook, VPanel);

namespace {
constexpr int kMinPageHeight = 10;
}

VBook::VBook() : m_buttons(new VGroup) {}

VBook::VBook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : VPanel(parent, id, pos, size, style, "VPanel"), m_buttons(new VGroup) {
    m_buttons->m_orient = wxHORIZONTAL;
    m_buttons->m_icon_size = VGI_MEDIUM;
    m_bar = new VPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "VPanel");
    m_bar->SetCommandForwarding(true);
    m_bar->m_theme_style = VTHEME_TITLE;
    VTheme::Get().ApplyThemeStyle(m_bar, VTHEME_TITLE);

    Bind(wxEVT_MOUSEWHEEL, &VBook::OnMouseWheel, this);
    // Closing reaches top-level windows only, and the form that holds the
    // book may move between them (into a modal dialog and back).
    VCloseWatch::Watch(this, [this](bool canVeto) { return AnswerClose(canVeto); });
}

VBook::~VBook() {
    // The watch keeps this pointer and a callback that captures it, so both have to go before the
    // book does. For a book that never registered, the call changes nothing.
    VCloseWatch::Forget(this);
    // Once handed over, the group is the bar's, which deletes it.
    if (!m_buttons_handed)
        delete m_buttons;
}

void VBook::AddPage(wxWindow* page, int id) {
    if (!page)
        return;
    page->Hide();
    m_pages.push_back(page);
    m_page_ids.push_back(id);
    m_page_enabled.push_back(true);
    if (page->GetParent() != this)
        page->Reparent(this);
    m_buttons->AddRaisedButton(id, 0);
    Bind(wxEVT_MENU, &VBook::OnPageButton, this, id);
}

void VBook::BuildButtonBar() {
    if (!m_bar)
        return;
    // From here on the bar owns the group, and the flag stops the destructor from deleting it a
    // second time.
    m_bar->m_group = m_buttons;
    m_buttons_handed = true;
    m_bar->CreateControls();
    PostSizeEvent();
}

int VBook::IndexOf(int id) const {
    const auto found = std::find(m_page_ids.begin(), m_page_ids.end(), id);
    return found == m_page_ids.end() ? -1 : static_cast<int>(found - m_page_ids.begin());
}

wxWindow* VBook::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

wxWindow* VBook::GetCurrentPage() const { return GetPage(m_current); }

bool VBook::SelectPageById(int id) {
    const int index = IndexOf(id);
    if (index < 0)
        return false;
    if (index != m_current)
        SelectPage(index);
    return true;
}

void VBook::SelectPage(int index) {
    wxWindow* page = GetPage(index);
    if (!page)
        return;
    wxWindow* old = GetCurrentPage();
    // The old page is deactivated while it is still shown and m_current still names it; the
    // highlight is then taken off by that same index, so m_current may change only further down.
    if (old && old != page) {
        if (auto* panel = dynamic_cast<VPanel*>(old))
            panel->OnActivate(false);
        old->Hide();
        SetPageHighlight(m_page_ids[static_cast<size_t>(m_current)], false);
    }
    page->Show();
    if (auto* panel = dynamic_cast<VPanel*>(page)) {
        panel->OnActivate(true);
        panel->SetFocusToFirstControl(false);
    }
    SetPageHighlight(m_page_ids[static_cast<size_t>(index)], true);
    m_current = index;
    PostSizeEvent();
    if (auto* holder = dynamic_cast<VPanel*>(GetParent()))
        holder->Scroll(0, 0);
}

void VBook::SetPageHighlight(int id, bool on) {
    auto* button = m_bar ? dynamic_cast<VButton*>(m_bar->FindWindow(id)) : nullptr;
    if (!button)
        return;
    if (button->GetValue() != on)
        button->SetValue(on);
    if (!on)
        button->ClearHover();
    button->Refresh();
}

void VBook::EnablePage(int id, bool enable) {
    if (auto* button = m_bar ? dynamic_cast<VButton*>(m_bar->FindWindow(id)) : nullptr)
        button->Enable(enable);
    // Every page with the id gets the flag, so IsPageEnabled can look at the first match alone.
    for (size_t index = 0; index < m_page_ids.size(); ++index)
        if (m_page_ids[index] == id)
            m_page_enabled[index] = enable;
}

bool VBook::IsPageEnabled(int id) const {
    const int index = IndexOf(id);
    return index < 0 || m_page_enabled[static_cast<size_t>(index)];
}

bool VBook::TransferData(bool save) {
    if (save)
        if (auto* current = dynamic_cast<VPanel*>(GetCurrentPage())) {
            // A value that fails validation stays in its control: a reload
            // would throw the user's input away.
            if (!current->TransferData(true))
                return false;
            // The loop below now reloads instead of saving: the other pages may hold older values,
            // which would overwrite what the current page has just stored in the shared record.
            save = false;
        }
    for (wxWindow* page : m_pages)
        if (auto* panel = dynamic_cast<VPanel*>(page))
            panel->TransferData(save);
    return true;
}

void VBook::OnSize(wxSizeEvent& event) {
    if (m_bar)
        m_bar->Hide();
    if (wxWindow* page = GetCurrentPage()) {
        const wxSize size = event.GetSize();
        // A book 4 pixels high still gives its page 10. Only the current page is sized; the others
        // get theirs when they are chosen.
        page->SetSize(0, 0, size.x, std::max(size.y, kMinPageHeight), wxSIZE_AUTO);
    }
}

void VBook::OnPageButton(wxCommandEvent& event) {
    if (!SelectPageById(event.GetId()))
        event.Skip();
}

bool VBook::AnswerClose(bool canVeto) {
    auto* page = dynamic_cast<VPanel*>(GetCurrentPage());
    if (!page)
        return true;
    // A close that cannot be vetoed skips the question, as a refusal could not stop it, but the
    // page is deactivated all the same.
    if (canVeto && !page->CanClose())
        return false;
    page->OnActivate(false);
    return true;
}

void VBook::OnMouseWheel(wxMouseEvent& event) {
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
}
