// Reading the tables at start-up and writing them back: all of them, the
// changed ones at exit, the dirty ones on autosave and Save now.
#include "Zymora2/document/storage/ZYTableStore.h"

#include <cstdint>
#include <vector>

#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VErrorCollector.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/services/VYield.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/storage/ZYArchive.h"
#include "Zymora2/document/storage/ZYListColumnsFile.h"
#include "Zymora2/document/storage/ZYLoadProgress.h"
#include "Zymora2/document/storage/ZYSaveWorker.h"
#include "Zymora2/document/storage/ZYStartupFolders.h"
#include "Zymora2/document/storage/ZYTableStorage.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextTableUnreadable = 6559;
constexpr int kTextTableNotSaved = 6560;
const char* const kSplashImage = "Splash.png";
const char* const kDefaultRecipeFile = "DefRecipe.zyopt";
const char* const kDefaultRecipeRoot = "DefRecipe";

int Generations() { return VOptionInt(OPT_BACKUP_COUNT); }

bool AnyFileOf(const KListFiles& files, int generations) {
    for (int k = 0; k <= generations && k <= KData::kMaxGenerations; ++k)
        if (VSafeFiles::Inspect(files.Path(k)).exists)
            return true;
    return false;
}

// Tells the user that the table came from elsewhere than its own file, after
// keeping an unreadable file aside; while that fails, the file is not saved over.
void AnnounceFallback(KDb& db, const KData& list, const KListFiles& files, const KListLoadReport& found) {
    wxString text;
    if (found.currentUnreadable)
        text = wxString::Format(VTranslate("The file \"%s\" could not be read."), files.Path(0));
    else
        text = wxString::Format(VTranslate("The file \"%s\" is missing."), files.Path(0));
    text << " ";
    if (found.source == KListLoadReport::Source::Backup)
        text << wxString::Format(VTranslate("The table \"%s\" was read from backup %d (\"%s\") instead."),
                                 list.TGetName(), found.generation, found.path);
    else
        text << wxString::Format(VTranslate("The table \"%s\" was read from the copy shipped with the program."),
                                 list.TGetName());
    if (found.currentUnreadable) {
        wxString keptAs;
        text << " ";
        if (VSafeFiles::KeepAside(files.Path(0), keptAs)) {
            db.SetSaveRefused(list.GetId(), false);
            text << wxString::Format(VTranslate("The unreadable file is kept as \"%s\"."), keptAs);
        } else {
            text << wxString::Format(VTranslate("The unreadable file could not be renamed (%s), so the table will "
                                                "not be saved over it."),
                                     VSafeFiles::LastFailure().reason);
        }
    }
    VShowMessage(text, wxOK | wxICON_WARNING);
}

// Reads the list from its files; false, reported unless there was no file at
// all (a table new to this data folder), when nothing could be read.
bool ReadTableFile(KDb& db, KData& list, const wxString& folder, VProgress* progress) {
    const KListFiles files = TableFiles(list, folder);
    KListLoadReport found;
    if (!list.LoadListFileSafe(files, Generations(), progress, &found)) {
        if (found.currentUnreadable || AnyFileOf(files, Generations()))
            VLibError(GetResText(kTextTableUnreadable), list.TGetName() + ": " + files.Path(0));
        return false;
    }
    if (found.source != KListLoadReport::Source::Current && AnyFileOf(files, Generations()))
        AnnounceFallback(db, list, files, found);
    return true;
}

// The template of new recipes, written as the tables are (beside the file, then renamed over it) when it changed.
bool SaveDefaultRecipe(KDb& db, const wxString& folder, wxString& failure) {
    const KSchema* recipes = db.FindSchema(TABLE_RECIPE);
    if (!recipes || recipes->defaultRecord == 0)
        return true;
    KData record(&db, recipes->defaultRecord);
    const bool saved =
        VSafeFiles::ReplaceThroughStreamWhenChanged(folder + kDefaultRecipeFile, KS_XML, [&record](KStream& stream) {
            stream.BeginElement(kDefaultRecipeRoot);
            const bool written = record.WriteXML(stream, false, false);
            stream.EndElement(kDefaultRecipeRoot);
            return written;
        });
    if (!saved)
        failure = VSafeFiles::LastFailure().Text();
    return saved;
}

// The bytes of a saved table's own file; 0 for none.
int64_t TableFileBytes(const KData& list, const wxString& folder) {
    if (!list.IsList() || !IsSavedTable(list.GetInt(K_LIST_TYPE)))
        return 0;
    const wxULongLong size = wxFileName::GetSize(TableFiles(list, folder).Path(0));
    return size == wxInvalidSize ? 0 : static_cast<int64_t>(size.GetValue());
}

