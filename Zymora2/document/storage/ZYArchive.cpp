/*
 * Keeps snapshots of recipes as separate XML files, with an index of entries that refer to them by
 * name relative to the data folder. Taking a snapshot writes its file first, then adds the entry
 * to the database's Archive list and appends it to the index file. Deleting removes the file and
 * the list item, and the caller rewrites the index afterwards. Opening an entry loads its file
 * into a fresh record, which belongs to no list and has to be handed on or deleted. The index is
 * read into the same list, cleaned, repaired if broken and then pruned.
 */
#include "Zymora2/document/storage/ZYArchive.h"

#include <memory>
#include <vector>

#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/document/VDocumentView.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VErrorCollector.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kCommentCharacters = 80;
constexpr int kTextSnapshotUnreadable = 9063;
constexpr int kNameTries = 20;
constexpr unsigned kRandomNames = 50000;
constexpr int kDaysPerMonth = 30;
constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kMinutesPerDay = 1440;
const char* const kSnapshotRoot = "Recipe";
const char* const kSnapshotPrefix = "Ar-";
const char* const kSnapshotListName = "Recipes";
constexpr int kListGrowth = 16;
// A record of the sharing service's list: the local recipe it stands for.
constexpr int kCloudLinkedRecipe = 8711;

wxString IndexPath() { return VPaths::DataFolder() + kArchiveIndexFile; }

KData ArchiveList(KDb* db) { return KData(db, db->GetTableList(TABLE_ARCHIVE)); }

// A list of one recipe, as a snapshot file holds it; it owns nothing.
KData NewSnapshotList(KDb* db) {
    return KData(db, db->CreateTable(TABLE_RECIPE, TABLE_RECIPE, kSnapshotListName, false, kListGrowth));
}

// Turns wxDateTime's milliseconds into seconds. A record without a valid date counts as made now,
// so ArchivePrune sees an age of 0 days and keeps it.
int64_t DateSeconds(const KData& record, int fieldId) {
    wxDateTime date;
    record.GetDate(fieldId, date);
    return date.IsValid() ? date.GetValue().GetValue() / 1000 : VClock::NowSeconds();
}

// Only entries are kept: an index may name any table, and a stranger's
// record is no entry.
void DropStrangers(KData& archive) {
    // Goes from the end, so a removal does not shift the items still to be looked at.
    for (int i = archive.GetItemCount() - 1; i >= 0; --i)
        if (KData(archive.GetDb(), archive.GetItem(i)).GetTableId() != TABLE_ARCHIVE)
            archive.RemoveItem(i);
}

// Reads the index into the list; false, with the entries read whole kept,
// when the file breaks off or is broken.
bool ReadIndex(KData& archive, const wxString& path, bool& opened) {
    KStream stream;
    // Both failures return false, so the caller needs this flag to tell a file that did not open,
    // and may just be missing, from one that broke off.
    opened = stream.Open(path, KS_READ, KS_XML);
    if (!opened)
        return false;
    try {
        archive.ReadItemsXML(stream);
        return true;
    } catch (...) {
        VDebugLog("The archive index %s breaks off", path);
        return false;
    }
}

// Keeps the broken index aside and writes the entries read from it anew,
// telling the user once.
void RecoverBrokenIndex(KData& archive, const wxString& path) {
    wxString text = wxString::Format(VTranslate("The recipe archive's index \"%s\" could not be read whole: the %d "
                                                "entries before the damage are kept."),
                                     path, archive.GetItemCount());
    text << " ";
    wxString keptAs;
    // The rename has to succeed before the list is written, because the new index takes the same
    // path as the damaged file.
    if (!VSafeFiles::KeepAside(path, keptAs)) {
        text << wxString::Format(VTranslate("The damaged file could not be renamed (%s); it is left as it is."),
                                 VSafeFiles::LastFailure().reason);
    } else if (!ArchiveLoadSaveIndex(archive, true)) {
        text << wxString::Format(VTranslate("The damaged file is kept as \"%s\", but the index could not be "
                                            "written anew (%s)."),
                                 keptAs, VSafeFiles::LastFailure().reason);
    } else {
        text << wxString::Format(VTranslate("The damaged file is kept as \"%s\"."), keptAs);
    }
    VShowMessage(text, wxOK | wxICON_WARNING);
}

// Writes the snapshot file of one recipe.
bool WriteSnapshot(const KData& recipe, const wxString& path) {
    KData list = NewSnapshotList(recipe.GetDb());
    list.AddItem(recipe.GetId());
    // The root element is closed even when WriteXML fails; its result then tells
    // WriteThroughStream whether the content is good.
    const bool written = VSafeFiles::WriteThroughStream(path, KS_XML, [&list](KStream& stream) {
        stream.BeginElement(kSnapshotRoot);
        const bool fields = list.WriteXML(stream, false, false);
        stream.EndElement(kSnapshotRoot);
        return fields;
    });
    // The list is emptied before it is deleted, so the caller's recipe does not go with it.
    list.ClearList(true);
    list.Delete();
    return written;
}

