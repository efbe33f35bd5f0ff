/*
 * Keeps the list of pages with the index of the current one and of the first tab drawn, and turns
 * calls and mouse input into changes of that state. Where a change can affect them, the tab row is
 * fitted again, the pages laid out and the window repainted. Changing and closing events run
 * before the change and can stop it; changed and closed follow it. Handlers may alter the book
 * meanwhile, so code that goes on after asking looks the page up again by its window.
 */
#include "VLib/gui/tabbook/VTabBook.h"

#include <algorithm>

#include <wx/dcbuffer.h>

wxDEFINE_EVENT(VEVT_TABBOOK_PAGE_CHANGING, wxBookCtrlEvent);
wxDEFINE_EVENT(VEVT_TABBOOK_PAGE_CHANGED, wxBookCtrlEvent);
wxDEFINE_EVENT(VEVT_TABBOOK_PAGE_CLOSING, wxBookCtrlEvent);
wxDEFINE_EVENT(VEVT_TABBOOK_PAGE_CLOSED, wxBookCtrlEvent);

VTabBook::VTabBook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name)
    : gradientFrom_(*wxWHITE),
      gradientTo_(*wxLIGHT_GREY),
      border_(*wxLIGHT_GREY),
      tabArea_(*wxLIGHT_GREY),
      activeTab_(*wxWHITE),
      activeText_(*wxBLACK),
      inactiveText_(*wxBLACK) {
    // The tab row is drawn whole in the paint handler, so erasing would only flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The row's gradient and scroll buttons depend on the client width, hence the full repaint on
    // resize.
    Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE | wxTAB_TRAVERSAL, name);
    Bind(wxEVT_PAINT, &VTabBook::OnPaint, this);
    Bind(wxEVT_SIZE, &VTabBook::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &VTabBook::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &VTabBook::OnLeftUp, this);
    Bind(wxEVT_MOTION, &VTabBook::OnMotion, this);
    Bind(wxEVT_MOUSEWHEEL, &VTabBook::OnWheel, this);
}

// The children go with the base class; by then they are no pages of ours.
VTabBook::~VTabBook() { pages_.clear(); }

wxWindow* VTabBook::GetPage(size_t index) const { return index < pages_.size() ? pages_[index].window : nullptr; }

int VTabBook::GetPageIndex(const wxWindow* page) const {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].window == page)
            return static_cast<int>(i);
    return -1;
}

bool VTabBook::AddPage(wxWindow* page, const wxString& caption, bool select, int image) {
    // Refusing a page that is already listed keeps the window a unique key, which the look-ups by
    // window rely on.
    if (!page || GetPageIndex(page) >= 0)
        return false;
    // Reparenting calls RemoveChild on the old parent, so a page that comes from another tab book
    // leaves that book's list here.
    if (page->GetParent() != this)
        page->Reparent(this);
    pages_.push_back({page, caption, image});
    const size_t index = pages_.size() - 1;
    if (selection_ < 0) {
        // An empty book always shows its first page.
        selection_ = 0;
        LayoutPages();
        Refresh();
        Notify(VEVT_TABBOOK_PAGE_CHANGED, 0, -1);
        return true;
    }
    page->Hide();
    RowChanged();  // the row may no longer fit
    if (select)
        SetSelection(index);
    return true;
}

bool VTabBook::RemovePage(size_t index, bool notify) { return Close(index, notify, false); }

bool VTabBook::DeletePage(size_t index, bool notify) { return Close(index, notify, true); }

// The events come in the order closing, changed (from TakeOut, even without `notify`, when the
// current page went and another follows), closed. The last carries the index found after the
// closing handler ran: if that handler removed page 0 while page 2 was closing, closed reports 1.
bool VTabBook::Close(size_t index, bool notify, bool destroy) {
    wxWindow* page = GetPage(index);
    if (!page || (notify && !Notify(VEVT_TABBOOK_PAGE_CLOSING, static_cast<int>(index), selection_)))
        return false;
    // A closing handler may have moved the pages.
    const int now = GetPageIndex(page);
    if (now < 0)
        return false;
    TakeOut(now, destroy);
    if (notify)
        Notify(VEVT_TABBOOK_PAGE_CLOSED, now, selection_);
    return true;
}

