/*
 * Shows log lines in a frame fed from two sources: the writer set with VSetDebugLogWriter and a
 * log target chained in front of the active one. Both end in WriteLine and hold a bare pointer to
 * the window, so Detach must unhook them before the window is gone. The openWindow pointer decides
 * whether opening makes a new frame or raises the present one.
 */
#include "VLib/gui/boxes/VDebugWin.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "VLib/core/services/VDebugLog.h"

namespace {

constexpr long kFrameStyle =
    wxCAPTION | wxCLIP_CHILDREN | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER;
constexpr int kScrollLines = 2;

VDebugWin* openWindow = nullptr;

// Hands the messages logged at the debug level to the window.
class DebugLevelLog : public wxLog {
public:
    explicit DebugLevelLog(VDebugWin* window) : window_(window) {}

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
        if (level == wxLOG_Debug)
            window_->WriteLine(message);
    }

private:
    VDebugWin* window_;
};

}  // namespace

VDebugWin::VDebugWin()
    : wxFrame(nullptr, wxID_ANY, "Debug Log", wxDefaultPosition, wxSize(800, 600), kFrameStyle, "frame") {
    Bind(wxEVT_CLOSE_WINDOW, &VDebugWin::OnClose, this);
    openWindow = this;
    VSetDebugLogWriter([this](const wxString& line) { WriteLine(line); });
    // The chain owns the new target and goes on passing messages to the previous one.
    debugMessages_ = std::make_unique<wxLogChain>(new DebugLevelLog(this));
    Init();
}

void VDebugWin::Init() {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_log = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH, wxDefaultValidator, "text");
    sizer->Add(m_log, 1, wxEXPAND, 0);
    SetSizer(sizer);
    m_log->AppendText("Debug Window Initialized\n");
    Show();
}

VDebugWin::~VDebugWin() { Detach(); }

void VDebugWin::WriteLine(const wxString& text) {
    wxString line = text;
    if (line.empty() || line.Last() != '\n')
        line << '\n';
    // Both sources are connected before Init creates the text control, so a line arriving in
    // between is dropped.
    if (!m_log)
        return;
    m_log->Freeze();
    m_log->AppendText(line);
    m_log->ScrollLines(kScrollLines);
    m_log->ShowPosition(m_log->GetLastPosition());
    m_log->Thaw();
}

void VDebugWin::OnClose(wxCloseEvent& event) {
    // A closed frame is destroyed later, not at once, so it is unhooked here already.
    Detach();
    event.Skip();  // the frame goes on closing
}

void VDebugWin::Detach() {
    // Runs on closing and again in the destructor. By then a newer window may have taken over, and
    // its writer must stay in place.
    if (openWindow == this) {
        openWindow = nullptr;
        VSetDebugLogWriter({});
    }
    debugMessages_.reset();  // the log target before the window's is active again
}

VDebugWin* VGetDebugWindow() { return openWindow; }

void VOpenDebugWindow() {
    if (openWindow)
        openWindow->Raise();
    else
        new VDebugWin();
}

void VCloseDebugWindow() {
    if (openWindow)
        openWindow->Close(false);
}

void VShowDebugWindow(bool show) {
    if (openWindow)
        openWindow->Show(show);
}
