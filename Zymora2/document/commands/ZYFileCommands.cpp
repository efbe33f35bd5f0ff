// The document's file commands: opening a file as a new folder list, exporting
// lists in the three file formats, and the comma-separated list report.
#include "Zymora2/document/commands/ZYFileCommands.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/document/VDocumentView.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/xml/KImportReport.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/exchange/ZYBeerXmlRead.h"
#include "Zymora2/document/exchange/ZYBeerXmlWrite.h"
#include "Zymora2/document/exchange/ZYImporter.h"
#include "Zymora2/document/storage/ZYArchive.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/recipe/ZYRecipeRecalc.h"

namespace {

// Every recipe of the list and of its folders.
void RecalcRecipesOf(const KData& list) {
    // Items that are neither lists nor of the recipe table are passed over, so a mixed list does
    // no harm to the recursion.
    for (int i = 0; i < list.GetItemCount(); ++i) {
        KData item(list.GetDb(), list.GetItem(i));
        if (item.IsList())
            RecalcRecipesOf(item);
        else if (item.GetTableId() == TABLE_RECIPE)
            RecalcRecipe(item);
    }
}

enum FileText : int {
    TEXT_OPEN_TYPES = 6729,
    TEXT_OPENING = 8182,
    TEXT_CANNOT_OPEN = 8183,
    TEXT_CANNOT_READ = 8184,
    TEXT_SAVING = 8188,
    TEXT_EXPORT_TYPES = 8499,
    TEXT_LEGACY_WRITE_FAILED = 8668,
    TEXT_EXPORT_TITLE = 8692,
    TEXT_REPORT_TYPES = 8837,
    TEXT_NOTHING_TO_EXPORT = 7627,
};

// The list a file is opened into, and the scratch list of a sharing-service export.
constexpr int kFolderTid = 100;
constexpr int kFolderItemTable = 7362;
constexpr int kCloudScratchTid = 123;

// Indexed by ExportFileType, so the order must stay that of the enum: type 2 picks ".xml".
const char* const kExtensions[] = {".zymx", ".zym", ".xml"};

// Empty until a folder is stored in this run; callers get a reference, so assigning to it changes
// what the next dialog starts with.
wxString& LastFileFolderOfRun() {
    static wxString folder;
    return folder;
}

wxString& LastExportFolderOfRun() {
    static wxString folder;
    return folder;
}

wxString Normalized(const wxString& folder) {
    wxFileName name = wxFileName::DirName(folder);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    // The trailing separator makes the prefix test in InDataFolder compare whole folder names: a
    // data folder "/home/u/Zym/" does not match "/home/u/Zymora/", but it does match itself and
    // everything below it.
    return name.GetPath(wxPATH_GET_SEPARATOR);
}

bool InDataFolder(const wxString& folder) { return Normalized(folder).StartsWith(Normalized(VPaths::DataFolder())); }

wxString DocumentsFolder() {
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    return wxFileName::DirExists(documents) ? documents : wxGetHomeDir();
}

wxString Text(int id) { return VResourceText(id, K_RES_VALUE); }

void ShowTextMessage(int id, const wxString& detail = wxString()) {
    VShowMessage(detail.empty() ? Text(id) : Text(id) + "\n\n" + detail);
}

wxString LowerExtension(const wxString& path) { return wxFileName(path).GetExt().Lower(); }

std::unique_ptr<VProgress> StartFileProgress(const char* title, int textId) {
    VProgressPrompt prompt;
    prompt.title = title;
    prompt.message = Text(textId);
    return VStartProgress(prompt);
}

// The folder a chooser showed: the one it ended in, else the chosen file's.
wxString FolderShown(const VFilePrompt& prompt) {
    // A path in the prompt decides; the prompt's own folder is used only when there is no path.
    if (!prompt.path.empty())
        return wxFileName(prompt.path).GetPath();
    return prompt.folder;
}

// One opener serves every ZYFileCommands object. It is empty until SetTableViewOpener is called,
// so it must be tested before it is called.
ZYFileCommands::TableViewOpener& Opener() {
    static ZYFileCommands::TableViewOpener opener;
    return opener;
}

void DeleteList(KDb& db, int listId) {
    KData list(&db, listId);
    list.Delete();
}

}  // namespace

// --- the dialogs' folder -----------------------------------------------------------

