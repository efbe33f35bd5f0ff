#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/srchctrl.h>

#include "SharingStandIn.h"
#include "StandInServer.h"
#include "VLib/VLib.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/gui/ZYCloudForms.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYCloudTables.h"
#include "Zymora2/document/commands/ZYCloudSeam.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/ScopedEnv.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Screenshot.h"

namespace {

constexpr int kButtonNext = 8936;

std::string Certificate(const std::string& name) { return std::string(ZY_STANDIN_CERTIFICATES) + "/" + name; }

// The search page over the sharing service's stand-in, where another
// brewer shares 30 public IPAs.
class CloudSearchPage : public RecordFormsFixture, public testing::Test {
public:
    CloudSearchPage() {
        sharing_.AddAccount("brewer two", "two");
        for (int i = 1; i <= 30; ++i)
            sharing_.SharePublic("brewer two", "IPA " + std::to_string(i));
        cloud_.SetDatabase(db);
        SetCloudSearchClient(&cloud_);
        // The counter is static and outlives the fixture, so it is set back before each test.
        ZYCloud::SearchPageCounter() = 0;
    }
    // The registered client is a member of this fixture. Clearing the pointer in the destructor
    // body comes before the members are destroyed, so it never refers to a dead client.
    ~CloudSearchPage() override { SetCloudSearchClient(nullptr); }

    // Idle steps of the client and the toolkit until the search has ended.
    bool Settle() {
        // The condition itself drives the client through Poll. It holds once Poll reports no more
        // work and no request is open, and the pump gives up after 20 seconds.
        return ZyPumpUntil([this] { return !cloud_.Poll() && cloud_.OutstandingRequests() == 0; }, 20000);
    }
    int Results() { return KData(db, db->GetTableList(TABLE_SEARCH_CLOUD)).GetItemCount(); }

    StandInServer server_{Certificate("server.pem"), Certificate("server.key")};
    SharingStandIn sharing_{server_};
    ScopedEnv url_{kCloudUrlEnv, wxString(server_.BaseUrl())};
    ScopedEnv ca_{kCaFileEnv, wxString(Certificate("ca.pem"))};
    // Declared last, so it is built with both environment overrides in place and destroyed while
    // the server still exists.
    ZYCloud cloud_;
};

}  // namespace

TEST_F(CloudSearchPage, EnterSearchesAndNextShowsTheFollowingPage) {
    KData form = NewRecord(TABLE_CLOUD_SEARCH);
    VPanel* page = OpenPage(form, FORM_CLOUD_SEARCH);
    auto* term = dynamic_cast<wxSearchCtrl*>(page->FindWindow(CLOUD_SEARCH_TERM));
    ASSERT_NE(term, nullptr);
    EXPECT_FALSE(ZyEnabled(page, kButtonNext));

    ZyTypeText(page, CLOUD_SEARCH_TERM, "IPA");
    // The Enter key is delivered as a hand-made event, with the control set as its source as the
    // toolkit would do.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, CLOUD_SEARCH_TERM);
    enter.SetEventObject(term);
    term->GetEventHandler()->ProcessEvent(enter);
    ASSERT_TRUE(Settle());
    // The first page brings 25 of the 30 shared recipes, so Next becomes available. The second
    // adds the other 5 to the same list, which then counts 30, and Next is disabled again.
    EXPECT_EQ(Results(), 25);
    EXPECT_EQ(ZyControlText(page, CLOUD_SEARCH_STATUS), wxString::Format(GetResText(8938), 25));
    EXPECT_TRUE(ZyEnabled(page, kButtonNext));
    ZySaveScreenshot(page, "page1");

    ASSERT_TRUE(ZyClickOnScreen(page->FindWindow(kButtonNext)));
    // Waits until the click has started a request or its rows have already arrived. Without this,
    // Settle could find the client idle and return before the second page was asked for.
    ASSERT_TRUE(ZyPumpUntil([this] { return cloud_.OutstandingRequests() > 0 || Results() == 30; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Results(), 30);
    EXPECT_EQ(ZyControlText(page, CLOUD_SEARCH_STATUS), wxString::Format(GetResText(8944), 30));
    EXPECT_FALSE(ZyEnabled(page, kButtonNext));
    EXPECT_EQ(ZYCloud::SearchPageCounter(), 1);
    ZYCloud::SearchPageCounter() = 0;
}

TEST_F(CloudSearchPage, TheReplacePickerFillsTheRecordWithTheChosenRow) {
    KData table = Table(TABLE_CLOUD);
    for (int id : {71, 72}) {
        KData shared = NewRecord(TABLE_CLOUD);
        shared.SetInt(CLOUD_ID, id);
        shared.SetText(RECIPE_NAME, wxString::Format("Shared %d", id));
        table.AddItem(shared.GetId());
    }
    KData pick = NewRecord(TABLE_CLOUD);
    const int picked = Pick(TABLE_CLOUD, FORM_CLOUD_RECORD, pick, [](wxDialog& dialog) {
        // Rows count from 0, so row 1 is the second record, the one with id 72.
        ZyClickChooserRow(&dialog, 1);
        ZyClickButton(&dialog, wxID_OK);
    });
    ASSERT_EQ(picked, pick.GetId());
    EXPECT_EQ(pick.GetInt(CLOUD_ID), 72);
    EXPECT_EQ(pick.GetText(RECIPE_NAME), "Shared 72");
    pick.Delete();
}
