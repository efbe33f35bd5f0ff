#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/ffile.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/net/VTransferRequest.h"
#include "Zymora2/document/commands/ZYCommandRouter.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "model/cloud/CloudFixture.h"
#include "support/GeneratedResources.h"
#include "support/ListFileHelpers.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"

namespace {

wxString Text(int id) { return GetResText(id); }

// Binary mode keeps CR and LF exactly as given, which the reply-line cases depend on. The file
// closes on return, so the bytes are on disk before a request opens it. A failed ASSERT leaves
// just this helper; the calling test goes on.
void WriteReply(const wxString& path, const std::string& bytes) {
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size());
}

// The commands the document's router was handed.
class RecordingRouter : public ZYCommandRouter {
public:
    // Takes ownership of the command although it arrives by reference, so it must have been
    // allocated with new. Keeping it lets a test read its failure flag after the request has
    // ended.
    bool ProcessCommand(ZYDocument&, KCommand& command) override {
        commands.emplace_back(&command);
        return true;
    }
    bool OnUpdateCommand(ZYDocument&, KCommand&, wxUpdateUIEvent&) override { return false; }
    std::vector<std::unique_ptr<KCommand>> commands;
};

}  // namespace

using CloudRequests = CloudFixture;

TEST_F(CloudRequests, CredentialsAndProxyGoWithEveryTransfer) {
    // Logging in first lets the posts below start their transfers at once instead of waiting for a
    // login.
    ASSERT_TRUE(cloud_->Login());
    ASSERT_TRUE(Settle());
    // Set after the login has settled, so that the login itself does not go through this proxy.
    SetText(OPT_PROXY, "http://127.0.0.1:9");
    SetText(OPT_PROXY_USER, "proxy user");
    SetText(OPT_PROXY_PASSWORD, "secret");
    // Without an agreed address equal to the proxy's, the password would be left out of the proxy
    // credentials checked below.
    SetText(kOptionPlainProxyAgreed, "http://127.0.0.1:9");
    auto* list = new CloudRequest(CLOUD_GET_RECIPES, CloudScriptPath(CLOUD_GET_RECIPES));
    cloud_->Post(list);
    ASSERT_EQ(cloud_->OutstandingRequests(), 1u) << "logged in: no second login";
    ASSERT_TRUE(list->transfer);
    // A request without a form of its own carries the account. Values are percent-encoded, the
    // space as %20 and the ampersand as %26, so an ampersand in the password cannot end its field.
    EXPECT_EQ(list->transfer->PostFields(), "uname=brewer%20one&password=p%26ss&");
    EXPECT_EQ(list->transfer->Url(), server_.BaseUrl() + "/GetRecipes.php");
    auto* search = new CloudRequest(CLOUD_SEARCH, CloudScriptPath(CLOUD_SEARCH));
    search->SetForm({"term", "pageno"}, {"pale ale", "0"});
    cloud_->Post(search);
    // Setting a form replaces the account fields: just the two pairs are sent, in the order given
    // and without a trailing ampersand.
    EXPECT_EQ(search->transfer->PostFields(), "term=pale%20ale&pageno=0");
    for (const CloudRequest* request : {list, search}) {
        EXPECT_EQ(request->transfer->Proxy(), "http://127.0.0.1:9");
        EXPECT_EQ(request->transfer->ProxyCredentials(), "proxy user:secret");
    }
}

