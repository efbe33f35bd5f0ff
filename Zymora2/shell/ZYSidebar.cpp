/*
 * Fills a tree with sections of command ids and sends the id of an opened entry to the top-level
 * window as a menu event. Each item carries its id in an EntryData, and the lookups, the
 * highlighting and the favourite commands all find their way through these ids. The favourites are
 * loaded before the tree is built; a later change goes to the list first, then the section's items
 * are made anew from it, then the list is saved. An id without a resource record stays in its list
 * but gets no item.
 */
#include "Zymora2/shell/ZYSidebar.h"

#include <algorithm>
#include <map>

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/treectrl.h>

#include "VLib/VLib.h"
#include "VLib/core/document/VViewRules.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/views/VTreeItemOpener.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYFavourites.h"

namespace {

// The sections, in the order the tree shows them.
enum SidebarSectionId : int {
    // These are resource ids, which give a section its text and icon; the order on screen comes
    // from SectionIds, not from the numbers.
    SECTION_FAVOURITES = 8861,
    SECTION_MAIN = 8296,
    SECTION_PROFILES = 7500,
    SECTION_INGREDIENTS = 7405,
    SECTION_TOOLS = 7380,
    SECTION_CONVERTERS = 7413,
    SECTION_HELP = 8627,
};
// The tree style hides the root item, but the sections still need it as their parent.
constexpr int kSidebarRoot = 7397;
// Room the tree keeps right of an entry's text.
constexpr int kTextMargin = 8;
constexpr int kSmallIcons = 16;
constexpr int kMinimumPane = 30;

// The favourites are missing here on purpose: SectionEntries answers them from the user's own
// list. An id added here shows up only when the resources have a record for it.
const std::map<int, std::vector<int>>& FixedSections() {
    static const std::map<int, std::vector<int>> sections{
        {SECTION_MAIN, {7372, 8717, 8903, 7488, 7448, 7391, 7501, 8890, 9057, 8344, 7875}},
        {SECTION_PROFILES, {7428, 7430, 7434, 7478, 7482}},
        {SECTION_INGREDIENTS, {7403, 7406, 7426, 7421, 7423}},
        {SECTION_TOOLS,
         {7820, 7389, 7414, 7415, 7701, 7377, 7420, 7417, 7738, 7419, 7416, 7760, 7418, 8866, 7381, 7390}},
        {SECTION_CONVERTERS, {7408, 7409, 7410, 7411, 7412}},
        {SECTION_HELP, {7477, 8336, 8333, 8291, 8290, 8289, 7373}},
    };
    return sections;
}

// Also false while there are no resources at all, in which case the tree gets its root and nothing
// below it.
bool Known(int resId) {
    const KResource* resources = VLib::GetResource();
    return resources && resources->FindRecord(resId) != 0;
}

// The menu name wins; the short name stands in where a record has none.
wxString EntryText(int resId) {
    const wxString menuName = VResourceText(resId, K_RES_MENU_NAME);
    return menuName.empty() ? VResourceText(resId, K_RES_SHORT_NAME) : menuName;
}

// Ties a command id to a tree item. The tree owns the data and deletes it with the item, so the
// callers create it with new and never free it.
class EntryData : public wxTreeItemData {
public:
    explicit EntryData(int id) : id_(id) {}
    int Id() const { return id_; }

private:
    int id_;
};

}  // namespace

// HighlightEntryOf searches in this order too, which is why a command listed twice is highlighted
// among the favourites.
const std::vector<int>& ZYSidebar::SectionIds() {
    static const std::vector<int> ids{SECTION_FAVOURITES, SECTION_MAIN,       SECTION_PROFILES, SECTION_INGREDIENTS,
                                      SECTION_TOOLS,      SECTION_CONVERTERS, SECTION_HELP};
    return ids;
}

