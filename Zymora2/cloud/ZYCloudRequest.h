#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

class KCommand;
class KDb;
class TransferRequest;
class ZYCloudSearchPage;

// The kinds of request of the sharing service (2 and 3 are not used).
enum CloudRequestType : int {
    CLOUD_GET_RECIPES = 1,
    CLOUD_ADD_RECIPE = 4,
    CLOUD_DELETE_RECIPE = 5,
    CLOUD_GET_RECIPE = 6,
    CLOUD_EDIT_RECIPE = 7,
    CLOUD_SET_PRIVATE = 8,
    CLOUD_REPLACE_RECIPE = 9,
    CLOUD_LOGIN = 10,
    CLOUD_SEARCH = 11,
    CLOUD_DOWNLOAD_SHARED = 12,
    CLOUD_DOWNLOAD_SHARED_LIST = 13,
    CLOUD_GENERIC = 14,
    // The user's list asked for before an edit replaces a shared recipe: is
    // the version opened for editing still the service's?
    CLOUD_CHECK_VERSION = 15,
};

// The service's script of a request type; empty for Generic, whose caller
// gives the path.
wxString CloudScriptPath(CloudRequestType type);
// Requests of the user's account carry the credentials; searches, shared
// downloads and Generic requests go out anonymously.
bool IsCredentialedRequest(CloudRequestType type);
// A new shared recipe, or an edit (with the check of its version) of one.
inline bool IsUpload(CloudRequestType type) {
    return type == CLOUD_ADD_RECIPE || type == CLOUD_EDIT_RECIPE || type == CLOUD_CHECK_VERSION;
}
// The longest reply a request of the type may have: a status line and a few
// values, a list of the user's recipes, a page of search results, a recipe.
int64_t CloudReplyLimit(CloudRequestType type);

// One request to the sharing service: what it is about, its form, its
// transfer while it is under way and its reply while it is handled. The
// client owns it from ZYCloud::Post until it is finished.
class CloudRequest {
public:
    CloudRequest(CloudRequestType type, const wxString& scriptPath);
    ~CloudRequest();
    CloudRequest(const CloudRequest&) = delete;
    CloudRequest& operator=(const CloudRequest&) = delete;

    // The form body: keys and values percent-encoded, pairs joined by "&".
    // Arrays of different lengths are a failed assertion and change nothing;
    // no keys change nothing.
    void SetForm(const std::vector<wxString>& keys, const std::vector<wxString>& values);

    // Reads the reply file whole; a file that cannot be read gives a reply
    // without lines.
    void OpenReply(const wxString& path);
    // The reply as given, read from its start.
    void SetReply(std::string bytes);
    bool HasReply() const { return replyOpen_; }
    // The next line of the reply without its line end; a CR anywhere is
    // dropped. False at the end of the reply.
    bool ReadLine(wxString& line);
    // What the reply holds after the lines read so far.
    std::string RestOfReply() const;

    CloudRequestType type;
    wxString scriptPath;
    wxString baseUrl;  // not empty: replaces the service's base URL (Generic)
    wxString formBody;
    KDb* db = nullptr;
    int recordId = 0;
    int secondId = 0;
    // A record this request made and no list holds yet; deleted when the
    // request ends without putting it in its list.
    bool ownsRecord = false;
    // The body carries the account itself (an upload): nothing goes before it.
    bool credentialsInBody = false;
    ZYCloudSearchPage* searchPage = nullptr;  // the page that sent a search; not owned
    KCommand* ownerCommand = nullptr;         // owned only when ownsCommand
    bool ownsCommand = false;
    int result = 0;  // -1 after a failed status line
    wxString errorText;
    // Its handler told the failure in its own words: finishing says nothing more.
    bool failureTold = false;
    // The ids and stamps of a list of the user's recipes, and whether the
    // reply listed more than were read.
    std::vector<int> ids;
    std::vector<wxString> stamps;
    bool listCut = false;
    TransferRequest* transfer = nullptr;  // owned
    int retries = 0;                      // of this request's transfer so far

private:
    std::string reply_;
    size_t position_ = 0;
    bool replyOpen_ = false;
};