TEST_F(CloudRequests, ThePasswordGoesToAPlainProxyOnlyOnceTheUserAgreedForItsAddress) {
    SetText(OPT_PROXY_USER, "proxy user");
    SetText(OPT_PROXY_PASSWORD, "secret");
    // An https proxy gets the password with no agreement. An http proxy gets it when the stored
    // address equals its own; agreement for another host leaves the user name alone.
    const struct {
        const char* proxy;
        const char* agreed;
        const char* credentials;
    } cases[] = {{"https://proxy.example:3128", "", "proxy user:secret"},
                 {"http://proxy.example:3128", "", "proxy user"},
                 {"http://proxy.example:3128", "http://other.example:3128", "proxy user"},
                 {"http://proxy.example:3128", "http://proxy.example:3128", "proxy user:secret"}};
    for (const auto& c : cases) {
        SetText(OPT_PROXY, c.proxy);
        SetText(kOptionPlainProxyAgreed, c.agreed);
        EXPECT_EQ(ZYReadProxySettings().credentials, c.credentials) << c.proxy << " agreed " << c.agreed;
    }
    // Asked once: No sends no password and stores nothing; Yes stores the address.
    SetText(OPT_PROXY, "http://proxy.example:3128");
    SetText(kOptionPlainProxyAgreed, wxString());
    // No has to come first: it stores nothing, so the second round asks again. After Yes the
    // question would not come back.
    for (const int answer : {wxNO, wxYES}) {
        ScriptPrompts prompts;
        prompts.Message(answer);
        EXPECT_EQ(ZYAgreeToPlainProxy(), answer == wxYES);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, wxString::Format(Text(9363), "http://proxy.example:3128"));
    }
    EXPECT_EQ(VOptionText(kOptionPlainProxyAgreed), "http://proxy.example:3128");
    EXPECT_EQ(ZYReadProxySettings().credentials, "proxy user:secret");
    // No answer is scripted here, because no message box is expected.
    ScriptPrompts none;
    EXPECT_TRUE(ZYAgreeToPlainProxy()) << "agreed once: not asked again";
}

TEST_F(CloudRequests, StatusLineAndReplyLines) {
    const wxString path = TestSandboxDir() + "reply.txt";
    // The status line is matched by its beginning and by case: "SuccessX" passes, while "success",
    // a leading space and an empty reply fail. The line end may be LF, CR LF or missing.
    const struct {
        std::string reply;
        bool success;
    } cases[] = {{"Success", true},     {"SuccessX\n", true}, {"success\n", false},
                 {" Success\n", false}, {"", false},          {"Success\r\n", true}};
    for (const auto& c : cases) {
        WriteReply(path, c.reply);
        CloudRequest request(CLOUD_GET_RECIPES, "/x");
        request.OpenReply(path);
        EXPECT_EQ(cloud_->CheckSuccess(request), c.success) << c.reply;
        EXPECT_EQ(request.result, c.success ? 0 : -1) << c.reply;
    }

    // Only the status line speaks for the account.
    const struct {
        std::string reply;
        bool loggedOut;
    } refusals[] = {{"Refused\r\nLogin Failed\n", false}, {"Login Failed\r\n", true}};
    for (const auto& c : refusals) {
        // Puts the client back online before each case, so that the offline state checked below
        // comes from this reply alone.
        cloud_->SetOffline(false, false);
        WriteReply(path, c.reply);
        CloudRequest refused(CLOUD_GET_RECIPES, "/x");
        refused.OpenReply(path);
        EXPECT_FALSE(cloud_->CheckSuccess(refused));
        EXPECT_EQ(cloud_->IsOffline(), c.loggedOut) << c.reply;
    }
    // Left over from the last case, the one whose status line refused the login.
    EXPECT_EQ(cloud_->GetStatusText(), Text(8736));
    WriteReply(path, "Refused\r\nLogin Failed\n");
    CloudRequest refused(CLOUD_GET_RECIPES, "/x");
    refused.OpenReply(path);
    EXPECT_FALSE(cloud_->CheckSuccess(refused));
    EXPECT_EQ(refused.errorText, wxString::Format(Text(9763), "Refused")) << "the first line, in the program's words";

    // Traced: CR LF ends "a", LF ends "b", and the lone CR inside the third line is dropped,
    // giving "xy". The CR after the last LF has nothing else with it and does not count as a line.
    WriteReply(path, "a\r\nb\nx\ry\n\r");
    CloudRequest lines(CLOUD_GET_RECIPE, "/x");
    lines.OpenReply(path);
    wxString line;
    for (const char* expected : {"a", "b", "xy"}) {
        ASSERT_TRUE(lines.ReadLine(line));
        EXPECT_EQ(line, expected);
    }
    EXPECT_FALSE(lines.ReadLine(line));
}

using CloudLogin = CloudFixture;

