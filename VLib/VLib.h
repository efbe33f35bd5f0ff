#pragma once

#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "VLib/core/data/KData.h"

class KOpts;
class KResource;

// The library root: one per process. It owns the process-wide services and
// creates them in a fixed order on the first Init.
class VLib {
public:
    VLib();
    VLib(const VLib&) = delete;
    VLib& operator=(const VLib&) = delete;
    virtual ~VLib();

    // Once per process; later calls change nothing. Makes a file-size limit
    // fail writes (SIGXFSZ ignored) rather than end the process. Loads the resource
    // database from the resources folder and serves its texts to the data
    // layer, then creates the options store (which loads the options and
    // serves them to the core) with the application name as product folder.
    static void Init(const wxString& appName);
    static bool IsInitialised();
    static const wxString& GetAppName();
    // The resource database; null before Init.
    static KResource* GetResource();
    // The options store; null before Init.
    static KOpts* GetOptionsStore();
    // The options record; an invalid handle before Init.
    static KData GetOpts();
    // Writes the options and the report lists (at shutdown); false before Init
    // or when a file could not be written, each of which is reported through
    // the error sink with its name and the system's reason.
    static bool SaveOptions();
    // The options store's report formats (KOpts::GetReportNames, GetReportFormatsList);
    // nothing and 0 before Init.
    static void GetReportNames(const wxString& schemaName, wxArrayString& names);
    static int GetReportFormatsList();

private:
    static VLib& Instance();

    bool initialised_ = false;
    wxString appName_;
    std::unique_ptr<KResource> resource_;
    // Declared after the resources, so that it goes first.
    std::unique_ptr<KOpts> options_;
};

// Looks for a file: an absolute name must exist as it stands; a relative name is
// tried in the folder part of each entry in turn (an entry without a trailing
// separator names a file, so its parent folder is searched).
bool VFindFile(const wxArrayString& folders, const wxString& name, wxString& path);
