/*
 * Implements progress display twice, as a toolkit dialog and as a splash screen with a gauge and a
 * status line, and creates either on request. The caller owns the returned object, and destroying
 * it takes the window away. The splash variant pushes each change to its child windows and then
 * forces the painting itself.
 */
#include "VLib/gui/boxes/VProgressWindows.h"

#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/splash.h>

#include "VLib/gui/boxes/VSplashStatus.h"
#include "VLib/gui/boxes/VSplashWindow.h"
#include "VLib/gui/commands/VGuiYield.h"

namespace {

// Integer arithmetic maps percentages onto this range: 37 becomes 37 * 1000 / 100 = 370, and 100
// reaches the end.
constexpr int kRange = 1000;

class DialogProgress : public VProgress {
public:
    DialogProgress(const wxString& title, const wxString& message)
        : dialog_(title, message, kRange, nullptr, wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_SMOOTH) {}

    // Because of wxPD_AUTO_HIDE, the dialog disappears when 100 percent reaches the maximum.
    void SetPercent(int percent) override { dialog_.Update(percent * kRange / 100); }

private:
    wxProgressDialog dialog_;
};

// The splash closes itself when clicked: its windows are held weakly. Each
// change is painted at once: the tables load before the event loop runs.
class SplashProgress : public VProgress {
public:
    explicit SplashProgress(const wxBitmap& bitmap)
        : splash_(new wxSplashScreen(bitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, 0, nullptr, wxID_ANY,
                                     wxDefaultPosition, wxDefaultSize,
                                     wxSIMPLE_BORDER | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP)) {
        // Gauge and status line are children of the splash's inner window and are destroyed with
        // it, so nothing here deletes them.
        gauge_ = new wxGauge(splash_->GetSplashWindow(), wxID_ANY, kRange, wxPoint(50, 200), wxSize(412, 24),
                             wxGA_HORIZONTAL | wxGA_SMOOTH, wxDefaultValidator, "gauge");
        gauge_->SetValue(0);
        status_ = new VSplashStatus(splash_->GetSplashWindow(), bitmap, wxRect(50, 172, 412, 24), "splash-status");
        VSplashWindow = splash_.get();
        splash_->Show();
        Paint();
    }
    ~SplashProgress() override {
        // Empty if the user has clicked the splash away. Destroy only schedules the deletion of a
        // top-level window; Hide takes it off the screen at once.
        if (splash_) {
            splash_->Hide();
            splash_->Destroy();
        }
        VSplashWindow = nullptr;
    }

    void SetPercent(int percent) override {
        // Kept so that a later SetMessage can show it again: "Loading" at 40 reads "Loading 40%",
        // and without a message just "40%".
        percent_ = percent;
        if (gauge_)
            gauge_->SetValue(percent * kRange / 100);
        Show();
    }
    void SetMessage(const wxString& message) override {
        message_ = message;
        Show();
    }

private:
    void Show() {
        if (status_)
            status_->SetLabel(message_.empty() ? wxString::Format("%d%%", percent_)
                                               : wxString::Format("%s %d%%", message_, percent_));
        Paint();
    }
    // The window's own events first (mapped, exposed, placed), then what
    // changed painted there and then: GTK would wait for its next frame.
    void Paint() {
        VYieldToWindows();
        // Tested after the yield, since handling window events may have ended the splash.
        if (splash_)
            splash_->Update();
    }

    wxWeakRef<wxSplashScreen> splash_;
    wxWeakRef<wxGauge> gauge_;
    wxWeakRef<VSplashStatus> status_;
    wxString message_;
    int percent_ = 0;
};

}  // namespace

std::unique_ptr<VProgress> VShowProgressDialog(const wxString& title, const wxString& message) {
    return std::make_unique<DialogProgress>(title, message);
}

std::unique_ptr<VProgress> VShowSplashProgress(const wxString& imagePath) {
    // Silences the toolkit's log until the function returns; a failed load is told by the null
    // result alone.
    wxLogNull quiet;
    const wxImage image(imagePath);
    if (!image.IsOk())
        return nullptr;
    const wxBitmap bitmap(image);
    if (!bitmap.IsOk())
        return nullptr;
    return std::make_unique<SplashProgress>(bitmap);
}
