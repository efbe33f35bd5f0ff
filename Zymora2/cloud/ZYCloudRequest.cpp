/*
 * Gives each kind of request its script path and reply cap, builds its form body, and plays its
 * reply back line by line. Once a transfer ends, OpenReply or SetReply loads the whole reply and
 * puts the read position at its start. ReadLine moves that position on and RestOfReply copies the
 * raw bytes after it without moving it, so a status line, values and records must be read in the
 * order they arrived. Until a reply is loaded, ReadLine returns false.
 */
#include "Zymora2/cloud/ZYCloudRequest.h"

#include <wx/ffile.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/KUtf8.h"
#include "VLib/core/text/VUrlEncode.h"
#include "VLib/net/VTransferRequest.h"

wxString CloudScriptPath(CloudRequestType type) {
    switch (type) {
    case CLOUD_GET_RECIPES:
    case CLOUD_CHECK_VERSION:
        return "/GetRecipes.php";
    case CLOUD_ADD_RECIPE:
        return "/AddRecipe.php";
    case CLOUD_DELETE_RECIPE:
        return "/DeleteRecipe.php";
    case CLOUD_GET_RECIPE:
        return "/GetRecipe.php";
    case CLOUD_EDIT_RECIPE:
        return "/EditRecipe.php";
    case CLOUD_SET_PRIVATE:
        return "/SetPrivate.php";
    case CLOUD_REPLACE_RECIPE:
        return "/ReplaceRecipe.php";
    case CLOUD_LOGIN:
        return "/Login.php";
    case CLOUD_SEARCH:
        return "/DSearch.php";
    case CLOUD_DOWNLOAD_SHARED:
    case CLOUD_DOWNLOAD_SHARED_LIST:
        return "/DGetRecipe.php";
    case CLOUD_GENERIC:
        break;
    }
    return wxString();
}

int64_t CloudReplyLimit(CloudRequestType type) {
    constexpr int64_t kibibyte = 1024;
    switch (type) {
    case CLOUD_GET_RECIPE:
    case CLOUD_DOWNLOAD_SHARED:
    case CLOUD_DOWNLOAD_SHARED_LIST:
        return 8 * kibibyte * kibibyte;
    case CLOUD_SEARCH:
        return kibibyte * kibibyte;
    default:
        return 64 * kibibyte;
    }
}

// The range test leans on the enum's numbers, 1 to 10. The version check is 15, past the anonymous
// types 11 to 14, so it is named on its own.
bool IsCredentialedRequest(CloudRequestType type) {
    return (type >= CLOUD_GET_RECIPES && type <= CLOUD_LOGIN) || type == CLOUD_CHECK_VERSION;
}

CloudRequest::CloudRequest(CloudRequestType requestType, const wxString& path) : type(requestType), scriptPath(path) {}

// A command handed on must be cleared from ownerCommand first, as OnGenericReply does.
CloudRequest::~CloudRequest() {
    delete transfer;
    if (ownsCommand)
        delete ownerCommand;
}

void CloudRequest::SetForm(const std::vector<wxString>& keys, const std::vector<wxString>& values) {
    if (keys.empty())
        return;
    if (keys.size() != values.size()) {
        VASSERT(false);
        return;
    }
    formBody.clear();
    wxString encoded;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            formBody += "&";
        UrlEncode(keys[i], encoded);
        formBody += encoded + "=";
        UrlEncode(values[i], encoded);
        formBody += encoded;
    }
}

void CloudRequest::OpenReply(const wxString& path) {
    reply_.clear();
    position_ = 0;
    replyOpen_ = true;
    if (path.empty())
        return;  // a failed transfer left no reply
    wxFFile file(path, "rb");
    // A missing, unreadable or empty file still counts as an opened reply: HasReply is true and
    // the first ReadLine returns false.
    const wxFileOffset length = file.IsOpened() ? file.Length() : -1;
    if (length <= 0)
        return;
    reply_.resize(static_cast<size_t>(length));
    if (file.Read(reply_.data(), reply_.size()) != reply_.size())
        reply_.clear();
}

void CloudRequest::SetReply(std::string bytes) {
    reply_ = std::move(bytes);
    position_ = 0;
    replyOpen_ = true;
}

bool CloudRequest::ReadLine(wxString& line) {
    line.clear();
    if (!replyOpen_)
        return false;
    std::string bytes;
    // Tells an empty line from the end: "a\r\n\nb" gives "a", "" and "b", then false. A lone CR at
    // the end is no line.
    bool sawContent = false;
    while (position_ < reply_.size()) {
        const char byte = reply_[position_++];
        if (byte == '\r')
            continue;
        if (byte == '\n') {
            sawContent = true;
            break;
        }
        bytes += byte;
        sawContent = true;
    }
    if (!sawContent)
        return false;
    line = KUtf8::Decode(bytes.data(), bytes.size());
    return true;
}

std::string CloudRequest::RestOfReply() const { return position_ < reply_.size() ? reply_.substr(position_) : ""; }
