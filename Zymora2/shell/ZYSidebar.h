#pragma once

#include <memory>
#include <vector>

#include <wx/splitter.h>
#include <wx/treebase.h>

class VTreeItemOpener;
class wxTreeCtrl;
class wxTreeEvent;

// The main window's sidebar (splitter 8526): a slot on top for the recipes'
// folder tree, and below it the section tree, which lists the program's
// places in seven sections. The user adds entries to the favourites section
// and removes them; they are kept in "fav.txt". A click on an entry, or
// Enter, sends its id as a menu command to the frame.
class ZYSidebar : public wxSplitterWindow {
public:
    static constexpr int kId = 8526;

    explicit ZYSidebar(wxWindow* parent);
    ~ZYSidebar() override;

    // Puts the window (the folder tree) above the sections, taking it over.
    void SetFolderTree(wxWindow* tree);
    wxWindow* GetFolderTree() const { return folderTree_; }
    wxTreeCtrl* GetSectionTree() const { return sections_; }
    // The width that shows whole, beside a vertical scroll bar, what the
    // tree shows as the window opens: the sections' names and the
    // favourites.
    int FirstShownWidth() const;
    // The sidebar's width in a main window's splitter that wide: the share
    // of it the user dragged the sidebar to (option 8464, in per mille) or,
    // until the user does (the option at 0), as wide as what it shows at
    // first needs, up to half the splitter.
    int WidthIn(int splitterWidth) const;

    // The section ids, in order, and what each lists (favourites: the
    // current favourites, unknown ids included). Only ids the resources know
    // are shown.
    static const std::vector<int>& SectionIds();
    std::vector<int> SectionEntries(int sectionId) const;

    // Commands 8863 (add the selected entry to the favourites) and 8864
    // (remove it): whether they apply to the selection now.
    bool IsFavouriteCommandEnabled(int commandId) const;
    // Applies the command to the selection and writes "fav.txt". A file that
    // cannot be written is reported once; the change stays for this run.
    void ToggleFavourite(int commandId);
    // Highlights the entry that opens the view kind (as a favourite first;
    // where its section is closed, the section); none for 0 or a kind no
    // entry opens. Opens nothing.
    void HighlightEntryOf(int kindId);

    // The entry's command id (0 for a section, the root or nothing).
    int GetEntryId(const wxTreeItemId& item) const;
    int GetSectionOf(const wxTreeItemId& item) const;
    // The item showing the id in that section; invalid when none.
    wxTreeItemId FindEntry(int sectionId, int id) const;

private:
    void BuildSections();
    void FillSection(const wxTreeItemId& section, const std::vector<int>& ids);
    wxTreeItemId FindSection(int sectionId) const;
    void SaveFavourites();

    void OpenEntry(const wxTreeItemId& item, int modifier);
    void OnItemMenu(wxTreeEvent& event);
    void OnFavouriteCommand(wxCommandEvent& event);

    wxWindow* folderTree_ = nullptr;
    wxTreeCtrl* sections_ = nullptr;
    std::vector<int> favourites_;
    bool toldUnwritable_ = false;
    std::unique_ptr<VTreeItemOpener> opener_;
    int highlightedKind_ = -1;  // the view kind last highlighted
};
