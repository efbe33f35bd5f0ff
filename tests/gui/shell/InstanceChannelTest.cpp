// The channel between a second start and the running program: the second
// start hears whether its files were taken, put off until the program's open
// dialog is answered, whether the program is ending (and so waits for its end
// rather than saying it is already running), or nothing.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <future>
#include <optional>

#include <wx/app.h>
#include <wx/filefn.h>

#include "Zymora2/shell/ZYInstanceChannel.h"
#include "support/gui/EventPump.h"

namespace {

constexpr int kPatienceMilliseconds = 60000;

// A private folder short enough for a socket's path.
wxString SocketFolder() {
    char name[] = "/tmp/zy-channel-XXXXXX";
    return mkdtemp(name) ? wxString(name) : wxString();
}

// Hands the files over from another thread while this one runs the events
// that the server answers through, as the running program's loop does.
ZYHandOver HandOver(const wxString& socketPath, const wxArrayString& files) {
    std::future<ZYHandOver> heard = std::async(
        std::launch::async, [&] { return ZYHandFilesToRunningInstance(socketPath, files, kPatienceMilliseconds); });
    ZyPumpUntil([&] { return heard.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                kPatienceMilliseconds);
    return heard.get();
}

}  // namespace

TEST(InstanceChannel, ASecondStartHearsWhetherItsFilesWereTakenPutOffOrTheProgramIsEnding) {
    const wxString folder = SocketFolder();
    ASSERT_FALSE(folder.empty());
    const wxString path = folder + "/instance";
    wxArrayString files;
    files.Add("/home/brewer/Amber Ale.xml");
    struct Case {
        const char* running;
        ZYHandOver answer;
        bool answeredLater;  // from a later turn of the loop, as an opened file is answered
    };
    for (const Case& each : {Case{"open", ZYHandOver::Taken, true}, Case{"closing", ZYHandOver::Ending, false},
                             Case{"waiting for an answer", ZYHandOver::Later, false}}) {
        SCOPED_TRACE(each.running);
        std::optional<wxArrayString> handed;
        ZYInstanceServer server([&](const wxArrayString& names, const ZYInstanceServer::Reply& reply) {
            handed = names;
            if (each.answeredLater)
                wxTheApp->CallAfter([reply, answer = each.answer] { reply(answer); });
            else
                reply(each.answer);
        });
        ASSERT_TRUE(server.Listen(path));
        EXPECT_EQ(HandOver(path, files), each.answer);
        ASSERT_TRUE(handed.has_value()) << "the running program heard no request";
        EXPECT_EQ(*handed, files);
    }
    // The server is gone with its socket: nobody answers.
    EXPECT_EQ(HandOver(path, files), ZYHandOver::NoAnswer);
    wxRmdir(folder);
}

// The socket is named after the options folder that the single-instance lock
// lies in: one folder always meets its own program, another folder (another
// HOME of the same user) never reaches it, and a folder of any length names a
// path a socket takes.
TEST(InstanceChannel, EachOptionsFolderHasItsOwnSocketInThePrivateRuntimeFolder) {
    const wxString runtime = SocketFolder();
    ASSERT_FALSE(runtime.empty());
    const wxString formerRuntime = wxGetenv("XDG_RUNTIME_DIR");
    wxSetEnv("XDG_RUNTIME_DIR", runtime);
    const wxString home = "/home/brewer/.config/Zymora2";
    const wxString otherHome = "/home/brewer/sandbox/.config/Zymora2";
    const wxString mine = ZYInstanceSocketPath(home);
    EXPECT_TRUE(mine.StartsWith(runtime + "/zymora2/")) << mine;
    EXPECT_EQ(ZYInstanceSocketPath(home), mine);
    EXPECT_NE(ZYInstanceSocketPath(otherHome), mine);
    EXPECT_FALSE(ZYInstanceSocketPath(wxString('x', 4000)).empty());

    wxArrayString files;
    files.Add("/home/brewer/Amber Ale.xml");
    bool reached = false;
    ZYInstanceServer server([&](const wxArrayString&, const ZYInstanceServer::Reply& reply) {
        reached = true;
        reply(ZYHandOver::Taken);
    });
    ASSERT_TRUE(server.Listen(mine));
    EXPECT_EQ(HandOver(ZYInstanceSocketPath(otherHome), files), ZYHandOver::NoAnswer);
    EXPECT_FALSE(reached) << "a start of another options folder reached this program";
    EXPECT_EQ(HandOver(ZYInstanceSocketPath(home), files), ZYHandOver::Taken);

    // A runtime folder too deep for a socket's path: the private temporary one.
    const wxString deep = runtime + "/" + wxString('d', 120);
    ASSERT_TRUE(wxMkdir(deep, 0700));
    wxSetEnv("XDG_RUNTIME_DIR", deep);
    const wxString fallback = ZYInstanceSocketPath(home);
    EXPECT_TRUE(fallback.StartsWith("/tmp/zymora2-")) << fallback;
    wxRmdir(deep);

    if (formerRuntime.empty())
        wxUnsetEnv("XDG_RUNTIME_DIR");
    else
        wxSetEnv("XDG_RUNTIME_DIR", formerRuntime);
}
