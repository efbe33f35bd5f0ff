/*
 * Keeps at most one help window in use, reached through a static pointer that the frame's
 * destructor clears. The first request creates the frame with its page; later ones hand the new
 * address to the same web view and bring the window forward. Links followed inside the view are
 * sorted by address: web and mail links go to the browser, the rest stay in the view.
 */
#include "VLib/gui/resources/VHelpWindow.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include "VLib/core/resources/VTranslate.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/resources/VBrowser.h"
#include "VLib/gui/views/VFrame.h"
#include "VLib/gui/views/VNewWebView.h"
#include "VLib/gui/views/VPlaceOnMap.h"

namespace {

const wxSize kHelpSize(900, 720);

// An address off the help pages: a web site or a mail address.
bool LeadsOut(const wxString& url) {
    const wxString lower = url.Lower();
    return lower.StartsWith("http://") || lower.StartsWith("https://") || lower.StartsWith("mailto:");
}

class HelpFrame : public wxFrame {
public:
    // A child of the main window, so that it closes with it.
    explicit HelpFrame(const wxString& url) : wxFrame(VFrame::GetMainFrame(), wxID_ANY, VTranslate("Zymora Help")) {
        if (wxTopLevelWindow* main = VFrame::GetMainFrame())
            SetIcons(main->GetIcons());
        view_ = VNewWebView(this, wxID_ANY, url, kHelpSize);
        page_ = url;
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view_, 1, wxEXPAND);
        SetSizer(sizer);
        view_->Bind(wxEVT_WEBVIEW_NAVIGATING, &HelpFrame::OnNavigating, this);
        view_->Bind(wxEVT_WEBVIEW_NEWWINDOW, &HelpFrame::OnNewWindow, this);
        // Within the work area of the main window's display, whole.
        wxPoint place;
        wxSize size = kHelpSize;
        VPanel::FitDialogToDisplay(VPanel::GetDialogDisplayArea(nullptr), &place, &size, true);
        SetSize(wxRect(place, size));
        VPlaceOnMap(this, place);
    }

    ~HelpFrame() override;

    // The page asked for last.
    void ShowPage(const wxString& url) {
        if (url != page_)
            view_->LoadURL(url);
        page_ = url;
    }
    const wxString& Page() const { return page_; }

private:
    // Help pages stay here; an address off them goes to the browser.
    void OnNavigating(wxWebViewEvent& event) {
        if (!LeadsOut(event.GetURL()))
            return;
        // Without the veto the view would follow the link as well and lose its help page.
        event.Veto();
        VOpenInBrowser(event.GetURL());
    }

    void OnNewWindow(wxWebViewEvent& event) {
        if (LeadsOut(event.GetURL()))
            VOpenInBrowser(event.GetURL());
        else
            view_->LoadURL(event.GetURL());
    }

    wxWebView* view_ = nullptr;
    // Set by requests only; links followed inside the view do not change it.
    wxString page_;
};

HelpFrame*& Shown() {
    static HelpFrame* frame = nullptr;
    return frame;
}

HelpFrame::~HelpFrame() {
    // A closing frame may already have been replaced by a newer one, whose pointer must stay.
    if (Shown() == this)
        Shown() = nullptr;
}

}  // namespace

bool VShowHelpPage(const wxString& url) {
    HelpFrame* frame = Shown();
    // A closed frame is deleted a little later, so the pointer can still name one on its way out;
    // it counts as no window.
    if (frame && frame->IsBeingDeleted())
        frame = Shown() = nullptr;
    if (!frame) {
        // Asked before the frame is made, so that a false answer leaves no empty window behind.
        if (!wxWebView::IsBackendAvailable(wxWebViewBackendWebKit))
            return false;
        frame = Shown() = new HelpFrame(url);
        frame->Show();
    } else {
        frame->ShowPage(url);
        if (frame->IsIconized())
            frame->Iconize(false);
        frame->Raise();
    }
    return true;
}

wxFrame* VOpenHelpWindow() {
    HelpFrame* frame = Shown();
    return frame && !frame->IsBeingDeleted() ? frame : nullptr;
}

wxString VHelpWindowPage() {
    HelpFrame* frame = Shown();
    return frame && !frame->IsBeingDeleted() ? frame->Page() : wxString();
}
