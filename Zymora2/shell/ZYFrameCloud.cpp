// The main window's side of the recipe-sharing client: the client itself,
// polled at idle, the Cloud view's caption and title status, and the
// floating login label at the window's lower right.
#include <algorithm>
#include <chrono>
#include <memory>

#include <wx/app.h>
#include <wx/minifram.h>
#include <wx/progdlg.h>

#include "VLib/gui/controls/VAnimation.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/ZYCloudShare.h"
#include "Zymora2/cloud/gui/ZYCloudForms.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/addons/ZYFetch.h"
#include "Zymora2/document/addons/ZYUpdateAddOnService.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYUpdateCommands.h"
#include "Zymora2/shell/options/ZYOptionOpeners.h"

namespace {

constexpr int kBusyAnimation = 8720;
constexpr int kQuotaStatus = 8758;
constexpr int kLabelMargin = 6;
constexpr int kLabelPadding = 4;
const wxSize kLabelSize(150, 20);

constexpr int kTextWaitingForServer = 9768;
// A transfer quicker than this shows no window.
constexpr auto kQuietWait = std::chrono::milliseconds(400);

// The window over a synchronous transfer: application-modal, with Cancel,
// shown once the transfer takes longer than a moment.
class ProgressWait : public ZYFetchWait {
public:
    // Within the first 400 ms of the object's life this returns true and shows nothing, so at 250
    // ms there is no window, while a call at 450 ms creates the dialog and pulses it. Once the
    // dialog exists the clock no longer matters and the answer is Pulse's, which turns false after
    // Cancel is pressed.
    bool Keep() override {
        if (!dialog_ && std::chrono::steady_clock::now() - start_ < kQuietWait)
            return true;
        if (!dialog_)
            dialog_ = std::make_unique<wxProgressDialog>("Zymora", GetResText(kTextWaitingForServer), 100, nullptr,
                                                         wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
        return dialog_->Pulse();
    }

private:
    // Taken when the object is made, so the quiet time counts from construction and not from the
    // first call of Keep.
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::unique_ptr<wxProgressDialog> dialog_;
};

// The table panel of the document's Cloud view; none while it is closed.
VPanelDb* CloudPanel(ZYDocument* document) {
    auto* view = document ? dynamic_cast<VView*>(document->FindView(TABLE_CLOUD, 0, VFIND_KIND)) : nullptr;
    // A view already being deleted counts as closed, because its panel may not outlive it.
    return view && !view->IsBeingDeleted() ? view->GetTablePanel() : nullptr;
}

}  // namespace

// The order matters: the sharing client is built on *cloud_, so cloud_ must exist first, and the
// hooks are set on the finished object.
void ZYFrame::CreateCloudClient() {
    cloud_ = std::make_unique<ZYCloud>();
    cloud_->SetDatabase(document_->GetFirstDb());
    ZYDocument* document = document_;
    // The caption hook looks the panel up on each call instead of keeping it, since the view can
    // close between two calls; without a panel the caption is dropped. The second hook hands work
    // to CallAfter, so it runs from the event loop after the current handler has returned.
    cloud_->SetViewHooks({[document](const wxString& caption) {
                              if (VPanelDb* panel = CloudPanel(document))
                                  panel->GetTitle()->SetCaption(caption);
                          },
                          [this](std::function<void()> work) { CallAfter(std::move(work)); }});
    // The workers' finished transfers are collected at idle.
    cloud_->Queue().SetWakeUp([] { wxWakeUpIdle(); });
    ZYCloud::SetLoginOpener([document] { return ShowCloudLoginPage(document->GetFirstDb()); });
    cloudClient_ = std::make_unique<ZYCloudSharing>(*cloud_);
    // Only raw pointers are registered here and below; the frame's members keep the ownership.
    SetCloudClient(cloudClient_.get());
    SetCloudSearchClient(cloud_.get());
    addOnService_ = std::make_unique<ZYUpdateAddOnService>();
    SetAddOnService(addOnService_.get());
    // A factory rather than one shared object: every wait gets its own start time and its own
    // dialog.
    ZYSetFetchWait([] { return std::make_unique<ProgressWait>(); });
}

void ZYFrame::CreateLoginLabel() {
    // The frame is the parent and destroys this window with itself, so it is not deleted by hand.
    // Style 0 leaves it without a caption or border.
    loginWindow_ = new wxMiniFrame(this, wxID_ANY, wxString(), wxPoint(200, 200), kLabelSize, 0, "frame");
    loginText_ = new VStaticText(loginWindow_, wxID_ANY, wxString(), wxPoint(0, 0), kLabelSize, 1, "KStaticText");
    loginWindow_->Hide();
    // The label is a top-level window placed in screen coordinates, so it has to be moved along
    // when the frame moves. Skip lets the other move handlers see the event too.
    Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
        event.Skip();
        PlaceLoginLabel();
    });
}

