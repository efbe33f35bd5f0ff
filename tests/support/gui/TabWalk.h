#pragma once

#include <vector>

#include <wx/string.h>

class wxTopLevelWindow;
class wxWindow;

// Where Tab may stop inside a window, in the order its controls were made:
// the shown and enabled windows that take the focus from the keyboard; a
// window holding such windows stands back for them.
std::vector<wxWindow*> ZyTabStops(wxWindow* root);

// Whether the stops come in reading order, group by group, left to right and
// top to bottom, by their places in their window: each next stop lies right
// of the one before on its row, below it, or wholly right of it (the first
// field of a group beside). Empty when they do, else the first pair out of
// order.
wxString ZyReadingOrderFault(const std::vector<wxWindow*>& stops);

// The stops walked as a brewer's keys move through a form: a stop that a
// click only focuses (a text field, a page of text, a list) clicked, Shift+Tab
// back to the first stop, Tab through every next one to the last, and
// Shift+Tab back to the clicked one. A step that reaches another window fails
// the test and answers false. Stops are known by their ids, as a form may
// build its controls again meanwhile.
bool ZyWalkWithTab(wxTopLevelWindow* window, const std::vector<wxWindow*>& stops);
