#pragma once

#include <wx/string.h>

#include "VLib/net/VTransferSettings.h"

// Where the online services are and what every transfer is held to, read in
// this one place: the options, each overridden for a run by its environment
// variable. A base URL that is not https counts as not configured.
struct ZYOnlineSettings {
    wxString cloudUrl;   // the recipe-sharing service; empty: not configured
    wxString updateUrl;  // the update server; empty: not configured
    VTransferSettings transfers;
};

inline const char* const kCloudUrlEnv = "ZYMORA_CLOUD_URL";
inline const char* const kUpdateUrlEnv = "ZYMORA_UPDATE_URL";
inline const char* const kCaFileEnv = "ZYMORA_CA_FILE";

ZYOnlineSettings ZYReadOnlineSettings();

// The base URL as used: trimmed, without trailing "/", empty unless it is https.
wxString ZYServiceBaseUrl(const wxString& text);

// The page of the maker's web site (option 9204) at `path` ("/video"); empty
// unless the site is an https address.
wxString ZYMakerPageUrl(const wxString& path);

// The recipe-sharing service's web page at `path` ("/newuser"); empty while
// the service is not configured.
wxString ZYCloudPageUrl(const wxString& path);

// The proxy and its credentials of the options, read anew for each request:
// user ":" password, the user alone without a password, nothing without a
// user. The password goes only to an https proxy, or to the plain-http proxy
// the user agreed to (ZYAgreeToPlainProxy); otherwise the user goes alone.
struct ZYProxySettings {
    wxString proxy;
    wxString credentials;
};
ZYProxySettings ZYReadProxySettings();

// The option holding the plain-http proxy whose password the user agreed to
// send unencrypted.
constexpr int kOptionPlainProxyAgreed = 9353;

// Whether the proxy password would go unencrypted to a proxy the user has
// not agreed to: an http proxy, a password, and no agreement for its address.
bool ZYNeedsPlainProxyAgreement();
// Asks whether the password may go to that http proxy; Yes stores the
// agreement with the proxy's address. True when the password may go now.
bool ZYAgreeToPlainProxy();
