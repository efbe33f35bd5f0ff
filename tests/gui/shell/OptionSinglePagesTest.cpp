// The getting-started page beside the main window, the About page and the
// recipe-sharing login: what their buttons send and what they store.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/resources/VBrowser.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYVersion.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "Zymora2/shell/options/ZYOptionOpeners.h"
#include "Zymora2/shell/options/ZYOptions.h"
#include "Zymora2/shell/options/ZYSinglePages.h"
#include "support/RouteCommand.h"
#include "support/gui/MainWindowFixture.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"

namespace {

// Hands the button event straight to the page, without the pointer, so the handlers have run by
// the time this returns and the commands are recorded in the order of the calls. The control is
// looked up first so that an id the page lacks fails instead of passing as an unhandled event; a
// null page fails the same way.
void Press(VPanel* page, int id) {
    wxWindow* control = page ? page->FindControl(id) : nullptr;
    ASSERT_NE(control, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(control);
    page->ProcessWindowEvent(click);
}

// A window below `root` that shows exactly this text.
wxWindow* FindLabel(wxWindow* root, const wxString& text) {
    // Searches depth first and returns the first match, or null. The root's own label is not
    // compared, so a dialog's title can't pass for a text inside it.
    for (wxWindow* child : root->GetChildren()) {
        if (child->GetLabel() == text)
            return child;
        if (wxWindow* found = FindLabel(child, text))
            return found;
    }
    return nullptr;
}

class StartPage : public MainWindowFixture {
protected:
    // Set in the constructor because it must be in place before SetUp, which gtest calls only once
    // the fixture is built.
    StartPage() { showStartPage_ = true; }

    void SetUp() override {
        MainWindowFixture::SetUp();
        // Dereferences the program's resource, which must exist by now, so this follows the base
        // set-up. The member keeps the images alive for the whole test.
        images_ = std::make_unique<VResourceImages>(*VLib::GetResource());
        images_->Install();
    }

    // The page the first idle step of the main window opened.
    ZYOptions* Page() { return dynamic_cast<ZYOptions*>(ZYFrame::GetOptionsDialog()); }

    std::unique_ptr<VResourceImages> images_;
};

TEST_F(StartPage, OpensBesideTheMainWindowAndSendsItsCommandsToTheRouter) {
    ShowMainWindow();
    // The page opens from an idle step, so it isn't there yet when ShowMainWindow returns; the
    // events are pumped until it shows.
    ASSERT_TRUE(ZyPumpUntil([&] { return Page() && Page()->IsShown(); }));
    ZYOptions* page = Page();
    EXPECT_EQ(page->GetTitle(), "Getting Started");
    VPanel* panel = page->GetCurrentPage();
    for (int id : {8384, 9053, 9054, 7442, 8903, 9055, int(FO_SHOW_START)})
        EXPECT_NE(page->FindWindow(id), nullptr) << id;
    // One Close, the page's own; its help link is its help.
    EXPECT_EQ(page->FindWindow(wxID_CLOSE), nullptr);
    EXPECT_EQ(page->FindWindow(wxID_HELP), nullptr);
    EXPECT_NE(FindLabel(page, GetResText(9051)), nullptr) << "the title";
    ZySaveScreenshot(page);

    std::vector<wxString> opened;
    // Records the addresses instead of starting a browser. The launcher refers to the local list,
    // so the previous one is put back right after the presses, before any ASSERT can leave the
    // test.
    const VBrowserLauncher previous = VSetBrowserLauncher([&opened](const wxString& url) {
        opened.push_back(url);
        return true;
    });
    // Four presses give three router commands and one opened address: 9053 arrives as command 9035
    // with modifier 952, 7442 and 8903 arrive under their own numbers, and 9054 goes to the
    // browser. As 9054 is pressed last, the router's indexes below follow the first three presses.
    for (int id : {9053, 7442, 8903, 9054})
        Press(panel, id);
    VSetBrowserLauncher(previous);

    KDb* db = document_->GetFirstDb();
    ASSERT_EQ(router_->commands.size(), 3u);
    const RecordingRouter::Seen& equipment = router_->commands[0];
    EXPECT_EQ(equipment.id, 9035);
    EXPECT_EQ(equipment.modifier, 952);
    // The record sent is the id of the table's list, not of a single piece of equipment; the
    // recipe command below does the same, and 8903 sends 0.
    EXPECT_EQ(equipment.record, db->GetTableList(TABLE_EQUIPMENT));
    EXPECT_EQ(equipment.top, frame_.get());
    EXPECT_EQ(router_->commands[1].id, 7442);
    EXPECT_EQ(router_->commands[1].modifier, 0);
    EXPECT_EQ(router_->commands[1].record, db->GetTableList(TABLE_RECIPE));
    EXPECT_EQ(router_->commands[2].id, 8903);
    EXPECT_EQ(router_->commands[2].record, 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], VOptionText(OPT_MAKER_WEB_SITE) + "/video");

    // The page goes with the main window.
    wxWeakRef<wxDialog> shown(page);
    // Destroying a top-level window is put off until events are handled, hence the pump. The weak
    // reference turns null when the page is deleted, so it can be tested where a plain pointer
    // would dangle.
    frame_->Destroy();
    EXPECT_TRUE(ZyPumpUntil([&] { return !shown; }));
    EXPECT_EQ(ZYFrame::GetOptionsDialog(), nullptr);
}

// The page's one Close and Escape close it alike, keeping its check box;
// the window manager's close box leaves the option as it was.
TEST_F(StartPage, ItsCloseAndEscapeCloseItKeepingTheCheckBox) {
    ShowMainWindow();
    ASSERT_TRUE(ZyPumpUntil([&] { return Page() != nullptr; }));
    // Removes the page the idle step opened, so that each case below works on one it opened
    // itself. Destroy only schedules the deletion; the pending events carry it out.
    Page()->Destroy();
    ZyRunPendingEvents();
    struct Case {
        const char* how;
        std::function<bool(ZYOptions&)> close;
        // The option's value expected after closing: 0 where the cleared check box is stored, 1
        // where the option stays as it was.
        int stored;
    };
    const Case cases[] = {
        {"the page's Close", [](ZYOptions& page) { return ZyClick(page.GetCurrentPage()->FindControl(9055)); }, 0},
        {"Escape", [](ZYOptions&) { return ZyPressKey(WXK_ESCAPE); }, 0},
        {"the close box", [](ZYOptions& page) { return ZyCloseAsWindowManager(&page); }, 1},
    };
    for (const Case& c : cases) {
        // Set again for every case, since the first two leave 0 behind. For the page's Close the
        // option starts at 1, the box opens checked, the click clears it, and closing stores 0.
        VSetOptionInt(OPT_SHOW_START_PAGE, 1);
        ZYOptions* page = ShowStartPage(document_->GetFirstDb());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(ZYFrame::GetOptionsDialog(), page);
        auto* box = dynamic_cast<wxCheckBox*>(page->GetCurrentPage()->FindControl(FO_SHOW_START));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->GetValue());
        ASSERT_TRUE(ZyClick(box)) << c.how;
        EXPECT_FALSE(box->GetValue()) << c.how;
        ASSERT_TRUE(c.close(*page)) << c.how;
        EXPECT_TRUE(ZyPumpUntil([] { return ZYFrame::GetOptionsDialog() == nullptr; })) << c.how;
        EXPECT_EQ(VOptionInt(OPT_SHOW_START_PAGE), c.stored) << c.how;
    }
}