TEST_F(CloudLogin, ASuccessfulLoginGivesTheQuota) {
    // The line after the status is the quota, kept as text and shown as the total in the status
    // line.
    server_.Script("/Login.php", StandInReply::Exact("Success\n250\n"));
    ASSERT_TRUE(cloud_->Login());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(cloud_->IsLoggedIn());
    EXPECT_FALSE(cloud_->IsOffline());
    EXPECT_EQ(cloud_->GetQuotaText(), "250");
    EXPECT_EQ(cloud_->GetStatusLine(), "0 of 250 used");
    EXPECT_EQ(cloud_->GetStatusText(), "");
}

TEST_F(CloudLogin, OneLoginServesEveryRequestWaitingForIt) {
    // Slow, so that the requests are all posted while it is under way.
    server_.Script("/Login.php", StandInReply::Delayed(300, "Success\n250\n"));
    // Shared and local copy have the same stamp, so the refreshes have nothing to fetch or remove
    // here.
    Share(71, "S71", "Seventy One");
    cloud_->ScheduleCloudRefresh();
    cloud_->ScheduleCloudRefresh();
    // With the two refreshes this makes three requests waiting for one login. Both refreshes are
    // sent, not merged, hence two list requests and one SetPrivate below.
    cloud_->SetPrivate(&document_.m_db, {AddLocal(71, "S71")});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(cloud_->IsLoggedIn());
    EXPECT_EQ(server_.RequestCount("/Login.php"), 1);
    EXPECT_EQ(server_.RequestCount("/GetRecipes.php"), 2);
    EXPECT_EQ(server_.RequestCount("/SetPrivate.php"), 1);
    const std::vector<StandInRequest> requests = server_.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().path, "/Login.php") << "the waiting requests went after it";
}

// A refusal of the account clears the stored password. A server that answers something else or
// drops the connection says nothing about the password, so it stays.
TEST_F(CloudLogin, ARefusedLoginKeepsTheUserNameAndSaysWhetherTheAccountWasRefused) {
    const struct {
        StandInReply reply;
        wxString told;
        bool passwordKept;
    } cases[] = {
        {StandInReply::Exact("Login Failed\n"), Text(8740), false},
        {StandInReply::Exact("Down for maintenance\n"), wxString::Format(Text(9763), "Down for maintenance"), true},
        {StandInReply::CloseAtOnce(), Text(9760), true}};
    for (const auto& c : cases) {
        // A fresh client for each case, since the one before ended offline. The password is stored
        // again because the first case clears it.
        NewClient();
        SetText(OPT_CLOUD_PASSWORD, kPassword);
        server_.Script("/Login.php", c.reply);
        // The server's counts run on across the cases, so each case compares with its own starting
        // value.
        const int lists = server_.RequestCount("/GetRecipes.php");
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        cloud_->ScheduleCloudRefresh();
        ASSERT_TRUE(PollUntil([&prompts] { return !prompts.Messages().empty(); })) << c.told;
        ASSERT_TRUE(Settle());
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, c.told);
        EXPECT_TRUE(cloud_->IsOffline());
        EXPECT_FALSE(cloud_->IsLoggedIn());
        EXPECT_EQ(VOptionText(OPT_CLOUD_USER), kUser) << c.told;
        EXPECT_EQ(VOptionText(OPT_CLOUD_PASSWORD), c.passwordKept ? kPassword : "") << c.told;
        EXPECT_EQ(server_.RequestCount("/GetRecipes.php"), lists) << "what waited for the login was not sent";
        EXPECT_EQ(cloud_->OutstandingRequests(), 0u);
        EXPECT_FALSE(cloud_->Queue().IsBusy());
    }
}

// The refusal text turns up here as a recipe name and as a style name. Below the status line it is
// plain data and must not end the session.
TEST_F(CloudLogin, ARecipeNamedLoginFailedLogsNobodyOut) {
    Share(81, "S81", "Login Failed");
    SharingStandIn::Recipe notes;
    notes.id = 82;
    notes.stamp = "S82";
    notes.values = {{"name", "Notes"}, {"stylename", "Login Failed"}};
    notes.xml = SharingStandIn::RecipeXml("Login Failed");
    sharing_.Share(kUser, notes);
    CountingView cloudView(TABLE_CLOUD, VVIEW_TABLE);
    document_.AddWindow(&cloudView);
    cloud_->FetchForOpenedView();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(cloud_->IsLoggedIn());
    EXPECT_FALSE(cloud_->IsOffline());
    EXPECT_EQ(TableIds(), (std::vector<int>{81, 82}));
    EXPECT_EQ(RecipeNameOf(81), "Login Failed");
    EXPECT_EQ(captions_.back(), Caption(false));
}

