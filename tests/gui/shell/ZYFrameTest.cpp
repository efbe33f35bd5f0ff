#include <gtest/gtest.h>

#include <wx/srchctrl.h>
#include <wx/weakref.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYFrame.h"
#include "support/gui/EventPump.h"
#include "support/gui/Screenshot.h"

TEST(ZYFrame, OpensOnTheRecipesTableAndClosesCleanly) {
    VLib::Init("Zymora2");
    ZYDocument document;
    ASSERT_FALSE(g_startup_failed);
    wxWeakRef<ZYFrame> frame(new ZYFrame(document));
    EXPECT_EQ(VFrame::GetMainFrame(), frame.get());
    EXPECT_EQ(document.GetHostFrame(), frame.get());
    frame->Show();
    ZyRunPendingEvents();
    EXPECT_EQ(frame->GetTitle(), "Zymora 2");

    auto* list = dynamic_cast<VViewList*>(frame->GetNotebook()->GetCurrentPage());
    ASSERT_NE(list, nullptr);
    auto* view = dynamic_cast<VView*>(list->GetShownView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(document.FindView(TABLE_RECIPE, document.m_db.GetTableList(TABLE_RECIPE), VFIND_TABLE), view)
        << "registered with the document";
    EXPECT_EQ(view->GetTablePanel()->GetTitle()->GetCaption(), VResourceText(TABLE_RECIPE, K_RES_MENU_NAME));
    EXPECT_NE(view->GetTablePanel()->GetTitle()->GetSearchControl(), nullptr);
    const KData recipes(&document.m_db, document.m_db.GetTableList(TABLE_RECIPE));
    EXPECT_EQ(view->GetTablePanel()->GetList()->GetItemCount(), recipes.GetItemCount());
    ZySaveScreenshot(frame.get());

    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(ZyPumpUntil([&] { return !frame; })) << "the window was destroyed";
    EXPECT_TRUE(document.GetViews().empty()) << "its views left the document";
    EXPECT_EQ(document.GetHostFrame(), nullptr);
}
