#include <algorithm>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textwrapper.h>

#include "VLib/core/data/VListColumns.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VDateCtrl.h"
#include "VLib/gui/controls/VGraph.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VSlider.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VStaticTextSizer.h"
#include "VLib/gui/forms/VTitle.h"

namespace {

constexpr int kTopLeft = 0;
constexpr int kLeft = wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL;
constexpr int kCentre = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;
constexpr int kRight = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
// Label styles that centre: the horizontal bit and the vertical one, which
// forms use for centred captions too.
constexpr long kCentredStyles = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;

constexpr int kTextInset = 5;
constexpr int kButtonInset = 3;
constexpr int kCheckBoxInset = 2;
constexpr int kRowPadding = 4;
// The units labels of fields (field id + 10000) print right-aligned.
constexpr int kFirstUnitsLabelId = 10001;
constexpr int kLastUnitsLabelId = 14999;
// A password prints one of these per character.
constexpr wxChar kBullet = 0x2022;

// Collects the lines wxTextWrapper hands out, joined by line breaks.
class LineJoiner : public wxTextWrapper {
public:
    LineJoiner(wxWindow* window, int width) : window_(window), width_(width) {}

    wxString Join(const wxString& text) {
        Wrap(window_, text, width_);
        return joined_;
    }

protected:
    void OnOutputLine(const wxString& line) override {
        // wxTextWrapper leaves the words after an over-long word on its
        // line: the long word gets the line alone and the rest wraps anew.
        const size_t wordEnd = line.find(' ', line.find_first_not_of(' '));
        if (width_ < 0 || wordEnd == wxString::npos || window_->GetTextExtent(line).x <= width_) {
            joined_ += line;
            return;
        }
        joined_ += line.Left(wordEnd) + '\n' + LineJoiner(window_, width_).Join(line.Mid(wordEnd + 1));
    }
    void OnNewLine() override { joined_ += '\n'; }

private:
    wxWindow* window_;
    int width_;
    wxString joined_;
};

// The stock state every control starts from; own drawings (charts, range
// bars) change pens, brushes and the font.
void ResetPrintState(wxDC& dc, const wxFont& font, const wxColour& textColour) {
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetFont(font);
    dc.SetTextForeground(textColour);
}

void DrawText(wxDC& dc, const wxString& text, const wxRect& rect, int alignment) {
    dc.DrawLabel(text, wxNullBitmap, rect, alignment, -1);
}

bool IsUnitsLabelId(int id) { return id >= kFirstUnitsLabelId && id <= kLastUnitsLabelId; }

// Label alignment from a style (and, for labels, their id). Right comes
// first: a right-aligned value is centred only in its height.
int LabelAlignment(long style, int id) {
    if ((style & wxALIGN_RIGHT) || IsUnitsLabelId(id))
        return kRight;
    if (style & kCentredStyles)
        return kCentre;
    return kLeft;
}

// The text fields: the toolkit's search control is no wxTextCtrl here.
wxTextEntry* TextField(wxWindow* window) {
    if (auto* text = dynamic_cast<wxTextCtrl*>(window))
        return text;
    return dynamic_cast<wxSearchCtrl*>(window);
}

void DrawTextField(wxDC& dc, wxWindow* window, const wxTextEntry& entry, const wxRect& rect) {
    dc.DrawRectangle(rect);
    const long style = window->GetWindowStyleFlag();
    wxString text = entry.GetValue();
    if (style & wxTE_PASSWORD)
        text = wxString(kBullet, text.length());
    const wxRect inset(rect.x + kTextInset, rect.y, rect.width - 2 * kTextInset, rect.height);
    if (style & wxTE_MULTILINE) {
        DrawText(dc, VPanel::WrapText(window, text, inset.width), inset, kTopLeft);
        return;
    }
    int alignment = kLeft;
    if (style & wxTE_RIGHT)
        alignment = kRight;
    else if (style & wxTE_CENTRE)
        alignment = kCentre;
    DrawText(dc, text, inset, alignment);
}

void DrawCheckBox(wxDC& dc, const wxCheckBox& box, const wxRect& rect) {
    const int side = rect.height;
    const wxRect square(rect.x + kCheckBoxInset, rect.y + kCheckBoxInset, side - 2 * kCheckBoxInset,
                        side - 2 * kCheckBoxInset);
    dc.DrawRectangle(square);
    if (box.GetValue()) {
        dc.DrawLine(square.GetTopLeft(), square.GetBottomRight());
        dc.DrawLine(square.GetTopRight(), square.GetBottomLeft());
    }
    const wxRect label(rect.x + side + 1, rect.y, rect.width - (side + 2), rect.height);
    DrawText(dc, box.GetLabelText(), label, (box.GetWindowStyleFlag() & wxALIGN_RIGHT) ? kRight : kLeft);
}

int ColumnAlignment(int code) {
    switch (code) {
    case 1:
        return kRight;
    case 2:
        return kCentre;
    default:
        return kLeft;
    }
}

// A ruled table: the header row of the column captions, then as many rows
// of the list as fit under it.
void DrawListTable(wxDC& dc, const VListCtrl& list, const wxRect& rect) {
    dc.DrawRectangle(rect);
    const int textHeight = dc.GetTextExtent("X").y;
    const int rowHeight = textHeight + kRowPadding;
    const int rows = rect.height / rowHeight;
    const int ruleY = rect.y + rowHeight - 1;
    dc.DrawLine(rect.x, ruleY, rect.GetRight(), ruleY);

    const VListColumns* columns = list.GetColumns();
    const int columnCount = columns ? std::min(columns->GetColumnCount(), list.GetColumnCount()) : 0;
    // The header takes a row of those that fit.
    const long bodyRows = std::max(0L, std::min<long>(rows - 1, list.GetItemCount()));
    int x = rect.x;
    for (int column = 0; column < columnCount; ++column) {
        const int width = list.GetColumnWidth(column);
        wxString label;
        columns->GetColumnLabel(column, label);
        DrawText(dc, label, wxRect(x, rect.y, width, rowHeight), kCentre);
        if (column + 1 < columnCount)
            dc.DrawLine(x + width - 1, rect.y, x + width - 1, rect.GetBottom());
        const int alignment = ColumnAlignment(columns->GetAlignment(column));
        for (long row = 0; row < bodyRows; ++row)
            DrawText(dc, list.GetCellText(row, column),
                     wxRect(x, rect.y + static_cast<int>(row + 1) * rowHeight, width, rowHeight), alignment);
        x += width;
    }
}

void DrawTitle(wxDC& dc, const VTitle& title, const wxRect& rect) {
    DrawText(dc, title.GetCaption(), rect, kCentre);
    dc.DrawLine(rect.x, rect.GetBottom(), rect.GetRight(), rect.GetBottom());
}

void DrawButton(wxDC& dc, const VButton& button, const wxRect& rect) {
    dc.DrawRectangle(rect);
    const wxRect inset(rect.x + kButtonInset, rect.y, rect.width - 2 * kButtonInset, rect.height);
    DrawText(dc, button.GetLabel(), inset, kCentre);
}

// The group captions of a form panel: their text only, not the frame.
void DrawGroupCaptions(wxDC& dc, VPanel& panel, const wxPoint& origin) {
    for (auto& entry : panel.m_static_sizers) {
        VStaticTextSizer* sizer = entry.second;
        if (!sizer->AreAnyItemsShown())
            continue;
        if (sizer->GetRect().width < 0)
            sizer->CalcMin();  // measures the text
        wxRect rect = sizer->GetRect();
        // Sizers sit in the panel's scrolled area; children in its client area.
        rect.SetPosition(panel.CalcScrolledPosition(rect.GetPosition()) + origin);
        DrawText(dc, sizer->GetText(), rect, LabelAlignment(sizer->GetStyle(), sizer->GetId()));
    }
}

}  // namespace

