#pragma once

#include <string>

#include "StandInServer.h"

// The update server in place of the maker's: on a stand-in server, GETs of
// "/download/<name>" answer the file of that name in the folder, the version
// file "version_mac64new.txt" and the add-on list "plugins.txt" among them.
// Names that reach out of the folder or name a hidden file, and missing
// files, get 404.
class UpdateStandIn {
public:
    UpdateStandIn(StandInServer& server, const std::string& folder);

    static bool IsServedName(const std::string& name);

private:
    std::string folder_;
};
