#pragma once

#include <vector>

#include <wx/defs.h>

// Where the windows offer their commands: the menu bar's menus, the lists'
// default pop-up menus, the ribbon's tabs and the quick-access bar. Id lists
// end with -1; 0 is a separator.
struct ZYMenuLayout {
    int titleId;
    int titleField;  // the resource field of the title (K_RES_...)
    const int* items;
};

// The menus of the menu bar, in their order.
const std::vector<ZYMenuLayout>& ZYMenuBarLayout();
// The index of the Window menu in the menu bar.
constexpr int kWindowMenuIndex = 8;
// The pop-up menus of every record list's rows and column headers.
extern const int kDefaultItemMenu[];
extern const int kDefaultColumnMenu[];

// A tab of the ribbon: caption, image and its button line (the tokens of
// ZYBuildRibbonGroup) with the items' sizer flags, in either layout.
struct ZYRibbonTabLayout {
    int captionId;
    int captionField;
    int imageId;
    const char* normal;
    int normalItemFlags;
    const char* compact;
    int compactItemFlags;
};

// The section tabs, the view tab first.
const std::vector<ZYRibbonTabLayout>& ZYRibbonTabsLayout();
// The quick-access bar, the same in both layouts.
extern const char* const kQuickAccessLine;
constexpr int kQuickAccessItemFlags = wxEXPAND;

// Every command id of the menus, the list menus, the tabs and the quick-access bar.
std::vector<int> ZYOfferedCommandIds();
