#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/mstream.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/cloud/ZYCloudSearch.h"
#include "Zymora2/cloud/ZYCloudShare.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/document/ZYCloudTables.h"
#include "Zymora2/document/addons/ZYFetch.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "model/cloud/CloudFixture.h"
#include "support/ListFileHelpers.h"
#include "support/RecordingErrorSink.h"
#include "support/ScriptedPicker.h"
#include "support/TestSandbox.h"

namespace {

wxString Text(int id) { return GetResText(id); }

// Undoes percent encoding: a%26b%3dc becomes a&b=c. A percent sign with fewer than two characters
// behind it is copied as it stands, and a plus sign is not turned into a space. Two characters
// that are no hex number make stoi throw, which fails the test.
std::string Decoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Lists the keys of a form body in the order sent: id=0&name=x gives id, name. It expects the
// encoded body with an equals sign in every part; decoding first would let an ampersand inside a
// value split it.
std::vector<std::string> Keys(const std::string& body) {
    std::vector<std::string> keys;
    for (size_t start = 0; start < body.size();) {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        keys.push_back(body.substr(start, body.find('=', start) - start));
        start = end + 1;
    }
    return keys;
}

// Lines of a shared recipe in a search reply: its id, the listed fields
// (the name first, then the stamp) and the two rating lines.
std::string SearchRecord(int id, const std::string& name) {
    // The loop adds 25 empty lines to the id, name and stamp, which makes the 28 lines of a whole
    // record.
    std::string lines = std::to_string(id) + "\n" + name + "\nT" + std::to_string(id) + "\n";
    for (int i = 2; i < 27; ++i)
        lines += "\n";
    return lines;
}

// The search page as the client sees it.
class RecordingPage : public ZYCloudSearchPage {
public:
    // Counts instead of setting a flag, so that a search reported as ended twice would show.
    void SearchEnded() override { ++ended; }
    void ShowSearchStatus(bool morePages) override {
        shown = true;
        more = morePages;
    }
    int ended = 0;
    bool shown = false;
    bool more = false;
};

// The progress window of a synchronous call, cancelled at its first look.
class CancellingWait : public ZYFetchWait {
public:
    // False stops the wait, as a click on Cancel would.
    bool Keep() override { return false; }
};

// The message for a recipe that could not be opened for editing, with its cause put in.
wxString OpenFailed(const wxString& cause) { return wxString::Format(Text(9357), cause); }

}  // namespace

class CloudShare : public CloudFixture {
public:
    // Registers the client for the code that finds it through the global pointer, which document
    // commands need. The member is already built when this body runs.
    CloudShare() { SetCloudClient(&sharing_client_); }
    ~CloudShare() override {
        // The members are destroyed after this body, so the global pointers must be cleared first
        // or they would point to dead objects in the next test.
        SetCloudClient(nullptr);
        SetRecordPicker(nullptr);
    }

