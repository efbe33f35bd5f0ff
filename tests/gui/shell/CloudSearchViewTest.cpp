// The shared-recipe search as the sidebar opens it, and a recipe shared from
// the Recipes view, over the sharing service's stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <wx/srchctrl.h>
#include <wx/weakref.h>

#include "SharingStandIn.h"
#include "StandInServer.h"
#include "VLib/VLib.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/gui/ZYCloudForms.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYCloudTables.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/gui/ZYDocumentWindows.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "support/RecipeBuilder.h"
#include "support/RouteCommand.h"
#include "support/ScopedEnv.h"
#include "support/gui/EventPump.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"

namespace {

// Id by which the form's next-page button is found, both to click it and to read whether it is
// enabled.
constexpr int kButtonNext = 8936;
// Id under which the panel's title buttons hold the text that QuotaStatus reads.
constexpr int kQuotaStatus = 8758;

std::string Certificate(const std::string& name) { return std::string(ZY_STANDIN_CERTIFICATES) + "/" + name; }

// The main window with the program's router, signed in as "brewer", who has
// shared nothing yet; "brewer two" shares 30 public IPAs.
class CloudSearchView : public testing::Test {
protected:
    // The options and the window hooks go in before the document and the frame exist. A failed
    // ASSERT leaves SetUp early and skips the test body, but TearDown still runs, so frame_ may be
    // null there.
    void SetUp() override {
        sharing_.AddAccount("brewer", "hops&malt");
        sharing_.AddAccount("brewer two", "two");
        // Thirty matches make one full page of 25 and a second of 5, so both the middle and the
        // end of paging can be seen.
        for (int i = 1; i <= 30; ++i)
            sharing_.SharePublic("brewer two", "IPA " + std::to_string(i));
        VLib::Init("Zymora2");
        VLib::GetOpts().SetText(OPT_CLOUD_USER, "brewer");
        VLib::GetOpts().SetText(OPT_CLOUD_PASSWORD, "hops&malt");
        VSetOptionInt(OPT_VIEW_DB, 0);
        // The getting-started page would stand over the search page's buttons.
        VSetOptionInt(OPT_SHOW_START_PAGE, 0);
        InstallDocumentWindows();
        InstallCloudWindows();
        document_ = std::make_unique<ZYDocument>();
        ASSERT_FALSE(g_startup_failed);
        InstallCommandRouter(*document_);
        // frame_ is a weak reference, so it does not keep or delete the frame; TearDown asks the
        // frame to destroy itself.
        frame_ = new ZYFrame(*document_);
        frame_->SetSize(1200, 900);
        frame_->Show();
        // A window the manager frames later would cover the dialogs opened before.
        ASSERT_TRUE(ZyWaitUntilManaged(frame_.get(), wxSize(1200, 900)));
        ZyRunPendingEvents();
        // The counter is reached through a static call, not through this frame, so it is cleared
        // before and after each test to keep one test's pages out of the next.
        ZYCloud::SearchPageCounter() = 0;
    }

    void TearDown() override {
        // Destroy puts off the deletion of a top-level window to idle time. The pump after it lets
        // that happen while document_, which the frame was built on, is still alive.
        if (frame_)
            frame_->Destroy();
        ZyRunPendingEvents();
        ZYCloud::SearchPageCounter() = 0;
    }

    KDb& Db() { return document_->m_db; }

    // The command and the table it shows can differ: CMD_VIEW_CLOUD_SEARCH opens
    // TABLE_SEARCH_CLOUD, while TABLE_CLOUD serves as both. The result is null when no such view
    // is found, which callers check before using it.
    VView* Open(int commandId, int table) {
        EXPECT_TRUE(ZyRouteCommand(*document_, commandId, frame_, &Db())) << commandId;
        ZyRunPendingEvents();
        return dynamic_cast<VView*>(document_->FindView(table, Db().GetTableList(table), VFIND_TABLE));
    }

    // Idle steps of the client and the toolkit until no request is left.
    bool Settle() {
        ZYCloud* cloud = frame_->GetCloud();
        // Poll runs at each check, so waiting is also what drives the client. The outstanding
        // count is read only once Poll answers false; both must show no work left before the limit
        // of 20000.
        return ZyPumpUntil([cloud] { return !cloud->Poll() && cloud->OutstandingRequests() == 0; }, 20000);
    }

    static VListCtrl* ListOf(VView* view) { return view->GetTablePanel()->GetList(); }

    static wxString QuotaStatus(VView* view) {
        // A missing control casts to null and yields a marker text, which then shows up in the
        // failure message instead of a crash.
        auto* status = dynamic_cast<VStaticText*>(view->GetTablePanel()->FindTitleButton(kQuotaStatus));
        return status ? status->GetLabel() : wxString("<none>");
    }