// wxDateTime counts months from 0: 5 March, 14:07:09 with random 123 gives
// "Ar-2-5-14_7-9_123.zymx". There is no year in the name, so a name can come up again, and
// ArchiveMakeFileName has to check for existing files.
wxString SnapshotName(const wxDateTime& now, unsigned random) {
    return wxString::Format("%s%d-%d-%d_%d-%d_%u.zymx", kSnapshotPrefix, static_cast<int>(now.GetMonth()), now.GetDay(),
                            now.GetHour(), now.GetMinute(), now.GetSecond(), random);
}

}  // namespace

void ArchiveDefineTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_ARCHIVE, "Archive");
    schema->AddMemoRes(ARCHIVE_RECIPE_NAME);
    schema->AddDate(ARCHIVE_DATE, "Date", 0, KF_DATETIME);
    schema->AddTextRes(ARCHIVE_COMMENT, kCommentCharacters);
    schema->AddMemoRes(ARCHIVE_FOLDER);
    schema->AddMemoRes(ARCHIVE_FILE);
    // The 0 ends the array, as SetColumns is given no length.
    const int columns[] = {ARCHIVE_RECIPE_NAME, ARCHIVE_DATE, ARCHIVE_COMMENT, ARCHIVE_FOLDER, ARCHIVE_FILE, 0};
    schema->SetColumns(columns);
}

bool ArchiveLoadSaveIndex(KData& archive, bool save) {
    const wxString path = IndexPath();
    if (save) {
        return VSafeFiles::ReplaceThroughStream(
            path, KS_XML, [&archive](KStream& stream) { return archive.WriteItemsXML(stream, false); });
    }
    bool opened = false;
    const bool whole = ReadIndex(archive, path, opened);
    // Strangers go before the repair and the pruning, so a rewritten index does not contain them.
    DropStrangers(archive);
    // An index that is there but cannot be opened is kept too, never written over.
    if (!opened && !VSafeFiles::Inspect(path).exists)
        return false;
    // An existing file that could not be opened also arrives here, as ReadIndex returned false for
    // it. The load still counts as done and returns true.
    if (!whole)
        RecoverBrokenIndex(archive, path);
    ArchivePrune(archive);
    return true;
}

// The list passed in has to be the database's own Archive list, since ArchiveDeleteEntry looks
// each entry up there and refuses one it does not find.
void ArchivePrune(KData& archive) {
    const int months = VOptionInt(OPT_ARCHIVE_KEEP_MONTHS);
    if (months <= 0)
        return;
    const int64_t now = VClock::NowSeconds();
    bool deleted = false;
    for (int i = archive.GetItemCount() - 1; i >= 0; --i) {
        const KData entry(archive.GetDb(), archive.GetItem(i));
        // The divisions drop the remainder, so ages are whole days. With 6 months the limit is
        // 180: an entry of 180 days and 23 hours counts as 180 and stays, one of 181 days goes.
        const int64_t days = (now - DateSeconds(entry, ARCHIVE_DATE)) / kSecondsPerMinute / kMinutesPerDay;
        // The call stands before the "||", so it runs for each entry that is too old, even when an
        // earlier one has already set the flag.
        if (days > static_cast<int64_t>(kDaysPerMonth) * months)
            deleted = ArchiveDeleteEntry(archive.GetDb(), entry.GetId()) || deleted;
    }
    if (deleted && !ArchiveLoadSaveIndex(archive, true))
        VSafeFiles::ReportFailedSave(IndexPath());
}

bool ArchiveRecipe(const KData& recipe, const wxString& comment, const wxString& folderPath) {
    KDb* db = recipe.GetDb();
    KData archive = ArchiveList(db);
    if (!recipe.IsValid() || !archive.IsList()) {
        VASSERT(false);
        return false;
    }
    wxString fullPath;
    wxString relativeName;
    ArchiveMakeFileName(fullPath, relativeName);
    if (!WriteSnapshot(recipe, fullPath)) {
        VLibError(wxString::Format(VTranslate("The recipe \"%s\" could not be archived."), recipe.GetText(RECIPE_NAME)),
                  VSafeFiles::LastFailure().Text());
        return false;
    }
    KData entry(db, db->NewRecord(TABLE_ARCHIVE));
    entry.SetText(ARCHIVE_RECIPE_NAME, recipe.GetText(RECIPE_NAME));
    entry.SetText(ARCHIVE_COMMENT, comment);
    entry.SetText(ARCHIVE_FOLDER, folderPath);
    entry.SetText(ARCHIVE_FILE, relativeName);
    // The entry joins the list before the append, so that the full rewrite used when the append
    // fails includes it.
    archive.AddItem(entry.GetId());
    // An append that failed may have left a torn entry: the whole index replaces it.
    if (!entry.AppendToFile(IndexPath(), "Archive") && !ArchiveLoadSaveIndex(archive, true))
        VSafeFiles::ReportFailedSave(IndexPath());
    // A failed index write has been reported but does not change the result: the snapshot exists
    // and the entry is in the list.
    return true;
}

