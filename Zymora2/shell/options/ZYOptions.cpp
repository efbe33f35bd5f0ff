#include "Zymora2/shell/options/ZYOptions.h"

#include <algorithm>
#include <memory>

#include <wx/display.h>
#include <wx/iconbndl.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/forms/VControlIds.h"
#include "VLib/gui/forms/VDisplayChange.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/resources/VHelpTopic.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/theme/VThemeWindows.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/document/options/ZYOptionsTransfer.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYRibbonGroups.h"
#include "Zymora2/shell/options/ZYOptionPages.h"

namespace {

constexpr int kDialogId = 5000;
constexpr int kIconBundleResource = 7397;
constexpr int kCategoryThemeStyle = 4;
constexpr int kTitleIconSize = 24;
constexpr int kTitleMargin = 2;
constexpr int kScrollStep = 10;
constexpr int kTextClosePrompt = 8024;
constexpr int kTextAddressNotHttps = 9701;
const wxSize kPageHostSize(700, 500);

// The button bar of each single page: one button per way out. The
// getting-started page has its own Close and help link, and no bar.
int SinglePageButtons(int pageId) {
    switch (pageId) {
    case FORM_OPT_START:
        return 0;
    case FORM_OPT_LOGIN:
        return VPANEL_BUTTON_CANCEL | VPANEL_BUTTON_OK;
    default:
        return VPANEL_BUTTON_HELP | VPANEL_BUTTON_CLOSE;
    }
}

// The proxy options as one text, to see whether they changed.
wxString ProxyOptions() {
    return VOptionText(OPT_PROXY) + "\n" + VOptionText(OPT_PROXY_USER) + "\n" + VOptionText(OPT_PROXY_PASSWORD);
}

}  // namespace

ZYOptions::ZYOptions(wxWindow* parent, KDb* optionsDb, KDb* documentDb, const wxString& title, int pageId)
    : wxDialog(parent, kDialogId, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
               "dialog"),
      documentDb_(documentDb),
      pageId_(pageId),
      optionsDb_(optionsDb) {
    if (const VResourceImages* images = VGetResourceImages()) {
        const std::unique_ptr<wxIconBundle> icons = images->GetIconBundle(kIconBundleResource);
        if (icons && !icons->IsEmpty())
            SetIcons(*icons);
    }
    SetOptionsDocumentDb(documentDb);
    DefineOptionsTables(optionsDb);
    RegisterOptionForms(optionsDb);
    record_ = KData(optionsDb, optionsDb->NewRecord(TABLE_OPTIONS_DIALOG));
    KData options = VLib::GetOpts();
    if (options.IsValid())
        TransferOptions({record_, options, documentDb, VLib::GetOptionsStore()}, false);
    snapshot_ = KData(optionsDb, record_.Duplicate());

    Bind(wxEVT_INIT_DIALOG, &ZYOptions::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &ZYOptions::OnOkClose, this, wxID_OK);
    Bind(wxEVT_BUTTON, &ZYOptions::OnOkClose, this, wxID_CLOSE);
    Bind(wxEVT_BUTTON, &ZYOptions::OnHelp, this, wxID_HELP);
    for (int category : kOptionCategories)
        Bind(wxEVT_MENU, &ZYOptions::OnCategoryMenu, this, category);
    Bind(wxEVT_CLOSE_WINDOW, &ZYOptions::OnCloseWindow, this);
    Bind(wxEVT_CHAR_HOOK, &ZYOptions::OnCharHook, this);
}

ZYOptions::~ZYOptions() {
    if (ZYFrame::GetOptionsDialog() == this)
        ZYFrame::SetOptionsDialog(nullptr);
    // The pages edit the record: they go before it.
    DestroyChildren();
    pages_.clear();
    // The record and its copy go with their equipment, formats and add-ons.
    if (record_.IsValid())
        record_.Delete();
    if (snapshot_.IsValid())
        snapshot_.Delete();
}

void ZYOptions::OnInitDialog(wxInitDialogEvent&) { CreateOptionsPage(); }

void ZYOptions::CreateOptionsPage() {
    if (pageBuilt_)
        return;
    pageBuilt_ = true;
    if (pageId_ == FORM_OPT_ABOUT || pageId_ == FORM_OPT_LOGIN || pageId_ == FORM_OPT_ADD_ONS ||
        pageId_ == FORM_OPT_START)
        BuildSinglePage();
    else
        BuildCategoryPages();
}

void ZYOptions::AttachPage(VPanel* page, int formId) {
    // The page edits the dialog's record in place; the snapshot is its reference.
    page->AttachRecord(optionsDb_, snapshot_.GetId(), formId, nullptr, record_.GetId());
}

