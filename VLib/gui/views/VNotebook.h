#pragma once

#include <wx/bookctrl.h>
#include <wx/window.h>

#include "VLib/gui/tabbook/VPageHost.h"

class VTabBook;
class wxDC;

// The page host of the main window: each page is a view list. One page is
// shown alone, filling the window without a tab row; from the second page on
// all of them are closable tabs of a tab book, and when tabs close down to
// one, the last page leaves the tabs again. A tab closes only when its own
// view list agrees.
class VNotebook : public VPageHost {
    wxDECLARE_DYNAMIC_CLASS(VNotebook);

public:
    static constexpr wxWindowID kTabsId = 3650;
    static constexpr long kTabsStyle = 0x700;

    // For the class registry: no window is made.
    VNotebook() = default;
    VNotebook(wxWindow* parent, wxWindowID id);

    // The page is a child of this window; the tabs take it over when it
    // becomes a tab. The image is a resource id. Always true.
    bool AddPage(wxWindow* page, const wxString& caption, int imageResId, bool select);
    // The single page, else the selected tab's page; null without pages.
    wxWindow* GetCurrentPage() const;
    // 0 with a single page, else the selected tab (-1 none).
    int GetSelection() const;
    // Makes the page current; false when it is no page.
    bool SelectPage(wxWindow* page);
    // A page's caption and image (a resource id); nothing for a window that is no page.
    void SetPageInfo(wxWindow* page, const wxString& caption, int imageResId);
    // Destroys a page without asking its views; nothing for a window that is no page.
    void DeletePage(wxWindow* page);
    // Whether every page's view list may close; false at the first refusal.
    bool CanCloseAllPages();
    // Deletes every page; unless forced only when all of them may close.
    bool DeleteAllPages(bool force);
    // Takes the tabs' colours from the theme again after a scheme change.
    void ApplyThemeColours();
    // The theme's colours on a tab book (the active tab's text keeps the one
    // it was made with); the ribbon's tabs take them too.
    static void ApplyThemeTabColours(VTabBook& tabs);

    void UpdateTopLevelUI();
    wxWindow* GetTopLevel() const;

    // The background, seen only without pages: the form colour.
    void PaintBackground(wxDC& dc);

    VTabBook* GetTabs() const { return m_tabs; }
    // The single page's caption and image index (image list index, -1 none).
    const wxString& GetSingleCaption() const { return m_single_caption; }

private:
    void LayoutPages();
    // With one tab left, that page leaves the tabs and is shown alone.
    void ReturnToSinglePage();
    bool IsOwnEvent(const wxBookCtrlEvent& event) const;

    void OnPageClosing(wxBookCtrlEvent& event);
    void OnPageClosed(wxBookCtrlEvent& event);
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    VTabBook* m_tabs = nullptr;
    wxWindow* m_single_page = nullptr;
    int m_single_image = -1;
    wxString m_single_caption;
    bool m_switching = false;
};
