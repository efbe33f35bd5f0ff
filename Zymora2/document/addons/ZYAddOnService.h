#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class KDb;
struct ZYAddOnChange;

// What the Options dialog's add-on pages ask of the update server and of the
// document's tables. The online-services layer installs the real service;
// tests install a scripted one. Without a service no list can be fetched.
class ZYAddOnService {
public:
    virtual ~ZYAddOnService() = default;
    // The offered add-ons in the server's order: name, file name and the id
    // of the table their records belong to. False when no list could be had.
    virtual bool GetAddOnList(wxArrayString& names, wxArrayString& files, std::vector<int>& tableIds) = 0;
    // Fetches the add-on file into the data folder's "Updates/" and names the
    // local copy in `localPath`. False when the transfer failed, with what
    // happened in `failure` when there is more to say.
    virtual bool DownloadAddOn(const wxString& file, wxString& localPath, wxString& failure) = 0;
    // Merges the file's records into the table, naming those it added in
    // `change` (and, when it refuses the file, the reason to tell). False
    // when nothing could be done.
    virtual bool InstallAddOn(KDb* db, const wxString& localPath, int tableId, ZYAddOnChange& change) = 0;
    // Takes out again the records an install added (its `added`), as far as
    // they are unchanged. False when nothing could be done.
    virtual bool UninstallAddOn(KDb* db, const wxString& localPath, int tableId, const wxString& added) = 0;
};

// The installed service, or none; the caller keeps ownership.
ZYAddOnService* GetAddOnService();
void SetAddOnService(ZYAddOnService* service);
