#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include "UpdateStandIn.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/addons/ZYAddOns.h"
#include "Zymora2/document/addons/ZYFetch.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/GeneratedResources.h"
#include "support/ScopedEnv.h"
#include "support/TestOptions.h"
#include "support/TestSandbox.h"
#include "support/net/StandInFixture.h"

namespace {

// Three parallel lists: the same index in each belongs to one entry, so an entry left out must be
// missing from all three.
struct AddOnList {
    wxArrayString names;
    wxArrayString files;
    std::vector<int> ids;
};

AddOnList Parse(const std::string& text) {
    AddOnList list;
    ParseAddOnList(wxString::FromUTF8(text), list.names, list.files, list.ids);
    return list;
}

// Gives a marker text instead of an empty one when the file can't be read, so a missing file
// doesn't pass for an empty one in a comparison.
std::string FileText(const wxString& path) {
    wxFFile file(path, "rb");
    wxString text;
    return file.IsOpened() && file.ReadAll(&text, wxConvUTF8) ? text.utf8_string() : "<unreadable>";
}

// An ASSERT needs a void function and returns from this function only. The calling test is marked
// as failed but goes on.
void WriteFile(const wxString& path, const std::string& text) {
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened() && file.Write(text.data(), text.size()) == text.size()) << path;
}

// What the toolkit's log was told while it lives.
class RecordingLog : public wxLog {
public:
    // Setting a target returns the one before it, which the destructor puts back. Without that the
    // toolkit would go on logging to a destroyed object.
    RecordingLog() : previous_(wxLog::SetActiveTarget(this)) {}
    ~RecordingLog() override { wxLog::SetActiveTarget(previous_); }
    const wxString& Lines() const { return lines_; }

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { lines_ << text << "\n"; }

private:
    wxLog* previous_;
    wxString lines_;
};

}  // namespace