void ZYOptions::BuildSinglePage() {
    auto* page = new VPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "VPanel");
    AttachPage(page, pageId_);
    // Enter in a field sends the page's own OK, which would end the dialog
    // without storing the options: the dialog's OK takes it first.
    page->Bind(wxEVT_BUTTON, &ZYOptions::OnOkClose, this, wxID_OK);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(page, 1, wxEXPAND, 0);
    if (const int buttons = SinglePageButtons(pageId_); buttons != 0) {
        box->Add(VPanel::CreateButtonBar(this, buttons, false), 0, wxEXPAND | wxALL, 2);
        // Escape is the Close of a page that has no Cancel.
        if (!(buttons & VPANEL_BUTTON_CANCEL))
            SetEscapeId(wxID_CLOSE);
    }
    currentPage_ = page;
    currentId_ = pageId_;
    page->TransferData(false);
    SetSizerAndFit(box);
    Centre(wxBOTH);
}

void ZYOptions::BuildCategoryPages() {
    auto* buttons = new VGroup(0, wxString(), wxVERTICAL, 0, 0);
    for (int category : kOptionCategories)
        AddRibbonToolButton(*buttons, category, 0);
    categoryPanel_ = new VPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "VPanel");
    categoryPanel_->m_group = buttons;
    categoryPanel_->SetCommandForwarding(true);
    categoryPanel_->CreateControls();
    VTheme::Get().ApplyThemeStyle(categoryPanel_, kCategoryThemeStyle);

    pageHost_ = new VPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "VPanel");
    VTheme::Get().ApplyThemeStyle(pageHost_, kCategoryThemeStyle);
    pageHost_->SetMinClientSize(LargestPageSize());
    pageHost_->SetSizer(new wxBoxSizer(wxVERTICAL));

    title_ = new VTitle(this, wxID_ANY, "Options", FORM_OPT_GENERAL, true, kTitleMargin, kTitleIconSize);
    title_->SetSubtitle("Brewing Options");

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(title_, 0, wxEXPAND);
    column->Add(pageHost_, 1, wxEXPAND, 0);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(categoryPanel_, 0, wxEXPAND);
    row->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND);
    row->Add(column, 1, wxEXPAND);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(row, 1, wxEXPAND | wxSHRINK);
    box->Add(VPanel::CreateButtonBar(this, VPANEL_BUTTON_HELP | VPANEL_BUTTON_CANCEL | VPANEL_BUTTON_OK, false), 0,
             wxEXPAND | wxALL, 2);
    SetSizerAndFit(box);

    for (int category : kOptionCategories)
        pages_[category] = nullptr;
    ShowCategory(pageId_);
    Layout();
    Centre(wxBOTH);
}

// The dialog holds its largest page from the start, so that it keeps its
// size whichever category is shown; as far as the screen allows.
wxSize ZYOptions::LargestPageSize() {
    wxSize largest = kPageHostSize;
    for (int category : kOptionCategories) {
        auto* page = new VPanel(pageHost_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "VPanel");
        page->Hide();
        AttachPage(page, category);
        // Measured showing its values, as it will be shown.
        page->TransferData(false);
        largest.IncTo(page->GetBestSize());
        page->Destroy();
    }
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
    largest.DecTo(wxSize(screen.width * 3 / 4, screen.height * 3 / 4));
    return largest;
}

VPanel* ZYOptions::CreateCategoryPage(int id) {
    if (!pageHost_)
        return nullptr;
    auto* page = new VPanel(pageHost_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "VPanel");
    AttachPage(page, id);
    pageHost_->GetSizer()->Add(page, 1, wxEXPAND);
    GrowToShowWhole(page);
    return page;
}

// A page larger than the host makes the dialog grow as far as the screen
// allows; what still does not fit scrolls.
void ZYOptions::GrowToShowWhole(VPanel* page) {
    const wxSize best = page->GetBestSize();
    const wxSize host = pageHost_->GetClientSize();
    if (best.x <= host.x && best.y <= host.y)
        return;
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
    wxSize grown = GetSize() + wxSize(std::max(0, best.x - host.x), std::max(0, best.y - host.y));
    grown.DecTo(screen.GetSize());
    SetSize(grown);
    Layout();
    if (!screen.Contains(GetScreenRect()))
        Centre(wxBOTH);
    const wxSize shown = pageHost_->GetClientSize();
    if (best.x > shown.x || best.y > shown.y)
        page->SetScrollRate(kScrollStep, kScrollStep);
}

