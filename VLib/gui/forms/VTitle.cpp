/*
 * Builds a title bar as a row of icon, caption, search box and group buttons above a subtitle row,
 * and keeps it fitted to its width. The constructor makes the sizers; the setters change texts or
 * add the windows still lacking, then lay out again. Size events fit the caption font and choose
 * how many button labels to show. The label records point at buttons of the current group sizer,
 * so both are replaced together.
 */
#include "VLib/gui/forms/VTitle.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>

#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VSizerFlags.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VPanelPreview.h"

wxIMPLEMENT_DYNAMIC_CLASS(VTitle, VPanel);

namespace {

constexpr int kFitTolerance = 4;
constexpr int kMinCaptionWidth = 20;
constexpr int kSearchWidth = 208;
constexpr int kSearchBorder = 2;
constexpr int kGap = 20;
constexpr int kSubtitleBorder = 2;

// Gives the button the label and its best size as its minimum (a button's
// minimum is the best size it was made with); answers that width.
int LabelledBestWidth(VButton* button, const wxString& label) {
    button->SetLabel(label);
    button->SetMinSize(wxDefaultSize);
    // Drops the cached best size, so that the next line measures the button with its new label.
    button->InvalidateBestSize();
    button->SetMinSize(button->GetBestSize());
    return button->GetMinSize().x;
}

}  // namespace

int VFitCaptionPointSize(int textHeight, int pointSize, int iconSize) {
    // Nothing measured or no size to scale: the font stays.
    if (std::abs(textHeight - iconSize) <= kFitTolerance || textHeight <= 0 || pointSize <= 0)
        return pointSize;
    // A text 30 pixels high at 12 points gives 250; for a 24 pixel icon, 2400 / 250 is 9 in whole
    // numbers, and the result is 8 points.
    int perPoint = textHeight * 100 / pointSize;  // pixels per 100 points
    if (perPoint <= 0)
        perPoint = 1;
    const int scaled = iconSize * 100 / perPoint;
    // A scaled size under 2 would end at zero or less after the subtraction, so the old size is
    // kept.
    return scaled >= 2 ? scaled - 1 : pointSize;
}

VTitle::VTitle() = default;

VTitle::VTitle(wxWindow* parent, wxWindowID id, const wxString& caption, int iconId, bool fitCaption, int margin,
               int iconSize)
    : VPanel(parent, id, wxDefaultPosition, wxDefaultSize, 0, "VTitle"),
      m_caption(caption),
      m_icon_id(iconId),
      m_icon_size(iconSize),
      m_margin(margin),
      m_fit(fitCaption) {
    m_theme_style = VTHEME_TITLE;
    VTheme::Get().ApplyThemeStyle(this, VTHEME_TITLE);
    BuildLayout();
}

void VTitle::BuildLayout() {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    m_row = new wxBoxSizer(wxHORIZONTAL);
    // The icon window is made only when the resource yields a valid bitmap; otherwise the caption
    // leads the row.
    if (m_icon_id > 0 && VResourceBitmap(m_icon_id, m_icon_size).IsOk()) {
        m_icon_ctrl = new VStaticBitmap(this, wxID_ANY, m_icon_id, m_icon_size);
        m_row->Add(m_icon_ctrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, m_margin);
    }

    // A caption is shown as written: an "&" in a record's name is no mnemonic.
    m_caption_ctrl = new VStaticText(this, wxID_ANY, wxControl::EscapeMnemonics(m_caption), wxDefaultPosition,
                                     wxDefaultSize, wxST_NO_AUTORESIZE | wxALIGN_CENTER_VERTICAL, "KStaticText");
    const wxSize best = m_caption_ctrl->GetBestSize();
    // A fitted caption will be scaled to the icon height, so that height is reserved whatever the
    // unfitted font needs. With a 24 pixel icon and a margin of 2 the minimum height is 28.
    const int textHeight = m_fit ? m_icon_size : std::max(best.y, m_icon_size);
    m_caption_ctrl->SetMinSize(wxSize(std::max(best.x, kMinCaptionWidth), textHeight + 2 * m_margin));
    VSizerAdd(m_row, m_caption_ctrl, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, m_margin);

    // During construction there is neither a search request nor a group, so these two calls return
    // early; SetButtonGroup runs them again.
    AddSearchBox();
    AttachGroupSizer();

    outer->Add(m_row, 1, wxEXPAND | wxALL, m_margin);
    m_subtitle_row = new wxBoxSizer(wxHORIZONTAL);
    CreateSubtitleRow();
    outer->Add(m_subtitle_row, 0, wxEXPAND, 0);
    SetSizer(outer);
}

