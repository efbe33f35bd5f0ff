/*
 * Forwards each call unchanged to the global function of the same name; the leading :: is needed
 * because inside the class the plain name would find the method itself and recurse without end.
 */
#include "Zymora2/document/addons/ZYUpdateAddOnService.h"

#include "Zymora2/document/addons/ZYAddOns.h"

bool ZYUpdateAddOnService::GetAddOnList(wxArrayString& names, wxArrayString& files, std::vector<int>& tableIds) {
    return ::GetAddOnList(names, files, tableIds);
}

bool ZYUpdateAddOnService::DownloadAddOn(const wxString& file, wxString& localPath, wxString& failure) {
    return ::DownloadAddOn(file, localPath, failure);
}

bool ZYUpdateAddOnService::InstallAddOn(KDb* db, const wxString& localPath, int tableId, ZYAddOnChange& change) {
    return ::InstallAddOn(db, localPath, tableId, change);
}

bool ZYUpdateAddOnService::UninstallAddOn(KDb* db, const wxString& localPath, int tableId, const wxString& added) {
    return ::UninstallAddOn(db, localPath, tableId, added);
}
