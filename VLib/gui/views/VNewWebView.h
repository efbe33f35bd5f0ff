#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWebView;
class wxWindow;

// Every web view of the program is made here, so that each engine runs the
// same way: a page that declares no charset reads as UTF-8, and the
// engine's processes load no web extension (the toolkit's own included).
// Null when the system has no WebKit web view.
wxWebView* VNewWebView(wxWindow* parent, int id, const wxString& url, const wxSize& size);
