/*
 * Runs one blocking transfer with the current options and gives back either its text or its reply
 * file.
 */
#include "Zymora2/document/ZYFetch.h"

#include "VLib/net/VCurl.h"
#include "Zymora2/document/ZYOnlineSettings.h"

int ZYFetch(const wxString& url, const wxString& body, wxString& out, bool fileMode) {
    const ZYProxySettings proxy = ZYReadProxySettings();
    VCurl curl(ZYReadOnlineSettings().transfers);
    TransferRequest transfer(url, body, nullptr, proxy.proxy, proxy.credentials);
    if (!fileMode)
        return curl.CallServerScript(transfer, out);
    const int result = curl.PerformSync(transfer);
    // Must precede the return, so that a successful reply's file outlives the transfer object.
    transfer.SetKeepReply(result == 0);
    out = result == 0 ? transfer.ReplyFile() : wxString();
    return result;
}