TEST_F(CloudLogin, ACancelledLoginDialogSendsNothing) {
    SetText(OPT_CLOUD_PASSWORD, wxString());
    int asked = 0;
    // Stands in for the login dialog; returning false means the user cancelled.
    ZYCloud::SetLoginOpener([&asked] {
        ++asked;
        return false;
    });
    cloud_->ScheduleCloudRefresh();
    // Checked without polling: the dialog is asked for within the call itself, before anything is
    // posted.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(cloud_->OutstandingRequests(), 0u);
    EXPECT_TRUE(cloud_->IsOffline());
    EXPECT_TRUE(server_.Requests().empty());
    // The login command asks whatever is stored; cancelled, nothing more.
    SetText(OPT_CLOUD_PASSWORD, kPassword);
    cloud_->LoginCommand();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(server_.Requests().empty());
}

using CloudSync = CloudFixture;

// Each id is one case. 11 is missing locally and is fetched; 12 has the same stamp and loses its
// duplicate; 13 differs in stamp by case alone and is fetched again; 14 is gone from the service
// but open in a view, so it stays; 15 is gone and not open, so it is removed.
TEST_F(CloudSync, TheTableFollowsTheServiceAndKeepsWhatIsOpen) {
    SetOption(OPT_ARCHIVE_ON_CLOUD_UPDATE, 1);
    Share(11, "S11", "Shared 11");
    Share(12, "S12", "Shared 12");
    Share(13, "S13", "Shared 13");
    AddLocal(12, "S12", "Kept 12");
    AddLocal(12, "S12");
    AddLocal(13, "s13", "Old 13");
    const int open14 = AddLocal(14, "S14", "Open 14");
    AddLocal(15, "S15");
    CountingView recipeView(TABLE_RECIPE, VVIEW_RECORD, KData(&document_.m_db, open14).GetInt(CLOUD_LINKED_RECIPE));
    document_.AddWindow(&recipeView);
    const int archived = List(document_, TABLE_ARCHIVE).GetItemCount();
    // Cleared after the set-up, so that a dirty table at the save below is the refresh's doing.
    Table().SetDirty(false);

    cloud_->ScheduleCloudRefresh();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FetchedIds(), (std::vector<std::string>{"11", "13"}));
    EXPECT_EQ(TableIds(), (std::vector<int>{11, 12, 13, 14}));
    EXPECT_EQ(RecipeNameOf(11), "Shared 11");
    // Of the two records for 12 the first one survives, with its recipe untouched.
    EXPECT_EQ(RecipeNameOf(12), "Kept 12");
    EXPECT_EQ(RecipeNameOf(13), "Shared 13");
    EXPECT_EQ(RecordOf(13).GetText(CLOUD_STAMP), "S13");
    EXPECT_EQ(RecordOf(11).GetText(RECIPE_NAME), "Shared 11");
    EXPECT_DOUBLE_EQ(RecordOf(11).GetDouble(RECIPE_IBU), 41.5);
    EXPECT_EQ(RecordOf(11).GetInt(CLOUD_DOWNLOADED), 1);
    // Only the recipe a shared copy replaced was archived.
    EXPECT_EQ(List(document_, TABLE_ARCHIVE).GetItemCount(), archived + 1);
    EXPECT_EQ(cloud_->GetStatusLine(), "4 of 250 used");

    // Saved as it is now.
    ASSERT_TRUE(document_.Storage().SaveNow());
    // Reads the raw file. The "<" after the id makes the search match the whole number, so 11
    // would not be found in 110.
    const std::string saved = listfiles::ReadBytes(Data() + "Cloud.zymx");
    for (const char* id : {"11", "12", "13", "14"})
        EXPECT_NE(saved.find(std::string("<F_CL_CLOUD_ID>") + id + "<"), std::string::npos) << id;
    EXPECT_EQ(saved.find("<F_CL_CLOUD_ID>15<"), std::string::npos);
}

