// Installing and removing an add-on file's records.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KMatchIndex.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/text/VServerText.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/addons/ZYAddOns.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYServerValues.h"

namespace {

constexpr int kAddOnGrowth = 16;
constexpr int kFolderGrowth = 16;
// Deeper than any folder tree of a table.
constexpr int kMaxFolderDepth = 32;
constexpr int kTextTooManyRecords = 9767;
constexpr int kTextOutOfRange = 9361;

// One record of the add-on and the titles of the folders that hold it.
struct Place {
    std::vector<wxString> folders;
    int recordId;
};

// Only a plain-named file right inside "Updates/" is an add-on.
bool IsAddOnFile(const wxString& path) {
    const wxFileName file(path);
    return IsPlainAddOnName(file.GetFullName()) &&
           wxFileName::DirName(file.GetPath()).SameAs(wxFileName::DirName(ZYAddOnFolder()));
}

// The add-on's records in file order. False when an item of another table,
// or a folder of another, is met at any depth; stops past the most records.
bool CollectPlaces(const KData& list, int tableId, std::vector<wxString>& folders, std::vector<Place>& places) {
    if (folders.size() > kMaxFolderDepth)
        return false;
    for (int id : list.GetItemIds()) {
        const KData item(list.GetDb(), id);
        if (item.IsList()) {
            if (item.GetInt(K_LIST_TYPE) != tableId)
                return false;
            wxString title;
            item.GetTitle(title);
            folders.push_back(title);
            const bool sound = CollectPlaces(item, tableId, folders, places);
            folders.pop_back();
            if (!sound)
                return false;
            continue;
        }
        if (item.GetTableId() != tableId)
            return false;
        places.push_back(Place{folders, id});
        if (places.size() > static_cast<size_t>(kMaxAddOnRecords))
            return true;
    }
    return true;
}

// The table's folder along the titles; made when missing and `make` says so.
KData FolderAlong(KData list, const std::vector<wxString>& folders, int tableId, bool make) {
    KDb* db = list.GetDb();
    for (const wxString& title : folders) {
        KData child(db, list.FindChildListByTitle(title));
        if (!child.IsValid()) {
            if (!make)
                return KData();
            child.Attach(db, db->CreateTable(tableId, tableId, title, true, kFolderGrowth));
            if (!child.IsValid())
                return KData();
            list.AddItem(child.GetId());
        }
        list = child;
    }
    return list;
}

// The loaded add-on, deleted with its records on every path.
class LoadedAddOn {
public:
    LoadedAddOn(KDb* db, int tableId) : list_(db, db->CreateTable(tableId, tableId, "Add-on", true, kAddOnGrowth)) {}
    ~LoadedAddOn() {
        if (list_.IsValid())
            list_.Delete();
    }
    LoadedAddOn(const LoadedAddOn&) = delete;
    LoadedAddOn& operator=(const LoadedAddOn&) = delete;
    KData& List() { return list_; }

private:
    KData list_;
};

// The table's list of the add-on, when it may take one.
KData TargetTable(KDb* db, int tableId) {
    if (!db || ZYIsInternalTable(tableId))
        return KData();
    KData table(db, db->GetTableList(tableId));
    return table.IsList() ? table : KData();
}

// Loads the file and reads its records' places; false for a file that may not
// be taken, with the reason for the user when there is one.
bool ReadAddOn(LoadedAddOn& addOn, const wxString& path, int tableId, std::vector<Place>& places, wxString& refusal) {
    if (!addOn.List().IsValid() || !addOn.List().LoadListFile(path))
        return false;
    std::vector<wxString> folders;
    if (!CollectPlaces(addOn.List(), tableId, folders, places))
        return false;
    if (places.size() > static_cast<size_t>(kMaxAddOnRecords)) {
        refusal = wxString::Format(GetResText(kTextTooManyRecords), kMaxAddOnRecords);
        return false;
    }
    // Numbers are held to what a user could have typed, as a server's are.
    for (const Place& place : places) {
        const KData record(addOn.List().GetDb(), place.recordId);
        if (!HasSoundNumbers(record)) {
            wxString title;
            record.GetTitle(title);
            refusal = wxString::Format(GetResText(kTextOutOfRange), VServerLine(title));
            return false;
        }
    }
    return true;
}

// An index per list of the table, made when first asked for.
class Indexes {
public:
    explicit Indexes(int tableId) : tableId_(tableId) {}
    KMatchIndex& Of(const KData& list) {
        std::unique_ptr<KMatchIndex>& index = indexes_[list.GetId()];
        if (!index)
            index = std::make_unique<KMatchIndex>(list, tableId_);
        return *index;
    }

private:
    int tableId_;
    std::map<int, std::unique_ptr<KMatchIndex>> indexes_;
};

}  // namespace

wxString ZYAddOnFolder() { return KOpts::GetDataFolder() + "Updates/"; }

bool InstallAddOn(KDb* db, const wxString& path, int tableId, ZYAddOnChange& change) {
    change.added.clear();
    KData table = TargetTable(db, tableId);
    if (!table.IsValid() || !IsAddOnFile(path))
        return false;
    LoadedAddOn addOn(db, tableId);
    std::vector<Place> places;
    if (!ReadAddOn(addOn, path, tableId, places, change.refusal))
        return false;
    Indexes indexes(tableId);
    for (size_t k = 0; k < places.size(); ++k) {
        KData target = FolderAlong(table, places[k].folders, tableId, true);
        if (!target.IsValid())
            continue;
        KMatchIndex& index = indexes.Of(target);
        const KData record(db, places[k].recordId);
        if (index.FindBestMatch(record) != 0)
            continue;
        if (const int copy = record.Duplicate()) {
            target.AddItem(copy);
            index.Add(copy);
            change.added += wxString::Format("%zu\n", k);
        }
    }
    table.SetDirty(true);
    return true;
}

bool UninstallAddOn(KDb* db, const wxString& path, int tableId, const wxString& added) {
    KData table = TargetTable(db, tableId);
    if (!table.IsValid() || !IsAddOnFile(path))
        return false;
    LoadedAddOn addOn(db, tableId);
    std::vector<Place> places;
    wxString refusal;
    if (!ReadAddOn(addOn, path, tableId, places, refusal))
        return false;
    Indexes indexes(tableId);
    std::set<std::vector<wxString>> emptied;
    wxStringTokenizer lines(added, "\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        unsigned long k = 0;
        if (!lines.GetNextToken().ToULong(&k) || k >= places.size())
            continue;
        KData folder = FolderAlong(table, places[k].folders, tableId, false);
        if (!folder.IsValid())
            continue;
        const KData record(db, places[k].recordId);
        const KData match(db, indexes.Of(folder).FindBestMatch(record));
        // Changed since: the user's now.
        if (!match.IsValid() || !match.IsEqual(record))
            continue;
        if (folder.RemoveItemById(match.GetId()) && !places[k].folders.empty())
            emptied.insert(places[k].folders);
    }
    // Folders the removal left empty go, the deepest first.
    for (auto it = emptied.rbegin(); it != emptied.rend(); ++it) {
        for (std::vector<wxString> path = *it; !path.empty(); path.pop_back()) {
            KData folder = FolderAlong(table, path, tableId, false);
            if (!folder.IsValid() || folder.GetItemCount() != 0)
                break;
            std::vector<wxString> parentPath(path.begin(), path.end() - 1);
            FolderAlong(table, parentPath, tableId, false).RemoveItemById(folder.GetId());
        }
    }
    table.SetDirty(true);
    return true;
}
