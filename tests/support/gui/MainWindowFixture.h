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
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/views/VActiveWindow.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/commands/ZYCommandRouter.h"
#include "Zymora2/document/gui/ZYDocumentWindows.h"
#include "Zymora2/editor/gui/ZYRecipeEditorForms.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "Zymora2/tools/gui/ZYToolForms.h"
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
        if (programRouter_) {
            InstallDocumentWindows();
            InstallToolWindows();
            InstallEditorWindows();
        }
        document_ = std::make_unique<ZYDocument>();
        ASSERT_FALSE(g_startup_failed);
        if (programRouter_) {
            InstallCommandRouter(*document_);
        } else {
            auto router = std::make_unique<RecordingRouter>();
            router_ = router.get();
            document_->SetRouter(std::move(router));
        }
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

    // The main window, 1200 x 800 unless a test needs more room for a form,
    // shown after its first idle step.
    ZYFrame* ShowMainWindow(const wxSize& size = wxSize(1200, 800)) {
        VSetOptionInt(OPT_FRAME_WIDTH, size.x);
        VSetOptionInt(OPT_FRAME_HEIGHT, size.y);
        frame_ = new ZYFrame(*document_);
        // The frame shows itself at its first idle step; the window manager
        // frames it at its stored size later still.
        EXPECT_TRUE(ZyPumpUntil([this] { return frame_ && frame_->IsShown(); }));
        if (frame_) {
            EXPECT_TRUE(ZyWaitUntilManaged(frame_.get(), size));
        }
        return frame_.get();
    }

    // The toolkit's update pass over the window, as at idle time.
    void RunUpdatePass() {
        frame_->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
        ZyRunPendingEvents();
    }

    // The view the current tab shows, and its list when it is a table view.
    VView* ShownView() const {
        auto* tab = frame_ ? dynamic_cast<VViewList*>(frame_->GetNotebook()->GetCurrentPage()) : nullptr;
        return tab ? dynamic_cast<VView*>(tab->GetShownView()) : nullptr;
    }
    VListCtrl* ShownList() const {
        VView* view = ShownView();
        return view && view->GetTablePanel() ? view->GetTablePanel()->GetList() : nullptr;
    }
    // A new recipe of that name at the top of the recipes table.
    int AddRecipe(const wxString& name) {
        KDb& db = document_->m_db;
        KData recipe(&db, db.NewRecord(TABLE_RECIPE));
        recipe.SetText(RECIPE_NAME, name);
        KData(&db, db.GetTableList(TABLE_RECIPE)).InsertItem(0, recipe.GetId());
        document_->UpdateAllViews(nullptr);
        return recipe.GetId();
    }
    // The row of a record in a list; -1 when it shows none.
    static long RowOf(const VListCtrl* list, int recordId) {
        for (long row = 0; list && row < list->GetItemCount(); ++row)
            if (list->GetRecordId(row) == recordId)
                return row;
        return -1;
    }
    // The open views of the document that show the record.
    std::vector<VView*> ViewsOfRecord(int recordId) const {
        std::vector<VView*> views;
        for (wxWindow* window : wxTopLevelWindows)
            CollectViews(window, recordId, views);
        return views;
    }

    bool SendCommand(int id, int modifier = 0) {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame_.get());
        command.SetInt(modifier);
        return frame_->ProcessWindowEvent(command);
    }

    std::unique_ptr<ZYDocument> document_;
    // Null under the program's router.
    RecordingRouter* router_ = nullptr;
    wxWeakRef<ZYFrame> frame_;
    // The active window; none: the main window.
    const wxWindow* activeWindow_ = nullptr;
    bool noneActive_ = false;
    bool showStartPage_ = false;
    // The windows' half and the command router as the program installs them,
    // in place of the recording router; set before SetUp.
    bool programRouter_ = false;
    VActiveWindowTest previousActive_;

private:
    static void CollectViews(wxWindow* window, int recordId, std::vector<VView*>& views) {
        if (auto* view = dynamic_cast<VView*>(window);
            view && !view->IsBeingDeleted() && view->GetViewKind() == VVIEW_RECORD && view->GetRecordId() == recordId)
            views.push_back(view);
        for (wxWindow* child : window->GetChildren())
            CollectViews(child, recordId, views);
    }
};
