/*
 * Keeps its pages in one of two states. With one page, m_single_page holds it as a direct child
 * and the tab book is empty and hidden; with more, m_single_page is null and the tab book holds
 * them all. AddPage leads from the first state to the second, and ReturnToSinglePage leads back
 * after a close. LayoutPages reads the state, so it has to follow each change. The tab events ask
 * a page's view list before it closes and pass activation and focus from list to list.
 */
#include "VLib/gui/views/VNotebook.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"

wxIMPLEMENT_DYNAMIC_CLASS(VNotebook, wxWindow);

VNotebook::VNotebook(wxWindow* parent, wxWindowID id) {
    // The background is painted whole (it shows only without pages).
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN, "VNotebook");
    m_tabs = new VTabBook(this, kTabsId, wxDefaultPosition, wxDefaultSize, kTabsStyle, "Flat Notebook");
    m_tabs->Hide();
    ApplyThemeTabColours(*m_tabs);
    m_tabs->SetActiveTabTextColour(VTheme::Get().m_title_text);
    // Without resource images the tabs get no image list and show captions alone.
    if (VResourceImages* images = VGetResourceImages())
        m_tabs->SetImageList(images->GetImageList(VResourceImages::kSmall));
    m_tabs->Bind(VEVT_TABBOOK_PAGE_CLOSING, &VNotebook::OnPageClosing, this);
    m_tabs->Bind(VEVT_TABBOOK_PAGE_CLOSED, &VNotebook::OnPageClosed, this);
    m_tabs->Bind(VEVT_TABBOOK_PAGE_CHANGING, &VNotebook::OnPageChanging, this);
    m_tabs->Bind(VEVT_TABBOOK_PAGE_CHANGED, &VNotebook::OnPageChanged, this);
    Bind(wxEVT_SIZE, &VNotebook::OnSize, this);
    Bind(wxEVT_PAINT, &VNotebook::OnPaint, this);
}

// The inactive tab text takes the form text here as at construction: the
// band end nearly vanishes on the tab gradient.
void VNotebook::ApplyThemeTabColours(VTabBook& tabs) {
    const VTheme& theme = VTheme::Get();
    tabs.SetTabAreaColour(theme.m_title_start);
    tabs.SetGradientColours(theme.m_title_start, theme.m_title_end, theme.m_title_end);
    tabs.SetActiveTabColour(theme.m_title_start);
    tabs.SetNonActiveTabTextColour(theme.m_form_text);
    tabs.SetBackgroundColour(theme.m_title_start);
}

void VNotebook::ApplyThemeColours() {
    // A notebook made by the default constructor has no tabs.
    if (!m_tabs)
        return;
    ApplyThemeTabColours(*m_tabs);
    Refresh();
}

bool VNotebook::AddPage(wxWindow* page, const wxString& caption, int imageResId, bool select) {
    const int image = VResourceImageIndex(imageResId);
    // Pages A, B and C added in turn: A becomes the single page; B finds no tabs but a single
    // page, so A becomes tab 0 and B tab 1; C goes straight to tab 2. For A, select has no effect,
    // as a lone page is shown anyway.
    if (m_tabs->GetPageCount() == 0 && !m_single_page) {
        m_single_page = page;
        m_single_caption = caption;
        m_single_image = image;
    } else {
        if (m_tabs->GetPageCount() == 0) {
            wxWindow* first = m_single_page;
            // Cleared before the move, so that code running during it does not take the page for
            // the single one.
            m_single_page = nullptr;
            m_tabs->AddPage(first, m_single_caption, false, m_single_image);
        }
        m_single_page = nullptr;
        m_tabs->AddPage(page, caption, select, image);
    }
    LayoutPages();
    UpdateTopLevelUI();
    return true;
}

wxWindow* VNotebook::GetCurrentPage() const {
    if (m_single_page)
        return m_single_page;
    return m_tabs ? m_tabs->GetCurrentPage() : nullptr;
}

int VNotebook::GetSelection() const { return m_single_page ? 0 : m_tabs->GetSelection(); }

bool VNotebook::SelectPage(wxWindow* page) {
    if (!page)
        return false;
    // The current page is not selected again, which spares it the work of a page change.
    if (page == m_single_page || page == GetCurrentPage())
        return true;
    // Beside a single page the tab book is empty, so a window other than that page is not found.
    const int index = m_tabs->GetPageIndex(page);
    if (index < 0)
        return false;
    m_tabs->SetSelection(index);
    return true;
}

void VNotebook::SetPageInfo(wxWindow* page, const wxString& caption, int imageResId) {
    if (!page)
        return;
    const int image = VResourceImageIndex(imageResId);
    // No tab shows these yet; they are kept for the tab the page becomes when a second one is
    // added.
    if (page == m_single_page) {
        m_single_caption = caption;
        m_single_image = image;
        return;
    }
    const int index = m_tabs->GetPageIndex(page);
    if (index < 0)
        return;
    m_tabs->SetPageImage(index, image);
    m_tabs->SetPageText(index, caption);
}

// A tab is deleted through the tabs, never destroyed under them.
void VNotebook::DeletePage(wxWindow* page) {
    if (!page)
        return;
    if (page == m_single_page) {
        // Forgotten before it is destroyed, so that LayoutPages does not size a dead window.
        m_single_page = nullptr;
        page->Hide();
        page->Destroy();
        LayoutPages();
        return;
    }
    const int index = m_tabs->GetPageIndex(page);
    if (index < 0 || !m_tabs->DeletePage(index, false))
        return;
    // Does no harm if a close event has already done it: the tab count is then 0, not 1.
    ReturnToSinglePage();
    LayoutPages();
}

