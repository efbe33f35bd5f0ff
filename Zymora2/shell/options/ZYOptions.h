#pragma once

// The Options dialog: the nine option categories on one record of the
// options database (Opts), each a page made when first shown, or one single
// page. The record is filled from the options when the dialog is made and
// written back to them only by OK or Close; Cancel and the close box drop
// every edit.

#include <map>

#include <wx/dialog.h>

#include "VLib/core/data/KData.h"

class KDb;
class VPanel;
class VTitle;

class ZYOptions : public wxDialog {
public:
    // `pageId` is a category (the category set opens on it), a single page
    // (7373, 8750, 8344, 9055), or anything else for the category set with
    // no category shown.
    ZYOptions(wxWindow* parent, KDb* optionsDb, KDb* documentDb, const wxString& title, int pageId);
    ~ZYOptions() override;

    // Builds the page of the page id; the dialog's first show runs it.
    void CreateOptionsPage();
    // Shows a category's page, made on first use; an id that is no category does nothing.
    void ShowCategory(int id);
    // Writes the record back to the options, with every effect that is immediate.
    void StoreOptions();
    // What the page's Close does: stores what the page shows and closes it.
    void CloseStoring();

    int GetCurrentId() const { return currentId_; }
    VPanel* GetCurrentPage() const { return currentPage_; }
    // The category's page, or null while it was never shown.
    VPanel* GetCategoryPage(int id) const;
    VPanel* GetCategoryPanel() const { return categoryPanel_; }
    VTitle* GetTitleBar() const { return title_; }
    KData& GetRecord() { return record_; }
    bool IsCategoryHighlighted(int id) const;

private:
    void BuildCategoryPages();
    void BuildSinglePage();
    wxSize LargestPageSize();
    VPanel* CreateCategoryPage(int id);
    void GrowToShowWhole(VPanel* page);
    void AttachPage(VPanel* page, int formId);
    void HighlightCategoryButton(int id, bool on);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnOkClose(wxCommandEvent& event);
    void OnCategoryMenu(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    int RefusedAddressField() const;

    VPanel* pageHost_ = nullptr;
    VPanel* categoryPanel_ = nullptr;
    VTitle* title_ = nullptr;
    KDb* documentDb_ = nullptr;
    int pageId_ = 0;
    std::map<int, VPanel*> pages_;
    VPanel* currentPage_ = nullptr;
    int currentId_ = 0;
    KDb* optionsDb_ = nullptr;
    KData record_;
    KData snapshot_;
    bool pageBuilt_ = false;
};