wxString FileDialogStartFolder() {
    wxString& folder = LastFileFolderOfRun();
    // The result is written through the reference, so the option and the disk are consulted only
    // while this run has no folder yet, or again after ResetLastFileFolder.
    if (folder.empty()) {
        folder = VOptionText(OPT_LAST_FILE_FOLDER);
        if (folder.empty() || !wxFileName::DirExists(folder))
            folder = VPaths::DataFolder();
    }
    return folder;
}

void RememberFileFolder(const wxString& folder) {
    // A dialog that reports no folder must not wipe the one remembered before.
    if (folder.empty())
        return;
    LastFileFolderOfRun() = folder;
    // Without an options store the folder still holds for this run, but not for the next.
    if (KOpts* store = VLib::GetOptionsStore())
        store->GetOptions().SetText(OPT_LAST_FILE_FOLDER, folder);
}

wxString ExportDialogStartFolder() {
    // A copy, unlike in FileDialogStartFolder: falling back to the documents folder is not
    // remembered, and the choice is made afresh for each dialog.
    wxString folder = LastExportFolderOfRun();
    if (folder.empty())
        folder = VOptionText(OPT_LAST_EXPORT_FOLDER);
    // Applied to the run's folder and the option alike, so a folder deleted since the last export
    // is replaced too.
    if (folder.empty() || !wxFileName::DirExists(folder) || InDataFolder(folder))
        folder = DocumentsFolder();
    return folder;
}

void RememberExportFolder(const wxString& folder) {
    // A visit to the data folder leaves the earlier export folder in place, in this run and in the
    // option.
    if (folder.empty() || InDataFolder(folder))
        return;
    LastExportFolderOfRun() = folder;
    if (KOpts* store = VLib::GetOptionsStore())
        store->GetOptions().SetText(OPT_LAST_EXPORT_FOLDER, folder);
}

void ResetLastFileFolder() {
    LastFileFolderOfRun().clear();
    LastExportFolderOfRun().clear();
}

wxString ExportFileName(const KData& exported, const KData& shownIn) {
    wxString name;
    // Only a list of exactly one item is named after that item; with none or several the name
    // comes from the list the export was chosen in.
    if (exported.IsList() && exported.GetItemCount() == 1) {
        const KData only(exported.GetDb(), exported.GetItem(0));
        if (only.IsList())
            name = only.TGetName();
        else
            only.GetTitle(name);
    } else if (shownIn.IsList()) {
        name = shownIn.TGetName();
    }
    // The slashes are added to the platform's forbidden characters because a title such as "Ale
    // 1/2" would otherwise name a folder; it becomes "Ale 1-2".
    for (const wxUniChar forbidden : wxFileName::GetForbiddenChars() + "/\\")
        name.Replace(wxString(forbidden), "-");
    return name.Strip(wxString::both);
}

wxString WithExportExtension(const wxString& path, int type) {
    // The type comes from the dialog's index and is used as an index into kExtensions, so a value
    // outside the enum leaves the path unchanged.
    if (type < EXPORT_NATIVE || type > EXPORT_BEERXML)
        return path;
    const wxString extension = kExtensions[type];
    // With type 2, "/tmp/stout" becomes "/tmp/stout.xml", while "/tmp/stout.XML" stays as it is
    // because its last four characters are compared in lower case.
    if (path.length() < 5 || path.Contains(extension) || path.Right(4).Lower() == extension)
        return path;
    return path + extension;
}

// --- opening -----------------------------------------------------------------------

void ZYFileCommands::SetTableViewOpener(TableViewOpener opener) { Opener() = std::move(opener); }

void ZYFileCommands::OpenFileDialog(KCommand& command) {
    VFilePrompt prompt;
    prompt.parent = command.m_top_window;
    prompt.title = VResourceText(CMD_OPEN_FILE, K_RES_MENU_NAME);
    prompt.folder = FileDialogStartFolder();
    prompt.types = Text(TEXT_OPEN_TYPES);
    const bool chosen = VChooseFile(prompt);
    // Done before the early return, so the folder is kept even when no file was chosen.
    RememberFileFolder(FolderShown(prompt));
    if (!chosen || prompt.path.empty())
        return;
    command.m_first_text = prompt.path;
    OpenFile(command, prompt.path, true);
}

// Both paths are made absolute and rid of dots before they are compared, so "./ale.zymx" finds the
// view of "/home/u/ale.zymx" when the working folder is "/home/u". Views whose window is closed,
// or that have no location, are not considered.
VDocumentView* ZYFileCommands::FindFileView(const wxString& path) const {
    wxFileName wanted(path);
    wanted.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    for (VDocumentView* view : views_.GetViews()) {
        if (!views_.IsWindowOpen(view) || view->GetLocation().empty())
            continue;
        wxFileName shown(view->GetLocation());
        shown.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
        if (shown == wanted)
            return view;
    }
    return nullptr;
}

