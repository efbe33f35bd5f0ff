// The sharing client against replies a hostile or broken service sends:
// each is bounded, refused whole or told in the program's own words, and
// local data survives it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "VLib/core/data/KCommand.h"
#include "Zymora2/cloud/ZYCloudSearch.h"
#include "Zymora2/cloud/ZYCloudShare.h"
#include "Zymora2/document/ZYCloudTables.h"
#include "Zymora2/document/commands/ZYCommandRouter.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "model/cloud/CloudFixture.h"
#include "support/RecordingErrorSink.h"

namespace {

// The program's own resource text for an id, so that expected messages follow the resources and
// are not typed out here.
wxString Text(int id) { return GetResText(id); }

constexpr int kListedLines = 27;  // a search result's lines after its id
// Counted from 0 after the id: the name is 0, the stamp 1. The malformed search cases put their
// bad gravity here.
constexpr int kOgLine = 7;        // the estimated gravity among them

// A search result's lines: its id, then the name, a stamp and empty lines,
// one of them (`line`, counted after the id) replaced by `value`.
std::string SearchLines(const std::string& id, const std::string& name, int line = -1,
                        const std::string& value = std::string()) {
    // The replacement wins over the name and the stamp, and the default line of -1 replaces
    // nothing. SearchLines("8", "Huge", 7, "1e308") gives 8, Huge, T8, five empty lines, 1e308 and
    // nineteen empty lines, 28 in all. The count must stay exact, since records follow each other
    // without a separator.
    std::string lines = id + "\n";
    for (int i = 0; i < kListedLines; ++i) {
        const std::string text = i == line ? value : i == 0 ? name : i == 1 ? "T" + id : std::string();
        lines += text + "\n";
    }
    return lines;
}

// With "0\n" and 1000 this makes a body that reads as 35 whole records of 28 lines, each with id
// 0, and 20 lines left over.
std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// The announced count and the number of records really sent are independent, so a reply can
// promise 50000 and hold 40. The third line, 1, says that more pages follow.
std::string SearchReply(int count, int results, const std::string& prefix = "R") {
    std::string reply = "Success\n" + std::to_string(count) + "\n1\n";
    for (int i = 1; i <= results; ++i)
        reply += SearchLines(std::to_string(i), prefix + std::to_string(i));
    return reply;
}

// A search page that only listens.
class QuietPage : public ZYCloudSearchPage {
public:
    // These tests read the outcome from the form's status field and the result list, so the page
    // itself has nothing to record.
    void SearchEnded() override {}
    void ShowSearchStatus(bool) override {}
};

// The commands the document's router was handed.
class KeepingRouter : public ZYCommandRouter {
public:
    // Takes ownership through the address of the reference: the command must come from new and is
    // deleted with the router. A command on the stack would be freed wrongly.
    bool ProcessCommand(ZYDocument&, KCommand& command) override {
        commands.emplace_back(&command);
        return true;
    }
    bool OnUpdateCommand(ZYDocument&, KCommand&, wxUpdateUIEvent&) override { return false; }
    std::vector<std::unique_ptr<KCommand>> commands;
};

// Adds search and list helpers to the cloud ground. The helpers script one reply, start the
// request and run the idle steps to the end, so a test can look at the document right after the
// call.
class CloudHostileReplies : public CloudFixture {
protected:
    // The page number is static, shared by every client in the process. A number left by another
    // test would send the first search to a later page.
    CloudHostileReplies() { ZYCloud::SearchPageCounter() = 0; }

