// Reading the tables at start-up and writing them back at exit.
#include "Zymora2/document/ZYTableStorage.h"

#include <cstdint>
#include <vector>

#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VErrorCollector.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/services/VYield.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYArchive.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/ZYListColumnsFile.h"
#include "Zymora2/document/ZYLoadProgress.h"
#include "Zymora2/document/ZYRecipeSearch.h"
#include "Zymora2/document/ZYSaveWorker.h"
#include "Zymora2/document/ZYTables.h"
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

void ZYSaveFailures::Add(const wxString& name, const wxString& reasons) {
    list_ << "\n\n" << name << "\n" << reasons;
    ++count_;
}

void ZYSaveFailures::Report(const wxString& heading) const {
    if (!Empty())
        VLibError(heading + list_);
}

void ZYSaveFailures::Report(const wxString& oneHeading, const wxString& manyHeading) const {
    Report(count_ == 1 ? oneHeading : manyHeading);
}

KListFiles TableFiles(const KData& list, const wxString& dataFolder) {
    const KSchema* items = list.GetDb()->FindSchema(list.GetInt(K_LIST_TYPE));
    const wxString base = items ? items->GetName() : list.TGetName();
    return KListFiles{dataFolder, dataFolder, base, kTableFileExtension};
}

bool IsSavedTable(int tableType) { return tableType != TABLE_ARCHIVE && !IsRunTimeTable(tableType); }

bool IsListDirty(const KData& list) { return list.IsList() && list.GetInt(K_LIST_DIRTY) != 0; }

void StampFolderTableIds(KData& list) {
    const int table = list.GetInt(K_LIST_TYPE);
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        KData item(list.GetDb(), list.GetItem(i));
        if (item.IsList()) {
            item.SetInt(K_LIST_TYPE, table);
            StampFolderTableIds(item);
        } else if (table == TABLE_RECIPE && item.GetTableId() != TABLE_RECIPE) {
            list.RemoveItem(i);
        }
    }
}

void ZYDocument::LoadAllTables() {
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
    for (int listId : m_db.GetTableOrder()) {
        bytes.push_back(TableFileBytes(KData(&m_db, listId), folder));
        totalBytes += bytes.back();
    }
    ZYLoadProgress progress(shown.get(), totalBytes);
    size_t index = 0;
    for (int listId : m_db.GetTableOrder()) {
        progress.StartTable(TableName(listId), bytes[index++]);
        LoadTable(listId, shown ? &progress : nullptr);
        progress.EndTable();
    }
    shown.reset();
    VYieldForProgress();
    tablesLoaded_ = true;
}

void ZYDocument::LoadTable(int listId, VProgress* progress) {
    const wxString folder = VPaths::DataFolder();
    KData list(&m_db, listId);
    if (!wxFileName::DirExists(folder) || !list.IsList())
        return;
    // Reading changes no table but this one, whose mark is noted once it is read.
    const KPool::UncountedScope reading(m_db);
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
        if (!ReadTableFile(m_db, list, folder, progress) || list.GetItemCount() == 0) {
            if (m_db.HasSchema(table))
                list.AddItem(m_db.NewRecord(table));
            list.SetDirty(false);
        }
        NoteTableWritten(listId);
        return;
    }
    ReadTableFile(m_db, list, folder, progress);
    StampFolderTableIds(list);
    if (table == TABLE_RECIPE)
        NoteRecipeFolderPaths(list, "/");
    NoteTableWritten(listId);
}

void ZYDocument::NoteTableWritten(int listId) { writtenMarks_[listId] = ChangeMarkNow(); }

ZYChangeMark ZYDocument::ChangeMarkNow() const { return {KLatestStamp(), m_db.CountedChanges()}; }

bool ZYDocument::TableChangedSinceWritten(int listId) {
    const KData list(&m_db, listId);
    const auto written = writtenMarks_.find(listId);
    if (IsListDirty(list) || written == writtenMarks_.end())
        return true;
    if (!VSafeFiles::Inspect(TableFiles(list, VPaths::DataFolder()).Path(0)).exists)
        return true;
    // Nothing counted since: no record of any table changed, and none is walked.
    if (m_db.CountedChanges() == written->second.counted)
        return false;
    return list.ChangedSince(written->second.stamp);
}

bool ZYDocument::SaveTable(int listId, wxString& failure) {
    const int batchId = StartSaveBatch(SaveRequest::Waited);
    QueueTableSave(batchId, listId);
    MakeSaveBytes(true);
    saveWorker_->WaitUntilWritten();
    CollectSaves();
    const SaveBatch batch = std::move(saveBatches_[batchId]);
    saveBatches_.erase(batchId);
    if (batch.failures.empty())
        return true;
    failure = batch.failures.front().second;
    return false;
}

wxArrayString ZYDocument::FilesSaveAllWrites() {
    wxArrayString names;
    names.Add(kListColumnsFile);
    names.Add(kDefaultRecipeFile);
    for (int listId : m_db.GetTableOrder()) {
        const KData list(&m_db, listId);
        if (IsSavedTable(list.GetInt(K_LIST_TYPE)))
            names.Add(TableFiles(list, wxString()).Path(0));
    }
    return names;
}

wxString ZYDocument::TableName(int listId) { return KData(&m_db, listId).TGetName(); }

bool ZYDocument::SaveEverything(ZYSaveFailures& failures, bool changedOnly) {
    if (g_startup_failed || !tablesLoaded_)
        return false;
    // What is being written ends first: never two writers on one file.
    FinishSaves();
    const wxString folder = VPaths::DataFolder();
    if (!SaveListColumnsFile(m_db, folder))
        failures.Add(kListColumnsFile, VSafeFiles::LastFailure().Text());
    wxString failure;
    if (!SaveDefaultRecipe(m_db, folder, failure))
        failures.Add(kDefaultRecipeFile, failure);
    // A table the exit's stepped save could not write is told of once, and
    // not written again over the backups its failed write left as they were.
    const std::set<int> failedAtExit = TakeExitSaves(failures);
    for (int listId : m_db.GetTableOrder()) {
        if (!IsSavedTable(KData(&m_db, listId).GetInt(K_LIST_TYPE)) || failedAtExit.count(listId))
            continue;
        // Rewriting an unchanged table would only push its older backups out.
        if (changedOnly && !TableChangedSinceWritten(listId))
            continue;
        failure.clear();
        if (!SaveTable(listId, failure))
            failures.Add(TableName(listId), failure);
    }
    return true;
}

bool ZYDocument::SaveAll() {
    ZYSaveFailures failures;
    if (!SaveEverything(failures))
        return false;
    ReportSaveAllFailures(failures);
    return failures.Empty();
}

void ZYDocument::Shutdown() {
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
