#pragma once

#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

class KResource;

// The library root: one per process. It owns the process-wide services and
// creates them in a fixed order on the first Init.
class VLib {
public:
    VLib();
    VLib(const VLib&) = delete;
    VLib& operator=(const VLib&) = delete;
    virtual ~VLib();

    // Once per process; later calls change nothing. Loads the resource
    // database from the resources folder and serves its texts to the data
    // layer.
    static void Init(const wxString& appName);
    static bool IsInitialised();
    static const wxString& GetAppName();
    // The resource database; null before Init.
    static KResource* GetResource();

private:
    static VLib& Instance();

    bool initialised_ = false;
    wxString appName_;
    std::unique_ptr<KResource> resource_;
};

// Looks for a file: an absolute name must exist as it stands; a relative name is
// tried in the folder part of each entry in turn (an entry without a trailing
// separator names a file, so its parent folder is searched).
bool VFindFile(const wxArrayString& folders, const wxString& name, wxString& path);
