/*
 * Runs the add-to-stock command for hops, grain, misc and yeast with the same steps. The command
 * opens a modal dialog, so a second callback does the choosing and pressing while the first is
 * still waiting for it to close. Afterwards the stored records show which item's stock grew and by
 * how much.
 */
#include <gtest/gtest.h>

#include <wx/dialog.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYYeast.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"

namespace {

class InventoryForms : public ::testing::Test, public RecordFormsFixture {};

}  // namespace

// Each add-to-stock form offers its table's usual amount, keeps what the user
// entered when another item is chosen, and the stock grows by it.
TEST_F(InventoryForms, TheAmountOfferedIsKeptAcrossChoicesAndAddedToTheStock) {
    struct Case {
        int table, command, nameField;
        double offered;  // stored units
    };
    // The offered amount is the form's starting value before anything is chosen: 16 for grain and
    // 1 for the others.
    const Case cases[] = {
        {TABLE_HOPS, CMD_ADD_HOP_TO_INVENTORY, HOP_NAME, 1.0},
        {TABLE_GRAIN, CMD_ADD_GRAIN_TO_INVENTORY, GRAIN_NAME, 16.0},
        {TABLE_MISC, CMD_ADD_MISC_TO_INVENTORY, MISC_NAME, 1.0},
        {TABLE_YEAST, CMD_ADD_YEAST_TO_INVENTORY, YEAST_NAME, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Starts at 3 so that adding to the stock can be told from overwriting it.
        KData held = AddStored(c.table, c.nameField, "Cascade", {{COL_INVENTORY_AMOUNT, 3}});
        const KData other = AddStored(c.table, c.nameField, "Saaz");
        KCommand command;
        command.m_id = c.command;
        command.m_top_window = frame;
        EXPECT_TRUE(ZyDriveNextModal([&] { document->Stock().AddToInventory(command, c.table); },
                                     [&](wxDialog& dialog) {
                                         // The reference stays valid while items are chosen,
                                         // because a choice refills this working record.
                                         const KData& work = ZyDialogPanel(&dialog)->m_work;
                                         EXPECT_NEAR(work.GetDouble(COL_INVENTORY_AMOUNT), c.offered, 1e-3);
                                         ZyClickChooserRow(&dialog, ZyChooserRowOf(&dialog, other.GetId()));
                                         EXPECT_EQ(work.GetText(c.nameField), "Saaz");
                                         // Going to the other item and back gives the amount two
                                         // chances to be overwritten, and the last choice is the
                                         // one that receives it.
                                         ZyClickChooserRow(&dialog, ZyChooserRowOf(&dialog, held.GetId()));
                                         EXPECT_EQ(work.GetText(c.nameField), "Cascade");
                                         EXPECT_NEAR(work.GetDouble(COL_INVENTORY_AMOUNT), c.offered, 1e-3);
                                         ZyClickButton(&dialog, wxID_OK);
                                     }));
        // A hop ends at 3 + 1 = 4 and a grain at 3 + 16 = 19.
        EXPECT_NEAR(held.GetDouble(COL_INVENTORY_AMOUNT), 3 + c.offered, 1e-3);
        // The item that was chosen for a moment and then left gains nothing.
        EXPECT_NEAR(other.GetDouble(COL_INVENTORY_AMOUNT), 0, 1e-3);
    }
}
