#pragma once

#include "Zymora2/document/addons/ZYAddOnService.h"

// The add-on service over the update server: the list and files fetched from
// it, the records taken into the document's tables.
class ZYUpdateAddOnService : public ZYAddOnService {
public:
    bool GetAddOnList(wxArrayString& names, wxArrayString& files, std::vector<int>& tableIds) override;
    bool DownloadAddOn(const wxString& file, wxString& localPath, wxString& failure) override;
    bool InstallAddOn(KDb* db, const wxString& localPath, int tableId, ZYAddOnChange& change) override;
    bool UninstallAddOn(KDb* db, const wxString& localPath, int tableId, const wxString& added) override;
};
