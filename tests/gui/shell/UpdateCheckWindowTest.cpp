// The update check in the program's main window: the silent check of its
// first idle step and the Help menu's check, against the update server's
// stand-in, with the application's message boxes.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <vector>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "StandInServer.h"
#include "UpdateStandIn.h"
#include "VLib/VLib.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/gui/boxes/VGuiErrorSink.h"
#include "VLib/gui/resources/VBrowser.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/ZYUpdateCheck.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "support/ScopedEnv.h"
#include "support/TestSandbox.h"
#include "support/gui/DialogExpectations.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/gtk/ManagedFrame.h"

namespace {

std::string Certificate(const std::string& name) { return std::string(ZY_STANDIN_CERTIFICATES) + "/" + name; }

// Processor time the whole process has used, in seconds.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Measures, from a timer that runs inside a shown box's loop, the processor
// time the process uses over `span` of wall time once the box is on screen,
// then answers the box with Ok.
class IdleMeter {
public:
    explicit IdleMeter(std::chrono::milliseconds span) : span_(span) {
        ticks_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
    }
    void Start(wxDialog& box) {
        box_ = &box;
        ticks_.Start(200);
    }
    // Seconds of processor time; negative until measured.
    double Used() const { return used_; }
    wxString Text() const { return text_; }

private:
    void Tick() {
        if (!box_)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (!measuring_) {
            // The box on screen first: what follows is the program waiting for the brewer.
            if (!ZyManagedFrameOf(static_cast<_GtkWidget*>(box_->GetHandle())).mapped)
                return;
            measuring_ = true;
            begin_ = now;
            startSeconds_ = ProcessorSeconds();
            return;
        }
        if (now - begin_ < span_)
            return;
        used_ = ProcessorSeconds() - startSeconds_;
        ticks_.Stop();
        if (auto* message = dynamic_cast<wxMessageDialog*>(box_))
            text_ = message->GetMessage();
        ZyAnswerDialog(*box_, wxID_OK);
        box_ = nullptr;
    }

    std::chrono::milliseconds span_;
    wxTimer ticks_;
    wxDialog* box_ = nullptr;
    bool measuring_ = false;
    std::chrono::steady_clock::time_point begin_;
    double startSeconds_ = 0;
    double used_ = -1;
    wxString text_;
};

class UpdateCheckWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(wxFileName::Mkdir(folder_, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(server_.IsRunning());
        previousSink_ = VSetErrorSink(&sink_);
        previousLauncher_ = VSetBrowserLauncher([this](const wxString& url) {
            opened_.push_back(url);
            return true;
        });
        VLib::Init("Zymora2");
        VSetOptionInt(OPT_SHOW_START_PAGE, 0);  // no getting-started page beside the window
        document_ = std::make_unique<ZYDocument>();
        ASSERT_FALSE(g_startup_failed);
        InstallCommandRouter(*document_);
    }

    void TearDown() override {
        if (frame_)
            frame_->Destroy();
        ZyRunPendingEvents();
        VSetBrowserLauncher(previousLauncher_);
        VSetErrorSink(previousSink_);
    }

    void WriteVersionFile(const std::string& key) {
        wxFFile file(folder_ + "version_mac64new.txt", "wb");
        ASSERT_TRUE(file.IsOpened() && file.Write(wxString(key + "\n" + Page() + "\n")));
    }
    std::string Page() const { return server_.BaseUrl() + "/download/zymora.html"; }

    ZYFrame* ShowMainWindow() {
        frame_ = new ZYFrame(*document_);
        EXPECT_TRUE(ZyPumpUntil([this] { return frame_ && frame_->IsShown(); }));
        return frame_.get();
    }
    // The version file's requests that the program's client has handled.
    bool CheckHandled(int requests) {
        return ZyPumpUntil([&] {
            return server_.RequestCount(kVersionFilePath) == requests && frame_->GetCloud()->OutstandingRequests() == 0;
        });
    }
    void SendCheckCommand() {
        wxCommandEvent command(wxEVT_MENU, CMD_CHECK_UPDATES);
        command.SetEventObject(frame_.get());
        frame_->ProcessWindowEvent(command);
    }

    wxString folder_ = TestSandboxDir() + "update-server/";
    StandInServer server_{Certificate("server.pem"), Certificate("server.key")};
    UpdateStandIn updates_{server_, std::string(folder_.utf8_str())};
    ScopedEnv ca_{kCaFileEnv, wxString(Certificate("ca.pem"))};
    VGuiErrorSink sink_;
    VErrorSink* previousSink_ = nullptr;
    VBrowserLauncher previousLauncher_;
    std::vector<wxString> opened_;
    std::unique_ptr<ZYDocument> document_;
    wxWeakRef<ZYFrame> frame_;
};

}  // namespace

