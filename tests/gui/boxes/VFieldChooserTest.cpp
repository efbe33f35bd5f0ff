/*
 * Tests the field chooser dialog by pressing its buttons while it runs modally and comparing the
 * field ids with the rows and selections in both lists. The fixture supplies field names through
 * fake resources and a parent frame. Each step in the long test starts from the lists the previous
 * step left, so the steps cannot be reordered on their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/frame.h>
#include <wx/listbox.h>

#include "VLib/core/data/KTypes.h"
#include "VLib/gui/boxes/VFieldChooser.h"
#include "support/FakeResources.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/Screenshot.h"

namespace {

// Fields 1 to 30 named "Field 1" ... with lower-case names for 3 and 4, so
// that the available rows sort without regard to case.
class Chooser : public testing::Test {
protected:
    Chooser() {
        // Two-digit numbers make the order by name agree with the order by id, as Field 02 sorts
        // before Field 10.
        for (int id = 1; id <= 30; ++id)
            resources.Set(id, K_RES_COLUMN_NAME, wxString::Format("Field %02d", id));
        resources.Set(3, K_RES_COLUMN_NAME, "alpha");
        resources.Set(4, K_RES_COLUMN_NAME, "Beta");
        frame = new wxFrame(nullptr, wxID_ANY, "chooser");
        frame->Show();
    }
    ~Chooser() override {
        // The frame is deleted only when events run, so they are run here, before the next test
        // builds its own.
        frame->Destroy();
        ZyRunPendingEvents();
    }
    static std::vector<wxString> Rows(wxListBox* box) {
        std::vector<wxString> rows;
        for (unsigned row = 0; row < box->GetCount(); ++row)
            rows.push_back(box->GetString(row));
        return rows;
    }

    FakeResources resources;
    wxFrame* frame;
};

}  // namespace

TEST_F(Chooser, ButtonsMoveFieldsBetweenTheListsAndOkAnswersTheChosenOrder) {
    // The arguments after the parent are the ids on offer, the ids already chosen in their order,
    // and the maximum number of chosen fields.
    VFieldChooser chooser(frame, {1, 2, 3, 4, 5}, {5, 2}, 25);
    EXPECT_EQ(chooser.GetTitle(), "Choose Fields");
    // Fields 5 and 2 are taken out, which leaves alpha (3), Beta (4) and Field 01 (1). A
    // case-sensitive sort would put Beta before alpha.
    EXPECT_EQ(chooser.GetAvailable(), (std::vector<int>{3, 4, 1})) << "by name, ignoring case; chosen ones left out";
    wxListBox* available = chooser.GetAvailableList();
    wxListBox* chosen = chooser.GetChosenList();
    const int result = ZyDriveModal(chooser, [&] {
        EXPECT_EQ(Rows(available), (std::vector<wxString>{"alpha", "Beta", "Field 01"}));
        EXPECT_EQ(Rows(chosen), (std::vector<wxString>{"Field 05", "Field 02"}));
        ZySaveScreenshot(&chooser);

        // Add: below the selected chosen row, selected; the available selection moves up.
        available->SetSelection(1);
        chosen->SetSelection(0);
        ZyClickButton(&chooser, VFieldChooser::kAdd);
        // Field 4 goes in directly below the selected row 0, between 5 and 2, and becomes the
        // selected row 1.
        EXPECT_EQ(chooser.GetChosen(), (std::vector<int>{5, 4, 2}));
        EXPECT_EQ(chosen->GetSelection(), 1);
        EXPECT_EQ(chosen->GetString(1), "Beta");
        EXPECT_EQ(available->GetSelection(), 0);
        // Taking the first row moves the selection to the last.
        ZyClickButton(&chooser, VFieldChooser::kAdd);
        // The insertion point follows the last added field: alpha lands below row 1, not at the
        // end.
        EXPECT_EQ(chooser.GetChosen(), (std::vector<int>{5, 4, 3, 2}));
        EXPECT_EQ(available->GetSelection(), 0) << "one row left";
        EXPECT_EQ(Rows(available), (std::vector<wxString>{"Field 01"}));

        // Remove: appended to the available list and selected there; the
        // chosen selection stays at its row.
        chosen->SetSelection(1);
        ZyClickButton(&chooser, VFieldChooser::kRemove);
        EXPECT_EQ(chooser.GetChosen(), (std::vector<int>{5, 3, 2}));
        // The returned field is not sorted in again: by name, Beta (4) would come before Field 01
        // (1).
        EXPECT_EQ(chooser.GetAvailable(), (std::vector<int>{1, 4}));
        EXPECT_EQ(available->GetSelection(), 1);
        EXPECT_EQ(chosen->GetSelection(), 1);
        // Removing the last row selects the new last row.
        chosen->SetSelection(2);
        ZyClickButton(&chooser, VFieldChooser::kRemove);
        // Field 2 was in row 2 and is gone, so the chosen list is now 5, 3 with row 1 selected.
        EXPECT_EQ(chosen->GetSelection(), 1);

        // Up on the first and Down on the last row do nothing.
        chosen->SetSelection(0);
        ZyClickButton(&chooser, VFieldChooser::kMoveUp);
        // Unchanged, because row 0 cannot move up.
        EXPECT_EQ(chooser.GetChosen(), (std::vector<int>{5, 3}));
        ZyClickButton(&chooser, VFieldChooser::kMoveDown);
        EXPECT_EQ(chooser.GetChosen(), (std::vector<int>{3, 5}));
        // The selection travels with the moved field, so further presses keep acting on field 5.
        EXPECT_EQ(chosen->GetSelection(), 1);
        EXPECT_EQ(Rows(chosen), (std::vector<wxString>{"alpha", "Field 05"}));
        // Field 5 is already last, so this press does nothing and the next one brings it back to
        // the top.
        ZyClickButton(&chooser, VFieldChooser::kMoveDown);
        ZyClickButton(&chooser, VFieldChooser::kMoveUp);
        EXPECT_EQ(chooser.GetChosen(), (std::vector<int>{5, 3}));
        ZyClickButton(&chooser, VFieldChooser::kMoveUp);
        EXPECT_EQ(chooser.GetChosen(), (std::vector<int>{5, 3}));
        EXPECT_EQ(chosen->GetSelection(), 0);

        ZyClickButton(&chooser, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    // The order can still be read after the modal loop has ended, which is when a caller needs it.
    EXPECT_EQ(chooser.GetChosen(), (std::vector<int>{5, 3}));
}

TEST_F(Chooser, AddingPastTheMaximumOnlySaysSo) {
    std::vector<int> all;
    // With 26 fields and the first 25 chosen, the list is exactly full and field 26 is the only
    // one left to add.
    for (int id = 1; id <= 26; ++id)
        all.push_back(id);
    const std::vector<int> full(all.begin(), all.begin() + 25);
    VFieldChooser chooser(frame, all, full, 25);
    ScriptPrompts prompts;
    // Scripts the answer to the one message the refused addition shows.
    prompts.Message(wxOK);
    ZyDriveModal(chooser, [&] {
        chooser.GetAvailableList()->SetSelection(0);
        ZyClickButton(&chooser, VFieldChooser::kAdd);
        ZyClickButton(&chooser, wxID_CANCEL);
    });
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Can't add more than 25 fields");
    EXPECT_EQ(prompts.Messages()[0].caption, "Limited Number of Fields");
    // The refused addition changes neither list: field 26 stays available.
    EXPECT_EQ(chooser.GetChosen(), full);
    EXPECT_EQ(chooser.GetAvailable(), (std::vector<int>{26}));
}