bool ZYFileCommands::OpenFile(KCommand& command, const wxString& path, bool showProgress) {
    // A file already open is shown where it is: two views of one file would
    // each save over what the other saved.
    if (VDocumentView* open = FindFileView(path))
        return views_.ActivateWindow(open);
    const wxString extension = LowerExtension(path);
    // Tested before the list is created, so a refusal here leaves nothing to clean up.
    if (extension != "zym" && extension != "xml" && extension != "zymx") {
        VLibError("This is not a recognized Zymora file format");
        return false;
    }
    KDb& db = db_;
    // From here on the new list exists in the database, and every failure has to reach the
    // DeleteList below instead of returning early.
    const int listId = db.CreateTable(kFolderTid, kFolderItemTable, "Folder", true, 16);
    KData list(&db, listId);
    std::unique_ptr<VProgress> progress = showProgress ? StartFileProgress("Opening", TEXT_OPENING) : nullptr;

    bool read = false;
    if (extension == "zym") {
        KStream stream;
        if (!stream.Open(path, KS_READ, KS_RAW)) {
            ShowTextMessage(TEXT_CANNOT_OPEN);
        } else {
            // After release() this function no longer frees the progress object. When the file
            // could not be opened, the unique_ptr still owns it and frees it on return.
            stream.SetProgress(progress.release(), true);
            // The importer tells the user itself why a file was refused.
            ZYImporter importer;
            read = importer.ImportLegacyFile(list, stream);
            // The list takes the file's name without folder or extension: "/tmp/ale.zym" gives
            // "ale".
            if (read)
                list.SetText(K_LIST_NAME, wxFileName(path).GetName());
        }
    } else if (extension == "xml") {
        // The report serves both outcomes: after a failure its text is the detail of the error,
        // after a success any remarks are shown and the list opens all the same.
        KImportReport report;
        read = ImportBeerXml(list, path, std::move(progress), report);
        if (!read)
            ShowTextMessage(TEXT_CANNOT_READ, report.GetText());
        else if (!report.IsEmpty())
            VShowMessage(report.GetText());
    } else {
        read = list.LoadListFile(path, progress.release(), true);
        // The list type is known only once the file is loaded, so an internal table is turned away
        // afterwards and shares the message and the deletion of an unreadable file.
        if (read && ZYIsInternalTable(list.GetInt(K_LIST_TYPE)))
            read = false;
        if (!read)
            ShowTextMessage(TEXT_CANNOT_READ);
    }
    if (!read) {
        DeleteList(db, listId);
        return false;
    }

    // What was read decides the table, not the extension.
    const int table = list.GetInt(K_LIST_TYPE);
    if (table == TABLE_RECIPE) {
        StampFolderTableIds(list);
        // Showing a recipe figures it; figured now, a file only looked at
        // stays as its view took it, and closing it asks nothing.
        RecalcRecipesOf(list);
    }
    // Both fields are set before the opener runs, as it receives nothing but the command. The
    // command's own id is overwritten by the table id, so it cannot be read from the command after
    // this call.
    command.m_view_list_id = listId;
    command.m_id = table;
    if (Opener())
        Opener()(command);
    return true;
}

// --- exporting ---------------------------------------------------------------------

void ZYFileCommands::ExportSelection(KCommand& command) {
    if (command.m_working_list_id == 0 || !command.m_db)
        return;
    KDb& db = *command.m_db;
    // Only the selection command takes the selected records; any other id exports the whole
    // working list.
    const int listId = command.m_id == CMD_EXPORT_SELECTION ? command.m_selection_list_id : command.m_working_list_id;
    if (listId == 0)
        return;
    KData list(&db, listId);
    if (!command.m_shared_list) {
        ExportDialog(command, list);
        return;
    }
    // Records of the sharing service stand for local recipes: those are written.
    KData recipes(&db, db.CreateTable(kCloudScratchTid, TABLE_RECIPE, "Recipes", false, 16));
    CollectLinkedRecipes(list, recipes);
    ExportDialog(command, recipes);
    // ExportDialog returns only after the file is written or the export given up, so the scratch
    // list is no longer needed here.
    recipes.Delete();
}

