/*
 * Checks which fields of a fermentable can be edited, given its type, whether it belongs to a
 * recipe and whether mashing is recommended. Records are built with the deciding fields already
 * set, a form is opened on them and the state of its controls is read. One test goes further and
 * types into a field through simulated mouse and keyboard input to see the value reach the working
 * record.
 */
#include <gtest/gtest.h>

#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYGrain.h"
#include "support/gui/RecordForms.h"
#include "support/gui/UserInput.h"

namespace {

class GrainForms : public ::testing::Test, public RecordFormsFixture {};

// A missing control fails the test as well as returning false, so it cannot pass for a disabled
// one.
bool Enabled(wxWindow* root, int id) {
    wxWindow* control = VFindControl(root, id);
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control && control->IsEnabled();
}

}  // namespace

// The rules as the controls of a recipe's fermentable show them, on the
// editor page and on the pick page; sugars boil late as extracts do.
TEST_F(GrainForms, EachTypeEnablesItsFieldsOnThePageAndOnThePick) {
    struct Case {
        GrainType type;
        bool coarseFine, ibuPerLb, pageTime, pickTime;
    };
    // The coarse-fine difference belongs to grain alone and the IBU field to liquid extract alone;
    // dry extract shares the late time with it but not the IBU field. The last two columns agree
    // in each row because both forms follow the same rule.
    const Case cases[] = {
        {GRAINTYPE_GRAIN, true, false, false, false},
        {GRAINTYPE_EXTRACT, false, true, true, true},
        {GRAINTYPE_SUGAR, false, false, true, true},
        {GRAINTYPE_DRY_EXTRACT, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        KData grain = NewRecord(TABLE_GRAIN, {{GRAIN_IN_RECIPE, 1}, {GRAIN_TYPE, c.type}});
        VPanel* page = OpenPage(grain, FORM_GRAIN_EDITOR);
        EXPECT_EQ(Enabled(page, GRAIN_COARSE_FINE_DIFF), c.coarseFine);
        EXPECT_EQ(Enabled(page, GRAIN_IBU_GAL_PER_LB), c.ibuPerLb);
        EXPECT_EQ(Enabled(page, GRAIN_EXTRACT_BOIL_TIME), c.pageTime);
        page->Destroy();
        VPanel* pick = OpenPage(grain, FORM_GRAIN_PICK);
        EXPECT_EQ(Enabled(pick, GRAIN_EXTRACT_BOIL_TIME), c.pickTime);
        pick->Destroy();
    }
}

// A sugar picked with a late time keeps that time editable on its own form.
TEST_F(GrainForms, ASugarsLateTimeIsTypedOnItsForm) {
    KData sugar =
        NewRecord(TABLE_GRAIN, {{GRAIN_IN_RECIPE, 1}, {GRAIN_TYPE, GRAINTYPE_SUGAR}, {GRAIN_EXTRACT_BOIL_TIME, 15}});
    VPanel* page = OpenPage(sugar, FORM_GRAIN_EDITOR);
    wxWindow* time = VFindControl(page, GRAIN_EXTRACT_BOIL_TIME);
    ASSERT_NE(time, nullptr);
    ASSERT_TRUE(time->IsEnabled()) << "the sugar's late time is greyed out";
    ASSERT_TRUE(ZyClick(time));
    // Selecting the whole text makes the typed 10 replace the 15 instead of being added to it.
    ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
    ASSERT_TRUE(ZyType("10"));
    // Tab moves the focus off the field, so the entry is complete before the working record is
    // read.
    ASSERT_TRUE(ZyPressKey(WXK_TAB));
    EXPECT_EQ(page->m_work.GetDouble(GRAIN_EXTRACT_BOIL_TIME), 10);
    page->Destroy();
}

TEST_F(GrainForms, TheExtractSubstituteCountsForAGrainThatIsMashed) {
    for (const int mashed : {0, 1}) {
        KData grain = NewRecord(TABLE_GRAIN, {{GRAIN_TYPE, GRAINTYPE_GRAIN}, {GRAIN_RECOMMEND_MASH, mashed}});
        VPanel* page = OpenPage(grain, FORM_GRAIN_EDITOR);
        EXPECT_EQ(Enabled(page, GRAIN_EXTRACT_SUBSTITUTE), mashed == 1);
        // The record is not marked as in a recipe, so the form has no such control. It is looked
        // up directly because Enabled would report its absence as a failure.
        EXPECT_EQ(VFindControl(page, GRAIN_EXTRACT_BOIL_TIME), nullptr) << "a stored fermentable has no late time";
        page->Destroy();
    }
}