ZYCloud* ZYFrame::GetMainCloud() {
    ZYFrame* main = GetMainFrame();
    return main ? main->GetCloud() : nullptr;
}

void ZYFrame::SetLoginLabel(const wxString& text) {
    // Repeated calls with the same text end here, which spares the window being resized and shown
    // again at every status update.
    if (!loginWindow_ || text == loginTextValue_)
        return;
    loginTextValue_ = text;
    loginText_->SetLabel(text);
    if (text.empty()) {
        loginWindow_->Hide();
        return;
    }
    // As wide as its text: "Not connected to the sharing service" is longer
    // than the label's usual width.
    const wxSize extent = loginText_->GetTextExtent(text);
    // A text of 230 by 16 gives 238 by 20: the padding counts twice across but once down, and
    // neither side goes below kLabelSize.
    const wxSize size(std::max(kLabelSize.x, extent.x + 2 * kLabelPadding),
                      std::max(kLabelSize.y, extent.y + kLabelPadding));
    loginWindow_->SetSize(size);
    loginText_->SetSize(size);
    // Placed after the resize, because the position is worked out from the window's size, and
    // before Show, so that it does not appear in its old place first.
    PlaceLoginLabel();
    loginWindow_->Show();
}

void ZYFrame::PlaceLoginLabel() {
    if (!loginWindow_)
        return;
    const wxRect frame = GetScreenRect();
    const wxSize size = loginWindow_->GetSize();
    // GetRight and GetBottom name the last pixel inside the rectangle, hence the + 1. A frame at x
    // 100 and 800 wide has its right edge at 900, so a label 150 wide goes to 900 - 6 - 150 = 744.
    loginWindow_->Move(frame.GetRight() + 1 - kLabelMargin - size.x, frame.GetBottom() + 1 - kLabelMargin - size.y);
}

void ZYFrame::UpdateLoginStatus() {
    ZYCloud* cloud = GetMainCloud();
    auto* view = dynamic_cast<VView*>(document_->FindView(TABLE_CLOUD, 0, VFIND_KIND));
    if (view && view->IsBeingDeleted())
        view = nullptr;
    // The label belongs to the Cloud view being in front; otherwise the empty text hides it.
    SetLoginLabel(view && cloud && view == GetActiveView() ? cloud->GetStatusText() : wxString());
    VPanelDb* panel = view ? view->GetTablePanel() : nullptr;
    if (!panel || !cloud)
        return;
    if (auto* busy = dynamic_cast<VAnimation*>(panel->FindTitleButton(kBusyAnimation))) {
        // While offline the animation rests even if the queue still holds work. Play and Stop are
        // called only on a change, so a running animation is left alone.
        const bool working = !cloud->IsOffline() && cloud->Queue().IsBusy();
        if (working && !busy->IsPlaying())
            busy->Play();
        else if (!working && busy->IsPlaying())
            busy->Stop();
    }
    if (auto* status = dynamic_cast<VStaticText*>(panel->FindTitleButton(kQuotaStatus))) {
        // Compared first, so an unchanged line causes no repaint.
        if (status->GetLabel() != cloud->GetStatusLine()) {
            status->SetLabel(cloud->GetStatusLine());
            status->Refresh();
        }
    }
}

void ZYFrame::PollCloud(wxIdleEvent& event) {
    OfferPostponedUpdate();
    // As long as Poll returns true another idle event is requested; after that the queue's wake-up
    // brings the next one.
    if (cloud_ && cloud_->Poll())
        event.RequestMore();
}

void ZYFrame::ShutdownCloud() {
    // Only a frame that made a client clears the fetch wait; closing another window leaves the
    // program-wide hook in place.
    if (cloud_) {
        cloud_->Queue().ShutdownTransfers();
        ZYSetFetchWait({});
    }
}

wxWindow* ZYFrame::GetLoginWindow() const { return loginWindow_; }
