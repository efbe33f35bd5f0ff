#pragma once

#include <functional>

#include <wx/string.h>

// The one way the program opens an address in the system's browser (help
// pages, the maker's site). Tests install a launcher that records the
// addresses instead of starting a browser.
using VBrowserLauncher = std::function<bool(const wxString& url)>;
// Installs a launcher (an empty one restores the system's browser) and
// answers the previous one.
VBrowserLauncher VSetBrowserLauncher(VBrowserLauncher launcher);
// Opens the address, with a busy cursor while the browser starts; when no
// browser starts, a "Message" box says so and the answer is false.
bool VOpenInBrowser(const wxString& url);
// The same without the box: whether a browser started.
bool VLaunchBrowser(const wxString& url);
