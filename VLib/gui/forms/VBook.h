#pragma once

#include <vector>

#include "VLib/gui/forms/VPanel.h"

// A page container: page windows of which one is shown at a time, switched
// by page id. Each page has a raised button (of the same id) on a hidden
// bar that re-sends its clicks as menu commands, which the book binds for
// its page ids, so menu commands of those ids from anywhere under the book
// switch pages too. Switching deactivates the page that is left and
// activates the new one, so record pages save and reload their controls.
// Saving the book saves the page the user is on, then reloads every page
// from the record they share.
class VBook : public VPanel {
public:
    // For creation by class name: no window, no bar.
    VBook();
    VBook(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
          long style = wxTAB_TRAVERSAL);
    ~VBook() override;

    // Takes the window in as a hidden page and gives it a button labelled
    // with the id's short name.
    void AddPage(wxWindow* page, int id);
    // Builds the bar's buttons; once, after the last page.
    void BuildButtonBar();
    // False when no page has the id; a page that is already current is left alone.
    bool SelectPageById(int id);
    // Shows page n (out of range: nothing), activating it.
    void SelectPage(int index);
    // The page shown; null when none.
    wxWindow* GetCurrentPage() const;
    int GetSelection() const { return m_current; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    wxWindow* GetPage(int index) const;
    // Enables the page's button and sets the flag of every page with the id.
    void EnablePage(int id, bool enable);
    // True for an id no page has.
    bool IsPageEnabled(int id) const;
    // The panel that holds the page buttons; null without a window.
    VPanel* GetButtonBar() const { return m_bar; }

    // Saving saves the current page first, then every page shows the record
    // again. False, with nothing reloaded, when the current page's values
    // fail validation: they stay for the user to mend.
    bool TransferData(bool save) override;
    // The bar stays hidden; the current page fills the book, at least 10
    // pixels high.
    void OnSize(wxSizeEvent& event) override;

private:
    void SetPageHighlight(int id, bool on);
    int IndexOf(int id) const;
    void OnPageButton(wxCommandEvent& event);
    // The window that holds the book closes: the current page may refuse,
    // else it is left as when another page is chosen.
    bool AnswerClose(bool canVeto);
    void OnMouseWheel(wxMouseEvent& event);

    std::vector<wxWindow*> m_pages;
    std::vector<int> m_page_ids;
    std::vector<bool> m_page_enabled;
    VPanel* m_bar = nullptr;
    VGroup* m_buttons = nullptr;  // the book's until BuildButtonBar hands it to the bar
    bool m_buttons_handed = false;
    int m_current = 0;

    wxDECLARE_DYNAMIC_CLASS(VBook);
};
