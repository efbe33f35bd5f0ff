// The hop tools through their records: the bitterness of the tool's own hop
// list by each formula, with what each read writes into the hops, and the
// alpha acid a hop keeps in storage.
#include <gtest/gtest.h>

#include <cmath>

#include "VLib/core/data/KData.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/recipe/ZYRecipeBitterness.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/tools/ZYHopTools.h"
#include "support/ExpectFigures.h"
#include "support/RecordUnitFixture.h"

namespace {

// Gives each test a database with the application's full set of schemas and tables. A single table
// would not do, because a tool's record lies in the tools table while its hops are records of
// another type.
class HopTools : public RecordUnitFixture {
protected:
    HopTools() {
        DefineSchemas(&db, ApplicationSchemaDefiners());
        CreateTables(&db);
    }

    // Wraps the id of the tool's record. Calling it again with the same database leads to the same
    // record.
    KData Tool(int toolId) { return KData(&db, FindToolRecord(&db, toolId)); }
    // BITTER_HOPS holds the id of a list record, not the hops themselves, so the id is wrapped
    // once more.
    KData Hops(KData& tool) { return KData(&db, tool.GetInt(BITTER_HOPS)); }

    // A boiled pellet hop of 6 % alpha in the tool's list.
    KData AddHop(KData& tool, double ounces, double minutes) {
        KData hop = NewRecord(TABLE_HOPS);
        hop.SetInt(HOP_FORM, HOPFORM_PELLET);
        hop.SetInt(HOP_USE, HOPUSE_BOIL);
        hop.SetDouble(HOP_ALPHA, 6);
        hop.SetDouble(HOP_AMOUNT, ounces);
        hop.SetDouble(HOP_BOIL_TIME, minutes);
        // The list receives the hop's id, so the returned handle and the list entry are one
        // record. That lets a test read back what the tool writes into its hops.
        Hops(tool).AddItem(hop.GetId());
        return hop;
    }
};

}  // namespace

TEST_F(HopTools, OneHopByEachFormula) {
    KData tool = Tool(TOOL_BITTERNESS);
    ASSERT_TRUE(Hops(tool).IsList()) << "a new tool record owns an empty list";
    KData hop = AddHop(tool, 1, 60);
    // The formula constant is the index, so the figures must stand in the order of the constants'
    // values.
    const double expected[] = {18.9280, 24.1791, 15.7613};
    for (int formula : {IBU_TINSETH, IBU_RAGER, IBU_GARETZ}) {
        tool.SetInt(BITTER_FORMULA, formula);
        // Reading the tool's IBU is what updates the hops. Braced lists are evaluated left to
        // right, so that read has to stay ahead of the hop's figures, which would otherwise be
        // those of the previous formula.
        ExpectFigures({{"IBU", tool.GetDouble(BITTER_IBU), expected[formula]},
                       {"bittering units", tool.GetDouble(BITTER_UNITS), 6.0},
                       {"the hop's IBU", hop.GetDouble(HOP_IBU_CONTRIBUTION), expected[formula]},
                       {"the hop's share", hop.GetDouble(HOP_HOP_PERCENT), 100}});
        EXPECT_EQ(hop.GetInt(HOP_IN_RECIPE), 1);
    }
}

TEST_F(HopTools, ASecondHopAddsItsIbuAndSharesTheWeight) {
    KData tool = Tool(TOOL_BITTERNESS);
    KData first = AddHop(tool, 1, 60);
    KData second = AddHop(tool, 1, 15);
    // The first hop gives 18.9280 as before and the 15 minute hop adds 9.3922. Each has 1 of 2
    // ounces, hence 50 %.
    ExpectFigures(
        {{"IBU", tool.GetDouble(BITTER_IBU), 28.3202},
         {"bittering units", tool.GetDouble(BITTER_UNITS), 12.0},
         {"first share", first.GetDouble(HOP_HOP_PERCENT), 50},
         {"second share", second.GetDouble(HOP_HOP_PERCENT), 50},
         {"IBU of both", first.GetDouble(HOP_IBU_CONTRIBUTION) + second.GetDouble(HOP_IBU_CONTRIBUTION), 28.3202}});
}

