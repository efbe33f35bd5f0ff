/*
 * Covers the hop pick dialog and the hop editor page. Picking copies the chosen hop's own data
 * into a prepared record while the amount, use and time meant for the recipe stay as they were.
 * The editor shows different fields for a stored hop and a recipe hop, and the hop's use decides
 * which time can be edited and how the boil time is labelled. Dialog steps run inside a callback
 * while the dialog is open, and results are read after it closes.
 */
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/dialog.h>

#include "VLib/gui/forms/VControlIds.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Screenshot.h"

namespace {

class HopsForms : public ::testing::Test, public RecordFormsFixture {};

// A control that is not found counts as not enabled, so a false result covers both cases.
bool Enabled(wxWindow* root, int id) {
    wxWindow* control = VFindControl(root, id);
    return control && control->IsEnabled();
}

// IsShown reads the control's own flag, so a hidden parent does not make this false.
bool Shown(wxWindow* root, int id) {
    wxWindow* control = VFindControl(root, id);
    return control && control->IsShown();
}

}  // namespace

TEST_F(HopsForms, APickKeepsTheRecipeValuesOfTheChosenHopAndOnlyOkAnswersIt) {
    AddStored(TABLE_HOPS, HOP_NAME, "Cascade", {{HOP_ALPHA, 5.5}});
    const KData saaz = AddStored(TABLE_HOPS, HOP_NAME, "Saaz", {{HOP_ALPHA, 3.5}});
    // Cancel runs first. The pool is counted before the record is prepared, so an equal count
    // afterwards means that the record was removed again.
    for (const int button : {wxID_CANCEL, wxID_OK}) {
        const int pool = PoolCount();
        KData hop = NewRecord(TABLE_HOPS, {{HOP_AMOUNT, 2}, {HOP_USE, HOPUSE_DRY_HOP}, {HOP_DRY_HOP_TIME, 3}});
        // The id is read now because after a cancel the prepared record no longer exists.
        const int prepared = hop.GetId();
        const int picked = Pick(TABLE_HOPS, FORM_HOP_PICK, hop, [&](wxDialog& dialog) {
            EXPECT_EQ(ZyChooserRows(&dialog), 2);
            ZyClickChooserRow(&dialog, ZyChooserRowOf(&dialog, saaz.GetId()));
            EXPECT_EQ(ZyControlText(&dialog, HOP_ALPHA), "3.50");
            const KData& work = ZyDialogPanel(&dialog)->m_work;
            // Name and alpha come from Saaz, while the amount of 2, the dry hop use and the time
            // of 3 are those of the prepared record.
            EXPECT_EQ(work.GetText(HOP_NAME), "Saaz");
            EXPECT_NEAR(work.GetDouble(HOP_AMOUNT), 2, 1e-3);
            EXPECT_EQ(work.GetInt(HOP_USE), HOPUSE_DRY_HOP);
            EXPECT_NEAR(work.GetDouble(HOP_DRY_HOP_TIME), 3, 1e-3);
            EXPECT_TRUE(Enabled(&dialog, HOP_DRY_HOP_TIME));
            EXPECT_FALSE(Enabled(&dialog, HOP_BOIL_TIME));
            if (button == wxID_OK) {
                ZySaveScreenshot(&dialog);
            } else {
                // Changing the use swaps the two time fields at once. This is done on the cancel
                // pass because the other pass expects dry hop to be kept after OK.
                ZySelectChoice(&dialog, HOP_USE, HOPUSE_BOIL);
                EXPECT_TRUE(Enabled(&dialog, HOP_BOIL_TIME));
                EXPECT_FALSE(Enabled(&dialog, HOP_DRY_HOP_TIME));
            }
            ZyClickButton(&dialog, button);
        });
        if (button == wxID_CANCEL) {
            EXPECT_EQ(picked, 0);
            EXPECT_EQ(PoolCount(), pool) << "the prepared record goes with a cancel";
            continue;
        }
        // OK answers with the prepared record's id, not with that of the stored Saaz.
        ASSERT_EQ(picked, prepared);
        EXPECT_EQ(hop.GetText(HOP_NAME), "Saaz");
        EXPECT_NEAR(hop.GetDouble(HOP_ALPHA), 3.5, 1e-3);
        EXPECT_NEAR(hop.GetDouble(HOP_AMOUNT), 2, 1e-3);
        EXPECT_EQ(hop.GetInt(HOP_USE), HOPUSE_DRY_HOP);
        EXPECT_NEAR(hop.GetDouble(HOP_DRY_HOP_TIME), 3, 1e-3);
    }
}

TEST_F(HopsForms, TheRecipeHopPageShowsUseAndTimesAndAromaRenamesTheBoilTime) {
    KData stored = AddStored(TABLE_HOPS, HOP_NAME, "Cascade");
    VPanel* storedPage = OpenPage(stored, FORM_HOP_EDITOR);
    // A stored hop has no recipe values to show but does have a stock; the recipe hop below is the
    // reverse.
    for (const int recipeField : {HOP_AMOUNT, HOP_USE, HOP_BOIL_TIME, HOP_DRY_HOP_TIME})
        EXPECT_FALSE(Shown(storedPage, recipeField)) << recipeField;
    EXPECT_TRUE(Shown(storedPage, HOP_INVENTORY));
    storedPage->Destroy();

    KData hop = NewRecord(TABLE_HOPS, {{HOP_IN_RECIPE, 1}, {HOP_USE, HOPUSE_BOIL}, {HOP_AMOUNT, 1.5}});
    hop.SetText(HOP_NAME, "Cascade");
    VPanel* page = OpenPage(hop, FORM_HOP_EDITOR);
    for (const int recipeField : {HOP_AMOUNT, HOP_USE, HOP_BOIL_TIME, HOP_DRY_HOP_TIME})
        EXPECT_TRUE(Shown(page, recipeField)) << recipeField;
    EXPECT_FALSE(Shown(page, HOP_INVENTORY));
    EXPECT_TRUE(Enabled(page, HOP_BOIL_TIME));
    EXPECT_FALSE(Enabled(page, HOP_DRY_HOP_TIME));
    ZySaveScreenshot(page);

    wxString boilLabel;
    // The field's usual label is taken from the record, to be compared with what the page shows
    // for each use.
    hop.GetFieldLabel(HOP_BOIL_TIME, boilLabel);
    const int labelId = KData::GetLabelId(HOP_BOIL_TIME);
    EXPECT_EQ(ZyControlText(page, labelId), boilLabel);
    ZySelectChoice(page, HOP_USE, HOPUSE_AROMA);
    EXPECT_EQ(ZyControlText(page, labelId), GetResText(6619));
    // If the two texts were equal, the label checks around this line could not detect a change.
    EXPECT_NE(GetResText(6619), boilLabel);
    // Leaving aroma must bring the usual label back, even though dry hop disables the boil time
    // itself.
    ZySelectChoice(page, HOP_USE, HOPUSE_DRY_HOP);
    EXPECT_EQ(ZyControlText(page, labelId), boilLabel);
    EXPECT_FALSE(Enabled(page, HOP_BOIL_TIME));
    EXPECT_TRUE(Enabled(page, HOP_DRY_HOP_TIME));
}
