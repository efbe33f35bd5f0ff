/*
 * Brings up the program's document, command router and main window for a test and opens the
 * recipes view in it. SetUp must have run before the helpers, which use the document, the frame
 * and the view it stores. A typical test adds recipes to the folder, then selects or opens one;
 * opening builds on selecting, and selecting refreshes the view first. TearDown destroys the frame
 * while the document member is still alive.
 */
#include "support/gui/RecipesWindowFixture.h"

#include "VLib/VLib.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/gui/ZYDocumentWindows.h"
#include "Zymora2/editor/gui/ZYRecipeEditorForms.h"
#include "Zymora2/shell/ZYAppServices.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "Zymora2/tools/gui/ZYToolForms.h"
#include "support/RecipeBuilder.h"
#include "support/RouteCommand.h"
#include "support/gui/EditorPages.h"
#include "support/gui/EventPump.h"
#include "support/gui/UserInput.h"

void ZyDestroyPopOutWindows() {
    // Works on its own copy of the list, so destroying a frame cannot disturb the loop.
    const std::vector<ZYFrame*> frames = GetFrames();
    for (ZYFrame* frame : frames)
        if (!frame->IsMainWindow())
            frame->Destroy();
    ZyRunPendingEvents();
}

void RecipesWindowFixture::SetUp() {
    VLib::Init("Zymora2");
    // Both options are set before the document and the frame are built.
    VSetOptionInt(OPT_SHOW_START_PAGE, 0);
    VSetOptionInt(OPT_PREVIEW_PANE, previewPane_);
    InstallDocumentWindows();
    InstallToolWindows();
    InstallEditorWindows();
    document_ = std::make_unique<ZYDocument>();
    // A fatal failure leaves SetUp at once, but TearDown still runs; hence its test for a missing
    // frame.
    ASSERT_FALSE(g_startup_failed);
    InstallCommandRouter(*document_);
    VView::SetClosePrompt(wxString(), false);
    frame_ = new ZYFrame(*document_);
    frame_->SetSize(frameSize_);
    frame_->Show();
    // The earlier test is kept for TearDown to put back. The new one reads the weak reference at
    // each call, so it does not hold on to a destroyed frame.
    previousActive_ = VSetActiveWindowTest([this](const wxWindow* window) { return window == frame_.get(); });
    // Rows are clicked where the window shows them: once it has its size.
    ASSERT_TRUE(ZyWaitUntilManaged(frame_.get(), frameSize_));
    ZyRunPendingEvents();
    ASSERT_TRUE(ZyRouteCommand(*document_, TABLE_RECIPE, frame_, &Db()));
    ZyRunPendingEvents();
    recipes_ = dynamic_cast<VView*>(document_->FindView(TABLE_RECIPE, Db().GetTableList(TABLE_RECIPE), VFIND_TABLE));
    ASSERT_NE(recipes_, nullptr);
}

void RecipesWindowFixture::TearDown() {
    // Put back first, because the installed test captures this fixture and must not outlive it.
    VSetActiveWindowTest(previousActive_);
    if (frame_)
        frame_->Destroy();
    // Top-level windows are deleted some time after Destroy, so the pending events run here,
    // before the fixture's document goes.
    ZyRunPendingEvents();
}

KData RecipesWindowFixture::AddRecipe(const wxString& name, const wxString& notes) {
    RecipeBuilder build(Db());
    KData recipe = build.BuildR1();
    recipe.SetText(RECIPE_NAME, name);
    recipe.SetText(RECIPE_NOTES, notes);
    // Position 0 puts the newest recipe first: adding A and then B leaves B before A.
    RecipesFolder().InsertItem(0, recipe.GetId());
    return recipe;
}

void RecipesWindowFixture::SelectRecipe(const KData& recipe) {
    // Recipes were added straight to the folder's record, so the view has to read it again before
    // a row can be found.
    recipes_->Refresh(nullptr);
    ZyRunPendingEvents();
    VListCtrl* list = recipes_->GetTablePanel()->GetList();
    // The row is matched by record id, so two recipes of the same name are told apart.
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetRecordId(row) == recipe.GetId()) {
            ASSERT_TRUE(ZyClickListRow(list, row));
            // The idle time's update pass: the commands' states follow, and
            // the preview once the selection has held still.
            frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            ZyRunPendingEvents();
            VPanelPreview* preview = recipes_->GetTablePreview();
            // With the preview hidden or absent there is nothing to wait for.
            if (preview && preview->IsShown()) {
                ASSERT_TRUE(ZyWaitFor("the preview shows the recipe",
                                      [&] { return preview->GetRecordId() == recipe.GetId(); }));
            }
            return;
        }
    ADD_FAILURE() << "no row of the recipe";
}

VView* RecipesWindowFixture::OpenEditor(const KData& recipe) {
    // A fatal assertion in there ends that function alone; this one goes on and reports a missing
    // editor itself.
    SelectRecipe(recipe);
    EXPECT_TRUE(recipes_->SendCommand(CMD_OPEN_SELECTED, 0, nullptr));
    ZyRunPendingEvents();
    auto* editor = dynamic_cast<VView*>(document_->FindView(TABLE_RECIPE, recipe.GetId(), VFIND_RECORD));
    EXPECT_NE(editor, nullptr) << "no editor opened";
    return editor;
}

RecipeEditorPages RecipesWindowFixture::OpenEditorPages(const KData& recipe) {
    RecipeEditorPages pages;
    pages.view = OpenEditor(recipe);
    pages.holder = pages.view ? pages.view->GetRecordPanel() : nullptr;
    // Passes when there is no view, since OpenEditor has already reported that; this failure is
    // for a view without a record panel.
    EXPECT_TRUE(pages.view == nullptr || pages.holder != nullptr) << "the editor shows no record";
    pages.design = pages.holder ? ZyEditorDesignPage(pages.holder) : nullptr;
    return pages;
}
