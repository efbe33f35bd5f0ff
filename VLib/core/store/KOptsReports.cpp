// The report lists of the options store: the formats of reports and the
// format chosen for each kind of record.
#include <string>
#include <vector>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/KListBytes.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VSafeFiles.h"

namespace {

constexpr int kListGrowth = 16;
constexpr int kReportTextCharacters = 80;
const wxString kCurrentReportsFile = "rpts.kxml";
// The user's formats: "urpts.kxml" with its backups "urpts1.kxml"...
const wxString kUserFormatsBase = "urpts";
const wxString kUserFormatsExtension = ".kxml";
const wxString kFormatsName = "Report.Formats";
const wxString kCurrentName = "Reports.Current";

// System formats first, then by "Sort", "Name" and "Type".
const std::vector<int> kFormatOrder = {-K_RPT_SYSTEM, K_RPT_SORT, K_RPT_NAME, K_RPT_TYPE};

// The "Type" choices, in the order of the stream types.
const wxArrayString& ReportTypeTexts() {
    // Built on the first call and shared by later ones. The position of a text is its KReportType
    // value: "Web page" is at 1, which is K_REPORT_HTML.
    static const wxArrayString texts = [] {
        wxArrayString list;
        for (const char* text : {"Text", "Web page", "XML File"})
            list.Add(text);
        return list;
    }();
    return texts;
}

KListFiles UserFormatsFiles() {
    const wxString folder = KOpts::GetDataFolder();
    return KListFiles{folder, folder, kUserFormatsBase, kUserFormatsExtension};
}

// The file holds exactly the bytes the list would be written as.
bool FileHoldsList(const wxString& path, const KData& list) {
    if (!VSafeFiles::Inspect(path).exists)
        return false;
    // The list is turned into bytes in memory, in steps, and compared with the file. A step that
    // fails counts as a difference, so the caller goes on to write the file.
    KListBytes bytes(list);
    while (!bytes.Done())
        if (!bytes.Step(1000))
            return false;
    std::string made;
    for (const std::string& chunk : bytes.Take())
        made += chunk;
    return VSafeFiles::Holds(path, made);
}

}  // namespace

// Each schema is declared before the list that holds its records. The two list ids are kept in
// members, and the other methods reach the lists through them.
void KOpts::DefineReportSchemas() {
    auto* formats = new KSchema(this, K_TABLE_REPORT_FORMATS, kFormatsName);
    formats->AddText(K_RPT_NAME, "Name", kReportTextCharacters, "Report1");
    formats->AddText(K_RPT_SCHEMA_NAME, "Schema Name", kReportTextCharacters);
    formats->AddChoice(K_RPT_TYPE, "Type", ReportTypeTexts(), K_REPORT_TEXT);
    formats->AddMemo(K_RPT_FILE, "File");
    formats->AddInt(K_RPT_SYSTEM, "System Report", 1, 0);
    formats->AddInt(K_RPT_SORT, "Sort", 1, 0);
    formatsList_ = CreateFormatsList(true);
    RegisterList(formatsList_);

    auto* current = new KSchema(this, K_TABLE_REPORTS_CURRENT, kCurrentName);
    current->AddInt(K_RPT_INDEX, "index", 0, 0);
    current->AddText(K_RPT_SCHEMA_NAME, "Schema Name", kReportTextCharacters);
    currentList_ = CreateTable(K_TABLE_REPORTS_CURRENT, K_TABLE_REPORTS_CURRENT, kCurrentName, true, kListGrowth);
    RegisterList(currentList_);
}

// With `ownsItems` false the list only borrows records that belong to another list, as
// SaveReportLists needs. LoadUserFormats and the registered list pass true.
int KOpts::CreateFormatsList(bool ownsItems) {
    return CreateTable(K_TABLE_REPORT_FORMATS, K_TABLE_REPORT_FORMATS, kFormatsName, ownsItems, kListGrowth);
}

