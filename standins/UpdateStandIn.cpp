/*
 * Answers downloads from a folder through the fallback of a StandInServer, so replies scripted for
 * a path take precedence. Each request reads its file afresh, which means that a file changed in
 * the folder is served in its new form at once. Returning false from the fallback leads to the
 * 404.
 */
#include "UpdateStandIn.h"

#include <fstream>
#include <iterator>

#include <httplib.h>

namespace {

// Pages open in a browser as pages; everything else is a file to keep.
const char* ContentType(const std::string& name) {
    const auto endsWith = [&name](const std::string& end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    if (endsWith(".html") || endsWith(".htm"))
        return "text/html; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace

UpdateStandIn::UpdateStandIn(StandInServer& server, const std::string& folder) : folder_(folder) {
    // An empty folder stays empty and means the working directory; a slash added to it would make
    // it the root.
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
        response.set_content(content, ContentType(name));
        return true;
    });
}

// Without separators and a leading dot, a name such as "..", "../x" or ".profile" is refused.
bool UpdateStandIn::IsServedName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find_first_of("/\\") == std::string::npos;
}