    // Makes the form on the first call and returns the same record afterwards, so a test can hold
    // it and read the status that a later search writes.
    KData SearchForm() {
        KData forms = List(document_, TABLE_CLOUD_SEARCH);
        if (forms.GetItemCount() == 0)
            forms.AddItem(document_.m_db.NewRecord(TABLE_CLOUD_SEARCH));
        return KData(&document_.m_db, forms.GetItem(0));
    }
    std::vector<wxString> ResultNames() {
        std::vector<wxString> names;
        for (int id : List(document_, TABLE_SEARCH_CLOUD).GetItemIds())
            names.push_back(KData(&document_.m_db, id).GetText(RECIPE_NAME));
        return names;
    }
    // An ASSERT that fails in here ends this helper and not the test calling it; the test then
    // goes on with its own checks.
    void Search(const std::string& reply) {
        server_.Script("/DSearch.php", StandInReply::Exact(reply));
        ASSERT_TRUE(cloud_->SendSearch(SearchForm(), &page_));
        ASSERT_TRUE(Settle());
    }
    // A list reply of the user's recipes: the quota, then id and stamp lines.
    static std::string ListReply(const std::vector<std::string>& lines) {
        // ListReply({"11", "S11"}) gives Success, 250, 11, S11. An empty vector leaves the two
        // header lines, which is a sound list of no recipes.
        std::string reply = "Success\n250\n";
        for (const std::string& line : lines)
            reply += line + "\n";
        return reply;
    }
    // Waits until the list's reply was handled and every fetch it started ended.
    void Sync(const std::string& reply) {
        // The reply must be scripted before the refresh is scheduled, because Settle starts
        // polling straight away.
        server_.Script("/GetRecipes.php", StandInReply::Exact(reply));
        cloud_->ScheduleCloudRefresh();
        ASSERT_TRUE(Settle());
    }

    // Its address goes out with the request while the reply is handled later, in Settle, so the
    // page has to live longer than the sending call.
    QuietPage page_;
};

}  // namespace

// The first search fills the list with a sound page. The malformed replies are then measured
// against it: 25 results beginning with R1 must still stand after each of them.
TEST_F(CloudHostileReplies, ASearchReplyMakesAtMostOnePageAndAMalformedOneChangesNothing) {
    KData form = SearchForm();
    Search(SearchReply(50000, 40));
    EXPECT_EQ(List(document_, TABLE_SEARCH_CLOUD).GetItemCount(), 25) << "one page, whatever the reply holds";
    EXPECT_EQ(ResultNames().front(), "R1");
    // With the more-pages line set to 1, the count told is one less than the count sent: 50000
    // becomes 49999.
    EXPECT_EQ(form.GetText(CLOUD_SEARCH_STATUS), wxString::Format(Text(8938), 49999));

    // Leads every malformed reply. A client that stored records as it read them would show Good in
    // place of R1 before it met the bad one.
    const std::string good = SearchLines("7", "Good");
    const struct {
        const char* what;
        std::string records;
    } malformed[] = {
        {"zero ids", good + Repeated("0\n", 1000)},
        {"a zero id", good + SearchLines("0", "Zero")},
        {"a negative id", good + SearchLines("-5", "Negative")},
        {"an id past the int range", good + SearchLines("99999999999", "Wrapped")},
        {"an id that is no number", good + SearchLines("12abc", "Junk")},
        {"a gravity of 1e308", good + SearchLines("8", "Huge", kOgLine, "1e308")},
        {"a negative gravity", good + SearchLines("8", "Negative", kOgLine, "-1.05")},
        {"a gravity that is no number", good + SearchLines("8", "NaN", kOgLine, "nan")},
    };
    for (const auto& c : malformed) {
        // Made anew in each round, so the message count below belongs to one case.
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        Search("Success\n3\n0\n" + c.records);
        ASSERT_EQ(prompts.Messages().size(), 1u) << c.what;
        EXPECT_EQ(prompts.Messages()[0].text, Text(9762)) << c.what;
        EXPECT_EQ(List(document_, TABLE_SEARCH_CLOUD).GetItemCount(), 25) << c.what << " changed the results";
        EXPECT_EQ(ResultNames().front(), "R1") << c.what;
        EXPECT_EQ(form.GetText(CLOUD_SEARCH_STATUS), "") << c.what << ": no count of results it did not show";
    }
}