    // The record is made first and then put in the recipe list; without the second step the
    // document would not list it.
    int NewRecipe(const wxString& name) {
        KDb& db = document_.m_db;
        KData recipe(&db, db.NewRecord(TABLE_RECIPE));
        recipe.SetText(RECIPE_NAME, name);
        List(document_, TABLE_RECIPE).AddItem(recipe.GetId());
        return recipe.GetId();
    }
    // Returns copies in the order the server keeps them, so a result does not change when more
    // requests come in.
    std::vector<StandInRequest> RequestsOf(const std::string& path) const {
        std::vector<StandInRequest> found;
        for (const StandInRequest& request : server_.Requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    // Searches the sandbox, hidden files and subfolders included, for the password as typed and as
    // a request body encodes it. A temporary upload file would hold the encoded form.
    void ExpectNoFileHoldsThePassword() {
        wxArrayString files;
        wxDir::GetAllFiles(TestSandboxDir(), &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        for (const wxString& file : files) {
            const std::string bytes = listfiles::ReadBytes(file);
            EXPECT_EQ(bytes.find("p&ss"), std::string::npos) << file;
            EXPECT_EQ(bytes.find("p%26ss"), std::string::npos) << file;
        }
    }
    // Returns the one form record of the document, made on demand, so the status can be read from
    // the same record after each search.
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
    // Sets no id or stamp of its own. The explicit private value of 0 makes the recipe visible to
    // a search.
    void SharePublic(const std::string& user, const std::string& name, const std::string& type = "2") {
        SharingStandIn::Recipe recipe;
        recipe.values = {{"name", name}, {"type", type}, {"private", "0"}, {"stylename", "Pale Ale"}};
        recipe.xml = SharingStandIn::RecipeXml(name);
        sharing_.Share(user, recipe);
    }

protected:
    // Made from the ZYCloud that exists when the fixture starts. NewClient destroys that one, so a
    // test that calls it must make and register another ZYCloudSharing before it shares anything.
    ZYCloudSharing sharing_client_{*cloud_};
};

TEST_F(CloudShare, AnUploadCarriesTheRecipeAndItsReplyListsTheRecord) {
    KDb* db = &document_.m_db;
    // The name holds both separators of a form body. Sent unencoded, it would end at the ampersand
    // and add a key of its own.
    const int recipe = NewRecipe("a&b=c");
    server_.Script("/AddRecipe.php", StandInReply::Exact("Success\n41\nT1\n"));
    const int record = NewCloudRecordFromRecipe(db, recipe);
    ASSERT_GT(record, 0);
    ASSERT_TRUE(CloudAddRecipe(*cloud_, db, record));
    // Looked at while the upload is still under way and again after its reply, since a file
    // written for the transfer might exist at just one of these moments.
    ExpectNoFileHoldsThePassword();
    ASSERT_TRUE(Settle());
    // The record joins the Cloud table under the id from the reply, 41, and not with the 0 it was
    // sent with.
    ASSERT_TRUE(PollUntil([this] { return TableIds() == std::vector<int>{41}; }));
    EXPECT_EQ(RecordOf(41).GetText(CLOUD_STAMP), "T1");
    EXPECT_EQ(RecordOf(41).GetInt(CLOUD_DOWNLOADED), 1);
    EXPECT_EQ(cloud_->GetStatusLine(), "1 of 250 used");
    ExpectNoFileHoldsThePassword();

    const std::vector<StandInRequest> uploads = RequestsOf("/AddRecipe.php");
    ASSERT_EQ(uploads.size(), 1u);
    const std::string& body = uploads[0].body;
    // rfind with a start of 0 can match at the very beginning alone, so this is a test for a
    // prefix.
    EXPECT_EQ(body.rfind("id=0&name=a%26b%3dc&isfolder=0&", 0), 0u) << body;
    // Compares names and order together, so an added, dropped or moved field fails here.
    EXPECT_EQ(Keys(body),
              (std::vector<std::string>{
                  "id",          "name",      "isfolder",    "folderid", "stylename",  "type",     "brewer",
                  "private",     "batchsize", "estog",       "estfg",    "ibu",        "color",    "mashname",
                  "styleguide",  "stylenum",  "fermentname", "carbname", "efficiency", "boilsize", "boiltime",
                  "tasterating", "abv",       "equipname",   "uname",    "password",   "zymx"}));
    // The 6 skips "&zymx=" itself. The recipe is the last field, so the rest of the body belongs
    // to it.
    const std::string xml = Decoded(body.substr(body.find("&zymx=") + 6));
    EXPECT_EQ(wxString::FromUTF8(xml.c_str()), KData(db, recipe).GetText(RECIPE_ZYMX));
    // A table of its own, outside the document's lists, for reading the sent recipe back with the
    // program's reader. It is deleted at the end of the test.
    KData read(db, db->CreateTable(7, TABLE_RECIPE, "Recipes", true, 16));
    wxMemoryInputStream input(xml.data(), xml.size());
    KStream stream;
    stream.OpenInput(input, KS_XML);
    wxString root;
    ASSERT_TRUE(read.ReadListXML(stream, root));
    ASSERT_EQ(read.GetItemCount(), 1);
    EXPECT_EQ(KData(db, read.GetItem(0)).GetText(RECIPE_NAME), "a&b=c");
    read.Delete();
}

TEST_F(CloudShare, TheQuotaCapsUploadsAndNoQuotaUploadsNothing) {
    server_.Script("/Login.php", StandInReply::Exact("Success\n10\n"));
    ASSERT_TRUE(cloud_->Login());
    ASSERT_TRUE(Settle());
    for (int i = 1; i <= 8; ++i)
        AddLocal(i, "S");
    // The quota is 10 and 8 records are listed, so 2 places are left: a wish for 5 is cut to 2,
    // and a wish for 2 goes through.
    EXPECT_EQ(cloud_->CapToQuota(5), 2);
    EXPECT_EQ(cloud_->CapToQuota(2), 2);
    NewClient();
    // The new client has not logged in and knows no quota. The result is 0 less the 8 records
    // listed, so callers must take any value below 1 as no room.
    EXPECT_EQ(cloud_->CapToQuota(5), -8);

    // Three shared records, no quota known: the upload is refused before anything goes.
    Table().ClearList(false);
    for (int i = 1; i <= 3; ++i)
        AddLocal(i, "S");
    // The fixture's sharing client was made from the ZYCloud that NewClient has just destroyed, so
    // the command below needs one made from the new client.
    ZYCloudSharing client(*cloud_);
    SetCloudClient(&client);
    const int recipe = NewRecipe("Pils");
    // Runs the same command for one recipe and for two; both ways must end in the same refusal.
    for (const bool several : {false, true}) {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        KCommand upload;
        upload.m_id = CMD_PASTE;
        upload.m_kind = KIND_ADD;
        upload.m_db = &document_.m_db;
        upload.m_shared_list = true;
        upload.m_source_list_id = Table().GetId();
        upload.m_record_id = recipe;
        upload.m_selected_count = several ? 2 : 1;
        // Makes the list whose id the next line reads, so it has to come first.
        upload.NewSelectionList();
        KData selection(&document_.m_db, upload.m_selection_list_id);
        selection.AddItem(recipe);
        if (several)
            selection.AddItem(NewRecipe("Dunkel"));
        // The command lives on the stack, so running it this way must not take ownership, unlike
        // Submit in the lock test.
        document_.ExecuteCommand(&upload);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, Text(8788));
    }
    // The refusal comes before anything is posted, so there is nothing to settle.
    EXPECT_EQ(cloud_->OutstandingRequests(), 0u);
    EXPECT_TRUE(RequestsOf("/AddRecipe.php").empty());
}

// The two cases fail differently: the service refuses in its own words, or it sends 70 KB where a
// short status is due. Both causes end up inside the same message, which names the recipe.
TEST_F(CloudShare, AFailedShareSaysWhyAndKeepsTheRecipeWithoutACopy) {
    const int recipe = NewRecipe("Stout");
    const struct {
        StandInReply reply;
        wxString cause;
    } cases[] = {{StandInReply::Exact("Quota exceeded\n"), wxString::Format(Text(9763), "Quota exceeded")},
                 {StandInReply::Bytes(70 * 1024), Text(9358)}};
    for (const auto& c : cases) {
        server_.Script("/AddRecipe.php", c.reply);
        const int before = List(document_, TABLE_RECIPE).GetItemCount();
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        ASSERT_TRUE(CloudAddRecipe(*cloud_, &document_.m_db, NewCloudRecordFromRecipe(&document_.m_db, recipe)));
        ASSERT_TRUE(Settle());
        // One message, no question that would copy a recipe the brewer has.
        ASSERT_EQ(prompts.Messages().size(), 1u) << c.cause;
        EXPECT_EQ(prompts.Messages()[0].text, wxString::Format(Text(9355), "Stout", c.cause));
        EXPECT_EQ(List(document_, TABLE_RECIPE).GetItemCount(), before);
        EXPECT_EQ(KData(&document_.m_db, recipe).GetText(RECIPE_NAME), "Stout");
        // The record made for the upload must not be listed when the service did not take it.
        EXPECT_TRUE(TableIds().empty());
    }
}

TEST_F(CloudShare, EditLocksAreGrantedRefusedAndEndedByACloseOrASave) {
    // The stand-in's own locks: closed unchanged, then edited and saved.
    Share(51, "S51", "Locked Ale");
    // Lets the test see the lock from outside: whether a second account gets it shows whether the
    // first still holds it.
    sharing_.AddAccount("brewer two", "two");
    const int record = AddLocal(51, "S51", "Locked Ale");
    // Describes the open recipe window to the document. It is used for the close below and is the
    // pattern for the save after it.
    KCommand view;
    view.m_db = &document_.m_db;
    view.m_shared_list = true;
    view.m_kind = KIND_REPLACE;
    view.m_record_id = record;
    ASSERT_TRUE(CloudStartEdit(KData(&document_.m_db, record)));
    // Closing without a save must give the lock back, which shows as one CancelEdit request.
    document_.OnNotify(&view);
    EXPECT_EQ(RequestsOf("/CancelEdit.php").size(), 1u);

    ASSERT_TRUE(CloudStartEdit(KData(&document_.m_db, record)));
    // Submit keeps the command beyond this call, so it gets a copy made on the heap and released
    // from its owner.
    auto* save = view.Clone().release();
    save->m_id = CMD_EDIT_ITEM;
    save->m_selected_count = 1;
    save->m_source_list_id = Table().GetId();
    // The edited values travel in a record of their own, named by the extra id, while the record
    // id still names the shared entry.
    KData working(&document_.m_db, document_.m_db.NewRecord(TABLE_RECIPE));
    working.SetText(RECIPE_NAME, "Locked Ale 2");
    save->m_extra_id = working.GetId();
    ASSERT_TRUE(document_.Submit(save));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(RequestsOf("/EditRecipe.php").size(), 1u);
    // Still the one from the close before: a save ends the lock through EditRecipe and must not
    // cancel it as well.
    EXPECT_EQ(RequestsOf("/CancelEdit.php").size(), 1u);
    // The service took the edit and its lock is gone: another brewer may edit.
    SetText(OPT_CLOUD_USER, "brewer two");
    SetText(OPT_CLOUD_PASSWORD, "two");
    // The account is read from the options at each call, so the same client now asks as the other
    // brewer. The grant also leaves the lock with that account for the refusal below.
    EXPECT_TRUE(CloudStartEdit(RecordOf(51)));
    SetText(OPT_CLOUD_USER, kUser);
    SetText(OPT_CLOUD_PASSWORD, kPassword);
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        EXPECT_FALSE(CloudStartEdit(RecordOf(51)));
        EXPECT_EQ(prompts.Messages().at(0).text, OpenFailed(wxString::Format(Text(9763), "Recipe is locked")));
    }

    // The service's answer decides; a service not reached says so.
    const struct {
        // A first line that goes on after Success still grants the lock; the client may not insist
        // on the bare word.
        std::string reply;
        bool granted;
    } cases[] = {{"Success, until noon\n", true}, {"Recipe is locked\n", false}};
    for (const auto& c : cases) {
        server_.Script("/StartEdit.php", StandInReply::Exact(c.reply));
        ScriptPrompts prompts;
        if (!c.granted)
            prompts.Message(wxOK);
        EXPECT_EQ(CloudStartEdit(KData(&document_.m_db, record)), c.granted) << c.reply;
        if (!c.granted) {
            EXPECT_EQ(prompts.Messages().at(0).text, OpenFailed(wxString::Format(Text(9763), "Recipe is locked")));
        }
    }
    // Nothing listens on port 1, so the connection itself fails. The message must name that cause
    // and not a lock.
    ScopedEnv nowhere(kCloudUrlEnv, "https://127.0.0.1:1");
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    EXPECT_FALSE(CloudStartEdit(KData(&document_.m_db, record)));
    EXPECT_EQ(prompts.Messages().at(0).text, OpenFailed(Text(9760)));
}

TEST_F(CloudShare, ALockThatFailsSaysWhatHappenedInTheProgramsWords) {
    Share(52, "S52", "Slow Ale");
    const int record = AddLocal(52, "S52", "Slow Ale");
    // A Cancel in the progress window is told as a cancel, not a lost connection.
    server_.Script("/StartEdit.php", StandInReply::Delayed(3000, "Success\n"));
    // Called for a new window at each fetch. Its first look cancels, long before the delayed reply
    // of 3 seconds is due.
    ZYSetFetchWait([] { return std::make_unique<CancellingWait>(); });
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        EXPECT_FALSE(CloudStartEdit(KData(&document_.m_db, record)));
        EXPECT_EQ(prompts.Messages().at(0).text, OpenFailed(Text(9354)));
    }
    // Back to no window, or the CancelEdit below would be cancelled too and report the wrong
    // cause.
    ZYSetFetchWait({});
    // Closing a shared recipe the service does not hear of says so, in its own words.
    server_.Script("/CancelEdit.php", StandInReply::CloseAtOnce());
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    EXPECT_FALSE(CloudCancelEdit(KData(&document_.m_db, record)));
    const wxString told = prompts.Messages().at(0).text;
    EXPECT_EQ(told, wxString::Format(Text(9356), Text(9760)));
    // A failed close has its own message; reusing the one for opening would tell the user of an
    // edit that was not asked for.
    EXPECT_EQ(told.Find("for editing"), wxNOT_FOUND);
}

