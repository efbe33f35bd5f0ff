// The recipe-sharing service as a brewer meets it in the main window, over
// the service's stand-in: the login box, the sharing view and a share that
// the service refuses.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "SharingStandIn.h"
#include "StandInServer.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/forms/VTitle.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/RecordingErrorSink.h"
#include "support/ScopedEnv.h"
#include "support/gui/MainWindowFixture.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"

namespace {

// The space in the name and the ampersand in the password both need escaping in URL-encoded form
// data, so a client that sends them in such a form has to encode them to match the account
// registered in SetUp.
constexpr const char* kUser = "brewer one";
constexpr const char* kPassword = "p&ss";

std::string Certificate(const std::string& name) { return std::string(ZY_STANDIN_CERTIFICATES) + "/" + name; }

wxString Text(int id) { return GetResText(id); }

class SharingWindow : public MainWindowFixture {
protected:
    void SetUp() override {
        // Set before the base class runs its SetUp, so that the flag is already in place there.
        // The option values come after that call.
        programRouter_ = true;
        MainWindowFixture::SetUp();
        VSetOptionInt(OPT_ARCHIVE_FIRST_RUN, 1);
        VSetOptionInt(OPT_ARCHIVE_ON_CLOUD_UPDATE, 0);
        sharing_.AddAccount(kUser, kPassword);
        SetText(OPT_CLOUD_USER, kUser);
        SetText(OPT_CLOUD_PASSWORD, kPassword);
    }

    static void SetText(int option, const wxString& text) { VLib::GetOpts().SetText(option, text); }
    // Dereferences the main window's client without a check, so a test may call this, or Settled,
    // only while that client exists.
    static ZYCloud& Cloud() { return *ZYFrame::GetMainCloud(); }
    // Until every request has ended and the main window's idle steps have nothing left.
    static bool Settled() { return Cloud().OutstandingRequests() == 0 && !Cloud().Queue().IsBusy(); }

    // Clicks into a field of the dialog and types there, as a user does.
    static void TypeInto(wxDialog& dialog, int fieldId, const wxString& text) {
        wxWindow* field = dialog.FindWindow(fieldId);
        // A fatal assertion in a helper ends only the helper. The calling lambda goes on with its
        // next statement, although the test is already marked as failed.
        ASSERT_NE(field, nullptr) << fieldId;
        ASSERT_TRUE(ZyClick(field));
        ASSERT_TRUE(ZyType(text));
    }
    static wxString FieldText(wxDialog& dialog, int fieldId) {
        auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(fieldId));
        // A missing field gives "(none)" rather than an empty string, so it cannot pass for the
        // emptied password field that the login test expects.
        return field ? field->GetValue() : "(none)";
    }

    // The Cloud view's title bar and its list's rows.
    VView* CloudView() const { return dynamic_cast<VView*>(document_->FindView(TABLE_CLOUD, 0, VFIND_KIND)); }
    wxString CloudCaption() const {
        VView* view = CloudView();
        return view && view->GetTablePanel() ? view->GetTablePanel()->GetTitle()->GetCaption() : wxString();
    }
    // Returns -1 when the view or its panel is missing or the list is not on screen, which keeps 0
    // for a visible list without rows. The wait for two rows therefore also waits for the list to
    // be shown.
    int CloudRows() const {
        VView* view = CloudView();
        return view && view->GetTablePanel() && view->GetTablePanel()->GetList()->IsShownOnScreen()
                   ? view->GetTablePanel()->GetList()->GetItemCount()
                   : -1;
    }
    wxString LoginButtonLabel() const {
        auto* button = dynamic_cast<VButton*>(frame_->FindWindow(CMD_CLOUD_LOGIN));
        return button ? button->GetLabel() : wxString();
    }
    void Share(int id, const std::string& name) {
        SharingStandIn::Recipe recipe;
        recipe.id = id;
        recipe.values = {{"name", name}, {"type", "2"}};
        recipe.xml = SharingStandIn::RecipeXml(name);
        sharing_.Share(kUser, recipe);
    }

    StandInServer server_{Certificate("server.pem"), Certificate("server.key")};
    SharingStandIn sharing_{server_};
    ScopedEnv url_{kCloudUrlEnv, wxString(server_.BaseUrl())};
    ScopedEnv ca_{kCaFileEnv, wxString(Certificate("ca.pem"))};
};

}  // namespace

