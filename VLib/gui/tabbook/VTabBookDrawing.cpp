/*
 * Works out where tabs, close boxes and scroll buttons lie, and paints them. Tabs are laid side by
 * side from firstShown_ and cut at TabsEnd, which leaves room for the scroll buttons when the tabs
 * do not all fit. Hit testing and drawing both start from these rectangles, so a change to what a
 * tab contains has to be made in TabWidth, GetCloseBoxRect and DrawTab together. The rectangles
 * are worked out anew at each call and follow the font, client size and style.
 */
#include <algorithm>

#include <wx/dc.h>
#include <wx/imaglist.h>
#include <wx/region.h>

#include "VLib/gui/tabbook/VTabBook.h"

// Tab geometry and drawing.
namespace {

constexpr int kPad = 8;            // inside a tab, before and after its contents
constexpr int kGap = 4;            // between image, text and close box
constexpr int kCloseBox = 14;      // the close box is square
constexpr int kRowMargin = 3;      // above the tabs and before the first
constexpr int kImageSize = 16;     // when the book has no image list yet
constexpr int kScrollButton = 18;  // the width of each scroll button

// How far a slanted side leans in at the top: 8 pixels for a row of 26.
int Slant(int rowHeight) { return rowHeight / 3; }

}  // namespace

// VTB_NO_CLOSE_BUTTON wins when both bits are set.
bool VTabBook::HasCloseBoxes() const { return HasFlag(VTB_CLOSE_ON_TAB) && !HasFlag(VTB_NO_CLOSE_BUTTON); }

int VTabBook::GetTabRowHeight() const { return std::max(GetCharHeight(), kImageSize) + 10; }

int VTabBook::TabWidth(const Page& page) const {
    // Measured bold, as the active tab draws it.
    const wxFont bold = GetFont().Bold();
    int textWidth = 0, textHeight = 0;
    GetTextExtent(page.text, &textWidth, &textHeight, nullptr, nullptr, &bold);
    // A text 50 wide with a 16-pixel image, a close box and a slant of 8 makes 16 + 50 + 20 + 18 +
    // 16 = 120. DrawTab steps through the same parts.
    int width = 2 * kPad + textWidth;
    if (images_ && page.image >= 0 && page.image < images_->GetImageCount()) {
        int w = kImageSize, h = kImageSize;
        images_->GetSize(page.image, w, h);
        width += w + kGap;
    }
    if (HasCloseBoxes())
        width += kCloseBox + kGap;
    if (HasFlag(VTB_SLANTED_TABS))
        width += 2 * Slant(GetTabRowHeight());
    return width;
}

// Entries before `first` stay empty so that the vector is indexed by page. Tabs 100 and 80 wide
// start at 3 and 104, one pixel apart; later ones may run past the window, and callers cut them
// off.
std::vector<wxRect> VTabBook::TabRects(size_t first) const {
    std::vector<wxRect> rects(pages_.size());
    const int height = GetTabRowHeight() - kRowMargin;
    int x = kRowMargin;
    for (size_t i = first; i < pages_.size(); ++i) {
        rects[i] = wxRect(x, kRowMargin, TabWidth(pages_[i]), height);
        x += rects[i].width + 1;
    }
    return rects;
}

// Measured from tab 0 whatever the scroll position, so the scroll buttons do not vanish once the
// row is scrolled to its end.
bool VTabBook::AllTabsFit() const { return pages_.empty() || TabRects(0).back().GetRight() < GetClientSize().x; }

// In a client width of 300 the tabs end before 300 - 36 - 3 = 261, and the buttons start at 263
// and 281. A very narrow window makes this negative, which the callers that build rectangles from
// it cap at 0.
int VTabBook::TabsEnd() const {
    const int width = GetClientSize().x;
    return AllTabsFit() ? width : width - 2 * kScrollButton - kRowMargin;
}

wxRect VTabBook::GetScrollButtonRect(wxDirection towards) const {
    if (AllTabsFit())
        return wxRect();
    const int width = GetClientSize().x;
    const int x = towards == wxLEFT ? width - 2 * kScrollButton - 1 : width - kScrollButton - 1;
    return wxRect(x, kRowMargin, kScrollButton, GetTabRowHeight() - kRowMargin - 1);
}

