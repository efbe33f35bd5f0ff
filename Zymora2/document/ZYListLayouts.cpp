#include "Zymora2/document/ZYListLayouts.h"

#include <cstdint>
#include <initializer_list>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/VListColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/storage/ZYListColumnsFile.h"

namespace {

struct Column {
    int field;
    int width;        // in units of 8 pixels
    int sortKey = 0;  // 0: the column's own field
};

struct Layout {
    int key;
    std::initializer_list<Column> columns;
};

constexpr int kIngredientsSortColumn = 3;

// In the order they are stored. The recipes' date and the hops' stock are a
// little wider than the rest would suggest, so that a whole date ("23 Nov
// 2026") and the caption "Inventory" fit at the desktop's usual font.
const Layout kLayouts[] = {
    {TABLE_NOTES, {{6852, 25}, {6854, 10}, {6855, 10}, {6857, 12}, {6853, 15}}},
    {TABLE_HOPS, {{6859, 25}, {6860, 14}, {6863, 8}, {6861, 10}, {6865, 10}, {6866, 10}}},
    {TABLE_GRAIN, {{6873, 25}, {6874, 16}, {6875, 16}, {6878, 16}, {6891, 16}, {6886, 16}, {6889, 16}, {6890, 16}}},
    {TABLE_MISC, {{6977, 25}, {6978, 12}, {6979, 12}, {6986, 12}, {6983, 10}, {6984, 10}}},
    {TABLE_WATER, {{6989, 25}, {6990, 10}, {6991, 10}, {6992, 10}, {6993, 10}, {6994, 10}, {6995, 10}, {6996, 10}}},
    {TABLE_YEAST, {{7007, 25}, {7008, 12}, {7009, 10}, {7010, 8}, {7011, 8}, {7014, 10}, {7015, 10}}},
    {COLUMNS_RECIPE_YEASTS, {{7007, 26}, {7008, 12}, {7010, 8}, {8145, 12}, {8147, 10}}},
    {TABLE_STYLE, {{7051, 25}, {7242, 4}, {7052, 14}, {7074, 11}, {7075, 11}, {7079, 11}, {7076, 13}, {7078, 11}}},
    {TABLE_EQUIPMENT, {{7086, 25}, {7100, 10}, {7092, 10}, {7102, 11}}},
    {TABLE_MASH_STEP, {{7123, 12, 7128}, {7127, 34}, {7128, 8, 7123}, {7129, 8}}},
    {TABLE_MASH, {{7143, 40}, {7161, 8}}},
    {TABLE_RECIPE, {{7174, 25}, {7218, 14}, {7193, 9}, {7195, 9}, {7178, 13}}},
    {TABLE_INGREDIENTS, {{7236, 14}, {7238, 32}, {7237, 8}, {8410, 3}, {7239, 8}, {8179, 9}, {8175, 8}}},
    {COLUMNS_INGREDIENTS_SHORT, {{7236, 16, 8410}, {7238, 35, 7237}, {7237, 8, 7236}, {8410, 3, 7235}, {7239, 8}}},
    // The tool keeps its hops in the order they were added; each shows its
    // bitterness and its share of the hops' weight.
    {COLUMNS_BITTERNESS_HOPS, {{7236, 14}, {7238, 32}, {7237, 8}, {7240, 8}, {7253, 8}, {8179, 9}, {8175, 8}}},
    {TABLE_SHOP, {{7243, 25}, {7248, 8}, {7244, 10}, {7250, 10}, {7251, 10}, {7252, 10}, {7247, 10}}},
    {TABLE_CARBONATION, {{7295, 25}, {7297, 10}, {7300, 10}, {7298, 10}}},
    {TABLE_AGE, {{7306, 25}, {7307, 11}, {7314, 10}}},
    {TABLE_INVENTORY, {{7235, 25}, {7237, 15}, {7355, 10}, {7357, 10}, {8178, 10}}},
    {TABLE_CLOUD, {{7174, 25}, {7193, 10}, {7218, 20}, {7195, 10}, {8713, 8}, {8784, 10}}},
    {TABLE_SEARCH, {{7174, 25}, {8900, 50}, {7193, 10}, {7218, 20}, {7195, 10}}},
    {TABLE_SEARCH_CLOUD, {{7174, 25}, {7193, 10}, {7218, 20}, {7195, 10}, {8917, 12}, {8916, 10}, {8784, 10}}},
    {TABLE_ARCHIVE, {{9059, 18}, {9058, 25}, {9061, 14}, {9062, 26}}},
};

// The built-in columns, or the first `count` of them.
void Fill(VListColumns& columns, const Layout& layout, size_t count = SIZE_MAX) {
    for (const Column& column : layout.columns) {
        if (count-- == 0)
            break;
        columns.AddColumn(column.field, column.width, column.sortKey);
    }
    if (layout.key == TABLE_ARCHIVE) {
        // Newest snapshots first.
        columns.ToggleSortDirection();
        columns.RebuildSortKeys();
    }
}

}  // namespace

void DefineListColumns(KDb* db, ZYColumnLayouts& layouts, const wxString& layoutFolder) {
    for (const Layout& layout : kLayouts) {
        auto columns = std::make_unique<VListColumns>();
        Fill(*columns, layout);
        db->SetColumns(layout.key, columns.get());
        layouts.push_back(std::move(columns));
    }
    if (!layoutFolder.empty())
        ReadSavedListColumns(db, layoutFolder);
    else
        db->GetColumns(COLUMNS_INGREDIENTS_SHORT)->SetSortColumn(kIngredientsSortColumn);
}

void ReadSavedListColumns(KDb* db, const wxString& layoutFolder) {
    LoadListColumnsFile(*db, layoutFolder);
    // A broken file can leave any layout without columns; a list needs some.
    for (const Layout& layout : kLayouts) {
        VListColumns* columns = db->GetColumns(layout.key);
        if (!columns || columns->GetColumnCount() > 0)
            continue;
        // The Cloud list comes back without its last column.
        Fill(*columns, layout, layout.key == TABLE_CLOUD ? layout.columns.size() - 1 : SIZE_MAX);
    }
    db->GetColumns(COLUMNS_INGREDIENTS_SHORT)->SetSortColumn(kIngredientsSortColumn);
}
