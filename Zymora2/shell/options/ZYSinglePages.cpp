/*
 * Lays out three single pages of the options dialog and answers their buttons and links.
 * RegisterSinglePageForms ties each form id to a layout function and a table of handlers keyed by
 * control id, so an id given to a button or link in a layout must be the one its table names. The
 * layouts fill short-lived groups, which turn into sizers around the dialog's record. The handlers
 * leave that record alone: they work through the open document, the dialog that holds the panel,
 * or the browser and help launchers.
 */
#include "Zymora2/shell/options/ZYSinglePages.h"

#include <memory>

#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/document/VViewRules.h"
#include "VLib/core/resources/VHelp.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/resources/VBrowser.h"
#include "VLib/gui/resources/VHelpTopic.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYVersion.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/options/ZYOptionPages.h"
#include "Zymora2/shell/options/ZYOptions.h"

namespace {

// A button's number does three jobs: it is the item's id, it picks the menu name for the label,
// and it is the key of its handler in RegisterSinglePageForms.
constexpr int kProgramIcon = 7397;
constexpr int kStartTitle = 9051;
constexpr int kStartText = 9052;
constexpr int kStartHelpLink = 8384;
constexpr int kStartNewEquipment = 9053;
constexpr int kStartVideo = 9054;
constexpr int kStartNewRecipe = 7442;
constexpr int kStartCloudSearch = 8903;
constexpr int kStartClose = 9055;
// Sent in place of the equipment button's own id, 9053; the recipe and cloud search buttons send
// the ids they carry.
constexpr int kNewEquipmentCommand = 9035;

constexpr int kLinkMakersSite = 8190;
constexpr int kLinkStyleGuide = 8229;
constexpr int kLinkToolkit = 8406;
constexpr int kLinkLostPassword = 8659;
constexpr int kLinkNewAccount = 8767;

const char* const kStyleGuideSite = "https://www.bjcp.org";
const char* const kToolkitSite = "https://www.wxwidgets.org";

// Builds the group into the box and lets the box own nothing of it.
void AddGroup(wxSizer* box, wxWindow* window, KData& record, VGroup* group, int proportion, int flags, int border) {
    // The sizer outlives the group it came from, and the group is deleted on return. A caller must
    // therefore pass one made with new and not touch it afterwards.
    std::unique_ptr<VGroup> owned(group);
    // wxALL is added whatever the caller passes, so the border counts on all four sides; flags 0
    // with border 10 still leaves 10 pixels around the group.
    box->Add(owned->CreateSizer(window, &record, 0), proportion, flags | wxALL, border);
}

void AddTexts(VGroup& group, std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        group.AddItem(0, line, 0, VGI_STATIC_TEXT);
}

// --- getting started -----------------------------------------------------------

wxSizer* BuildStartForm(wxWindow* window, KData& record, int) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* start = new VGroup(kProgramIcon, GetResText(kStartTitle), wxVERTICAL, 6, 0);
    start->AddItem(kStartHelpLink, wxString(), 0, VGI_HELP_LINK);
    start->AddItem(0, GetResText(kStartText), 0, VGI_STATIC_TEXT);
    // Ribbon-style buttons, labelled with their menu names: the short name of
    // the shared-recipe search is a table's name.
    for (int id : {kStartNewEquipment, kStartVideo, kStartNewRecipe, kStartCloudSearch, kStartClose})
        start->AddItem(id, VResourceText(id, K_RES_MENU_NAME), id, VGI_BUTTON);
    // Proportion 1 gives this group the spare height; the check box group below has 0 and keeps
    // its own height.
    AddGroup(page, window, record, start, 1, wxEXPAND, 10);
    auto* check = new VGroup(0, wxString(), wxVERTICAL, 0, 0);
    // The tick goes into the dialog's record, and reaches the options only when the dialog stores
    // it, as OnStartClose makes it do.
    check->AddItem(FO_SHOW_START, wxString(), 0, VGI_FIELD);
    AddGroup(page, window, record, check, 0, 0, 10);
    return page;
}

// Hands a new command to the document's router, as the main window's own
// command would reach it. Nothing without a document.
void RouteStartCommand(int commandId, int tableId, int modifier) {
    // The page can be up with no database or no document; either case ends before a command is
    // made.
    KDb* db = GetOptionsDocumentDb();
    VDocument* document = db ? db->document : nullptr;
    if (!document)
        return;
    auto command = std::make_unique<KCommand>();
    command->m_id = commandId;
    command->m_document = document;
    command->m_top_window = document->GetHostFrame();
    command->m_db = db;
    // Table 0 means no table: the cloud search passes it and gets record id 0, while the equipment
    // and recipe buttons get the list of their table.
    command->m_record_id = tableId != 0 ? db->GetTableList(tableId) : 0;
    command->m_modifier = modifier;
    // True means the command now belongs to the document, so the pointer lets go of it. On false
    // it is still owned here and is deleted on return.
    if (document->ProcessCommand(command.get()))
        command.release();
}

