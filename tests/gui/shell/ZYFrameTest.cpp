/*
 * Opens the real main window on a document and checks what the user first sees, then what the
 * preview pane shows for a selected record. Each test initialises the library, builds the document
 * and then the frame, and shows the frame before it looks at any view. From there it goes down
 * from the notebook's current page to the view list and the view shown in it. Closing is
 * asynchronous, so both tests end by pumping events until the frame is gone.
 */
#include <gtest/gtest.h>

#include <wx/splitter.h>
#include <wx/srchctrl.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/shell/ZYFrame.h"
#include "support/gui/EventPump.h"
#include "support/gui/Screenshot.h"
#include "support/gui/WebPageText.h"

TEST(ZYFrame, OpensOnTheRecipesTableAndClosesCleanly) {
    VLib::Init("Zymora2");
    VSetOptionInt(OPT_SHOW_START_PAGE, 0);  // no getting-started page beside the window
    ZYDocument document;
    ASSERT_FALSE(g_startup_failed);
    // The weak reference turns null when the toolkit deletes the frame, which is how the end of
    // the test can tell that the window is gone. A plain pointer would dangle there.
    wxWeakRef<ZYFrame> frame(new ZYFrame(document));
    EXPECT_EQ(VFrame::GetMainFrame(), frame.get());
    EXPECT_EQ(document.GetHostFrame(), frame.get());
    frame->Show();
    ZyRunPendingEvents();
    EXPECT_EQ(frame->GetTitle(), "Zymora 2");

    auto* list = dynamic_cast<VViewList*>(frame->GetNotebook()->GetCurrentPage());
    // An ASSERT ends the test here, so a page of another type does not lead to a null dereference
    // below.
    ASSERT_NE(list, nullptr);
    auto* view = dynamic_cast<VView*>(list->GetShownView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(document.FindView(TABLE_RECIPE, document.m_db.GetTableList(TABLE_RECIPE), VFIND_TABLE), view)
        << "registered with the document";
    EXPECT_EQ(view->GetTablePanel()->GetTitle()->GetCaption(), VResourceText(TABLE_RECIPE, K_RES_MENU_NAME));
    EXPECT_NE(view->GetTablePanel()->GetTitle()->GetSearchControl(), nullptr);
    // The expected row count is read from the database, so the check does not depend on how many
    // recipes a new document holds.
    const KData recipes(&document.m_db, document.m_db.GetTableList(TABLE_RECIPE));
    EXPECT_EQ(view->GetTablePanel()->GetList()->GetItemCount(), recipes.GetItemCount());
    ZySaveScreenshot(frame.get());

    // Close only starts the destruction of a top-level window; the object is deleted later from
    // the event loop, so the document is examined after the pumping.
    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(ZyPumpUntil([&] { return !frame; })) << "the window was destroyed";
    EXPECT_TRUE(document.GetViews().empty()) << "its views left the document";
    EXPECT_EQ(document.GetHostFrame(), nullptr);
}

TEST(ZYFrame, RecipesViewShowsTheSelectedRecipesReportBelowTheList) {
    VLib::Init("Zymora2");
    VSetOptionInt(OPT_SHOW_START_PAGE, 0);  // no getting-started page beside the window
    ZYDocument document;
    ASSERT_FALSE(g_startup_failed);
    wxWeakRef<ZYFrame> frame(new ZYFrame(document));
    frame->SetSize(1200, 900);
    frame->Show();
    ZyRunPendingEvents();
    auto* list = dynamic_cast<VViewList*>(frame->GetNotebook()->GetCurrentPage());
    ASSERT_NE(list, nullptr);
    auto* view = dynamic_cast<VView*>(list->GetShownView());
    ASSERT_NE(view, nullptr);
    VPanelPreview* preview = view->GetTablePreview();
    ASSERT_TRUE(view->GetSplitter()->IsSplit()) << "the preview pane shows below the list by default";
    EXPECT_EQ(preview->GetReportSource(), &document.m_report_folders);
    ASSERT_NE(preview->GetReportChoice(), nullptr);
    EXPECT_NE(preview->GetTitle()->FindControl(CMD_SET_DEFAULT_REPORT), nullptr);
    EXPECT_NE(preview->GetTitle()->FindControl(VPanelPreview::kSaveId), nullptr);

    // A recipe and a folder of two in the table.
    KDb& db = document.m_db;
    KData recipes(&db, db.GetTableList(TABLE_RECIPE));
    KData recipe(&db, db.NewRecord(TABLE_RECIPE));
    recipe.SetText(RECIPE_NAME, "Amber Ale");
    recipes.AddItem(recipe.GetId());
    KData folder(&db, db.CreateTable(TABLE_RECIPE, TABLE_RECIPE, "Lagers", true, 8));
    folder.AddItem(db.NewRecord(TABLE_RECIPE));
    folder.AddItem(db.NewRecord(TABLE_RECIPE));
    recipes.AddItem(folder.GetId());
    // The records were added straight to the tables, so the view is refreshed before one of them
    // is selected.
    view->Refresh(nullptr);
    view->SelectRecord(recipe.GetId());
    wxString name;
    recipe.GetTitle(name);
    wxWebView* web = preview->GetWebView();
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(ZyPumpUntil(
        [&] {
            // All three conditions are needed: the preview has taken the new record, the page has
            // finished loading, and the text holds the recipe's title. An idle web view alone
            // could still be showing the earlier page.
            return preview->GetRecordId() == recipe.GetId() && !web->IsBusy() && ZyWebPageText(*web).Contains(name);
        },
        20000))
        << "page text: " << ZyWebPageText(*web);
    EXPECT_GT(preview->GetReportChoice()->GetCount(), 1u);
    ZySaveScreenshot(frame.get());

    view->SelectRecord(folder.GetId());
    EXPECT_TRUE(
        ZyPumpUntil([&] { return !web->IsBusy() && ZyWebPageText(*web).Contains("Folder contains 2 recipes"); }, 20000))
        << "page text: " << ZyWebPageText(*web);

    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(ZyPumpUntil([&] { return !frame; }));
}
