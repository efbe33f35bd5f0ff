// The add-on pages of the Options dialog over a scripted add-on service:
// what is offered, installed and removed, and what the document's "Plugin"
// table records at once; and the program's own service against the update
// server's stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/ffile.h>
#include <wx/filename.h>

#include "StandInServer.h"
#include "UpdateStandIn.h"
#include "VLib/VLib.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/addons/ZYAddOnService.h"
#include "Zymora2/document/addons/ZYAddOns.h"
#include "Zymora2/document/addons/ZYUpdateAddOnService.h"
#include "Zymora2/document/gui/ZYRecordPickerWindows.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "Zymora2/shell/options/ZYAddOnPages.h"
#include "Zymora2/shell/options/ZYOptions.h"
#include "support/RecordingErrorSink.h"
#include "support/RouteCommand.h"
#include "support/ScopedEnv.h"
#include "support/TestSandbox.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/Screenshot.h"

namespace {

// Presses real buttons on the options pages and compares three places afterwards: the lists the
// dialog shows, the document's plugin table and the calls the service received. The base fixture
// registers a scripted service and seeds the table with "A" before a page opens; the online
// fixture then registers the program's own service over a local server. The service is registered
// as a pointer to a fixture member, so TearDown must clear it while that member still exists. The
// available form runs in a modal loop, so a test hands its steps to GetAddOns as a callback.
constexpr int kFermentablesTable = 7406;

// Offers its entries; downloads write the file into "Updates/" unless told
// to fail; installs and removals are recorded and answer as told.
class ScriptedAddOns : public ZYAddOnService {
public:
    struct Entry {
        wxString name;
        wxString file;
    };
    // The three arrays run in parallel: an entry adds one item to each, so one index means the
    // same add-on in all of them.
    bool GetAddOnList(wxArrayString& names, wxArrayString& files, std::vector<int>& tableIds) override {
        // Counted whatever the answer, so a test can tell a new fetch from a reused list.
        ++listed;
        for (const Entry& entry : offered) {
            names.push_back(entry.name);
            files.push_back(entry.file);
            tableIds.push_back(kFermentablesTable);
        }
        return listAnswer;
    }
    bool DownloadAddOn(const wxString& file, wxString& localPath, wxString&) override {
        // Recorded before the answer is looked at, so a refused download is listed too, while
        // localPath stays as it was passed.
        downloads.push_back(file);
        if (!downloadAnswer)
            return false;
        // The folder is joined without a separator, so GetDataFolder must end in one.
        const wxString folder = KOpts::GetDataFolder() + "Updates/";
        // The full flag creates missing parents and accepts a folder left by an earlier download.
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        localPath = folder + file;
        // The temporary closes the file at the end of this statement, so it is complete on disk
        // when the path is handed back.
        wxFFile(localPath, "w").Write("<Hops/>");
        return true;
    }
    bool InstallAddOn(KDb*, const wxString& localPath, int tableId, ZYAddOnChange& change) override {
        // True marks an install and false a removal; both go into one list so that their order can
        // be checked.
        installs.push_back({localPath, true});
        EXPECT_EQ(tableId, kFermentablesTable);
        // A refused install reports nothing added, whatever addedAnswer holds.
        change.added = installAnswer ? addedAnswer : wxString();
        return installAnswer;
    }
    bool UninstallAddOn(KDb*, const wxString& localPath, int tableId, const wxString& added) override {
        installs.push_back({localPath, false});
        EXPECT_EQ(tableId, kFermentablesTable);
        removedAdded.push_back(added);
        // Removals share the answer of installs; there is no separate switch for them.
        return installAnswer;
    }

