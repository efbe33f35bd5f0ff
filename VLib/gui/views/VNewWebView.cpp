#include "VLib/gui/views/VNewWebView.h"

#include <webkit2/webkit2.h>

#include <wx/webview.h>

#include "VLib/gui/views/VWebViewCharset.h"

namespace {

// The toolkit has each engine process load an extension of its own, which
// connects back to the web view that started it. A connection that comes
// in after that view was destroyed (a view closed, or a print's view done
// with, while its engine was still starting) is stored into the freed view,
// and damages the heap. The program uses nothing the extension offers:
// after the toolkit has named its folder, the engine gets none.
void LoadNoExtension(WebKitWebContext* context, gpointer) {
    webkit_web_context_set_web_extensions_directory(context, "");
}

// Before the first web view is made: its engine process may start with it.
void KeepExtensionsOut() {
    static const bool connected = [] {
        g_signal_connect_after(webkit_web_context_get_default(), "initialize-web-extensions",
                               G_CALLBACK(LoadNoExtension), nullptr);
        return true;
    }();
    static_cast<void>(connected);
}

}  // namespace

wxWebView* VNewWebView(wxWindow* parent, int id, const wxString& url, const wxSize& size) {
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendWebKit))
        return nullptr;
    KeepExtensionsOut();
    wxWebView* view = wxWebView::New(parent, id, url, wxDefaultPosition, size, wxWebViewBackendWebKit, 0, "wxWebView");
    if (view)
        VReadUndeclaredAsUtf8(*view);
    return view;
}