ZYSidebar::ZYSidebar(wxWindow* parent)
    : wxSplitterWindow(parent, kId, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE, "splitter") {
    // A minimum above zero keeps the user from dragging the sash to an edge, which would remove a
    // pane.
    SetMinimumPaneSize(kMinimumPane);
    sections_ = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_NO_LINES | wxTR_SINGLE | wxBORDER_NONE);
    if (VResourceImages* images = VGetResourceImages())
        sections_->SetImageList(images->GetImageList(kSmallIcons));
    // An empty list counts like a failed load: either way the defaults are used.
    if (!LoadSaveFavourites(favourites_, false) || favourites_.empty())
        favourites_ = DefaultFavourites();
    // Reads favourites_, so it has to come after the load.
    BuildSections();
    // The sections are the only pane until SetFolderTree splits the window.
    Initialize(sections_);

    opener_ = std::make_unique<VTreeItemOpener>(
        sections_, [this](const wxTreeItemId& item, int modifier) { OpenEntry(item, modifier); });
    sections_->Bind(wxEVT_TREE_ITEM_MENU, &ZYSidebar::OnItemMenu, this);
    // The two ids are the ends of a range, so ADD has to stay the lower one. The context menu is
    // popped up on this window, so its choices arrive here.
    Bind(wxEVT_MENU, &ZYSidebar::OnFavouriteCommand, this, CMD_FAVOURITE_ADD, CMD_FAVOURITE_REMOVE);
}

// Defined here, where VTreeItemOpener is a complete type, as the unique_ptr to it requires.
ZYSidebar::~ZYSidebar() = default;

void ZYSidebar::SetFolderTree(wxWindow* tree) {
    if (!tree || tree == folderTree_)
        return;
    folderTree_ = tree;
    // A splitter's panes have to be its own children.
    tree->Reparent(this);
    // A window already split refuses a new split, so the old pair is taken apart first. If that
    // hides the section tree, the split below shows it again.
    if (IsSplit())
        Unsplit();
    SplitHorizontally(tree, sections_);
}

std::vector<int> ZYSidebar::SectionEntries(int sectionId) const {
    if (sectionId == SECTION_FAVOURITES)
        return favourites_;
    const auto found = FixedSections().find(sectionId);
    return found == FixedSections().end() ? std::vector<int>() : found->second;
}

// Runs once, from the constructor. Only the favourites are opened, and FirstShownWidth counts on
// that when it measures entries.
void ZYSidebar::BuildSections() {
    const wxTreeItemId root =
        sections_->AddRoot(EntryText(kSidebarRoot), VResourceImageIndex(kSidebarRoot), -1, new EntryData(kSidebarRoot));
    for (int sectionId : SectionIds()) {
        if (!Known(sectionId))
            continue;
        const wxTreeItemId section = sections_->AppendItem(root, EntryText(sectionId), VResourceImageIndex(sectionId),
                                                           -1, new EntryData(sectionId));
        FillSection(section, SectionEntries(sectionId));
        // Opened after filling, as an item without children cannot expand.
        if (sectionId == SECTION_FAVOURITES)
            sections_->Expand(section);
    }
}

// Replaces all of a section's items, so any item id taken from it earlier is no longer valid.
// Forgetting the highlighted kind lets the next HighlightEntryOf select again, even for the same
// kind, since the selected item may have been deleted.
void ZYSidebar::FillSection(const wxTreeItemId& section, const std::vector<int>& ids) {
    sections_->DeleteChildren(section);
    highlightedKind_ = -1;  // its entries are new items
    for (int id : ids)
        if (Known(id))
            sections_->AppendItem(section, EntryText(id), VResourceImageIndex(id), -1, new EntryData(id));
}

