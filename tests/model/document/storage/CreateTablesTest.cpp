/*
 * Checks the lists CreateTables builds in a database that starts with schemas but no lists, and
 * the records FindToolRecord adds to one of them. The fixture only defines the schemas; each test
 * calls CreateTables itself, so it can also look at the state before. The expected lists stand in
 * kLists, whose row order is part of what is checked.
 */
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "support/RecordUnitFixture.h"

namespace {

// Two names differ only in case, "search" and "Search", so the lookup by name has to tell case
// apart for both rows to pass.
struct TopLevelList {
    int tableId;
    const char* name;  // the root element of its file
    bool ownsItems;
};

// The document's order, in which the tables are also loaded and saved.
const TopLevelList kLists[] = {
    {TABLE_TOOLS, "Tools", true},
    {TABLE_SEARCH_FORM, "search", true},
    {TABLE_SEARCH, "Search", false},
    {TABLE_CLOUD_SEARCH, "CloudSearchSettings", true},
    {TABLE_SEARCH_CLOUD, "SearchCloud", true},
    {TABLE_CLOUD_DOWNLOADS, "CloudDownloads", true},
    {TABLE_NOTES, "Notes", true},
    {TABLE_HOPS, "Hops", true},
    {TABLE_GRAIN, "Fermentables", true},
    {TABLE_MISC, "Miscellaneous", true},
    {TABLE_WATER, "Water", true},
    {TABLE_YEAST, "Yeasts", true},
    {TABLE_STYLE, "Styles", true},
    {TABLE_EQUIPMENT, "Equipment", true},
    {TABLE_MASH, "Mash", true},
    {TABLE_RECIPE, "Recipes", true},
    {TABLE_CUST_FIELD, "CustField", true},
    {TABLE_SHOP, "Shopping", true},
    {TABLE_CARBONATION, "Carbonation", true},
    {TABLE_AGE, "Aging", true},
    {TABLE_INVENTORY, "Inventory", false},
    {TABLE_PLUGIN, "Plugin", true},
    {TABLE_ARCHIVE, "Archive", true},
    {TABLE_CLOUD, "Cloud", true},
};

class CreateTablesTest : public RecordUnitFixture {
protected:
    CreateTablesTest() { DefineSchemas(&db, ApplicationSchemaDefiners()); }
};

}  // namespace

TEST_F(CreateTablesTest, EveryTableGetsItsListInTheDocumentsOrderNamedAsItsFileIs) {
    // Misses are recorded only around CreateTables, so the lookups of the checks below cannot add
    // to them.
    resources.Get().SetRecordMisses(true);
    CreateTables(&db);
    resources.Get().SetRecordMisses(false);
    EXPECT_TRUE(resources.Get().GetMisses().empty()) << "a list has no Short Name";

    const std::vector<int>& order = db.GetTableOrder();
    // Has to stop the test when it fails: the loop indexes kLists by positions in order, and a
    // longer order would read past its end.
    ASSERT_EQ(order.size(), std::size(kLists));
    for (size_t i = 0; i < order.size(); ++i) {
        const TopLevelList& expected = kLists[i];
        SCOPED_TRACE(expected.name);
        const KData list(&db, order[i]);
        EXPECT_EQ(db.GetTableList(expected.tableId), order[i]);
        EXPECT_EQ(list.GetInt(K_LIST_TID), expected.tableId);
        EXPECT_EQ(list.GetInt(K_LIST_TYPE), expected.tableId);
        EXPECT_EQ(list.TGetName(), expected.name);
        EXPECT_EQ(list.TGetXMLName(), expected.name);
        EXPECT_EQ(db.GetListByName(expected.name), order[i]);
        EXPECT_EQ(list.GetInt(K_LIST_OWNDATA), expected.ownsItems ? 1 : 0);
        EXPECT_EQ(list.GetInt(K_LIST_ALLOCINC), 16);
        EXPECT_EQ(list.GetItemCount(), 0);
    }
    // Zero is the answer for a table that has no top-level list.
    EXPECT_EQ(db.GetTableList(TABLE_MASH_STEP), 0) << "steps live in their mash";
}

TEST_F(CreateTablesTest, EachToolKeepsOneRecordInTheToolsList) {
    // Without the Tools list there is nowhere to keep a record, so the result is 0. Once the list
    // exists, the first call adds the record and later calls return its id.
    EXPECT_EQ(FindToolRecord(&db, 7408), 0) << "no Tools list yet";
    CreateTables(&db);
    const int id = FindToolRecord(&db, 7408);
    ASSERT_NE(id, 0);
    EXPECT_EQ(FindToolRecord(&db, 7408), id) << "the same record again";
    const KData tools(&db, db.GetTableList(TABLE_TOOLS));
    ASSERT_EQ(tools.GetItemCount(), 1);
    EXPECT_EQ(KData(&db, tools.GetItem(0)).GetTableId(), 7408);
    // An undefined table id gives 0 and leaves no record behind, so the count below is still 1.
    EXPECT_EQ(FindToolRecord(&db, 99), 0) << "a table that is not defined";
    EXPECT_EQ(tools.GetItemCount(), 1);
}