// Several replies begin with a sound pair, 11 and S11, before the bad line. Acting on that pair
// alone would drop 12 and 13, so the whole reply has to be checked before anything is removed or
// fetched.
TEST_F(CloudHostileReplies, AMalformedListIsRefusedWholeAndKeepsEverySharedRecord) {
    for (int id : {11, 12, 13})
        AddLocal(id, "S" + std::to_string(id), "Kept " + std::to_string(id));
    // The login is settled before any prompt is scripted, so the messages counted below come from
    // the list replies.
    ASSERT_TRUE(cloud_->Login());
    ASSERT_TRUE(Settle());
    const struct {
        const char* what;
        std::string reply;
    } cases[] = {
        {"junk after the status", "Success\n<html>\n<body>Gateway busy</body>\n</html>\n"},
        {"an id that is no number", ListReply({"11", "S11", "twelve", "S12"})},
        {"an id past the int range", ListReply({"11", "S11", "99999999999", "S"})},
        {"a negative id", ListReply({"-11", "S11"})},
        {"an id without its stamp", ListReply({"11", "S11", "12"})},
        {"an empty stamp", ListReply({"11", "", "12", "S12"})},
        {"a stamp of 300 characters", ListReply({"11", std::string(300, 's')})},
    };
    for (const auto& c : cases) {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        Sync(c.reply);
        ASSERT_EQ(prompts.Messages().size(), 1u) << c.what;
        EXPECT_EQ(prompts.Messages()[0].text, Text(9762)) << c.what;
        EXPECT_EQ(TableIds(), (std::vector<int>{11, 12, 13})) << c.what;
        EXPECT_EQ(RecipeNameOf(12), "Kept 12") << c.what;
    }
    // A listed stamp that differs from the local one makes a refresh fetch the recipe. The stamp
    // of 300 characters differs from S11, so a single fetch here would mean that a refused line
    // was acted on.
    EXPECT_EQ(server_.RequestCount("/GetRecipe.php"), 0);
}

// Covers both sides of the rule: losing 11 of 12 or 12 of 12 records needs a Yes, while losing 2
// of 5 happens silently.
TEST_F(CloudHostileReplies, RemovingManySharedRecordsAsksFirst) {
    for (int id = 1; id <= 12; ++id)
        AddLocal(id, "S");
    ASSERT_TRUE(cloud_->Login());
    ASSERT_TRUE(Settle());
    {
        ScriptPrompts prompts;
        prompts.Message(wxNO);
        // Record 1 is listed with its own stamp and stays, which leaves 11 of the 12 to remove.
        // The question names both numbers.
        Sync(ListReply({"1", "S"}));
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, wxString::Format(Text(9764), 11, 12));
        // wxYES_NO is two bits, so the mask is compared with the whole value; a plain non-zero
        // test would accept a box with one of the buttons.
        EXPECT_EQ(prompts.Messages()[0].buttons & wxYES_NO, wxYES_NO);
        EXPECT_EQ(Table().GetItemCount(), 12) << "No keeps them";
    }
    {
        ScriptPrompts prompts;
        prompts.Message(wxYES);
        // The header alone is a well-formed empty list. It leads to the question about removal and
        // not to the message for malformed replies.
        Sync("Success\n250\n");
        EXPECT_EQ(prompts.Messages()[0].text, wxString::Format(Text(9764), 12, 12));
        EXPECT_EQ(Table().GetItemCount(), 0) << "Yes removes them";
    }
    // A few, and no more than half, go without a question.
    for (int id = 1; id <= 5; ++id)
        AddLocal(id, "S");
    // Records 4 and 5 are missing from the list, 2 of 5, which is under half.
    Sync(ListReply({"1", "S", "2", "S", "3", "S"}));
    EXPECT_EQ(TableIds(), (std::vector<int>{1, 2, 3}));
}

