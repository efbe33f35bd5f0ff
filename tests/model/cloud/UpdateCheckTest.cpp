// The update check over the client: the version file fetched from the
// update server's stand-in and its reply handled as the router hands it on.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VDebugLog.h"
#include "Zymora2/cloud/ZYUpdateCheck.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/document/commands/ZYCommandRouter.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "model/cloud/CloudFixture.h"
#include "support/RecordingErrorSink.h"

namespace {

// The router's row of the version file's reply, with a launcher that records.
class VersionReplyRouter : public ZYCommandRouter {
public:
    // The command arrives by reference but is owned here: the unique_ptr deletes it on return, so
    // a caller must pass one made with new and not touch it afterwards. The count in replies rises
    // last, after OnVersionFileReply has returned, so a wait on it ends only once the prompt is
    // answered and an accepted page is in opened.
    bool ProcessCommand(ZYDocument&, KCommand& command) override {
        std::unique_ptr<KCommand> owned(&command);
        EXPECT_EQ(command.m_id, CMD_UPDATE_VERSION_REPLY);
        // The path is copied while the command still exists, so a test can check later that the
        // reply's file is gone.
        replyFiles.push_back(command.m_file_text);
        // The launcher only records the address and reports success, so no browser starts during a
        // test.
        OnVersionFileReply(command, [this](const wxString& url) {
            opened.push_back(url);
            return true;
        });
        ++replies;
        return true;
    }
    bool OnUpdateCommand(ZYDocument&, KCommand&, wxUpdateUIEvent&) override { return false; }

    int replies = 0;
    std::vector<wxString> replyFiles;
    std::vector<wxString> opened;
};

class UpdateCheck : public CloudFixture {
protected:
    UpdateCheck() {
        auto router = std::make_unique<VersionReplyRouter>();
        // The plain pointer must be taken before the move empties router; it stays good for as
        // long as document_ keeps this router.
        router_ = router.get();
        document_.SetRouter(std::move(router));
    }
    std::string Page() const { return server_.BaseUrl() + "/get"; }
    // One check of the server's version file; true when its reply was handled.
    bool Check(bool interactive) {
        // The count is taken before the request goes out, so that only a reply handled after this
        // point ends the wait.
        const int before = router_->replies;
        if (!CheckForUpdates(*cloud_, document_, interactive))
            return false;
        // Settle runs only once the reply was seen; a poll that gives up makes the check false at
        // once.
        return PollUntil([&] { return router_->replies > before; }) && Settle();
    }

    // server_ belongs to the base class and so is built before this member reads its address.
    ScopedEnv updateUrl_{kUpdateUrlEnv, wxString(server_.BaseUrl())};
    VersionReplyRouter* router_ = nullptr;
};

}  // namespace

TEST(UpdateVersionFile, TheProgramsKeyAndTheKeysOfAFile) {
    // The cases in this file are written around this key, with 2_02_013 as the next one, so their
    // strings have to move along when the program's version does.
    EXPECT_EQ(ZYProgramVersionKey(), "2_02_012");
    const struct {
        std::string file;
        bool newer;
        const char* key;
    } cases[] = {
        {"2_02_013\nhttps://a/b\n", true, "2_02_013"},
        {"2_02_012x\nhttps://a/b\n", false, "2_02_012"},           // one non-digit dropped
        {"2_02_0129\nhttps://a/b\n", true, "2_02_0129"},           // a digit stays
        {"2_02_012\xE2\x82\xAC\nhttps://a/b", false, "2_02_012"},  // so does a character above 255
        {"2_02_013\n\nhttps://a/b\n", false, "2_02_013"},          // line 2 is empty
        {"\nhttps://a/b\n", false, ""},
    };
    for (const auto& c : cases) {
        const ZYVersionFile file = ZYReadVersionFile(c.file, "2_02_012");
        EXPECT_EQ(file.newer, c.newer) << c.file;
        EXPECT_EQ(file.key, c.key) << c.file;
    }
}