TEST_F(HopTools, NoHopWeightGivesNoBitternessAndWritesNoShares) {
    KData tool = Tool(TOOL_BITTERNESS);
    EXPECT_EQ(tool.GetDouble(BITTER_IBU), 0) << "an empty list";
    EXPECT_EQ(tool.GetDouble(BITTER_UNITS), 0);
    KData a = AddHop(tool, 0, 60);
    KData b = AddHop(tool, 0, 15);
    // The 7 is a marker: without any weight, a read still flags the hops as in use but must not
    // touch their contribution.
    a.SetDouble(HOP_IBU_CONTRIBUTION, 7);
    EXPECT_EQ(tool.GetDouble(BITTER_IBU), 0);
    EXPECT_EQ(tool.GetDouble(BITTER_UNITS), 0);
    for (const KData& hop : {a, b}) {
        EXPECT_EQ(hop.GetInt(HOP_IN_RECIPE), 1);
        EXPECT_EQ(hop.GetDouble(HOP_HOP_PERCENT), 0);
    }
    EXPECT_EQ(a.GetDouble(HOP_IBU_CONTRIBUTION), 7) << "left as it was";
}

TEST_F(HopTools, TheHopListIsSavedWithTheTool) {
    KData tools(&db, db.GetTableList(TABLE_TOOLS));
    KData tool = Tool(TOOL_BITTERNESS);
    AddHop(tool, 1, 60);
    AddHop(tool, 1, 15);
    KData reloaded = SaveAndReload(tools);
    ASSERT_EQ(reloaded.GetItemCount(), 1);
    KData copy(&db, reloaded.GetItem(0));
    // The list is reached through the id in the reloaded tool, so that reference has to lead to
    // the reloaded hops. The IBU is then worked out from them.
    EXPECT_EQ(KData(&db, copy.GetInt(BITTER_HOPS)).GetItemCount(), 2);
    EXPECT_NEAR(copy.GetDouble(BITTER_IBU), 28.3202, 1e-3);
}

TEST_F(HopTools, AlphaAfterStorage) {
    // The loss is the percentage lost at 68 F: 6 x 0.75 = 4.5. Colder or sealed storage keeps
    // more. At 99 % the hop keeps 6 x 0.01 = 0.06, and 120 % gives the same because the loss is
    // capped.
    const struct {
        const char* what;
        int storage;
        double temperature, loss, alpha;
    } cases[] = {
        {"defaults", HOP_STORAGE_OPEN, 28, 25, 5.41263},
        {"at 68 F the measured loss", HOP_STORAGE_OPEN, 68, 25, 4.5},
        {"sealed at 28 F", HOP_STORAGE_SEALED, 28, 25, 5.55385},
        {"a loss of 99 % at 68 F", HOP_STORAGE_OPEN, 68, 99, 0.06},
        {"a loss beyond 99 % counts as 99", HOP_STORAGE_OPEN, 68, 120, 0.06},
    };
    KData tool = Tool(TOOL_HOP_AGE);
    EXPECT_EQ(tool.GetText(HOPAGE_NAME), "Hops");
    for (const auto& c : cases) {
        tool.SetInt(HOPAGE_STORAGE, c.storage);
        tool.SetDouble(HOPAGE_TEMPERATURE, c.temperature);
        tool.SetDouble(HOPAGE_LOSS, c.loss);
        ExpectFigures({{c.what, tool.GetDouble(HOPAGE_AGED_ALPHA), c.alpha}});
    }
}

TEST_F(HopTools, TheUtilisationStaysOffThePage) {
    const int* fields = Tool(TOOL_BITTERNESS).GetTemplateFields(TOOL_BITTERNESS);
    ASSERT_NE(fields, nullptr);
    // The field list ends with a zero, which stops the loop.
    for (const int* field = fields; *field; ++field)
        EXPECT_NE(*field, BITTER_UTILIZATION);
}