void VTitle::SetIcon(int resId) {
    m_icon_id = resId;
    if (m_icon_ctrl) {
        m_icon_ctrl->SetIconId(resId);
        return;
    }
    if (!m_row)
        return;
    m_icon_ctrl = new VStaticBitmap(this, wxID_ANY, resId, m_icon_size);
    // Index 0 puts the icon in front of the caption, which is already in the row.
    m_row->Insert(0, m_icon_ctrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, m_margin);
    Relayout();
}

void VTitle::SetCaption(const wxString& text) {
    m_caption = text;
    if (m_caption_ctrl)
        m_caption_ctrl->SetLabel(wxControl::EscapeMnemonics(text));
    Relayout();
}

void VTitle::SetSubtitle(const wxString& text) {
    m_subtitle = text;
    // The subtitle window is made at the first text that isn't empty. A later empty text only
    // blanks its label; the window stays.
    if (m_subtitle_ctrl)
        m_subtitle_ctrl->SetLabel(wxControl::EscapeMnemonics(text));
    else
        CreateSubtitleRow();
    Relayout();
}

bool VTitle::AcceptsFocusFromKeyboard() const {
    for (const wxWindow* child : GetChildren())
        if (child->AcceptsFocusFromKeyboard())
            return true;
    return false;
}

void VTitle::SetButtonGroup(VGroup* group, bool search) {
    // Bound once, since each further Bind would add another handler and a single choice would be
    // reported several times.
    if (!m_report_choice_bound) {
        m_report_choice_bound = true;
        SetCommandForwarding(true);
        Bind(wxEVT_CHOICE, &VTitle::OnReportChoice, this, kReportChoice);
    }
    m_button_group = group;
    m_search = search;
    // The search box goes first so that it stands before the buttons. If it is first asked for
    // while an older group is in the row, it lands behind that group, but the next call takes the
    // old group out and appends the new one after the box.
    AddSearchBox();
    AttachGroupSizer();
    Relayout();
}

void VTitle::AddSearchBox() {
    // A second box would take the same id, and a search would reach only one.
    if (!m_search || m_search_ctrl || !m_row)
        return;
    m_search_ctrl = new wxSearchCtrl(this, kSearchControl, wxString(), wxDefaultPosition, wxSize(kSearchWidth, -1), 0,
                                     wxDefaultValidator, "searchCtrl");
    m_search_ctrl->ShowSearchButton(true);
    m_search_ctrl->ShowCancelButton(true);
    // GTK's search control is native, without an inner text window: the keys
    // arrive on the control itself.
    m_search_ctrl->Bind(wxEVT_KEY_DOWN, &VTitle::OnSearchKeyDown, this);
    m_search_ctrl->Bind(wxEVT_TEXT, &VTitle::OnSearchText, this);
    m_row->Add(m_search_ctrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, kSearchBorder);
    m_row->AddSpacer(kGap);
}

void VTitle::AttachGroupSizer() {
    if (!m_row)
        return;
    // The records hold plain pointers to the buttons deleted below, so they go first, and the
    // level returns to the full labels that new buttons start with.
    m_labelled.clear();
    m_label_level = kAllLabels;
    if (m_group_sizer) {
        m_group_sizer->DeleteWindows();
        // Detach takes the sizer out of the row without destroying it, so it is deleted by hand,
        // after its windows.
        m_row->Detach(m_group_sizer);
        delete m_group_sizer;
        m_group_sizer = nullptr;
    }
    if (!m_button_group)
        return;
    m_group_sizer = m_button_group->CreateSizer(this, nullptr, 0);
    VSizerAdd(m_row, m_group_sizer, 0, wxEXPAND | wxALIGN_RIGHT, 0);
    SetCommandForwarding(true);
    CollectLabelledButtons();
}

void VTitle::CollectLabelledButtons() {
    bool beforeSpacer = true;
    for (int index = 0; index < m_button_group->GetItemCount(); ++index) {
        const VGroup::Item& item = m_button_group->GetItem(index);
        const int kind = item.kind & 0xFF;
        // Only a spacer with a negative id divides the group; buttons listed after it lose their
        // labels last.
        if (kind == VGI_SPACER && item.id < 0)
            beforeSpacer = false;
        auto* button = kind == VGI_BUTTON ? dynamic_cast<VButton*>(FindWindow(item.id)) : nullptr;
        // FindWindow also searches deeper descendants, so a button with another parent is passed
        // over, as is one without a label to hide.
        if (!button || button->GetParent() != this || button->GetLabel().empty())
            continue;
        LabelledButton labelled{button, button->GetLabel(), button->GetToolTipText(), 0, beforeSpacer};
        const int full = button->GetBestSize().x;
        // The label is taken off to measure the button without it and put back on the next line. A
        // button 90 pixels wide that shrinks to 28 records a saving of 62.
        labelled.saving = full - LabelledBestWidth(button, wxString());
        LabelledBestWidth(button, labelled.label);
        m_labelled.push_back(std::move(labelled));
    }
}

