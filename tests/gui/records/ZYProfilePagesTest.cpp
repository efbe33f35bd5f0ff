#include <gtest/gtest.h>

#include <wx/choice.h>

#include "VLib/core/data/KArrays.h"
#include "VLib/gui/controls/VGraph.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYCarb.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYStyle.h"
#include "Zymora2/records/gui/ZYAgeForms.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Screenshot.h"

namespace {

class ProfilePages : public ::testing::Test, public RecordFormsFixture {};

}  // namespace

TEST_F(ProfilePages, TheAgeingGraphDrawsTheStagesOfTheTypeAndOnlyTheirFieldsAreOn) {
    KData age = AddStored(TABLE_AGE, AGE_NAME, "Lager",
                          {{AGE_TYPE, AGETYPE_SECONDARY},
                           {AGE_PRIMARY_DAYS, 7},
                           {AGE_PRIMARY_TEMP, 65},
                           {AGE_PRIMARY_END_TEMP, 68},
                           {AGE_SECONDARY_DAYS, 14},
                           {AGE_SECONDARY_TEMP, 68},
                           {AGE_SECONDARY_END_TEMP, 68},
                           {AGE_AGEING_DAYS, 30},
                           {AGE_AGEING_START_TEMP, 45},
                           {AGE_AGEING_END_TEMP, 45}});
    VPanel* page = OpenPage(age, FORM_AGE_PROFILE);
    auto* graph = dynamic_cast<VGraph*>(VFindControl(page, kAgeGraphId));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetSize(), wxSize(375, 200));
    EXPECT_EQ(graph->m_x, KArrayDouble({0, 7, 7, 21, 21, 51}));
    EXPECT_EQ(graph->m_y, KArrayDouble({65, 68, 68, 68, 45, 45}));
    EXPECT_EQ(graph->m_title, GetResText(8140));
    EXPECT_TRUE(graph->m_show_title);
    EXPECT_EQ(graph->m_y_units, "F");
    EXPECT_EQ(graph->m_x_step, 30);
    EXPECT_EQ(graph->m_y_step, 25);
    for (const int field : {AGE_SECONDARY_DAYS, AGE_SECONDARY_TEMP, AGE_SECONDARY_END_TEMP})
        EXPECT_TRUE(ZyEnabled(page, field)) << field;
    for (const int field : {AGE_TERTIARY_DAYS, AGE_TERTIARY_TEMP, AGE_TERTIARY_END_TEMP})
        EXPECT_FALSE(ZyEnabled(page, field)) << field;
    ZySaveScreenshot(page);

    ZySelectChoice(page, AGE_TYPE, AGETYPE_PRIMARY);
    EXPECT_EQ(graph->m_x, KArrayDouble({0, 7, 7, 37}));
    EXPECT_FALSE(ZyEnabled(page, AGE_SECONDARY_DAYS));
}

TEST_F(ProfilePages, ForcedCarbonationTurnsThePrimerOffAndKeepsItsValues) {
    KData carbonation = AddStored(TABLE_CARBONATION, CARB_NAME, "Corn Sugar", {{CARB_RATE, 80}});
    VPanel* page = OpenPage(carbonation, FORM_CARBONATION_PROFILE);
    EXPECT_TRUE(ZyEnabled(page, CARB_RATE));
    ZySelectChoice(page, CARB_TYPE, CARBTYPE_FORCED);
    EXPECT_FALSE(ZyEnabled(page, CARB_RATE));
    EXPECT_FALSE(ZyEnabled(page, CARB_PRIMER_NAME));
    ZySelectChoice(page, CARB_TYPE, CARBTYPE_PRIMING);
    EXPECT_TRUE(ZyEnabled(page, CARB_RATE));
    EXPECT_TRUE(ZyEnabled(page, CARB_PRIMER_NAME));
    EXPECT_EQ(ZyControlText(page, CARB_RATE), "80.00");
}

TEST_F(ProfilePages, TheStylePageShowsItsRangesAndTheLetterBesideTheNumber) {
    KData style = AddStored(TABLE_STYLE, STYLE_NAME, "Dry Stout", {{STYLE_LETTER, 1}});
    style.SetText(STYLE_CATEGORY_NUMBER, "15");
    VPanel* page = OpenPage(style, FORM_STYLE);
    auto* letter = dynamic_cast<wxChoice*>(VFindControl(page, STYLE_LETTER));
    ASSERT_NE(letter, nullptr) << "the letter's choice stands beside the category number";
    EXPECT_EQ(letter->GetSelection(), 1);
    for (const int minimum :
         {STYLE_OG_MIN, STYLE_FG_MIN, STYLE_IBU_MIN, STYLE_CARB_MIN, STYLE_COLOR_MIN, STYLE_ABV_MIN}) {
        EXPECT_NE(VFindControl(page, minimum), nullptr) << minimum;
        EXPECT_EQ(VFindControl(page, KData::GetLabelId(minimum)), nullptr) << "a range row names its minimum";
        EXPECT_NE(VFindControl(page, minimum + 1), nullptr) << "the maximum beside it";
    }
    ZySaveScreenshot(page);
}