// Each row edits a recipe locally and then uploads it. With answer 0 the upload goes straight
// through. After a change elsewhere, Yes takes the service's version and sends nothing, No
// overwrites it with one edit, and Cancel shares the local version as a new recipe and takes the
// service's for the old one.
TEST_F(CloudShare, AnEditOfARecipeChangedElsewhereSinceItWasOpenedLetsTheBrewerChoose) {
    const struct {
        int answer;  // 0: the service still holds the version opened, nothing is asked
        int edits;
        int adds;
        const char* serviceName;  // the shared recipe's name on the service afterwards
        const char* localName;    // the local copy of the shared recipe afterwards
    } cases[] = {{0, 1, 0, "Mine", "Mine"},
                 {wxYES, 0, 0, "Theirs", "Theirs"},
                 {wxNO, 1, 0, "Mine", "Mine"},
                 {wxCANCEL, 0, 1, "Theirs", "Theirs"}};
    ASSERT_TRUE(cloud_->Login());
    ASSERT_TRUE(Settle());
    int id = 90;
    for (const auto& c : cases) {
        // Every case gets its own recipe, 91 to 94, so a stamp or lock from one case cannot affect
        // the next.
        ++id;
        Share(id, "S" + std::to_string(id), "Theirs");
        const int record = AddLocal(id, wxString::Format("S%d", id), "Theirs");
        ASSERT_TRUE(CloudStartEdit(KData(&document_.m_db, record)));
        // This program's edit; meanwhile another program on the account saved one.
        KData(&document_.m_db, KData(&document_.m_db, record).GetInt(CLOUD_LINKED_RECIPE)).SetText(RECIPE_NAME, "Mine");
        if (c.answer != 0) {
            // Starts from the recipe shared last, which the next line confirms is this case's. The
            // cleared stamp means that the service no longer holds the version opened here.
            SharingStandIn::Recipe theirs = sharing_.Recipes(kUser).back();
            ASSERT_EQ(theirs.id, id);
            theirs.xml = SharingStandIn::RecipeXml("Theirs");
            theirs.stamp.clear();
            sharing_.Share(kUser, theirs);
        }
        // The request log covers the whole test, so the counts are taken before the upload and
        // subtracted afterwards.
        const size_t edits = RequestsOf("/EditRecipe.php").size();
        const size_t adds = RequestsOf("/AddRecipe.php").size();
        ScriptPrompts prompts;
        if (c.answer != 0)
            prompts.Message(c.answer);
        ASSERT_TRUE(CloudEditRecipe(*cloud_, &document_.m_db, record));
        ASSERT_TRUE(Settle());
        ASSERT_EQ(prompts.Messages().size(), c.answer != 0 ? 1u : 0u) << c.answer;
        if (c.answer != 0) {
            // The question names the shared record, "Local 92" for the second case, and not the
            // linked recipe, which is already called Mine.
            EXPECT_EQ(prompts.Messages()[0].text, wxString::Format(Text(9364), wxString::Format("Local %d", id)));
        }
        EXPECT_EQ(RequestsOf("/EditRecipe.php").size() - edits, size_t(c.edits)) << c.answer;
        EXPECT_EQ(RequestsOf("/AddRecipe.php").size() - adds, size_t(c.adds)) << c.answer;
        for (const SharingStandIn::Recipe& shared : sharing_.Recipes(kUser))
            if (shared.id == id) {
                EXPECT_NE(shared.xml.find(c.serviceName), std::string::npos) << c.answer;
            }
        EXPECT_EQ(RecipeNameOf(id), c.localName) << c.answer;
    }
    // Shared as new, the edit is the service's newest recipe and listed here too.
    EXPECT_NE(sharing_.Recipes(kUser).back().xml.find("Mine"), std::string::npos);
}