wxRect VTabBook::GetTabRect(size_t index) const {
    if (index >= pages_.size())
        return wxRect();
    const wxRect room(0, 0, std::max(0, TabsEnd()), GetTabRowHeight());
    return TabRects()[index].Intersect(room);
}

wxRect VTabBook::GetCloseBoxRect(size_t index) const {
    // Uses the uncut rectangle, so a tab that runs past the tabs' room has no close box to hit.
    const wxRect tab = index < pages_.size() ? TabRects()[index] : wxRect();
    if (!HasCloseBoxes() || tab.IsEmpty() || tab.GetRight() >= TabsEnd())
        return wxRect();
    const int inset = kPad + (HasFlag(VTB_SLANTED_TABS) ? Slant(GetTabRowHeight()) : 0);
    // GetRight is the last pixel inside, hence the + 1: a right edge of 119 without slant puts the
    // box at 98 to 111. DrawTab works its box out separately and must reach the same place.
    return wxRect(tab.GetRight() - inset - kCloseBox + 1, tab.y + (tab.height - kCloseBox) / 2, kCloseBox, kCloseBox);
}

int VTabBook::HitTest(const wxPoint& point, bool* onCloseBox) const {
    if (onCloseBox)
        *onCloseBox = false;
    for (size_t i = firstShown_; i < pages_.size(); ++i) {
        if (!GetTabRect(i).Contains(point))
            continue;
        if (onCloseBox)
            *onCloseBox = GetCloseBoxRect(i).Contains(point);
        return static_cast<int>(i);
    }
    return -1;
}

// From the first tab on, as far as the selected one stays whole in sight; a
// book not yet sized starts at the first.
void VTabBook::FitRowToSelection() {
    firstShown_ = 0;
    if (selection_ < 0 || GetClientSize().x <= 0)
        return;
    const size_t selected = selection_;
    const int end = TabsEnd();
    // With `end` at 261 and three tabs 100 wide, tab 2 ends at 304 when the row starts at tab 0
    // and at 203 when it starts at tab 1, so the loop stops at 1. It goes no further than the
    // selected tab itself, which then leads the row even if it is wider than the room.
    while (firstShown_ < selected && TabRects(firstShown_)[selected].GetRight() >= end)
        ++firstShown_;
}

// Towards the end only while the last tab is not whole in sight.
bool VTabBook::CanScroll(int step) const {
    if (step < 0)
        return firstShown_ > 0;
    return step > 0 && !pages_.empty() && TabRects().back().GetRight() >= TabsEnd();
}

bool VTabBook::ScrollTabs(int step) {
    if (!CanScroll(step))
        return false;
    // The row is not fitted again here, so the selected tab may leave sight until the next fit.
    if (step < 0)
        --firstShown_;
    else
        ++firstShown_;
    Refresh();
    return true;
}

void VTabBook::DrawTabRow(wxDC& dc) const {
    const wxRect row(0, 0, dc.GetSize().x, GetTabRowHeight());
    if (HasFlag(VTB_GRADIENT_AREA))
        dc.GradientFillLinear(row, gradientFrom_, gradientTo_, wxSOUTH);
    else {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(tabArea_));
        dc.DrawRectangle(row);
    }
    dc.SetPen(wxPen(border_));
    // Drawn before the tabs: it shares their bottom pixel row, where the active tab later paints
    // over it. DrawLine leaves out its end point, hence the + 1.
    dc.DrawLine(row.x, row.GetBottom(), row.GetRight() + 1, row.GetBottom());
    const std::vector<wxRect> rects = TabRects();
    {
        wxDCClipper room(dc, wxRect(0, 0, std::max(0, TabsEnd()), row.height));
        for (size_t i = firstShown_; i < pages_.size(); ++i)
            if (static_cast<int>(i) != selection_)
                DrawTab(dc, pages_[i], rects[i], false);
        if (selection_ >= 0 && static_cast<size_t>(selection_) >= firstShown_)
            DrawTab(dc, pages_[selection_], rects[selection_], true);
    }
    if (!AllTabsFit()) {
        DrawScrollButton(dc, wxLEFT);
        DrawScrollButton(dc, wxRIGHT);
    }
}

