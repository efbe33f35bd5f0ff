/*
 * Reads the addresses, certificate file and proxy of the online features from the options; for the
 * two service addresses and the certificate file an environment variable goes first. Addresses
 * pass through ZYServiceBaseUrl, which gives an https base without a trailing slash or an empty
 * string, and the page functions hand that empty string on instead of a bare path.
 */
#include "Zymora2/document/ZYOnlineSettings.h"

#include <wx/utils.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "Zymora2/common/ZYOptionIds.h"

namespace {

wxString Setting(int optionId, const char* variable) {
    wxString value;
    if (wxGetEnv(variable, &value))
        return value;
    return VOptionText(optionId);
}

}  // namespace

wxString ZYServiceBaseUrl(const wxString& text) {
    wxString url = text;
    url.Trim(true).Trim(false);
    while (url.EndsWith("/"))
        url.RemoveLast();
    if (!url.Lower().StartsWith("https://") || url.length() <= 8)
        return wxString();
    return url;
}

wxString ZYMakerPageUrl(const wxString& path) {
    const wxString site = ZYServiceBaseUrl(VOptionText(OPT_MAKER_WEB_SITE));
    return site.empty() ? site : site + path;
}

wxString ZYCloudPageUrl(const wxString& path) {
    const wxString site = ZYReadOnlineSettings().cloudUrl;
    return site.empty() ? site : site + path;
}

ZYOnlineSettings ZYReadOnlineSettings() {
    ZYOnlineSettings settings;
    settings.cloudUrl = ZYServiceBaseUrl(Setting(OPT_CLOUD_URL, kCloudUrlEnv));
    settings.updateUrl = ZYServiceBaseUrl(Setting(OPT_UPDATE_URL, kUpdateUrlEnv));
    settings.transfers.caFile = Setting(OPT_CA_FILE, kCaFileEnv).Trim(true).Trim(false);
    return settings;
}

ZYProxySettings ZYReadProxySettings() {
    ZYProxySettings settings;
    settings.proxy = VOptionText(OPT_PROXY);
    const wxString user = VOptionText(OPT_PROXY_USER);
    if (!user.empty()) {
        settings.credentials = user;
        const wxString password = VOptionText(OPT_PROXY_PASSWORD);
        if (!password.empty())
            settings.credentials += ":" + password;
    }
    return settings;
}