bool VNotebook::CanCloseAllPages() {
    auto mayClose = [](wxWindow* page) {
        // A page that is no view list has nothing to ask and does not object.
        auto* list = dynamic_cast<VViewList*>(page);
        return !list || list->CanCloseAll();
    };
    if (m_single_page)
        return mayClose(m_single_page);
    for (size_t i = 0; i < m_tabs->GetPageCount(); ++i)
        if (!mayClose(m_tabs->GetPage(i)))
            return false;
    return true;
}

bool VNotebook::DeleteAllPages(bool force) {
    // Every page is asked before the first is deleted, so a refusal leaves them all in place.
    if (!force && !CanCloseAllPages())
        return false;
    if (m_single_page)
        DeletePage(m_single_page);
    else
        m_tabs->DeleteAllPages();
    m_single_page = nullptr;
    LayoutPages();
    return true;
}

void VNotebook::UpdateTopLevelUI() {
    if (wxWindow* top = GetTopLevel())
        top->UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

wxWindow* VNotebook::GetTopLevel() const { return wxGetTopLevelParent(const_cast<VNotebook*>(this)); }

void VNotebook::LayoutPages() {
    if (!m_tabs)
        return;
    const wxSize client = GetClientSize();
    if (m_single_page) {
        m_tabs->Hide();
        m_single_page->SetSize(0, 0, client.x, client.y);
        // A page that was an unselected tab may come here hidden.
        if (!m_single_page->IsShown())
            m_single_page->Show();
    } else if (m_tabs->GetPageCount() == 0) {
        m_tabs->Hide();
        // With no page to cover it, the notebook's own background has to be painted.
        Refresh();
    } else {
        if (!m_tabs->IsShown())
            m_tabs->Show();
        m_tabs->SetSize(0, 0, client.x, client.y);
        m_tabs->Layout();
    }
}

void VNotebook::ReturnToSinglePage() {
    if (m_tabs->GetPageCount() != 1)
        return;
    wxWindow* page = m_tabs->GetPage(0);
    // Image and caption belong to the tab and are read before RemovePage discards it.
    m_single_image = m_tabs->GetPageImage(0);
    m_single_caption = m_tabs->GetPageText(0);
    // Until this is reset, the closing and closed handlers do nothing, so the removal is neither
    // refused nor able to start this method again.
    m_switching = true;
    m_tabs->RemovePage(0);
    m_tabs->Hide();
    // RemovePage leaves the window alive but still a child of the tab book. It has to come back
    // here before LayoutPages sizes it against this window's client area.
    page->Reparent(this);
    page->Show();
    m_single_page = page;
    LayoutPages();
    UpdateTopLevelUI();
    m_switching = false;
}

// Events of a tab book inside one of the pages travel up through the tabs too.
bool VNotebook::IsOwnEvent(const wxBookCtrlEvent& event) const { return event.GetEventObject() == m_tabs; }

// The closing page's own view list is asked, whichever tab is current.
void VNotebook::OnPageClosing(wxBookCtrlEvent& event) {
    event.Skip();
    if (!IsOwnEvent(event) || m_switching || event.GetSelection() < 0)
        return;
    auto* list = dynamic_cast<VViewList*>(m_tabs->GetPage(event.GetSelection()));
    if (list && !list->CanCloseAll())
        event.Veto();
}

// When two tabs close down to one, this is where the remaining page leaves the tab book.
void VNotebook::OnPageClosed(wxBookCtrlEvent& event) {
    event.Skip();
    if (IsOwnEvent(event) && !m_switching)
        ReturnToSinglePage();
}

void VNotebook::OnPageChanging(wxBookCtrlEvent& event) {
    event.Skip();
    if (!IsOwnEvent(event))
        return;
    // The change is only announced here, so the current page is still the one being left, and its
    // view is deactivated before the next one takes over.
    if (auto* list = dynamic_cast<VViewList*>(m_tabs->GetCurrentPage()))
        if (auto* view = dynamic_cast<VView*>(list->GetShownView()))
            view->SetActive(false);
}

void VNotebook::OnPageChanged(wxBookCtrlEvent& event) {
    event.Skip();
    // There is no current page once the tab book has emptied, and then nothing to focus.
    if (!IsOwnEvent(event) || !m_tabs->GetCurrentPage())
        return;
    // The keys go on to the list the user now sees.
    if (auto* list = dynamic_cast<VViewList*>(m_tabs->GetCurrentPage()))
        list->FocusShownView();
    // Runs after the focus has moved, so that commands update for the view now in front.
    UpdateTopLevelUI();
}

void VNotebook::OnSize(wxSizeEvent& event) {
    LayoutPages();
    event.Skip();
}

// The form style is a solid fill, so the direction makes no difference.
void VNotebook::PaintBackground(wxDC& dc) { VTheme::Get().PaintThemeBackground(this, dc, VTHEME_FORM, wxDOWN); }

void VNotebook::OnPaint(wxPaintEvent&) {
    // This class of DC relies on the wxBG_STYLE_PAINT set in the constructor.
    wxAutoBufferedPaintDC dc(this);
    PaintBackground(dc);
}
