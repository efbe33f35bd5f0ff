// The windows' first idle step, the autosave timer and the close sequence
// that ends the program.
#include <wx/event.h>
#include <wx/weakref.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/gui/boxes/VDebugWin.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPlaceOnMap.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/cloud/ZYUpdateCheck.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/ZYRecipeSearch.h"
#include "Zymora2/document/gui/ZYAutosaveTimer.h"
#include "Zymora2/document/gui/ZYSaveStatus.h"
#include "Zymora2/shell/ZYAppServices.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYWindowGeometry.h"
#include "Zymora2/shell/options/ZYOptionOpeners.h"

namespace {

// From UTF-8 whatever the C library's locale: the program reads numbers under "C".
wxString ClosingText() { return VTranslate(wxString::FromUTF8("Saving your changes before closing\u2026")); }

// Counts the questions whether the views may close while one is asked.
class CloseQuestions {
public:
    explicit CloseQuestions(int& depth) : depth_(depth) { ++depth_; }
    ~CloseQuestions() { --depth_; }
    CloseQuestions(const CloseQuestions&) = delete;
    CloseQuestions& operator=(const CloseQuestions&) = delete;

private:
    int& depth_;
};

}  // namespace

void ZYFrame::OnInternalIdle() {
    VFrame::OnInternalIdle();
    if (firstIdleDone_ || !document_)
        return;
    firstIdleDone_ = true;
    OnFirstInit();
}

void ZYFrame::OnFirstInit() {
    if (!IsMainWindow())
        return;
    // Start-up already told the user why there is no data folder.
    if (g_startup_failed) {
        Close(false);
        return;
    }
    Show();
    // What opens over the window waits until the window stands in its place,
    // so that nothing is done in the window before the place is taken.
    wxWeakRef<ZYFrame> self(this);
    auto opening = [this, self] {
        if (!self)
            return;
        if (VOptionInt(OPT_SHOW_START_PAGE) != 0)
            ShowStartPage(document_->GetFirstDb());
        if (cloud_)
            StartUpdateCheck(*cloud_, *document_);
    };
    RunWhenMainWindowPlaced(opening);
}

void ZYFrame::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (mainGeometryRestored_ && !initialSplitterApplied_ && sidebarSplitter_)
        SetInitialSplitterPosition();
    PollCloud(event);
    UpdateLoginStatus();
    if (saveStatus_)
        saveStatus_->Watch();
    // The recipe search's texts are made a few at a time while the window
    // waits, so that the first key typed into a search finds them made.
    if (IsMainWindow() && document_ && !closing_ && PrepareRecipeSearchStep(document_->GetFirstDb()))
        event.RequestMore();
}

void ZYFrame::ShowStatusText(const wxString& text) {
    if (!GetStatusBar()) {
        if (text.empty())
            return;
        CreateStatusBar();
    }
    SetStatusText(text);
}

void ZYFrame::CloseOnceSaved() {
    // A save already under way ends first: the changed tables then go in
    // line behind nothing, so that no table is written twice.
    bool stepsLeft = document_->Storage().Saves().SavesPending();
    if (!stepsLeft && !exitSavesStarted_) {
        exitSavesStarted_ = true;
        stepsLeft = document_->Storage().StartExitSaves();
    }
    if (stepsLeft && saveStatus_) {
        saveStatus_->FollowUntilEnded([this] { CloseOnceSaved(); });
        return;
    }
    SaveBeforeClosing();
    Destroy();
}

void ZYFrame::SaveBeforeClosing() {
    if (exitStepsRun_)
        return;
    exitStepsRun_ = true;
    if (saveStatus_)
        saveStatus_->Stop();
    ShowStatusText(ClosingText());
    Update();
    RunExitSteps([this] { document_->Storage().Shutdown(); }, [] { VLib::SaveOptions(); });
}

void ZYFrame::ResetAutosaveTimer() {
    if (autosave_ && !IsBeingDeleted() && !closing_)
        autosave_->Restart();
}

bool ZYFrame::QueryCloseViews(bool force) {
    if (!IsMainWindow()) {
        if (ZYFrame* main = GetMainFrame())
            return main->QueryCloseViews(force);
        return Close(force);
    }
    const CloseQuestions asking(closeQuestions_);
    // A copy: each closing window leaves the list.
    const std::vector<ZYFrame*> frames = GetFrames();
    for (ZYFrame* frame : frames)
        if (frame != this && !frame->IsMainWindow() && !frame->IsBeingDeleted() && !frame->Close(force))
            return false;
    return true;
}

bool ZYFrame::CloseViews(bool force) {
    const CloseQuestions asking(closeQuestions_);
    if (notebook_)
        return notebook_->DeleteAllPages(force);
    VView* view = GetView();
    if (!view)
        return true;
    if (!force && !view->CanClose())
        return false;
    // Forgotten first: the window's own closing decides when it goes.
    SetView(nullptr);
    view->Hide();
    view->Destroy();
    return true;
}

void ZYFrame::OnExitCommand(wxCommandEvent&) {
    if (QueryCloseViews(false) && CloseViews(false))
        Close(false);
}

void ZYFrame::OnClose(wxCloseEvent& event) {
    const bool force = !event.CanVeto();
    // The exit's tables are being written: the window goes once they are,
    // unless it must go now.
    if (closing_) {
        if (!force) {
            event.Veto();
            return;
        }
        SaveBeforeClosing();
        Destroy();
        return;
    }
    // A refused close starts the autosave interval anew.
    ResetAutosaveTimer();
    if (!IsMainWindow()) {
        if (!CloseViews(force)) {
            event.Veto();
            return;
        }
        Destroy();
        return;
    }
    VCloseDebugWindow();
    if (!force && !(QueryCloseViews(false) && CloseViews(false))) {
        event.Veto();
        return;
    }
    if (force) {
        QueryCloseViews(true);
        CloseViews(true);
    }
    closing_ = true;
    ShutdownCloud();
    if (autosave_)
        autosave_->Stop();
    // A maximised window keeps the place it goes back to.
    StoreClosedPlacement(IsMaximized(), IsIconized(),
                         IsMaximized() ? GetNormalRect().GetPosition() : VFramePlace(this));
    if (force) {
        SaveBeforeClosing();
        Destroy();
        return;
    }
    ShowStatusText(ClosingText());
    // Nothing may change the tables being written; the window still paints.
    Disable();
    CloseOnceSaved();
}
