// The recipe adjustments in the main window: on the working copy of an open
// recipe editor, and from the recipes view's ribbon through the real dialog.
#include <gtest/gtest.h>

#include <memory>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/weakref.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KScopedRecord.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VActiveWindow.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/gui/ZYDocumentWindows.h"
#include "Zymora2/editor/gui/ZYRecipeEditorForms.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "Zymora2/tools/gui/ZYToolForms.h"
#include "support/RecipeBuilder.h"
#include "support/RecordingErrorSink.h"
#include "support/RouteCommand.h"
#include "support/ScriptedPicker.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"

namespace {

// The screen under the window's top-level window, with whatever stands above
// it, as PNG in the build tree's screenshot folder.
void SaveScreenUnder(wxWindow* window, const wxString& name) {
    const wxRect rect = wxGetTopLevelParent(window)->GetScreenRect();
    wxBitmap bitmap(rect.GetSize());
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const wxString folder = ZY_SCREENSHOT_DIR;
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    EXPECT_TRUE(bitmap.SaveFile(wxFileName(folder, name).GetFullPath(), wxBITMAP_TYPE_PNG));
}

// The bitterness dialog as a brewer fills it to double the recipe's IBU.
bool DoubleTheBitterness(KData& dialog) {
    dialog.SetDouble(RECIPE_TARGET_IBU, 2 * dialog.GetDouble(RECIPE_IBU));
    return true;
}

class RecipeAdjustWindows : public testing::Test {
protected:
    void SetUp() override {
        VLib::Init("Zymora2");
        VSetOptionInt(OPT_SHOW_START_PAGE, 0);
        // The windows' half as the program installs it.
        InstallDocumentWindows();
        InstallToolWindows();
        InstallEditorWindows();
        document_ = std::make_unique<ZYDocument>();
        ASSERT_FALSE(g_startup_failed);
        InstallCommandRouter(*document_);
        // A snapshot of the edit settles the load markers of the recipe's
        // profiles, which the comparisons with earlier copies would count.
        VSetOptionInt(OPT_ARCHIVE_ON_EDIT, 0);
        VView::SetClosePrompt(wxString(), false);
        frame_ = new ZYFrame(*document_);
        frame_->SetSize(1200, 900);
        frame_->Show();
        previousActive_ = VSetActiveWindowTest([this](const wxWindow* window) { return window == frame_.get(); });
        // A window the manager frames later would cover the dialogs opened before.
        ASSERT_TRUE(ZyWaitUntilManaged(frame_.get(), wxSize(1200, 900)));
        ZyRunPendingEvents();

        RecipeBuilder build(Db());
        recipe_ = build.NewR1Base();
        recipe_.SetText(RECIPE_NAME, "Adjusted Ale");
        build.AddR1Pale(recipe_);
        build.AddR1Hop(recipe_);
        KData(&Db(), Db().GetTableList(TABLE_RECIPE)).InsertItem(0, recipe_.GetId());
        ASSERT_TRUE(ZyRouteCommand(*document_, TABLE_RECIPE, frame_, &Db()));
        ZyRunPendingEvents();
        recipes_ =
            dynamic_cast<VView*>(document_->FindView(TABLE_RECIPE, Db().GetTableList(TABLE_RECIPE), VFIND_TABLE));
        ASSERT_NE(recipes_, nullptr);
        recipes_->Refresh(nullptr);
        VListCtrl* list = recipes_->GetTablePanel()->GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetRecordId(row) == recipe_.GetId())
                list->SelectRow(row, true);
        ZyRunPendingEvents();
    }

    void TearDown() override {
        VSetActiveWindowTest(previousActive_);
        if (frame_)
            frame_->Destroy();
        ZyRunPendingEvents();
    }

    KDb& Db() { return document_->m_db; }
    double AmountOf(const wxString& name) {
        return KData(&Db(), RecipeBuilder(Db()).Ingredients(recipe_).FindItemByTitle(name)).GetDouble(COL_AMOUNT);
    }

    // The editor of the selected recipe, opened as a double click opens it.
    VView* OpenEditor() {
        EXPECT_TRUE(recipes_->SendCommand(CMD_OPEN_SELECTED, 0, nullptr));
        ZyRunPendingEvents();
        auto* editor = dynamic_cast<VView*>(document_->FindView(TABLE_RECIPE, recipe_.GetId(), VFIND_RECORD));
        EXPECT_NE(editor, nullptr) << "no editor opened";
        return editor;
    }

    // Whether a command on either stack still names the record.
    bool StacksName(int recordId) const {
        for (const auto* stack : {&document_->GetUndoStack(), &document_->GetRedoStack()})
            for (const auto& command : *stack)
                if (command->m_record_id == recordId || command->m_extra_id == recordId)
                    return true;
        return false;
    }

    std::unique_ptr<ZYDocument> document_;
    wxWeakRef<ZYFrame> frame_;
    VActiveWindowTest previousActive_;
    VView* recipes_ = nullptr;
    KData recipe_;
};

}  // namespace