TEST_F(CloudHostileReplies, ADownloadTakesItsFirstRecipeOnlyAndRefusesUnsoundNumbers) {
    // The local stamp is s13 and the list says S13. The difference in case is enough to count as
    // changed and start the download.
    AddLocal(13, "s13", "Old 13");
    ASSERT_TRUE(cloud_->Login());
    ASSERT_TRUE(Settle());
    // Wraps one recipe element; the fields are pasted in as raw XML, so a case can add a gravity
    // of its choice.
    const auto recipe = [](const std::string& name, const std::string& fields = std::string()) {
        return "<Recipe><F_R_NAME>" + name + "</F_R_NAME>" + fields + "</Recipe>";
    };
    // The listed lines of a record, without the search's two rating lines.
    std::string listed = "13\nShared 13\nS13\n";
    // Adds 23 empty lines to the id, name and stamp, 26 lines in all. That is two fewer than a
    // search result's 28, and the XML must start right after them.
    for (int i = 2; i < 25; ++i)
        listed += "\n";
    std::string many = "<Recipes><Data>" + recipe("First");
    for (int i = 0; i < 2000; ++i)
        many += recipe("More");
    many += "</Data></Recipes>\n";
    server_.Script("/GetRecipes.php", StandInReply::Exact(ListReply({"13", "S13"})));
    server_.Script("/GetRecipe.php", StandInReply::Exact("Success\n" + listed + many));
    // Taken before the refresh, so the difference counts what this download created. Reading the
    // other 2000 recipes would push it past 2000, while the bound of 200 leaves room for one.
    const int records = document_.m_db.RecordCounter();
    cloud_->ScheduleCloudRefresh();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(RecipeNameOf(13), "First");
    EXPECT_LT(document_.m_db.RecordCounter() - records, 200) << "the 2000 recipes after the first were never read";

    // The third case is sound apart from its id: it answers the request for 13 with record 14,
    // keeping the empty lines behind the stamp.
    const struct {
        const char* what;
        std::string reply;
    } unsound[] = {
        {"a negative gravity",
         "Success\n" + listed + "<Recipes><Data>" + recipe("Bad", "<F_R_OG>-1.05</F_R_OG>") + "</Data></Recipes>\n"},
        {"a gravity of 1e308",
         "Success\n" + listed + "<Recipes><Data>" + recipe("Bad", "<F_R_OG>1e308</F_R_OG>") + "</Data></Recipes>\n"},
        {"another recipe's id", "Success\n14\nShared 14\nS14\n" + listed.substr(listed.find("S13\n") + 4) +
                                    "<Recipes><Data>" + recipe("Other") + "</Data></Recipes>\n"},
    };
    for (const auto& c : unsound) {
        // S13b differs from the stamp S13 kept by the first download, so a fetch starts. Each
        // refusal leaves S13 in place, which is why the same list works for every case.
        server_.Script("/GetRecipes.php", StandInReply::Exact(ListReply({"13", "S13b"})));
        server_.Script("/GetRecipe.php", StandInReply::Exact(c.reply));
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        cloud_->ScheduleCloudRefresh();
        ASSERT_TRUE(Settle());
        ASSERT_EQ(prompts.Messages().size(), 1u) << c.what;
        EXPECT_EQ(prompts.Messages()[0].text, Text(9231)) << c.what;
        EXPECT_EQ(RecipeNameOf(13), "First") << c.what;
        // The old stamp has to survive with the old recipe. Storing S13b would make the record
        // look up to date, and the next refresh would not fetch it.
        EXPECT_EQ(RecordOf(13).GetText(CLOUD_STAMP), "S13") << c.what;
        EXPECT_EQ(TableIds(), (std::vector<int>{13})) << c.what;
    }
}

