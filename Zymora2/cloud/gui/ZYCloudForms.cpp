/*
 * Builds the search page for shared recipes and connects its window with the client. A search
 * command sets the page counter, and SearchFromCounter sends the form to the client together with
 * a SearchPageLink. Through that link the client later stops the animation and shows the status.
 * One link is kept per panel and goes when the panel is destroyed. SetCloudSearchClient must have
 * named a client before a search is sent, and RegisterCloudForms ties the page and its commands to
 * the table schemas.
 */
#include "Zymora2/cloud/gui/ZYCloudForms.h"

#include <map>
#include <memory>

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VAnimation.h"
#include "VLib/gui/forms/VControlIds.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VFieldControls.h"
#include "VLib/gui/forms/VFieldExchange.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/ZYCloudSearch.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYCloudTables.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

enum SearchPageId : int {
    kTitleSearch = 8918,
    kButtonSearch = 8919,
    kButtonNext = 8936,
    kTextSearching = 8937,
    kBusyAnimation = 8720,
};

// The shared recipe's form shows no fields: the picker's chooser is all.
constexpr VLayoutFn NewEmptyPageSizer = BuildEmptyPage;

// Not owned here. While it is null, search commands do nothing.
ZYCloud* g_client = nullptr;
// Null without a window, or when the page has no such animation.
VAnimation* BusyAnimation(wxWindow* window) {
    return dynamic_cast<VAnimation*>(window ? window->FindWindow(kBusyAnimation) : nullptr);
}

// The search page of a panel as the client reaches it, for as long as the
// panel lives.
class SearchPageLink : public ZYCloudSearchPage {
public:
    explicit SearchPageLink(VPanel& panel) : panel_(panel) {}
    void SearchEnded() override {
        if (VAnimation* busy = BusyAnimation(&panel_))
            busy->Stop();
    }
    // The text comes from the panel's working record, so the status must be written there before
    // this call.
    void ShowSearchStatus(bool morePages) override {
        VTransferToControl(panel_.m_work, VDX(&panel_), CLOUD_SEARCH_STATUS);
        if (wxWindow* next = panel_.FindWindow(kButtonNext)) {
            next->Enable(morePages);
            next->Refresh();
        }
    }

private:
    VPanel& panel_;
};

// A static inside a function, so the map is made at its first use.
std::map<wxWindow*, std::unique_ptr<SearchPageLink>>& Links() {
    static std::map<wxWindow*, std::unique_ptr<SearchPageLink>> links;
    return links;
}

// Makes the link at the first search of a panel and returns the same one afterwards, so the
// destroy handler is bound once. A window that is not a VPanel gets null.
SearchPageLink* LinkOf(wxWindow* window) {
    auto* panel = dynamic_cast<VPanel*>(window);
    if (!panel)
        return nullptr;
    auto& link = Links()[window];
    if (!link) {
        link = std::make_unique<SearchPageLink>(*panel);
        window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
            event.Skip();
            // Destroy events of child windows travel up to the panel as well; without this test
            // the first control destroyed would take the link away.
            if (event.GetEventObject() != window)
                return;
            auto found = Links().find(window);
            if (found == Links().end())
                return;
            // The client must drop its pointer before the erase below frees the link.
            if (g_client)
                g_client->ForgetSearchPage(found->second.get());
            Links().erase(found);
        });
    }
    return link.get();
}

// Sends the form for the page the counter stands at, then shows that the search is running. The
// animation is stopped again by SearchEnded.
bool SearchFromCounter(wxWindow* window, KData& form) {
    if (!g_client)
        return true;
    g_client->SendSearch(form, LinkOf(window));
    if (VAnimation* busy = BusyAnimation(window))
        busy->Play();
    // Written to the record first, then carried to the control, so that both hold the same text.
    form.SetText(CLOUD_SEARCH_STATUS, GetResText(kTextSearching));
    if (window)
        VTransferToControl(form, VDX(window), CLOUD_SEARCH_STATUS);
    return true;
}

VGroup* Row(int orientation, const wxString& title = wxString()) {
    return new VGroup(0, title, orientation, kPageGroupBorder, 0);
}

