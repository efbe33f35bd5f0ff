#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KData.h"
#include "VLib/gui/forms/VControlIds.h"
#include "VLib/gui/forms/VControlText.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/gui/ZYRecordPickerWindows.h"
#include "Zymora2/records/ZYHops.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"

TEST(RecordPickerWindows, APickShowsTheChooserWithTheStockBoxAndAnswersOkOnlyForOk) {
    VLib::Init("Zymora2");
    ZYDocument document;
    KDb* db = &document.m_db;
    KData hops(db, db->GetTableList(TABLE_HOPS));
    hops.ClearList(false);
    KData stored(db, db->NewRecord(TABLE_HOPS));
    stored.SetText(HOP_NAME, "Zyhop");
    stored.SetDouble(COL_INVENTORY_AMOUNT, 3);
    hops.AddItem(stored.GetId());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Zymora");
    frame->Show();
    ZYWindowRecordPicker picker;

    for (int button : {wxID_CANCEL, wxID_OK}) {
        KData record(db, db->NewRecord(TABLE_HOPS));
        bool picked = button != wxID_OK;
        EXPECT_TRUE(ZyDriveNextModal(
            [&] { picked = picker.PickRecord(frame, hops, CMD_ADD_HOP_TO_INVENTORY, "Add Hops", record, true); },
            [&](wxDialog& dialog) {
                EXPECT_EQ(dialog.GetTitle(), "Add Hops");
                EXPECT_NE(dynamic_cast<wxCheckBox*>(VFindControl(&dialog, VID_CHOOSER_FILTER)), nullptr);
                EXPECT_NE(VFindControl(&dialog, VID_CHOOSER_LIST), nullptr);
                ZyClickButton(&dialog, button);
            }));
        EXPECT_EQ(picked, button == wxID_OK);
        record.Delete();
    }

    bool edited = true;
    EXPECT_TRUE(ZyDriveNextModal([&] { edited = picker.EditRecord(frame, stored, FORM_HOP_INVENTORY, "Edit"); },
                                 [](wxDialog& dialog) { ZyClickButton(&dialog, wxID_CANCEL); }));
    EXPECT_FALSE(edited);
    frame->Destroy();
    ZyRunPendingEvents();
}