// An entry whose line ends in LF may lack its id and gets 0, but the same entry at the end of the
// text without LF is dropped as possibly cut off. Entries without a name or a file are dropped
// too, and CRLF reads like LF.
TEST(AddOnList, ReadsCompleteEntriesAndTheirIds) {
    const struct {
        std::string text;
        std::vector<std::string> files;
        std::vector<int> ids;
    } cases[] = {
        {"A|a.zymx|12\nB|b.zymx\n", {"a.zymx", "b.zymx"}, {12, 0}},
        {"A|a.zymx|12\r\nB|b.zymx\r\n", {"a.zymx", "b.zymx"}, {12, 0}},
        {"A|a.zymx|12\nC|c.zymx", {"a.zymx"}, {12}},  // a last line without LF needs its id
        {"A|a.zymx|12\nC|c.zymx|3", {"a.zymx", "c.zymx"}, {12, 3}},
        {"A|b|c|d\n", {"b"}, {0}},  // the id text "cd" is no number
        {"|a.zymx|1\nA||2\n\n", {}, {}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        const AddOnList list = Parse(c.text);
        ASSERT_EQ(list.files.size(), c.files.size()) << c.text;
        ASSERT_EQ(list.names.size(), c.files.size()) << c.text;
        for (size_t i = 0; i < c.files.size(); ++i)
            EXPECT_EQ(list.files[i], c.files[i]) << c.text;
        EXPECT_EQ(list.ids, c.ids) << c.text;
    }
    // Names are UTF-8, so the accented letters must come through as characters and not as single
    // bytes.
    EXPECT_EQ(Parse("Hops \xC3\xA9t\xC3\xA9|h.zymx|1\n").names[0], wxString::FromUTF8("Hops \xC3\xA9t\xC3\xA9"));
}

// The name becomes part of a path and of a request, so separators, a leading dot, spaces, percent
// signs and the empty name are refused. The parser must apply the same rule and drop the whole
// entry, leaving only "Ok" of the four.
TEST(AddOnList, FileNamesThatAreNotPlainAreLeftOut) {
    for (const char* name : {"../opts.xml", ".hidden", "a/b.zymx", "a\\b.zymx", "a b.zymx", "", "%2e%2e"})
        EXPECT_FALSE(IsPlainAddOnName(wxString::FromUTF8(name))) << name;
    for (const char* name : {"a.zymx", "Hops_2-b.zymx", "x"})
        EXPECT_TRUE(IsPlainAddOnName(name)) << name;

    const AddOnList list = Parse("X|../opts.xml|1\nY|.hidden|2\nZ|a/b.zymx|3\nOk|ok.zymx|4\n");
    ASSERT_EQ(list.files.size(), 1u);
    EXPECT_EQ(list.files[0], "ok.zymx");
    EXPECT_EQ(list.names[0], "Ok");
}

TEST(OnlineSettings, BaseUrlsAreHttpsWithoutTrailingSlash) {
    const struct {
        const char* text;
        const char* url;
    } cases[] = {
        {"https://updates.example/", "https://updates.example"},
        {"  https://127.0.0.1:4443  ", "https://127.0.0.1:4443"},
        {"http://updates.example", ""},
        {"https://", ""},
        {"", ""},
    };
    // Spaces around the address and the slash at its end are removed. An address that isn't https,
    // or has no host, gives an empty text, which stands for not configured.
    for (const auto& c : cases)
        EXPECT_EQ(ZYServiceBaseUrl(c.text), c.url) << c.text;

    ScopedEnv update(kUpdateUrlEnv, "https://127.0.0.1:1/");
    ScopedEnv ca(kCaFileEnv, "/tmp/ca.pem");
    const ZYOnlineSettings settings = ZYReadOnlineSettings();
    EXPECT_EQ(settings.updateUrl, "https://127.0.0.1:1");
    EXPECT_EQ(settings.transfers.caFile, "/tmp/ca.pem");
    EXPECT_EQ(settings.transfers.timeoutSeconds, 20);
    EXPECT_EQ(settings.transfers.maxReplyBytes, 32 * 1024 * 1024);
}

// With no variable set for it the option's address is used. The cloud address starts as plain http
// and so reads as empty, until the variable supplies an https one that wins over the option.
TEST(OnlineSettings, TheEnvironmentOverridesTheOptionsAndProxyCredentialsNeedAUser) {
    TestOptions options;
    options.SetText(OPT_UPDATE_URL, "https://updates.example/");
    options.SetText(OPT_CLOUD_URL, "http://share.example");
    EXPECT_EQ(ZYReadOnlineSettings().updateUrl, "https://updates.example");
    EXPECT_EQ(ZYReadOnlineSettings().cloudUrl, "") << "not https: not configured";
    {
        ScopedEnv cloud(kCloudUrlEnv, "https://127.0.0.1:2");
        EXPECT_EQ(ZYReadOnlineSettings().cloudUrl, "https://127.0.0.1:2");
    }

    // The password joins the user name only in the row whose proxy is an https address. With the
    // same user and password, "proxy:3128" gets the name alone, and without a user there are no
    // credentials at all.
    const struct {
        const char* proxy;
        const char* user;
        const char* password;
        const char* credentials;
    } cases[] = {
        {"https://proxy:3128", "brewer", "pw", "brewer:pw"},
        {"proxy:3128", "brewer", "pw", "brewer"},
        {"proxy:3128", "brewer", "", "brewer"},
        {"proxy:3128", "", "pw", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        options.SetText(OPT_PROXY, c.proxy);
        options.SetText(OPT_PROXY_USER, c.user);
        options.SetText(OPT_PROXY_PASSWORD, c.password);
        const ZYProxySettings proxy = ZYReadProxySettings();
        EXPECT_EQ(proxy.proxy, c.proxy);
        EXPECT_EQ(proxy.credentials, c.credentials) << c.user << " / " << c.password;
    }
}

// The update server's stand-in, serving a folder of the sandbox.
class AddOnDownload : public StandInFixture {
protected:
    void SetUp() override {
        StandInFixture::SetUp();
        // The folder carries the test's name, so tests don't serve each other's files. One left
        // from an earlier run is accepted, and its two files are written anew.
        folder_ = TestSandboxDir() + "/update-server-" + testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_TRUE(wxMkdir(folder_) || wxDirExists(folder_));
        WriteFile(folder_ + "/plugins.txt", "Hops A|hopsa.zymx|7372\nBad|../opts.xml|1\n");
        WriteFile(folder_ + "/hopsa.zymx", "<add-on one/>");
        updates_ = std::make_unique<UpdateStandIn>(server_, folder_.utf8_string());
    }

    wxString folder_;
    // Declared in the derived class, so it is destroyed before the inherited server it was given.
    std::unique_ptr<UpdateStandIn> updates_;
    ScopedEnv url_{kUpdateUrlEnv, wxString(server_.BaseUrl())};
    ScopedEnv ca_{kCaFileEnv, wxString(Certificate("ca.pem"))};
};

TEST_F(AddOnDownload, TheListAndAFileComeFromTheUpdateServer) {
    AddOnList list;
    ASSERT_TRUE(GetAddOnList(list.names, list.files, list.ids));
    // The served list has two lines, but the one naming "../opts.xml" is dropped by the parser.
    ASSERT_EQ(list.files.size(), 1u);
    EXPECT_EQ(list.names[0], "Hops A");
    EXPECT_EQ(list.ids[0], 7372);

    wxString path, failure;
    ASSERT_TRUE(DownloadAddOn(list.files[0], path, failure));
    EXPECT_EQ(path, KOpts::GetDataFolder() + "Updates/hopsa.zymx");
    EXPECT_EQ(FileText(path), "<add-on one/>");

    // A newer copy replaces the old one whole.
    WriteFile(folder_ + "/hopsa.zymx", "<add-on two/>");
    ASSERT_TRUE(DownloadAddOn("hopsa.zymx", path, failure));
    EXPECT_EQ(FileText(path), "<add-on two/>");
    // A file left here would be in the way of the folder of the same name that a later test makes.
    wxRemoveFile(path);
}

TEST_F(AddOnDownload, NothingIsWrittenOrRequestedForWhatCannotBeHad) {
    const wxString updatesFolder = KOpts::GetDataFolder() + "Updates/";
    // A value the code would not produce, so the check below shows that a failed download leaves
    // the path alone.
    wxString path = "untouched";
    wxString failure;
    for (const char* name : {"../opts.xml", ".hidden", "a/b.zymx", ""})
        EXPECT_FALSE(DownloadAddOn(name, path, failure)) << name;
    EXPECT_EQ(server_.Requests().size(), 0u) << "refused names are never requested";

    EXPECT_FALSE(DownloadAddOn("missing.zymx", path, failure));
    EXPECT_FALSE(wxFileExists(updatesFolder + "missing.zymx"));
    EXPECT_EQ(path, "untouched");

    // A plain http address counts as not configured, so the fetch fails before anything is sent
    // and the server's count stays at 1.
    ScopedEnv unconfigured(kUpdateUrlEnv, "http://127.0.0.1:1");
    AddOnList list;
    EXPECT_FALSE(GetAddOnList(list.names, list.files, list.ids));
    EXPECT_EQ(server_.Requests().size(), 1u) << "only the missing file was asked for";
}

TEST_F(AddOnDownload, EachFetchGoesThroughTheProxyTheOptionsNameThen) {
    TestOptions options;
    // Nothing listens there, so the fetch fails and the server sees no request. Clearing the
    // option makes the very next call succeed, which shows the proxy is read for each fetch and
    // not kept from the first.
    options.SetText(OPT_PROXY, "http://127.0.0.1:1");
    AddOnList list;
    EXPECT_FALSE(GetAddOnList(list.names, list.files, list.ids)) << "a proxy that nobody answers";
    EXPECT_EQ(server_.Requests().size(), 0u);

    options.SetText(OPT_PROXY, "");
    EXPECT_TRUE(GetAddOnList(list.names, list.files, list.ids));
    EXPECT_EQ(server_.RequestCount("/download/plugins.txt"), 1);
}

// A name of 300000 characters is cut to 200 and its entry kept, since it is only shown. A file
// name can't be cut without naming another file, so the one of 60 characters loses its entry while
// the one of 59 stays.
TEST(AddOnList, NamesAreCutToOneLineAndLongFileNamesLeftOut) {
    const std::string longName(300000, 'n');
    const std::string longFile = std::string(60, 'f');
    const AddOnList list =
        Parse(longName + "|ok.zymx|1\nLong|" + longFile + "|2\nShort|" + longFile.substr(1) + "|3\n");
    ASSERT_EQ(list.files.size(), 2u);
    EXPECT_EQ(list.names[0], wxString(200, 'n'));
    EXPECT_EQ(list.files[1], wxString(longFile.substr(1)));
}

TEST_F(AddOnDownload, ADownloadThatFailsSaysWhyAndLeavesTheFolderAsItWas) {
    GeneratedResources resources;
    const wxString kept = KOpts::GetDataFolder() + "Updates/big.zymx";
    ASSERT_TRUE(VPaths::EnsureFolder(KOpts::GetDataFolder() + "Updates/"));
    WriteFile(kept, "<older/>");
    // Over its limit the download stops there and writes nothing.
    server_.Script("/download/big.zymx", StandInReply::Bytes(kMaxAddOnBytes + 1));
    wxString path, failure;
    EXPECT_FALSE(DownloadAddOn("big.zymx", path, failure));
    EXPECT_EQ(failure, wxString::Format(GetResText(9359), 16));
    // The comparison above would also hold if the resource text were empty, so this looks for the
    // words themselves.
    EXPECT_TRUE(failure.Contains("16 MiB"));
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(FileText(kept), "<older/>");

    // Answers the first question with no, which cancels the fetch. The slow reply keeps the
    // transfer running long enough to be asked.
    struct CancellingWait : ZYFetchWait {
        bool Keep() override { return false; }
    };
    ZYSetFetchWait([] { return std::make_unique<CancellingWait>(); });
    server_.Script("/download/big.zymx", StandInReply::SlowStream(30));
    failure.clear();
    EXPECT_FALSE(DownloadAddOn("big.zymx", path, failure));
    // An empty function takes the wait out again. Left in place, it would cancel the download
    // below and those of later tests.
    ZYSetFetchWait({});
    EXPECT_EQ(failure, GetResText(9360));
    EXPECT_EQ(FileText(kept), "<older/>");
    wxRemoveFile(kept);

    // Downloaded whole but not storable (a folder holds the name): said in the
    // program's words, with no toolkit report naming the program's files, and
    // the reply is not left behind.
    const wxString blocked = KOpts::GetDataFolder() + "Updates/hopsa.zymx";
    // The folder gets a file inside, so it can't simply be replaced by the downloaded file, and
    // that file must still be there afterwards.
    ASSERT_TRUE(VPaths::EnsureFolder(blocked + "/"));
    WriteFile(blocked + "/inside", "kept");
    // Made after the preparations, so it holds only what the download itself logs.
    RecordingLog log;
    failure.clear();
    EXPECT_FALSE(DownloadAddOn("hopsa.zymx", path, failure));
    EXPECT_EQ(failure, GetResText(9620));
    EXPECT_EQ(log.Lines(), wxString());
    EXPECT_EQ(FileText(blocked + "/inside"), "kept");
    wxArrayString replies;
    wxDir::GetAllFiles(KOpts::GetReportsFolder(), &replies, "dl*", wxDIR_FILES);
    // The text after the check is only evaluated when the check fails, so the first element is not
    // read from an empty array.
    EXPECT_TRUE(replies.empty()) << replies[0];
}

// The window keeps being served while a fetch runs, and its Cancel ends it.
TEST_F(AddOnDownload, AFetchWaitsInTheInstalledWaitWhichCanCancelIt) {
    // The installed function makes a new wait on each call, so the count is kept by reference in
    // the test, where it outlives the wait.
    struct CountingWait : ZYFetchWait {
        CountingWait(int& keeps, bool cancel) : keeps_(keeps), cancel_(cancel) {}
        bool Keep() override {
            ++keeps_;
            return !cancel_;
        }
        int& keeps_;
        bool cancel_;
    };
    int keeps = 0;
    bool cancel = false;
    // Both variables are captured by reference, so setting them further down changes the next wait
    // without installing another function.
    ZYSetFetchWait([&] { return std::make_unique<CountingWait>(keeps, cancel); });
    server_.Script("/download/plugins.txt", StandInReply::Delayed(600, "Hops A|hopsa.zymx|7372\n"));
    AddOnList list;
    EXPECT_TRUE(GetAddOnList(list.names, list.files, list.ids));
    EXPECT_GT(keeps, 3) << "the calling thread waited in the window, not in the transfer";

    keeps = 0;
    cancel = true;
    server_.Script("/download/plugins.txt", StandInReply::SlowStream(30));
    EXPECT_FALSE(GetAddOnList(list.names, list.files, list.ids));
    // The first refusal must end the fetch, so the wait is not asked a second time.
    EXPECT_EQ(keeps, 1) << "cancelled at once";
    // The function refers to local variables of this test and must be gone before they are. It
    // also keeps the next fetch from being cancelled, so that one can fail only for its length.
    ZYSetFetchWait({});

    // The list is a short answer: a longer one is not read.
    server_.Script("/download/plugins.txt", StandInReply::Exact("Big|big.zymx|1\n" + std::string(100 * 1024, '#')));
    EXPECT_FALSE(GetAddOnList(list.names, list.files, list.ids));
}