// Loading again replaces what an earlier load brought: the current reports and
// the user's formats, never the formats the program registered.
bool KOpts::LoadReportLists() {
    KData current = Record(currentList_);
    current.ClearList(false);
    // The shipped copy in the resources folder is read while the data folder has no such file yet.
    const bool currentRead = current.LoadListFile(GetFilePath(true, kCurrentReportsFile));

    KData formats = Record(formatsList_);
    // Runs from the end because a removal moves the later items down: going up, removing item 1
    // would put item 2 in its place and the loop would step over it.
    for (int i = formats.GetItemCount() - 1; i >= 0; --i)
        if (Record(formats.GetItem(i)).GetInt(K_RPT_SYSTEM) == 0)
            formats.RemoveItem(i);
    const bool formatsRead = LoadUserFormats();
    SortFormats();
    return currentRead || formatsRead;
}

bool KOpts::LoadUserFormats() {
    const KListFiles files = UserFormatsFiles();
    // A separate list takes what is read, so formatsList_ is not touched until the outcome is
    // known.
    KData loaded = Record(CreateFormatsList(true));
    KListLoadReport report;
    const bool read = loaded.LoadListFileSafe(files, kGenerations, nullptr, &report);
    // This store decides below what becomes of an unreadable file.
    SetSaveRefused(loaded.GetId(), false);
    // Cleared at each load, so a refusal to save lasts only until a load that finds the file
    // readable or manages to keep it aside.
    userFormatsKept_ = false;
    if (report.currentUnreadable) {
        const wxString current = files.Path(0);
        // `read` can be true although the current file was unreadable: the formats then came from
        // another file, which report.path names for the user.
        const wxString source = read ? wxString::Format(VTranslate("The formats were read from \"%s\"."), report.path)
                                     : VTranslate("No formats could be read.");
        wxString keptAs;
        if (VSafeFiles::KeepAside(current, keptAs)) {
            VLibError(wxString::Format(VTranslate("The report formats file \"%s\" could not be read. It is kept as "
                                                  "\"%s\"."),
                                       current, keptAs),
                      source);
        } else {
            // From here SaveReportLists leaves the formats file alone and returns false, so the
            // only copy of the unreadable file is not overwritten.
            userFormatsKept_ = true;
            VLibError(wxString::Format(VTranslate("The report formats file \"%s\" could not be read. It is kept as "
                                                  "it is, and the report formats are not saved."),
                                       current),
                      source + "\n" + VSafeFiles::LastFailure().Text());
        }
    }
    // Whatever the file says, these are the user's own: a save keeps only those.
    for (int i = 0; i < loaded.GetItemCount(); ++i)
        Record(loaded.GetItem(i)).SetInt(K_RPT_SYSTEM, 0);
    // Appended after the loop has set "System Report" to 0, since that value is how the next load
    // finds these formats to remove and how a save picks them. The caller sorts the list
    // afterwards.
    Record(formatsList_).AppendItems(loaded);
    loaded.Delete();
    return read;
}

bool KOpts::SaveReportLists() {
    // Without the check the path is in the data folder even when loading fell back on the shipped
    // copy, so a save does not write to the resources folder.
    const wxString currentPath = GetFilePath(false, kCurrentReportsFile);
    // The current formats seldom change: their file is rewritten only when it would differ.
    KData current = Record(currentList_);
    // The comparison comes first, and the file is written only when it fails.
    const bool currentWritten = FileHoldsList(currentPath, current) || current.SaveListFile(currentPath);
    if (!currentWritten)
        VSafeFiles::ReportFailedSave(currentPath);
    // The current reports are already handled at this point, so only the formats go unsaved.
    // SaveAll returns false as well, and the user was told the reason at load time.
    if (userFormatsKept_)
        return false;
    const KData formats = Record(formatsList_);
    // The records still belong to formatsList_. This list must not own them, or deleting it below
    // would take the user's formats out of the store.
    KData userFormats = Record(CreateFormatsList(false));
    for (int i = 0; i < formats.GetItemCount(); ++i)
        if (Record(formats.GetItem(i)).GetInt(K_RPT_SYSTEM) == 0)
            userFormats.AddItem(formats.GetItem(i));
    // Unchanged formats keep their file and its generations as they are.
    const bool formatsWritten = FileHoldsList(UserFormatsFiles().Path(0), userFormats) ||
                                userFormats.SaveListFileSafe(UserFormatsFiles(), kGenerations);
    userFormats.Delete();
    return currentWritten && formatsWritten;
}