// The editor's adjustments are made on its working copy: they live as long
// as the editor, and its commit carries them into the stored recipe.
TEST_F(RecipeAdjustWindows, TheEditorsAdjustmentsGoWithItsWorkingCopy) {
    // Its figures computed, as the list showed them.
    recipe_.GetDouble(RECIPE_IBU);
    KScopedRecord before(&Db(), recipe_.Duplicate());
    ScriptedPicker picker;
    picker.edit = DoubleTheBitterness;
    VView* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    const int work = editor->GetRecordPanel()->m_work.GetId();
    ASSERT_TRUE(editor->SendCommand(CMD_ADJUST_BITTERNESS, 0, nullptr));
    ASSERT_EQ(document_->GetUndoStack().size(), 1u);
    EXPECT_EQ(document_->GetUndoStack().back()->m_record_id, work) << "the working copy is adjusted";
    EXPECT_NEAR(KData(&Db(), work).GetDouble(RECIPE_IBU), 2 * recipe_.GetDouble(RECIPE_IBU), 0.01);
    EXPECT_TRUE(recipe_.IsEqual(*before)) << "the stored recipe waits for the commit";
    wxCommandEvent cancel(wxEVT_MENU, VCMD_CANCEL);
    editor->GetEventHandler()->ProcessEvent(cancel);
    ASSERT_TRUE(ZyPumpUntil([&] { return !document_->FindView(TABLE_RECIPE, recipe_.GetId(), VFIND_RECORD); }));
    EXPECT_FALSE(StacksName(work));
    EXPECT_TRUE(document_->GetUndoStack().empty());
    EXPECT_TRUE(recipe_.IsEqual(*before));

    editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    const int secondWork = editor->GetRecordPanel()->m_work.GetId();
    ASSERT_TRUE(editor->SendCommand(CMD_ADJUST_BITTERNESS, 0, nullptr));
    editor->Close();
    ASSERT_TRUE(ZyPumpUntil([&] { return !document_->FindView(TABLE_RECIPE, recipe_.GetId(), VFIND_RECORD); }));
    EXPECT_NEAR(AmountOf(RecipeBuilder::kR1Hop), 2, 1e-6) << "the commit carries the adjustment";
    ASSERT_EQ(document_->GetUndoStack().size(), 1u) << "only the commit";
    EXPECT_NE(document_->GetUndoStack().back()->m_record_id, secondWork);
    ASSERT_TRUE(document_->Undo());
    EXPECT_TRUE(recipe_.IsEqual(*before));
}

// Undo and redo of an adjustment in the editor show at once in its figures.
TEST_F(RecipeAdjustWindows, TheEditorShowsAnUndoneAdjustmentAtOnce) {
    ScriptedPicker picker;
    picker.edit = DoubleTheBitterness;
    VView* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    const wxString shown = ZyControlText(editor, RECIPE_IBU);
    ASSERT_TRUE(editor->SendCommand(CMD_ADJUST_BITTERNESS, 0, nullptr));
    const wxString adjusted = ZyControlText(editor, RECIPE_IBU);
    EXPECT_NE(adjusted, shown);
    ASSERT_TRUE(document_->Undo());
    EXPECT_EQ(ZyControlText(editor, RECIPE_IBU), shown);
    ASSERT_TRUE(document_->Redo());
    EXPECT_EQ(ZyControlText(editor, RECIPE_IBU), adjusted);
}

// The ribbon's Scale button opens the scale dialog in its real modal loop.
TEST_F(RecipeAdjustWindows, TheRibbonsScaleButtonScalesTheSelectedRecipeThroughItsDialog) {
    ScriptPrompts prompts;
    prompts.Message(wxYES);
    bool shown = false;
    EXPECT_TRUE(ZyDriveNextModal([&] { ZyClickButton(frame_, CMD_SCALE_RECIPE); },
                                 [&](wxDialog& dialog) {
                                     shown = true;
                                     EXPECT_EQ(dialog.GetTitle(), ZYRouter::ShortName(CMD_SCALE_RECIPE));
                                     VPanel* panel = ZyDialogPanel(&dialog);
                                     ASSERT_NE(panel, nullptr);
                                     SaveScreenUnder(frame_, "RecipeAdjustWindows.ScaleDialogOverTheRecipes.png");
                                     KData equipment(&Db(), panel->m_work.GetInt(RECIPE_EQUIPMENT));
                                     equipment.SetDouble(EQUIP_BATCH_SIZE, 2 * equipment.GetDouble(EQUIP_BATCH_SIZE));
                                     panel->TransferData(false);
                                     ZyClickButton(&dialog, wxID_OK);
                                 }));
    ASSERT_TRUE(shown);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NEAR(AmountOf(RecipeBuilder::kR1Pale), 320, 1e-6);
    EXPECT_NEAR(AmountOf(RecipeBuilder::kR1Hop), 2, 1e-6);
    EXPECT_EQ(document_->GetUndoStack().size(), 1u);
}
