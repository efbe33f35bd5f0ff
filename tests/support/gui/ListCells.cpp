#include "support/gui/ListCells.h"

#include <memory>

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include "VLib/gui/controls/VListCtrl.h"

namespace {

// The room the toolkit's list keeps in a cell beside its text, and beside
// an image before the text; in a caption, on either side of its text, and
// beside the arrow after it.
constexpr int kTextMargin = 8;
constexpr int kImageMargin = 5;
constexpr int kCaptionMargin = 6;
constexpr int kArrowMargin = 2;

// The window the toolkit's list draws its captions in, with its own font:
// the one beside the rows' window.
wxWindow* HeaderOf(wxListCtrl* list) {
    for (wxWindow* child : list->GetChildren())
        if (child != list->GetTargetWindow())
            return child;
    return nullptr;
}

bool HasImage(wxListCtrl* list, long row, int column) {
    wxListItem item;
    item.SetId(row);
    item.SetColumn(column);
    item.SetMask(wxLIST_MASK_IMAGE);
    return list->GetItem(item) && item.GetImage() >= 0;
}

}  // namespace

std::vector<wxString> ZyCutCells(wxListCtrl* list) {
    std::vector<wxString> cut;
    wxClientDC dc(list);
    int imageWidth = 0;
    int imageHeight = 0;
    if (const wxImageList* images = list->GetImageList(wxIMAGE_LIST_SMALL))
        images->GetSize(0, imageWidth, imageHeight);
    if (wxWindow* header = HeaderOf(list)) {
        dc.SetFont(header->GetFont());
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            wxListItem caption;
            caption.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
            list->GetColumn(column, caption);
            int need = dc.GetTextExtent(caption.GetText()).x + 2 * kCaptionMargin;
            if (caption.GetImage() >= 0)
                need += imageWidth + kArrowMargin;
            if (need > list->GetColumnWidth(column))
                cut.push_back(wxString::Format("caption, column %d: %s", column, caption.GetText()));
        }
    }
    dc.SetFont(list->GetFont());
    for (long row = 0; row < list->GetItemCount(); ++row)
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            const wxString text = list->GetItemText(row, column);
            int need = dc.GetTextExtent(text).x + kTextMargin;
            if (column == 0 && HasImage(list, row, column))
                need += imageWidth + kImageMargin;
            if (need > list->GetColumnWidth(column))
                cut.push_back(wxString::Format("row %ld, column %d: %s", row, column, text));
        }
    return cut;
}

std::function<int()> ZyDropHighlightsOn(VListCtrl* list, long row) {
    auto overs = std::make_shared<int>(0);
    return [list, row, overs] {
        if (list->GetDropHighlight() == row)
            ++*overs;
        return *overs;
    };
}
