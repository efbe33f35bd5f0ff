/*
 * Checks that creating the document's tables gives each record table one empty top-level list, in
 * a fixed order. The fixture defines the application's schemas first, then the test creates the
 * tables and walks the resulting order beside the expected one. Each list must be reachable both
 * by its table id and by its name.
 */
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/ZYTables.h"
#include "support/RecordUnitFixture.h"

namespace {

struct TopLevelList {
    int tableId;
    const char* name;  // the table's "Short Name": the root element of its file
};

// The document's order, in which the tables are also loaded and saved.
const TopLevelList kLists[] = {
    {TABLE_NOTES, "Notes"},        {TABLE_HOPS, "Hops"},           {TABLE_GRAIN, "Fermentables"},
    {TABLE_MISC, "Miscellaneous"}, {TABLE_WATER, "Water"},         {TABLE_YEAST, "Yeasts"},
    {TABLE_STYLE, "Styles"},       {TABLE_EQUIPMENT, "Equipment"}, {TABLE_MASH, "Mash"},
    {TABLE_RECIPE, "Recipes"},     {TABLE_SHOP, "Shopping"},       {TABLE_CARBONATION, "Carbonation"},
    {TABLE_AGE, "Aging"},
};

class CreateTablesTest : public RecordUnitFixture {
protected:
    CreateTablesTest() { DefineSchemas(&db, ApplicationSchemaDefiners()); }
};

}  // namespace

TEST_F(CreateTablesTest, EveryRecordTableGetsAnOwningListNamedByItsShortNameInTheDocumentsOrder) {
    // Recording is on only around the call, so that the misses read afterwards come from creating
    // the tables alone.
    resources.Get().SetRecordMisses(true);
    CreateTables(&db);
    resources.Get().SetRecordMisses(false);
    EXPECT_TRUE(resources.Get().GetMisses().empty()) << "a table has no Short Name";

    const std::vector<int>& order = db.GetTableOrder();
    // Must stop the test on a mismatch, since the loop runs over the order and indexes kLists with
    // the same position.
    ASSERT_EQ(order.size(), std::size(kLists));
    for (size_t i = 0; i < order.size(); ++i) {
        const TopLevelList& expected = kLists[i];
        SCOPED_TRACE(expected.name);
        const KData list(&db, order[i]);
        // The order holds the ids of the lists, not the table ids, so the two are compared through
        // the lookup.
        EXPECT_EQ(db.GetTableList(expected.tableId), order[i]);
        EXPECT_EQ(list.GetInt(K_LIST_TID), expected.tableId);
        EXPECT_EQ(list.GetInt(K_LIST_TYPE), expected.tableId);
        EXPECT_EQ(list.TGetName(), expected.name);
        EXPECT_EQ(list.TGetXMLName(), expected.name);
        EXPECT_EQ(db.GetListByName(expected.name), order[i]);
        EXPECT_EQ(list.GetInt(K_LIST_OWNDATA), 1);
        EXPECT_EQ(list.GetInt(K_LIST_ALLOCINC), 16);
        EXPECT_EQ(list.GetItemCount(), 0);
    }
}
