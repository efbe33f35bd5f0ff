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
    // The recipe tool pages: the recipe adjustments show them as dialogs on a
    // copy of the recipe; their ids are those commands'.
    FORM_TARGET_BITTERNESS = 7468,
    FORM_TARGET_GRAVITY = 7469,
    FORM_SCALE_RECIPE = 7470,
    FORM_CONVERT_RECIPE = 7471,
    FORM_TARGET_COLOR = 7472,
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
};

// The small buttons beside the names of the recipe's profiles.
enum ProfileButtonId : int {
    BTN_EDIT_STYLE = 7461,
    BTN_EDIT_EQUIPMENT = 7462,
    BTN_EDIT_MASH = 7463,
    BTN_EDIT_CARBONATION = 7481,
    BTN_EDIT_AGE = 7484,
    BTN_SAVE_EQUIPMENT = 8973,
    BTN_SAVE_MASH = 8974,
    BTN_SAVE_CARBONATION = 8975,
    BTN_SAVE_AGE = 8976,
    BTN_EDIT_CONVERSION_GRAIN = 7473,
};

// The icon of the measurements page's batch group.
constexpr int ICON_MEASURED_BATCH = 8125;

// The range bars of the style group, each against the style's limits.
enum EditorBarId : int {
    BAR_GRAVITY = 7226,
    BAR_BITTERNESS = 7227,
    BAR_COLOR = 7228,
    BAR_ALCOHOL = 8039,
    // the tool pages' bars of the targets
    BAR_TARGET_BITTERNESS = 7259,
    BAR_TARGET_COLOR = 7261,
    BAR_TARGET_GRAVITY = 7263,
};

enum EditorTextId : int {
    TITLE_STYLE_GROUP = 6722,
    TITLE_PROFILE_GROUP = 6773,
    // the mash page
    TITLE_MASH_EFFICIENCY = 8060,
    TITLE_MASH_BOIL = 8061,
    TITLE_MASH_SPARGE = 8062,
    TITLE_MASH_RUNOFF = 8063,
    TITLE_MASH_TUN = 8064,
    TITLE_MASH_TEMPERATURES = 8065,
    TITLE_MASH_GROUP = 8066,
    // the measurements page
    TITLE_MEASURED_BOIL = 8126,
    TITLE_MEASURED_BATCH = 8127,
    TITLE_MEASURED_EFFICIENCY = 8128,
    TITLE_MEASURED_FERMENTATION = 8131,
    TITLE_MEASURED_FINAL = 8132,
    TITLE_MEASURED_ALCOHOL = 8134,
    TITLE_MEASURED_TASTE = 8136,
    // the yeast page
    TITLE_YEAST_STARTER = 8171,
    TITLE_YEAST_PACKS = 8172,
    TITLE_YEAST_DRY = 8173,
    TITLE_YEAST_CELLS = 8174,
    // the volumes page (the water volumes tool shows the first three too)
    TITLE_WATER_TOTAL = 7762,
    TITLE_MASH_WATER = 7763,
    TITLE_BOIL_VOLUMES = 7764,
    TITLE_FERMENTER_VOLUMES = 8360,
    // what saving a profile into its table says
    TEXT_EQUIPMENT_SAVED = 8977,
    TEXT_MASH_SAVED = 8978,
    TEXT_CARBONATION_SAVED = 8979,
    TEXT_AGE_SAVED = 8980,
    TEXT_CUSTOM_FIELDS = 8550,
    TEXT_PICTURE_WILDCARD = 7866,
    // the recipe tool pages
    TITLE_CURRENT_BITTERNESS = 6746,
    TITLE_TARGET_BITTERNESS = 6747,
    TITLE_TARGET_COLOR = 6748,
    TITLE_CURRENT_COLOR = 6749,
    TITLE_TARGET_GRAVITY = 6750,
    TITLE_CURRENT_GRAVITY = 6751,
    TITLE_RECIPE_NOW = 6752,
    TITLE_SCALE_EQUIPMENT = 6753,
    TITLE_CONVERT_TO = 6754,
    TITLE_CURRENT_RECIPE = 6755,
    TEXT_REACHABLE_COLORS = 8535,
};
