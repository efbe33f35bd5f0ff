#pragma once

#include <functional>

class VPanel;
class ZYOptions;
class wxDialog;
class wxFrame;

// On the Options dialog that is shown: the page of `categoryId` clicked in its
// list of pages, then what `onPage` does there (it closes the dialog).
void ZyOnOptionsCategory(wxDialog& shown, int categoryId, const std::function<void(ZYOptions&, VPanel&)>& onPage);

// The Options dialog opened from the menu bar by its letters (its item is the
// toolkit's Preferences), then as above; false when no Options dialog showed.
bool ZyOnOptionsPage(wxFrame* frame, int categoryId, const std::function<void(ZYOptions&, VPanel&)>& onPage);
