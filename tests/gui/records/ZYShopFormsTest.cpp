#include <gtest/gtest.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYInventory.h"
#include "Zymora2/records/ZYShop.h"
#include "support/gui/RecordForms.h"

namespace {

class ShopForms : public ::testing::Test, public RecordFormsFixture {};

}  // namespace

// The price unit is settled before the labels are shown: the first update
// already prices a hop line per hectogram.
TEST_F(ShopForms, AHopLineShowsItsPriceUnitAtTheFirstUpdate) {
    VSetOptionInt(OPT_HOP_PRICE_ALT, 1);
    KData line = AddStored(TABLE_SHOP, SHOP_NAME, "Cascade", {{SHOP_TYPE, SHOP_HOP}, {SHOP_AMOUNT, 2}});
    line.SetText(SHOP_UNITS, "oz");
    line.SetText(SHOP_PRICE_UNIT, "oz");
    VPanel* page = OpenPage(line, FORM_SHOP_ITEM);
    EXPECT_TRUE(ZyControlText(page, KData::GetUnitsLabelId(SHOP_UNIT_PRICE)).EndsWith("/hg"));
    EXPECT_EQ(page->m_work.GetText(SHOP_ITEM_NAME), "Cascade") << "a line typed in is looked up by its name";
}
