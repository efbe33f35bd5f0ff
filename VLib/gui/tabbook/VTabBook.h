#pragma once

#include <vector>

#include <wx/bookctrl.h>
#include <wx/colour.h>
#include <wx/window.h>

#include "VLib/gui/tabbook/VPageHost.h"

class wxDC;
class wxImageList;

// Style bits of a tab book (the window style's class-specific bits). The
// view notebook uses 0x700 (slanted tabs, a close box on each, a gradient
// row); the ribbon 1416 (no close box, no dragging, slanted, gradient).
enum VTabBookStyle : long {
    VTB_NO_CLOSE_BUTTON = 0x0008,
    VTB_NO_DRAG = 0x0080,
    VTB_SLANTED_TABS = 0x0100,
    VTB_CLOSE_ON_TAB = 0x0200,
    VTB_GRADIENT_AREA = 0x0400,
};

// Events of a tab book, each with the book as event object. Changing is
// raised while the old page is still current and may be vetoed; closing
// carries the index of the page about to close and may be vetoed; closed is
// raised once the page is gone (the count is already lower) and carries the
// index it had.
wxDECLARE_EVENT(VEVT_TABBOOK_PAGE_CHANGING, wxBookCtrlEvent);
wxDECLARE_EVENT(VEVT_TABBOOK_PAGE_CHANGED, wxBookCtrlEvent);
wxDECLARE_EVENT(VEVT_TABBOOK_PAGE_CLOSING, wxBookCtrlEvent);
wxDECLARE_EVENT(VEVT_TABBOOK_PAGE_CLOSED, wxBookCtrlEvent);

// A book of pages under a row of drawn tabs. The pages are children of the
// book itself (a view list finds the book as its parent); only the selected
// one is shown, below the tab row. A tab shows an image of the image list
// (which the book never owns), the page's caption and, with
// VTB_CLOSE_ON_TAB, a close box. A click on a tab selects it, a click in its
// close box closes it, dragging a tab moves it unless VTB_NO_DRAG, and the
// wheel over the row scrolls tabs that do not fit.
class VTabBook : public VPageHost {
public:
    VTabBook(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "VTabBook");
    ~VTabBook() override;

    size_t GetPageCount() const { return pages_.size(); }
    // The page at the index; null when out of range.
    wxWindow* GetPage(size_t index) const;
    // The index of the page window; -1 when it is none of the pages.
    int GetPageIndex(const wxWindow* page) const;

    // Adds a tab at the end; the window is reparented into the book. The
    // first page of an empty book is selected whatever `select` says. False
    // for a null window or one that already is a page.
    bool AddPage(wxWindow* page, const wxString& caption, bool select = false, int image = -1);
    // Takes the page out without destroying it (it stays a hidden child of
    // the book); with `notify`, raises closing (a veto keeps it) and closed.
    bool RemovePage(size_t index, bool notify = true);
    // Closes the page as its close box does: with `notify`, closing (a veto
    // keeps it), then the window is destroyed, then closed.
    bool DeletePage(size_t index, bool notify = true);
    // Destroys every page; raises no closing or closed event.
    bool DeleteAllPages();

    wxString GetPageText(size_t index) const;
    bool SetPageText(size_t index, const wxString& text);
    // The image list index of the page's tab; -1 when none.
    int GetPageImage(size_t index) const;
    bool SetPageImage(size_t index, int image);

    // The selected index; -1 when there are no pages.
    int GetSelection() const { return selection_; }
    // Selects a page, raising changing (which may veto) and changed; answers
    // the previous selection.
    int SetSelection(size_t index);
    wxWindow* GetCurrentPage() const { return selection_ < 0 ? nullptr : GetPage(selection_); }
    // Moves a tab to another place in the row; the selection stays with its page.
    bool MovePage(size_t from, size_t to);

    // The tabs' images; the book keeps the pointer and never deletes the list.
    void SetImageList(wxImageList* images);
    wxImageList* GetImageList() const { return images_; }

    // The gradient of the tab row (and of inactive tabs) and the tabs' border.
    void SetGradientColours(const wxColour& from, const wxColour& to, const wxColour& border);
    wxColour GetGradientColourTo() const { return gradientTo_; }
    // The row's fill without the gradient style.
    void SetTabAreaColour(const wxColour& colour);
    wxColour GetTabAreaColour() const { return tabArea_; }
    void SetActiveTabColour(const wxColour& colour);
    void SetActiveTabTextColour(const wxColour& colour);
    wxColour GetActiveTabTextColour() const { return activeText_; }
    void SetNonActiveTabTextColour(const wxColour& colour);
    wxColour GetNonActiveTabTextColour() const { return inactiveText_; }

    // Geometry in client coordinates: the row's height, the part of a tab in
    // sight (empty when it is scrolled out of sight), its close box (empty
    // unless the whole tab is in sight with a close box), and the tab under a
    // point (-1 none).
    int GetTabRowHeight() const;
    wxRect GetTabRect(size_t index) const;
    wxRect GetCloseBoxRect(size_t index) const;
    int HitTest(const wxPoint& point, bool* onCloseBox = nullptr) const;
    // The button that scrolls the row towards its first tab (wxLEFT) or its
    // last (wxRIGHT); empty while every tab fits.
    wxRect GetScrollButtonRect(wxDirection towards) const;
    // Scrolls the row one tab towards its start (a negative step) or its end,
    // as the scroll buttons and the wheel do; false when it is already there.
    bool ScrollTabs(int step);

    // Draws the tab row across the client width into any DC.
    void DrawTabRow(wxDC& dc) const;

    // Places the current page below the tab row (also on every size event).
    bool Layout() override;

    // A page reparented away or destroyed elsewhere leaves the book.
    void RemoveChild(wxWindowBase* child) override;

protected:
    // The tab row over room for the largest page.
    wxSize DoGetBestSize() const override;

private:
    struct Page {
        wxWindow* window;
        wxString text;
        int image;
    };

    bool HasCloseBoxes() const;
    int TabWidth(const Page& page) const;
    // Whole tab rectangles when the row starts at tab `first`; the tabs
    // before it get empty ones.
    std::vector<wxRect> TabRects(size_t first) const;
    std::vector<wxRect> TabRects() const { return TabRects(firstShown_); }
    // The x where the tabs' room ends: the client width, or the start of the
    // scroll buttons when the tabs do not all fit.
    int TabsEnd() const;
    bool AllTabsFit() const;
    bool CanScroll(int step) const;
    void DrawScrollButton(wxDC& dc, wxDirection towards) const;
    void DrawTab(wxDC& dc, const Page& page, const wxRect& rect, bool active) const;
    // Takes a page out, asking first and reporting after with `notify`.
    bool Close(size_t index, bool notify, bool destroy);
    bool Forget(size_t index);
    // Takes the page out of the list and reselects; with `destroy` the window goes too.
    void TakeOut(size_t index, bool destroy);
    // Shows the selected page over the page area and hides the others.
    void LayoutPages();
    // Scrolls the row back as far as the selected tab stays whole in sight.
    void FitRowToSelection();
    // The tabs changed: fit the row again and repaint.
    void RowChanged();
    bool Notify(wxEventType type, int selection, int oldSelection);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);

    std::vector<Page> pages_;
    int selection_ = -1;
    size_t firstShown_ = 0;
    wxImageList* images_ = nullptr;
    int pressedClose_ = -1;
    int dragging_ = -1;

    wxColour gradientFrom_;
    wxColour gradientTo_;
    wxColour border_;
    wxColour tabArea_;
    wxColour activeTab_;
    wxColour activeText_;
    wxColour inactiveText_;
};
