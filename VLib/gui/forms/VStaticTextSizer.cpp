/*
 * Measures and paints a caption that takes part in a layout as a sizer. CalcMin stores the text
 * size, GetRect joins it to the sizer's position, and both Draw and the repaint requests work on
 * that rectangle.
 */
#include "VLib/gui/forms/VStaticTextSizer.h"

#include <wx/dcclient.h>

#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/theme/VTheme.h"

namespace {
constexpr long kAlignmentMask = 0xb00;
}

VStaticTextSizer::VStaticTextSizer() : wxBoxSizer(wxHORIZONTAL) {}

VStaticTextSizer::VStaticTextSizer(wxWindow* window, int id, const wxString& text, long style)
    : wxBoxSizer(wxHORIZONTAL), m_window(window), m_id(id), m_text(text), m_style(style) {
    if (auto* panel = dynamic_cast<VPanel*>(window))
        panel->AddStaticSizer(this);
}

wxSize VStaticTextSizer::CalcMin() {
    if (!m_window) {
        m_text_size = wxSize(0, 0);
        return m_text_size;
    }
    wxClientDC dc(m_window);
    dc.SetFont(m_window->GetFont());
    const wxSize measured = dc.GetMultiLineTextExtent(m_text);
    // One spare pixel each way: a text measured 80 by 16 reserves 81 by 17.
    m_text_size = wxSize(measured.x + 1, measured.y + 1);
    return m_text_size;
}

void VStaticTextSizer::RepositionChildren(const wxSize&) { CalcMin(); }

wxRect VStaticTextSizer::GetRect() const { return wxRect(GetPosition(), m_text_size); }

void VStaticTextSizer::Draw(wxDC& dc) {
    if (!m_window || !m_shown)
        return;
    // Until the first measurement the size is wxDefaultSize, which would give Draw a rectangle of
    // -1 by -1.
    if (m_text_size == wxDefaultSize)
        CalcMin();
    const VTheme& theme = VTheme::Get();
    dc.SetFont(m_window->GetFont());
    dc.SetTextForeground(m_enabled ? theme.m_form_text : theme.m_dim_text);
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.DrawLabel(m_text, GetRect(), static_cast<int>(m_style & kAlignmentMask));
}

void VStaticTextSizer::Enable(bool enable) {
    if (m_enabled == enable)
        return;
    m_enabled = enable;
    RefreshCaption();
}

void VStaticTextSizer::Show(bool show) {
    if (m_shown == show)
        return;
    m_shown = show;
    RefreshCaption();
}

void VStaticTextSizer::SetText(const wxString& text) {
    if (m_text == text)
        return;
    // Repaints the old rectangle before the size changes; without it the tail of a longer old text
    // would stay on screen. The second call covers the new rectangle.
    RefreshCaption();
    m_text = text;
    CalcMin();
    RefreshCaption();
}

void VStaticTextSizer::RefreshCaption() {
    if (m_window)
        m_window->RefreshRect(GetRect(), true);
}