// Finds the rightmost text edge from measured labels. With a section's text at x 20 and an indent
// of 15, its entries start at 35, and a label 100 wide ends at 135; the margin, the border and a
// scroll bar are added to the largest such edge.
int ZYSidebar::FirstShownWidth() const {
    wxClientDC dc(sections_);
    dc.SetFont(sections_->GetFont());
    int right = 0;
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = sections_->GetRootItem();
    for (wxTreeItemId section = sections_->GetFirstChild(root, cookie); section.IsOk();
         section = sections_->GetNextChild(root, cookie)) {
        wxRect text;
        // The tree gives no rectangle for an item that is not visible; such a section is left out
        // of the measure.
        if (!sections_->GetBoundingRect(section, text, true))
            continue;
        right = std::max(right, text.x + dc.GetTextExtent(sections_->GetItemText(section)).x);
        // The favourites open with the window; the other sections' entries
        // show only when the brewer opens one, and the tree scrolls sideways
        // for a long one then.
        const auto* data = dynamic_cast<const EntryData*>(sections_->GetItemData(section));
        if (!data || data->Id() != SECTION_FAVOURITES)
            continue;
        // An entry's text stands one indent right of its section's.
        const int entryLeft = text.x + static_cast<int>(sections_->GetIndent());
        wxTreeItemIdValue entries;
        for (wxTreeItemId entry = sections_->GetFirstChild(section, entries); entry.IsOk();
             entry = sections_->GetNextChild(section, entries))
            right = std::max(right, entryLeft + dc.GetTextExtent(sections_->GetItemText(entry)).x);
    }
    const int border = sections_->GetSize().x - sections_->GetClientSize().x;
    return right + kTextMargin + border + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, sections_);
}

// A share of 0 or less means no stored width. Then a need of 260 in a splitter 400 wide is cut to
// 200, while in one 1000 wide it stays 260.
int ZYSidebar::WidthIn(int splitterWidth) const {
    const int share = VOptionInt(O_SIDEBAR_SIZE);
    if (share > 0)
        return VFromPerMille(share, splitterWidth);
    return std::min(FirstShownWidth(), splitterWidth / 2);
}

void ZYSidebar::HighlightEntryOf(int kindId) {
    // Once per view brought to the front: the brewer's own walk through the
    // entries with the keys is left alone meanwhile.
    if (kindId == highlightedKind_)
        return;
    // Noted before the search, so that a kind no entry opens is not searched for again on each
    // call. The starting value -1 differs from 0, so a first call with 0 still clears the
    // selection.
    highlightedKind_ = kindId;
    wxTreeItemId shown;
    for (int sectionId : SectionIds()) {
        const wxTreeItemId entry = kindId != 0 ? FindEntry(sectionId, kindId) : wxTreeItemId();
        if (!entry.IsOk())
            continue;
        const wxTreeItemId section = sections_->GetItemParent(entry);
        // Selecting an entry inside a closed section would make the tree open it, so the section
        // is selected instead.
        shown = sections_->IsExpanded(section) ? entry : section;
        break;
    }
    if (shown.IsOk())
        sections_->SelectItem(shown);
    else
        sections_->UnselectAll();
}

// Invalid for a section that BuildSections left out, so the callers test the result.
wxTreeItemId ZYSidebar::FindSection(int sectionId) const {
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = sections_->GetRootItem();
    for (wxTreeItemId child = sections_->GetFirstChild(root, cookie); child.IsOk();
         child = sections_->GetNextChild(root, cookie))
        if (GetEntryId(child) == sectionId)
            return child;
    return {};
}

wxTreeItemId ZYSidebar::FindEntry(int sectionId, int id) const {
    const wxTreeItemId section = FindSection(sectionId);
    if (!section.IsOk())
        return {};
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = sections_->GetFirstChild(section, cookie); child.IsOk();
         child = sections_->GetNextChild(section, cookie))
        if (GetEntryId(child) == id)
            return child;
    return {};
}

// Sections and the root carry an EntryData as well, so this answers their ids too, and FindSection
// relies on it. A caller that wants entries alone asks GetSectionOf first.
int ZYSidebar::GetEntryId(const wxTreeItemId& item) const {
    if (!item.IsOk())
        return 0;
    const auto* data = dynamic_cast<const EntryData*>(sections_->GetItemData(item));
    return data ? data->Id() : 0;
}