bool OnStartNewEquipment(int, wxWindow*, KData&) {
    RouteStartCommand(kNewEquipmentCommand, TABLE_EQUIPMENT, VMOD_COMMAND);
    return true;
}

bool OnStartNewRecipe(int, wxWindow*, KData&) {
    RouteStartCommand(kStartNewRecipe, TABLE_RECIPE, VMOD_NONE);
    return true;
}

bool OnStartCloudSearch(int, wxWindow*, KData&) {
    RouteStartCommand(kStartCloudSearch, 0, VMOD_NONE);
    return true;
}

bool OnStartVideo(int, wxWindow*, KData&) {
    // Asks for an open document as the other start commands do, though nothing is sent to it. An
    // empty address opens nothing.
    if (GetOptionsDocumentDb() && GetOptionsDocumentDb()->document) {
        const wxString page = ZYMakerPageUrl("/video");
        if (!page.empty())
            VOpenInBrowser(page);
    }
    return true;
}

// The page's one Close: what it shows (whether it comes at the next start) is kept.
bool OnStartClose(int, wxWindow* panel, KData&) {
    // A null panel, or one outside a ZYOptions dialog, leaves the pointer null and the click does
    // nothing. CloseStoring closes the dialog, so the panel must not be used after it.
    if (auto* dialog = dynamic_cast<ZYOptions*>(panel ? wxGetTopLevelParent(panel) : nullptr))
        dialog->CloseStoring();
    return true;
}

bool OnHelpLink(int id, wxWindow*, KData&) {
    // An id without a topic of its own falls back to topic 0.
    VShowHelpTopic(VHasHelpTopic(id) ? id : 0);
    return true;
}

// Every other link opens its address through the program's one browser launcher.
bool OnLink(int id, wxWindow* panel, KData&) {
    // The address is read back from the clicked control instead of being looked up by id, so one
    // handler serves all five links of the About and login pages. A panel of another type or a
    // missing control opens nothing.
    auto* page = dynamic_cast<VPanel*>(panel);
    auto* link = page ? dynamic_cast<wxHyperlinkCtrl*>(page->FindControl(id)) : nullptr;
    if (link && !link->GetURL().empty())
        VOpenInBrowser(link->GetURL());
    return true;
}

// --- About ---------------------------------------------------------------------

VGroup* Column() { return new VGroup(0, wxString(), wxVERTICAL, 0, 0); }

void AddSeparator(wxSizer* column, wxWindow* window) {
    // The line is a child of the window and is destroyed with it; the column only places it.
    column->Add(new wxStaticLine(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                wxEXPAND | wxALL, 4);
}

// A caption over one line per name.
VGroup* Credits(const char* caption, std::initializer_list<const char*> names) {
    // The group is returned unowned; AddGroup, where every caller passes it, deletes it.
    VGroup* group = Column();
    group->AddItem(0, caption, 0, VGI_STATIC_TEXT);
    AddTexts(*group, names);
    return group;
}

wxSizer* BuildAboutForm(wxWindow* window, KData& record, int) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    // The title is a window and not a group item, so it goes straight into the page sizer, where
    // it spans all the columns.
    auto* title = new VTitle(window, wxID_ANY, "Zymora 2", FORM_OPT_ABOUT, true, 6, 32);
    page->Add(title, 0, wxEXPAND | wxALL, 6);

    auto* program = new wxBoxSizer(wxVERTICAL);
    VGroup* about = Column();
    AddTexts(*about, {"Zymora 2, the home brewer's recipe program:", "recipes, ingredients, brewing figures and tools.",
                      "Copyright the Zymora developers.", "Free software, with no warranty of any kind."});
    about->AddItem(0, AboutVersionLine(), 0, VGI_STATIC_TEXT);
    // With an empty address no link is added, so the page may have no control with the id
    // kLinkMakersSite.
    const wxString site = ZYMakerPageUrl("/");
    if (!site.empty())
        about->AddItem(kLinkMakersSite, site, 0, VGI_BITMAP_LINK);
    AddGroup(program, window, record, about, 0, wxEXPAND, 0);
    AddSeparator(program, window);
    VGroup* styles = Column();
    AddTexts(*styles, {"Style ranges follow the published guidelines"});
    styles->AddItem(kLinkStyleGuide, kStyleGuideSite, 0, VGI_BITMAP_LINK);
    AddGroup(program, window, record, styles, 0, wxEXPAND, 0);
    AddSeparator(program, window);
    VGroup* toolkit = Column();
    AddTexts(*toolkit, {"Built on wxWidgets 3.2 with GTK,", "libcurl and the libraries of Debian."});
    toolkit->AddItem(kLinkToolkit, kToolkitSite, 0, VGI_BITMAP_LINK);
    AddGroup(program, window, record, toolkit, 0, wxEXPAND, 0);

    auto* credits = new wxBoxSizer(wxVERTICAL);
    // The braces create all four groups before the first pass; each pass then turns one into a
    // sizer and deletes it, in the order written.
    for (VGroup* group : {Credits("Designer/Author", {"The Zymora developers"}),
                          Credits("Graphics/Icons", {"The Zymora developers", "The Adwaita icon theme"}),
                          Credits("Major Contributors", {"Everyone who sent a fix"}),
                          Credits("Beta Testing", {"The brewers of the test releases"})})
        AddGroup(credits, window, record, group, 0, wxEXPAND, 4);
    auto* third = new wxBoxSizer(wxVERTICAL);
    AddGroup(third, window, record, Credits("Beta Testing", {"Home-brew club members"}), 0, wxEXPAND, 4);
    auto* fourth = new wxBoxSizer(wxVERTICAL);
    AddGroup(fourth, window, record, Credits("Beta Testing", {"Brewers who reported problems"}), 0, wxEXPAND, 4);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    // Left to right: the program, then three columns of credits. Proportion 0 keeps each as wide
    // as its content.
    for (wxSizer* column : {static_cast<wxSizer*>(program), static_cast<wxSizer*>(credits),
                            static_cast<wxSizer*>(third), static_cast<wxSizer*>(fourth)})
        columns->Add(column, 0, wxALL, 8);
    page->Add(columns, 1, wxEXPAND);
    return page;
}

