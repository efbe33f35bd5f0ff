#pragma once

#include <vector>

class KData;
class VBook;
class VPanel;
class wxWindow;

// The recipe editor's page book inside the window that holds the editor's
// form; a failed expectation and null when there is none.
VBook* ZyEditorBook(wxWindow* holder);
// The editor's first page, the recipe's design.
VPanel* ZyEditorDesignPage(wxWindow* holder);
// The computed figures of the record that the page shows (a field that
// aliases a figure counts as one), by their field ids.
std::vector<int> ZyShownFigures(const KData& record, VPanel* page);
