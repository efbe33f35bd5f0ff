#pragma once

class KCommand;
class VView;

// Where a view opens (the placement options' values).
enum ViewPlacement : int {
    PLACE_CURRENT_TAB = 0,
    PLACE_NEW_TAB = 1,
    PLACE_NEW_WINDOW = 2,
};

// The placement of a view from the option's value, the command's modifier
// key and the command: Shift swaps a window with the current tab, Ctrl a new
// tab with the current one; 7870 and 7871 always open a window, a tab.
int ChoosePlacement(int optionValue, int modifier, int commandId);

// Shows a view the opener made hidden where the placement option and the
// command say, in the main window or a window of its own, and gives it the
// focus. A recipe folder (option 7562) that would replace the current tab
// may go to another tab (ChooseRecipeTab).
void ShowView(VView* view, const KCommand& command, int optionId);
// A folder about to open in the current tab: stays there when the current
// tab shows the recipes' table or another folder, or goes to the first tab
// showing one; else to a new tab.
void ChooseRecipeTab(const KCommand& command, int& placement);

// The keys of list views: Delete, copy, cut, paste, select all, print, undo,
// close, open and export.
void SetViewAccelerators(VView* view);