    // Members are built in this order and destroyed in reverse: sharing_ needs a built server_,
    // and the two environment values are in place before SetUp creates the document and the frame.
    StandInServer server_{Certificate("server.pem"), Certificate("server.key")};
    SharingStandIn sharing_{server_};
    ScopedEnv url_{kCloudUrlEnv, wxString(server_.BaseUrl())};
    ScopedEnv ca_{kCaFileEnv, wxString(Certificate("ca.pem"))};
    std::unique_ptr<ZYDocument> document_;
    wxWeakRef<ZYFrame> frame_;
};

}  // namespace

TEST_F(CloudSearchView, ShowsItsFormAboveTheResultsAndPagesThroughThem) {
    VView* view = Open(CMD_VIEW_CLOUD_SEARCH, TABLE_SEARCH_CLOUD);
    ASSERT_NE(view, nullptr);
    VPanel* form = view->GetTablePanel()->GetAttachedPanel();
    ASSERT_NE(form, nullptr) << "the search page above the results";
    EXPECT_EQ(form->m_source_record.GetId(), KData(&Db(), Db().GetTableList(TABLE_CLOUD_SEARCH)).GetItem(0));
    EXPECT_TRUE(ZyWaitFor("the search page laid out above the results",
                          [&] { return form->GetScreenRect().GetBottom() < ListOf(view)->GetScreenRect().GetTop(); }));
    EXPECT_EQ(ZyControlText(form, CLOUD_SEARCH_STATUS), GetResText(8939));
    EXPECT_FALSE(ZyEnabled(form, kButtonNext));

    ZyTypeText(form, CLOUD_SEARCH_TERM, "IPA");
    auto* term = dynamic_cast<wxSearchCtrl*>(form->FindControl(CLOUD_SEARCH_TERM));
    ASSERT_NE(term, nullptr);
    // The Enter key is imitated by an event that is handled before ProcessEvent returns, so the
    // search has been asked for by the time Settle starts.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, CLOUD_SEARCH_TERM);
    enter.SetEventObject(term);
    term->GetEventHandler()->ProcessEvent(enter);
    ASSERT_TRUE(Settle());
    // The rows are waited for on their own, as the list may fill after the last request has ended.
    // 25 of the 30 matches fit the first page, so the next-page button has to be enabled.
    ASSERT_TRUE(ZyPumpUntil([&] { return ListOf(view)->GetItemCount() == 25; }));
    EXPECT_EQ(ZyControlText(form, CLOUD_SEARCH_STATUS), wxString::Format(GetResText(8938), 25));
    EXPECT_TRUE(ZyEnabled(form, kButtonNext));
    ZySaveScreenshot(frame_.get(), "page1");

    ASSERT_TRUE(ZyClickOnScreen(form->FindWindow(kButtonNext)));
    // Rows add up instead of being replaced: 25 + 5 = 30. Waiting for them before Settle keeps a
    // client that is still idle, because the click has not been handled yet, from passing as
    // finished.
    ASSERT_TRUE(ZyPumpUntil([&] { return ListOf(view)->GetItemCount() == 30; }, 20000));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ZyControlText(form, CLOUD_SEARCH_STATUS), wxString::Format(GetResText(8944), 30));
    EXPECT_FALSE(ZyEnabled(form, kButtonNext));
}

TEST_F(CloudSearchView, ARecipeSharedFromTheRecipesViewIsListedInTheCloudView) {
    KData recipes(&Db(), Db().GetTableList(TABLE_RECIPE));
    // Emptying the list first makes the new recipe its only entry, so row 0 below has to be
    // Harvest Pale.
    recipes.ClearList(false);
    RecipeBuilder builder(Db());
    KData recipe = builder.NewRecipe();
    recipe.SetText(RECIPE_NAME, "Harvest Pale");
    recipes.AddItem(recipe.GetId());

    // The Cloud view's first fetch learns the quota.
    VView* cloudView = Open(TABLE_CLOUD, TABLE_CLOUD);
    ASSERT_NE(cloudView, nullptr);
    ASSERT_TRUE(ZyPumpUntil([&] { return QuotaStatus(cloudView) == "0 of 250 used"; }, 20000))
        << QuotaStatus(cloudView);

    VView* recipeView = Open(TABLE_RECIPE, TABLE_RECIPE);
    ASSERT_NE(recipeView, nullptr);
    ListOf(recipeView)->ClearSelection();
    ListOf(recipeView)->SelectRow(0, false);
    EXPECT_TRUE(recipeView->SendCommand(CMD_CLOUD_UPLOAD, 0, nullptr));
    ASSERT_TRUE(Settle());
    // The test sends no refresh here; the upload itself has to bring the row into the view that
    // was already open.
    ASSERT_TRUE(ZyPumpUntil([&] { return ListOf(cloudView)->GetItemCount() == 1; }, 20000));
    wxString shared;
    KData(&Db(), ListOf(cloudView)->GetRecordId(0)).GetTitle(shared);
    EXPECT_EQ(shared, "Harvest Pale");
    EXPECT_TRUE(ZyPumpUntil([&] { return QuotaStatus(cloudView) == "1 of 250 used"; })) << QuotaStatus(cloudView);
    // Exactly one request, so an upload sent twice fails here even if the list looks right.
    EXPECT_EQ(server_.RequestCount("/AddRecipe.php"), 1);
}
