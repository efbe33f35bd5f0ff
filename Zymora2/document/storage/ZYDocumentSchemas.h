#pragma once

class KDb;

// The two schemas the document declares itself.

enum PluginField : int {
    PLUGIN_TABLE = 8339,  // the table the add-on's records belong to
    PLUGIN_NAME = 8340,
    PLUGIN_FILE = 8341,
    PLUGIN_ADDED = 9766,  // the places of the records its install added
};

enum SearchFormField : int {
    SEARCH_TEXT = 8880,         // terms separated by commas
    SEARCH_INGREDIENTS = 8881,  // also match ingredient names and yeast product ids
    SEARCH_SUBFOLDERS = 8882,   // also walk the sub-folders
    SEARCH_MATCH_MODE = 8884,   // 0: any term matches; 1: all but SEARCH_ALLOWED_MISSES
    SEARCH_ALLOWED_MISSES = 8885,
};

// Plugin (8344): one record per installed add-on, saved with the tables.
void DefinePluginTable(KDb* db);

// search (8894): the one record the recipe search's form edits, saved with
// the tables; its form 8894 lists the five fields (the windows add its
// layout and update hook).
void DefineSearchTable(KDb* db);
