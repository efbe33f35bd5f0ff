/*
 * Builds the option pages for installed and available add-ons and carries out their fetch, install
 * and remove buttons. The options record holds the id of one list per page, while the document's
 * database keeps the lasting table of installed add-ons. Fetching fills the available list,
 * installing moves an entry to the installed list, and removing drops it; both changes are saved
 * at once. After the available page closes, the installed list is read back from the document,
 * since that page worked on a copy.
 */
#include "Zymora2/shell/options/ZYAddOnPages.h"

#include <memory>
#include <vector>

#include <wx/filename.h>
#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/controls/VAnimation.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/addons/ZYAddOnService.h"
#include "Zymora2/document/addons/ZYAddOns.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/document/options/ZYOptionsTransfer.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/ZYRibbonGroups.h"
#include "Zymora2/shell/options/ZYOptionPages.h"

namespace {

constexpr int kGetAddOns = 8346;
constexpr int kRemoveAddOn = 8347;
constexpr int kInstallAddOn = 8350;
constexpr int kBusyAnimation = 8720;
constexpr int kTextNoList = 8349;
constexpr int kTextDownloadFailed = 8397;
constexpr int kTextInstalled = 8398;
constexpr int kTextInstallFailed = 8399;

// The list control of a list field and its buttons beside it.
wxSizer* BuildAddOnList(wxWindow* window, KData& record, int listField, std::initializer_list<int> buttons) {
    // The list takes the spare width (proportion 1) and the button column keeps its own (0). The
    // groups are freed on return, while the sizers they made stay in the page.
    auto* page = new wxBoxSizer(wxHORIZONTAL);
    auto list = std::make_unique<VGroup>(0, wxString(), wxVERTICAL, 0, 0);
    list->AddItem(listField, wxString(), 0, VGI_FIELD, KF_NO_LABEL);
    page->Add(list->CreateSizer(window, &record, 0), 1, wxEXPAND | wxALL, 2);
    auto side = std::make_unique<VGroup>(0, wxString(), wxVERTICAL, 0, 0);
    for (int id : buttons)
        AddRibbonToolButton(*side, id, 0);
    side->AddItem(40, wxString(), 0, VGI_SPACER);
    // Added under this id so that Busy can find the animation on either page.
    side->AddItem(kBusyAnimation, wxString(), 0, VGI_ANIMATION);
    page->Add(side->CreateSizer(window, &record, 0), 0, wxALL, 2);
    return page;
}

wxSizer* BuildAddOnsForm(wxWindow* window, KData& record, int) {
    return BuildAddOnList(window, record, FO_ADD_ONS, {kGetAddOns, kRemoveAddOn});
}

wxSizer* BuildAvailableAddOnsForm(wxWindow* window, KData& record, int) {
    return BuildAddOnList(window, record, FO_AVAILABLE_ADD_ONS, {kInstallAddOn});
}

VPanel* PanelOf(wxWindow* window) { return dynamic_cast<VPanel*>(window); }

// Null when the window isn't a VPanel or the field has no list control. Rebuild and SelectedEntry
// both accept that.
VListCtrl* ListControl(wxWindow* panel, int listField) {
    VPanel* page = PanelOf(panel);
    return page ? dynamic_cast<VListCtrl*>(page->FindControl(listField)) : nullptr;
}

void Rebuild(wxWindow* panel, int listField) {
    if (VListCtrl* list = ListControl(panel, listField))
        list->Rebuild();
}

// The busy animation while it lives; stopped on every path.
class Busy {
public:
    explicit Busy(wxWindow* panel) {
        VPanel* page = PanelOf(panel);
        animation_ = page ? dynamic_cast<VAnimation*>(page->FindControl(kBusyAnimation)) : nullptr;
        if (animation_)
            animation_->Play();
    }
    ~Busy() { Stop(); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    void Stop() {
        if (animation_)
            animation_->Stop();
        // Cleared so that the destructor's call after an early Stop does nothing.
        animation_ = nullptr;
    }

private:
    VAnimation* animation_ = nullptr;
};

void Tell(const wxString& text) { VShowMessage(text, wxOK, "Message"); }

// The field holds the list's id, and the result is a handle on that list: clearing or adding
// through it changes the list the page shows.
KData ListOf(KData& record, int listField) { return KData(record.GetDb(), record.GetInt(listField)); }

// Turns an item id into the position RemoveItem needs: in a list of 12, 15 and 19, id 15 gives 1.
// An id that isn't there gives -1.
int IndexOf(const KData& list, int itemId) {
    const std::vector<int> ids = list.GetItemIds();
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == itemId)
            return static_cast<int>(i);
    return -1;
}

// The selected entry of the list control, when it is an entry of the list.
int SelectedEntry(wxWindow* panel, KData& list, int listField) {
    VListCtrl* control = ListControl(panel, listField);
    // 0 stands for no selection. The id is checked against the list because the control may still
    // show an entry that has left it.
    const int selected = control ? control->GetSelectedId() : 0;
    return selected != 0 && IndexOf(list, selected) >= 0 ? selected : 0;
}

// The installed list as the document's "Plugin" table records it: every
// install and removal writes it at once.
void ReloadInstalled(KData& record, KDb* documentDb) {
    KData installed = ListOf(record, FO_ADD_ONS);
    KData table(documentDb, documentDb ? documentDb->GetTableList(TABLE_PLUGIN) : 0);
    // Returns before clearing, so a missing table leaves the shown list as it was.
    if (!installed.IsValid() || !table.IsValid())
        return;
    installed.ClearList(false);
    for (int itemId : table.GetItemIds()) {
        const KData source(documentDb, itemId);
        // The entries live in the options' database and the sources in the document's, so new
        // records are made and filled field by field. PLUGIN_ADDED must come along, because the
        // removal passes it to UninstallAddOn.
        KData entry(record.GetDb(), record.GetDb()->NewRecord(TABLE_OPTIONS_PLUGINS));
        entry.SetText(PLUGIN_NAME, source.GetText(PLUGIN_NAME));
        entry.SetText(PLUGIN_FILE, source.GetText(PLUGIN_FILE));
        entry.SetInt(PLUGIN_TABLE, source.GetInt(PLUGIN_TABLE));
        entry.SetText(PLUGIN_ADDED, source.GetText(PLUGIN_ADDED));
        installed.AddItem(entry.GetId());
    }
}

bool OnGetAddOns(int, wxWindow* panel, KData& record) {
    KData installed = ListOf(record, FO_ADD_ONS);
    KData available = ListOf(record, FO_AVAILABLE_ADD_ONS);
    Busy busy(panel);
    // The server is asked only when the list is empty; otherwise the entries from an earlier fetch
    // are used again. If the installed add-ons leave nothing over, the next click fetches anew.
    if (available.GetItemCount() == 0 && !FetchAddOnList(available)) {
        busy.Stop();
        Tell(GetResText(kTextNoList));
        return false;
    }
    RemoveInstalledAddOns(installed, available);
    busy.Stop();
    EditInPanel(panel, record, FORM_OPT_AVAILABLE_ADD_ONS, VResourceText(FORM_OPT_AVAILABLE_ADD_ONS, K_RES_SHORT_NAME));
    // The form edited a copy: what was installed there is in the table.
    ReloadInstalled(record, GetOptionsDocumentDb());
    // Repeated because the form may have installed some of the add-ons still listed as available.
    RemoveInstalledAddOns(installed, available);
    Rebuild(panel, FO_ADD_ONS);
    return true;
}

bool OnInstallAddOn(int, wxWindow* panel, KData& record) {
    KDb* documentDb = GetOptionsDocumentDb();
    ZYAddOnService* service = GetAddOnService();
    KData available = ListOf(record, FO_AVAILABLE_ADD_ONS);
    const int entryId = SelectedEntry(panel, available, FO_AVAILABLE_ADD_ONS);
    KData entry(record.GetDb(), entryId);
    // Ends quietly without a selection, since entry id 0 gives no valid record. The file name is
    // tested before it is used for the download.
    if (!documentDb || !service || !entry.IsValid() || !IsPlainAddOnName(entry.GetText(PLUGIN_FILE)))
        return true;
    Busy busy(panel);
    wxString localPath, failure;
    // A reported success still needs the file to be on disk. The service's own failure text is
    // preferred, with the general one used when it is empty.
    if (!service->DownloadAddOn(entry.GetText(PLUGIN_FILE), localPath, failure) || !wxFileName::FileExists(localPath)) {
        busy.Stop();
        Tell(failure.empty() ? GetResText(kTextDownloadFailed) : failure);
        Rebuild(panel, FO_AVAILABLE_ADD_ONS);
        return true;
    }
    ZYAddOnChange change;
    if (service->InstallAddOn(documentDb, localPath, entry.GetInt(PLUGIN_TABLE), change)) {
        // The removal takes out these records alone.
        entry.SetText(PLUGIN_ADDED, change.added);
        KData installed = ListOf(record, FO_ADD_ONS);
        // The same record moves from one list to the other, so it keeps its fields, PLUGIN_ADDED
        // included. Saving comes after the move, so that the new entry is part of what is written.
        available.DetachItemById(entryId);
        installed.AddItem(entryId);
        SaveInstalledAddOns(installed, documentDb);
        busy.Stop();
        Tell(wxString::Format(GetResText(kTextInstalled), entry.GetText(PLUGIN_NAME)));
    } else {
        busy.Stop();
        Tell(change.refusal.empty() ? GetResText(kTextInstallFailed) : change.refusal);
    }
    Rebuild(panel, FO_AVAILABLE_ADD_ONS);
    return true;
}

bool OnRemoveAddOn(int, wxWindow* panel, KData& record) {
    KData installed = ListOf(record, FO_ADD_ONS);
    const int entryId = SelectedEntry(panel, installed, FO_ADD_ONS);
    if (entryId == 0)
        return true;
    KDb* documentDb = GetOptionsDocumentDb();
    VASSERT(documentDb);
    const KData entry(record.GetDb(), entryId);
    ZYAddOnService* service = GetAddOnService();
    // Only an add-on of a plain file name in "Updates/" is ever taken out; a
    // failed removal says nothing and keeps the entry.
    if (!documentDb || !service || !IsPlainAddOnName(entry.GetText(PLUGIN_FILE)))
        return true;
    Busy busy(panel);
    const wxString path = ZYAddOnFolder() + entry.GetText(PLUGIN_FILE);
    if (service->UninstallAddOn(documentDb, path, entry.GetInt(PLUGIN_TABLE), entry.GetText(PLUGIN_ADDED))) {
        // The index can't be -1 here, as SelectedEntry found the id in this list. The entry goes
        // after the uninstall has succeeded, and the shorter list is then saved.
        installed.RemoveItem(IndexOf(installed, entryId));
        SaveInstalledAddOns(installed, documentDb);
        // The next Get Add-Ons asks the server again.
        ListOf(record, FO_AVAILABLE_ADD_ONS).ClearList(false);
    }
    Rebuild(panel, FO_ADD_ONS);
    return true;
}

}  // namespace

