#include "support/gui/ListCells.h"

#include <memory>

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include "VLib/gui/controls/VListCtrl.h"

namespace {

// The room the toolkit's list keeps in a cell beside its text, and beside
// an image before the text.
constexpr int kTextMargin = 8;
constexpr int kImageMargin = 5;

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
    dc.SetFont(list->GetFont());
    int imageWidth = 0;
    int imageHeight = 0;
    if (const wxImageList* images = list->GetImageList(wxIMAGE_LIST_SMALL))
        images->GetSize(0, imageWidth, imageHeight);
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