    std::vector<Entry> offered;
    bool listAnswer = true;
    bool downloadAnswer = true;
    bool installAnswer = true;
    // Handed out by an install and expected back unchanged by the removal of the same add-on.
    wxString addedAnswer = "0\n2\n";
    int listed = 0;
    std::vector<wxString> removedAdded;
    std::vector<wxString> downloads;
    std::vector<std::pair<wxString, bool>> installs;
};

class AddOnPages : public testing::Test {
protected:
    // A fatal failure here skips the test body but still runs TearDown, which therefore has to
    // cope with a null dialog_.
    void SetUp() override {
        VLib::Init("Zymora2");
        images_ = std::make_unique<VResourceImages>(*VLib::GetResource());
        images_->Install();
        document_ = std::make_unique<ZYDocument>();
        ASSERT_FALSE(g_startup_failed);
        InstallWindowRecordPicker();
        // Of these four, "A" is already installed and "Evil" has a path for a file name, which
        // leaves "B" and "C" to be offered.
        service_.offered = {{"A", "a.zymx"}, {"B", "b.zymx"}, {"Evil", "../opts.xml"}, {"C", "c.zymx"}};
        SetAddOnService(&service_);
        KData installed = Installed();
        // Starts from an empty list so that the exact name lists compared in the tests hold.
        installed.ClearList(false);
        KData a(Db(), Db()->NewRecord(TABLE_PLUGIN));
        a.SetText(PLUGIN_NAME, "A");
        a.SetText(PLUGIN_FILE, "a.zymx");
        a.SetInt(PLUGIN_TABLE, kFermentablesTable);
        installed.AddItem(a.GetId());
        // Clears the mark the seeding may have left, so that a dirty list later in a test comes
        // from what the test did.
        installed.SetDirty(false);
    }

    void TearDown() override {
        // The service and the picker are global registrations and must not outlive this test.
        SetAddOnService(nullptr);
        SetRecordPicker(nullptr);
        if (dialog_)
            dialog_->Destroy();
        // Destroy on a dialog defers the deletion, so the events run here, while the document it
        // works on still exists.
        ZyRunPendingEvents();
    }

    KDb* Db() { return document_->GetFirstDb(); }
    // Looks the list up again at each call, so a check sees the table's present content.
    KData Installed() { return KData(Db(), Db()->GetTableList(TABLE_PLUGIN)); }

    // Keeps the order of the list, so comparing the result checks the order as well as the names.
    static std::vector<wxString> Names(const KData& list) {
        std::vector<wxString> names;
        for (int id : list.GetItemIds())
            names.push_back(KData(list.GetDb(), id).GetText(PLUGIN_NAME));
        return names;
    }

    // The add-ons page, shown without a modal loop of its own.
    VPanel* OpenPage() {
        // Held by a plain pointer: either the test closes the dialog and sets dialog_ to null, or
        // TearDown destroys it.
        dialog_ = new ZYOptions(nullptr, VLib::GetOptionsStore(), Db(), "Add-ons", FORM_OPT_ADD_ONS);
        dialog_->CreateOptionsPage();
        dialog_->Show();
        return dialog_->GetCurrentPage();
    }

    // The dialog's record holds the id of a list, which is resolved in that record's own database.
    // This is what the dialog shows, as opposed to Installed(), which reads the document's table.
    KData DialogList(int field) { return KData(dialog_->GetRecord().GetDb(), dialog_->GetRecord().GetInt(field)); }