// Goes through the limits one after another: the line quoted from an error page, the 300
// characters of a quoted text, the size of a status reply, the quota and the 200 characters of a
// field.
TEST_F(CloudHostileReplies, ServerTextsReachTheUserCutAndPlain) {
    // An error page: the program's words and the head of its first line of text.
    std::string page =
        "<!DOCTYPE html>\n<html><head><title>Error</title></head>\n<body><h1>" + std::string(500, 'E') + "</h1>\n";
    while (page.size() < 60 * 1024)
        page += "<p>trace line</p>\n";
    server_.Script("/DSearch.php", StandInReply::Exact(page));
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        ASSERT_TRUE(cloud_->SendSearch(SearchForm(), &page_));
        ASSERT_TRUE(Settle());
        ASSERT_EQ(prompts.Messages().size(), 1u);
        const wxString shown = prompts.Messages()[0].text;
        // The first line is markup alone, and the second leaves the title, Error, once its tags
        // are gone. The heading of 500 letters on the third line is therefore not quoted.
        EXPECT_EQ(shown, wxString::Format(Text(9763), "Error")) << "the first line holding text, markup stripped";
    }
    {
        server_.Script("/DSearch.php", StandInReply::Exact("Busy: " + std::string(5000, 'x') + "\nmore\n"));
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        ASSERT_TRUE(cloud_->SendSearch(SearchForm(), &page_));
        ASSERT_TRUE(Settle());
        ASSERT_EQ(prompts.Messages().size(), 1u);
        // The cut falls after 300 characters: the 6 of "Busy: " and 294 of the 5000 that follow,
        // then three dots.
        EXPECT_EQ(prompts.Messages()[0].text, wxString::Format(Text(9763), "Busy: " + std::string(294, 'x') + "..."));
    }

    // Each request kind has its reply limit: a status reply of 100 KB is not read.
    server_.Script("/Login.php", StandInReply::Exact("Success\n250\n" + std::string(100 * 1024, 'q')));
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        ASSERT_TRUE(cloud_->Login());
        // The reply begins like a good login, so its size is the one reason for it to fail.
        ASSERT_TRUE(PollUntil([&prompts] { return !prompts.Messages().empty(); }));
        EXPECT_EQ(prompts.Messages()[0].text, Text(9358)) << "too large, in the brewer's words";
        EXPECT_FALSE(cloud_->IsLoggedIn());
    }

    // The quota is a number or unknown; an unknown quota uploads nothing.
    server_.Script("/Login.php", StandInReply::Exact("Success\n" + std::string(3000, '9') + "\n"));
    NewClient();
    ASSERT_TRUE(cloud_->Login());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(cloud_->IsLoggedIn());
    // 3000 nines fit no integer. The login still counts, but the quota stays unknown and the
    // status line leaves out its "of" part.
    EXPECT_EQ(cloud_->GetQuotaText(), "");
    EXPECT_EQ(cloud_->GetStatusLine(), "0 used");
    EXPECT_EQ(cloud_->CapToQuota(3), 0);

    // One-line fields are cut at 200 characters.
    Search("Success\n1\n0\n" + SearchLines("5", std::string(300000, 'n')));
    ASSERT_EQ(ResultNames().size(), 1u);
    // The reply of about 300 KB is read, unlike the 100 KB login reply, so this shows the field
    // being cut and not the reply being refused.
    EXPECT_EQ(ResultNames()[0], wxString(200, 'n'));
}

