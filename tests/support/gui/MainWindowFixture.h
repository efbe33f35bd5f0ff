#pragma once

// The main window over a started document whose router records the commands
// that reach it and decides no update query; the window counts as the active
// one unless a test says otherwise (a display without a window manager
// activates none).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/weakref.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/views/VActiveWindow.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYCommandRouter.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYFrame.h"
#include "support/gui/EventPump.h"

class RecordingRouter : public ZYCommandRouter {
public:
    struct Seen {
        int id;
        int modifier;
        KDb* db;
        VDocumentView* view;
        wxWindow* top;
        int record;
    };
    // Takes nothing: the command goes back to its sender.
    bool ProcessCommand(ZYDocument&, KCommand& command) override {
        commands.push_back({command.m_id, command.m_modifier, command.m_db, command.m_view, command.m_top_window,
                            command.m_record_id});
        return false;
    }
    bool OnUpdateCommand(ZYDocument&, KCommand&, wxUpdateUIEvent&) override { return false; }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Seen& seen : commands)
            ids.push_back(seen.id);
        return ids;
    }

    std::vector<Seen> commands;
};

class MainWindowFixture : public testing::Test {
protected:
    void SetUp() override {
        VLib::Init("Zymora2");
        // The getting-started page opens only where a test asks for it.
        VSetOptionInt(OPT_SHOW_START_PAGE, showStartPage_ ? 1 : 0);
        document_ = std::make_unique<ZYDocument>();
        ASSERT_FALSE(g_startup_failed);
        auto router = std::make_unique<RecordingRouter>();
        router_ = router.get();
        document_->SetRouter(std::move(router));
        previousActive_ = VSetActiveWindowTest([this](const wxWindow* window) {
            if (noneActive_)
                return false;
            return window == activeWindow_ || (activeWindow_ == nullptr && window == frame_.get());
        });
    }

    void TearDown() override {
        VSetActiveWindowTest(previousActive_);
        if (frame_)
            frame_->Destroy();
        ZyRunPendingEvents();
    }

    // The main window, 1200 x 800, shown after its first idle step.
    ZYFrame* ShowMainWindow() {
        VSetOptionInt(OPT_FRAME_WIDTH, 1200);
        VSetOptionInt(OPT_FRAME_HEIGHT, 800);
        frame_ = new ZYFrame(*document_);
        EXPECT_TRUE(ZyPumpUntil([this] { return frame_ && frame_->IsShown(); }));
        return frame_.get();
    }

    // The toolkit's update pass over the window, as at idle time.
    void RunUpdatePass() {
        frame_->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
        ZyRunPendingEvents();
    }

    bool SendCommand(int id, int modifier = 0) {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame_.get());
        command.SetInt(modifier);
        return frame_->ProcessWindowEvent(command);
    }

    std::unique_ptr<ZYDocument> document_;
    RecordingRouter* router_ = nullptr;
    wxWeakRef<ZYFrame> frame_;
    // The active window; none: the main window.
    const wxWindow* activeWindow_ = nullptr;
    bool noneActive_ = false;
    bool showStartPage_ = false;
    VActiveWindowTest previousActive_;
};