wxString VPanel::WrapText(wxWindow* window, const wxString& text, int width) {
    if (!window)
        return text;
    return LineJoiner(window, width).Join(text);
}

bool VPanel::DrawFormToDC(wxWindow* panel, wxDC& dc, wxPoint origin, wxFont* font) {
    wxFont screenFont = wxClientDC(panel).GetFont();
    if (!screenFont.IsOk())
        screenFont = wxSystemSettings::GetFont(wxSYS_SYSTEM_FONT);
    wxFont ownFont;
    if (!font)
        font = &ownFont;
    if (!font->IsOk())
        *font = screenFont;
    const double pointSize = std::max(1.0, screenFont.GetFractionalPointSize() - 1);
    font->SetFractionalPointSize(pointSize);
    const wxColour textColour = dc.GetTextForeground();
    ResetPrintState(dc, *font, textColour);

    for (wxWindow* child : panel->GetChildren()) {
        if (!child->IsShown())
            continue;
        wxRect rect = child->GetRect();
        rect.Offset(origin);
        if (wxTextEntry* entry = TextField(child)) {
            DrawTextField(dc, child, *entry, rect);
        } else if (dynamic_cast<VStaticBitmap*>(child) || dynamic_cast<wxSpinButton*>(child)) {
            // pictures and spin arrows do not print
        } else if (auto* book = dynamic_cast<VBook*>(child)) {
            if (wxWindow* page = book->GetCurrentPage()) {
                DrawFormToDC(page, dc, rect.GetTopLeft(), font);
                font->SetFractionalPointSize(pointSize);
            }
        } else if (auto* graph = dynamic_cast<VGraph*>(child)) {
            graph->Draw(dc, rect);
        } else if (auto* slider = dynamic_cast<VSlider*>(child)) {
            slider->Draw(dc, rect, true);
        } else if (auto* label = dynamic_cast<wxStaticTextBase*>(child)) {
            DrawText(dc, label->GetLabelText(), rect, LabelAlignment(label->GetWindowStyleFlag(), label->GetId()));
        } else if (auto* box = dynamic_cast<wxCheckBox*>(child)) {
            DrawCheckBox(dc, *box, rect);
        } else if (auto* date = dynamic_cast<VDateCtrl*>(child)) {
            if (!date->GetValue().empty())  // a field may hold no date
                DrawText(dc, date->GetValue(), rect, kLeft);
        } else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
            DrawText(dc, choice->GetStringSelection(), rect, kLeft);
        } else if (auto* title = dynamic_cast<VTitle*>(child)) {
            DrawTitle(dc, *title, rect);
        } else if (auto* button = dynamic_cast<VButton*>(child)) {
            DrawButton(dc, *button, rect);
        } else if (auto* list = dynamic_cast<VListCtrl*>(child)) {
            DrawListTable(dc, *list, rect);
        }
        ResetPrintState(dc, *font, textColour);
    }

    if (auto* form = dynamic_cast<VPanel*>(panel))
        DrawGroupCaptions(dc, *form, origin);
    return true;
}