    static void Press(VPanel* page, int id) {
        wxWindow* control = page->FindControl(id);
        ASSERT_NE(control, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(control);
        // Handled synchronously: when the button opens a modal dialog, Press returns after that
        // dialog has ended.
        page->ProcessWindowEvent(click);
    }

    // The panel below `root` that shows the available add-ons.
    static VPanel* FormOf(wxWindow* root) {
        // Searches depth first and tests a child before its descendants, so the outermost panel
        // that finds the control is returned, or null if there is none.
        for (wxWindow* child : root->GetChildren()) {
            auto* panel = dynamic_cast<VPanel*>(child);
            if (panel && panel->FindControl(FO_AVAILABLE_ADD_ONS))
                return panel;
            if (VPanel* found = FormOf(child))
                return found;
        }
        return nullptr;
    }

    // Null both for a missing control and for one that is no VListCtrl.
    static VListCtrl* ListOf(VPanel* page, int field) { return dynamic_cast<VListCtrl*>(page->FindControl(field)); }

    // Get Add-Ons with the available form driven by `drive`.
    void GetAddOns(VPanel* page, const std::function<void(VPanel&)>& drive) {
        // The first callback blocks inside Press while the modal form is open; the second works on
        // that form meanwhile.
        EXPECT_TRUE(ZyDriveNextModal([&] { Press(page, 8346); },
                                     [&](wxDialog& available) {
                                         VPanel* form = FormOf(&available);
                                         ASSERT_NE(form, nullptr);
                                         drive(*form);
                                         // Ends the modal loop, without which the Press above
                                         // would not return.
                                         ZyClickButton(&available, wxID_OK);
                                     }));
    }

    // Selects the named entry of the available form and installs it.
    void Install(VPanel& form, const wxString& name) {
        VListCtrl* list = ListOf(&form, FO_AVAILABLE_ADD_ONS);
        ASSERT_NE(list, nullptr);
        // The rows are found through the form's work record, because the list control selects by
        // record id and not by name.
        KData shown(form.m_work.GetDb(), form.m_work.GetInt(FO_AVAILABLE_ADD_ONS));
        // A name that is not offered selects nothing, and the button is pressed all the same.
        for (int id : shown.GetItemIds())
            if (KData(shown.GetDb(), id).GetText(PLUGIN_NAME) == name)
                list->SelectRecord(id, true);
        Press(&form, 8350);
    }

    std::unique_ptr<VResourceImages> images_;
    // Members go in reverse order, so the document is destroyed before the images installed ahead
    // of it.
    std::unique_ptr<ZYDocument> document_;
    ScriptedAddOns service_;
    ZYOptions* dialog_ = nullptr;
};

TEST_F(AddOnPages, AnInstallIsRecordedAtOnceAndNothingInstalledIsOffered) {
    VPanel* page = OpenPage();
    ZySaveScreenshot(dialog_);
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    GetAddOns(page, [&](VPanel& form) {
        // The handle refers to the list by id, so the same object shows "B" before the install and
        // no longer after it.
        KData offered(form.m_work.GetDb(), form.m_work.GetInt(FO_AVAILABLE_ADD_ONS));
        EXPECT_EQ(Names(offered), (std::vector<wxString>{"B", "C"})) << "A is installed, ../opts.xml no plain name";
        ZySaveScreenshot(form.GetParent(), "available");
        Install(form, "B");
        EXPECT_EQ(Names(offered), (std::vector<wxString>{"C"}));
    });
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "The add-on \"B\" is installed.");
    EXPECT_EQ(service_.downloads, (std::vector<wxString>{"b.zymx"}));
    EXPECT_EQ(Names(DialogList(FO_ADD_ONS)), (std::vector<wxString>{"A", "B"}));
    EXPECT_EQ(Names(Installed()), (std::vector<wxString>{"A", "B"})) << "recorded at once";
    // SetUp left the list unmarked, so the 1 comes from the install.
    EXPECT_EQ(Installed().GetInt(K_LIST_DIRTY), 1);

    // The close box stores no option, and the table keeps what was installed.
    dialog_->Close();
    // Keeps TearDown from destroying the dialog a second time.
    dialog_ = nullptr;
    ZyRunPendingEvents();
    EXPECT_EQ(Names(Installed()), (std::vector<wxString>{"A", "B"}));
}

TEST_F(AddOnPages, FailedDownloadsAndInstallsKeepTheEntryOffered) {
    VPanel* page = OpenPage();
    ScriptPrompts prompts;
    // One answer for each of the two failures that follow.
    prompts.Message(wxOK).Message(wxOK);
    GetAddOns(page, [&](VPanel& form) {
        // The first attempt stops at the download and the second passes it and stops at the
        // install, which is why two different messages are expected in this order.
        service_.downloadAnswer = false;
        Install(form, "B");
        service_.downloadAnswer = true;
        service_.installAnswer = false;
        Install(form, "B");
        KData offered(form.m_work.GetDb(), form.m_work.GetInt(FO_AVAILABLE_ADD_ONS));
        EXPECT_EQ(Names(offered), (std::vector<wxString>{"B", "C"}));
    });
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[0].text, GetResText(8397));
    EXPECT_EQ(prompts.Messages()[1].text, GetResText(8399));
    EXPECT_EQ(Names(Installed()), (std::vector<wxString>{"A"}));
}