TEST_F(CloudSync, ARefetchThatFailsLeavesTheRecordAsItWas) {
    Share(13, "S13", "Shared 13");
    AddLocal(13, "s13", "Old 13");
    ASSERT_TRUE(cloud_->Login());
    ASSERT_TRUE(Settle());
    // The body says Success, but the HTTP status counts first: the reply is a failure and is tried
    // three times.
    server_.Script("/GetRecipe.php", StandInReply::Status(500, "Success\n"));
    {
        // The inner scope ends these prompts before the second set is made, so each failure is
        // counted on its own.
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        cloud_->ScheduleCloudRefresh();
        ASSERT_TRUE(PollUntil([&] { return cloud_->IsOffline() && !prompts.Messages().empty(); }));
        EXPECT_EQ(server_.RequestCount("/GetRecipe.php"), 3);
        EXPECT_EQ(prompts.Messages()[0].text, Text(9762));
    }
    EXPECT_EQ(TableIds(), (std::vector<int>{13}));
    EXPECT_EQ(RecipeNameOf(13), "Old 13");
    EXPECT_EQ(RecordOf(13).GetText(CLOUD_STAMP), "s13");

    // A reply cut short in the record changes nothing either, and says so.
    server_.Script("/GetRecipe.php", StandInReply::Exact("Success\n13\nHalf\n"));
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    // The client went offline above and no Login call comes before this, so the refresh has to get
    // back online by itself.
    cloud_->ScheduleCloudRefresh();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, Text(9231));
    // The record's own name and its linked recipe's name are separate values; neither may take
    // anything from the half reply.
    EXPECT_EQ(RecordOf(13).GetText(RECIPE_NAME), "Local 13");
    EXPECT_EQ(RecipeNameOf(13), "Old 13");
}

TEST_F(CloudSync, AListCutShortRemovesNothingAndAnEmptyListEmptiesTheTable) {
    // The list has 2501 entries and the client does not take them all: 2501 is never fetched. An
    // incomplete list cannot prove that a recipe is gone, so 9999 stays too, and the table holds
    // 2500 + 1 = 2501 records.
    std::string reply = "Success\n250\n";
    for (int id = 1; id <= 2501; ++id)
        reply += std::to_string(id) + "\nS\n";
    for (int id = 1; id <= 2500; ++id)
        AddLocal(id, "S");
    AddLocal(9999, "S");
    server_.Script("/GetRecipes.php", StandInReply::Exact(reply));
    cloud_->ScheduleCloudRefresh();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Table().GetItemCount(), 2501);
    EXPECT_EQ(server_.RequestCount("/GetRecipe.php"), 0);

    // Status and quota with no entries form a complete list, so here the absence of every id does
    // count, once the user agrees.
    server_.Script("/GetRecipes.php", StandInReply::Exact("Success\n250\n"));
    ScriptPrompts prompts;
    prompts.Message(wxYES);  // so many go only when the user says so
    cloud_->ScheduleCloudRefresh();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Table().GetItemCount(), 0);
}

TEST_F(CloudSync, FetchedRecipesJoinTheTableInOneBatch) {
    for (int id = 21; id <= 25; ++id)
        Share(id, "S", "Batch " + std::to_string(id));
    ASSERT_TRUE(cloud_->Login());
    ASSERT_TRUE(Settle());
    CountingView cloudView(TABLE_CLOUD, VVIEW_TABLE);
    document_.AddWindow(&cloudView);
    cloud_->ScheduleCloudRefresh();
    // Until the list's reply was handled and the five fetches are under way.
    ASSERT_TRUE(PollUntil([this] { return cloud_->OutstandingRequests() == 5; }));
    // Waits for the transfers without handling their replies, so that all five are ready before
    // the counting starts.
    ASSERT_TRUE(WaitForTransfers());
    std::set<int> counts;
    ASSERT_TRUE(PollUntil([&] {
        // Samples the table between polls. Recipes added one by one would leave counts from 1 to 4
        // in the set.
        counts.insert(Table().GetItemCount());
        return cloud_->OutstandingRequests() == 0 && Table().GetItemCount() == 5;
    }));
    EXPECT_EQ(counts, (std::set<int>{0, 5}));
}