TEST_F(CloudHostileReplies, ALoginAfterAFailedUpdateCheckIsConnected) {
    // The raw pointer stays for the test to look through; the document owns the router from the
    // next line on.
    auto* router = new KeepingRouter;
    document_.SetRouter(std::unique_ptr<ZYCommandRouter>(router));
    server_.Script("/version.txt", StandInReply::CloseAtOnce());
    // Made with new because the router above adopts it when the finished transfer hands it over.
    auto* command = new KCommand;
    command->m_id = 1;
    command->m_document = &document_;
    cloud_->PostGeneric(server_.BaseUrl(), "/version.txt", command);
    ASSERT_TRUE(PollUntil([router] { return !router->commands.empty(); }));
    EXPECT_NE(router->commands[0]->m_failed, 0);

    CountingView cloudView(TABLE_CLOUD, VVIEW_TABLE);
    document_.AddWindow(&cloudView);
    ASSERT_TRUE(cloud_->Login());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(cloud_->IsLoggedIn());
    EXPECT_FALSE(cloud_->IsOffline());
    ASSERT_FALSE(captions_.empty());
    // Looks at the last caption, since earlier ones may have been set before the login was
    // through.
    EXPECT_EQ(captions_.back(), Caption(false)) << "no caption saying the service is not connected";
    EXPECT_EQ(cloud_->GetStatusLine(), "0 of 250 used");
}

TEST_F(CloudHostileReplies, AFailingRequestIsTriedThreeTimesWithGrowingPausesAndToldPlainly) {
    server_.Script("/DSearch.php", StandInReply::CloseAtOnce());
    KData form = SearchForm();
    // Set by hand, so that the empty status at the end proves that the failure cleared it.
    form.SetText(CLOUD_SEARCH_STATUS, "Searching...");
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> seen;
    ASSERT_TRUE(cloud_->SendSearch(form, &page_));
    ASSERT_TRUE(PollUntil([&] {
        // Runs before each idle step and notes a time for every request that has newly arrived.
        // The loop catches up if two arrived between looks, so the times match the request count.
        while (static_cast<int>(seen.size()) < server_.RequestCount("/DSearch.php"))
            seen.push_back(Clock::now());
        return !prompts.Messages().empty();
    }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server_.RequestCount("/DSearch.php"), 3) << "at most two retries";
    ASSERT_EQ(seen.size(), 3u);
    // Each pause at least as long as the client waits: one second, then two.
    EXPECT_GE(seen[1] - seen[0], std::chrono::milliseconds(900));
    // 100 ms less than the wait itself, because a request is noticed at a poll shortly after it
    // arrived, and a late first look shortens the measured gap.
    EXPECT_GE(seen[2] - seen[1], std::chrono::milliseconds(1900));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, Text(9760)) << "the service does not answer, in the brewer's words";
    EXPECT_EQ(form.GetText(CLOUD_SEARCH_STATUS), "") << "the status does not stay at searching";
}

// The cases differ in where the transfer fails: the connection, the HTTP status or the
// certificate. The last one scripts a sound reply, so the untrusted authority alone can spoil it.
TEST_F(CloudHostileReplies, EachKindOfTransferFailureIsToldByItsCause) {
    const struct {
        const char* what;
        const char* authority;
        StandInReply reply;
        int text;
    } cases[] = {
        {"a cut connection", "ca.pem", StandInReply::CloseAtOnce(), 9760},
        {"a server error", "ca.pem", StandInReply::Status(500, "oops"), 9762},
        {"a certificate no trusted authority signed", "other-ca.pem", StandInReply::Exact("Success\n0\n0\n"), 9761},
    };
    for (const auto& c : cases) {
        server_.Script("/DSearch.php", c.reply);
        ScopedEnv authority(kCaFileEnv, wxString(Certificate(c.authority)));
        // Made after the authority file is set, so each case starts with a client that has known
        // no other setting.
        NewClient();
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        ASSERT_TRUE(cloud_->SendSearch(SearchForm(), &page_));
        ASSERT_TRUE(Settle());
        ASSERT_EQ(prompts.Messages().size(), 1u) << c.what;
        EXPECT_EQ(prompts.Messages()[0].text, Text(c.text)) << c.what;
    }
}

