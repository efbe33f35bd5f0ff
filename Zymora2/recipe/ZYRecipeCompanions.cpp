/*
 * Declares four small schemas next to the recipe's own. Three are column lists for records of
 * other tables and share NewListSchema; CustField alone declares a field of its own.
 */
#include "Zymora2/recipe/ZYRecipeCompanions.h"

#include <vector>

#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// A schema of system fields only, whose records are never written.
KSchema* NewListSchema(KDb* db, int tableId, const char* name, const std::vector<int>& columns) {
    auto* schema = new KSchema(db, tableId, name);
    schema->storedInFiles = false;
    // Passed as a bare pointer without a length, so each column list must end in 0.
    schema->SetColumns(columns.data());
    return schema;
}

}  // namespace

void DefineInventorySchema(KDb* db) {
    NewListSchema(db, TABLE_INVENTORY, "Inventory",
                  {COL_ING_NAME, COL_ING_TYPE, COL_INVENTORY_AMOUNT, COL_PRICE, COL_INVENTORY_VALUE, COL_ALPHA,
                   COL_ORIGIN, COL_COLOR, COL_TYPE, 0});
}

void DefineIngredFieldsSchema(KDb* db) {
    NewListSchema(db, TABLE_INGRED_FIELDS, "IngredFields",
                  {COL_LONG_NAME, COL_ING_TYPE, COL_INVENTORY_AMOUNT, COL_PRICE, COL_COST, COL_ALPHA, COL_ORIGIN,
                   COL_COLOR, COL_TYPE, COL_SORT_INDEX, COL_PERCENT, COL_IBU, COL_PHASE_STRING, 0});
}

void DefineCustFieldSchema(KDb* db) {
    auto* schema = new KSchema(db, TABLE_CUST_FIELD, "CustField");
    schema->AddIntRes(CUSTFIELD_VALUE, 0);
    AddFieldNames(schema, {{"value", CUSTFIELD_VALUE}});
}

void DefineSearchSchema(KDb* db) {
    std::vector<int> columns = RecipeListColumns();
    // The last entry of the recipe columns gives way to the folder path, and a new 0 ends the
    // list. The columns must not be empty here.
    columns.back() = RECIPE_FOLDER_PATH;
    columns.push_back(0);
    NewListSchema(db, TABLE_SEARCH, "Search", columns);
}
