#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/treectrl.h>

#include "VLib/core/data/KDb.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VTreeCtrl.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/records/ZYNotes.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/gui/ZYNotesForms.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Screenshot.h"

namespace {

class NotesForms : public ::testing::Test, public RecordFormsFixture {
protected:
    // PickFolder with `drive` acting on its dialog; answers what it answers.
    int PickFolderWith(const std::function<void(wxDialog&)>& drive) {
        int picked = -1;
        EXPECT_TRUE(ZyDriveNextModal([&] { picked = PickFolder(frame, db); }, drive));
        return picked;
    }

    // Selects the folder in the page's tree as a click does.
    static void SelectFolder(wxWindow* dialog, int folderId) {
        auto* tree = dynamic_cast<VTreeCtrl*>(VFindControl(dialog, kFolderTreeId));
        ASSERT_NE(tree, nullptr);
        ASSERT_TRUE(tree->SelectId(folderId));
        wxTreeEvent changed(wxEVT_TREE_SEL_CHANGED, tree, tree->FindItemById(folderId));
        tree->HandleWindowEvent(changed);
        ZyRunPendingEvents();
    }
};

}  // namespace

TEST_F(NotesForms, TheNoteTypeDecidesWhichDatesCanBeEdited) {
    KData note = AddStored(TABLE_NOTES, NOTE_NAME, "Order malt");
    VPanel* page = OpenPage(note, FORM_NOTE);
    const struct {
        int type;
        bool start;
        bool end;
    } types[] = {{NOTETYPE_UNDATED, false, false},
                 {NOTETYPE_PERIOD, true, true},
                 {NOTETYPE_EVENT, false, true},
                 {NOTETYPE_REMINDER, false, true}};
    for (const auto& type : types) {
        ZySelectChoice(page, NOTE_TYPE, type.type);
        EXPECT_EQ(ZyEnabled(page, NOTE_START_DATE), type.start) << type.type;
        EXPECT_EQ(ZyEnabled(page, NOTE_END_DATE), type.end) << type.type;
    }
}

TEST_F(NotesForms, PickFolderAnswersTheFolderChosenOnOkOnlyAndKeepsNoNote) {
    const KData recipes = Table(TABLE_RECIPE);
    KData lagers(db, db->CreateTable(TABLE_RECIPE, TABLE_RECIPE, "Lagers", true, 16));
    Table(TABLE_RECIPE).AddItem(lagers.GetId());
    const int pool = PoolCount();

    EXPECT_EQ(PickFolderWith([](wxDialog& dialog) {
                  EXPECT_EQ(dialog.GetTitle(), GetResText(9105));
                  auto* tree = dynamic_cast<VTreeCtrl*>(VFindControl(&dialog, kFolderTreeId));
                  ASSERT_NE(tree, nullptr);
                  EXPECT_EQ(tree->GetSize(), wxSize(300, 300));
                  EXPECT_TRUE(tree->FindItemById(KData(tree->GetDb(), tree->GetListId()).GetItem(0)).IsOk());
                  ZyClickButton(&dialog, wxID_OK);
              }),
              recipes.GetId())
        << "untouched, the recipes' own list";
    EXPECT_EQ(PickFolderWith([&](wxDialog& dialog) {
                  SelectFolder(&dialog, lagers.GetId());
                  ZySaveScreenshot(&dialog);
                  ZyClickButton(&dialog, wxID_OK);
              }),
              lagers.GetId());
    EXPECT_EQ(PickFolderWith([&](wxDialog& dialog) {
                  SelectFolder(&dialog, lagers.GetId());
                  ZyClickButton(&dialog, wxID_CANCEL);
              }),
              0);
    EXPECT_EQ(PoolCount(), pool) << "the page's note goes on every path";
}
