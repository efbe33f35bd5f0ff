#include <gtest/gtest.h>

#include <wx/dialog.h>

#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYMisc.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"

namespace {

class MiscForms : public ::testing::Test, public RecordFormsFixture {};

}  // namespace

// A stored amount is meant for its batch: picked into half that batch it
// halves; an amount meant for no batch stays.
TEST_F(MiscForms, APickScalesTheChosenAmountToTheRecipesBatch) {
    const KData stored = AddStored(TABLE_MISC, MISC_NAME, "Gypsum",
                                   {{MISC_AMOUNT, 1}, {MISC_AMOUNT_UNIT, MISCUNIT_TSP}, {MISC_BATCH_SIZE, 640}});
    for (const auto& [batchSize, expected] : {std::pair<double, double>{640, 0.5}, {0, 1}}) {
        KData(db, stored.GetId()).SetDouble(MISC_BATCH_SIZE, batchSize);
        KData item = NewRecord(TABLE_MISC);
        const int picked = Pick(
            TABLE_MISC, FORM_MISC_PICK, item,
            [&](wxDialog& dialog) {
                ZyClickChooserRow(&dialog, 0);
                ZyClickButton(&dialog, wxID_OK);
            },
            320);
        ASSERT_EQ(picked, item.GetId());
        EXPECT_EQ(item.GetText(MISC_NAME), "Gypsum");
        EXPECT_NEAR(item.GetDouble(MISC_AMOUNT), expected, 1e-3) << "meant for " << batchSize;
        EXPECT_EQ(item.GetInt(MISC_AMOUNT_UNIT), MISCUNIT_TSP);
        EXPECT_NEAR(item.GetDouble(MISC_RECIPE_BATCH_SIZE), 320, 1e-3);
        item.Delete();
    }
}

TEST_F(MiscForms, ThePageCountsStockAndPriceInTheAmountUnit) {
    KData item = AddStored(TABLE_MISC, MISC_NAME, "Irish Moss", {{MISC_AMOUNT_UNIT, MISCUNIT_TSP}});
    VPanel* page = OpenPage(item, FORM_MISC_EDITOR);
    const int stockUnits = KData::GetUnitsLabelId(MISC_INVENTORY);
    const int priceUnits = KData::GetUnitsLabelId(MISC_PRICE);
    EXPECT_TRUE(ZyControlText(page, stockUnits).Contains("tsp"));
    EXPECT_TRUE(ZyControlText(page, priceUnits).EndsWith("/tsp"));
    ZySelectChoice(page, MISC_AMOUNT_UNIT, MISCUNIT_G);
    EXPECT_TRUE(ZyControlText(page, stockUnits).Contains("g"));
    EXPECT_FALSE(ZyControlText(page, stockUnits).Contains("tsp"));
    EXPECT_TRUE(ZyControlText(page, priceUnits).EndsWith("/g"));
}
