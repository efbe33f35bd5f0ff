#pragma once

#include <wx/sizer.h>
#include <wx/string.h>

class wxDC;
class wxWindow;

// A caption without a window: reserves one line of text in a layout and
// draws the text itself when its panel paints, in the theme's form colours
// (dimmed while disabled). It registers with its panel under its id; it
// neither measures nor places items added to it.
class VStaticTextSizer : public wxBoxSizer {
public:
    VStaticTextSizer();
    // `style` holds the alignment bits of the caption (wxALIGN_*).
    VStaticTextSizer(wxWindow* window, int id, const wxString& text, long style);

    wxSize CalcMin() override;
    void RepositionChildren(const wxSize& minSize) override;
    // The caption counts in a layout while it is shown, items or none.
    bool AreAnyItemsShown() const override { return m_shown; }

    int GetId() const { return m_id; }
    const wxString& GetText() const { return m_text; }
    long GetStyle() const { return m_style; }
    // The sizer's position with the measured text size.
    wxRect GetRect() const;
    void Draw(wxDC& dc);
    // Each repaints the caption when the state changes.
    void Enable(bool enable);
    void Show(bool show);
    using wxBoxSizer::Show;
    bool IsEnabled() const { return m_enabled; }
    // Another caption, measured and repainted; the layout is the caller's.
    void SetText(const wxString& text);

private:
    void RefreshCaption();

    wxWindow* m_window = nullptr;
    int m_id = 0;
    wxString m_text;
    long m_style = 0;
    wxSize m_text_size = wxDefaultSize;
    bool m_enabled = true;
    bool m_shown = true;
};