bool VTabBook::DeleteAllPages() {
    // Emptying the list first makes RemoveChild, which runs as each window is destroyed, find
    // nothing to forget; otherwise it would erase entries during the loop.
    std::vector<Page> gone;
    gone.swap(pages_);
    selection_ = -1;
    firstShown_ = 0;
    for (const Page& page : gone)
        page.window->Destroy();
    Refresh();
    return true;
}

// Drops the page from the list; the current page, when it was this one,
// passes to the page that takes its place (or the one before it). Answers
// whether the current page went.
bool VTabBook::Forget(size_t index) {
    // With five pages and page 3 current, removing page 1 makes the selection 2, the same page;
    // removing page 3 leaves 3, the page that moved up. If page 4 was current and goes, the
    // selection becomes 3.
    const int old = selection_;
    const int gone = static_cast<int>(index);
    pages_.erase(pages_.begin() + index);
    const int count = static_cast<int>(pages_.size());
    if (count == 0)
        selection_ = -1;
    else if (old == gone)
        selection_ = std::min(old, count - 1);
    else if (old > gone)
        selection_ = old - 1;
    if (firstShown_ > index || firstShown_ >= pages_.size())
        firstShown_ = firstShown_ > 0 ? firstShown_ - 1 : 0;
    return old == gone;
}

void VTabBook::TakeOut(size_t index, bool destroy) {
    wxWindow* window = pages_[index].window;
    // Leaving the list before Destroy matters: the RemoveChild call during destruction then finds
    // no entry and does not reselect a second time.
    const bool wasCurrent = Forget(index);
    if (destroy)
        window->Destroy();
    else
        window->Hide();
    FitRowToSelection();
    LayoutPages();
    Refresh();
    // The old index is given as -1, since the page it named is out of the list. An emptied book
    // raises no changed event.
    if (wasCurrent && selection_ >= 0)
        Notify(VEVT_TABBOOK_PAGE_CHANGED, selection_, -1);
}

void VTabBook::RemoveChild(wxWindowBase* child) {
    // The child may be half destroyed: compare addresses, never downcast it.
    auto listed = std::find_if(pages_.begin(), pages_.end(),
                               [child](const Page& page) { return static_cast<wxWindowBase*>(page.window) == child; });
    wxWindow::RemoveChild(child);
    if (listed == pages_.end())
        return;
    Forget(listed - pages_.begin());
    FitRowToSelection();
    LayoutPages();
    Refresh();
}

wxString VTabBook::GetPageText(size_t index) const { return index < pages_.size() ? pages_[index].text : wxString(); }

bool VTabBook::SetPageText(size_t index, const wxString& text) {
    if (index >= pages_.size())
        return false;
    pages_[index].text = text;
    RowChanged();
    return true;
}

int VTabBook::GetPageImage(size_t index) const { return index < pages_.size() ? pages_[index].image : -1; }

bool VTabBook::SetPageImage(size_t index, int image) {
    if (index >= pages_.size())
        return false;
    // The index is stored unchecked: TabWidth and DrawTab treat one outside the image list as no
    // image, so it may be set before the list.
    pages_[index].image = image;
    RowChanged();
    return true;
}

int VTabBook::SetSelection(size_t index) {
    const int old = selection_;
    wxWindow* page = GetPage(index);
    if (!page || static_cast<int>(index) == old)
        return old;
    if (!Notify(VEVT_TABBOOK_PAGE_CHANGING, static_cast<int>(index), old))
        return old;
    const int now = GetPageIndex(page);
    if (now < 0)
        return old;
    selection_ = now;
    FitRowToSelection();
    LayoutPages();
    Refresh();
    Notify(VEVT_TABBOOK_PAGE_CHANGED, now, old);
    return old;
}

// `to` is the place in the finished row: moving tab 0 of A B C D to 2 gives B C A D. The page on
// show stays the same, so no event is raised and no page is laid out again.
bool VTabBook::MovePage(size_t from, size_t to) {
    if (from >= pages_.size() || to >= pages_.size())
        return false;
    wxWindow* current = GetCurrentPage();
    const Page moved = pages_[from];
    pages_.erase(pages_.begin() + from);
    pages_.insert(pages_.begin() + to, moved);
    selection_ = GetPageIndex(current);
    RowChanged();
    return true;
}

void VTabBook::SetImageList(wxImageList* images) {
    images_ = images;
    RowChanged();
}

