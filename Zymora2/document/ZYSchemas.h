#pragma once

#include <vector>

#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYRecordKit.h"

class KDb;

// Every table definer of the application database, by role. A slot left
// empty is skipped; ApplicationSchemaDefiners fills the slots of the tables
// built so far, and a new table is added there.
struct SchemaDefiners {
    TableDefiner addOns = nullptr;
    TableDefiner search = nullptr;
    std::vector<TableDefiner> tools;  // in their own fixed order
    TableDefiner hops = nullptr;
    TableDefiner notes = nullptr;
    TableDefiner water = nullptr;
    TableDefiner grain = nullptr;
    TableDefiner misc = nullptr;
    TableDefiner yeast = nullptr;
    TableDefiner style = nullptr;
    TableDefiner carbonation = nullptr;
    TableDefiner equipment = nullptr;
    TableDefiner mashStep = nullptr;
    TableDefiner mash = nullptr;
    TableDefiner age = nullptr;
    void (*recipe)(KDb* db, RecipeFormRegistrar forms) = nullptr;
    // The recipe's editor forms; none for a headless definition.
    RecipeFormRegistrar recipeForms = nullptr;
    TableDefiner shop = nullptr;
    TableDefiner archive = nullptr;
    TableDefiner cloud = nullptr;  // the recipe-sharing service's tables
};

// The definers of the application's tables, each in its slot: a record unit
// fills its slot here, and the document and the tests define the database
// from this one list.
SchemaDefiners ApplicationSchemaDefiners();

// Registers every table schema in one fixed order, so that a schema that links
// or lists another finds it defined: the list schema, add-ons, search, the
// tools, the record units, then recipe, shopping list, archive and the
// sharing service's tables. Each definer runs once, before any table is
// created or loaded. The list schema gets the icon 7455 and answers the
// recipe's name field (7174, "Folder_Name") with its own name, so that
// folders sort and show among recipes; a recipe's ingredient list (7405)
// takes its columns from layout 8518.
void DefineSchemas(KDb* db, const SchemaDefiners& definers);
