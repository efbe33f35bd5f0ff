#include "VLib/gui/controls/VListColumnFit.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/settings.h>

namespace {

// Enough rows for a page of them: a long list is not read whole.
constexpr long kRowsFitted = 100;
// Room a cell or a caption keeps beside its text, beside a row's image, and
// beside a caption's sort arrow.
constexpr int kCellMargin = 12;
constexpr int kImageMargin = 7;
constexpr int kArrowMargin = 2;

bool HasImage(const wxListCtrl& list, long row) {
    wxListItem item;
    item.SetId(row);
    item.SetColumn(0);
    item.SetMask(wxLIST_MASK_IMAGE);
    return list.GetItem(item) && item.GetImage() >= 0;
}

// The toolkit's list draws its captions in a window of its own beside the
// rows' window, in that window's font.
wxFont CaptionFont(const wxListCtrl& list) {
    for (const wxWindow* child : list.GetChildren())
        if (child != list.GetTargetWindow())
            return child->GetFont();
    return list.GetFont();
}

// The width the column's caption takes in the header, its arrow included.
int CaptionWidth(const wxListCtrl& list, wxDC& dc, int column, int imageWidth) {
    wxListItem caption;
    caption.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
    if (!list.GetColumn(column, caption))
        return 0;
    dc.SetFont(CaptionFont(list));
    int width = dc.GetTextExtent(caption.GetText()).x + kCellMargin;
    if (caption.GetImage() >= 0)
        width += imageWidth + kArrowMargin;
    return width;
}

}  // namespace

void VFitColumnsToContent(wxListCtrl& list) {
    VFitColumnsToContent(list, [](int) { return true; });
}

void VFitColumnsToContent(wxListCtrl& list, const std::function<bool(int column)>& mayWiden) {
    const int columns = list.GetColumnCount();
    const long rows = std::min<long>(list.GetItemCount(), kRowsFitted);
    if (columns <= 0)
        return;
    wxClientDC dc(&list);
    int imageWidth = 0;
    int imageHeight = 0;
    if (const wxImageList* images = list.GetImageList(wxIMAGE_LIST_SMALL))
        images->GetSize(0, imageWidth, imageHeight);
    for (int column = 0; column < columns; ++column) {
        if (!mayWiden(column))
            continue;
        int need = CaptionWidth(list, dc, column, imageWidth);
        dc.SetFont(list.GetFont());
        for (long row = 0; row < rows; ++row) {
            int width = dc.GetTextExtent(list.GetItemText(row, column)).x + kCellMargin;
            if (column == 0 && HasImage(list, row))
                width += imageWidth + kImageMargin;
            need = std::max(need, width);
        }
        if (need > list.GetColumnWidth(column))
            list.SetColumnWidth(column, need);
    }
}

int VWidthForColumns(const wxListCtrl& list) {
    int width = 0;
    for (int column = 0; column < list.GetColumnCount(); ++column)
        width += list.GetColumnWidth(column);
    const int border = list.GetSize().x - list.GetClientSize().x;
    return width + border + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list);
}

bool VWidenListToColumns(wxListCtrl& list) {
    const int need = VWidthForColumns(list);
    if (need <= list.GetSize().x)
        return false;
    // Only the width: the height may still be one the page has not laid out.
    list.SetMinSize(wxSize(need, list.GetMinSize().y));
    return true;
}