TEST_F(UpdateCheck, EachReplyIsOfferedOrToldAsTheFlagSays) {
    const std::string page = Page();
    // 2_2_0 has to count as newer than 2_02_012, which fits a comparison as text: '2' is greater
    // than '0' at the third character, though as numbers 2.2.0 would come before 2.2.12. The
    // question shows the key with dots and without leading zeros, so 2_02_013 reads 2.2.13.
    const struct {
        StandInReply reply;
        int text;  // what the user is told or asked; 0 nothing
        bool silentToo;
        const char* version;  // the version a question names
    } cases[] = {
        {StandInReply::Exact("2_02_013\n" + page + "\n"), 8334, true, "2.2.13"},
        {StandInReply::Exact("2_2_0\n" + page + "\n"), 8334, true, "2.2.0"},
        {StandInReply::Exact("2_02_013\r\n" + page + "\r\n"), 8334, true, "2.2.13"},
        {StandInReply::Exact("2_02_013\r\n" + page), 8334, true, "2.2.13"},
        {StandInReply::Exact("2_02_012\n" + page + "\n"), 8335, false, ""},
        {StandInReply::Exact("2_02_013\n"), 8335, false, ""},
        {StandInReply::Exact(""), 8335, false, ""},
        {StandInReply::Exact("2_02_013\nhttp://127.0.0.1/get\n"), 8335, false, ""},
        {StandInReply::CloseAtOnce(), 8683, false, ""},
        {StandInReply::Status(500, "2_02_013\n" + page + "\n"), 8683, false, ""},
    };
    int index = 0;
    // A case that asks runs four times, for both modes and both answers, and the others twice.
    // Four asking cases and six others make 4 * 4 + 6 * 2 = 28 checks.
    for (const auto& c : cases) {
        server_.Script(kVersionFilePath, c.reply);
        for (bool interactive : {true, false}) {
            for (int answer : {wxYES, wxNO}) {
                const bool asks = c.text == 8334;
                // With nothing to ask, the answer changes nothing, so a second pass would only
                // repeat the first.
                if (!asks && answer == wxNO)
                    continue;
                const bool shown = interactive || c.silentToo;
                SCOPED_TRACE(testing::Message() << "case " << index << (interactive ? " interactive" : " silent")
                                                << (answer == wxYES ? " yes" : " no"));
                NewClient();
                // A silent check stays quiet about a version already offered. Without this reset
                // the second silent pass over a case would find the key stored by an earlier pass
                // and show nothing.
                SetText(kOptionUpdateOffered, wxString());
                router_->opened.clear();
                ScriptPrompts prompts;
                if (shown)
                    prompts.Message(asks ? answer : wxOK);
                ASSERT_TRUE(Check(interactive));
                ASSERT_EQ(prompts.Messages().size(), shown ? 1u : 0u);
                if (shown) {
                    // The question names the version and only the host of the page's address,
                    // without its /get path.
                    EXPECT_EQ(prompts.Messages()[0].text,
                              asks ? wxString::Format(GetResText(c.text), c.version, "127.0.0.1") : GetResText(c.text));
                    EXPECT_EQ(prompts.Messages()[0].caption, asks ? "Zymora 2" : "Zymora");
                    // The mask keeps the yes, no and OK bits, so other flags among the buttons,
                    // such as an icon, do not matter here.
                    EXPECT_EQ(prompts.Messages()[0].buttons & (wxYES_NO | wxOK), asks ? wxYES_NO : wxOK);
                }
                // Only a yes hands the page to the launcher, and the address must be exact, so a
                // carriage return left over from the \r\n cases would fail here.
                if (asks && answer == wxYES)
                    EXPECT_EQ(router_->opened, std::vector<wxString>{wxString(page)});
                else
                    EXPECT_TRUE(router_->opened.empty());
            }
        }
        ++index;
    }
    // Only the version file was asked for, and no reply file is left.
    for (const StandInRequest& request : server_.Requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, kVersionFilePath);
    }
    for (const wxString& file : router_->replyFiles)
        EXPECT_FALSE(!file.empty() && wxFileName::FileExists(file)) << file;
    // Each check adds one entry, 28 in all; this floor keeps the loop above from passing on a
    // nearly empty list.
    EXPECT_GT(router_->replyFiles.size(), 10u);
}

// The checks share one stored option, so their order matters. The first silent check offers
// 2_02_013 and stores it, the second finds it stored and stays quiet, the user's own check asks
// regardless, and 2_02_014 is new again for the next silent check.
TEST_F(UpdateCheck, ASilentCheckOffersEachVersionOnceAndTheUsersCheckAlways) {
    SetText(kOptionUpdateOffered, wxString());
    const struct {
        const char* key;
        bool interactive;
        bool asks;
    } checks[] = {
        {"2_02_013", false, true}, {"2_02_013", false, false}, {"2_02_013", true, true},
        {"2_02_014", false, true}, {"2_02_014", false, false},
    };
    for (const auto& c : checks) {
        server_.Script(kVersionFilePath, StandInReply::Exact(std::string(c.key) + "\n" + Page() + "\n"));
        ScriptPrompts prompts;
        // Each offer is declined, which shows that a version counts as offered even after a no.
        if (c.asks)
            prompts.Message(wxNO);
        ASSERT_TRUE(Check(c.interactive));
        EXPECT_EQ(prompts.Messages().size(), c.asks ? 1u : 0u) << c.key << (c.interactive ? " asked for" : " silent");
    }
    EXPECT_EQ(VOptionText(kOptionUpdateOffered), "2_02_014");
}

TEST_F(UpdateCheck, WithoutAnUpdateServerNothingIsSentAndOnlyTheUsersCheckSaysSo) {
    std::vector<wxString> log;
    VSetDebugLogWriter([&log](const wxString& line) { log.push_back(line); });
    {
        ScopedEnv none(kUpdateUrlEnv, "http://127.0.0.1:1");  // not https: not configured
        // This silent check runs before a prompt is scripted; the one message counted below
        // belongs to the user's check after it.
        StartUpdateCheck(*cloud_, document_);
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        EXPECT_FALSE(CheckForUpdates(*cloud_, document_, true));
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, GetResText(9220));
    }
    EXPECT_EQ(cloud_->OutstandingRequests(), 0u);
    EXPECT_TRUE(log.empty());
    // With the server the debug log tells of the check.
    server_.Script(kVersionFilePath, StandInReply::Exact("2_02_012\n" + Page() + "\n"));
    StartUpdateCheck(*cloud_, document_);
    // The count runs from the start of the test, so 1 also shows that the two checks without a
    // server brought no reply.
    ASSERT_TRUE(PollUntil([this] { return router_->replies == 1; }) && Settle());
    // The writer holds a reference to the local log, so it is taken out before log goes away.
    VSetDebugLogWriter({});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "CheckForUpdates: Launching download of version check...");
    EXPECT_EQ(server_.RequestCount(kVersionFilePath), 1);
    EXPECT_EQ(server_.Requests().size(), 1u);
    // A reply handled before any login leaves the sharing status as it was.
    EXPECT_EQ(cloud_->GetStatusLine(), GetResText(8780));
}
