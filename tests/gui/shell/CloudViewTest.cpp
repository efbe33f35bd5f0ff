/*
 * Runs the cloud view of a real main window against a local sharing server, through an outage and
 * a return. SharingService bundles the server with its three recipes, so destroying the bundle is
 * the outage and building another on the same port is the recovery. CloudRows takes the place of
 * the full router and hands refresh and login commands to the functions that run them. The
 * environment variables and options are set before the document and the frame are made, and the
 * waits pump events so that the client can make progress.
 */
#include <gtest/gtest.h>

#include <memory>

#include <wx/weakref.h>

#include "SharingStandIn.h"
#include "StandInServer.h"
#include "VLib/VLib.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/commands/ZYCommandRouter.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/ZYCloudCommands.h"
#include "Zymora2/shell/ZYFrame.h"
#include "support/RecordingErrorSink.h"
#include "support/ScopedEnv.h"
#include "support/gui/EventPump.h"
#include "support/gui/Screenshot.h"

namespace {

// The Cloud view's title buttons: its status, busy animation and commands.
constexpr int kCloudTitleGroup = 8753;

std::string Certificate(const std::string& name) { return std::string(ZY_STANDIN_CERTIFICATES) + "/" + name; }

// The router's rows of the sharing service, as the command router holds them.
class CloudRows : public ZYCommandRouter {
public:
    // Ownership follows the answer: a command that was taken is deleted here and true tells the
    // sender not to touch it again, while on false it stays with the sender. Commands must
    // therefore come from the heap when they pass through this router.
    bool ProcessCommand(ZYDocument&, KCommand& command) override {
        bool taken = false;
        if (command.m_id == CMD_LIST_CLOUD_REFRESH || command.m_id == CMD_CLOUD_REFRESH)
            taken = RunCloudRefreshCommand(command);
        else if (command.m_id == CMD_CLOUD_LOGIN)
            taken = RunCloudLoginCommand(command);
        if (taken)
            delete &command;
        return taken;
    }
    bool OnUpdateCommand(ZYDocument&, KCommand&, wxUpdateUIEvent&) override { return false; }
};

// The sharing service with the brewer's three shared recipes.
struct SharingService {
    // The first service leaves the port at 0 and the test reads back the one in use; the second is
    // given that same port, because the client's address does not change.
    explicit SharingService(int port = 0)
        : server(Certificate("server.pem"), Certificate("server.key"), port), sharing(server) {
        sharing.AddAccount("brewer", "hops&malt");
        for (const char* name : {"Harvest Pale Ale", "Winter Porter", "Quick Wheat"}) {
            SharingStandIn::Recipe recipe;
            recipe.values = {{"name", name}, {"type", "2"}};
            recipe.xml = SharingStandIn::RecipeXml(name);
            sharing.Share("brewer", recipe);
        }
    }
    // The server stands before sharing because members are built in declaration order and sharing
    // is constructed on it.
    StandInServer server;
    SharingStandIn sharing;
};

// The Cloud view in a tab of its own, as the view opener makes it.
VView* OpenCloudView(ZYFrame& frame, ZYDocument& document) {
    // The page goes into the notebook before the view joins its list, and the document learns of
    // the view before the fetch is asked for, so the fetch finds an open view to fill.
    KDb& db = document.m_db;
    auto* list = new VViewList(frame.GetNotebook(), wxID_ANY, CMD_BACK, CMD_FORWARD);
    auto* view = new VView(list, VDocument::NewWindowId());
    view->Hide();
    view->CreateTableView(&db, TABLE_CLOUD, db.GetTableList(TABLE_CLOUD), db.GetColumns(TABLE_CLOUD), OPT_PREVIEW_PANE,
                          frame.GetRibbonGroup(kCloudTitleGroup), OPT_PREVIEW_SASH_HORIZONTAL,
                          OPT_PREVIEW_SASH_VERTICAL, 1);
    document.AddWindow(view);
    frame.GetNotebook()->AddPage(list, view->GetShortName(), view->GetIcon(), true);
    list->AddView(view);
    FetchForOpenedCloudView();
    return view;
}

wxString QuotaStatus(VPanelDb* panel) {
    auto* status = dynamic_cast<VStaticText*>(panel->FindTitleButton(8758));
    return status ? status->GetLabel() : wxString("<none>");
}

}  // namespace

