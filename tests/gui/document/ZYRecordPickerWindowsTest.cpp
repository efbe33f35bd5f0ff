/*
 * Drives the modal dialogs that pick or edit a record, and checks what they show, what they answer
 * and what they leave behind. A dialog blocks its caller, so a test hands over the call that opens
 * it together with a callback that inspects the open dialog and ends by clicking a button. The
 * first test calls the picker directly on a document of its own; the others use a fixture that
 * stores records, opens the picks and counts the records in the pool.
 */
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KFilter.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/forms/VControlIds.h"
#include "VLib/gui/forms/VControlText.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/gui/ZYRecordPickerWindows.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYYeast.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"

TEST(RecordPickerWindows, APickShowsTheChooserWithTheStockBoxAndAnswersOkOnlyForOk) {
    VLib::Init("Zymora2");
    ZYDocument document;
    KDb* db = &document.m_db;
    KData hops(db, db->GetTableList(TABLE_HOPS));
    // The list is emptied first, so that it holds just the one hop added below.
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
        // Starts as the opposite of the expected answer, so the check below fails if PickRecord
        // never assigns its result.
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
        // The record prepared for the direct call stays the test's to delete, after OK as after
        // Cancel.
        record.Delete();
    }

    bool edited = true;
    EXPECT_TRUE(ZyDriveNextModal([&] { edited = picker.EditRecord(frame, stored, FORM_HOP_INVENTORY, "Edit"); },
                                 [](wxDialog& dialog) { ZyClickButton(&dialog, wxID_CANCEL); }));
    EXPECT_FALSE(edited);
    frame->Destroy();
    ZyRunPendingEvents();
}

namespace {

class RecordPicks : public ::testing::Test, public RecordFormsFixture {};

// A filter that lets one record pass and tells when it is destroyed.
class OneRecordFilter : public KFilter {
public:
    OneRecordFilter(int recordId, bool& destroyed)
        : KFilter([](KData& record, void*) { return record.GetId() == passing_; }), destroyed_(destroyed) {
        passing_ = recordId;
    }
    ~OneRecordFilter() override { destroyed_ = true; }

private:
    // Shared by all instances, because the filter function captures nothing and cannot reach the
    // object. A second filter made while the first is in use would change which record the first
    // lets through.
    static int passing_;
    // Refers to the caller's flag, which must outlive the filter because the destructor writes to
    // it.
    bool& destroyed_;
};
int OneRecordFilter::passing_ = 0;

}  // namespace

TEST_F(RecordPicks, AFilteredPickListsWhatPassesFromAListOfItsOwnThatGoesAfterwards) {
    AddStored(TABLE_HOPS, HOP_NAME, "Cascade");
    const KData saaz = AddStored(TABLE_HOPS, HOP_NAME, "Saaz");
    AddStored(TABLE_HOPS, HOP_NAME, "Tettnang");
    // Counted before the record for the pick is made, so an equal count at the end shows that this
    // record was removed as well as the list.
    const int pool = PoolCount();
    bool filterGone = false;
    KData hop = NewRecord(TABLE_HOPS);
    const int picked = Pick(
        TABLE_HOPS, FORM_HOP_PICK, hop,
        [&](wxDialog& dialog) {
            EXPECT_EQ(ZyChooserRows(&dialog), 1);
            // Saaz is second in the table but first in the dialog, since nothing else passes the
            // filter.
            EXPECT_EQ(ZyChooserRowOf(&dialog, saaz.GetId()), 0);
            // The table still holds three hops while the dialog is open: the filter narrows a
            // separate list.
            EXPECT_EQ(Table(TABLE_HOPS).GetItemCount(), 3);
            ZyClickButton(&dialog, wxID_CANCEL);
        },
        640, std::make_unique<OneRecordFilter>(saaz.GetId(), filterGone));
    EXPECT_EQ(picked, 0);
    EXPECT_TRUE(filterGone);
    EXPECT_EQ(Table(TABLE_HOPS).GetItemCount(), 3);
    EXPECT_EQ(PoolCount(), pool) << "the temporary list and the prepared record are gone";
}

TEST_F(RecordPicks, TheInStockBoxIsOfferedWhenAskedAndRemembersItsState) {
    const KData stocked = AddStored(TABLE_YEAST, YEAST_NAME, "Nottingham", {{YEAST_INVENTORY_COUNT, 2}});
    AddStored(TABLE_YEAST, YEAST_NAME, "Saflager");
    // Sets a known start, since the option outlasts a dialog: the second pick below turns it on
    // and the third must find it on.
    VSetOptionInt(OPT_STOCK_FILTER_YEAST, 0);
    KData yeast = NewRecord(TABLE_YEAST);
    Pick(
        TABLE_YEAST, FORM_YEAST_PICK, yeast,
        [&](wxDialog& dialog) {
            EXPECT_EQ(VFindControl(&dialog, VID_CHOOSER_FILTER), nullptr);
            ZyClickButton(&dialog, wxID_CANCEL);
        },
        640, nullptr, false);

    // A cancelled pick removes the record prepared for it, so each pick needs a new one.
    yeast = NewRecord(TABLE_YEAST);
    Pick(TABLE_YEAST, FORM_YEAST_PICK, yeast, [&](wxDialog& dialog) {
        auto* box = dynamic_cast<wxCheckBox*>(VFindControl(&dialog, VID_CHOOSER_FILTER));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->GetValue());
        EXPECT_EQ(ZyChooserRows(&dialog), 2);
        EXPECT_TRUE(ZyClickOnScreen(box));
        // The click comes in as an event, so the box changes only once the event loop has run.
        EXPECT_TRUE(ZyPumpUntil([box] { return box->GetValue(); }));
        EXPECT_EQ(VOptionInt(OPT_STOCK_FILTER_YEAST), 1);
        // The list is filtered again while the dialog stays open: of the two yeasts only the one
        // with an inventory count of 2 remains.
        EXPECT_EQ(ZyChooserRows(&dialog), 1);
        ZyClickButton(&dialog, wxID_CANCEL);
    });

    yeast = NewRecord(TABLE_YEAST);
    Pick(TABLE_YEAST, FORM_YEAST_PICK, yeast, [&](wxDialog& dialog) {
        auto* box = dynamic_cast<wxCheckBox*>(VFindControl(&dialog, VID_CHOOSER_FILTER));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->GetValue());
        EXPECT_EQ(ZyChooserRows(&dialog), 1);
        EXPECT_EQ(ZyChooserRowOf(&dialog, stocked.GetId()), 0) << "only the yeast in stock";
        ZyClickButton(&dialog, wxID_CANCEL);
    });
}