TEST_F(CloudShare, PrivateRemoveAndReplaceAskTheServiceAboutTheirRecords) {
    KDb* db = &document_.m_db;
    Share(61, "S61", "Sixty One");
    Share(62, "S62", "Sixty Two");
    Share(63, "S63", "Sixty Three");
    const int first = AddLocal(61, "S61");
    const int second = AddLocal(62, "S62");
    const int third = AddLocal(63, "S63");
    cloud_->SetPrivate(db, {first, second});
    ASSERT_TRUE(Settle());
    // The service takes one record per request, so a selection of two sends two.
    EXPECT_EQ(RequestsOf("/SetPrivate.php").size(), 2u);
    // The two sent, private until now, turn public; the third is left as it was.
    for (const auto& recipe : sharing_.Recipes(kUser)) {
        const KData record = RecordOf(recipe.id);
        // 63 was not in the selection and serves as the control: its flag and stamp must stay as
        // they were.
        const bool sent = recipe.id != 63;
        const auto flag = recipe.values.find("private");
        EXPECT_EQ(flag != recipe.values.end() && flag->second == "0", sent) << recipe.id;
        EXPECT_EQ(record.GetInt(CLOUD_PRIVATE), sent ? 0 : 1) << recipe.id;
        // The new stamp from each reply has to be stored locally. A stale one would make the next
        // refresh take the recipe for changed.
        EXPECT_EQ(record.GetText(CLOUD_STAMP), recipe.stamp) << recipe.id;
        EXPECT_EQ(recipe.stamp == "S" + std::to_string(recipe.id), !sent) << recipe.id;
    }

    ASSERT_TRUE(CloudDeleteRecipe(*cloud_, db, third));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(RequestsOf("/DeleteRecipe.php").size(), 1u);
    EXPECT_NE(RequestsOf("/DeleteRecipe.php")[0].body.find("&id=63"), std::string::npos);
    EXPECT_EQ(sharing_.Recipes(kUser).size(), 2u);

    ScriptedPicker picker;
    int cloudId = 0;
    // Stands in for the user's choice. A cloudId of 0 means that nothing was picked; it is
    // captured by reference, so setting it later changes what the same picker does.
    picker.pick = [&](KData& list, KData& record) {
        const int picked = cloudId ? list.FindItemByField(CLOUD_ID, cloudId) : 0;
        if (picked)
            record.CopyFrom(picked);
        return picked != 0;
    };
    cloud_->ReplaceRecipe(db, second);
    // Leaving the picker without a choice must not send a request.
    EXPECT_EQ(cloud_->OutstandingRequests(), 0u);
    cloudId = 61;
    cloud_->ReplaceRecipe(db, second);
    EXPECT_EQ(picker.forms, (std::vector<int>{FORM_CLOUD_RECORD, FORM_CLOUD_RECORD}));
    // The records the picker filled are gone, picked or not.
    for (int given : picker.picked)
        EXPECT_FALSE(KData(db, given).IsValid());
    ASSERT_TRUE(Settle());
    const std::vector<StandInRequest> replaces = RequestsOf("/ReplaceRecipe.php");
    ASSERT_EQ(replaces.size(), 1u);
    const std::string& body = replaces[0].body;
    // id is the shared recipe being replaced and id2 the one picked. Swapping them would overwrite
    // the wrong recipe on the service, so the order is pinned, and nothing may follow.
    EXPECT_EQ(body.substr(body.find("&id=") + 1), "id=62&id2=61");
}

