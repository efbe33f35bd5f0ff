/*
 * Builds the fixed set of top-level lists and offers the helpers that work on them. CreateTables
 * registers them from one array, and the tool functions then look up or add records in the Tools
 * list. After a table is read, StampFolderTableIds tidies its folders and NoteRecipeFolderPaths
 * walks the recipe tree to refresh each recipe's path. Both walks recurse, since a folder is
 * itself a list inside a list.
 */
#include "Zymora2/document/storage/ZYTables.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"

namespace {

constexpr int kGrowthStep = 16;

struct TopLevelList {
    int table;
    const char* name;  // none: the table's "Short Name"
    bool ownsItems;
};

const TopLevelList kTopLevelLists[] = {
    {TABLE_TOOLS, "Tools", true},          {TABLE_SEARCH_FORM, nullptr, true},
    {TABLE_SEARCH, nullptr, false},        {TABLE_CLOUD_SEARCH, nullptr, true},
    {TABLE_SEARCH_CLOUD, nullptr, true},   {TABLE_CLOUD_DOWNLOADS, nullptr, true},
    {TABLE_NOTES, nullptr, true},          {TABLE_HOPS, nullptr, true},
    {TABLE_GRAIN, nullptr, true},          {TABLE_MISC, nullptr, true},
    {TABLE_WATER, nullptr, true},          {TABLE_YEAST, nullptr, true},
    {TABLE_STYLE, nullptr, true},          {TABLE_EQUIPMENT, nullptr, true},
    {TABLE_MASH, nullptr, true},           {TABLE_RECIPE, nullptr, true},
    {TABLE_CUST_FIELD, "CustField", true}, {TABLE_SHOP, nullptr, true},
    {TABLE_CARBONATION, nullptr, true},    {TABLE_AGE, nullptr, true},
    {TABLE_INVENTORY, "Inventory", false}, {TABLE_PLUGIN, "Plugin", true},
    {TABLE_ARCHIVE, "Archive", true},      {TABLE_CLOUD, "Cloud", true},
};

}  // namespace

// The table id is passed twice, as the list's own id and as its item type, so a table id also
// serves as a list id.
void CreateTables(KDb* db) {
    for (const TopLevelList& list : kTopLevelLists)
        db->RegisterList(db->CreateTable(list.table, list.table, list.name ? wxString(list.name) : wxString(),
                                         list.ownsItems, kGrowthStep));
}

bool IsRunTimeTable(int tableId) {
    return tableId == TABLE_INVENTORY || tableId == TABLE_SEARCH || tableId == TABLE_SEARCH_CLOUD ||
           tableId == TABLE_CLOUD_DOWNLOADS;
}

// Takes the first match by position, so a later record of the same tool is ignored.
int ExistingToolRecord(KDb* db, int toolTableId) {
    const KData tools(db, db->GetTableList(TABLE_TOOLS));
    if (!tools.IsList() || !db->HasSchema(toolTableId))
        return 0;
    for (int i = 0; i < tools.GetItemCount(); ++i) {
        const KData item(db, tools.GetItem(i));
        if (item.GetTableId() == toolTableId)
            return item.GetId();
    }
    return 0;
}

int FindToolRecord(KDb* db, int toolTableId) {
    if (const int existing = ExistingToolRecord(db, toolTableId))
        return existing;
    // A zero from the lookup can mean no record yet, no list or no schema, so the last two are
    // ruled out again before a record is made.
    KData tools(db, db->GetTableList(TABLE_TOOLS));
    if (!tools.IsList() || !db->HasSchema(toolTableId))
        return 0;
    const int id = db->NewRecord(toolTableId);
    tools.AddItem(id);
    return id;
}

bool IsListDirty(const KData& list) { return list.IsList() && list.GetInt(K_LIST_DIRTY) != 0; }

void StampFolderTableIds(KData& list) {
    const int table = list.GetInt(K_LIST_TYPE);
    // Runs backwards so that removing item i leaves the lower positions, still to be visited,
    // where they were.
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        KData item(list.GetDb(), list.GetItem(i));
        if (item.IsList()) {
            // Must come before the recursion, which reads the item type back from the folder to
            // judge its contents.
            item.SetInt(K_LIST_TYPE, table);
            StampFolderTableIds(item);
        } else if (table == TABLE_RECIPE && item.GetTableId() != TABLE_RECIPE) {
            list.RemoveItem(i);
        }
    }
}

bool NoteFolderPath(KData& item, const wxString& path) {
    if (item.GetText(RECIPE_FOLDER_PATH) == path)
        return false;
    // The guard has to stay in scope until SetText has run, so that this derived value is not
    // counted as a change.
    const KPool::UncountedScope derived(*item.GetDb());
    item.SetText(RECIPE_FOLDER_PATH, path);
    return true;
}

void NoteRecipeFolderPaths(const KData& folder, const wxString& path) {
    // Folders only lengthen the path and get none themselves: from "/", a record in "Ales" gets
    // "/Ales/", and one in its sub-folder "IPA" gets "/Ales/IPA/".
    for (int id : folder.GetItemIds()) {
        KData item(folder.GetDb(), id);
        if (item.IsList())
            NoteRecipeFolderPaths(item, path + item.TGetName() + "/");
        else
            NoteFolderPath(item, path);
    }
}