// A box shown from a reply runs a nested loop whose idle steps poll again:
// such a step asks for no more idle time, and with the windows' hook the box
// is not shown inside the step at all.
TEST_F(CloudHostileReplies, ABoxFromAReplyNeitherOpensInsideTheIdleStepNorKeepsItBusy) {
    server_.Script("/DSearch.php", StandInReply::Exact("Nope\n"));
    {
        ScriptPrompts prompts;
        // Starts as true, so the check below also fails if the box never ran its callback.
        bool nestedAsksForMore = true;
        prompts.Message(wxOK, [&] { nestedAsksForMore = cloud_->Poll(); });
        Search("Nope\n");
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_FALSE(nestedAsksForMore);
    }
    std::vector<std::function<void()>> after;
    // Keeps the work handed over in place of running it, as a window would until the idle step is
    // done. This also replaces the caption hook that NewClient installed.
    cloud_->SetViewHooks({{}, [&after](std::function<void()> work) { after.push_back(std::move(work)); }});
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    Search("Nope\n");
    // The search has settled although its message is still waiting in the vector; a pending box
    // does not hold up the client.
    EXPECT_TRUE(prompts.Messages().empty()) << "nothing shown inside the idle step";
    ASSERT_EQ(after.size(), 1u);
    after[0]();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, wxString::Format(Text(9763), "Nope"));
}

// The replies all begin with Success, so the service has made the change and what follows cannot
// be read. The client must not guess the result: it tells the user and asks for the list once
// more.
TEST_F(CloudHostileReplies, AChangeTakenWithAnAnswerThatCannotBeReadIsToldAndTheListFetchedAgain) {
    KDb* db = &document_.m_db;
    // Shared and listed locally under the same stamp, so the list fetched again agrees with the
    // record and leaves it alone.
    Share(21, "S21", "Twenty One");
    const int record = AddLocal(21, "S21", "Twenty One");
    const int recipe = db->NewRecord(TABLE_RECIPE);
    KData(db, recipe).SetText(RECIPE_NAME, "Fresh Ale");
    List(document_, TABLE_RECIPE).AddItem(recipe);
    ASSERT_TRUE(cloud_->Login());
    ASSERT_TRUE(Settle());
    const int privateFlag = RecordOf(21).GetInt(CLOUD_PRIVATE);
    const struct {
        const char* what;
        const char* path;
        std::string reply;
        std::function<void()> send;
    } cases[] = {
        {"a share without its id", "/AddRecipe.php", "Success\nnew\nS9\n",
         [&] { CloudAddRecipe(*cloud_, db, NewCloudRecordFromRecipe(db, recipe)); }},
        {"an edit without its stamp", "/EditRecipe.php", "Success\n", [&] { CloudUploadEdit(*cloud_, db, record); }},
        {"a private flag that is no flag", "/SetPrivate.php", "Success\nyes\nS22\n",
         [&] { cloud_->SetPrivate(db, {record}); }},
    };
    for (const auto& c : cases) {
        server_.Script(c.path, StandInReply::Exact(c.reply));
        // Noted in each round because the request count runs on across the cases.
        const int lists = server_.RequestCount("/GetRecipes.php");
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        c.send();
        ASSERT_TRUE(Settle()) << c.what;
        ASSERT_EQ(prompts.Messages().size(), 1u) << c.what;
        EXPECT_EQ(prompts.Messages()[0].text, Text(9621)) << c.what;
        EXPECT_EQ(server_.RequestCount("/GetRecipes.php"), lists + 1) << c.what;
        EXPECT_EQ(TableIds(), std::vector<int>{21}) << c.what << ": no shared record without its id";
        // The private-flag case brings a readable new stamp, S22. It must not be stored either,
        // since the answer is taken whole or not at all.
        EXPECT_EQ(RecordOf(21).GetText(CLOUD_STAMP), "S21") << c.what;
        EXPECT_EQ(RecordOf(21).GetInt(CLOUD_PRIVATE), privateFlag) << c.what;
    }
    EXPECT_EQ(KData(db, recipe).GetText(RECIPE_NAME), "Fresh Ale");
}
