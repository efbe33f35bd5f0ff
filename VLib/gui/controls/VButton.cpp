#include "VLib/gui/controls/VButton.h"

VButton::VButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                 long style)
    : wxButton(parent, id, label, pos, size, style, wxDefaultValidator, "VButton") {}

int VButton::GetLabelTextWidth() const {
    const wxString label = GetLabelText();
    return label.empty() ? 0 : GetTextExtent(label).x;
}
