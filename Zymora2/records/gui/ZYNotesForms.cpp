/*
 * Lays out the note page and the page on which a recipe folder is picked. The note page works on
 * its record and switches the dates by the note's type. The folder page leaves its record
 * unchanged: the choice goes through SetPickedFolderId, first as a default when the page is built,
 * then again with each selection that the user makes in the tree.
 */
#include "Zymora2/records/gui/ZYNotesForms.h"

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VTreeCtrl.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYNotes.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTitleNote = 6555;
constexpr int kTitleDetails = 6556;
constexpr int kItemBorder = 2;
const wxSize kTreeSize(300, 300);

// Allocated on the heap because the row is handed on to the surrounding group and must outlive
// this function.
VGroup* NewRow(std::initializer_list<int> fields) {
    auto* row = new VGroup(0, wxString(), wxHORIZONTAL, 0, 0);
    for (const int field : fields)
        row->AddItem(field, wxString(), 0, VGI_FIELD);
    return row;
}

wxSizer* BuildNotePage(wxWindow* window, KData& note, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageGroup(page, window, note, kTitleNote, {{NOTE_NAME}, {NOTE_DESCRIPTION}});
    VGroup details(0, GetResText(kTitleDetails), wxVERTICAL, kItemBorder, 0);
    details.AddGroup(NewRow({NOTE_TYPE, NOTE_PRIORITY}), wxEXPAND);
    details.AddGroup(NewRow({NOTE_START_DATE, NOTE_END_DATE}), wxEXPAND);
    details.AddItem(NOTE_NOTES, wxString(), 0, VGI_FIELD);
    page->Add(details.CreateSizer(window, &note, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
    return page;
}

void RefreshNotePage(wxWindow* window, KData& note, int) {
    if (note.IsValid())
        EnableFields(window, note, NoteDatesEnabled(note));
}

// The tree of the recipes' folders; an untouched page picks the recipes'
// own list.
wxSizer* BuildFolderPage(wxWindow* window, KData& note, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    KDb* db = note.GetDb();
    // Without a database the list id is 0, and that is also what is stored as the default pick.
    const int recipesList = db ? db->GetTableList(TABLE_RECIPE) : 0;
    auto* tree = new VTreeCtrl(window, kFolderTreeId, wxDefaultPosition, kTreeSize, wxTR_HAS_BUTTONS);
    tree->SetTable(VResourceText(TABLE_RECIPE, K_RES_SHORT_NAME), db, recipesList);
    // Set while the page is built, so that confirming it without a click yields the recipes' list
    // and not a folder left from an earlier pick.
    SetPickedFolderId(recipesList);
    // Bound only after SetTable, so selection events sent during that call do not reach the panel
    // through this binding. Later ones arrive under the tree's id, which RefreshFolderPage tests
    // for.
    if (auto* panel = dynamic_cast<VPanel*>(window))
        tree->Bind(wxEVT_TREE_SEL_CHANGED, &VPanel::OnControlChanged, panel, kFolderTreeId);
    page->Add(tree, 1, wxEXPAND | wxALL, kPageGroupBorder);
    return page;
}

// Only the user's choices in the tree count: the page's first update, and
// the tree filling itself, leave the pick alone.
void RefreshFolderPage(wxWindow* window, KData&, int changedId) {
    if (changedId != kFolderTreeId)
        return;
    auto* tree = dynamic_cast<VTreeCtrl*>(VFindControl(window, kFolderTreeId));
    // A busy tree is changing its own selection, which must not replace the user's pick.
    if (tree && !tree->IsBusy())
        SetPickedFolderId(tree->GetSelectedId());
}

}  // namespace

FieldSwitches NoteDatesEnabled(const KData& note) {
    const int type = note.GetInt(NOTE_TYPE);
    // The start date is tied to one type, the end date to all but one. A type added later would
    // therefore get an end date and no start date until it is handled here.
    return {{NOTE_START_DATE, type == NOTETYPE_PERIOD}, {NOTE_END_DATE, type != NOTETYPE_UNDATED}};
}

void RegisterNotesForms(KSchema& schema) {
    RegisterForm(schema, FORM_NOTE, BuildNotePage, RefreshNotePage);
    RegisterForm(schema, FORM_FOLDER_PICK, BuildFolderPage, RefreshFolderPage);
}
