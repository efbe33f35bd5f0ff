#include "UpdateStandIn.h"

#include <fstream>
#include <iterator>

#include <httplib.h>

UpdateStandIn::UpdateStandIn(StandInServer& server, const std::string& folder) : folder_(folder) {
    if (!folder_.empty() && folder_.back() != '/')
        folder_ += '/';
    server.SetFallback([this](const httplib::Request& request, httplib::Response& response) {
        static const std::string prefix = "/download/";
        if (request.method != "GET" || request.path.compare(0, prefix.size(), prefix) != 0)
            return false;
        const std::string name = request.path.substr(prefix.size());
        if (!IsServedName(name))
            return false;
        std::ifstream file(folder_ + name, std::ios::binary);
        if (!file)
            return false;
        const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        response.set_content(content, "application/octet-stream");
        return true;
    });
}

bool UpdateStandIn::IsServedName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find_first_of("/\\") == std::string::npos;
}
