/*
 * Fills and filters the lists that table views show, and makes recipe folders.
 * RefreshInventoryList looks up the run-time inventory list and has BuildInventoryList rebuild it
 * from the ingredient tables, while InStockFilter judges single records by their stock.
 * GetBrewLogFolder searches first and falls back on NewRecipeFolder, which also marks the recipes
 * table changed.
 */
#include "Zymora2/document/ZYViewLists.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"

namespace {

// Below this a stock counts as none.
constexpr double kSmallestStock = 0.001;
constexpr int kFolderGrowth = 16;

}  // namespace

bool AcceptAllFilter(KData&, void*) { return true; }

bool InStockFilter(KData& record, void*) {
    if (!record.HasField(COL_INVENTORY_AMOUNT)) {
        VASSERT(false);
        return false;
    }
    // Stored amounts carry rounding: compare with a margin below the limit.
    return record.GetDouble(COL_INVENTORY_AMOUNT) > kSmallestStock - 1e-9;
}

void BuildInventoryList(KDb* db, KData& list) {
    if (!db || !list.IsList()) {
        VASSERT(false);
        return;
    }
    list.ClearList(true);
    for (int tableId : {TABLE_HOPS, TABLE_GRAIN, TABLE_YEAST, TABLE_MISC}) {
        const KData table(db, db->GetTableList(tableId));
        if (table.IsList())
            list.AppendItems(table, 1);
    }
}

void RefreshInventoryList(KDb* db, KCommand*) {
    if (!db)
        return;
    // The list is looked up anew on each call; when there is none, the refresh does nothing.
    KData inventory(db, db->GetTableList(TABLE_INVENTORY));
    if (inventory.IsList())
        BuildInventoryList(db, inventory);
}

int NewRecipeFolder(KDb* db, const wxString& name, int parentListId) {
    if (!db || name.empty())
        return 0;
    KData parent(db, parentListId);
    if (!parent.IsList())
        parent = KData(db, db->GetTableList(TABLE_RECIPE));
    if (!parent.IsList()) {
        VASSERT(false);
        return 0;
    }
    KData folder(db, db->CreateTable(TABLE_RECIPE, TABLE_RECIPE, "Folder", true, kFolderGrowth));
    folder.SetText(K_LIST_NAME, name);
    parent.AddItem(folder.GetId());
    MarkTableDirty(db, TABLE_RECIPE);
    return folder.GetId();
}

int GetBrewLogFolder(KDb* db) {
    const wxString name = VOptionText(OPT_BREW_LOG_FOLDER);
    const KData recipes(db, db->GetTableList(TABLE_RECIPE));
    const KData found(db, recipes.FindItemByTitle(name));
    // The title may belong to a recipe instead of a folder; that is no list, so a folder of the
    // same title is made beside it.
    if (found.IsValid() && found.IsList())
        return found.GetId();
    return NewRecipeFolder(db, name, recipes.GetId());
}