void ZYFileCommands::ExportDialog(KCommand& command, KData& list) {
    VFilePrompt prompt;
    prompt.parent = command.m_top_window;
    prompt.title = Text(TEXT_EXPORT_TITLE);
    prompt.folder = ExportDialogStartFolder();
    // A single exported record gives its own name; otherwise the working list's name is offered,
    // even when only a part of it is exported.
    prompt.name = ExportFileName(list, KData(list.GetDb(), command.m_working_list_id));
    prompt.types = Text(TEXT_EXPORT_TYPES);
    prompt.save = true;
    prompt.confirmOverwrite = true;
    const bool chosen = VChooseFile(prompt);
    RememberExportFolder(FolderShown(prompt));
    if (!chosen || prompt.path.empty())
        return;
    WriteFile(list, WithExportExtension(prompt.path, prompt.typeIndex));
}

bool ZYFileCommands::WriteFile(KData& list, const wxString& path) {
    // The extension alone picks the format; the dialog's type counts only through what
    // WithExportExtension appended. "ale.zym" chosen with type 2 arrives as "ale.zym.xml" and is
    // written as BeerXML.
    const wxString extension = LowerExtension(path);
    if (extension != "zym" && extension != "xml" && extension != "zymx") {
        VShowMessage("Writing files of this type not yet completed");
        return false;
    }
    // Checked before anything is written: an empty export must not replace a file.
    if (!list.IsList() || list.GetItemCount() == 0) {
        VLibError(Text(TEXT_NOTHING_TO_EXPORT));
        return false;
    }
    if (extension == "xml")
        return beerXml_.ExportFile(list, path, StartFileProgress("Saving", TEXT_SAVING));
    if (extension == "zymx") {
        // Writing a list marks it saved; an export is no save of the table's own file.
        const bool dirty = IsListDirty(list);
        const bool saved = list.SaveListFile(path, StartFileProgress("Saving", TEXT_SAVING));
        // Put back before the result is looked at, so the flag survives a failed write as well.
        list.SetInt(K_LIST_DIRTY, dirty ? 1 : 0);
        if (saved)
            return true;
        VShowMessage("Error writing file");
        return false;
    }
    // Legacy: written beside the target and renamed over it only when complete.
    bool writerFailed = false;
    std::unique_ptr<VProgress> progress = StartFileProgress("Saving", TEXT_SAVING);
    const bool written = VSafeFiles::ReplaceThroughStream(path, KS_RAW, [&](KStream& stream) {
        // The progress is released inside the callback, so if the callback is not run it still
        // belongs to the unique_ptr outside.
        stream.SetProgress(progress.release(), true);
        ZYImporter importer;
        writerFailed = !importer.ExportLegacyRecords(list, stream, list.GetInt(K_LIST_TYPE));
        // Returning false reports the export as incomplete, which keeps the target file as it was.
        return !writerFailed;
    });
    // writerFailed tells the two failures apart: it is true only when the exporter itself gave up,
    // and stays false when the callback was not reached.
    if (!written)
        ShowTextMessage(writerFailed ? TEXT_LEGACY_WRITE_FAILED : TEXT_CANNOT_OPEN);
    return written;
}

// --- the list report ---------------------------------------------------------------

void ZYFileCommands::SaveListReport(KCommand& command) {
    VDocumentView* view = command.m_view;
    const VListColumns* columns = view ? view->GetShownColumns() : nullptr;
    // A view that shows no columns or has no list offers nothing to report, so the command ends
    // without a dialog.
    if (!columns || view->GetListId() == 0)
        return;
    VFilePrompt prompt;
    prompt.parent = command.m_top_window;
    const KData list(&db_, view->GetListId());
    prompt.title = VResourceText(CMD_EXPORT_ITEM, K_RES_MENU_NAME);
    prompt.folder = ExportDialogStartFolder();
    // The empty record stands for no single exported item, so the name comes from the list shown.
    prompt.name = ExportFileName(KData(), list);
    prompt.types = Text(TEXT_REPORT_TYPES);
    prompt.save = true;
    prompt.confirmOverwrite = true;
    const bool chosen = VChooseFile(prompt);
    // The folder is shared with ExportDialog, so each of the two dialogs starts where the other
    // one ended.
    RememberExportFolder(FolderShown(prompt));
    if (!chosen || prompt.path.empty())
        return;
    // The path is used as chosen, with no extension appended. The callback reports success each
    // time, so a false result comes from the file handling and not from the report's content.
    const bool written = VSafeFiles::ReplaceThroughStream(prompt.path, KS_TEXT, [&](KStream& stream) {
        WriteListReport(*columns, list, stream);
        return true;
    });
    if (!written)
        VShowMessage("Could not open file for writing to save report");
}