TEST_F(AddOnPages, ARemovalDeletesTheEntryAndTheNextGetAddOnsAsksTheServerAgain) {
    VPanel* page = OpenPage();
    {
        // The inner scope limits the scripted answers to the install.
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        GetAddOns(page, [&](VPanel& form) { Install(form, "B"); });
    }
    EXPECT_EQ(service_.listed, 1);
    KData installed = DialogList(FO_ADD_ONS);
    // The list is "A", "B" by now, so index 1 is "B". Its id is kept to ask after the removal
    // whether the record still exists.
    const int b = installed.GetItem(1);
    // "B" was added after the page opened, so the rows are rebuilt before one is selected by its
    // record.
    ListOf(page, FO_ADD_ONS)->Rebuild();
    ListOf(page, FO_ADD_ONS)->SelectRecord(b, true);
    Press(page, 8347);
    EXPECT_FALSE(dialog_->GetRecord().GetDb()->Exists(b)) << "the removed entry is deleted";
    EXPECT_EQ(Names(installed), (std::vector<wxString>{"A"}));
    EXPECT_EQ(Names(Installed()), (std::vector<wxString>{"A"}));
    // The removal empties the list of available add-ons, so the next Get Add-Ons has to fetch it
    // and the count of listings goes from 1 to 2.
    EXPECT_EQ(DialogList(FO_AVAILABLE_ADD_ONS).GetItemCount(), 0);
    ASSERT_EQ(service_.installs.size(), 2u);
    // Entry 0 is the install and entry 1 the removal, which gets the same local path the download
    // returned.
    EXPECT_EQ(service_.installs[1], std::make_pair(KOpts::GetDataFolder() + "Updates/b.zymx", false));
    // The removal names what the install said it added, kept in the table meanwhile.
    EXPECT_EQ(service_.removedAdded, (std::vector<wxString>{"0\n2\n"}));

    GetAddOns(page, [&](VPanel& form) {
        KData offered(form.m_work.GetDb(), form.m_work.GetInt(FO_AVAILABLE_ADD_ONS));
        EXPECT_EQ(Names(offered), (std::vector<wxString>{"B", "C"}));
    });
    EXPECT_EQ(service_.listed, 2);
    for (const auto& [path, install] : service_.installs)
        EXPECT_TRUE(path.StartsWith(KOpts::GetDataFolder() + "Updates/")) << path;
    for (const wxString& file : service_.downloads)
        EXPECT_NE(file, "../opts.xml");

    // Close writes the list it shows.
    ZyClickButton(dialog_, wxID_CLOSE);
    dialog_ = nullptr;
    ZyRunPendingEvents();
    EXPECT_EQ(Names(Installed()), (std::vector<wxString>{"A"}));
}

// File, Add-ons: the router's row opens the page in its own modal loop, and
// what is installed there is in the table once it closes.
TEST_F(AddOnPages, TheAddOnsCommandOpensThePageAndKeepsWhatWasInstalled) {
    document_->SetRouter(std::make_unique<ZYRouter>(*document_));
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    // Two modal loops are nested here: the command opens the options dialog, and GetAddOns opens
    // the available form from within it. The command owns this dialog, so dialog_ stays null.
    EXPECT_TRUE(ZyDriveNextModal([&] { EXPECT_TRUE(ZyRouteCommand(*document_, 8344)); },
                                 [&](wxDialog& dialog) {
                                     EXPECT_EQ(dialog.GetTitle(), "Add-ons");
                                     auto* options = dynamic_cast<ZYOptions*>(&dialog);
                                     ASSERT_NE(options, nullptr);
                                     VPanel* page = options->GetCurrentPage();
                                     ASSERT_NE(page, nullptr);
                                     GetAddOns(page, [&](VPanel& form) { Install(form, "C"); });
                                     // Ends the outer loop so that the routed command can return.
                                     ZyClickButton(&dialog, wxID_CLOSE);
                                 }));
    EXPECT_EQ(service_.downloads, (std::vector<wxString>{"c.zymx"}));
    EXPECT_EQ(Names(Installed()), (std::vector<wxString>{"A", "C"}));
}

