/*
 * Reads a page's text by running script in it; a failed script gives an empty string.
 */
#include "support/gui/WebPageText.h"

#include <wx/webview.h>

wxString ZyWebPageText(wxWebView& view) {
    wxString text;
    return view.RunScript("document.body.innerText", &text) ? text : wxString();
}