TEST(CloudView, ListsTheSharedRecipesAndKeepsThemListedWhileTheServiceIsAway) {
    // Held by pointer so that the service can be taken down and set up again in the middle of the
    // test.
    auto service = std::make_unique<SharingService>();
    ASSERT_TRUE(service->server.IsRunning());
    // Read now, since the server is gone by the time the port is needed again.
    const int port = service->server.Port();
    ScopedEnv url(kCloudUrlEnv, wxString(service->server.BaseUrl()));
    ScopedEnv ca(kCaFileEnv, wxString(Certificate("ca.pem")));
    VLib::Init("Zymora2");
    VSetOptionInt(OPT_SHOW_START_PAGE, 0);  // no getting-started page beside the window
    VLib::GetOpts().SetText(OPT_CLOUD_USER, "brewer");
    VLib::GetOpts().SetText(OPT_CLOUD_PASSWORD, "hops&malt");
    ZYDocument document;
    ASSERT_FALSE(g_startup_failed);
    document.SetRouter(std::make_unique<CloudRows>());
    wxWeakRef<ZYFrame> frame(new ZYFrame(document));
    frame->SetSize(1100, 700);
    frame->Show();
    ZyRunPendingEvents();
    ZYCloud* cloud = frame->GetCloud();
    ASSERT_NE(cloud, nullptr);

    VView* view = OpenCloudView(*frame, document);
    VPanelDb* panel = view->GetTablePanel();
    ASSERT_TRUE(ZyPumpUntil([&] { return panel->GetList()->GetItemCount() == 3; }, 20000));
    ASSERT_TRUE(ZyPumpUntil([&] { return QuotaStatus(panel) == "3 of 250 used"; }))
        << QuotaStatus(panel) << " / " << cloud->GetStatusLine();
    EXPECT_TRUE(panel->GetList()->IsShown());
    EXPECT_FALSE(panel->GetBanner()->IsShown());
    ZySaveScreenshot(frame.get(), "list");

    // The service goes away: after the retries the brewer's shared recipes
    // stay listed, and the caption says the view is offline.
    service.reset();
    // This command lives on the stack, so it goes straight to RunCloudRefreshCommand and not
    // through CloudRows, which would delete it. That also lets it be used a second time.
    KCommand refresh;
    refresh.m_id = CMD_CLOUD_REFRESH;
    // One message in the brewer's words says so, once the idle step is over.
    ScriptPrompts prompts;
    // The answer has to be queued before the refresh, as the message comes up later, while events
    // are being pumped.
    prompts.Message(wxOK);
    RunCloudRefreshCommand(refresh);
    // The offline state and the message may come at different moments, so both are waited for. The
    // limit is three times the usual 20000 to leave room for the retries.
    ASSERT_TRUE(ZyPumpUntil([&] { return cloud->IsOffline() && !prompts.Messages().empty(); }, 60000));
    EXPECT_EQ(prompts.Messages()[0].text, GetResText(9760));
    ZyRunPendingEvents();
    EXPECT_FALSE(panel->GetBanner()->IsShown());
    EXPECT_TRUE(panel->GetList()->IsShown());
    EXPECT_EQ(panel->GetList()->GetItemCount(), 3);
    EXPECT_TRUE(ZyPumpUntil([&] { return frame->GetLoginLabel() == GetResText(8736); }));
    EXPECT_TRUE(frame->GetLoginWindow()->IsShown());
    ZySaveScreenshot(frame.get(), "offline");

    // Back again where it was: a refresh reaches the service again.
    service = std::make_unique<SharingService>(port);
    // Without the old port the client, still pointed at the first address, would not reach the new
    // service.
    ASSERT_TRUE(service->server.IsRunning());
    RunCloudRefreshCommand(refresh);
    ASSERT_TRUE(ZyPumpUntil([&] { return !cloud->IsOffline() && panel->GetList()->IsShown(); }, 20000));
    // The new server counts from zero, so a count above 0 proves a fetch after the return and
    // cannot come from the first service.
    EXPECT_TRUE(
        ZyPumpUntil([&] { return service->server.RequestCount("/GetRecipes.php") > 0 && cloud->IsLoggedIn(); }, 20000));
    EXPECT_TRUE(ZyPumpUntil([&] { return panel->GetList()->GetItemCount() == 3; }, 20000));
    EXPECT_FALSE(panel->GetBanner()->IsShown());

    EXPECT_TRUE(frame->Close());
    // The weak reference turns null once the frame is really deleted, which has to happen before
    // the document goes out of scope.
    EXPECT_TRUE(ZyPumpUntil([&] { return !frame; }));
}