// --- recipe-sharing login --------------------------------------------------------

wxSizer* BuildCloudLoginForm(wxWindow* window, KData& record, int) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* account = new VGroup(0, VResourceText(FORM_OPT_ACCOUNT, K_RES_MENU_NAME), wxVERTICAL, 2, 0);
    account->AddItem(FO_CLOUD_USER, wxString(), 0, VGI_FIELD);
    account->AddItem(FO_CLOUD_PASSWORD, wxString(), 0, VGI_FIELD, KF_PASSWORD);
    AddGroup(page, window, record, account, 0, wxEXPAND, 2);
    // The service's own pages, only where the service is configured.
    auto* links = new VGroup(0, wxString(), wxVERTICAL, 0, 0);
    // The pair type is spelled out because a range-for cannot deduce a type from nested braces
    // alone.
    for (const auto& [id, path] : {std::pair<int, const char*>{kLinkLostPassword, "/lostpassword"},
                                   std::pair<int, const char*>{kLinkNewAccount, "/newuser"}}) {
        const wxString address = ZYCloudPageUrl(path);
        if (!address.empty())
            links->AddItem(id, address, 0, VGI_BITMAP_LINK);
    }
    // Added even if both addresses were empty; the group then simply has no items.
    AddGroup(page, window, record, links, 0, wxEXPAND, 2);
    return page;
}

}  // namespace

wxString AboutVersionLine() {
    // The numbers go in as plain integers without padding: 2, 1 and 4 would give "Version 2.1.4".
    return wxString::Format("Version %d.%d.%d", kZymoraVersionMajor, kZymoraVersionMinor, kZymoraVersionPatch);
}

void RegisterSinglePageForms(KSchema& opts) {
    // Each entry is a form id, its layout and its handlers. The start page's check box and the two
    // login fields have no handler, since they are fields of the record.
    const ZYOptionForm forms[] = {
        {FORM_OPT_START,
         BuildStartForm,
         {{kStartNewEquipment, OnStartNewEquipment},
          {kStartVideo, OnStartVideo},
          {kStartNewRecipe, OnStartNewRecipe},
          {kStartCloudSearch, OnStartCloudSearch},
          {kStartClose, OnStartClose},
          {kStartHelpLink, OnHelpLink}}},
        {FORM_OPT_ABOUT,
         BuildAboutForm,
         {{kLinkMakersSite, OnLink}, {kLinkStyleGuide, OnLink}, {kLinkToolkit, OnLink}}},
        {FORM_OPT_LOGIN, BuildCloudLoginForm, {{kLinkLostPassword, OnLink}, {kLinkNewAccount, OnLink}}},
    };
    for (const ZYOptionForm& form : forms)
        RegisterOptionForm(opts, form);
}
