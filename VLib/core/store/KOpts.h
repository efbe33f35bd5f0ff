#pragma once

#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/store/VPaths.h"

class VSecretBox;

// The tables of the options store.
enum KOptsTable : int {
    K_TABLE_REPORT_FORMATS = 3550,
    K_TABLE_REPORTS_CURRENT = 3555,
    K_TABLE_OPTS = 3603,
};

// Fields of the report formats (3550) and the current reports (3555).
enum KReportField : int {
    K_RPT_NAME = 3551,
    K_RPT_SCHEMA_NAME = 3552,  // in both tables
    K_RPT_TYPE = 3553,
    K_RPT_FILE = 3554,
    K_RPT_INDEX = 3556,
    K_RPT_SYSTEM = 3557,
    K_RPT_SORT = 3569,
};

// A report format's "Type": the stream type its template is expanded with.
enum KReportType : int {
    K_REPORT_TEXT = 0,
    K_REPORT_HTML = 1,
    K_REPORT_XML = 2,
};

// The options store: a database of its own holding the one options record,
// whose fields are built from the option resources (field id = option id,
// field name = the option's "Res Name", its tag in "opts.xml"), and two lists
// that remember report formats. While it lives it serves the options to the
// core (VOptionInt and its kin). It also answers where the program's files
// live, through VPaths.
//
// The secret options (the recipe-sharing and proxy passwords) never reach a
// file in clear text: the files hold them sealed (VSecretBox) with a key kept
// in the user's config folder, and the record holds them in clear text.
class KOpts : public KDb {
public:
    static constexpr int kGenerations = 5;
    static constexpr int kSecretOptions[] = {8734, 8965};

    // Declares the options schema from the resource database's options list
    // (records of other tables and options of unknown type are skipped) and
    // the report lists, sets the product folder, installs the store as the
    // option provider, then loads everything (LoadAll).
    KOpts(const KData& optionResources, const wxString& productFolder);
    ~KOpts() override;
    KOpts(const KOpts&) = delete;
    KOpts& operator=(const KOpts&) = delete;

    // The one options record.
    KData& GetOptions() { return options_; }

    // Options, current reports and user report formats; true when any loaded.
    bool LoadAll();
    // The same three written; true only when all three were. Each failure is
    // reported with its file and the system's reason.
    bool SaveAll();
    // The options from "opts.xml", else its newest readable generation, else
    // the copy shipped in the resources folder, else the defaults. Each file
    // is read whole before the record takes it, so a broken file changes
    // nothing. When the data folder has options files but none can be read,
    // the user is told that the program starts on the defaults.
    bool Load();
    // Writes "opts.xml" through a temporary file and keeps the previous five
    // as opts1.xml (newest) to opts5.xml; "opts.xml" is never missing on the
    // way. False, reported, with the temporary file gone and "opts.xml" as it
    // was, when the new file cannot be written or put in place. Generations
    // that an older version wrote with secrets in clear text are then
    // rewritten with them sealed, or removed.
    bool Save();
    // Data folder + "opts.xml" for 0, + "opts<n>.xml" otherwise.
    static wxString GetBackupName(int generation);
    // Data folder + name (the options file when empty); with `check`, the
    // resources folder's when the data folder has no such file.
    static wxString GetFilePath(bool check, const wxString& name = wxString());

    static wxString GetDataFolder() { return VPaths::DataFolder(); }
    static wxString GetResourceFolder() { return VPaths::ResourcesFolder(); }
    static wxString GetReportsFolder() { return VPaths::ReportsFolder(); }
    static wxString GetBackupFolder() { return VPaths::BackupFolder(); }
    // Reads the data-folder override into `path`, or writes `path` as the
    // override of the next starts (VPaths::ReadDataFolderOverride and
    // WriteDataFolderOverride on the system's places).
    static bool DataFolderOverride(wxString& path, bool write);

    // --- report formats -----------------------------------------------------------
    // The "Report.Formats" list: system formats first, then by "Sort", "Name", "Type".
    int GetReportFormatsList() const { return formatsList_; }
    // Appends a format; "Sort" counts the formats added so far, from 1.
    void AddReportFormat(const wxString& name, const wxString& schemaName, int type, const wxString& file, bool system);
    // Appends the names of the formats of the schema name (compared exactly), in list order.
    void GetReportNames(const wxString& schemaName, wxArrayString& names) const;
    // The n-th format (from 0) of the schema name; 0 when there is none.
    int GetReportId(const wxString& schemaName, int n) const;
    // The n-th format's template file, and its type; "File Not Found" and the
    // type untouched when there is no such format.
    wxString GetReportFile(const wxString& schemaName, int n, int& type) const;
    // The chosen format of a schema name, counted among its formats; 0 when none was chosen.
    int GetCurrentReport(const wxString& schemaName) const;
    void SetCurrentReport(const wxString& schemaName, int index);

private:
    // Serves the options record to the core.
    class Provider : public VOptionProvider {
    public:
        explicit Provider(KData& options) : options_(options) {}
        int OptionInt(int optionId) const override { return options_.GetInt(optionId); }
        double OptionDouble(int optionId) const override { return options_.GetDouble(optionId); }
        wxString OptionText(int optionId) const override { return options_.GetText(optionId); }
        void SetOptionInt(int optionId, int value) override { options_.SetInt(optionId, value); }

    private:
        KData& options_;
    };

    void DefineOptionsSchema(const KData& optionResources);
    void DefineReportSchemas();
    // A new list of report formats, not registered.
    int CreateFormatsList(bool ownsItems);
    // One options file read into a scratch record; the record takes it only whole.
    bool ReadOptionsFile(const wxString& path);
    // Writes the record, its secrets sealed, as a new file or in place of an
    // older generation (whose sealed secrets stay as they are).
    bool WriteSealed(KData& record, const wxString& path, const VSecretBox& box, bool generation);
    void SealOlderGenerations(const VSecretBox& box);
    bool HoldsClearSecret(const std::string& bytes) const;
    void SealSecrets(KData& record, const VSecretBox& box, bool keepSealed) const;
    void OpenSecrets(KData& record) const;
    bool LoadReportLists();
    // The user's formats from "urpts.kxml", its backups or the shipped copy,
    // taken only whole. An unreadable file is kept aside as "urpts.kxml.bad"
    // (the user is told), or, when it cannot be, never saved over.
    bool LoadUserFormats();
    bool SaveReportLists();
    void SortFormats();
    // The items of the list whose "Schema Name" is the given one, in list order.
    std::vector<int> ItemsOfSchemaName(int listId, const wxString& schemaName) const;
    // A handle on a record; lookups do not change the store.
    KData Record(int recordId) const { return KData(const_cast<KOpts*>(this), recordId); }

    // Notes the options as "opts.xml" now holds them.
    void NoteOptionsWritten();
    // "opts.xml" is there and holds the options as they are.
    bool OptionsFileCurrent() const;

    KData options_;
    // A copy of the options as last read from or written to "opts.xml"; 0
    // while that file holds something else (none, a broken one, the defaults).
    int writtenOptions_ = 0;
    int formatsList_ = 0;
    int currentList_ = 0;
    int reportCounter_ = 0;
    // The unreadable "urpts.kxml" could not be kept aside: it is not replaced.
    bool userFormatsKept_ = false;
    Provider provider_;
    VOptionProvider* previousProvider_ = nullptr;
};