// A full disk fails every file: the user hears of them once, not once per file.
void ReportSaveAllFailures(const ZYSaveFailures& failures) {
    failures.Report(GetResText(kTextTableNotSaved),
                    VTranslate("These tables could not be saved. Their files are left as they were:"));
}

}  // namespace

ZYTableStore::ZYTableStore(KDb& db, std::function<bool()> busy)
    : db_(db),
      busy_(busy),
      saves_(db, std::move(busy), [this](int listId, const ZYChangeMark& mark) { writtenMarks_[listId] = mark; }) {}

ZYTableStore::~ZYTableStore() = default;

bool ZYTableStore::MaySave() const { return !g_startup_failed && tablesLoaded_; }

void ZYTableStore::LoadAllTables() {
    const wxString splash = VPaths::WithSeparator(VPaths::ResourcesFolder()) + kSplashImage;
    std::unique_ptr<VProgress> shown;
    if (wxFileName::FileExists(splash)) {
        VProgressPrompt prompt;
        prompt.splashImage = splash;
        shown = VStartProgress(prompt);
    }
    const wxString folder = VPaths::DataFolder();
    std::vector<int64_t> bytes;
    int64_t totalBytes = 0;
    for (int listId : db_.GetTableOrder()) {
        bytes.push_back(TableFileBytes(KData(&db_, listId), folder));
        totalBytes += bytes.back();
    }
    ZYLoadProgress progress(shown.get(), totalBytes);
    size_t index = 0;
    for (int listId : db_.GetTableOrder()) {
        progress.StartTable(TableNameOf(db_, listId), bytes[index++]);
        LoadTable(listId, shown ? &progress : nullptr);
        progress.EndTable();
    }
    shown.reset();
    VYieldForProgress();
    tablesLoaded_ = true;
}

void ZYTableStore::LoadTable(int listId, VProgress* progress) {
    const wxString folder = VPaths::DataFolder();
    KData list(&db_, listId);
    if (!wxFileName::DirExists(folder) || !list.IsList())
        return;
    // Reading changes no table but this one, whose mark is noted once it is read.
    const KPool::UncountedScope reading(db_);
    const int table = list.GetInt(K_LIST_TYPE);
    if (table == TABLE_ARCHIVE) {
        // Its own index, appended to as entries come; a missing one starts the archive empty.
        ArchiveLoadSaveIndex(list, false);
        return;
    }
    if (!IsSavedTable(table))
        return;
    if (table == TABLE_SEARCH_FORM || table == TABLE_CLOUD_SEARCH) {
        // A search form is one record, always there.
        list.ClearList(false);
        if (!ReadTableFile(db_, list, folder, progress) || list.GetItemCount() == 0) {
            if (db_.HasSchema(table))
                list.AddItem(db_.NewRecord(table));
            list.SetDirty(false);
        }
        NoteTableWritten(listId);
        return;
    }
    ReadTableFile(db_, list, folder, progress);
    StampFolderTableIds(list);
    if (table == TABLE_RECIPE)
        NoteRecipeFolderPaths(list, "/");
    NoteTableWritten(listId);
}

void ZYTableStore::NoteTableWritten(int listId) { writtenMarks_[listId] = ChangeMarkOf(db_); }

bool ZYTableStore::TableChangedSinceWritten(int listId) {
    const KData list(&db_, listId);
    const auto written = writtenMarks_.find(listId);
    if (IsListDirty(list) || written == writtenMarks_.end())
        return true;
    if (!VSafeFiles::Inspect(TableFiles(list, VPaths::DataFolder()).Path(0)).exists)
        return true;
    // Nothing counted since: no record of any table changed, and none is walked.
    if (db_.CountedChanges() == written->second.counted)
        return false;
    return list.ChangedSince(written->second.stamp);
}

wxArrayString ZYTableStore::FilesSaveAllWrites() {
    wxArrayString names;
    names.Add(kListColumnsFile);
    names.Add(kDefaultRecipeFile);
    for (int listId : db_.GetTableOrder()) {
        const KData list(&db_, listId);
        if (IsSavedTable(list.GetInt(K_LIST_TYPE)))
            names.Add(TableFiles(list, wxString()).Path(0));
    }
    return names;
}

