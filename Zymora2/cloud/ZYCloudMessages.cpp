/*
 * Turns a failed request into words for the user. One function groups libcurl result codes under a
 * few resource texts, the other quotes what the service replied. Neither keeps state.
 */
#include "Zymora2/cloud/ZYCloudMessages.h"

#include <curl/curl.h>

#include "VLib/core/text/VServerText.h"
#include "Zymora2/cloud/ZYCloudTexts.h"
#include "Zymora2/records/ZYRecordKit.h"

wxString CloudTransferFailureText(int transferCode) {
    switch (transferCode) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return GetResText(kTextNoAnswer);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return GetResText(kTextNotVerified);
    // The client also uses this code itself for requests it drops unsent.
    case CURLE_ABORTED_BY_CALLBACK:
        return GetResText(kTextCancelled);
    case CURLE_FILESIZE_EXCEEDED:
        return GetResText(kTextTooLarge);
    // ZYCloud::Send ends a request with this code when no service URL is set.
    case CURLE_URL_MALFORMAT:
        return GetResText(kTextNotConfigured);
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
        return GetResText(kTextUnreadableReply);
    // Zero, libcurl's success, would land here too, so call this only for a failure.
    default:
        return GetResText(kTextNoConnection);
    }
}

wxString CloudRefusalText(const wxString& reply) {
    const wxString said = VServerExcerpt(reply);
    // An empty excerpt leaves nothing to quote.
    return said.empty() ? GetResText(kTextUnreadableReply) : wxString::Format(GetResText(kTextRefused), said);
}
