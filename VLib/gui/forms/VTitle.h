#pragma once

#include <vector>

#include "VLib/gui/forms/VPanel.h"

class VButton;
class VStaticBitmap;
class VStaticText;
class wxBoxSizer;
class wxSearchCtrl;

// The point size that makes a caption as high as its icon: a text `textHeight`
// pixels high at `pointSize` points is scaled to `iconSize` pixels (one point
// under the proportional size, which leaves room for descenders) when the two
// heights differ by more than 4 pixels; otherwise the point size stays.
int VFitCaptionPointSize(int textHeight, int pointSize, int iconSize);

// The title bar above a view or a form group: an optional icon, a caption
// whose font is fitted once to the icon height, an optional search box
// (3558), a row of buttons built from a group, whose commands it forwards to
// its parent as menu commands, and an optional subtitle line. A row too wide
// for the title shows icons without labels (the label joins the tooltip):
// first the buttons before the group's stretch spacer (an editor's pages),
// then all of them, so every button stays in reach. It paints the
// title gradient with a one-pixel line in the title start colour at its
// bottom, and never takes the keyboard focus itself.
class VTitle : public VPanel {
public:
    // The look of a view's title bar: margin and icon size.
    static constexpr int kViewMargin = 2;
    static constexpr int kViewIconSize = 24;
    static constexpr int kSearchControl = 3558;
    static constexpr int kReportChoice = 3564;

    // For creation by class name: the defaults, no window.
    VTitle();
    // The icon (0: none) and the caption's target height are `iconSize`
    // pixels; `margin` pixels surround the icon, the caption and the row.
    VTitle(wxWindow* parent, wxWindowID id, const wxString& caption, int iconId, bool fitCaption, int margin,
           int iconSize);

    // Shows the image of the resource at the icon size, making the icon
    // window in front of the caption when there is none.
    void SetIcon(int resId);
    // The caption's font stays as fitted.
    void SetCaption(const wxString& text);
    void SetSubtitle(const wxString& text);
    // Shows the buttons of a group (not owned: the caller keeps it) in place
    // of the previous group's, and the search box when asked for. The search
    // box is made once and kept.
    void SetButtonGroup(VGroup* group, bool search);

    const wxString& GetCaption() const { return m_caption; }
    const wxString& GetSubtitle() const { return m_subtitle; }
    VStaticText* GetCaptionControl() const { return m_caption_ctrl; }
    VStaticText* GetSubtitleControl() const { return m_subtitle_ctrl; }
    VStaticBitmap* GetIconControl() const { return m_icon_ctrl; }
    wxSearchCtrl* GetSearchControl() const { return m_search_ctrl; }

    bool AcceptsFocus() const override { return false; }
    // Tab reaches the buttons and the search box of the bar, never the bar itself.
    bool AcceptsFocusFromKeyboard() const override;

    // The theme background, then the bottom line.
    void OnDraw(wxDC& dc) override;
    // Fits the caption font at the first size with a positive area, and the
    // button labels to the width.
    void OnSize(wxSizeEvent& event) override;

private:
    void BuildLayout();
    void AddSearchBox();
    void AttachGroupSizer();
    void CreateSubtitleRow();
    void FitCaptionFont();
    // A labelled button of the group: its label and tooltip, and the pixels
    // it gives up without its label.
    struct LabelledButton {
        VButton* button = nullptr;
        wxString label;
        wxString tip;
        int saving = 0;
        bool beforeSpacer = false;
    };
    // How many labels are hidden: none, those before the spacer, all.
    enum LabelLevel { kAllLabels, kNoLeadingLabels, kNoLabels };
    void CollectLabelledButtons();
    int LabelSaving(LabelLevel level) const;
    void FitButtonLabels(int width);
    void ShowButtonLabels(LabelLevel level);
    void Relayout();
    void OnReportChoice(wxCommandEvent& event);
    void OnSearchKeyDown(wxKeyEvent& event);

    wxString m_caption;
    int m_icon_id = 0;
    int m_icon_size = 16;
    int m_margin = 4;
    bool m_fit = true;
    int m_fitted_size = 0;
    VGroup* m_button_group = nullptr;  // not owned
    bool m_search = false;
    wxString m_subtitle;
    wxBoxSizer* m_row = nullptr;
    wxBoxSizer* m_subtitle_row = nullptr;
    wxSizer* m_group_sizer = nullptr;
    VStaticBitmap* m_icon_ctrl = nullptr;
    VStaticText* m_caption_ctrl = nullptr;
    VStaticText* m_subtitle_ctrl = nullptr;
    wxSearchCtrl* m_search_ctrl = nullptr;
    bool m_report_choice_bound = false;
    std::vector<LabelledButton> m_labelled;
    LabelLevel m_label_level = kAllLabels;

    wxDECLARE_DYNAMIC_CLASS(VTitle);
};
