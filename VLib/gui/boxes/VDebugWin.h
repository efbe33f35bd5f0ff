#pragma once

#include <memory>

#include <wx/frame.h>

class wxLogChain;
class wxTextCtrl;

// The debug log window: a frame titled "Debug Log" with a read-only log text.
// While it is open it takes the lines of VDebugLog and every message logged
// at the toolkit's debug level (VLibError and VAssert log there); other log
// targets still get those messages. At most one exists, created by
// VOpenDebugWindow; it forgets itself when it closes or is destroyed.
class VDebugWin : public wxFrame {
public:
    ~VDebugWin() override;

    // Appends the text as one line (a line break is added when it has none)
    // and scrolls to the end.
    void WriteLine(const wxString& text);

protected:
    // Lays out the log text, writes its first line and shows the frame.
    virtual void Init();

private:
    friend void VOpenDebugWindow();
    VDebugWin();

    void OnClose(wxCloseEvent& event);
    void Detach();

    wxTextCtrl* m_log = nullptr;
    std::unique_ptr<wxLogChain> debugMessages_;
};

// The open debug window, or null.
VDebugWin* VGetDebugWindow();
// Opens the debug window, or brings the open one to the front.
void VOpenDebugWindow();
// Asks the open debug window to close (it may refuse).
void VCloseDebugWindow();
// Shows or hides the open debug window.
void VShowDebugWindow(bool show);
