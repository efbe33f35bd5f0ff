#pragma once

// Window ids the library's own windows give their controls (the field
// controls of forms take their field ids instead).
enum VLibControlIds : int {
    VID_CHOOSER_LIST = 3540,    // the record chooser's list
    VID_SEARCH = 3558,          // the search control above a chooser or a table
    VID_CLEAR_SEARCH = 3559,    // the command that empties that search control
    VID_CHOOSER_FILTER = 3568,  // the chooser's filter check box
};

// What VPanel::CreateButtonBar puts into the bar.
enum VPanelButtonBarFlags : int {
    VPANEL_BUTTON_OK = 0x4,
    VPANEL_BUTTON_CANCEL = 0x10,
    VPANEL_BUTTON_CLOSE = 0x40,
    VPANEL_BUTTON_HELP = 0x1000,
};
