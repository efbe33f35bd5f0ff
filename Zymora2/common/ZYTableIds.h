#pragma once

// Ids of the application's tables. A table id is also the id of its top-level
// list, of the command that opens its view and of its title text in the
// resources.
enum TableId : int {
    TABLE_RECIPE = 7372,
    TABLE_TOOLS = 7380,  // the list holding one record of each brewing tool
    TABLE_NOTES = 7391,
    TABLE_HOPS = 7403,
    TABLE_INGREDIENTS = 7405,  // item table of a recipe's ingredient list
    TABLE_GRAIN = 7406,        // fermentables
    TABLE_MISC = 7421,
    TABLE_WATER = 7423,
    TABLE_YEAST = 7426,
    TABLE_STYLE = 7428,
    TABLE_EQUIPMENT = 7430,
    TABLE_MASH_STEP = 7432,
    TABLE_MASH = 7434,
    TABLE_SHOP = 7448,
    TABLE_CARBONATION = 7478,
    TABLE_AGE = 7482,
    TABLE_STEP = 7486,             // declared but not registered with the document
    TABLE_INVENTORY = 7488,        // run-time list of what is in stock
    TABLE_CUST_FIELD = 8031,       // the recipe fields the design page shows besides its own
    TABLE_GRAIN_ADJ = 8071,        // form record: a total weight spread over grain rows
    TABLE_PLUGIN = 8344,           // the add-ons installed
    TABLE_CLOUD = 8717,            // recipes shared on the recipe-sharing service
    TABLE_SEARCH = 8890,           // run-time list of the recipes a search found
    TABLE_SEARCH_FORM = 8894,      // the one record of the recipe search's form
    TABLE_SEARCH_CLOUD = 8903,     // run-time list of a shared-recipe search's results
    TABLE_CLOUD_SEARCH = 8904,     // the one record of the shared-recipe search's form
    TABLE_CLOUD_DOWNLOADS = 8954,  // run-time list of recipes downloaded from the service
    TABLE_INGRED_FIELDS = 9010,    // list columns shared by every kind of ingredient
    TABLE_ARCHIVE = 9057,          // the index of recipe snapshots
    // In the options store's database: the record the Options dialog edits.
    TABLE_OPTIONS_DIALOG = 7875,
};

// Keys of list-column layouts that are no table.
enum ColumnLayoutId : int {
    COLUMNS_INGREDIENTS_SHORT = 8518,  // a recipe's ingredient list (KDb redirects 7405 here)
    COLUMNS_RECIPE_YEASTS = 8168,      // the yeasts of the recipe editor's yeast page
    COLUMNS_BITTERNESS_HOPS = 7733,    // the bitterness tool's hop list, keyed by its list field
};

// Tables whose lists only the program itself makes: a file claiming one is
// not taken in, or its view would act as the archive or the sharing service.
inline bool ZYIsInternalTable(int table) {
    static const int kInternal[] = {9057, 8717, 8344, 7380, 8894, 8904, 8031, 7488, 8890, 8903, 8954};
    for (int internal : kInternal)
        if (table == internal)
            return true;
    return false;
}
