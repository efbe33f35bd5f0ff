#include "VLib/VLib.h"

#include <csignal>

#include <wx/filename.h>

#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/text/VNumberConventions.h"

VLib::VLib() = default;

// The resource provider is left installed: its own store may be gone by the
// time the root goes, at the very end of the process, when nothing reads texts.
// The options store puts back the option provider it found.
VLib::~VLib() = default;

VLib& VLib::Instance() {
    static VLib root;
    return root;
}

void VLib::Init(const wxString& appName) {
    VLib& root = Instance();
    if (root.initialised_)
        return;
    root.initialised_ = true;
    root.appName_ = appName;
    // A file-size limit then fails a write like a full disk, which the savers
    // report, instead of ending the process in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
    VInitLocale();
    root.resource_ = std::make_unique<KResource>();
    root.resource_->Load(VPaths::ResourcesFolder());
    VSetResourceProvider(root.resource_->TextProvider());
    const KData optionResources(root.resource_.get(), root.resource_->GetTableList(K_RES_OPTIONS));
    root.options_ = std::make_unique<KOpts>(optionResources, appName);
}

KResource* VLib::GetResource() { return Instance().resource_.get(); }

KOpts* VLib::GetOptionsStore() { return Instance().options_.get(); }

KData VLib::GetOpts() {
    KOpts* store = GetOptionsStore();
    VASSERT(store != nullptr);  // asked for before Init
    return store ? store->GetOptions() : KData();
}

bool VLib::SaveOptions() {
    KOpts* store = GetOptionsStore();
    return store && store->SaveAll();
}

void VLib::GetReportNames(const wxString& schemaName, wxArrayString& names) {
    if (KOpts* store = GetOptionsStore())
        store->GetReportNames(schemaName, names);
}

int VLib::GetReportFormatsList() {
    KOpts* store = GetOptionsStore();
    return store ? store->GetReportFormatsList() : 0;
}

bool VLib::IsInitialised() { return Instance().initialised_; }

const wxString& VLib::GetAppName() { return Instance().appName_; }

bool VFindFile(const wxArrayString& folders, const wxString& name, wxString& path) {
    if (wxFileName(name).IsAbsolute())
        return wxFileName::FileExists(name);
    for (const wxString& entry : folders) {
        wxFileName candidate(entry);
        candidate.SetFullName(name);
        if (wxFileName::FileExists(candidate.GetFullPath())) {
            path = candidate.GetFullPath();
            return true;
        }
    }
    return false;
}