void ZYOptions::ShowCategory(int id) {
    const auto found = pages_.find(id);
    if (found == pages_.end())
        return;
    if (!found->second)
        found->second = CreateCategoryPage(id);
    VPanel* page = found->second;
    if (!page)
        return;
    if (currentPage_) {
        currentPage_->TransferData(true);
        currentPage_->Hide();
    }
    title_->SetCaption(VResourceText(id, K_RES_MENU_NAME));
    title_->SetSubtitle(VResourceText(id, K_RES_TIP));
    title_->SetIcon(id);
    if (currentId_ != 0)
        HighlightCategoryButton(currentId_, false);
    currentPage_ = page;
    page->TransferData(false);
    page->Show();
    pageHost_->Layout();
    currentId_ = id;
    HighlightCategoryButton(id, true);
    page->SetFocus();
}

VPanel* ZYOptions::GetCategoryPage(int id) const {
    const auto found = pages_.find(id);
    return found == pages_.end() ? nullptr : found->second;
}

void ZYOptions::HighlightCategoryButton(int id, bool on) {
    if (!categoryPanel_)
        return;
    auto* button = dynamic_cast<VButton*>(categoryPanel_->FindWindow(id));
    if (button && button->GetValue() != on) {
        button->SetValue(on);
        button->Refresh();
    }
}

bool ZYOptions::IsCategoryHighlighted(int id) const {
    auto* button = categoryPanel_ ? dynamic_cast<VButton*>(categoryPanel_->FindWindow(id)) : nullptr;
    return button && button->GetValue();
}

void ZYOptions::StoreOptions() {
    KData options = VLib::GetOpts();
    if (!options.IsValid())
        return;
    const wxString proxyBefore = ProxyOptions();
    // Open forms keep their values in the units they showed them in.
    VChangeDisplay([&] {
        TransferOptions({record_, options, documentDb_, VLib::GetOptionsStore()}, true);
        // What only the windows show at once.
        VTheme::Get().SelectColourScheme(options.GetInt(OPT_COLOR_SCHEME));
        VApplyThemeToAllWindows();
        VView::SetClosePrompt(GetResText(kTextClosePrompt), options.GetInt(OPT_CONFIRM_CLOSE_VIEW) != 0);
    });
    // A proxy just entered is asked about once, not every time the options are stored.
    if (ProxyOptions() != proxyBefore)
        ZYAgreeToPlainProxy();
}

// A service address typed here is https or none: another one would be
// stored and never used. One the options held already is kept as it is.
// Answers the field holding a refused address, else 0.
int ZYOptions::RefusedAddressField() const {
    for (int field : {FO_CLOUD_URL, FO_UPDATE_URL}) {
        const wxString typed = record_.GetText(field);
        if (!typed.Strip(wxString::both).empty() && ZYServiceBaseUrl(typed).empty() &&
            typed != snapshot_.GetText(field))
            return field;
    }
    return 0;
}

void ZYOptions::OnOkClose(wxCommandEvent&) {
    // A value a control rejects keeps the record's: the rest still counts.
    if (currentPage_)
        currentPage_->TransferData(true);
    if (const int refused = RefusedAddressField()) {
        VMessagePrompt prompt;
        prompt.text = wxString::Format(GetResText(kTextAddressNotHttps), VResourceText(refused, K_RES_LABEL));
        prompt.caption = GetTitle();
        prompt.buttons = wxOK;
        prompt.parent = this;
        VShowMessage(prompt);
        ShowCategory(FORM_OPT_ACCOUNT);
        return;
    }
    StoreOptions();
    if (IsModal())
        EndModal(wxID_OK);
    else
        Close(false);
}

void ZYOptions::CloseStoring() {
    wxCommandEvent close(wxEVT_BUTTON, wxID_CLOSE);
    close.SetEventObject(this);
    OnOkClose(close);
}

// The getting-started page's Close is a button of the page, which the
// dialog's own handling of Escape does not find.
void ZYOptions::OnCharHook(wxKeyEvent& event) {
    if (pageId_ == FORM_OPT_START && event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
        CloseStoring();
        return;
    }
    event.Skip();
}

void ZYOptions::OnCategoryMenu(wxCommandEvent& event) { ShowCategory(event.GetId()); }

void ZYOptions::OnHelp(wxCommandEvent&) { VShowHelpTopic(currentId_); }

void ZYOptions::OnCloseWindow(wxCloseEvent& event) {
    if (IsModal()) {
        event.Skip();
        return;
    }
    Destroy();
}