TEST_F(UpdateCheckWindow, TheFirstIdleStepChecksSilentlyAndTheHelpCommandTellsOrOffers) {
    ScopedEnv url(kUpdateUrlEnv, wxString(server_.BaseUrl()));
    WriteVersionFile("2_02_012");
    ShowMainWindow();
    ASSERT_TRUE(CheckHandled(1));

    bool handled = false;
    ZyMessageBoxSeen newest;
    // The answer is told once the idle step that read it has ended.
    wxTEST_DIALOG((SendCheckCommand(), handled = CheckHandled(2) && ZyPumpUntil([&] { return newest.count > 0; })),
                  ZyExpectMessageBox(wxID_OK, newest));
    EXPECT_TRUE(handled);
    EXPECT_EQ(newest.message, GetResText(8335));
    EXPECT_TRUE(opened_.empty());

    WriteVersionFile("2_02_013");
    ZyMessageBoxSeen offer;
    wxTEST_DIALOG((SendCheckCommand(), handled = CheckHandled(3) && ZyPumpUntil([&] { return offer.count > 0; })),
                  ZyExpectMessageBox(wxID_YES, offer));
    EXPECT_TRUE(handled);
    EXPECT_EQ(offer.message, wxString::Format(GetResText(8334), "2.2.13", "127.0.0.1"));
    EXPECT_EQ(offer.caption, "Zymora 2");
    EXPECT_EQ(opened_, std::vector<wxString>{wxString(Page())});
}

TEST_F(UpdateCheckWindow, WithoutAnUpdateServerTheFirstIdleStepSendsNothing) {
    ScopedEnv url(kUpdateUrlEnv, wxString());
    std::vector<wxString> log;
    VSetDebugLogWriter([&log](const wxString& line) { log.push_back(line); });
    WriteVersionFile("2_02_013");
    ShowMainWindow();
    ZyPumpUntil([] { return false; }, 300);
    VSetDebugLogWriter({});
    for (const wxString& line : log)
        EXPECT_FALSE(line.StartsWith("CheckForUpdates")) << line;
    EXPECT_EQ(frame_->GetCloud()->OutstandingRequests(), 0u);
}

// A box shown from a reply runs a loop of its own, whose idle steps reach the
// main window's: with nothing to do they ask for no more idle time, so the
// program sleeps while the brewer reads, rather than burning a processor.
TEST_F(UpdateCheckWindow, WhileAnAnswerIsShownTheProgramSleeps) {
    ScopedEnv url(kUpdateUrlEnv, wxString(server_.BaseUrl()));
    WriteVersionFile("2_02_012");
    ShowMainWindow();
    ASSERT_TRUE(CheckHandled(1));

    IdleMeter meter(std::chrono::seconds(2));
    const bool shown = ZyDriveNextModal(
        [&] {
            SendCheckCommand();
            ZyPumpUntil([&] { return meter.Used() >= 0; }, 30000);
        },
        [&](wxDialog& box) { meter.Start(box); }, 30000);
    ASSERT_TRUE(shown);
    ASSERT_GE(meter.Used(), 0) << "the box was never on screen";
    EXPECT_EQ(meter.Text(), GetResText(8335));
    // Asleep, it wakes only for the meter's own ticks; a busy loop takes all
    // of a processor, most of the two seconds even on a loaded machine.
    EXPECT_LT(meter.Used(), 0.5) << "processor seconds over two seconds with the box open";
}