int VTitle::LabelSaving(LabelLevel level) const {
    int saving = 0;
    for (const LabelledButton& labelled : m_labelled)
        if (level == kNoLabels || (level == kNoLeadingLabels && labelled.beforeSpacer))
            saving += labelled.saving;
    return saving;
}

// Adding back what the hidden labels save now gives the full width whatever the current level, so
// labels return once there is room. With a full width of 450, a title 400 wide and 30 saved by the
// leading buttons, 420 is still too wide and every label goes. That last level is taken even if
// the row still doesn't fit.
void VTitle::FitButtonLabels(int width) {
    if (m_labelled.empty() || !m_row)
        return;
    // The row's width with every label shown, then the fewest labels hidden
    // that let it fit.
    const int full = m_row->CalcMin().x + 2 * m_margin + LabelSaving(m_label_level);
    LabelLevel level = kAllLabels;
    if (full > width)
        level = full - LabelSaving(kNoLeadingLabels) <= width ? kNoLeadingLabels : kNoLabels;
    if (level != m_label_level)
        ShowButtonLabels(level);
}

// Label and tooltip are set from the stored originals, so switching back and forth loses nothing.
// The new minimum sizes take effect at the next layout, which OnSize runs right after.
void VTitle::ShowButtonLabels(LabelLevel level) {
    m_label_level = level;
    for (const LabelledButton& labelled : m_labelled) {
        const bool shown = level == kAllLabels || (level == kNoLeadingLabels && !labelled.beforeSpacer);
        LabelledBestWidth(labelled.button, shown ? labelled.label : wxString());
        wxString tip = labelled.tip;
        if (!shown)
            tip = labelled.tip.empty() ? labelled.label : labelled.label + "\n" + labelled.tip;
        labelled.button->SetToolTip(tip);
    }
}

void VTitle::CreateSubtitleRow() {
    // Safe to call repeatedly: nothing happens without a text or a row, or once the subtitle
    // window exists.
    if (m_subtitle.empty() || !m_subtitle_row || m_subtitle_ctrl)
        return;
    m_subtitle_row->AddSpacer(kGap);
    m_subtitle_ctrl = new VStaticText(this, wxID_ANY, wxControl::EscapeMnemonics(m_subtitle), wxDefaultPosition,
                                      wxDefaultSize, 0, "KStaticText");
    m_subtitle_row->Add(m_subtitle_ctrl, 0, wxEXPAND | wxALL, kSubtitleBorder);
}

void VTitle::Relayout() {
    Layout();
    Refresh();
}

void VTitle::OnDraw(wxDC& dc) {
    // The base class paints first; otherwise its background would cover the line.
    VPanel::OnDraw(dc);
    // A one-pixel rectangle rather than a line: a line's ends may be antialiased.
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(VTheme::Get().m_title_start));
    dc.DrawRectangle(0, size.y - 1, size.x, 1);
}

void VTitle::OnSize(wxSizeEvent& event) {
    const wxSize size = event.GetSize();
    SetVirtualSize(size);  // a title never scrolls
    if (size.x > 0 && size.y > 0) {
        FitCaptionFont();
        // Comes before Layout, which places the buttons by the minimum sizes set here.
        FitButtonLabels(size.x);
        Layout();
        Refresh();
    }
}

void VTitle::FitCaptionFont() {
    if (!m_caption_ctrl || !m_fit || m_icon_size == m_fitted_size)
        return;
    // Noted before the fitting, so later size events skip it; fitting again would scale a font
    // that is already scaled.
    m_fitted_size = m_icon_size;
    if (m_icon_size <= 0)
        return;
    // The slant is set before measuring, so the height belongs to the font that will be shown.
    wxFont font = m_caption_ctrl->GetFont();
    if (font.GetStyle() != wxFONTSTYLE_SLANT)
        font.SetStyle(wxFONTSTYLE_SLANT);
    int height = 0;
    // An empty caption is measured as "X" to have a text height to scale from.
    m_caption_ctrl->GetTextExtent(m_caption.empty() ? wxString("X") : m_caption, nullptr, &height, nullptr, nullptr,
                                  &font);
    font.SetPointSize(VFitCaptionPointSize(height, font.GetPointSize(), m_icon_size));
    m_caption_ctrl->SetFont(font);
}

void VTitle::OnReportChoice(wxCommandEvent& event) {
    // A preview parent takes the choice directly; under another parent the event is skipped, so
    // its handling goes on.
    if (auto* preview = dynamic_cast<VPanelPreview*>(GetParent()))
        preview->OnReportChoice(event);
    else
        event.Skip();
}

void VTitle::OnSearchKeyDown(wxKeyEvent& event) {
    // Escape ends here; other keys are skipped so that the search control still receives them for
    // typing.
    if (event.GetKeyCode() == WXK_ESCAPE)
        ClearSearch();
    else
        event.Skip();
}
