#include "support/gui/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "support/gui/EventPump.h"
#include "support/gui/InputWatch.h"
#include "support/gui/ScreenCapture.h"
#include "support/gui/gtk/ManagedFrame.h"

namespace {

// Counts the paint events of a window while it lives.
class PaintCounter {
public:
    explicit PaintCounter(wxWindow* window) : window_(window) {
        window_->Bind(wxEVT_PAINT, &PaintCounter::OnPaint, this);
    }
    ~PaintCounter() { window_->Unbind(wxEVT_PAINT, &PaintCounter::OnPaint, this); }
    int Count() const { return count_; }

private:
    void OnPaint(wxPaintEvent& event) {
        ++count_;
        event.Skip();  // the window paints as it always does
    }

    wxWindow* window_;
    int count_ = 0;
};

// The top-level window's own surface on screen: inside the window
// manager's frame, where GetScreenPosition answers the frame's corner.
wxRect SurfaceOnScreen(wxWindow* top) {
    const ZyManagedFrame frame = ZyManagedFrameOf(top->GetHandle());
    return wxRect(frame.insideX, frame.insideY, frame.insideWidth, frame.insideHeight);
}

// A dialog, which is sized to its form, is on screen at least as large as
// its layout asks; other windows may be smaller than their content.
bool HoldsItsLayout(wxWindow* top) {
    if (!dynamic_cast<wxDialog*>(top) || !top->GetSizer())
        return true;
    const wxSize surface = SurfaceOnScreen(top).GetSize();
    const wxSize laidOut = top->GetSizer()->GetMinSize();
    return surface.x >= laidOut.x && surface.y >= laidOut.y;
}

// The screen area a screenshot of the window shows.
wxRect ShotOnScreen(wxWindow* window) {
    return window->IsTopLevel() ? SurfaceOnScreen(window) : window->GetScreenRect();
}

}  // namespace

wxRect ZyRectInScreenshot(wxWindow* shown, wxWindow* part) {
    wxRect rect = ShotOnScreen(part);
    rect.Offset(-ShotOnScreen(shown).GetPosition());
    return rect;
}

wxString ZySaveScreenshot(wxWindow* window, const wxString& suffix) {
    // A window shown a moment ago comes on screen, and gets its size from
    // the layout, once the window manager has mapped and framed its
    // top-level window. On the way a dialog may for a moment be a pixel or
    // two that the toolkit already calls sized: its surface must hold its
    // layout too.
    const bool onScreen = ZyPumpUntil(
        [window] {
            wxWindow* top = wxGetTopLevelParent(window);
            const ZyManagedFrame frame = ZyManagedFrameOf(top->GetHandle());
            return window->IsShownOnScreen() && frame.mapped && frame.framed && frame.sized && HoldsItsLayout(top) &&
                   !ShotOnScreen(window).IsEmpty();
        },
        ZyInputTimeout());
    const wxRect rect = ShotOnScreen(window);
    if (!onScreen || rect.IsEmpty()) {
        ADD_FAILURE() << "no screenshot of a window that is not shown";
        return wxString();
    }
    // Above the test's other windows (the surface holds what is seen there),
    // and painted anew: the toolkit paints a top-level window's whole tree in
    // one pass, later than Refresh asks.
    wxWindow* top = wxGetTopLevelParent(window);
    top->Raise();
    if (!ZyPumpUntil([top] { return ZyStackedOnTop(top->GetHandle()); }, ZyInputTimeout()))
        ADD_FAILURE() << "the window manager did not raise the window for its screenshot";
    {
        PaintCounter paints(top);
        top->Refresh();
        if (!ZyPumpUntil([&paints] { return paints.Count() > 0; }))
            ADD_FAILURE() << "the window was not painted again for its screenshot";
    }
    // From the top-level window's own surface: a screen DC answers every grab
    // after the first with the first one's pixels.
    wxBitmap bitmap(rect.GetSize());
    {
        wxWindowDC drawn(top);
        wxMemoryDC memory(bitmap);
        const wxPoint at = rect.GetPosition() - SurfaceOnScreen(top).GetPosition();
        memory.Blit(0, 0, rect.width, rect.height, &drawn, at.x, at.y);
    }
    const wxString path = ZyScreenshotPath(suffix);
    if (!wxFileName::Mkdir(ZY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
        !bitmap.SaveFile(path, wxBITMAP_TYPE_PNG)) {
        ADD_FAILURE() << "could not save the screenshot " << path.utf8_string();
        return wxString();
    }
    return path;
}