bool FetchAddOnList(KData& list) {
    KDb* documentDb = GetOptionsDocumentDb();
    ZYAddOnService* service = GetAddOnService();
    if (!documentDb || !documentDb->document || !service || !list.IsValid())
        return false;
    // Cleared before the service is asked, so a failed fetch leaves an empty list and OnGetAddOns
    // asks again next time. With no service or document the old entries stay.
    list.ClearList(false);
    wxArrayString names;
    wxArrayString files;
    std::vector<int> tableIds;
    if (!service->GetAddOnList(names, files, tableIds))
        return false;
    KDb* db = list.GetDb();
    // The three arrays are read in parallel up to the shortest: five names and files with four
    // table ids give at most four entries. Entries whose file name isn't plain are left out.
    for (size_t i = 0; i < names.size() && i < files.size() && i < tableIds.size(); ++i) {
        if (!IsPlainAddOnName(files[i]))
            continue;
        KData entry(db, db->NewRecord(TABLE_OPTIONS_PLUGINS));
        entry.SetText(PLUGIN_NAME, names[i]);
        entry.SetText(PLUGIN_FILE, files[i]);
        entry.SetInt(PLUGIN_TABLE, tableIds[i]);
        list.AddItem(entry.GetId());
    }
    return true;
}

// Add-ons are matched by name, because the two lists hold different records. With A and C
// installed and A, B and C available, B remains. The inner loop stops after a removal, which
// shifts the later positions, so one installed entry takes out at most one available entry.
void RemoveInstalledAddOns(KData& installed, KData& available) {
    for (int itemId : installed.GetItemIds()) {
        const wxString name = KData(installed.GetDb(), itemId).GetText(PLUGIN_NAME);
        for (int i = 0; i < available.GetItemCount(); ++i) {
            if (KData(available.GetDb(), available.GetItem(i)).GetText(PLUGIN_NAME) == name) {
                available.RemoveItem(i);
                break;
            }
        }
    }
}

void RegisterAddOnForms(KSchema& opts) {
    RegisterOptionForm(opts,
                       {FORM_OPT_ADD_ONS, BuildAddOnsForm, {{kGetAddOns, OnGetAddOns}, {kRemoveAddOn, OnRemoveAddOn}}});
    // The list field is bound to the same handler as the install button, so both act on the
    // selected entry.
    RegisterOptionForm(opts, {FORM_OPT_AVAILABLE_ADD_ONS,
                              BuildAvailableAddOnsForm,
                              {{kInstallAddOn, OnInstallAddOn}, {FO_AVAILABLE_ADD_ONS, OnInstallAddOn}}});
}