using CloudRetries = CloudFixture;

TEST_F(CloudRetries, AFailingListGoesOfflineAfterThreeAttemptsAndAnonymousRepliesAreStillHandled) {
    CountingView cloudView(TABLE_CLOUD, VVIEW_TABLE);
    document_.AddWindow(&cloudView);
    ASSERT_TRUE(cloud_->Login());
    ASSERT_TRUE(Settle());
    // Opening and logging in may already have fetched the list, so the three attempts are counted
    // from here.
    const int before = server_.RequestCount("/GetRecipes.php");
    server_.Script("/GetRecipes.php", StandInReply::CloseAtOnce());
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        cloud_->ScheduleCloudRefresh();
        ASSERT_TRUE(PollUntil([&] { return cloud_->IsOffline() && !prompts.Messages().empty(); }));
        EXPECT_EQ(prompts.Messages()[0].text, Text(9760));
    }
    EXPECT_EQ(server_.RequestCount("/GetRecipes.php"), before + 3);
    // Connected while logging in, offline at the end.
    ASSERT_GE(captions_.size(), 2u);
    EXPECT_EQ(captions_.front(), Caption(false));
    EXPECT_EQ(captions_.back(), Caption(true));
    EXPECT_EQ(cloud_->GetStatusText(), Text(8736));
    EXPECT_EQ(cloud_->OutstandingRequests(), 0u) << "the failed request ended, heard once";

    // The document owns the router; the raw pointer is kept to read the recorded commands and is
    // valid while that router stays installed.
    RecordingRouter* router = new RecordingRouter;
    document_.SetRouter(std::unique_ptr<ZYCommandRouter>(router));
    server_.Script("/check", StandInReply::CloseAtOnce());
    // A generic request has its own base URL and needs no login, so it is sent although the client
    // is offline by now.
    auto* generic = new CloudRequest(CLOUD_GENERIC, "/check");
    generic->baseUrl = server_.BaseUrl();
    generic->ownerCommand = new KCommand;
    generic->ownerCommand->m_id = 1;
    generic->ownerCommand->m_document = &document_;
    cloud_->Post(generic);
    ASSERT_TRUE(PollUntil([router] { return !router->commands.empty(); }));
    EXPECT_TRUE(cloud_->IsOffline());
    // After the last of three attempts the owner command still reaches the router, marked as
    // failed, so its sender hears of the outcome.
    EXPECT_NE(router->commands[0]->m_failed, 0);
    EXPECT_EQ(server_.RequestCount("/check"), 3);
}

using CloudSchedule = CloudFixture;

TEST_F(CloudSchedule, TheIntervalFollowsTheOptionAndAClosedViewFetchesNothing) {
    PinnedClock clock(1000000);
    // The step is the option in seconds with a floor of one minute, so 0 gives 60. The last case
    // leaves 5 minutes set, and the 300 seconds used below come from it.
    const struct {
        int minutes;
        int64_t step;
    } cases[] = {{0, 60}, {1, 60}, {2, 120}, {5, 300}};
    for (const auto& c : cases) {
        SetOption(OPT_CLOUD_POLL_MINUTES, c.minutes);
        EXPECT_EQ(ZYCloud::SyncStep(), c.step) << c.minutes;
    }
    // Online without a login, so the schedule runs while no request has been sent.
    cloud_->SetOffline(false, false);
    clock.Advance(1);
    // A due step moves the next fetch on and leaves nothing to do at once.
    EXPECT_FALSE(cloud_->Poll());
    EXPECT_EQ(cloud_->GetNextSync(), 1000001 + 300);
    EXPECT_FALSE(cloud_->Poll());  // not due again yet
    // 1000001 + 301 = 1000302, one second past the due time of 1000301. The next fetch is counted
    // from the current time, not from the one that was due.
    clock.Advance(301);
    EXPECT_FALSE(cloud_->Poll());
    EXPECT_EQ(cloud_->GetNextSync(), 1000302 + 300);
    // Steps fell due twice, but with no cloud view open they moved the schedule and posted
    // nothing.
    EXPECT_EQ(cloud_->OutstandingRequests(), 0u);
    EXPECT_TRUE(server_.Requests().empty());

    // The view's own fetch puts the next one an interval and a half away.
    server_.Script("/GetRecipes.php", StandInReply::Exact("Success\n250\n"));
    cloud_->FetchForOpenedView();
    // One and a half times 300 is 450 seconds, so the next fetch is at 1000752.
    EXPECT_EQ(cloud_->GetNextSync(), 1000302 + 450);
    ASSERT_TRUE(Settle());
}

