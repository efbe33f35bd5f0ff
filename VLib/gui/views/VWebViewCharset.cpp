/*
 * Sets the default charset in the settings of a WebKitGTK backend; a null or different backend is
 * left alone.
 */
#include "VLib/gui/views/VWebViewCharset.h"

#include <webkit2/webkit2.h>

#include <wx/webview.h>

void VReadUndeclaredAsUtf8(wxWebView& view) {
    auto* web = static_cast<WebKitWebView*>(view.GetNativeBackend());
    if (web && WEBKIT_IS_WEB_VIEW(web))
        webkit_settings_set_default_charset(webkit_web_view_get_settings(web), "UTF-8");
}