bool ZYTableStore::SaveEverything(ZYSaveFailures& failures, bool changedOnly) {
    if (!MaySave())
        return false;
    // What is being written ends first: never two writers on one file.
    saves_.FinishSaves();
    const wxString folder = VPaths::DataFolder();
    if (!SaveListColumnsFile(db_, folder))
        failures.Add(kListColumnsFile, VSafeFiles::LastFailure().Text());
    wxString failure;
    if (!SaveDefaultRecipe(db_, folder, failure))
        failures.Add(kDefaultRecipeFile, failure);
    // A table the exit's stepped save could not write is told of once, and
    // not written again over the backups its failed write left as they were.
    const std::set<int> failedAtExit = saves_.TakeExitSaves(failures);
    for (int listId : db_.GetTableOrder()) {
        if (!IsSavedTable(KData(&db_, listId).GetInt(K_LIST_TYPE)) || failedAtExit.count(listId))
            continue;
        // Rewriting an unchanged table would only push its older backups out.
        if (changedOnly && !TableChangedSinceWritten(listId))
            continue;
        failure.clear();
        if (!saves_.SaveTable(listId, failure))
            failures.Add(TableNameOf(db_, listId), failure);
    }
    return true;
}

bool ZYTableStore::SaveAll() {
    ZYSaveFailures failures;
    if (!SaveEverything(failures))
        return false;
    ReportSaveAllFailures(failures);
    return failures.Empty();
}

void ZYTableStore::Shutdown() {
    // The window's close ran it already; with no record changed since, a second run would write the same again.
    if (shutDown_ && shutDownAt_ == KLatestStamp())
        return;
    ZYSaveFailures failures;
    if (!SaveEverything(failures, true))
        return;
    {
        VErrorCollector errors;
        if (!VLib::SaveOptions())
            failures.Add(VTranslate("Options"), errors.Text());
    }
    ReportSaveAllFailures(failures);
    shutDown_ = true;
    shutDownAt_ = KLatestStamp();
}

bool ZYTableStore::StartExitSaves() {
    if (!MaySave())
        return false;
    std::vector<int> changed;
    for (int listId : db_.GetTableOrder())
        if (IsSavedTable(KData(&db_, listId).GetInt(K_LIST_TYPE)) && TableChangedSinceWritten(listId))
            changed.push_back(listId);
    if (changed.empty())
        return false;
    const int batch = saves_.StartBatch(ZYSaveQueue::Request::Exit);
    for (int listId : changed)
        saves_.QueueTable(batch, listId);
    saves_.WaitUnlessInBackground();
    return true;
}

void ZYTableStore::Autosave() {
    if (VOptionInt(OPT_AUTOSAVE) == 0 || VOptionInt(OPT_AUTOSAVE_MINUTES) <= 0)
        return;
    if (!MaySave())
        return;
    // A prompt's event loop lets the timer fire in the middle of a command:
    // the step waits for the next tick, and the halves keep their turns.
    if (busy_()) {
        VDebugLog("Autosave: busy, the step waits for the next tick");
        return;
    }
    if (saves_.SavesPending()) {
        VDebugLog("Autosave: tables are being written, the step waits for the next tick");
        return;
    }
    const bool recipes = !autosaveOthersNext_;
    autosaveOthersNext_ = !autosaveOthersNext_;
    AutosaveTables(recipes);
}

void ZYTableStore::AutosaveTables(bool recipes) {
    VDebugLog(recipes ? "Autosaving recipes" : "Autosaving Non-recipes");
    const int batch = saves_.StartBatch(ZYSaveQueue::Request::Autosave);
    for (int listId : db_.GetTableOrder()) {
        const KData list(&db_, listId);
        const int table = list.GetInt(K_LIST_TYPE);
        if (!IsSavedTable(table) || (table == TABLE_RECIPE) != recipes)
            continue;
        const bool dirty = IsListDirty(list);
        if (recipes)
            VDebugLog("Autosave: Recipe table: dirty=%d", dirty ? 1 : 0);
        else
            VDebugLog("Autosave: Other tables: table=%d dirty=%d", table, dirty ? 1 : 0);
        if (!dirty)
            continue;
        VDebugLog("Autosaving: Saving table=%d", table);
        saves_.QueueTable(batch, listId);
    }
    saves_.WaitUnlessInBackground();
    saves_.ReportFinishedSaves(true);
}

bool ZYTableStore::HasUnsavedChanges() {
    if (!MaySave())
        return false;
    for (int listId : db_.GetTableOrder()) {
        const KData list(&db_, listId);
        if (IsSavedTable(list.GetInt(K_LIST_TYPE)) && IsListDirty(list))
            return true;
    }
    return false;
}

bool ZYTableStore::SaveNow() {
    if (!MaySave())
        return false;
    const int batch = saves_.StartBatch(ZYSaveQueue::Request::SaveNow);
    for (int listId : db_.GetTableOrder()) {
        const KData list(&db_, listId);
        if (IsSavedTable(list.GetInt(K_LIST_TYPE)) && IsListDirty(list))
            saves_.QueueTable(batch, listId);
    }
    saves_.WaitUnlessInBackground();
    const bool failed = saves_.BatchFailed(batch);
    saves_.ReportFinishedSaves(false);
    return !failed;
}