// A framed button with a triangle pointing its way, faint when the row
// cannot scroll further that way.
void VTabBook::DrawScrollButton(wxDC& dc, wxDirection towards) const {
    const wxRect box = GetScrollButtonRect(towards);
    dc.SetPen(wxPen(border_));
    dc.SetBrush(wxBrush(activeTab_));
    dc.DrawRectangle(box);
    const bool enabled = CanScroll(towards == wxLEFT ? -1 : 1);
    const wxColour arrow = enabled ? inactiveText_ : border_;
    dc.SetPen(wxPen(arrow));
    dc.SetBrush(wxBrush(arrow));
    const int half = std::min(box.width, box.height) / 4;
    const wxPoint centre(box.x + box.width / 2, box.y + box.height / 2);
    const int tip = towards == wxLEFT ? -half : half;
    const wxPoint triangle[] = {
        {centre.x + tip, centre.y}, {centre.x - tip, centre.y - 2 * half}, {centre.x - tip, centre.y + 2 * half}};
    dc.DrawPolygon(WXSIZEOF(triangle), triangle);
}

// An inactive tab is filled with the reversed row gradient so that it stands
// out from the row; the active one with its own colour, open towards its page.
void VTabBook::DrawTab(wxDC& dc, const Page& page, const wxRect& rect, bool active) const {
    const int slant = HasFlag(VTB_SLANTED_TABS) ? Slant(GetTabRowHeight()) : 0;
    const int bottom = rect.GetBottom();
    const wxPoint shape[] = {
        {rect.x, bottom}, {rect.x + slant, rect.y}, {rect.GetRight() - slant, rect.y}, {rect.GetRight(), bottom}};
    {
        // The fill is cut to the slanted outline; the block ends this clip before the border is
        // drawn along that outline.
        wxDCClipper clip(dc, wxRegion(WXSIZEOF(shape), shape));
        if (active) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(activeTab_));
            dc.DrawRectangle(rect);
        } else
            dc.GradientFillLinear(rect, gradientTo_, gradientFrom_, wxSOUTH);
    }
    dc.SetPen(wxPen(border_));
    dc.DrawLine(shape[0], shape[1]);
    dc.DrawLine(shape[1], shape[2]);
    dc.DrawLine(shape[2], shape[3]);
    if (active) {
        dc.SetPen(wxPen(activeTab_));
        // Paints over the row's bottom line between the two corner pixels, joining the tab to its
        // page.
        dc.DrawLine(rect.x + 1, bottom, rect.GetRight(), bottom);
    }

    const wxColour text = active ? activeText_ : inactiveText_;
    int x = rect.x + slant + kPad;
    const int middle = rect.y + rect.height / 2;
    if (images_ && page.image >= 0 && page.image < images_->GetImageCount()) {
        int w = kImageSize, h = kImageSize;
        images_->GetSize(page.image, w, h);
        images_->Draw(page.image, dc, x, middle - h / 2, wxIMAGELIST_DRAW_TRANSPARENT);
        x += w + kGap;
    }
    wxFont font = GetFont();
    if (active)
        font.MakeBold();
    dc.SetFont(font);
    dc.SetTextForeground(text);
    // The last pixel for text: 93 for a right edge of 119 with a close box and no slant.
    const int right = rect.GetRight() - slant - kPad - (HasCloseBoxes() ? kCloseBox + kGap : 0);
    {
        wxDCClipper clip(dc, wxRect(x, rect.y, std::max(0, right - x + 1), rect.height));
        dc.DrawText(page.text, x, middle - dc.GetCharHeight() / 2);
    }
    if (!HasCloseBoxes())
        return;
    const wxRect box(right + kGap + 1, middle - kCloseBox / 2, kCloseBox, kCloseBox);
    dc.SetPen(wxPen(text, 2));
    dc.DrawLine(box.x + 3, box.y + 3, box.GetRight() - 2, box.GetBottom() - 2);
    dc.DrawLine(box.GetRight() - 2, box.y + 3, box.x + 3, box.GetBottom() - 2);
}