void AddCommandButton(VGroup& group, int id) { group.AddItem(id, VResourceText(id, K_RES_SHORT_NAME), id, VGI_BUTTON); }

}  // namespace

void SetCloudSearchClient(ZYCloud* cloud) { g_client = cloud; }

void InstallCloudWindows() { ZYDocument::AddFormRegistration(RegisterCloudForms); }

// Three rows from top to bottom: the term, the kinds with the sort order, and the status with its
// buttons. The term row alone has proportion 1 and takes the spare height. The groups only serve
// to make the sizers and are freed when the function returns.
wxSizer* BuildCloudSearchPage(wxWindow* window, KData& form, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    std::unique_ptr<VGroup> term(Row(wxVERTICAL, GetResText(kTitleSearch)));
    term->AddItem(CLOUD_SEARCH_TERM, wxString(), 0, VGI_FIELD, KF_SEARCH);
    page->Add(term->CreateSizer(window, &form, 0), 1, wxEXPAND | wxALL, kPageGroupBorder);
    std::unique_ptr<VGroup> kinds(Row(wxHORIZONTAL));
    for (int field : {CLOUD_SEARCH_EXTRACT, CLOUD_SEARCH_PARTIAL_MASH, CLOUD_SEARCH_ALL_GRAIN, CLOUD_SEARCH_SORT})
        kinds->AddItem(field, wxString(), 0, VGI_FIELD);
    page->Add(kinds->CreateSizer(window, &form, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
    std::unique_ptr<VGroup> status(Row(wxHORIZONTAL));
    status->AddItem(CLOUD_SEARCH_STATUS, wxString(), 0, VGI_FIELD);
    status->AddItem(kBusyAnimation, wxString(), kBusyAnimation, VGI_ANIMATION);
    AddCommandButton(*status, kButtonSearch);
    AddCommandButton(*status, kButtonNext);
    page->Add(status->CreateSizer(window, &form, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
    return page;
}

// The Next button stays disabled until ShowSearchStatus reports that more pages follow.
void RefreshCloudSearchPage(wxWindow* window, KData&, int) {
    if (wxWindow* next = window ? window->FindWindow(kButtonNext) : nullptr)
        next->Enable(false);
}

bool OnCloudSearch(int, wxWindow* window, KData& form) {
    // Pages count from 0; a new search has to start there, or it would open at the page the last
    // one had reached.
    ZYCloud::SearchPageCounter() = 0;
    return SearchFromCounter(window, form);
}

bool OnCloudSearchNextPage(int, wxWindow* window, KData& form) {
    // Raised before sending: from the first page, 0, the request goes out for page 1.
    ++ZYCloud::SearchPageCounter();
    return SearchFromCounter(window, form);
}

// Choosing a recipe in the picker copies it whole into the record, and the window is then shown
// again from it. Other events give no chosen item and change nothing.
void OnCloudRecordPageEvent(wxWindow* window, KData& record, int changedId) {
    if (const KData* chosen = ChosenItem(window, changedId)) {
        record.CopyFrom(*chosen);
        ShowRecordAgain(window);
    }
}

void RegisterCloudForms(KDb* db) {
    if (!db)
        return;
    // The two forms are independent: a database without the Cloud table can still get the search
    // form.
    if (KSchema* cloud = db->FindSchema(TABLE_CLOUD))
        RegisterForm(*cloud, FORM_CLOUD_RECORD, NewEmptyPageSizer, OnCloudRecordPageEvent);
    KSchema* search = db->FindSchema(TABLE_CLOUD_SEARCH);
    VDialogTemplate* form = search ? VMakeDialogTemplate(*search, FORM_CLOUD_SEARCH) : nullptr;
    if (!form)
        return;
    form->SetLayout(BuildCloudSearchPage);
    form->SetUpdateHook(RefreshCloudSearchPage);
    form->SetCommandFunction(kButtonSearch, OnCloudSearch);
    // The search field runs the same command as the Search button, so it starts again at page 0 as
    // well.
    form->SetCommandFunction(CLOUD_SEARCH_TERM, OnCloudSearch);
    form->SetCommandFunction(kButtonNext, OnCloudSearchNextPage);
}
