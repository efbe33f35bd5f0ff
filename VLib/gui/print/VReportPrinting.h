#pragma once

#include <vector>

#include <wx/string.h>

class wxWindow;

// The system's print command for a text report: 17 characters per inch,
// margins of 25 on every side, the file as one argument of its own.
std::vector<wxString> VTextPrintArguments(const wxString& path);

// Hands a text file to the print command and waits for it. After it printed
// the user is told "Printing text file to default printer"; a command that
// could not start or ended in failure is reported with its reason. True when
// it printed.
bool VPrintTextFile(const wxString& path, wxWindow* parent);

// Who prints a rendered report: the print command for plain text; the web
// view only when it is shown and has finished loading that very file (it
// loads asynchronously, and a hidden one prints unreliably); otherwise the
// shared HTML printer prints the file itself.
enum class VReportPrinter { PrintCommand, WebView, HtmlPrinter };
VReportPrinter VChooseReportPrinter(int reportType, bool webViewShowsTheFile);

// Prints a rendered report file: plain text (type 0) through the print
// command, an HTML or XML page through the shared HTML printer. A print that
// did not print is reported; true when it printed.
bool VPrintReportFile(const wxString& path, int reportType, wxWindow* parent);
