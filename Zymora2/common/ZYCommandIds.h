#pragma once

// Ids of the commands the document and the windows exchange (KCommand::m_id).
// A table id (ZYTableIds.h) doubles as the command that opens its view, and
// a tool table's id as the command that opens the tool (ZYToolIds.h).
enum CommandId : int {
    CMD_LIST_CLOUD_REFRESH = 3570,
    CMD_LIST_ACTIVATE = 3571,  // a double-clicked row of a list
    CMD_WINDOW_FIRST = 3901,   // 3901 to 4400: bring the view of that window id to the front
    CMD_WINDOW_LAST = 4400,
    CMD_EDIT_ITEM = 5030,
    CMD_LIST_DELETE = 5034,
    CMD_RENAME_ITEM = 5039,
    CMD_OPEN_FILE = 7362,    // the open-file dialog
    CMD_EXPORT_ITEM = 7364,  // export every record of the view's list
    CMD_PRINT = 7365,
    CMD_CUT = 7366,
    CMD_COPY = 7367,
    CMD_PASTE = 7368,
    CMD_EXPORT_SELECTION = 7369,  // export the selected records
    CMD_DELETE = 7370,
    CMD_OPEN_SELECTED = 7371,
    CMD_VIEW_RECIPES = 7372,
    CMD_ABOUT = 7373,
    CMD_REBUILD_MENUS = 7374,
    CMD_BACK = 7378,  // the view history of a tab
    CMD_FORWARD = 7379,
    CMD_MENU_TOOLS = 7380,
    CMD_UNDO = 7386,
    CMD_REDO = 7387,
    CMD_CLOSE_VIEW = 7388,
    CMD_VIEW_NOTES = 7391,
    CMD_NEW_NOTE = 7392,
    CMD_PRINT_PREVIEW = 7398,
    CMD_TOGGLE_PREVIEW_PANE = 7399,  // hides a table view's preview pane
    CMD_MENU_VIEW_LAYOUT = 7400,
    CMD_SPLIT_VERTICAL = 7401,
    CMD_SPLIT_HORIZONTAL = 7402,
    CMD_VIEW_HOPS = 7403,
    CMD_NEW_HOP = 7404,
    CMD_MENU_INGREDIENTS = 7405,
    CMD_VIEW_GRAINS = 7406,
    CMD_NEW_GRAIN = 7407,
    CMD_MENU_CONVERTERS = 7413,
    CMD_VIEW_MISC = 7421,
    CMD_NEW_MISC = 7422,
    CMD_VIEW_WATER = 7423,
    CMD_NEW_WATER = 7424,
    CMD_RENAME = 7425,
    CMD_VIEW_YEAST = 7426,
    CMD_NEW_YEAST = 7427,
    CMD_VIEW_STYLES = 7428,
    CMD_NEW_STYLE = 7429,
    CMD_VIEW_EQUIPMENT = 7430,
    CMD_NEW_EQUIPMENT = 7431,
    CMD_VIEW_MASH = 7434,
    CMD_NEW_MASH = 7435,
    CMD_NEW_RECIPE = 7442,
    // The recipe editor's page buttons: each id is the page it shows.
    CMD_SHOW_RECIPE_PAGE = 7443,
    CMD_VIEW_SHOPPING = 7448,
    CMD_NEW_SHOPPING_ITEM = 7449,
    CMD_NEW_FOLDER = 7456,
    // Close the main window and end the program (5006 too, from the application menu).
    CMD_EXIT = 7467,
    CMD_ADJUST_BITTERNESS = 7468,
    CMD_ADJUST_GRAVITY = 7469,
    CMD_SCALE_RECIPE = 7470,
    CMD_CONVERT_RECIPE_TYPE = 7471,
    CMD_ADJUST_COLOR = 7472,
    CMD_SELECT_ALL = 7476,
    CMD_HELP = 7477,
    CMD_VIEW_CARBONATION = 7478,
    CMD_NEW_CARBONATION = 7480,
    CMD_VIEW_AGE = 7482,
    CMD_NEW_AGE = 7485,
    CMD_VIEW_INVENTORY = 7488,
    CMD_CLEAR_INVENTORY_AMOUNT = 7489,
    // Pick an item and an amount and add it to the stock; the id is also the
    // table's add-to-inventory form.
    CMD_ADD_HOP_TO_INVENTORY = 7490,
    CMD_ADD_GRAIN_TO_INVENTORY = 7491,
    CMD_ADD_YEAST_TO_INVENTORY = 7492,
    CMD_ADD_MISC_TO_INVENTORY = 7493,
    CMD_BREW_RECIPE = 7498,
    CMD_ADD_RECIPE_TO_SHOPPING = 7499,
    CMD_MENU_PROFILES = 7500,
    CMD_VIEW_CALENDAR = 7501,
    CMD_CLEAR_SHOPPING_LIST = 7502,
    // Pick an item and an amount and put it on the shopping list.
    CMD_SHOP_ADD_GRAIN = 7503,
    CMD_SHOP_ADD_HOP = 7504,
    CMD_SHOP_ADD_YEAST = 7505,
    CMD_SHOP_ADD_MISC = 7506,
    CMD_ROUND_UP_SHOPPING = 7507,
    CMD_SHOPPING_TO_INVENTORY = 7508,
    CMD_CALENDAR_NEXT_MONTH = 7510,
    CMD_CALENDAR_PREV_MONTH = 7511,
    CMD_CALENDAR_TODAY = 7512,
    CMD_CALENDAR_NEXT_YEAR = 7513,
    CMD_CALENDAR_PREV_YEAR = 7514,
    CMD_CHOOSE_COLUMNS = 7867,
    CMD_PRINT_REPORT = 7861,
    CMD_PAGE_SETUP = 7859,
    CMD_OPEN_IN_NEW_WINDOW = 7870,
    CMD_OPEN_IN_NEW_TAB = 7871,
    CMD_SET_DEFAULT_REPORT = 7873,  // the preview's report becomes its table's default
    CMD_OPTIONS = 7875,
    CMD_ADD_TO_BREW_LOG = 7898,
    CMD_SET_DEFAULT_RECIPE = 7946,
    CMD_RECIPE_REPORT_VIEW = 8217,
    CMD_SET_PRICE = 8230,
    CMD_MAXIMIZE_WINDOW = 8279,
    CMD_MINIMIZE_WINDOW = 8280,
    CMD_CLOSE_ALL_VIEWS = 8281,
    CMD_HELP_CONTENTS = 8288,
    CMD_WEB_FORUM = 8289,
    CMD_WEB_VIDEO = 8290,
    CMD_WEB_SUPPORT = 8291,
    CMD_TOGGLE_SIDEBAR = 8294,
    CMD_MENU_MAIN = 8296,
    CMD_WEB_HOME = 8333,
    CMD_CHECK_UPDATES = 8336,
    CMD_ADDONS = 8344,
    CMD_NOTHING = 8353,  // taken, and nothing happens
    CMD_PREFERENCES = 8411,
    CMD_SAVE_REPORT = 8420,  // the preview's report to a file
    CMD_MOVE_DATA_FOLDER = 8477,
    CMD_PRINT_RECIPE = 8597,
    CMD_MENU_HELP = 8627,
    CMD_TOGGLE_COMPACT_RIBBON = 8629,
    CMD_CLOUD_REFRESH = 8753,
    CMD_CLOUD_SET_PRIVATE = 8773,
    CMD_CLOUD_LOGIN = 8774,
    CMD_CLOUD_REPLACE = 8785,
    CMD_CLOUD_UPLOAD = 8813,
    CMD_SAVE_LIST_REPORT = 8836,  // the shown list as a comma-separated report
    CMD_FAVOURITE_ADD = 8863,     // the sidebar's favourites section
    CMD_FAVOURITE_REMOVE = 8864,
    CMD_VIEW_SEARCH = 8890,
    CMD_VIEW_CLOUD_SEARCH = 8903,
    CMD_VIEW_REPORT = 8948,  // a report view of one recipe (m_record_id)
    CMD_TOGGLE_SECTION_TABS = 8952,
    CMD_COPY_TO_LOCAL = 8955,
    CMD_VIEW_CLOUD_RECIPE = 8956,  // a report view of one shared recipe (m_record_id)
    CMD_OPEN_SELECTED_ALT = 8958,
    CMD_UPDATE_VERSION_REPLY = 8960,
    CMD_UPDATE_DOWNLOAD_DONE = 8962,
    CMD_NEW_EQUIPMENT_START = 9035,  // a new equipment profile from the getting-started page
    CMD_VIEW_ARCHIVE = 9057,
    CMD_AUTOSAVE_NOW = 9103,
    CMD_MAIN_WINDOW = 8283,  // the Window menu's item that brings the main window to the front
    CMD_VIEW_CLOUD = 8717,
};

// What a data command does to its records (KCommand::m_kind).
enum CommandKind : int {
    KIND_ADD = 1,
    KIND_EDIT_IN_PLACE = 2,
    KIND_REPLACE = 3,
    KIND_REMOVE = 4,
    KIND_MOVE = 5,
    KIND_COPY = 6,
};
