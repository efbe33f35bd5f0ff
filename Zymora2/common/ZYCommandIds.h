#pragma once

// Ids of the commands the document and the windows exchange (KCommand::m_id).
enum CommandId : int {
    // The window ids double as the Window menu's commands that bring a view to the front.
    CMD_WINDOW_FIRST = 3901,
    CMD_WINDOW_LAST = 4400,
    CMD_EDIT_ITEM = 5030,
    CMD_LIST_DELETE = 5034,
    CMD_RENAME_ITEM = 5039,
    CMD_OPEN_FILE = 7362,    // the open-file dialog
    CMD_EXPORT_LIST = 7364,  // export every record of the view's list
    CMD_PRINT = 7365,
    CMD_CUT = 7366,
    CMD_COPY = 7367,
    CMD_PASTE = 7368,
    CMD_EXPORT_SELECTION = 7369,  // export the selected records
    CMD_DELETE = 7370,
    CMD_OPEN_SELECTED = 7371,
    CMD_LIST_CLOUD_REFRESH = 3570,  // the Cloud view's "Connect To Cloud" button
    CMD_ABOUT = 7373,
    CMD_REBUILD_MENUS = 7374,
    CMD_BACK = 7378,  // the view history of a tab
    CMD_FORWARD = 7379,
    CMD_MENU_TOOLS = 7380,  // the sections' pop-up menus
    CMD_UNDO = 7386,
    CMD_REDO = 7387,
    CMD_CLOSE_VIEW = 7388,
    CMD_HIDE_PREVIEW = 7399,  // a table view's preview pane
    CMD_SPLIT_VERTICAL = 7401,
    CMD_SPLIT_HORIZONTAL = 7402,
    CMD_MENU_INGREDIENTS = 7405,
    CMD_MENU_CONVERTERS = 7413,
    CMD_NEW_RECIPE = 7442,
    CMD_EXIT = 7467,  // close the main window and end the program
    CMD_HELP = 7477,
    CMD_NEW_SHOPPING_ITEM = 7449,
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
    // Pick an item and an amount and put it on the shopping list.
    CMD_SHOP_ADD_GRAIN = 7503,
    CMD_SHOP_ADD_HOP = 7504,
    CMD_SHOP_ADD_YEAST = 7505,
    CMD_SHOP_ADD_MISC = 7506,
    CMD_ROUND_UP_SHOPPING = 7507,
    CMD_SHOPPING_TO_INVENTORY = 7508,
    CMD_SET_DEFAULT_REPORT = 7873,  // the preview's report becomes its table's default
    CMD_ADD_TO_BREW_LOG = 7898,
    CMD_SET_PRICE = 8230,
    CMD_MAXIMIZE_WINDOW = 8279,
    CMD_MINIMIZE_WINDOW = 8280,
    CMD_CLOSE_ALL_VIEWS = 8281,
    CMD_TOGGLE_SIDEBAR = 8294,
    CMD_MENU_MAIN = 8296,
    CMD_PREFERENCES = 8411,
    CMD_SAVE_REPORT = 8420,  // the preview's report to a file
    CMD_MENU_HELP = 8627,
    CMD_TOGGLE_COMPACT_RIBBON = 8629,
    CMD_CLOUD_REFRESH = 8753,  // fetch the list of shared recipes now
    CMD_CLOUD_SET_PRIVATE = 8773,
    CMD_CLOUD_LOGIN = 8774,
    CMD_CLOUD_REPLACE = 8785,
    CMD_SAVE_LIST_REPORT = 8836,  // the shown list as a comma-separated report
    CMD_FAVOURITE_ADD = 8863,     // the sidebar's favourites section
    CMD_FAVOURITE_REMOVE = 8864,
    CMD_TOGGLE_SECTION_TABS = 8952,
    CMD_COPY_TO_LOCAL = 8955,
    CMD_VIEW_CLOUD_RECIPE = 8956,  // a report view of one recipe (m_record_id)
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