// Nonzero just for items two levels below the root; this is how the other methods tell an entry
// from a section.
int ZYSidebar::GetSectionOf(const wxTreeItemId& item) const {
    if (!item.IsOk() || item == sections_->GetRootItem())
        return 0;
    const wxTreeItemId parent = sections_->GetItemParent(item);
    if (!parent.IsOk() || parent == sections_->GetRootItem())
        return 0;
    return GetEntryId(parent);
}

// An entry selected among the favourites can only be removed, one selected in another section only
// added; a selected section allows neither.
bool ZYSidebar::IsFavouriteCommandEnabled(int commandId) const {
    const wxTreeItemId selected = sections_->GetSelection();
    const int section = GetSectionOf(selected);
    if (section == 0)
        return false;
    return section == SECTION_FAVOURITES ? commandId == CMD_FAVOURITE_REMOVE : commandId == CMD_FAVOURITE_ADD;
}

void ZYSidebar::ToggleFavourite(int commandId) {
    const wxTreeItemId selected = sections_->GetSelection();
    // The id is read now because FillSection below may delete the selected item.
    const int id = GetSectionOf(selected) == 0 ? 0 : GetEntryId(selected);
    if (id == 0)
        return;
    if (commandId == CMD_FAVOURITE_ADD)
        AddFavourite(favourites_, id);
    else if (commandId == CMD_FAVOURITE_REMOVE)
        RemoveFavourite(favourites_, id);
    else
        return;
    const wxTreeItemId section = FindSection(SECTION_FAVOURITES);
    if (!section.IsOk())
        return;
    FillSection(section, favourites_);
    sections_->Expand(section);
    SaveFavourites();
}

// With true the shared function writes the list, with false, as in the constructor, it reads it.
// The flag is not reset, so one sidebar reports a failure at most once.
void ZYSidebar::SaveFavourites() {
    if (LoadSaveFavourites(favourites_, true) || toldUnwritable_)
        return;
    // Said once: every later change would fail the same way.
    toldUnwritable_ = true;
    VSafeFiles::ReportFailedSave(FavouritesPath());
}

// An entry opens its place; a section opens or closes.
void ZYSidebar::OpenEntry(const wxTreeItemId& item, int modifier) {
    if (!item.IsOk() || item == sections_->GetRootItem())
        return;
    // The root is excluded above, so 0 here means that the item is a section.
    if (GetSectionOf(item) == 0) {
        sections_->Toggle(item);
        return;
    }
    wxCommandEvent command(wxEVT_MENU, GetEntryId(item));
    command.SetEventObject(this);
    command.SetInt(modifier);
    // The handlers run before this returns. The event carries the entry's id, with the modifier as
    // its int value.
    wxGetTopLevelParent(this)->GetEventHandler()->ProcessEvent(command);
}

void ZYSidebar::OnItemMenu(wxTreeEvent& event) {
    // The menu's states and its commands work on the selection, not on the clicked item, so the
    // two are made the same first.
    sections_->SelectItem(event.GetItem());
    const KResource* resources = VLib::GetResource();
    if (!resources)
        return;
    // The -1 ends the list.
    const int ids[] = {CMD_FAVOURITE_ADD, CMD_FAVOURITE_REMOVE, -1};
    std::unique_ptr<wxMenu> menu = resources->NewMenu(ids, wxString());
    for (int id : {CMD_FAVOURITE_ADD, CMD_FAVOURITE_REMOVE})
        if (wxMenuItem* item = menu->FindItem(id))
            item->Enable(IsFavouriteCommandEnabled(id));
    // Returns when the menu has closed, so the menu lives long enough and is freed afterwards.
    PopupMenu(menu.get());
}

void ZYSidebar::OnFavouriteCommand(wxCommandEvent& event) { ToggleFavourite(event.GetId()); }