void ArchiveMakeFileName(wxString& fullPath, wxString& relativeName) {
    wxString folder = VPaths::DataFolder() + kArchiveFolder;
    wxString prefix = kArchiveFolder;
    // Folder and prefix change together, so that the data folder plus relativeName still leads to
    // the file.
    if (!VPaths::EnsureFolder(folder)) {
        folder = VPaths::DataFolder();
        prefix.clear();
    }
    wxString name;
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        // The random part runs from 0 to 49999; the clock is read again at each try.
        name = SnapshotName(VClock::Now(), VClock::Random() % kRandomNames);
        if (!VSafeFiles::Inspect(folder + name).exists)
            break;
    }
    // Never over an existing snapshot: the last name gets a number until it is free.
    const wxString stem = name.BeforeLast('.');
    // Runs only if the last name tried is taken too: "Ar-2-5-14_7-9_123.zymx" becomes
    // "Ar-2-5-14_7-9_123-2.zymx", then "-3", until one is free.
    for (int number = 2; VSafeFiles::Inspect(folder + name).exists; ++number)
        name = wxString::Format("%s-%d.zymx", stem, number);
    fullPath = folder + name;
    relativeName = prefix + name;
}

bool IsSnapshotName(const wxString& relativeName) {
    wxString name = relativeName;
    if (name.StartsWith(kArchiveFolder))
        name = name.Mid(wxString(kArchiveFolder).length());
    // The prefix and the ending take 8 characters together, so "Ar-.zymx" fails and at least one
    // character must stand between them. The folder is cut off just once:
    // "Archive/Archive/Ar-1.zymx" keeps a "/" and is refused.
    return name.StartsWith(kSnapshotPrefix) && name.EndsWith(".zymx") && name.length() > 8 && !name.Contains("/") &&
           !name.Contains("\\") && !name.Contains("..");
}

int LoadArchivedRecipe(const KData& entry) {
    const wxString name = entry.GetText(ARCHIVE_FILE);
    // The name comes from the index file, so it is checked before a path is built from it.
    if (entry.GetTableId() != TABLE_ARCHIVE || !IsSnapshotName(name))
        return 0;
    KDb* db = entry.GetDb();
    KData list = NewSnapshotList(db);
    int recipe = 0;
    if (list.LoadFile(VPaths::DataFolder() + name, kSnapshotRoot)) {
        // Only the first recipe is wanted; anything else the file held goes.
        const std::vector<int> items = list.GetItemIds();
        // The ids were copied first because the list is empty from here on. The records themselves
        // remain, so the chosen recipe outlives the temporary list and the others must be deleted
        // one by one.
        list.ClearList(true);
        for (int item : items) {
            KData record(db, item);
            if (recipe == 0 && record.GetTableId() == TABLE_RECIPE)
                recipe = item;
            else
                record.Delete();
        }
    }
    list.ClearList(true);
    list.Delete();
    return recipe;
}

bool ArchiveDeleteEntry(KDb* db, int entryId) {
    KData archive = ArchiveList(db);
    const KData entry(db, entryId);
    if (!archive.IsList() || archive.IndexOf(entryId) < 0 || entry.GetTableId() != TABLE_ARCHIVE)
        return false;
    const wxString name = entry.GetText(ARCHIVE_FILE);
    // A file that cannot be removed is logged and the entry goes all the same, so a stuck file
    // does not keep its entry in the list.
    if (IsSnapshotName(name) && !VSafeFiles::Remove(VPaths::DataFolder() + name))
        VDebugLog("Cannot remove the snapshot %s", name);
    archive.RemoveItemById(entryId);
    return true;
}

// Walks the folders depth first: from "/", the recipes in a folder "Ales" are archived with the
// path "/Ales/". Items that are neither lists nor recipes are passed over, and a recipe that fails
// does not stop the rest.
void ArchiveFolder(const KData& list, const wxString& folderPath) {
    const wxString comment = GetResText(ARCHIVE_COMMENT_FIRST_RUN);
    for (int itemId : list.GetItemIds()) {
        const KData item(list.GetDb(), itemId);
        if (item.IsList())
            ArchiveFolder(item, folderPath + item.TGetName() + "/");
        else if (item.GetTableId() == TABLE_RECIPE)
            ArchiveRecipe(item, comment, folderPath);
    }
}

