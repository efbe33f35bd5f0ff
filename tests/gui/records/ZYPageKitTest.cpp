#include <gtest/gtest.h>

#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VStaticTextSizer.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYWater.h"
#include "Zymora2/records/gui/ZYPageKit.h"
#include "support/gui/RecordForms.h"

namespace {

class PageKit : public ::testing::Test, public RecordFormsFixture {};

}  // namespace

// A label drawn by its panel (a caption registered under the label's id)
// takes the text in place of a label window.
TEST_F(PageKit, AFieldLabelIsSetOnItsCaptionWhenThePanelHasOne) {
    KData water = AddStored(TABLE_WATER, WATER_NAME, "Burton");
    VPanel* page = OpenPage(water, FORM_WATER);
    const int labelId = KData::GetLabelId(WATER_PH);
    SetFieldLabel(page, WATER_PH, "Acidity");
    EXPECT_EQ(ZyControlText(page, labelId), "Acidity");

    auto* caption = new VStaticTextSizer(page, labelId, "pH", 0);
    page->GetSizer()->Add(caption);
    SetFieldLabel(page, WATER_PH, "Reading");
    EXPECT_EQ(caption->GetText(), "Reading");
    EXPECT_EQ(ZyControlText(page, labelId), "Acidity") << "the caption takes it, not the window";
}
