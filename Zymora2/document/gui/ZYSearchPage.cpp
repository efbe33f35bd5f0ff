/*
 * Builds the recipe search's form and reruns the search as the user types. SearchPageLayout makes
 * the controls from field groups, and SearchPageUpdate carries each change into the panel's source
 * record and refreshes the results. RegisterSearchForm binds the two to the form's schema, which
 * has to be declared by then.
 */
#include "Zymora2/document/gui/ZYSearchPage.h"

#include <initializer_list>
#include <memory>

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

constexpr int kTextSearchTitle = 8886;
constexpr int kItemBorder = 2;
constexpr int kGroupBorder = 2;

// A row of fields without a title.
VGroup* NewRow(std::initializer_list<int> fields) {
    // The caller owns the row returned.
    auto* row = new VGroup(0, wxString(), wxHORIZONTAL, kItemBorder, 0);
    for (const int field : fields)
        row->AddItem(field, wxString(), 0, VGI_FIELD);
    return row;
}

void AddGroup(wxSizer* page, wxWindow* window, KData& search, VGroup& group, int proportion) {
    page->Add(group.CreateSizer(window, &search, 0), proportion, wxEXPAND | wxALL, kGroupBorder);
}

// Begins with the window itself and climbs its parents; null when the form does not stand inside a
// view.
VView* ViewOf(wxWindow* window) {
    for (; window; window = window->GetParent())
        if (auto* view = dynamic_cast<VView*>(window))
            return view;
    return nullptr;
}

}  // namespace

wxSizer* SearchPageLayout(wxWindow* window, KData& search, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    // The groups live only for this call: CreateSizer has turned them into sizers and controls
    // before they are destroyed.
    VGroup text(0, GetResText(kTextSearchTitle), wxVERTICAL, kItemBorder, VGROUP_TWO_COLUMNS);
    text.AddItem(SEARCH_TEXT, wxString(), 0, VGI_FIELD, KF_SEARCH | KF_EXPAND);
    // Proportion 1 gives the text group the spare height; the two rows below keep theirs with 0.
    AddGroup(page, window, search, text, 1);
    std::unique_ptr<VGroup> switches(NewRow({SEARCH_INGREDIENTS, SEARCH_SUBFOLDERS}));
    AddGroup(page, window, search, *switches, 0);
    std::unique_ptr<VGroup> matching(NewRow({SEARCH_MATCH_MODE, SEARCH_ALLOWED_MISSES}));
    AddGroup(page, window, search, *matching, 0);
    return page;
}

void SearchPageUpdate(wxWindow* window, KData& search, int) {
    if (!search.IsValid())
        return;
    // A match mode of 0 disables the number of misses, a mode above 0 enables it.
    EnableFields(window, search, {{SEARCH_ALLOWED_MISSES, search.GetInt(SEARCH_MATCH_MODE) > 0}});
    // The copy has to precede the refresh, or the search would run with the values from before the
    // change.
    if (auto* panel = dynamic_cast<VPanel*>(window); panel && panel->m_source_record.IsValid())
        panel->m_source_record.CopyFrom(search);
    // Only the view of this form shows what the search finds: the other views,
    // a Recipes list of thousands among them, need not be filled again at each key.
    if (VView* view = ViewOf(window))
        view->Refresh(nullptr);
    else if (VDocument* document = search.GetDb()->document)
        document->UpdateAllViews(nullptr);
}

void RegisterSearchForm(KDb* db) {
    // A null database and one without this table both end here without a registration.
    if (KSchema* schema = db ? db->FindSchema(TABLE_SEARCH_FORM) : nullptr)
        RegisterForm(*schema, TABLE_SEARCH_FORM, SearchPageLayout, SearchPageUpdate);
}
