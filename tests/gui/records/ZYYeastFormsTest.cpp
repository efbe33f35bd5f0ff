#include <gtest/gtest.h>

#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYYeast.h"
#include "support/gui/RecordForms.h"

namespace {

class YeastPages : public ::testing::Test, public RecordFormsFixture {};

}  // namespace

TEST_F(YeastPages, AnotherFormBringsItsViabilityFactor) {
    KData yeast = AddStored(TABLE_YEAST, YEAST_NAME, "Nottingham");
    VPanel* page = OpenPage(yeast, FORM_YEAST);
    for (const auto& [form, factor] : {std::pair<int, const char*>{YEAST_DRY, "200.0"}, {YEAST_SLANT, "0.1"}}) {
        ZySelectChoice(page, YEAST_FORM, form);
        EXPECT_EQ(ZyControlText(page, YEAST_VIABILITY_FACTOR), factor);
    }
    EXPECT_NE(VFindControl(page, YEAST_INVENTORY_COUNT), nullptr);
    EXPECT_EQ(VFindControl(page, YEAST_PACKAGE_COUNT), nullptr) << "a stored yeast has no recipe amount";
}
