#pragma once

#include <wx/string.h>

class wxWebView;

// The text a web view's page shows, asked of the page by script; empty while
// no page answers.
wxString ZyWebPageText(wxWebView& view);