using CloudSearch = CloudShare;

// Each row scripts the count, the more-pages line and the records. With more pages the status
// shows the count less one, 26 giving 25. On the last page it adds the pages before: page 2 with 7
// results gives 2 * 25 + 7 = 57.
TEST_F(CloudSearch, TheFormGoesOutAnonymouslyAndTheReplyShowsTheCount) {
    KData form = SearchForm();
    form.SetText(CLOUD_SEARCH_TERM, "pale ale");
    form.SetInt(CLOUD_SEARCH_ALL_GRAIN, 1);
    form.SetInt(CLOUD_SEARCH_SORT, 3);
    ASSERT_TRUE(cloud_->IsOffline());
    const struct {
        int page;
        std::string reply;
        wxString status;
        bool more;
        size_t results;
    } cases[] = {
        {0, "Success\n26\n1\n", wxString::Format(Text(8938), 25), true, 0},
        {2, "Success\n7\n0\n", wxString::Format(Text(8944), 57), false, 0},
        {0, "Success\n0\n0\n", Text(8943), false, 0},
        {0, "Success\n4\n0\n" + SearchRecord(1, "One") + SearchRecord(2, "Two") + SearchRecord(3, "Three") + "4\nCut\n",
         wxString::Format(Text(8944), 4), false, 3},
    };
    for (const auto& c : cases) {
        server_.Script("/DSearch.php", StandInReply::Exact(c.reply));
        // Must be set before the search is sent, because it supplies the page number in the
        // request.
        ZYCloud::SearchPageCounter() = c.page;
        RecordingPage page;
        ASSERT_TRUE(cloud_->SendSearch(form, &page));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(page.ended, 1);
        EXPECT_TRUE(page.shown);
        EXPECT_EQ(page.more, c.more) << c.reply;
        EXPECT_EQ(form.GetText(CLOUD_SEARCH_STATUS), c.status) << c.reply;
        // In the last row the fourth record breaks off after its name. It is dropped and the three
        // whole ones are listed, while the status keeps the count of 4 that was announced.
        EXPECT_EQ(List(document_, TABLE_SEARCH_CLOUD).GetItemCount(), static_cast<int>(c.results)) << c.reply;
    }
    EXPECT_EQ(ResultNames(), (std::vector<wxString>{"One", "Two", "Three"}));
    ZYCloud::SearchPageCounter() = 0;
    const std::vector<StandInRequest> searches = RequestsOf("/DSearch.php");
    ASSERT_EQ(searches.size(), 4u);
    // The whole body is compared, so a user name or password added to it would fail here.
    EXPECT_EQ(searches[0].body, "term=pale%20ale&allgrain=1&partial=0&extract=0&pageno=0&sort=3&rated=0");
    EXPECT_EQ(searches[1].body, "term=pale%20ale&allgrain=1&partial=0&extract=0&pageno=2&sort=3&rated=0");
    EXPECT_TRUE(RequestsOf("/Login.php").empty());
}