void VTabBook::SetGradientColours(const wxColour& from, const wxColour& to, const wxColour& border) {
    gradientFrom_ = from;
    gradientTo_ = to;
    border_ = border;
    Refresh();
}

void VTabBook::SetTabAreaColour(const wxColour& colour) {
    tabArea_ = colour;
    Refresh();
}

void VTabBook::SetActiveTabColour(const wxColour& colour) {
    activeTab_ = colour;
    Refresh();
}

void VTabBook::SetActiveTabTextColour(const wxColour& colour) {
    activeText_ = colour;
    Refresh();
}

void VTabBook::SetNonActiveTabTextColour(const wxColour& colour) {
    inactiveText_ = colour;
    Refresh();
}

// Hidden pages count too, so the answer does not depend on which page is selected: pages of
// 200x100 and 150x300 give 200x300 plus the row.
wxSize VTabBook::DoGetBestSize() const {
    wxSize best(0, 0);
    for (const Page& page : pages_)
        best.IncTo(page.window->GetBestSize());
    best.y += GetTabRowHeight();
    return best;
}

void VTabBook::LayoutPages() {
    const wxSize client = GetClientSize();
    const int top = GetTabRowHeight();
    for (size_t i = 0; i < pages_.size(); ++i) {
        wxWindow* page = pages_[i].window;
        if (static_cast<int>(i) != selection_) {
            page->Hide();
            continue;
        }
        // Sized before it is shown, so it does not appear at an old size. A client area lower than
        // the row gives the page height 0, not a negative one.
        page->SetSize(0, top, client.x, std::max(0, client.y - top));
        page->Show();
    }
}

// Runs the handlers before returning. An event starts out allowed, so with no handler the answer
// is yes.
bool VTabBook::Notify(wxEventType type, int selection, int oldSelection) {
    wxBookCtrlEvent event(type, GetId(), selection, oldSelection);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
    return event.IsAllowed();
}

void VTabBook::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    DrawTabRow(dc);
}

void VTabBook::RowChanged() {
    FitRowToSelection();
    Refresh();
}

bool VTabBook::Layout() {
    FitRowToSelection();
    LayoutPages();
    Refresh();
    return true;
}

void VTabBook::OnSize(wxSizeEvent& event) {
    Layout();
    event.Skip();
}

void VTabBook::OnLeftDown(wxMouseEvent& event) {
    bool onCloseBox = false;
    const int index = HitTest(event.GetPosition(), &onCloseBox);
    // A press starts afresh, since the mouse is not captured and a release outside the window may
    // not have come through OnLeftUp.
    pressedClose_ = -1;
    dragging_ = -1;
    if (index < 0) {
        for (wxDirection towards : {wxLEFT, wxRIGHT})
            if (GetScrollButtonRect(towards).Contains(event.GetPosition())) {
                ScrollTabs(towards == wxLEFT ? -1 : 1);
                return;
            }
        event.Skip();
        return;
    }
    if (onCloseBox) {
        pressedClose_ = index;
        return;
    }
    SetSelection(index);
    // A vetoed selection leaves selection_ elsewhere, and then no drag begins.
    if (!HasFlag(VTB_NO_DRAG) && selection_ == index)
        dragging_ = index;
}

// A close box acts when the button is released over the box it went down on.
void VTabBook::OnLeftUp(wxMouseEvent& event) {
    const int pressed = pressedClose_;
    pressedClose_ = -1;
    dragging_ = -1;
    bool onCloseBox = false;
    if (pressed >= 0 && HitTest(event.GetPosition(), &onCloseBox) == pressed && onCloseBox)
        DeletePage(pressed);
    else
        event.Skip();
}

void VTabBook::OnMotion(wxMouseEvent& event) {
    event.Skip();
    if (dragging_ < 0)
        return;
    if (!event.LeftIsDown()) {
        dragging_ = -1;
        return;
    }
    const int over = HitTest(event.GetPosition());
    if (over >= 0 && over != dragging_ && MovePage(dragging_, over))
        dragging_ = over;
}

void VTabBook::OnWheel(wxMouseEvent& event) {
    if (event.GetPosition().y >= GetTabRowHeight() || pages_.empty()) {
        event.Skip();
        return;
    }
    // A negative rotation, towards the user, steps to the row's end; one event moves one tab
    // however far the wheel turned.
    if (event.GetWheelRotation() != 0)
        ScrollTabs(event.GetWheelRotation() < 0 ? 1 : -1);
}