void ArchiveFirstRun(KDb* db) {
    const KData archive = ArchiveList(db);
    const KData recipes(db, db->GetTableList(TABLE_RECIPE));
    if (VOptionInt(OPT_ARCHIVE_FIRST_RUN) != 0 || !archive.IsList() || archive.GetItemCount() != 0 || !recipes.IsList())
        return;
    // Set before the work starts, so a later call returns at once even if some recipes failed.
    VLib::GetOpts().SetInt(OPT_ARCHIVE_FIRST_RUN, 1);
    // One message for all the recipes that could not be archived, not one each.
    wxString failures;
    {
        // The inner block ends the collector before the summary is shown, so that message is not
        // collected as well.
        VErrorCollector errors;
        ArchiveFolder(recipes, "/");
        failures = errors.Text();
    }
    if (!failures.empty())
        VLibError(VTranslate("Some recipes could not be archived at this first start."), failures);
}

wxString GetFolderPath(VDocument* document, VDocumentView* view, const KData& list) {
    KDb* db = list.GetDb();
    wxString path = "/";
    KData top(db, db->GetTableList(TABLE_RECIPE));
    // The view is asked for anything only after the document confirms that it is still open; the
    // order of these tests matters.
    if (document && view && document->IsWindowOpen(view) && view->GetViewKind() == VVIEW_TABLE &&
        !view->GetLocation().empty()) {
        const KData shown(db, view->GetListId());
        if (shown.IsList()) {
            top = shown;
            path = view->GetLocation() + "://";
        }
    }
    if (list.GetId() == top.GetId())
        return path;
    // Comes after the test for the top, so a sharing-service list that the view itself shows gets
    // the view's location instead of this text.
    if (list.GetInt(K_LIST_TYPE) == TABLE_CLOUD)
        return GetResText(kArchiveCloudPathText);
    // The result is not needed: a list that is not found leaves the path of the top.
    FindFolderPath(top, list.GetId(), path, true);
    return path;
}

bool FindFolderPath(const KData& list, int targetId, wxString& path, bool atTop) {
    if (list.GetId() == targetId) {
        if (!atTop)
            path << list.TGetName() << "/";
        return true;
    }
    // Each level works on its own copy, and a failed search leaves it unchanged for the next
    // sibling. For B inside A, starting from "/": the top passes "/", A passes "/A/", B makes it
    // "/A/B/", and each caller copies that back.
    wxString candidate = path;
    if (!atTop)
        candidate << list.TGetName() << "/";
    for (int itemId : list.GetItemIds()) {
        const KData item(list.GetDb(), itemId);
        if (item.IsList() && FindFolderPath(item, targetId, candidate, false)) {
            path = candidate;
            return true;
        }
    }
    return false;
}

void CollectLinkedRecipes(const KData& cloudRecords, KData& out) {
    // Emptied before the records are read, so the two lists must not be the same one.
    out.Clear();
    for (int itemId : cloudRecords.GetItemIds()) {
        // The linked id is looked up in the database of the output list, not in that of the
        // sharing service's records. A record whose link leads to no recipe is skipped.
        const KData linked(out.GetDb(), KData(cloudRecords.GetDb(), itemId).GetInt(kCloudLinkedRecipe));
        if (linked.GetTableId() == TABLE_RECIPE)
            out.AddItem(linked.GetId());
    }
}

bool OpenArchivedRecipe(VDocument* document, const KCommand& command, int entryId) {
    KDb* db = command.m_db ? command.m_db : document->GetFirstDb();
    // The changes go into a copy, so the caller's command stays as it was.
    std::unique_ptr<KCommand> open = command.Clone();
    open->m_id = CMD_VIEW_CLOUD_RECIPE;
    open->m_extra_id = 0;
    open->m_record_id = LoadArchivedRecipe(KData(db, entryId));
    if (open->m_record_id == 0) {
        VShowMessage(GetResText(kTextSnapshotUnreadable), wxOK, "Message");
        return false;
    }
    if (document->ProcessCommand(open.get())) {
        // A router that returns true has taken over the copy, so it must not be freed here.
        // Otherwise the copy is freed on return, and the loaded recipe, which is in no list, is
        // deleted below.
        open.release();
        return true;
    }
    KData(db, open->m_record_id).Delete();
    return false;
}

// Ids that ArchiveDeleteEntry refuses are passed over without a message, and the index is written
// even if nothing was deleted.
void ArchiveDeleteEntries(KDb* db, const std::vector<int>& entryIds) {
    for (int entry : entryIds)
        ArchiveDeleteEntry(db, entry);
    KData archive = ArchiveList(db);
    if (!ArchiveLoadSaveIndex(archive, true))
        VSafeFiles::ReportFailedSave(IndexPath());
}
