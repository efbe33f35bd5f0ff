/*
 * Reads the online addresses, the certificate file and the proxy from the options and brings them
 * into the form that transfers use. Service addresses pass through ZYServiceBaseUrl, which empties
 * what is not https. The proxy password is held back by ZYReadProxySettings until
 * ZYAgreeToPlainProxy has stored an agreement, where one is needed.
 */
#include "Zymora2/document/options/ZYOnlineSettings.h"

#include <wx/utils.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// A variable that is set but empty still wins over the option, which leaves that setting empty for
// the run.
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
    // Callers append paths that begin with a slash. A bare scheme loses its own slashes here and
    // then fails the test below.
    while (url.EndsWith("/"))
        url.RemoveLast();
    // Compared in lower case, while the address returned keeps the case it was typed in.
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

namespace {

constexpr int kTextAskPlainProxy = 9363;

bool IsHttpsProxy(const wxString& proxy) { return proxy.Lower().StartsWith("https://"); }

}  // namespace

ZYProxySettings ZYReadProxySettings() {
    ZYProxySettings settings;
    settings.proxy = VOptionText(OPT_PROXY);
    const wxString user = VOptionText(OPT_PROXY_USER);
    if (!user.empty()) {
        settings.credentials = user;
        const wxString password = VOptionText(OPT_PROXY_PASSWORD);
        // Checked at each read, so a changed proxy address withholds the password again until the
        // user agrees.
        if (!password.empty() && !ZYNeedsPlainProxyAgreement())
            settings.credentials += ":" + password;
    }
    return settings;
}

bool ZYNeedsPlainProxyAgreement() {
    const wxString proxy = VOptionText(OPT_PROXY);
    // A proxy written without a scheme counts as not https. The agreement holds for the exact text
    // stored, so another port needs a new one.
    return !proxy.empty() && !IsHttpsProxy(proxy) && !VOptionText(OPT_PROXY_USER).empty() &&
           !VOptionText(OPT_PROXY_PASSWORD).empty() && VOptionText(kOptionPlainProxyAgreed) != proxy;
}

bool ZYAgreeToPlainProxy() {
    if (!ZYNeedsPlainProxyAgreement())
        return true;
    const wxString proxy = VOptionText(OPT_PROXY);
    VMessagePrompt prompt;
    prompt.text = wxString::Format(GetResText(kTextAskPlainProxy), proxy);
    prompt.caption = "Zymora";
    prompt.buttons = wxYES_NO;
    if (VShowMessage(prompt) != wxYES)
        return false;
    // Stored only after Yes; a refusal leaves nothing behind and the question can come again.
    VLib::GetOpts().SetText(kOptionPlainProxyAgreed, proxy);
    return true;
}