TEST_F(StartPage, AboutShowsTheProgramsVersionAndItsFourColumns) {
    EXPECT_EQ(AboutVersionLine(),
              wxString::Format("Version %d.%d.%d", kZymoraVersionMajor, kZymoraVersionMinor, kZymoraVersionPatch));
    // The router's About row, over the program's own router.
    document_->SetRouter(std::make_unique<ZYRouter>(*document_));
    // The first function blocks while the About page is open, and the second runs against the open
    // dialog. Its final click on Close is what ends the modal loop and lets the command return.
    EXPECT_TRUE(ZyDriveNextModal(
        [&] { EXPECT_TRUE(ZyRouteCommand(*document_, 7373)); },
        [&](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "About");
            EXPECT_NE(FindLabel(&dialog, AboutVersionLine()), nullptr);
            for (const char* credit : {"Designer/Author", "Graphics/Icons", "Major Contributors", "Beta Testing"})
                EXPECT_NE(FindLabel(&dialog, credit), nullptr) << credit;
            // The casts give the list a single element type, as it mixes the toolkit's enumerators
            // with plain numbers.
            for (int id : {int(wxID_HELP), int(wxID_CLOSE), 8190, 8229, 8406})
                EXPECT_NE(dialog.FindWindow(id), nullptr) << id;
            // One way out.
            EXPECT_EQ(dialog.FindWindow(wxID_CANCEL), nullptr);
            EXPECT_EQ(dialog.FindWindow(wxID_OK), nullptr);
            ZySaveScreenshot(&dialog);
            EXPECT_TRUE(ZyClick(dialog.FindWindow(wxID_CLOSE)));
        }));
}

TEST_F(StartPage, LoginStoresUserAndPasswordOnOkAndNothingOnCancel) {
    // Old values that differ from the typed ones, so that an untouched option can be told from a
    // stored one.
    VLib::GetOpts().SetText(OPT_CLOUD_USER, "before");
    VLib::GetOpts().SetText(OPT_CLOUD_PASSWORD, "old secret");
    // Cancel runs first, while the options still hold the old values; after an OK they would hold
    // the typed ones and Cancel would have nothing to prove.
    for (const bool ok : {false, true}) {
        // Starts as the opposite of what is expected, so the check below passes only if the login
        // page really returned its answer.
        bool answer = !ok;
        EXPECT_TRUE(ZyDriveNextModal([&] { answer = ShowCloudLoginPage(document_->GetFirstDb()); },
                                     [&](wxDialog& dialog) {
                                         auto* user = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(FO_CLOUD_USER));
                                         auto* password =
                                             dynamic_cast<wxTextCtrl*>(dialog.FindWindow(FO_CLOUD_PASSWORD));
                                         // Both boxes are checked before use, since the cast gives
                                         // null for a missing window as well as for one of another
                                         // type.
                                         ASSERT_TRUE(user && password);
                                         EXPECT_TRUE(password->HasFlag(wxTE_PASSWORD));
                                         EXPECT_EQ(dialog.FindWindow(wxID_HELP), nullptr);
                                         user->SetValue("brewer");
                                         password->SetValue("hop secret");
                                         ZyClickButton(&dialog, ok ? wxID_OK : wxID_CANCEL);
                                     }));
        EXPECT_EQ(answer, ok);
        EXPECT_EQ(VOptionText(OPT_CLOUD_USER), ok ? "brewer" : "before");
        EXPECT_EQ(VOptionText(OPT_CLOUD_PASSWORD), ok ? "hop secret" : "old secret");
    }
}

}  // namespace
