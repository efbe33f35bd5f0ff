/*
 * Turns a list of items into a row of flat buttons and lines, and their clicks into menu commands.
 * AddItem only records ids, labels and flags in parallel vectors; Create makes the panel and then
 * one control per item, kept at the same index in m_buttons. After that, UpdateWindowUI walks
 * those vectors together to ask the handlers for each button's state. Items must therefore be
 * added before Create, and an index means the same item in every vector.
 */
#include "VLib/gui/controls/VRibbon.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "VLib/core/services/VError.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/theme/VTheme.h"

namespace {

// Buttons sit flat on the band and show their frame only under the pointer.
constexpr long kImageRight = VBUTTON_PUSH | VBUTTON_FLAT | VBUTTON_LABEL_RIGHT;
constexpr long kImageAbove = VBUTTON_PUSH | VBUTTON_FLAT | VBUTTON_LABEL_BELOW;
constexpr long kNoImage = VBUTTON_PUSH | VBUTTON_FLAT;

bool IsStacked(int flags) { return (flags & VRIBBON_STACKED) != 0; }

// Whether the top-level window is on its way out: its children are about to go too.
bool TopLevelIsGoing(wxWindow* window) {
    // Destroying a top-level window may be put off to idle time, so both the deletion flag and the
    // application's pending list are asked. wxTheApp can be null during shutdown.
    wxWindow* top = wxGetTopLevelParent(window);
    if (!top)
        return false;
    return top->IsBeingDeleted() || (wxTheApp && wxTheApp->IsScheduledForDestruction(top));
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(VRibbon, wxPanel);

VRibbon::VRibbon() : m_theme_style(VTHEME_BAND) {
    VTheme::Get().ApplyThemeStyle(this, m_theme_style);
    // One handler serves every button, because button events propagate from the child to the
    // ribbon.
    Bind(wxEVT_BUTTON, &VRibbon::OnButton, this);
}

void VRibbon::AddItem(int id, const wxString& label, int flags) {
    // The handle is null until the panel has been created, which marks the end of the time for
    // adding items.
    if (GetHandle()) {
        VASSERT(false);
        return;
    }
    m_button_ids.push_back(id);
    m_button_labels.push_back(label);
    m_button_flags.push_back(flags);
}

bool VRibbon::Create(wxWindow* parent, wxWindowID id) {
    // Painted whole in the paint handler: GTK sends no erase events to such windows.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"))
        return false;
    Bind(wxEVT_PAINT, &VRibbon::OnPaint, this);
    Bind(wxEVT_SIZE, &VRibbon::OnSize, this);
    CreateButtons();
    UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return true;
}

// Small and stacked win over medium and large, in the same order as ImagePixels tests them, so
// label position and image size agree. For example, VRIBBON_STACKED | VRIBBON_LARGE gives a small
// image with its label right.
long VRibbon::ButtonStyle(int flags) {
    long style = kNoImage;
    if (flags & (VRIBBON_SMALL | VRIBBON_STACKED))
        style = kImageRight;
    else if (flags & (VRIBBON_MEDIUM | VRIBBON_LARGE))
        style = kImageAbove;
    if (flags & VRIBBON_DROPDOWN)
        style |= VBUTTON_SPLIT;
    return style;
}

int VRibbon::ImagePixels(int flags) {
    if (flags & (VRIBBON_SMALL | VRIBBON_STACKED))
        return VResourceImages::kSmall;
    if (flags & VRIBBON_MEDIUM)
        return VResourceImages::kMedium;
    if (flags & VRIBBON_LARGE)
        return VResourceImages::kLarge;
    return 0;
}

wxWindow* VRibbon::CreateButton(int index) {
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    const int id = m_button_ids[index];
    const int flags = m_button_flags[index];
    if (IsSeparator(id, flags))
        return new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL, "staticLine");
    const wxString label = (flags & VRIBBON_LABEL) ? m_button_labels[index] : wxString();
    const int pixels = ImagePixels(flags);
    // The command id also selects the image, so a button with an image size needs a resource under
    // its own id.
    const wxBitmap image = pixels ? VResourceBitmap(id, pixels) : wxNullBitmap;
    return new VButton(this, id, label, image, wxDefaultPosition, wxDefaultSize, ButtonStyle(flags));
}

void VRibbon::CreateButtons() {
    m_buttons.assign(m_button_ids.size(), nullptr);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const int count = GetItemCount();
    // The loop has no step of its own: each branch moves i past the items it placed. Four stacked
    // items followed by a large one give a column of items 0 to 2, a column of item 3 alone, then
    // the large button.
    for (int i = 0; i < count;) {
        if (!IsStacked(m_button_flags[i])) {
            m_buttons[i] = CreateButton(i);
            row->Add(m_buttons[i], 0, wxEXPAND, 0);
            ++i;
            continue;
        }
        // A column of at most three of the run of stacked items.
        auto* column = new wxBoxSizer(wxVERTICAL);
        for (const int end = i + 3; i < end && i < count && IsStacked(m_button_flags[i]); ++i) {
            m_buttons[i] = CreateButton(i);
            if (IsSeparator(m_button_ids[i], m_button_flags[i]))
                column->Add(m_buttons[i], 0, 0, 2);
            else
                column->Add(m_buttons[i], 0, wxEXPAND, 0);
        }
        row->Add(column, 0, 0, 0);
    }
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(row, 0, 0, 0);
    SetSizer(outer);
}

void VRibbon::UpdateWindowUI(long flags) {
    wxPanel::UpdateWindowUI(flags);
    if (m_button_ids.empty() || TopLevelIsGoing(this))
        return;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        wxWindow* button = m_buttons[i];
        if (!button || IsSeparator(m_button_ids[i], m_button_flags[i]))
            continue;
        // The event carries the item's id but names the ribbon as its object, so a handler can't
        // get the button from it.
        wxUpdateUIEvent event(m_button_ids[i]);
        event.SetEventObject(this);
        // When no handler answers, or the one that does leaves the enabled state unset, the button
        // stays as it is, its text included.
        if (!GetEventHandler()->ProcessEvent(event) || !event.GetSetEnabled())
            continue;
        // The button repaints itself when its state really changes.
        if (event.GetEnabled() != button->IsEnabled())
            button->Enable(event.GetEnabled());
        // A command that says what it will do next (log in, log out); a
        // button without a label keeps showing its image alone.
        if (event.GetSetText() && !button->GetLabel().empty() && button->GetLabel() != event.GetText()) {
            button->SetLabel(event.GetText());
            // A new label can change the button's width, so the row is laid out again.
            Layout();
        }
    }
}

void VRibbon::PaintBackground(wxDC& dc) { VTheme::Get().PaintThemeBackground(this, dc, m_theme_style, wxDOWN); }

void VRibbon::OnButton(wxCommandEvent& event) {
    // The menu event starts at the ribbon and propagates up to the frame. The button event isn't
    // skipped, so it ends here and parents see one command per click.
    wxCommandEvent command(wxEVT_MENU, event.GetId());
    command.SetEventObject(event.GetEventObject());
    GetEventHandler()->ProcessEvent(command);
}

void VRibbon::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    PaintBackground(dc);
}

void VRibbon::OnSize(wxSizeEvent& event) {
    // A gradient stretches with the window: all of it changes.
    if (m_theme_style > 0)
        Refresh();
    // Passing the event on lets the default handling lay out the sizer.
    event.Skip();
}