void KOpts::SortFormats() { Record(formatsList_).SortList(kFormatOrder); }

void KOpts::AddReportFormat(const wxString& name, const wxString& schemaName, int type, const wxString& file,
                            bool system) {
    const int id = NewRecord(K_TABLE_REPORT_FORMATS);
    if (id == 0) {
        VASSERT(false);
        return;
    }
    KData format = Record(id);
    format.SetText(K_RPT_NAME, name);
    format.SetText(K_RPT_SCHEMA_NAME, schemaName);
    format.SetInt(K_RPT_TYPE, type);
    format.SetText(K_RPT_FILE, file);
    // A format added with `system` false counts as the user's: it is written by SaveReportLists
    // and removed by the next LoadReportLists.
    format.SetInt(K_RPT_SYSTEM, system ? 1 : 0);
    // Incremented before use, so the first format gets 1 and the second 2. Formats read from a
    // file do not advance the counter.
    format.SetInt(K_RPT_SORT, ++reportCounter_);
    Record(formatsList_).AddItem(id);
    SortFormats();
}

// Gives record ids, not positions in the list. The index `n` of a report counts within this
// result: if only list items 2 and 5 match, n = 1 means item 5.
std::vector<int> KOpts::ItemsOfSchemaName(int listId, const wxString& schemaName) const {
    std::vector<int> ids;
    const KData list = Record(listId);
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (Record(list.GetItem(i)).GetText(K_RPT_SCHEMA_NAME) == schemaName)
            ids.push_back(list.GetItem(i));
    return ids;
}

void KOpts::GetReportNames(const wxString& schemaName, wxArrayString& names) const {
    for (int id : ItemsOfSchemaName(formatsList_, schemaName))
        names.Add(Record(id).GetText(K_RPT_NAME));
}

int KOpts::GetReportId(const wxString& schemaName, int n) const {
    const std::vector<int> ids = ItemsOfSchemaName(formatsList_, schemaName);
    // A negative `n` is refused before the cast to size_t, which would turn it into a huge index.
    return n >= 0 && n < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(n)] : 0;
}

wxString KOpts::GetReportFile(const wxString& schemaName, int n, int& type) const {
    // GetReportId gives 0 when there is no such format, and the handle made from it is not valid.
    // The return below then leaves `type` as the caller set it.
    const KData format = Record(GetReportId(schemaName, n));
    if (!format.IsValid())
        return "File Not Found";
    const int stored = format.GetInt(K_RPT_TYPE);
    // A stored value other than the HTML or XML one, such as 7 from an edited file, is taken as
    // text, so the caller gets a known stream type.
    type = stored == K_REPORT_HTML || stored == K_REPORT_XML ? stored : K_REPORT_TEXT;
    return format.GetText(K_RPT_FILE);
}

int KOpts::GetCurrentReport(const wxString& schemaName) const {
    const std::vector<int> ids = ItemsOfSchemaName(currentList_, schemaName);
    // The first match counts if the list holds several records for one name. A result of 0 is also
    // the number of the first format, so a name without a choice leads to that one.
    return ids.empty() ? 0 : Record(ids.front()).GetInt(K_RPT_INDEX);
}

void KOpts::SetCurrentReport(const wxString& schemaName, int index) {
    const std::vector<int> ids = ItemsOfSchemaName(currentList_, schemaName);
    // An existing record is updated in place, which keeps one record for each name set here. The
    // index is stored unchecked; GetReportId gives 0 for one that is out of range.
    int id = ids.empty() ? 0 : ids.front();
    if (id == 0) {
        id = NewRecord(K_TABLE_REPORTS_CURRENT);
        if (id == 0) {
            VASSERT(false);
            return;
        }
        // The name is set before the record joins the list, because later lookups find it by that
        // name.
        Record(id).SetText(K_RPT_SCHEMA_NAME, schemaName);
        Record(currentList_).AddItem(id);
    }
    Record(id).SetInt(K_RPT_INDEX, index);
}