TEST_F(SharingWindow, TheLoginBoxTakesWhatWasTypedOnEnterAndARefusalKeepsTheName) {
    // Removes the credentials that SetUp stored, so the refresh has nothing to log in with and has
    // to open the box.
    SetText(OPT_CLOUD_USER, wxString());
    SetText(OPT_CLOUD_PASSWORD, wxString());
    ShowMainWindow();
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    // The list asks for a login; a wrong password typed and Enter pressed.
    ASSERT_TRUE(ZyDriveNextModal([] { Cloud().ScheduleCloudRefresh(); },
                                 [](wxDialog& dialog) {
                                     TypeInto(dialog, FO_CLOUD_USER, kUser);
                                     TypeInto(dialog, FO_CLOUD_PASSWORD, "wrong");
                                     ZySaveScreenshot(&dialog);
                                     ASSERT_TRUE(ZyPressKey(WXK_RETURN));
                                 }));
    // Waits for the message and also for the client to come to rest, because the request counts
    // below mean something only once nothing more can be on its way.
    ASSERT_TRUE(ZyWaitFor("the refusal", [&] { return !prompts.Messages().empty() && Settled(); }));
    EXPECT_EQ(prompts.Messages().at(0).text, Text(8740)) << "the service refused the name and password";
    EXPECT_EQ(server_.RequestCount("/Login.php"), 1);
    EXPECT_EQ(server_.RequestCount("/GetRecipes.php"), 0) << "what waited for the login was not sent";
    // A refusal keeps the typed name in the options but leaves the password empty, which is what
    // the second box then shows.
    EXPECT_EQ(VOptionText(OPT_CLOUD_USER), kUser);
    EXPECT_EQ(VOptionText(OPT_CLOUD_PASSWORD), "");

    // Asked again: the name as typed, the password to type anew.
    ASSERT_TRUE(ZyDriveNextModal([] { Cloud().ScheduleCloudRefresh(); },
                                 [](wxDialog& dialog) {
                                     EXPECT_EQ(FieldText(dialog, FO_CLOUD_USER), kUser);
                                     EXPECT_EQ(FieldText(dialog, FO_CLOUD_PASSWORD), "");
                                     TypeInto(dialog, FO_CLOUD_PASSWORD, kPassword);
                                     ASSERT_TRUE(ZyPressKey(WXK_RETURN));
                                 }));
    ASSERT_TRUE(ZyWaitFor("the login", [] { return Cloud().IsLoggedIn() && Settled(); }));
    // The prompt recorder has run since before the first attempt, so a size of one means that the
    // accepted login added no message.
    EXPECT_EQ(prompts.Messages().size(), 1u);
    // The counts run over the whole test: one refused login and one accepted login make 2, while
    // the list was requested only after the second.
    EXPECT_EQ(server_.RequestCount("/Login.php"), 2) << "one login, one request";
    EXPECT_EQ(server_.RequestCount("/GetRecipes.php"), 1);
    EXPECT_EQ(server_.Requests().back().path, "/GetRecipes.php") << "the list went after its login";
}

TEST_F(SharingWindow, TheSharingViewNamesTheAccountLogsOutAndListsItsRecipesOffline) {
    Share(101, "Shared Stout");
    Share(102, "Shared Porter");
    ShowMainWindow();
    ASSERT_TRUE(ZyShowViewOf(frame_.get(), TABLE_CLOUD));
    ASSERT_TRUE(ZyWaitFor("the shared recipes", [this] { return CloudRows() == 2 && Settled(); }));
    // Caption and button label are read after an update pass, so that they reflect the login that
    // has just ended.
    RunUpdatePass();
    EXPECT_EQ(CloudCaption(), wxString::Format(Text(9350), kUser, "127.0.0.1"));
    EXPECT_EQ(LoginButtonLabel(), Text(9352));
    ZySaveScreenshot(frame_.get());

    // The button carries one command for both directions; as the client is logged in here, the
    // click logs out.
    ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_CLOUD_LOGIN));
    ASSERT_TRUE(ZyWaitFor("logged out", [this] {
        // The pass runs inside the condition, so each check compares a freshly updated label.
        RunUpdatePass();
        return !Cloud().IsLoggedIn() && LoginButtonLabel() == "Log In";
    }));
    EXPECT_EQ(CloudCaption(), wxString::Format(Text(9351), kUser, "127.0.0.1"));
    EXPECT_EQ(CloudRows(), 2) << "offline, the brewer's shared recipes stay listed";
    EXPECT_EQ(VOptionText(OPT_CLOUD_PASSWORD), "");
    EXPECT_EQ(VOptionText(OPT_CLOUD_USER), kUser);
    ZySaveScreenshot(frame_.get());
}

TEST_F(SharingWindow, AFailedShareSaysWhyAsksNothingAndKeepsTheRecipe) {
    server_.Script("/AddRecipe.php", StandInReply::Exact("Quota exceeded\n"));
    const int stout = AddRecipe("Stout");
    ShowMainWindow();
    // Logs in beforehand, so that the scripted upload reply is the only refusal in this test.
    Cloud().Login();
    ASSERT_TRUE(ZyWaitFor("the login", [] { return Cloud().IsLoggedIn() && Settled(); }));
    ASSERT_TRUE(ZyShowViewOf(frame_.get(), TABLE_RECIPE));
    VListCtrl* list = ShownList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(ZyClickListRow(list, RowOf(list, stout)));
    // Counted before the upload, as the reference for the check that no copy of the recipe was
    // added.
    const int recipes = KData(&document_->m_db, document_->m_db.GetTableList(TABLE_RECIPE)).GetItemCount();
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    ASSERT_TRUE(ZyClickCommand(frame_.get(), CMD_CLOUD_UPLOAD));
    ASSERT_TRUE(ZyWaitFor("the refusal", [&] { return !prompts.Messages().empty() && Settled(); }));
    // Runs what is still queued, so that a further prompt raised after the first message would be
    // counted too.
    ZyRunPendingEvents();
    ASSERT_EQ(prompts.Messages().size(), 1u) << "no question that would copy the recipe";
    // The text is built in two steps: the service's reason goes into text 9763, and that result
    // goes into text 9355 together with the recipe's name.
    EXPECT_EQ(prompts.Messages()[0].text,
              wxString::Format(Text(9355), "Stout", wxString::Format(Text(9763), "Quota exceeded")));
    EXPECT_EQ(KData(&document_->m_db, document_->m_db.GetTableList(TABLE_RECIPE)).GetItemCount(), recipes);
    EXPECT_EQ(KData(&document_->m_db, stout).GetText(RECIPE_NAME), "Stout");
    EXPECT_EQ(KData(&document_->m_db, document_->m_db.GetTableList(TABLE_CLOUD)).GetItemCount(), 0);
}