TEST_F(AddOnPages, WithoutAServiceTheListCannotBeFetchedAndNothingIsRemoved) {
    // Undoes the registration of SetUp before the page is opened.
    SetAddOnService(nullptr);
    VPanel* page = OpenPage();
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        // Pressed directly and not through GetAddOns, since a message is expected here and no form
        // to drive.
        Press(page, 8346);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, GetResText(8349));
    }
    ListOf(page, FO_ADD_ONS)->SelectRecord(DialogList(FO_ADD_ONS).GetItem(0), true);
    Press(page, 8347);
    EXPECT_EQ(Names(DialogList(FO_ADD_ONS)), (std::vector<wxString>{"A"}));
    EXPECT_EQ(Names(Installed()), (std::vector<wxString>{"A"}));
}

// The same pages over the program's own service and the update server's
// stand-in, which offers two hop add-ons written by the program's list writer.
class AddOnPagesOnline : public AddOnPages {
protected:
    static std::string Certificate(const std::string& name) {
        return std::string(ZY_STANDIN_CERTIFICATES) + "/" + name;
    }

    void SetUp() override {
        // Must come first, because WriteHops below needs the library and the document.
        AddOnPages::SetUp();
        ASSERT_TRUE(server_.IsRunning());
        // Takes the place of the scripted service; the inherited TearDown unregisters this one
        // too.
        SetAddOnService(&real_);
        // wxMkdir fails when an earlier test left the folder, and then its existence is enough.
        ASSERT_TRUE(wxMkdir(folder_) || wxDirExists(folder_));
        // Fields are separated by bars: the name to offer comes first, the file to fetch second.
        wxFFile(folder_ + "/plugins.txt", "w").Write("Southern hops|south.zymx|7403\nNoble hops|noble.zymx|7403\n");
        WriteHops("south.zymx", {"Southern Star", "Southern Cross"});
        WriteHops("noble.zymx", {"Tettnanger Test"});
    }

    void WriteHops(const wxString& file, std::initializer_list<const char*> names) {
        // A list of its own, apart from the document's hop table, made for writing the file and
        // deleted afterwards.
        KData list(Db(), Db()->CreateTable(TABLE_HOPS, TABLE_HOPS, "Hops", true, 16));
        for (const char* name : names) {
            KData hop(Db(), Db()->NewRecord(TABLE_HOPS));
            hop.SetText(HOP_NAME, name);
            list.AddItem(hop.GetId());
        }
        EXPECT_TRUE(list.SaveListFile(folder_ + "/" + file));
        list.Delete();
    }

    KData Hops() { return KData(Db(), Db()->GetTableList(TABLE_HOPS)); }

    // Members are initialised in this order, which matters: updates_ needs the server and the
    // folder, url_ needs the server's address, and the service is created once both environment
    // values are set.
    StandInServer server_{Certificate("server.pem"), Certificate("server.key")};
    wxString folder_ = TestSandboxDir() + "/update-server";
    UpdateStandIn updates_{server_, folder_.utf8_string()};
    ScopedEnv url_{kUpdateUrlEnv, wxString(server_.BaseUrl())};
    ScopedEnv ca_{kCaFileEnv, wxString(Certificate("ca.pem"))};
    ZYUpdateAddOnService real_;
};

TEST_F(AddOnPagesOnline, AnAddOnFromTheUpdateServerComesIntoItsTable) {
    VPanel* page = OpenPage();
    // Taken after SetUp wrote its files, so the difference measured below is due to the install.
    const int hopsBefore = Hops().GetItemCount();
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    GetAddOns(page, [&](VPanel& form) {
        KData offered(form.m_work.GetDb(), form.m_work.GetInt(FO_AVAILABLE_ADD_ONS));
        EXPECT_EQ(Names(offered), (std::vector<wxString>{"Southern hops", "Noble hops"}));
        ZySaveScreenshot(form.GetParent(), "available");
        Install(form, "Southern hops");
    });
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, wxString::Format(GetResText(8398), "Southern hops"));
    // south.zymx was written with two hops.
    EXPECT_EQ(Hops().GetItemCount(), hopsBefore + 2);
    EXPECT_EQ(Names(Installed()), (std::vector<wxString>{"A", "Southern hops"}));
    EXPECT_TRUE(wxFileExists(KOpts::GetDataFolder() + "Updates/south.zymx"));
}

}  // namespace
