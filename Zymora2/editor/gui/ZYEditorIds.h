#pragma once

// The ids of the recipe editor's windows: its forms (the book and its pages,
// whose ids are also the commands that select a page), the buttons and range
// bars of the design page, and the texts it shows.
enum EditorFormId : int {
    FORM_RECIPE_EDITOR = 7372,  // the book; the Recipe table's own id
    PAGE_RECIPE_DESIGN = 7443,
    PAGE_RECIPE_YEAST = 8168,
    PAGE_RECIPE_MASH = 8054,
    PAGE_RECIPE_BREW_TIMERS = 8811,
    PAGE_RECIPE_MEASUREMENTS = 7475,
    PAGE_RECIPE_VOLUMES = 8359,
    PAGE_RECIPE_NOTES = 8222,
    EDITOR_BOOK = 8029,  // the window of the book inside the editor's panel
};

enum EditorButtonId : int {
    BTN_ADD_GRAIN = 7444,
    BTN_ADD_HOPS = 7445,
    BTN_ADD_MISC = 7452,
    BTN_ADD_YEAST = 7446,
    BTN_ADD_WATER = 7447,
    BTN_EDIT_INGREDIENT = 7451,
    BTN_REMOVE_INGREDIENT = 7450,
    BTN_REPLACE_INGREDIENT = 7460,
    BTN_ADJUST_GRAIN_BILL = 8071,
    BTN_AMOUNT_UP = 7453,
    BTN_AMOUNT_DOWN = 7454,
    BTN_TIME_UP = 8465,
    BTN_TIME_DOWN = 8466,
    BTN_SAVE_INGREDIENT = 8305,
    BTN_CHECK_INGREDIENTS = 8308,
    BTN_CHOOSE_PICTURE = 7864,
    BTN_CLEAR_PICTURE = 7865,
    BTN_CUSTOM_FIELDS = 8033,
    BTN_CHOOSE_MASH_PROFILE = 7463,  // on the mash page
};

// The range bars of the style group, each against the style's limits.
enum EditorBarId : int {
    BAR_GRAVITY = 7226,
    BAR_BITTERNESS = 7227,
    BAR_COLOR = 7228,
    BAR_ALCOHOL = 8039,
};

enum EditorTextId : int {
    TITLE_STYLE_GROUP = 6722,
    TITLE_PROFILE_GROUP = 6773,
    TEXT_CUSTOM_FIELDS = 8550,
    TEXT_PICTURE_WILDCARD = 7866,
};