// 30 recipes match the search and make two pages, 25 and 5. The Stout matches neither the term nor
// the type of the others and must not appear.
TEST_F(CloudSearch, PublicRecipesArePagedAndCopiedIntoAFolderAsUndoableAdds) {
    sharing_.AddAccount("brewer two", "two");
    for (int i = 1; i <= 30; ++i)
        SharePublic("brewer two", "IPA " + std::to_string(i));
    SharePublic("brewer two", "Stout", "0");
    KData form = SearchForm();
    form.SetText(CLOUD_SEARCH_TERM, "ipa");
    RecordingPage page;
    ZYCloud::SearchPageCounter() = 0;
    cloud_->SendSearch(form, &page);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(List(document_, TABLE_SEARCH_CLOUD).GetItemCount(), 25);
    EXPECT_EQ(form.GetText(CLOUD_SEARCH_STATUS), wxString::Format(Text(8938), 25));
    EXPECT_TRUE(page.more);
    // Asking for the next page is the caller's job: the counter goes up first, and then the same
    // form is sent again.
    ++ZYCloud::SearchPageCounter();
    cloud_->SendSearch(form, &page);
    ASSERT_TRUE(Settle());
    ZYCloud::SearchPageCounter() = 0;
    // The second page is added to the first, 25 + 5, and does not replace it.
    EXPECT_EQ(List(document_, TABLE_SEARCH_CLOUD).GetItemCount(), 30);
    EXPECT_EQ(form.GetText(CLOUD_SEARCH_STATUS), wxString::Format(Text(8944), 30));
    EXPECT_FALSE(page.more);

    KData recipes = List(document_, TABLE_RECIPE);
    // A table inside the recipe list acts as the folder. Its id goes into the command as the place
    // where the copies belong.
    KData folder(&document_.m_db, document_.m_db.CreateTable(TABLE_RECIPE, TABLE_RECIPE, "Downloads", true, 16));
    recipes.AddItem(folder.GetId());
    KCommand copy;
    copy.m_id = CMD_COPY_TO_LOCAL;
    copy.m_db = &document_.m_db;
    copy.m_document = &document_;
    copy.m_source_list_id = folder.GetId();
    const KData results = List(document_, TABLE_SEARCH_CLOUD);
    KData chosen(&document_.m_db, copy.NewSelectionList());
    chosen.AddItem(results.GetItem(0));
    chosen.AddItem(results.GetItem(1));
    // Noted before the download, so the check below can show that each copied recipe is an undo
    // step of its own.
    const size_t undo = document_.GetUndoStack().size();
    cloud_->DownloadSharedList(copy, chosen.GetId());
    ASSERT_TRUE(Settle());
    ASSERT_EQ(folder.GetItemCount(), 2);
    EXPECT_EQ(document_.GetUndoStack().size(), undo + 2);
    // The replies come in the order their transfers end.
    std::set<wxString> copied, found;
    // Compared as sets, since two transfers running side by side may finish in either order.
    for (int i = 0; i < 2; ++i) {
        copied.insert(KData(&document_.m_db, folder.GetItem(i)).GetText(RECIPE_NAME));
        found.insert(KData(&document_.m_db, results.GetItem(i)).GetText(RECIPE_NAME));
    }
    EXPECT_EQ(copied, found);
    // The service keeps its own count of downloads for each recipe. Those without a count add 0,
    // so two copies must sum to 2.
    int downloads = 0;
    for (const auto& recipe : sharing_.Recipes("brewer two"))
        downloads += recipe.values.count("downloads") ? std::stoi(recipe.values.at("downloads")) : 0;
    EXPECT_EQ(downloads, 2);
    ASSERT_TRUE(document_.Undo());
    // One Undo takes back the last copy and leaves the other, so the pair was not stored as a
    // single step.
    EXPECT_EQ(folder.GetItemCount(), 1);

    // A download that does not read adds nothing and says so.
    server_.Script("/DGetRecipe.php", StandInReply::Exact("Success\n<Recipes><Data><Recipe><F_R_NAME>"));
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    // Two answers, because both chosen recipes get the broken reply and each failure is told
    // separately.
    prompts.Message(wxOK);
    cloud_->DownloadSharedList(copy, chosen.GetId());
    ASSERT_TRUE(Settle());
    // The folder still holds the copy left after the Undo; neither broken download added an empty
    // recipe.
    EXPECT_EQ(folder.GetItemCount(), 1);
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages().back().text, Text(9231));
}
