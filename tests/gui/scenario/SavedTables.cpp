/*
 * Reads saved table files into a database of its own and answers questions about the records in
 * them. The constructor loads the tables asked for, and the queries then walk those lists in
 * memory. An object therefore shows the files as they were when it was made; after another save, a
 * new one is needed.
 */
#include "gui/scenario/SavedTables.h"

#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"

namespace {

// Depth first, in list order: a folder is reported before its contents, and these before the item
// that follows it.
void Visit(const KData& list, const std::function<void(KData&)>& record, const std::function<void(KData&)>& folder) {
    for (int i = 0; i < list.GetItemCount(); ++i) {
        KData item(list.GetDb(), list.GetItem(i));
        if (item.IsList()) {
            folder(item);
            Visit(item, record, folder);
        } else {
            record(item);
        }
    }
}

}  // namespace

SavedTables::SavedTables(const wxString& dataFolder, const std::vector<int>& tableIds) {
    // The load stands left of the && so that the remaining tables are still read after one failed.
    for (int tableId : tableIds)
        loaded_ = LoadTable(app_.Table(tableId), dataFolder) && loaded_;
}

std::vector<KData> SavedTables::Records(int tableId) {
    std::vector<KData> records;
    Visit(
        app_.Table(tableId), [&](KData& record) { records.push_back(record); }, [](KData&) {});
    return records;
}

KData SavedTables::Named(int tableId, const wxString& title) {
    for (const KData& record : Records(tableId))
        if (Title(record) == title)
            return record;
    return KData();
}

std::vector<wxString> SavedTables::RecipeFolders() {
    std::vector<wxString> folders;
    Visit(
        app_.Table(TABLE_RECIPE), [](KData&) {}, [&](KData& folder) { folders.push_back(Title(folder)); });
    return folders;
}

wxString SavedTables::FolderOf(int tableId, const wxString& title) {
    wxString found;
    // The list being walked is the folder, and the table's own list counts as none. Where Named
    // stops at the first match, a later match in a folder replaces an earlier one here.
    std::function<void(const KData&)> search = [&](const KData& list) {
        for (int i = 0; i < list.GetItemCount(); ++i) {
            KData item(list.GetDb(), list.GetItem(i));
            if (item.IsList())
                search(item);
            else if (Title(item) == title && list.GetId() != app_.Table(tableId).GetId())
                found = Title(list);
        }
    };
    search(app_.Table(tableId));
    return found;
}

RecipeFigures ModelFigures(KData recipe) {
    return RecipeFigures{recipe.GetDouble(RECIPE_EST_OG), recipe.GetDouble(RECIPE_IBU),
                         recipe.GetDouble(RECIPE_EST_COLOR), recipe.GetDouble(RECIPE_EST_ABV)};
}

std::vector<KData> Ingredients(KData recipe) {
    std::vector<KData> items;
    // The recipe's field holds the id of a list in the same database.
    const KData list(recipe.GetDb(), recipe.GetInt(RECIPE_INGREDIENTS));
    for (int i = 0; i < list.GetItemCount(); ++i)
        items.emplace_back(recipe.GetDb(), list.GetItem(i));
    return items;
}

wxString Title(const KData& record) {
    wxString title;
    record.GetTitle(title);
    return title;
}
