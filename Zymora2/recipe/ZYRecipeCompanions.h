#pragma once

// The small schemas declared with the recipe: the lists whose records belong
// to other tables (inventory, recipe search), the shared ingredient columns
// and the design page's custom fields.

class KDb;

enum CustFieldField : int {
    CUSTFIELD_VALUE = 8032,  // the id of the recipe field the design page shows
};

// Inventory (7488): system fields only; its run-time list holds the stocked
// ingredients of every table, shown in the shared ingredient columns.
void DefineInventorySchema(KDb* db);
// IngredFields (9010): system fields only; the list columns of an ingredient
// of any table.
void DefineIngredFieldsSchema(KDb* db);
// CustField (8031): one record per custom field of the design page.
void DefineCustFieldSchema(KDb* db);
// Search (8890): system fields only; its run-time list holds the recipes a
// search found, shown in the recipe columns and their folder.
void DefineSearchSchema(KDb* db);