// More idle time is asked for only while a finished transfer waits: one
// still running wakes the idle loop when it ends, and asking with nothing to
// do keeps a processor busy for as long as the program is idle.
TEST_F(CloudSchedule, AnIdleStepAsksForMoreOnlyWhileAFinishedTransferWaits) {
    auto* router = new RecordingRouter;
    document_.SetRouter(std::unique_ptr<ZYCommandRouter>(router));
    // Makes a new command for each call, since the recording router keeps the ones it is handed.
    const auto postCheck = [this] {
        auto* command = new KCommand;
        command->m_id = 1;
        command->m_document = &document_;
        cloud_->PostGeneric(server_.BaseUrl(), "/check", command);
    };
    server_.Script("/check", StandInReply::Exact("fine\n"));
    postCheck();
    postCheck();
    ASSERT_TRUE(WaitForTransfers());
    // One poll handles one finished transfer. With two waiting, the first call reports more to do
    // and the second does not.
    EXPECT_TRUE(cloud_->Poll()) << "the second reply waits";
    EXPECT_FALSE(cloud_->Poll()) << "the last reply was handled";
    EXPECT_EQ(router->commands.size(), 2u);
    EXPECT_FALSE(cloud_->Poll());

    // A failed transfer sent again waits for its pause on the queue's worker.
    server_.Script("/check", StandInReply::CloseAtOnce());
    postCheck();
    ASSERT_TRUE(WaitForTransfers());
    // This poll takes up the failure and sends the request again. Nothing finished is waiting, so
    // it returns false, and the router hears nothing until the attempts are used up.
    EXPECT_FALSE(cloud_->Poll());
    EXPECT_EQ(router->commands.size(), 2u);
    ASSERT_TRUE(PollUntil([router] { return router->commands.size() == 3; }));
    EXPECT_NE(router->commands[2]->m_failed, 0);
}

using CloudSecrets = CloudFixture;

TEST_F(CloudSecrets, ThePasswordIsInNoFileLogOrRecord) {
    std::vector<wxString> log;
    // The writer holds a reference to the local log, so it must be replaced before the test
    // returns.
    VSetDebugLogWriter([&log](const wxString& line) { log.push_back(line); });
    Share(31, "S31", "Secret Ale");
    cloud_->ScheduleCloudRefresh();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(TableIds(), (std::vector<int>{31}));
    // Documents and options are written out first, so that the search below covers what the
    // program stores on disk.
    ASSERT_TRUE(document_.Storage().SaveAll());
    VLib::SaveOptions();
    VSetDebugLogWriter({});
    // An empty log would let the loop below pass without checking anything; the file list is
    // guarded in the same way.
    EXPECT_FALSE(log.empty());
    for (const wxString& line : log)
        EXPECT_FALSE(line.Contains("p&ss") || line.Contains("p%26ss")) << line;
    for (const StandInRequest& request : server_.Requests())
        EXPECT_EQ(request.body.find("p%26ss"), std::string::npos) << request.body;
    wxArrayString files;
    wxDir::GetAllFiles(TestSandboxDir(), &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    ASSERT_FALSE(files.empty());
    for (const wxString& file : files) {
        const std::string bytes = listfiles::ReadBytes(file);
        // Three spellings are searched for: as typed, percent-encoded as in a form, and with the
        // ampersand escaped as in XML.
        EXPECT_EQ(bytes.find("p&ss"), std::string::npos) << file;
        EXPECT_EQ(bytes.find("p%26ss"), std::string::npos) << file;
        EXPECT_EQ(bytes.find("p&amp;ss"), std::string::npos) << file;
    }
}
