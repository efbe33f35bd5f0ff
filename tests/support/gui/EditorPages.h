#pragma once

class VBook;
class VPanel;
class wxWindow;

// The recipe editor's page book inside the window that holds the editor's
// form; a failed expectation and null when there is none.
VBook* ZyEditorBook(wxWindow* holder);
// The editor's first page, the recipe's design.
VPanel* ZyEditorDesignPage(wxWindow* holder);
