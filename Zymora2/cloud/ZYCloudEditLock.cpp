// The edit lock of a shared recipe: asked for before its editor opens and
// released when the editor closes without saving. Synchronous, so that the
// editor opens only once the service has answered.
#include <curl/curl.h>
#include <wx/arrstr.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VUrlEncode.h"
#include "Zymora2/cloud/ZYCloudMessages.h"
#include "Zymora2/cloud/ZYCloudShare.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/addons/ZYFetch.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextOpenFailed = 9357;
constexpr int kTextReleaseFailed = 9356;

// Sends the lock request; true when the service answered "Success". A
// failure is told in `failureText`'s words, the cause in its place.
bool LockRequest(const KData& cloudRecord, const wxString& script, bool withStamp, int failureText) {
    wxArrayString keys, values;
    keys.Add("uname");
    values.Add(VOptionText(OPT_CLOUD_USER));
    keys.Add("password");
    values.Add(VOptionText(OPT_CLOUD_PASSWORD));
    keys.Add("id");
    values.Add(wxString::Format("%d", cloudRecord.GetInt(CLOUD_ID)));
    if (withStamp) {
        keys.Add("mtime");
        values.Add(cloudRecord.GetText(CLOUD_STAMP));
    }
    wxString body;
    BuildFormBody(keys, values, body);
    const wxString base = ZYReadOnlineSettings().cloudUrl;
    wxString reply;
    const int code = base.empty() ? CURLE_URL_MALFORMAT : ZYFetch(base + script, body, reply, false, kShortReplyLimit);
    wxString cause;
    if (code != 0) {
        cause = CloudTransferFailureText(code);
    } else if (!reply.StartsWith("Success")) {
        VDebugLog("Sharing service refused %s: %s", script, reply);
        cause = CloudRefusalText(reply);
    }
    if (cause.empty())
        return true;
    VShowMessage(wxString::Format(GetResText(failureText), cause), wxOK, "Message");
    return false;
}

}  // namespace

bool CloudStartEdit(const KData& cloudRecord) {
    return LockRequest(cloudRecord, "/StartEdit.php", true, kTextOpenFailed);
}

bool CloudCancelEdit(const KData& cloudRecord) {
    return LockRequest(cloudRecord, "/CancelEdit.php", false, kTextReleaseFailed);
}
